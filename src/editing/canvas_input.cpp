#include "editing/canvas_input.h"

#include "common/vb_numeric.h"
#include "editing/commit.h"
#include "editing/picking.h"
#include "editing/selection.h"
#include "editing/tool_palette.h"
#include "shell/geometry.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace {

WorldPoint roundPoint(double X, double Y) { return {roundToLong(X), roundToLong(Y)}; }

bool in(const EditingState& ed, int group, int sub) { return ed.ToolGroup == group && ed.SubTool == sub; }

bool addElementsTicked(const EditorContext& cx) { return cx.panels.checked.value(QStringLiteral("Check4(1)")); }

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
    cx.prompts.showMessage(ErrorTrapText(ed.ToolGroup, ed.SubTool, ed.DragPhase, event, number), QString());
    if (event != CanvasEvent::DoubleClick) ed.DragPhase = 0;
}

void quickDrawPen(EditorContext& cx) {
    EditingState& ed = cx.ed;
    const WorldPoint pen = ed.track(8);
    if (pen == WorldPoint{} && ed.Work3 == 0) {
        ed.track(8) = ed.track(1) = ed.track(2) = ed.track(0);
    } else if (pen.X != 0 && pen.Y != 0 && ed.Work3 == 0) {
        ed.track(1) = ed.track(2) = pen;
    }
}

// The number after the first "-" of a name (the whole name without one), 0 when none.
int guyWireNumber(const QString& name) {
    const int dash = name.indexOf(QLatin1Char('-'));
    const QString tail = dash < 0 ? name : name.mid(dash + 1);
    return int(vbRound(Val(tail)));
}

void guyWirePick(EditorContext& cx) {
    EditingState& ed = cx.ed;
    PickAtCursor(cx, PickMode::Ordinary);
    ed.GuyWireKey = 0;
    ed.track(13) = ed.track(2) = ed.track(0);
    if (ed.Selection.Count == 0) return;
    const ElementRecord first = ed.Selection[1];
    if (first.Kind != ElementKind::Circle && first.Kind != ElementKind::TemplateHead) return;
    ElementList& page = cx.doc.PageElements;
    const int n = std::min(cx.pageCount(), int(page.Items.size()) - 1);
    ed.ScratchC = QString::number(first.GroupNo);
    ed.TemplateSubGroup = first.SubGroupNo;
    int h = 0;
    bool found = false;
    if (first.Kind == ElementKind::Circle) {
        for (int k = ed.SelectedIndexes[1]; k >= 1 && page[k].GroupNo == first.GroupNo; --k)
            if (page[k].Kind == ElementKind::TemplateHead) {
                h = k;
                found = true;
                break;
            }
    } else {
        h = ed.SelectedIndexes[1];
        for (int k = h + 1; k <= n && page[k].GroupNo == first.GroupNo && page[k].Kind != ElementKind::TemplateHead; ++k)
            if (page[k].Kind == ElementKind::Circle) {
                ed.Selection[1] = page[k];
                found = true;
                break;
            }
    }
    QString name = QStringLiteral("0");
    if (found && h > 0) {
        ed.GuyWireKey = -1;
        const QString& t = page[h].Text;
        const int comma = t.indexOf(QLatin1Char(','));
        name = comma < 0 ? t : t.left(comma + 1);
    }
    ed.GuyWireKey = guyWireNumber(name);
    if (ed.GuyWireKey == 0 && h > 0 && h + 1 <= n) ed.GuyWireKey = guyWireNumber(page[h + 1].Text);
    if (ed.GuyWireKey <= 0 || h <= 0 || !cx.hooks.loadTemplateByName) return;
    QString templateName = name.left(std::max<int>(name.size() - 1, 0));
    cx.hooks.loadTemplateByName(templateName, 0);
    const ElementList& tb = ed.TemplateBuffer;
    const int m = tb.Count >= 1 ? tb[1].LineStyle - 1 : 0;
    for (int j = 2; j <= std::min(m + 1, tb.Count); ++j)
        if (tb[j].Kind == ElementKind::Text && (tb[j].Role == 4 || tb[j].Role == 5) && tb[j].PointCount() >= 8) {
            ed.GuyWireScale = tb[j].Points[8].X;
            break;
        }
    constexpr int kMemberScanSlack = 3;
    for (int j = 2; j <= kMemberScanSlack + m; ++j) {
        const int k = h + j - 1;
        if (k > n) break;
        const ElementRecord& r = page[k];
        if (r.Kind == ElementKind::Text && r.Role == 4 && r.PointCount() >= 8) {
            if (ed.GuyWireScale != 0) ed.GuyWireScale = r.Points[8].X / ed.GuyWireScale;
            break;
        }
        if (r.Kind == ElementKind::TemplateHead) break;
    }
}

// The press action of the tool group; false when the press ends before the handle search.
bool pressAction(EditorContext& cx) {
    EditingState& ed = cx.ed;
    const int g = ed.ToolGroup, s = ed.SubTool;
    const bool placing = ed.DragPhase == 1 && ed.PlaceBuffer.Count > 1;
    switch (g) {
    case ToolGroupId::Select:
        if (s == 0 && cx.FrameStyle() > 0) {
            cx.FrameStyle() = 0;
            RedrawCanvas(cx);
            return false;
        }
        if (s == 1 && ed.DragPhase == 0 && cx.painter.SnapMode == 1 && ed.SnappedIndex > 0 &&
            ed.SnappedIndex < int(cx.painter.SnapPoints.size()))
            ed.track(1) = cx.painter.SnapPoints[std::size_t(ed.SnappedIndex)];
        break;
    case ToolGroupId::Points:
        if (s == 6 || s == 7) FindVertexAtCursor(cx);
        if (s == 0 && ed.DragPhase == 1) {
            if (ed.PlaceBuffer.Count == 0) return false;
            if (ed.PlaceBuffer.Count > 1) StartBandDrag(cx);
        }
        break;
    case ToolGroupId::Lines:
        if (s == 6 || s == 7) FindVertexAtCursor(cx);
        break;
    case ToolGroupId::Curves:
        if (s == 0 || (s == 3 && ed.DragPhase == 1)) FindVertexAtCursor(cx);
        break;
    case ToolGroupId::Edit:
        if (s == 1 || s == 5) FindVertexAtCursor(cx);
        break;
    case ToolGroupId::Dimensions:
        if (s == 0 && placing) StartBandDrag(cx);
        break;
    case ToolGroupId::Quantities:
        if (s == 0 && ed.Work11 != 10000) ed.Work11 = 100;
        break;
    case ToolGroupId::QuickDraw:
        if (s == 0) {
            if (placing) StartBandDrag(cx);
        } else if (s == 5 || ((s == 1 || s == 6) && addElementsTicked(cx))) {
            if (placing) StartBandDrag(cx);
        } else if (s == 6) {
            quickDrawPen(cx);
        } else if (s == 3) {
            guyWirePick(cx);
        }
        break;
    default: break;
    }
    if (std::size_t(g) < cx.groups.size() && cx.groups[std::size_t(g)].press) cx.groups[std::size_t(g)].press(cx);
    return true;
}

void zoomOrScale(EditorContext& cx, bool in, WorldPoint p) {
    EditingState& ed = cx.ed;
    if (ed.Selection.Count < 1 || ed.ToolGroup == ToolGroupId::QuickDraw) {
        const auto target = in ? ZoomStepIn(cx.view.ZoomFactor) : ZoomStepOut(cx.view.ZoomFactor);
        if (target && cx.hooks.setZoom) cx.hooks.setZoom(*target);
        return;
    }
    const BoxRect& f = ed.Boxes[1];
    if (p.X < f.Left || p.X > f.Right || p.Y < f.Bottom || p.Y > f.Top) return;
    int erase = FrameStyleCode::EraseOffset + FrameStyleCode::Corners;
    DrawSelectionFrame(cx, erase, DrawModeCode::Mask);
    if (cx.hooks.scaleSelection) cx.hooks.scaleSelection(in ? 1.1 : 0.95, ed.Handles[8]);
    cx.FrameStyle() = FrameStyleCode::Corners;
    RedrawCanvas(cx);
}

void panRelease(EditorContext& cx, double X, double Y) {
    ViewState& v = cx.view;
    if (v.ZoomFactor == 1) return;
    const double dx = std::floor(X - cx.ed.PressX), dy = std::floor(Y - cx.ed.PressY);
    const double r = 122000.0 - 122000.0 / v.ZoomFactor;
    if (r == 0) return;
    const int h = int(std::clamp<std::int64_t>(vbRound(v.HScrollValue - 300 * dx / r), 0, kScrollSteps));
    const int w = int(std::clamp<std::int64_t>(vbRound(v.VScrollValue + 300 * dy / r), 0, kScrollSteps));
    if (cx.hooks.setScrollValues) {
        cx.hooks.setScrollValues(h, w);
        return;
    }
    ScrollHorizontal(v, cx.doc.SheetExtent, h);
    ScrollVertical(v, cx.doc.SheetExtent, w);
    RedrawCanvas(cx);
    if (cx.hooks.viewScrolled) cx.hooks.viewScrolled();
}

// ScrollToPoint: the view centred on ViewCentrePoint and the pointer put on it.
void scrollToPoint(EditorContext& cx) {
    if (cx.hooks.scrollToPoint) {
        cx.hooks.scrollToPoint();
        return;
    }
    const QPoint px = ScrollToPoint(cx.view, cx.doc.SheetExtent);
    RedrawCanvas(cx);
    if (cx.hooks.viewScrolled) cx.hooks.viewScrolled();
    if (cx.hooks.putPointer) cx.hooks.putPointer(px);
}

void readOuts(EditorContext& cx) {
    EditingState& ed = cx.ed;
    const WorldPoint p = ed.track(0);
    if (ed.PendingLabelText.isEmpty())
        ed.CursorLabel = QStringLiteral("x:") + numberText(p.X / 100.0) + QStringLiteral(" y:") + numberText(p.Y / 100.0);
    const double scale = cx.view.DrawingScale;
    cx.panels.captions[QStringLiteral("Label2(0)")] = QStringLiteral("X:") + numberText(scale * p.X * 0.01);
    cx.panels.captions[QStringLiteral("Label2(1)")] = QStringLiteral("Y:") + numberText(scale * p.Y * 0.01);
    cx.panels.crossHair = p;
}

void edgeScroll(EditorContext& cx) {
    EditingState& ed = cx.ed;
    const WorldPoint p = ed.track(0);
    const BoxRect& w = cx.view.Window;
    const double u = 2.0 * cx.view.UnitsPerPixelX;
    if (!(p.X + u > w.Right || p.X - u < w.Left || p.Y + u > w.Top || p.Y - u < w.Bottom)) return;
    ed.BandFirstMove = kBandFirstMoveFresh;
    cx.view.ViewCentrePoint = p;
    scrollToPoint(cx);
}

void leavePanMode(EditorContext& cx) {
    cx.ed.PanMode = 0;
    cx.panels.shzp[14] = true;
}

}  // namespace

void StartBandDrag(EditorContext& cx) {
    EditingState& ed = cx.ed;
    int erase = FrameStyleCode::EraseOffset + FrameStyleCode::AllHandles;
    DrawSelectionFrame(cx, erase, DrawModeCode::Mask);
    const BoxRect& f = ed.Boxes[1];
    ed.track(1) = {f.Left, f.Top};
    ed.track(2) = {f.Right, f.Bottom};
    ed.track(3) = ed.track(9);
    DragSelectBand(cx);
    ed.DragPhase = 2;
}

WorldPoint SnapToStep(WorldPoint p, int StepSize) {
    if (StepSize <= 0) return p;
    const auto snap = [&](std::int32_t v) { return roundToLong(std::nearbyint(double(v) / StepSize) * StepSize); };
    return {snap(p.X), snap(p.Y)};
}

void buju_cl(EditorContext& cx) { cx.ed.track(0) = SnapToStep(cx.ed.track(0), cx.ed.StepSize); }

bool PressIsDispatched(int g, int s, int Button, int Shift) {
    if (Shift != 0) return false;
    if (Button == MouseButtonCode::Left) return true;
    return Button == MouseButtonCode::Right &&
           ((g == ToolGroupId::QuickDraw && s == 6) || (g == ToolGroupId::Dimensions && s == 5));
}

bool MoveIsDispatched(int PanMode, int g, int s, int Button, bool addElementsTicked) {
    if (Button == MouseButtonCode::Right && g == ToolGroupId::QuickDraw && s == 6) return true;
    if (PanMode == kPanModeOn || Button != MouseButtonCode::Left) return false;
    return g != ToolGroupId::QuickDraw || s == 0 || s == 3 || s == 4 || s == 5 || s == 6 || (s == 1 && addElementsTicked);
}

bool ClickIsDispatched(int g, int s, int Button, int Shift) {
    if (g == ToolGroupId::Quantities && (s == 2 || s == 5)) return true;
    if (Shift == 0 && Button == MouseButtonCode::Left) return true;
    if (Shift == 0 && Button == MouseButtonCode::Right && g == ToolGroupId::QuickDraw && s == 6) return true;
    return Button == MouseButtonCode::Left && Shift == ShiftCode::Ctrl && g == ToolGroupId::Text && s == 5;
}

QString ErrorTrapText(int g, int s, int phase, int event, int number) {
    static constexpr const char16_t* kWords[] = {u",压下,", u",移动,", u",弹起,", u",双击,"};
    const QString word = QString::fromUtf16(kWords[std::clamp(event, 0, 3)]);
    return QString::number(g) + QStringLiteral(",") + QString::number(s) + QStringLiteral(", ") +
           QString::number(phase) + word + QString::number(number);
}

int ErrorNumberOf(const std::exception& e) {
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
    if (Button == MouseButtonCode::Middle) {
        if (ed.PanMode != kPanModeOn) {
            ed.PanMode = kPanModeOn;
            cx.panels.shzp[14] = false;
            cx.panels.shzp[23] = false;
        } else {
            leavePanMode(cx);
        }
    }
    ed.LastKeyCode = 0;
    ed.GuyWireReady = 0;
    ed.PressButton = Button;
    ed.ShiftState = Shift;
    ed.PressX = X;
    ed.PressY = Y;
    trapped(cx, CanvasEvent::Press, [&] {
        ed.track(0) = roundPoint(X, Y);
        cx.panels.shzp[1] = false;
        ed.MouseButton = Button;
        const BoxRect& f = ed.Boxes[1];
        if (ed.ToolGroup == ToolGroupId::Select && ed.SubTool == 0 && ed.Selection.Count > 0 &&
            f.Left - kFrameMargin <= X && X <= f.Right + kFrameMargin && f.Bottom - kFrameMargin <= Y &&
            Y <= f.Top + kFrameMargin)
            SelectSubToolButton(cx, 2);
        if (ed.StepSize > 10) buju_cl(cx);
        // Pan mode owns the left button: its release scrolls, so its press starts nothing.
        if (ed.PanMode == kPanModeOn || !PressIsDispatched(ed.ToolGroup, ed.SubTool, Button, Shift)) return;
        cx.canvas.DrawMode = DrawModeCode::CopyPen;
        DispatchToolPress(cx);
    });
}

void DispatchToolPress(EditorContext& cx) {
    EditingState& ed = cx.ed;
    cx.canvas.DrawWidth = 1;
    cx.canvas.ForeColor = 0;
    ed.track(1) = ed.track(0);
    if (cx.painter.SnapMode == 1) {
        ed.SnappedIndex = 0;
        FindSnapPointAtCursor(cx);
        if (ed.SnappedIndex > 0) {
            const WorldPoint sp = cx.painter.SnapPoints[std::size_t(ed.SnappedIndex)];
            cx.panels.enabled[QStringLiteral("TEX(0)")] = true;
            // Only an idle tool shows the snap point in the coordinate boxes; a running
            // command keeps its step, or a second point could never be taken from a snap.
            if (ed.DragPhase == 0) {
                cx.panels.captions[QStringLiteral("TEX(0)")] = numberText(cx.view.DrawingScale * sp.X / 100);
                cx.panels.captions[QStringLiteral("TEX(4)")] = numberText(cx.view.DrawingScale * sp.Y / 100);
            }
        }
    }
    if (!pressAction(cx)) return;
    if (cx.FrameStyle() != 0) FindHandleAtCursor(cx);
}

void Pic1_MouseMove(EditorContext& cx, int Button, int Shift, double X, double Y) {
    Q_UNUSED(Shift);
    EditingState& ed = cx.ed;
    trapped(cx, CanvasEvent::Move, [&] {
        if (ed.RestartArmed != -1 && (std::fabs(ed.track(0).X - X) > 10 || std::fabs(ed.track(0).Y - Y) > 10)) {
            ed.RestartArmed = -1;
            ed.DragPhase = 1;
        }
        ed.track(0) = roundPoint(X, Y);
        ed.MouseButton = Button;
        ed.LastMousePoint = ed.track(0);
        if (ed.MouseOffCanvas && cx.panels.shown.value(QStringLiteral("Picture3"))) {
            cx.panels.shown[QStringLiteral("Picture3")] = false;
            ed.MouseOffCanvas = false;
        }
        if (cx.view.WheelZoomed == -1) cx.view.WheelZoomed = 0;
        else cx.view.ViewCentrePoint = ed.track(0);
        ed.track(0) = SnapToStep(ed.track(0), ed.StepSize);
        const bool dragging = Button == MouseButtonCode::Left ||
                              (Button == MouseButtonCode::Right && in(ed, ToolGroupId::QuickDraw, 6));
        if (dragging) edgeScroll(cx);
        readOuts(cx);
        if (!MoveIsDispatched(ed.PanMode, ed.ToolGroup, ed.SubTool, Button, addElementsTicked(cx))) return;
        cx.canvas.DrawMode = DrawModeCode::Invert;
        cx.canvas.DrawWidth = 1;
        cx.doc.WorkElement.FillStyle = FillStyleCode::Transparent;
        DispatchToolMove(cx);
        ed.BandFirstMove = 0;
    });
}

void DispatchToolMove(EditorContext& cx) {
    EditingState& ed = cx.ed;
    const int g = ed.ToolGroup;
    if ((g == ToolGroupId::Lines || g == ToolGroupId::Roads || g == ToolGroupId::Circles ||
         g == ToolGroupId::Dimensions) && ed.Work5 == 10) {
        ed.Work5 = 0;
        ed.track(1) = ed.track(13);
    }
    if (std::size_t(g) < cx.groups.size() && cx.groups[std::size_t(g)].move) cx.groups[std::size_t(g)].move(cx);
}

void Pic1_MouseUp(EditorContext& cx, int Button, int Shift, double X, double Y) {
    EditingState& ed = cx.ed;
    if (ed.PanMode == kPanModeOn && Button == MouseButtonCode::Left) {
        try {
            panRelease(cx, X, Y);
        } catch (const std::exception&) {
            // The pan drag ignores its faults: the view simply stays where it was.
        }
        return;
    }
    if (Button == MouseButtonCode::Left && Shift == (ShiftCode::Shift | ShiftCode::Ctrl) && cx.hooks.pasteElements)
        cx.hooks.pasteElements(ed.track(0));
    ed.track(0) = roundPoint(X, Y);
    if (ed.StepSize > 10) buju_cl(cx);
    trapped(cx, CanvasEvent::Release, [&] {
        cx.view.ViewCentrePoint = ed.track(0);
        ed.MouseButton = Button;
        ed.ShiftState = Shift;
        if (in(ed, ToolGroupId::Select, 6) && ed.Label22 == QStringLiteral("选择旋转中心点坐标")) {
            ed.RotationCentre = ed.track(0);
            ed.Label22.clear();
        }
        if (ClickIsDispatched(ed.ToolGroup, ed.SubTool, Button, Shift)) {
            cx.canvas.DrawMode = DrawModeCode::CopyPen;
            DispatchToolClick(cx);
            if (cx.hooks.putPointer) cx.hooks.putPointer(PointerPixel(cx, cx.view.ViewCentrePoint));
            return;
        }
        if (Button == MouseButtonCode::Right && Shift == ShiftCode::Ctrl) zoomOrScale(cx, true, ed.track(0));
        else if (Button == MouseButtonCode::Right && Shift == ShiftCode::Shift) zoomOrScale(cx, false, ed.track(0));
        else if (Button == MouseButtonCode::Right && Shift == ShiftCode::Alt) scrollToPoint(cx);
    });
}

void DispatchToolClick(EditorContext& cx) {
    EditingState& ed = cx.ed;
    if (cx.painter.SnapMode == 1) FindSnapPointAtCursor(cx);
    const int g = ed.ToolGroup;
    if (std::size_t(g) < cx.groups.size() && cx.groups[std::size_t(g)].click) cx.groups[std::size_t(g)].click(cx);
}

void Pic1_DblClick(EditorContext& cx) {
    EditingState& ed = cx.ed;
    if (ed.PanMode == kPanModeOn) leavePanMode(cx);
    trapped(cx, CanvasEvent::DoubleClick, [&] {
        FinishCommand(cx);
        if (in(ed, ToolGroupId::Dimensions, 5)) ed.LeaderMode = true;
    });
}

void hand_Click(EditorContext& cx) {
    cx.ed.HandOption = true;
    cx.ed.PanMode = kPanModeOn;
    cx.panels.shzp[14] = false;
    cx.panels.shzp[23] = false;
}

void Label5_Click(EditorContext& cx, int index) {
    EditingState& ed = cx.ed;
    if (index != 1 || !in(ed, ToolGroupId::Quantities, 7)) return;
    ed.Work3 = 0;
    ed.Work5 = 0;
    cx.panels.captions[QStringLiteral("Label5(1)")] = QStringLiteral("数据项:0数据和:0");
    RedrawCanvas(cx);
}
