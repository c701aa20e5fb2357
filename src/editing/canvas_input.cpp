/*
 * Turns raw mouse events into calls on the active tool. Each of the press, move and release
 * handlers stores the point in the Cursor track slot, asks a filter whether the tool takes the
 * event, sets the draw mode and then dispatches, with a sub-tool's own handler going before that
 * of its group. The tools receive only the context, so the track slots, DragPhase and canvas
 * settings must be filled before the call. Pan mode, edge scrolling and the right-button zoom
 * gestures are handled here around the dispatch. Tool calls run inside trapped, which turns
 * exceptions into a message.
 */
#include "editing/canvas_input.h"

#include "common/vb_numeric.h"
#include "editing/clipboard_commands.h"
#include "editing/commit.h"
#include "editing/editing_state.h"
#include "editing/picking.h"
#include "editing/selection.h"
#include "editing/tool_palette.h"
#include "editing/transforms.h"
#include "model/geometry.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace {

WorldPoint roundPoint(double X, double Y) { return {roundToLong(X), roundToLong(Y)}; }

// Runs the body of a handler under the error trap.
template <class F>
void trapped(EditorContext& cx, int event, F&& body) {
    int number = 0;
    try {
        body();
        return;
    } catch (const ToolError& e) {
        number = e.number;
    } catch (const std::exception& e) {
        number = ErrorNumberOf(e);
    }
    EditingState& ed = cx.ed;
    RedrawCanvas(cx);
    // The text is built before the phase is reset, so it shows the phase in which the fault
    // happened.
    cx.prompts.showMessage(ErrorTrapText(ed.ToolGroup, ed.SubTool, ed.DragPhase, event, number), QString());
    // A fault in a double click keeps the phase; after the other events the command falls back to
    // phase 0.
    if (event != CanvasEvent::DoubleClick) ed.DragPhase = 0;
}

// The press action of the tool group; false when the press ends before the handle search.
bool pressAction(EditorContext& cx) {
    if (const SubToolSlots* s = ActiveSubTool(cx); s && s->press) return s->press(cx);
    ToolGroupHandlers* g = cx.activeGroup();
    // A group without a press handler counts as true, so the handle search still takes place.
    return !(g && g->press) || g->press(cx);
}

void zoomOrScale(EditorContext& cx, bool in, WorldPoint p) {
    EditingState& ed = cx.ed;
    const ToolGroupHandlers* row = cx.activeGroup();
    // Without a selection, or in a group that does not scale by wheel, the gesture changes the
    // view; otherwise it changes the selected elements themselves.
    if (ed.Selection.Count < 1 || (row && !row->wheelScalesSelection)) {
        const auto target = in ? ZoomStepIn(cx.view.ZoomFactor) : ZoomStepOut(cx.view.ZoomFactor);
        if (target) cx.services.setZoom(*target);
        return;
    }
    const BoxRect& f = ed.Boxes[1];
    // Top is the larger Y. A cursor outside the frame does nothing, while one exactly on its edge
    // still scales.
    if (p.X < f.Left || p.X > f.Right || p.Y < f.Bottom || p.Y > f.Top) return;
    int erase = FrameStyleCode::EraseOffset + FrameStyleCode::Corners;
    // The frame is erased before the scaling, while the elements still have the size it was drawn
    // for.
    DrawSelectionFrame(cx, erase, DrawModeCode::Mask);
    // A step in followed by a step out ends at 1.1 * 0.95 = 1.045 of the starting size.
    ScaleSelection(cx, in ? 1.1 : 0.95, ed.Handles[8]);
    cx.FrameStyle() = FrameStyleCode::Corners;
    RedrawCanvas(cx);
}

void panRelease(EditorContext& cx, double X, double Y) {
    ViewState& v = cx.view;
    // At zoom 1 the whole extent is in the window, so r below would be 0 and there is nothing to
    // scroll.
    if (v.ZoomFactor == 1) return;
    const double dx = std::floor(X - cx.ed.PressX), dy = std::floor(Y - cx.ed.PressY);
    // The scroll range is the sheet less one window, whatever the ruler ratio made the sheet.
    const double extent = cx.doc.SheetExtent;
    const double r = extent - extent / v.ZoomFactor;
    if (r == 0) return;
    // Dragging right moves the window left, hence the minus; the vertical bar grows downwards
    // while world Y grows upwards, hence the plus below. With extent 1000 and zoom 4, r is 750, so
    // a drag of 75 to the right lowers the value by 300 * 75 / 750 = 30. The clamp stops the view
    // at the ends.
    const int h = int(std::clamp<std::int64_t>(vbRound(v.HScrollValue - 300 * dx / r), 0, kScrollSteps));
    const int w = int(std::clamp<std::int64_t>(vbRound(v.VScrollValue + 300 * dy / r), 0, kScrollSteps));
    cx.services.setScrollValues(h, w);
}

// ScrollToPoint: the view centred on ViewCentrePoint and the pointer put on it.
void scrollToPoint(EditorContext& cx) { cx.services.scrollToPoint(); }

void readOuts(EditorContext& cx) {
    EditingState& ed = cx.ed;
    const WorldPoint p = ed.track(TrackSlot::Cursor);
    // A pending label text keeps its place: the coordinates do not overwrite Label5(0) until it is
    // empty.
    if (ed.PendingLabelText.isEmpty())
        cx.panels.Status.Label5[0].Caption = QStringLiteral("x:") + numberText(p.X / 100.0) + QStringLiteral(" y:") + numberText(p.Y / 100.0);
    const double scale = cx.view.DrawingScale;
    // Label2 shows drawing coordinates and Label5 sheet coordinates: at scale 500 a cursor X of
    // 1234 reads 6170 here and 12.34 there.
    cx.panels.Status.Label2[0].Caption = QStringLiteral("X:") + numberText(scale * p.X / 100.0);
    cx.panels.Status.Label2[1].Caption = QStringLiteral("Y:") + numberText(scale * p.Y / 100.0);
    cx.panels.CrossHair = p;
}

void edgeScroll(EditorContext& cx) {
    EditingState& ed = cx.ed;
    const WorldPoint p = ed.track(TrackSlot::Cursor);
    const BoxRect& w = cx.view.Window;
    const double u = 2.0 * cx.view.UnitsPerPixelX;
    // The margin is two pixels wide. At 10 units per pixel it is 20, so with Right at 3000 a
    // cursor at 2985 already scrolls.
    if (!(p.X + u > w.Right || p.X - u < w.Left || p.Y + u > w.Top || p.Y - u < w.Bottom)) return;
    // Marks the band as fresh, so the tool move dispatched later in the same event sees a first
    // move; Pic1_MouseMove clears the mark afterwards.
    ed.BandFirstMove = kBandFirstMoveFresh;
    cx.view.ViewCentrePoint = p;
    scrollToPoint(cx);
}

// Brings back only the sub-tool panel; the Roads panel, also hidden on entering, stays as it is.
void leavePanMode(EditorContext& cx) {
    cx.ed.PanMode = 0;
    cx.panels.shzp[PanelId::SubTools] = true;
}

}  // namespace

WorldPoint SnapToStep(WorldPoint p, int StepSize) {
    if (StepSize <= 0) return p;
    // With step 10, 25 gives 2.5, rounds to 2 and becomes 20, while 35 gives 3.5, rounds to 4 and
    // becomes 40. A step of 0 or less has returned above, which also avoids the division by zero.
    const auto snap = [&](std::int32_t v) { return roundToLong(std::nearbyint(double(v) / StepSize) * StepSize); };
    return {snap(p.X), snap(p.Y)};
}

void buju_cl(EditorContext& cx) {
    cx.ed.track(TrackSlot::Cursor) = SnapToStep(cx.ed.track(TrackSlot::Cursor), cx.ed.StepSize);
}

bool PressIsDispatched(const EditorContext& cx, int Button, int Shift) {
    // A negative ToolGroup becomes a huge unsigned number and fails the bound, so it counts as no
    // group and only the plain left press passes.
    const ToolGroupHandlers* g = std::size_t(cx.ed.ToolGroup) < cx.groups.size() ? &cx.groups[std::size_t(cx.ed.ToolGroup)] : nullptr;
    if (g && g->takesPress && g->takesPress(cx, Button, Shift)) return true;
    return Shift == 0 && Button == MouseButtonCode::Left;
}

// Unlike the press and click filters, a group's takesMove replaces the default instead of adding
// to it: its answer is final, even for a plain left drag or in pan mode. A sub-tool can only add,
// since its refusal falls through to the group.
bool MoveIsDispatched(const EditorContext& cx, int Button) {
    const ToolGroupHandlers* g = std::size_t(cx.ed.ToolGroup) < cx.groups.size() ? &cx.groups[std::size_t(cx.ed.ToolGroup)] : nullptr;
    if (const SubToolSlots* s = ActiveSubTool(cx); s && s->takesMove && s->takesMove(cx, Button)) return true;
    if (g && g->takesMove) return g->takesMove(cx, Button);
    return cx.ed.PanMode != kPanModeOn && Button == MouseButtonCode::Left;
}

bool ClickIsDispatched(const EditorContext& cx, int Button, int Shift) {
    const ToolGroupHandlers* g = std::size_t(cx.ed.ToolGroup) < cx.groups.size() ? &cx.groups[std::size_t(cx.ed.ToolGroup)] : nullptr;
    if (g && g->takesClick && g->takesClick(cx, Button, Shift)) return true;
    return Shift == 0 && Button == MouseButtonCode::Left;
}

void StartPlacementDrag(EditorContext& cx) {
    EditingState& ed = cx.ed;
    int erase = FrameStyleCode::EraseOffset + FrameStyleCode::AllHandles;
    DrawSelectionFrame(cx, erase, DrawModeCode::Mask);
    const BoxRect& f = ed.Boxes[1];
    // The band runs between two opposite corners of the frame. These slots must be set before
    // DragSelectBand, which is handed nothing but the context.
    ed.track(TrackSlot::Press) = {f.Left, f.Top};
    ed.track(TrackSlot::End) = {f.Right, f.Bottom};
    ed.track(TrackSlot::Previous) = ed.track(TrackSlot::DragStart);
    DragSelectBand(cx);
    ed.DragPhase = 2;
}

void ResumeBandAtSnapStart(EditorContext& cx) {
    EditingState& ed = cx.ed;
    if (!ed.SnapStartPending) return;
    // Cleared at once, so later moves of the same band return early and leave the start point
    // alone.
    ed.SnapStartPending = false;
    ed.track(TrackSlot::Press) = ed.track(TrackSlot::SnapStart);
}

QString ErrorTrapText(int g, int s, int phase, int event, int number) {
    static constexpr const char16_t* kWords[] = {u",压下,", u",移动,", u",弹起,", u",双击,"};
    // The clamp keeps the table index valid: an event above 3 shows the double-click word, a
    // negative one the press word.
    const QString word = QString::fromUtf16(kWords[std::clamp(event, 0, 3)]);
    return QString::number(g) + QStringLiteral(",") + QString::number(s) + QStringLiteral(", ") +
           QString::number(phase) + word + QString::number(number);
}

int ErrorNumberOf(const std::exception& e) {
    // A ToolError brings its own number, so it is asked first; the standard exceptions are mapped
    // by type, and whatever matches none of them becomes 5.
    if (const auto* t = dynamic_cast<const ToolError*>(&e)) return t->number;
    if (dynamic_cast<const std::out_of_range*>(&e)) return 9;    // subscript out of range
    if (dynamic_cast<const std::overflow_error*>(&e)) return 6;  // overflow
    if (dynamic_cast<const std::bad_alloc*>(&e)) return 7;       // out of memory
    if (dynamic_cast<const std::domain_error*>(&e)) return 11;   // division by zero
    return 5;                                                    // invalid procedure call
}

std::optional<int> ZoomStepIn(int zoom) {
    if (zoom == 40) return std::nullopt;
    const std::pair<int, int> steps[] = {{30, 40}, {20, 30}, {15, 20}, {10, 15}, {8, 10}, {6, 8}, {4, 6}, {2, 4}, {1, 2}};
    for (const auto& [from, to] : steps)
        if (zoom >= from) return to;
    return std::nullopt;
}

std::optional<int> ZoomStepOut(int zoom) {
    if (zoom == 1) return std::nullopt;
    const std::pair<int, int> steps[] = {{2, 1}, {4, 2}, {6, 4}, {8, 6}, {10, 8}, {15, 10}, {20, 15}, {30, 20}, {40, 30}};
    for (const auto& [upTo, to] : steps)
        if (zoom <= upTo) return to;
    return 0;
}

QPoint PointerPixel(const EditorContext& cx, WorldPoint p) { return cx.view.transform().toPixel(p); }

void Pic1_MouseDown(EditorContext& cx, int Button, int Shift, double X, double Y) {
    EditingState& ed = cx.ed;
    // A real button pressed while Ctrl waits to be the keyboard mouse: Ctrl is a modifier of
    // this press, not a click of its own.
    if (ed.KeyboardMouse == KeyboardMouseCode::Pending) ed.KeyboardMouse = KeyboardMouseCode::Idle;
    if (Button == MouseButtonCode::Middle) {
        // The middle button toggles pan mode. This comes before the dispatch test below, so the
        // press that switches the mode on is already held back from the tool.
        if (ed.PanMode != kPanModeOn) {
            ed.PanMode = kPanModeOn;
            cx.panels.shzp[PanelId::SubTools] = false;
            cx.panels.shzp[PanelId::Roads] = false;
        } else {
            leavePanMode(cx);
        }
    }
    ed.LastKeyCode = 0;
    ed.PressButton = Button;
    ed.ShiftState = Shift;
    // The unrounded press point is kept even in pan mode, because panRelease measures the drag
    // from it.
    ed.PressX = X;
    ed.PressY = Y;
    trapped(cx, CanvasEvent::Press, [&] {
        ed.track(TrackSlot::Cursor) = roundPoint(X, Y);
        cx.panels.shzp[PanelId::ParameterPicker] = false;
        ed.MouseButton = Button;
        // Runs for any button, in pan mode too, and before the step snap, so the group sees the
        // rounded but unsnapped cursor.
        if (ToolGroupHandlers* g = cx.activeGroup(); g && g->mouseDown) g->mouseDown(cx);
        // Press and release snap only for steps above 10, moves for any positive step: with step
        // 5, a press at 12 stays at 12 while a move to 12 becomes 10.
        if (ed.StepSize > 10) buju_cl(cx);
        // Pan mode owns the left button: its release scrolls, so its press starts nothing.
        if (ed.PanMode == kPanModeOn || !PressIsDispatched(cx, Button, Shift)) return;
        cx.canvas.DrawMode = DrawModeCode::CopyPen;
        DispatchToolPress(cx);
    });
}

void DispatchToolPress(EditorContext& cx) {
    EditingState& ed = cx.ed;
    cx.canvas.DrawWidth = 1;
    cx.canvas.ForeColor = 0;
    ed.track(TrackSlot::Press) = ed.track(TrackSlot::Cursor);
    if (cx.painter.SnapMode == 1) {
        // Index 0 means no snap point, so a find from an earlier press must be cleared before the
        // search.
        ed.SnappedIndex = 0;
        FindSnapPointAtCursor(cx);
        // A snap point found at the start of a command also fills the first point's boxes;
        // a command under way keeps its phase (a polyline over snap points keeps its vertices).
        if (ed.SnappedIndex > 0 && cx.panels.Coordinates.TEX[0].Enabled && ed.DragPhase == 0) {
            const WorldPoint sp = cx.painter.SnapPoints[std::size_t(ed.SnappedIndex)];
            cx.panels.Coordinates.TEX[0].Caption = numberText(cx.view.DrawingScale * sp.X / 100);
            cx.panels.Coordinates.TEX[4].Caption = numberText(cx.view.DrawingScale * sp.Y / 100);
        }
    }
    if (!pressAction(cx)) return;
    // Handles exist only with a frame, so the search is skipped when no frame style is set.
    if (cx.FrameStyle() != 0) FindHandleAtCursor(cx);
}

void Pic1_MouseMove(EditorContext& cx, int Button, int Shift, double X, double Y) {
    Q_UNUSED(Shift);
    EditingState& ed = cx.ed;
    trapped(cx, CanvasEvent::Move, [&] {
        const WorldPoint last = ed.track(TrackSlot::Cursor);
        // The old cursor is read before it is overwritten. Movement of up to 10 units on both axes
        // counts as jitter and changes neither RestartArmed nor the phase.
        if (ed.RestartArmed != -1 && (std::fabs(last.X - X) > 10 || std::fabs(last.Y - Y) > 10)) {
            ed.RestartArmed = -1;
            ed.DragPhase = 1;
        }
        ed.track(TrackSlot::Cursor) = roundPoint(X, Y);
        ed.MouseButton = Button;
        ed.LastMousePoint = ed.track(TrackSlot::Cursor);
        if (ed.MouseOffCanvas && cx.panels.Picture3.Visible) {
            cx.panels.Picture3.Visible = false;
            ed.MouseOffCanvas = false;
        }
        // The first move after a wheel zoom only clears the flag and leaves the view centre alone;
        // later moves make it follow the unsnapped cursor.
        if (cx.view.WheelZoomed == -1) cx.view.WheelZoomed = 0;
        else cx.view.ViewCentrePoint = ed.track(TrackSlot::Cursor);
        ed.track(TrackSlot::Cursor) = SnapToStep(ed.track(TrackSlot::Cursor), ed.StepSize);
        const bool dispatched = MoveIsDispatched(cx, Button);
        // A drag scrolls the view at the canvas edge; so does any drag the group takes.
        if (Button == MouseButtonCode::Left || (Button != MouseButtonCode::None && dispatched)) edgeScroll(cx);
        readOuts(cx);
        if (!dispatched) return;
        // In invert mode, drawing the same line a second time restores the pixels, so a band can
        // be removed without a repaint. Press and click use the copy pen instead.
        cx.canvas.DrawMode = DrawModeCode::Invert;
        cx.canvas.DrawWidth = 1;
        cx.doc.WorkElement.FillStyle = FillStyleCode::Transparent;
        DispatchToolMove(cx);
        ed.BandFirstMove = 0;
    });
}

void DispatchToolMove(EditorContext& cx) {
    if (const SubToolSlots* s = ActiveSubTool(cx); s && s->move) s->move(cx);
    else if (ToolGroupHandlers* g = cx.activeGroup(); g && g->move) g->move(cx);
}

void Pic1_MouseUp(EditorContext& cx, int Button, int Shift, double X, double Y) {
    EditingState& ed = cx.ed;
    // The release ends the pan here, so neither the group's release handler nor a click follows.
    if (ed.PanMode == kPanModeOn && Button == MouseButtonCode::Left) {
        try {
            panRelease(cx, X, Y);
        } catch (const std::exception&) {
            // The pan drag ignores its faults: the view simply stays where it was.
        }
        return;
    }
    if (Button == MouseButtonCode::Left && Shift == (ShiftCode::Shift | ShiftCode::Ctrl)) PasteFromClipboard(cx);
    ed.track(TrackSlot::Cursor) = roundPoint(X, Y);
    if (ed.StepSize > 10) buju_cl(cx);
    trapped(cx, CanvasEvent::Release, [&] {
        // Set before the dispatch because the pointer is put on this point after the click; a tool
        // that changes it therefore also decides where the pointer goes.
        cx.view.ViewCentrePoint = ed.track(TrackSlot::Cursor);
        ed.MouseButton = Button;
        ed.ShiftState = Shift;
        if (ToolGroupHandlers* g = cx.activeGroup(); g && g->release) g->release(cx);
        if (ClickIsDispatched(cx, Button, Shift)) {
            cx.canvas.DrawMode = DrawModeCode::CopyPen;
            DispatchToolClick(cx);
            cx.services.putPointer(PointerPixel(cx, cx.view.ViewCentrePoint), true);
            return;
        }
        const WorldPoint at = ed.track(TrackSlot::Cursor);
        // These gestures are reached only if the click was not dispatched, so a group that takes
        // the right button goes first. The modifiers must match exactly: Ctrl with Shift does
        // neither zoom.
        if (Button == MouseButtonCode::Right && Shift == ShiftCode::Ctrl) zoomOrScale(cx, true, at);
        else if (Button == MouseButtonCode::Right && Shift == ShiftCode::Shift) zoomOrScale(cx, false, at);
        else if (Button == MouseButtonCode::Right && Shift == ShiftCode::Alt) scrollToPoint(cx);
    });
}

void DispatchToolClick(EditorContext& cx) {
    // Searched again at the release, since the cursor may have moved since the press.
    if (cx.painter.SnapMode == 1) FindSnapPointAtCursor(cx);
    const SubToolSlots* s = ActiveSubTool(cx);
    // The click may choose another sub-tool: the step added to this one still follows it.
    const auto after = s ? s->afterClick : nullptr;
    if (s && s->click) s->click(cx);
    else if (ToolGroupHandlers* g = cx.activeGroup(); g && g->click) g->click(cx);
    if (after) after(cx);
}

void Pic1_DblClick(EditorContext& cx) {
    EditingState& ed = cx.ed;
    // A double click in pan mode does both: it ends the mode and still finishes the command.
    if (ed.PanMode == kPanModeOn) leavePanMode(cx);
    trapped(cx, CanvasEvent::DoubleClick, [&] { FinishCommand(cx); });
}

// Only switches pan mode on, so a second click changes nothing; a middle press or a double click
// on the canvas ends it.
void hand_Click(EditorContext& cx) {
    cx.ed.HandOption = true;
    cx.ed.PanMode = kPanModeOn;
    cx.panels.shzp[PanelId::SubTools] = false;
    cx.panels.shzp[PanelId::Roads] = false;
}

void Label5_Click(EditorContext& cx, int index) {
    if (index != 1) return;
    if (const SubToolSlots* s = ActiveSubTool(cx); s && s->sumClicked) s->sumClicked(cx);
}
