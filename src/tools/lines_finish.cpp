// How the lines tool group ends its commands: the completion of a straight line and of a
// regular polygon, and the finish of polylines, polygons and their double-line forms, and
// of a stretched box.
#include "editing/editing_state.h"
#include "tools/lines_tool.h"

#include "editing/commit.h"
#include "editing/selection.h"
#include "model/geometry.h"

#include <algorithm>
#include <cmath>

namespace {

// Fills WorkElement with the polygon spanned by the Press and End track points. Point runs here
// count from 1: slot 0 repeats the first vertex and slot n + 1 closes the outline. Transparent
// work becomes an open Line record with AuxValue 0, filled work a Box with AuxValue 1.
void regularPolygon(EditorContext& cx, int sides) {
    EditingState& ed = cx.ed;
    ElementRecord& w = cx.doc.WorkElement;
    const int n = std::clamp(sides, 3, 50);
    const auto pts = RegularPolygonPoints(ed.track(TrackSlot::Press), ed.track(TrackSlot::End), n);
    w.Points = pts;
    const bool transparent = ed.CurrentFillStyle == FillStyleCode::Transparent;
    w.Kind = transparent ? ElementKind::Line : ElementKind::Box;
    w.AuxValue = transparent ? 0.0 : 1.0;
    // WorkElement2 starts as a full copy, so parallelOutline has only its points to replace.
    cx.ed.WorkElement2 = w;
    cx.ed.WorkElement2.AuxValue = 0.0;
    ed.DivisionPoints.assign(std::size_t(2 * n), WorldPoint{});
    // Vertex k goes to the odd slot 2k - 1 and the rest stay at the default point: for n = 3,
    // slots 1, 3 and 5 of six are filled.
    for (int k = 1; k <= n; ++k) ed.DivisionPoints[std::size_t(2 * k - 1)] = pts[std::size_t(k)];
}

// The parallel outline of a regular polygon in double-line mode, into WorkElement2: the
// parallel corner at every vertex, the first one closing the outline.
void parallelOutline(EditorContext& cx, LinesState& ls, int n) {
    EditingState& ed = cx.ed;
    const ElementRecord& w = cx.doc.WorkElement;
    ElementRecord& w2 = ed.WorkElement2;
    ls.cornerSet = true;
    const auto p = [&w](int i) { return w.Points[std::size_t(i)]; };
    const auto corner = [&ls](WorldPoint prev, WorldPoint cur, WorldPoint next) {
        return OffsetCorner(prev, cur, cur, next, 1, ls.parallel.side, ls.parallel.spacing).corner;
    };
    w2.Points.resize(std::size_t(n) + 2);
    // Only vertices 2 to n - 1 have both neighbours inside the run. Corners 1 and n wrap round and
    // are solved below: with n = 4, the first uses vertices 4, 1, 2 and the last 3, 4, 1.
    for (int i = 2; i < n; ++i) w2.Points[std::size_t(i)] = corner(p(i - 1), p(i), p(i + 1));
    ed.track(LineSlot::ClosingFirstCorner) = corner(p(n), p(1), p(2));
    ed.track(LineSlot::ClosingLastCorner) = corner(p(n - 1), p(n), p(1));
    w2.Points[0] = w2.Points[1] = w2.Points[std::size_t(n + 1)] = ed.track(LineSlot::ClosingFirstCorner);
    w2.Points[std::size_t(n)] = ed.track(LineSlot::ClosingLastCorner);
}

// Completion of a regular polygon: one outline, or in double-line mode the outline and its
// parallel (two records when transparent, one box of two rings when filled).
Completion regularPolygonCompletion(EditorContext& cx, LinesState& ls) {
    EditingState& ed = cx.ed;
    regularPolygon(cx, ls.polygonSides);
    if (ed.DoubleLineCrossMode != -1) return Completion::Add;
    ElementRecord& w = cx.doc.WorkElement;
    // The same clamp as in regularPolygon, so n matches the points it has just stored.
    const int n = std::clamp(ls.polygonSides, 3, 50);
    parallelOutline(cx, ls, n);
    if (w.Kind == ElementKind::Line) {
        // The first outline has to be added and drawn before WorkElement is overwritten. The
        // parallel is then left in WorkElement with the same result a single outline gives.
        AddElementToPage(cx.doc);
        PainterScratch(cx.doc) = w;
        PaintContext pc = cx.paint();
        DrawElementRange(pc, 0, 0);
        w = ed.WorkElement2;
        ApplyPenToNewElement(cx);
        return Completion::Add;
    }
    // AuxValue holds the point count of the first ring, closing point included. For n = 4 it is 5:
    // ring one fills slots 1 to 5, and the parallel ring follows in slots 6 to 10.
    w.AuxValue = double(n + 1);
    w.Points.resize(std::size_t(n) + 2);
    for (int i = 1; i <= n + 1; ++i) w.Points.push_back(ed.WorkElement2.Points[std::size_t(i)]);
    return Completion::Add;
}

// Removes one repeated end point, so A, B, B becomes A, B. A run of two points is left alone even
// when both are equal, so it never shrinks below two.
void dropRepeatedLastPoint(ElementRecord& w) {
    const int n = w.PointCount();
    if (n > 2 && w.Points[std::size_t(n)] == w.Points[std::size_t(n - 1)]) w.setPointCount(n - 1);
}

// Access past the end lengthens the run, so even a read can change PointCount. Do not hold the
// reference across a later growth of the same run.
WorldPoint& pointSlot(ElementRecord& r, int i) {
    if (i > r.PointCount()) r.setPointCount(i);
    return r.Points[std::size_t(std::max(i, 0))];
}

// The parallel corners at the first and the last vertex of a closed run of n vertices.
std::pair<WorldPoint, WorldPoint> closingCorners(const LineParallels& parallel, ElementRecord& w, int n) {
    // Each corner joins the segment arriving at a vertex to the one leaving it, which is why the
    // vertex is passed twice. Vertex 1 has n as its predecessor, and vertex n has 1 as its
    // successor.
    const WorldPoint first = OffsetCorner(pointSlot(w, n), pointSlot(w, 1), pointSlot(w, 1), pointSlot(w, 2), 1, parallel.side, parallel.spacing).corner;
    const WorldPoint last = OffsetCorner(pointSlot(w, n - 1), pointSlot(w, n), pointSlot(w, n), pointSlot(w, 1), 1, parallel.side, parallel.spacing).corner;
    return {first, last};
}

void setPolygonFill(ElementRecord& r) {
    r.Kind = ElementKind::Box;
    r.AuxValue = 1.0;
}

// Double-line polygon (sub-tool 3); WorkElement and WorkElement2 hold the two runs.
void finishDoublePolygon(EditorContext& cx, const LineParallels& parallel, bool transparent) {
    EditingState& ed = cx.ed;
    ElementRecord& w = cx.doc.WorkElement;
    ElementRecord& w2 = ed.WorkElement2;
    // A run whose end already repeats its start loses that point in both records. A, B, C, A, A
    // becomes A, B, C, A, and closing it below leaves n = 3 vertices.
    if (w.PointCount() >= 2 && pointSlot(w, w.PointCount()) == pointSlot(w, 1)) {
        w.setPointCount(w.PointCount() - 1);
        w2.setPointCount(w.PointCount());
    }
    if (w.PointCount() == 3) {
        // Two clicked points: one closed band of the segment and its parallel.
        const WorldPoint p1 = pointSlot(w, 1), p2 = pointSlot(w, 2), q1 = pointSlot(w2, 1), q2 = pointSlot(w2, 2);
        // The parallel is walked backwards, from q2 to q1, so that the band's outline does not
        // cross itself.
        w.Points = {p1, p1, p2, q2, q1, p1};
        w.AuxValue = 1.0;
        if (!transparent) setPolygonFill(w);
        CommitElement(cx);
        return;
    }
    // The last slot is overwritten with the first vertex rather than a new one appended, so the
    // run has one vertex fewer than its points.
    pointSlot(w, w.PointCount()) = pointSlot(w, 1);
    const int n = w.PointCount() - 1;
    const auto [firstCorner, lastCorner] = closingCorners(parallel, w, n);
    ed.track(LineSlot::ClosingFirstCorner) = firstCorner;
    ed.track(LineSlot::ClosingLastCorner) = lastCorner;
    // Corners 2 to n - 1 of the parallel stay as they are. Its ends were not yet joined round the
    // closing edge, so slots 1, n and the closing slot take the corners just solved.
    pointSlot(w2, w2.PointCount()) = pointSlot(w2, 1) = firstCorner;
    pointSlot(w2, n) = lastCorner;
    if (transparent) {
        CommitElement(cx);
        w = w2;
        w.Kind = ElementKind::Line;
        CommitElement(cx);
        return;
    }
    // Read before the second ring is appended, since pushing points changes PointCount. A triangle
    // gives 4, and its parallel then takes slots 5 to 8.
    const int rings = w.PointCount();
    w.Kind = ElementKind::Box;
    w.AuxValue = double(rings);
    for (int i = 1; i <= w2.PointCount(); ++i) w.Points.push_back(pointSlot(w2, i));
    CommitElement(cx);
}

void finishDoublePolyline(EditorContext& cx, bool transparent) {
    EditingState& ed = cx.ed;
    ElementRecord& w = cx.doc.WorkElement;
    ElementRecord& w2 = ed.WorkElement2;
    if (transparent) {
        dropRepeatedLastPoint(w);
        w2.setPointCount(w.PointCount());
        // CommitElement works on WorkElement, so the parallel is set aside here and moved in once
        // the first run is committed.
        const ElementRecord parallel = w2;
        CommitElement(cx);
        w = parallel;
        CommitElement(cx);
        return;
    }
    // One band polygon: the run, then its parallel backwards, closed.
    const int m = w.PointCount();
    // m is fixed before the loop because each push lengthens w. Three points give p1, p2, p3, q3,
    // q2, q1, p1.
    for (int i = m; i >= 1; --i) w.Points.push_back(pointSlot(w2, i));
    w.Points.push_back(pointSlot(w, 1));
    setPolygonFill(w);
    CommitElement(cx);
}

void finishLineRun(EditorContext& cx, LinesState& ls) {
    EditingState& ed = cx.ed;
    ElementRecord& w = cx.doc.WorkElement;
    if (ed.SubTool == 8) {
        // The multi-line run belongs to the multi-line tool, which finishes it itself.
        if (ls.multiLineFinish) ls.multiLineFinish(cx);
        return;
    }
    const bool doubled = ed.DoubleLineCrossMode == -1;
    const bool transparent = ed.CurrentFillStyle == FillStyleCode::Transparent;
    w.Kind = ElementKind::Line;
    if (doubled) {
        ElementRecord& w2 = ed.WorkElement2;
        w2.Kind = ElementKind::Line;
        w2.setPointCount(w.PointCount());
        // The parallel's last slot takes the tracked end of the parallel, after its length has
        // been matched to the main run.
        if (w2.PointCount() >= 0) pointSlot(w2, w2.PointCount()) = ed.track(LineSlot::ParallelEnd);
        if (ed.SubTool == 3) finishDoublePolygon(cx, ls.parallel, transparent);
        else finishDoublePolyline(cx, transparent);
    } else if (ed.SubTool == 3) {
        const int n = w.PointCount();
        // A single polygon is closed by appending its first point. An empty run gets a default
        // point instead.
        pointSlot(w, n + 1) = w.Points.size() > 1 ? w.Points[1] : WorldPoint{};
        setPolygonFill(w);
        CommitElement(cx);
    } else {
        dropRepeatedLastPoint(w);
        CommitElement(cx);
    }
    // Readies the group for a new run. Sub-tool 8 has returned above, so its own finisher has to
    // do this.
    ed.SnappedIndex = 0;
    ls.cornerSet = false;
    ed.DragPhase = 0;
}

void finishLines(EditorContext& cx, LinesState& ls) {
    EditingState& ed = cx.ed;
    ElementRecord& w = cx.doc.WorkElement;
    const int s = ed.SubTool;
    if ((s == 2 || s == 3 || s == 8) && (ed.DragPhase == 1 || ed.DragPhase == 3)) {
        finishLineRun(cx, ls);
    } else if (s == 5 && ed.DragPhase == 1) {
        ed.DragPhase = 0;
        WriteBackEditedElement(cx, w.FillStyle);
        ed.Selection.Count = 0;
        ed.GrabbedVertex = 0;
        cx.FrameStyle() = 0;
        RedrawCanvas(cx);
    }
    // Runs whether or not a branch above applied, so an unfinished run is discarded here too.
    w.setPointCount(0);
}

}  // namespace

// Prepares WorkElement for adding. Sub-tool 0 forces a plain transparent line whatever the current
// fill, sub-tool 4 builds the polygon, and the others pass their element through unchanged.
Completion LinesToolComplete(EditorContext& cx, LinesState& ls) {
    ElementRecord& w = cx.doc.WorkElement;
    if (cx.ed.SubTool == 0) {
        w.Kind = ElementKind::Line;
        w.FillStyle = FillStyleCode::Transparent;
        w.AuxValue = 0.0;
    } else if (cx.ed.SubTool == 4) {
        return regularPolygonCompletion(cx, ls);
    }
    return Completion::Add;
}

void LinesToolFinish(EditorContext& cx, LinesState& ls) { finishLines(cx, ls); }
