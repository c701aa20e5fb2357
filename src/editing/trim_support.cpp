/*
 * Gives the trim tools one way to pick records, mark them on the canvas and store results. A pick
 * runs PickAtCursor and reads the first entry of the selection; holdFirstPick keeps it while the
 * tool waits for a second. Finished shapes reach the page through replaceRecord and appendRecord,
 * which work within the caller's edit step.
 */
#include "editing/trim_support.h"

#include "editing/edit_undo.h"
#include "editing/editing_state.h"
#include "editing/picking.h"
#include "model/geometry.h"
#include "paint/painter.h"

namespace trim {

void tell(EditorContext& cx, const QString& text, const QString& title) { cx.prompts.showMessage(text, title); }

bool isStraightLine(const ElementRecord& e) { return e.Kind == ElementKind::Line && e.PointCount() == 2; }

void paintInColor(EditorContext& cx, const ElementRecord& e, std::uint32_t color) {
    PaintContext pc = cx.paint();
    DrawElementInColor(pc, e, color);
}

void paintAsIs(EditorContext& cx, const ElementRecord& e) {
    // Whatever scratch slot 0 held is overwritten; the range 0 to 0 then draws that slot alone.
    PainterScratch(cx.doc) = e;
    PaintContext pc = cx.paint();
    DrawElementRange(pc, 0, 0);
}

void paintDot(EditorContext& cx, WorldPoint p, std::uint32_t color) {
    cx.canvas.transform = cx.view.transform();
    DrawDot(cx.canvas, p, color);
}

void paintSegment(EditorContext& cx, WorldPoint a, WorldPoint b, std::uint32_t color) {
    cx.canvas.transform = cx.view.transform();
    DrawSegment(cx.canvas, a, b, color);
}

std::optional<PickedRecord> pickUnderCursor(EditorContext& cx, int mode) {
    PickAtCursor(cx, mode);
    const EditingState& ed = cx.ed;
    if (ed.Selection.Count < 1) return std::nullopt;
    // The record is copied out, so it outlasts a later pick that refills the selection, whose
    // entries count from 1.
    return PickedRecord{ed.Selection[1], ed.SelectedIndexes[1]};
}

std::optional<PickedRecord> pickAtPress(EditorContext& cx) {
    cx.ed.track(TrackSlot::Press) = cx.ed.track(TrackSlot::Cursor);
    return pickUnderCursor(cx, CursorPickMode::Ordinary);
}

void holdFirstPick(EditorContext& cx, TrimState& ts, ElementRecord& held, const PickedRecord& pick, int nextPhase) {
    held = pick.record;
    ts.firstPick = pick.index;
    paintInColor(cx, pick.record, kRed);
    cx.ed.DragPhase = nextPhase;
}

void takeSnapPoint(EditorContext& cx) {
    const int i = cx.ed.SnappedIndex;
    if (i > 0 && i <= cx.painter.SnapCount && i < int(cx.painter.SnapPoints.size()))
        cx.ed.track(TrackSlot::Cursor) = cx.painter.SnapPoints[std::size_t(i)];
}

void replaceRecord(EditStep& step, int index, ElementRecord e) {
    EditorContext& cx = step.context();
    // An index off the page, such as the 0 of an unset pick, is ignored and no change is recorded.
    if (index < 1 || index > cx.pageCount()) return;
    e.Box = ComputeElementBox(e, cx.doc.SheetExtent);
    step.change(index) = std::move(e);
}

int appendRecord(EditStep& step, const ElementRecord& e) {
    EditorContext& cx = step.context();
    // WorkElement is overwritten, so a pick held there must be read before this call.
    cx.doc.WorkElement = e;
    return AddElementToPage(cx.doc);
}

ElementRecord recordWithPenOf(const ElementRecord& e, std::int16_t kind) {
    // Starting from a fresh record means e's points are not carried over; the caller fills in its
    // own.
    ElementRecord r;
    r.Kind = kind;
    r.FillStyle = FillStyleCode::Transparent;
    r.LineWidth = e.LineWidth;
    r.LineStyle = e.LineStyle;
    r.LineColor = e.LineColor;
    r.FillColor = e.FillColor;
    r.AuxValue = 0.0;
    return r;
}

}  // namespace trim
