/*
 * Adds copies of selected or buffered elements to the current page. For an array, SRB6_Click picks
 * the mode, SCM5_Click turns the typed boxes into ArrayCopyParams, and ArrayCopyClick places the
 * copies in one edit step. The working Selection is what gets moved or turned, while PlaceBuffer
 * holds the untouched source from which AppendSelectionToPage resets it after an append. For a
 * single placement, DragPlaceBuffer moves and previews the buffer, Command6_Click turns or scales
 * it, and PlaceBufferCopy appends it. DragPhase links the calls: 0 blocks the array click, and 3
 * marks a preview already drawn.
 */
#include "editing/copy_array.h"

#include "common/vb_numeric.h"
#include "editing/edit_undo.h"
#include "editing/editing_state.h"
#include "editing/picking.h"
#include "editing/selection.h"
#include "editing/tool_palette.h"
#include "editing/transform_state.h"
#include "editing/transforms.h"
#include "model/geometry.h"

#include <algorithm>
#include <cmath>

namespace {

// Stored colours keep blue in the high byte and red in the low one, so cyan is 0xFFFF00 and not
// 0x00FFFF.
constexpr std::uint32_t kCyan = 0xFFFF00;   // RGB(0, 255, 255) as a stored colour
const QString kArrayErrorTitle = QStringLiteral("参数错误！");
const QString kArrayProgress = QStringLiteral("正在阵列复制，请稍等...");

QString& text3(EditorContext& cx, int i) { return cx.panels.CopyLine.Text3[std::size_t(i)].Caption; }
void setLabel3(EditorContext& cx, int i, const QString& t) { cx.panels.CopyLine.Label3[std::size_t(i)].Caption = t; }
void showBox(EditorContext& cx, int i, bool on) { cx.panels.CopyLine.Text3[std::size_t(i)].Visible = on; }

// Draws one record without appending it to the page: the record goes into the painter's scratch
// slot, and the range 0 to 0 is then drawn.
void paintRecord(EditorContext& cx, const ElementRecord& r) {
    PainterScratch(cx.doc) = r;
    PaintContext pc = cx.paint();
    DrawElementRange(pc, 0, 0);
}

// Outlines the box between the Press and End tracks, so callers store the corners there first. The
// inner block ends the paint session before the old draw mode comes back and the canvas change is
// reported.
void cyanFrame(EditorContext& cx) {
    Surface& s = cx.canvas;
    s.transform = cx.view.transform();
    const int mode = s.DrawMode;
    s.DrawMode = DrawModeCode::CopyPen;
    {
        PaintSession session(s);
        s.boxOutline(cx.ed.track(TrackSlot::Press), cx.ed.track(TrackSlot::End), kCyan);
    }
    s.DrawMode = mode;
    cx.services.canvasChanged();
}

void afterPageChange(EditorContext& cx) {
    RedrawCanvas(cx);
    // The status callback is optional and is tested before the call.
    if (cx.doc.ShowPageStatus) cx.doc.ShowPageStatus();
}

// The selection copy turned about its own frame centre by angle, then appended.
void appendTurned(EditorContext& cx, double angle) {
    // The frame must be measured after the copy has been moved, since Handles[8], the centre of
    // the turn, comes from Boxes[1]. Appending with mode 2 recomputes the record boxes, which the
    // turn has made stale. By the last line Selection is the source again, so Boxes[1] ends up
    // describing the source and not the turned copy.
    EditingState& ed = cx.ed;
    ComputeSelectionBox(cx, 1);
    ed.Handles = ComputeHandles(ed.Boxes[1]);
    ed.TurnAngle = angle;
    WorldPoint centre = ed.Handles[8];
    RotateElements(cx, nullptr, ed.Selection, 1, ed.Selection.Count, {}, angle, centre);
    AppendSelectionToPage(cx, 2);
    ComputeSelectionBox(cx, 1);
}

// Shifts the working Selection so that base point from lands on to. PlaceBuffer is left alone
// here, which lets the next copy start from the same source and keeps rounding from adding up over
// the array.
void moveCopy(EditorContext& cx, WorldPoint from, WorldPoint to) {
    MoveElements(cx, nullptr, cx.ed.Selection, 1, cx.ed.Selection.Count, {}, from, to);
}

// Mode 0; a 1 x 1 copy of one short text may take a new text first.
// Returns false when the user stopped it part-way.
bool arrayRowsColumns(EditorContext& cx, TransformState& ts, WorldPoint B, WorldPoint T) {
    EditingState& ed = cx.ed;
    const int rows = int(ts.ArrayCopyParams[2]), cols = int(ts.ArrayCopyParams[3]);
    const double rowStep = ts.ArrayCopyParams[4], colStep = ts.ArrayCopyParams[5];
    // Only a single copy of a single text of fewer than 20 characters is offered for editing; with
    // more copies the new text would be lost after the first append, when Selection is reset from
    // PlaceBuffer.
    if (rows == 1 && cols == 1 && ed.Selection.Count == 1 && ed.Selection[1].Kind == ElementKind::Text &&
        ed.Selection[1].Text.size() < 20) {
        ElementRecord& t = ed.Selection[1];
        const auto answer = cx.prompts.inputText(QStringLiteral("修改复制字 ") + t.Text,
                                                 QStringLiteral("请确定复制字内容"), t.Text);
        // Cancelling or clearing the text keeps the old wording, and the copy is still made. A new
        // text is measured before its box is computed, so that the box fits the new wording.
        if (answer && !answer->isEmpty()) {
            t.Text = *answer;
            cx.services.measureText(t);
            t.Box = ComputeElementBox(t, cx.doc.SheetExtent);
        }
    }
    ProgressScope progress(cx.prompts, kArrayProgress, rows * cols);
    for (int c = 0; c < cols; ++c)
        for (int r = 0; r < rows; ++r) {
            // Copies run down a column before the next column starts, so the progress number is c
            // * rows + r: with 3 rows, column 2 and row 1 give 7.
            if (!progress.step(c * rows + r)) return false;
            // The first copy lands on T itself. With steps of 200, the copy at c = 2, r = 1 goes
            // to T.X + 400, T.Y + 200; a negative step builds the array the other way.
            moveCopy(cx, B, {roundToLong(T.X + c * colStep), roundToLong(T.Y + r * rowStep)});
            AppendSelectionToPage(cx, 1);
        }
    ComputeSelectionBox(cx, 0);
    cx.FrameStyle() = ed.SubTool == 4 ? FrameStyleCode::AllHandles : 0;
    return true;
}

// Mode 1: T is the centre. A step that would divide by zero places nothing. Returns false
// when the user stopped it part-way.
bool arrayCircle(EditorContext& cx, TransformState& ts, WorldPoint B, WorldPoint T) {
    const int count = int(ts.ArrayCopyParams[2]);
    const double radius = ts.ArrayCopyParams[3], angle = ts.ArrayCopyParams[4];
    const bool fullTurn = std::abs(angle - kTwoPi) < 1e-9, turn = ts.ArrayCopyParams[5] == 1;
    if (count <= 0 || (!fullTurn && count == 1)) return true;
    // A full turn divides by count because its end falls on its start: 4 copies stand 90 degrees
    // apart. A partial angle places copies at both ends and so divides by count - 1: 4 copies over
    // 90 degrees stand 30 degrees apart.
    const double step = fullTurn ? angle / count : angle / (count - 1);
    ProgressScope progress(cx.prompts, kArrayProgress, count);
    for (int k = 0; k < count; ++k) {
        if (!progress.step(k)) return false;
        const WorldPoint target{roundToLong(T.X + radius * std::cos(k * step)), roundToLong(T.Y + radius * std::sin(k * step))};
        moveCopy(cx, B, target);
        // The turn angle is measured from the source and not from the previous copy, because
        // Selection has been reset in between. Copy 0 therefore keeps the source's direction.
        if (turn) appendTurned(cx, k * step);
        else AppendSelectionToPage(cx, 1);
    }
    ComputeSelectionBox(cx, 0);
    cx.FrameStyle() = FrameStyleCode::AllHandles;
    return true;
}

// Spreads the copies' angles evenly from the direction of Points[3] to that of Points[4], both
// seen from Points[0]; k runs from 2 to last. When the end angle is smaller, a full turn is added:
// from 270 to 90 degrees the span is 180, so with last = 6 the copy k = 3 gets 315 degrees. A
// single step position (last = 2) would divide by zero and takes the start angle.
double arcCopyAngle(const ElementRecord& arc, int k, int last) {
    const double a3 = DirectionAngle(arc.Points[0], arc.Points[3]), a4 = DirectionAngle(arc.Points[0], arc.Points[4]);
    const double span = a3 <= a4 ? a4 - a3 : a4 + kTwoPi - a3;
    return last - 2 == 0 ? a3 : a3 + (k - 2) * span / (last - 2);
}

}  // namespace

void SRB6_Click(EditorContext& cx, TransformState& ts, int index) {
    // The mode is kept in ArrayCopyParams[0], where SCM5_Click and ArrayCopyClick read it. Boxes 2
    // to 5 change meaning with the mode, so captions and visibility are set together.
    ts.ArrayCopyParams[0] = index;
    for (int i = 0; i < 3; ++i) cx.panels.CopyLine.SRB6[std::size_t(i)].Value = i == index;
    if (index == ArrayCopyMode::RowsColumns) {
        setLabel3(cx, 2, QStringLiteral("行:"));
        setLabel3(cx, 3, QStringLiteral("列:"));
        setLabel3(cx, 4, QStringLiteral("行距:"));
        setLabel3(cx, 5, QStringLiteral("列距:"));
        for (int i = 2; i <= 5; ++i) showBox(cx, i, true);
        // A distance left at 0 is replaced by 2 when OK is pressed.
        text3(cx, 4) = text3(cx, 5) = QStringLiteral("0");
        cx.panels.CopyLine.Check1.Visible = false;
    } else if (index == ArrayCopyMode::Circle) {
        setLabel3(cx, 2, QStringLiteral("个数:"));
        setLabel3(cx, 3, QStringLiteral("半径:"));
        setLabel3(cx, 4, QStringLiteral("环绕角:"));
        text3(cx, 4) = QStringLiteral("360");
        for (int i = 2; i <= 4; ++i) showBox(cx, i, true);
        showBox(cx, 5, false);
        cx.panels.CopyLine.Check1.Visible = true;
    } else if (index == ArrayCopyMode::Path) {
        setLabel3(cx, 2, QStringLiteral("个数:"));
        text3(cx, 2) = QStringLiteral("2");
        showBox(cx, 2, true);
        for (int i = 3; i <= 5; ++i) showBox(cx, i, false);
        cx.panels.CopyLine.Check1.Visible = true;
    }
}

void SCM5_Click(EditorContext& cx, TransformState& ts, int index) {
    EditingState& ed = cx.ed;
    // Index 1 quits without reading the boxes; any other index is taken as OK.
    if (index == 1) {
        cx.panels.shzp[PanelId::ArrayCopy] = false;
        SelectSubToolButton(cx, 0);
        DrawFrameStyle(cx, FrameStyleCode::AllHandles, DrawModeCode::Mask);
        return;
    }
    // Without a base point whose two coordinates are both above zero, OK does nothing and the
    // panel stays open.
    if (Val(cx.panels.CopyLine.Label3[12].Caption) <= 0 ||
        Val(cx.panels.CopyLine.Label3[13].Caption) <= 0)
        return;
    ed.DragPhase = 1;
    auto& p = ts.ArrayCopyParams;
    // All four boxes are read, including those hidden in the current mode; the mode branches below
    // then convert or overwrite the values they need.
    for (int i = 2; i <= 5; ++i) p[std::size_t(i)] = Val(text3(cx, i));
    const int mode = int(p[0]);
    if (mode == ArrayCopyMode::RowsColumns) {
        for (int i = 2; i <= 3; ++i) {
            // Row and column counts become whole numbers of at least 1: "-2.7" gives 2 and "0"
            // gives 1. The box is rewritten to show the count in use.
            p[std::size_t(i)] = std::max(1.0, std::abs(std::trunc(p[std::size_t(i)])));
            text3(cx, i) = numberText(p[std::size_t(i)]);
        }
        for (int i = 4; i <= 5; ++i) {
            // Distances are typed in units of 100 world units: "3.5" becomes 350. The sign
            // survives and sets the direction. A value that truncates to 0 would stack the copies
            // on one another, so it becomes 200, shown as "2".
            p[std::size_t(i)] = std::trunc(100 * p[std::size_t(i)]);
            if (p[std::size_t(i)] == 0) {
                p[std::size_t(i)] = 200;
                text3(cx, i) = QStringLiteral("2");
            }
        }
    } else if (mode == ArrayCopyMode::Circle) {
        p[2] = std::abs(std::trunc(p[2]));
        // The radius is scaled like the distances but loses its sign: "-12.5" becomes 1250 and is
        // shown as 12.5.
        p[3] = std::abs(std::trunc(100 * p[3]));
        text3(cx, 3) = numberText(p[3] / 100);
        // The angle is tested before the radius, so one OK reports at most one error. A refusal
        // resets the offending box and leaves the panel open; the next OK reads the boxes afresh.
        // Negative angles down to -360 pass.
        if (std::abs(p[4]) > 360) {
            cx.prompts.showMessage(QStringLiteral("请重新输入参数，环绕角度为0--360"), kArrayErrorTitle, Icon::Warning);
            text3(cx, 4) = QStringLiteral("360");
            return;
        }
        // The limits are in world units and inclusive: typed radii of exactly 3 and 500 are
        // accepted.
        if (p[3] < 300 || p[3] > 50000) {
            cx.prompts.showMessage(QStringLiteral("请重新输入参数，3<半径<500"), kArrayErrorTitle, Icon::Warning);
            text3(cx, 3) = QStringLiteral("3");
            return;
        }
        // Converted to radians only after the check in degrees; arrayCircle expects radians.
        p[4] = p[4] * kPi / 180;
    } else if (mode == ArrayCopyMode::Path) {
        p[2] = std::abs(std::trunc(p[2]));
        p[3] = std::abs(std::trunc(10 * p[3])) / 10;
    }
    // In these two modes slot 5 carries the turn flag, while in the row and column mode it is the
    // column distance.
    if (mode == ArrayCopyMode::Circle || mode == ArrayCopyMode::Path)
        p[5] = cx.panels.CopyLine.Check1.Value ? 1 : 0;
    cx.panels.shzp[PanelId::ArrayCopy] = false;
}

void AppendSelectionToPage(EditorContext& cx, int mode) {
    EditingState& ed = cx.ed;
    DocumentState& doc = cx.doc;
    const int count = doc.PageCounts[std::size_t(doc.CurrentPage % kMaxPages)];
    // The group number is fixed once before the loop, so the records of one copy share it and the
    // next copy gets its own.
    doc.NextGroupNo = GroupNoAfter(doc.PageElements, count, count);
    for (int i = 1; i <= ed.Selection.Count; ++i) {
        // A copy of the entry is appended, since the record is moved into the page and the entry
        // itself must stay usable.
        ElementRecord r = ed.Selection[i];
        if (mode == 2) r.Box = ComputeElementBox(r, doc.SheetExtent);
        r.GroupNo = doc.NextGroupNo;
        AppendToPage(doc, std::move(r));
        // Undoes the move or turn of this entry, so the next copy starts from the source.
        // PlaceBuffer must therefore hold the source before the first append.
        if (i <= ed.PlaceBuffer.Count) ed.Selection[i] = ed.PlaceBuffer[i];
    }
    ed.Boxes[3] = ed.Boxes[1];
}

void ArrayCopyClick(EditorContext& cx, TransformState& ts) {
    EditingState& ed = cx.ed;
    if (ed.DragPhase == 0 || ed.Selection.Count <= 0) return;
    const WorldPoint B{roundToLong(Val(cx.panels.CopyLine.Label3[12].Caption)),
                       roundToLong(Val(cx.panels.CopyLine.Label3[13].Caption))};
    ed.Boxes[3] = ed.Boxes[1];
    // The source, its indexes and the drag reference are saved here because placing copies, and
    // picking a path, overwrite the working state; they are put back at the end.
    ed.PlaceBuffer = ed.Selection;
    const std::vector<int> savedIndexes = ed.SelectedIndexes;
    const WorldPoint savedReference = ed.track(TrackSlot::DragStart);
    WorldPoint T = ed.track(TrackSlot::Cursor);
    // A snap point replaces the cursor position only while SnapMode is 1 and the index lies inside
    // the list; index 0 counts as no snap.
    if (cx.painter.SnapMode == 1 && ed.SnappedIndex > 0 && ed.SnappedIndex < int(cx.painter.SnapPoints.size()))
        T = cx.painter.SnapPoints[std::size_t(ed.SnappedIndex)];
    const int mode = int(ts.ArrayCopyParams[0]);
    // The copies only append; a stop part-way takes back those already made.
    EditStep step(cx);
    bool whole = true;
    if (mode == ArrayCopyMode::RowsColumns) whole = arrayRowsColumns(cx, ts, B, T);
    else if (mode == ArrayCopyMode::Circle) whole = arrayCircle(cx, ts, B, T);
    else if (mode == ArrayCopyMode::Path) {
        if (ts.ArrayCopyParams[2] < 2) return;
        int pick = CursorPickMode::Ordinary;
        PickAtCursor(cx, pick);
        if (ed.Selection.Count == 0) return;
        // The path is copied out because the pick left it in Selection, which is given back to the
        // source two steps later.
        const ElementRecord path = ed.Selection[1];
        cx.doc.WorkElement = path;
        ed.Selection = ed.PlaceBuffer;
        ed.SelectedIndexes = savedIndexes;
        ArrayCopyAlongPath(cx, ts, path, B, &whole);
    }
    if (whole) step.closeAppendOnly();
    else step.rollBack();
    ed.Selection = ed.PlaceBuffer;
    ed.SelectedIndexes = savedIndexes;
    ed.track(TrackSlot::DragStart) = savedReference;
    // After a rollback the frame is measured again from the restored selection.
    if (!whole) ComputeSelectionBox(cx, 0);
    afterPageChange(cx);
}

int ArrayCopyAlongPath(EditorContext& cx, TransformState& ts, const ElementRecord& path, WorldPoint B, bool* whole) {
    EditingState& ed = cx.ed;
    const int count = int(ts.ArrayCopyParams[2]);
    const int kind = path.Kind;
    const bool open = kind == ElementKind::Line || kind == ElementKind::Arc;
    if (count < 2 || (!open && kind != ElementKind::Box && kind != ElementKind::Circle)) return 0;
    // Every copy starts from the unmoved source.
    ed.PlaceBuffer = ed.Selection;
    // An open path has a copy at both ends, so count copies need count - 1 parts: 5 copies split a
    // line into 4. On a closed path the end meets the start, and count copies need count parts.
    DivisionResult d = DivideElement(path, open ? count - 1 : count);
    // The arc's end point sits at entry 3, ahead of the inner points. Moving it to the back puts
    // the points in order along the arc, which arcCopyAngle relies on when it derives the angle
    // from k.
    if (kind == ElementKind::Arc && d.DivisionCount >= 3) {
        const WorldPoint end = d.DivisionPoints[3];
        d.DivisionPoints.erase(d.DivisionPoints.begin() + 3);
        d.DivisionPoints.push_back(end);
    }
    ed.DivisionPoints = d.DivisionPoints;
    ed.DivisionCount = d.DivisionCount;
    int first = 1, last = d.DivisionCount;
    if (kind == ElementKind::Box) last = d.DivisionCount - 1;
    if (kind == ElementKind::Circle || kind == ElementKind::Arc) first = 2;
    // The turn option has no effect on lines and boxes; their copies keep the source's direction.
    const bool turn = ts.ArrayCopyParams[5] == 1 && (kind == ElementKind::Circle || kind == ElementKind::Arc);
    int added = 0;
    ProgressScope progress(cx.prompts, kArrayProgress, std::max(0, last - first + 1));
    for (int k = first; k <= last && k < int(d.DivisionPoints.size()); ++k, ++added) {
        // Leaves the loop instead of returning, so the selection and its frame are still restored
        // below; the caller learns of the stop through whole.
        if (!progress.step(added)) {
            if (whole) *whole = false;
            break;
        }
        moveCopy(cx, B, d.DivisionPoints[std::size_t(k)]);
        if (!turn) AppendSelectionToPage(cx, 1);
        else if (kind == ElementKind::Circle) appendTurned(cx, (k - 2) * kTwoPi / count);
        else appendTurned(cx, arcCopyAngle(path, k, last));
    }
    cx.FrameStyle() = 0;
    ed.Selection = ed.PlaceBuffer;
    ComputeSelectionBox(cx, 1);
    DrawFrameStyle(cx, FrameStyleCode::AllHandles, DrawModeCode::Mask);
    return added;
}

void PlaceBufferCopy(EditorContext& cx) {
    EditingState& ed = cx.ed;
    DocumentState& doc = cx.doc;
    if (ed.PlaceBuffer.Count <= 0) return;
    ed.Selection = ed.PlaceBuffer;
    const BoxRect savedFrame = ed.Boxes[1];
    WorldPoint target = ed.track(TrackSlot::Cursor);
    if (cx.painter.SnapMode == 1 && ed.SnappedIndex > 0 && ed.SnappedIndex < int(cx.painter.SnapPoints.size()))
        target = cx.painter.SnapPoints[std::size_t(ed.SnappedIndex)];
    // Press serves as a temporary store for the reference point, which is put back after the move
    // and the clearing of the selection.
    ed.track(TrackSlot::Press) = ed.track(TrackSlot::DragStart);
    moveCopy(cx, ed.track(TrackSlot::DragStart), target);
    // A head record describes the buffer and is no drawing element, so it is moved with the rest
    // but not appended.
    const int from = ed.Selection[1].Kind == ElementKind::HeaderRecord ? 2 : 1;
    const int count = doc.PageCounts[std::size_t(doc.CurrentPage % kMaxPages)];
    doc.NextGroupNo = GroupNoAfter(doc.PageElements, count, count + 1);
    for (int i = from; i <= ed.Selection.Count; ++i) {
        ElementRecord r = ed.Selection[i];
        r.GroupNo = doc.NextGroupNo;
        AppendToPage(doc, std::move(r));
    }
    afterPageChange(cx);
    ClearSelection(ed);
    ed.track(TrackSlot::DragStart) = ed.track(TrackSlot::Press);
    // Restoring the frame and setting DragPhase to 1 leaves the buffer ready for another preview
    // and another placement.
    ed.Boxes[1] = savedFrame;
    ed.DragPhase = 1;
}

void DragPlaceBuffer(EditorContext& cx) {
    EditingState& ed = cx.ed;
    ed.track(PlacementSlot::LastFrameTopLeft) = ed.track(TrackSlot::Press);
    ed.track(PlacementSlot::LastFrameBottomRight) = ed.track(TrackSlot::End);
    // Phase 3 means the preview is already drawn, so a repeated call stops here; the frame corners
    // stored above are still updated.
    if (ed.PlaceBuffer.Count <= 0 || ed.DragPhase == 3) return;
    WorldPoint target = ed.track(TrackSlot::Cursor);
    const int sw = cx.view.SheetWidth, sh = cx.view.SheetHeight;
    // A drawing frame lands in the middle of its sheet cell; without sheet lines there are
    // no cells and it follows the cursor like anything else.
    if (ed.PlaceBuffer[1].Text.contains(QStringLiteral("图框")) && sw > 0 && sh > 0) {
        const int ext = cx.doc.SheetExtent;
        // Rows count downward from the top edge at ext. With 100 x 80 cells and ext = 1000, the
        // cursor (250, 850) gives column 2, row 1, whose centre is (250, 880).
        const int col = int(std::trunc(double(target.X) / sw)), row = int(std::trunc(double(ext - target.Y) / sh));
        ed.track(TrackSlot::Press) = {sw * col, ext - sh * row};
        ed.track(TrackSlot::End) = {sw * (col + 1), ext - sh * (row + 1)};
        // Press and End hold the cell's corners for this search, and a drawing frame found there
        // refuses the placement. Both tracks are set again for the outline further down.
        SelectInsideBox(cx);
        for (int i = 1; i <= ed.Selection.Count; ++i)
            if (ed.Selection[i].Text.contains(QStringLiteral("图框"))) {
                cx.prompts.showMessage(QStringLiteral("不能放多个图框!"), QString(), Icon::None);
                return;
            }
        target = {roundToLong(sw * (col + 0.5)), roundToLong(ext - sh * (row + 0.5))};
    }
    ed.Selection = ed.PlaceBuffer;
    moveCopy(cx, ed.track(TrackSlot::DragStart), target);
    RedrawCanvas(cx);
    cx.doc.NextGroupNo = GroupNoAfter(cx.doc.PageElements, cx.pageCount(), cx.pageCount());
    // The moved records become the buffer, so what is previewed is also what a later turn, scale
    // or placement starts from.
    ed.PlaceBuffer = ed.Selection;
    for (int i = 1; i <= ed.PlaceBuffer.Count; ++i) paintRecord(cx, ed.PlaceBuffer[i]);
    ed.track(TrackSlot::Press) = {ed.Boxes[1].Left, ed.Boxes[1].Top};
    ed.track(TrackSlot::End) = {ed.Boxes[1].Right, ed.Boxes[1].Bottom};
    ed.track(TrackSlot::Previous) = ed.track(TrackSlot::DragStart);
    if (ed.PlaceBuffer[1].PointCount() >= 3) ed.PlaceBuffer[1].Points[3] = ed.track(TrackSlot::Previous);
    cyanFrame(cx);
    ed.DragPhase = 3;
}

void Command6_Click(EditorContext& cx, int index, bool frameCaption) {
    EditingState& ed = cx.ed;
    ElementList& buf = ed.PlaceBuffer;
    if (buf.Count <= 0 || index < 0 || index > 3) return;
    cx.ts.TransformMode = TransformModeCode::PlacingBuffer;
    ClearSelection(ed);
    // The head record at entry 1 is left out of the transformation, so buffer entry i corresponds
    // to selection entry i - 1, as in the copy back below.
    for (int i = 2; i <= buf.Count; ++i) ed.Selection.append(buf[i]);
    // Turning and scaling both use the reference point as their fixed centre, so the buffer stays
    // attached to it.
    WorldPoint centre = ed.track(TrackSlot::DragStart);
    if (index <= 1) {
        ed.TurnAngle = (index == 0 ? 15 : -15) * kPi / 180;
        RotateElements(cx, nullptr, ed.Selection, 1, ed.Selection.Count, {}, ed.TurnAngle, centre);
    } else {
        ComputeSelectionBox(cx, 1);
        ed.Handles = ComputeHandles(ed.Boxes[1]);
        // Drawing frames scale in steps of 1 percent instead of 10: a width of 1000 grows to 1010,
        // where other content would grow to 1100.
        double factor = frameCaption ? (index == 2 ? 1.01 : 0.99) : (index == 2 ? 1.1 : 0.9);
        ScaleElements(cx, nullptr, ed.Selection, 1, ed.Selection.Count, {}, factor, centre, ScaleMode::Uniform);
    }
    // The canvas is redrawn before the changed records are painted, which clears away the previous
    // preview.
    RedrawCanvas(cx);
    for (int i = 2; i <= buf.Count; ++i) {
        buf[i] = ed.Selection[i - 1];
        paintRecord(cx, buf[i]);
    }
    ComputeSelectionBox(cx, 1);
    ed.track(TrackSlot::Press) = {ed.Boxes[1].Left, ed.Boxes[1].Top};
    ed.track(TrackSlot::End) = {ed.Boxes[1].Right, ed.Boxes[1].Bottom};
    ed.track(TrackSlot::Previous) = ed.track(TrackSlot::DragStart);
    cyanFrame(cx);
    ed.DragPhase = 3;
    cx.ts.TransformMode = TransformModeCode::AnchorComposites;
}
