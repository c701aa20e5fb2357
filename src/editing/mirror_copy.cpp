/*
 * Mirrors the selected elements about an axis and appends the copies to the current page. A click
 * first finds the axis, from a line picked under the cursor or from a frame edge, then builds the
 * copies in a list of their own, and only then writes to the page, so a click without an axis adds
 * nothing. Each record is reflected point by point, its kind deciding which points may move that
 * way and which must be shifted, swapped or worked out anew.
 */
#include "editing/mirror_copy.h"

#include "common/vb_numeric.h"
#include "editing/editing_state.h"
#include "editing/picking.h"
#include "editing/selection.h"
#include "editing/tool_palette.h"
#include "editing/transform_state.h"
#include "model/geometry.h"
#include "model/page_store.h"

#include <cmath>
#include <utility>

namespace {

constexpr double kPiAsWritten = 3.1415926535;

// Both ends are included and the range is cut to the points the record has, so a last index beyond
// them does no harm.
void reflectRange(ElementRecord& r, int first, int last, WorldPoint a, WorldPoint b) {
    for (int k = std::max(first, 0); k <= last && k < int(r.Points.size()); ++k)
        r.Points[std::size_t(k)] = ReflectPoint(r.Points[std::size_t(k)], a, b);
}

void swapPoints(ElementRecord& r, int i, int j) {
    if (std::max(i, j) < int(r.Points.size())) std::swap(r.Points[std::size_t(i)], r.Points[std::size_t(j)]);
}

struct Axis {
    WorldPoint a, b;
};

// The axis of a mirror by a picked line; nullopt when no two-point line lies under the
// cursor. The selection and its page indexes are as they were afterwards in every case.
std::optional<Axis> pickedLineAxis(EditorContext& cx) {
    EditingState& ed = cx.ed;
    // The pick leaves its find in ed.Selection, the very list about to be mirrored, so the copies
    // are put back after a miss too. PlaceBuffer is not restored but emptied.
    const ElementList savedSelection = ed.Selection;
    const std::vector<int> savedIndexes = ed.SelectedIndexes;
    const int savedPage = ed.SelectionPage;
    PickAtCursor(cx, 1);
    std::optional<Axis> axis;
    if (ed.Selection.Count > 0 && ed.Selection[1].Kind == ElementKind::Line && ed.Selection[1].PointCount() == 2)
        axis = Axis{ed.Selection[1].Points[1], ed.Selection[1].Points[2]};
    ed.Selection = savedSelection;
    ed.SelectedIndexes = savedIndexes;
    ed.SelectionPage = savedPage;
    ed.PlaceBuffer.clear();
    return axis;
}

// The frame edge under the cursor as an axis; the frame outline is painted out first.
std::optional<Axis> frameEdgeAxis(EditorContext& cx) {
    EditingState& ed = cx.ed;
    const BoxRect& f = ed.Boxes[1];
    ElementRecord rect;
    rect.Kind = ElementKind::Line;
    rect.FillStyle = FillStyleCode::Transparent;
    rect.LineColor = 0xFFFFFF;
    // Slot 0 only repeats the first corner, so segment k joins Points[k] and Points[k + 1]:
    // segment 2 is the right edge, from (Right, Top) to (Right, Bottom).
    rect.Points = {WorldPoint{f.Left, f.Top}, {f.Left, f.Top}, {f.Right, f.Top}, {f.Right, f.Bottom}, {f.Left, f.Bottom},
                   {f.Left, f.Top}};
    int segment = 0;
    FindHitSegment(cx, rect, ed.track(TrackSlot::Cursor), segment);
    rect.Box = ComputeElementBox(rect, cx.doc.SheetExtent);
    PainterScratch(cx.doc) = rect;
    PaintContext pc = cx.paint();
    DrawElementRange(pc, 0, 0);
    DrawFrameStyle(cx, FrameStyleCode::FrameOnly, DrawModeCode::CopyPen);
    // Tested only after the drawing above, which a click off the frame needs as well.
    if (segment < 1 || segment > 4) return std::nullopt;
    return Axis{rect.Points[std::size_t(segment)], rect.Points[std::size_t(segment + 1)]};
}

}  // namespace

WorldPoint ReflectPoint(WorldPoint p, WorldPoint a, WorldPoint b) {
    // Turning direction alpha into 2 * theta - alpha at the same distance r is the reflection:
    // with a (0, 0), b (10, 0) and p (3, 4), r is 5 and the result (3, -4).
    const double theta = DirectionAngle(a, b), alpha = DirectionAngle(a, p), r = PointDistance(a, p);
    return {roundToLong(a.X + r * std::cos(2 * theta - alpha)), roundToLong(a.Y + r * std::sin(2 * theta - alpha))};
}

ElementRecord MirrorRecord(const ElementRecord& source, WorldPoint a, WorldPoint b, bool byLine, int sheetExtent) {
    ElementRecord r = source;
    const int n = r.PointCount();
    switch (r.Kind) {
    case ElementKind::Text: {
        reflectRange(r, 0, std::min(4, n), a, b);
        // Reflecting reverses the order of the corners; these swaps undo that, so the text is not
        // left back to front.
        swapPoints(r, 1, 2);
        swapPoints(r, 3, 4);
        if (n >= 9) {
            // Taken after the swaps, from the new baseline. Point 6 holds the angle times 100000
            // and point 9 the negated tenths of a degree: a quarter turn gives 157080 and -900.
            const double angle = DirectionAngle(r.Points[1], r.Points[2]);
            r.Points[6].X = roundToLong(angle * 100000);
            r.Points[9].X = roundToLong(-10 * angle * 180 / kPiAsWritten);
        }
        break;
    }
    case ElementKind::Circle:
    case ElementKind::Arc:
        // A slanted axis would change the box's proportions, so only the centre is reflected and
        // points 1 and 2 move along with it: under a 45 degree axis an offset of (5, 2) stays (5,
        // 2) instead of becoming (2, 5). An arc's points 3 and 4 are truly reflected.
        if (byLine && n >= 2) {
            const WorldPoint c = ReflectPoint(r.Points[0], a, b);
            const WorldPoint d{c.X - r.Points[0].X, c.Y - r.Points[0].Y};
            r.Points[0] = c;
            for (int k : {1, 2}) r.Points[std::size_t(k)] = {r.Points[std::size_t(k)].X + d.X, r.Points[std::size_t(k)].Y + d.Y};
            if (r.Kind == ElementKind::Arc) reflectRange(r, 3, std::min(4, n), a, b);
        } else {
            reflectRange(r, 0, n, a, b);
        }
        // A reflection turns the sweep round; swapping the ends keeps it counter-clockwise.
        if (r.Kind == ElementKind::Arc) swapPoints(r, 3, 4);
        break;
    default: {
        const CoordinateRange range = CoordinatePoints(r);
        reflectRange(r, range.first, range.last, a, b);
        break;
    }
    }
    r.Box = ComputeElementBox(r, sheetExtent);
    return r;
}

void MirrorSelectionClick(EditorContext& cx) {
    EditingState& ed = cx.ed;
    const bool byFrameEdge = cx.ts.MirrorByFrameEdge;
    ed.PlaceBuffer = ed.Selection;
    // With a frame edge an empty selection still goes on, so that frameEdgeAxis redraws the frame;
    // the next test then stops it.
    if (!byFrameEdge && ed.Selection.Count == 0) return;
    const std::optional<Axis> axis = byFrameEdge ? frameEdgeAxis(cx) : pickedLineAxis(cx);
    if (!axis || ed.Selection.Count == 0) return;
    ed.track(TransformSlot::MirrorAxisFrom) = axis->a;
    ed.track(TransformSlot::MirrorAxisTo) = axis->b;
    ElementList mirrored;
    for (int i = 1; i <= ed.Selection.Count; ++i)
        mirrored.append(MirrorRecord(ed.Selection[i], axis->a, axis->b, !byFrameEdge, cx.doc.SheetExtent));
    std::vector<int> noIndexes(std::size_t(mirrored.Count) + 1, 0);
    UpdateCompositeBoxes(mirrored, 1, mirrored.Count, noIndexes, nullptr, false, cx.doc.SheetExtent);
    DocumentState& doc = cx.doc;
    const int count = doc.PageCounts[std::size_t(doc.CurrentPage % kMaxPages)];
    // Worked out once, before the first append, so that all copies share one number.
    doc.NextGroupNo = GroupNoAfter(doc.PageElements, count, count + 1);
    for (int i = 1; i <= mirrored.Count; ++i) {
        mirrored[i].GroupNo = doc.NextGroupNo;
        AppendToPage(doc, mirrored[i]);
    }
    doc.WorkElement.AuxValue = 0.0;
    if (doc.ShowPageStatus) doc.ShowPageStatus();
    if (byFrameEdge) {
        // The selection stays, so the opposite edge can give a second copy.
        cx.FrameStyle() = FrameStyleCode::FrameOnly;
        RedrawCanvas(cx);
        return;
    }
    // A picked line gives one copy and ends the mirroring; the frame style is reset before the
    // redraw so that the canvas shows it.
    ClearSelection(ed);
    cx.FrameStyle() = 0;
    RedrawCanvas(cx);
    SelectSubToolButton(cx, 0);
}
