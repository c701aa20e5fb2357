/*
 * Turns presses, moves and clicks into rubber bands and then into finished elements.
 * LinesToolGroup wires the handlers into a table. A move goes to bandStart when no band is under
 * way and to bandMove afterwards, and a click passes through clickCommon, which settles snapping,
 * before a commit or vertex function runs. All of them share the phase and TrackPoints slots in
 * EditingState, the record in WorkElement with its parallel in WorkElement2, and the flags in
 * LinesState. Because bands are inverted, each must be erased with the same points it was drawn
 * with, before those points change.
 */
#include "tools/lines_tool.h"

#include "common/colorref.h"
#include "editing/canvas_input.h"
#include "editing/commit.h"
#include "editing/editing_state.h"
#include "editing/offered_sub_tools.h"
#include "editing/picking.h"
#include "editing/selection.h"
#include "editing/snap_points.h"
#include "editing/tool_palette.h"
#include "editing/transforms.h"
#include "model/geometry.h"
#include "paint/painter.h"

#include <cmath>
#include <cstdlib>
#include <utility>

namespace {

// Names for this group's DragPhase values.
enum LinePhase : int { LineIdle = 0, LineBanding = 1, LineEditing = 2, LineVertexAdded = 3 };
// Values for LinesState::bandKind, chosen in bandStart. PreviewDoubleLines tests only for the
// rectangle value and draws a plain segment for anything else.
constexpr int kRectangleBand = 7, kSegmentBand = 1;
constexpr int kMinExtent = 49;      // a band this small or smaller in both axes is dropped

// The mode counts as on only at -1; any other value draws single lines.
bool doubleMode(const EditorContext& cx) { return cx.ed.DoubleLineCrossMode == -1; }
// One axis is enough: a band of 50 by 0 passes, while 49 by 49 fails. The subtraction is done in
// double, so coordinates far apart cannot overflow an integer.
bool bigEnough(WorldPoint a, WorldPoint b) {
    return std::abs(double(a.X) - b.X) > kMinExtent || std::abs(double(a.Y) - b.Y) > kMinExtent;
}

// Inverts the segments, so a second call with the same list removes them. The list must therefore
// still be exactly what was drawn when it is passed again.
void ghostSegments(EditorContext& cx, const std::vector<std::pair<WorldPoint, WorldPoint>>& segs) {
    for (const auto& [a, b] : segs) GhostLine(cx, a, b);
}

// Toggles the box and rewrites the size in the status bar on every call, erasing calls included.
// The extents are divided by 100 and multiplied by the drawing scale, so 2500 units at scale 1
// read as 25.
void ghostRubberBox(EditorContext& cx, WorldPoint a, WorldPoint b) {
    GhostBox(cx, a, b);
    const double s = cx.view.DrawingScale;
    cx.panels.Status.Label5[0].Caption = QStringLiteral("宽=") + QString::number(std::abs(double(a.X) - b.X) / 100.0 * s) +
                        QStringLiteral(" 高=") + QString::number(std::abs(double(a.Y) - b.Y) / 100.0 * s);
}

// The parallel of the band: the plain offset of the first segment, or the mitred corner
// against the previous segment once a vertex has been committed.
void previewParallel(EditorContext& cx, LinesState& ls) {
    EditingState& ed = cx.ed;
    // The parallel removes its own last ghost before drawing the new one, so it does not toggle as
    // the main line does: after any call the list holds what is still on the canvas. Clearing the
    // list without this pass would leave those segments behind.
    ghostSegments(cx, ls.parallelGhost);
    ls.parallelGhost.clear();
    const WorldPoint p1 = ed.track(TrackSlot::Press), p2 = ed.track(TrackSlot::End);
    if (!ls.cornerSet) {
        // The offset runs at a right angle to the segment. With spacing 200 and a direction angle
        // of 0, side 1 moves both ends by (0, 200) and side -1 by (0, -200).
        const double a = DirectionAngle(p1, p2) + kHalfPi, off = double(ls.parallel.spacing) * ls.parallel.side;
        const double dx = off * std::cos(a), dy = off * std::sin(a);
        ed.track(LineSlot::ParallelStart) = {roundToLong(p1.X + dx), roundToLong(p1.Y + dy)};
        ed.track(LineSlot::ParallelEnd) = {roundToLong(p2.X + dx), roundToLong(p2.Y + dy)};
        ls.parallelGhost = {{ed.track(LineSlot::ParallelStart), ed.track(LineSlot::ParallelEnd)}};
    } else {
        // A segment under 50 in both axes gets no mitre. The old ghost is already gone, so no
        // parallel is shown, and the Parallel slots keep their earlier values.
        if (std::abs(double(p2.X) - p1.X) < 50 && std::abs(double(p2.Y) - p1.Y) < 50) return;
        const OffsetCornerResult r =
            OffsetCorner(ed.track(TrackSlot::Press), ed.track(TrackSlot::End), ed.track(LineSlot::PreviousStart),
                         ed.track(LineSlot::PreviousEnd), 1, ls.parallel.side, ls.parallel.spacing);
        // The mitred corner replaces the end of the open segment, and the point beside the band's
        // end is kept apart in ParallelBandEnd. addVertex later stores these two as the parallel's
        // last vertices.
        ed.track(LineSlot::ParallelEnd) = r.corner;
        ed.track(LineSlot::ParallelBandEnd) = r.shiftedP2;
        for (int i = 0; i < 4; ++i) ed.track(LineSlot::MitreFarPoints + i) = r.farPoints[std::size_t(i)];
        // This segment leads from the parallel's last fixed corner to the new mitre. After a
        // repaint bandMove has just ghosted the whole of WorkElement2, which already includes it,
        // and a second inversion would wipe it out where the two overlap.
        if (ed.BandFirstMove != kBandFirstMoveFresh)
            ls.parallelGhost.push_back({ed.track(LineSlot::ParallelStart), ed.track(LineSlot::ParallelEnd)});
        ls.parallelGhost.push_back({ed.track(LineSlot::ParallelEnd), ed.track(LineSlot::ParallelBandEnd)});
    }
    ghostSegments(cx, ls.parallelGhost);
}

// Toggles the main box and, in double-line mode, the second one. The second box is worked out anew
// each time, so side and spacing must stay the same between the drawing call and the erasing one.
// Its corners are also left in ParallelStart and ParallelEnd.
void previewRectangle(EditorContext& cx, const LineParallels& parallel) {
    EditingState& ed = cx.ed;
    const WorldPoint a = ed.track(TrackSlot::Press), b = ed.track(TrackSlot::End);
    ghostRubberBox(cx, a, b);
    cx.doc.WorkElement.Kind = ed.WorkElement2.Kind = ElementKind::Box;
    if (!doubleMode(cx) || a == b) return;
    WorldPoint c, d;
    if (!SecondRectangle(a, b, parallel.side, parallel.spacing, c, d)) return;
    ed.track(LineSlot::ParallelStart) = c;
    ed.track(LineSlot::ParallelEnd) = d;
    ghostRubberBox(cx, c, d);
}

void bandStart(EditorContext& cx, TransformState& ts, LinesState& ls) {
    EditingState& ed = cx.ed;
    ls.bandKind = ed.SubTool == 1 ? kRectangleBand : kSegmentBand;
    ls.cornerSet = false;
    // The start point is chosen in rising priority: the press, a snap point if there is one, and
    // above both the point in bandFrom.
    WorldPoint anchor = Snapped(cx) ? SnappedPoint(cx) : ed.track(TrackSlot::Press);
    if (ls.bandFrom) anchor = *ls.bandFrom;
    // A run's start is marked with a dot in copy mode, so that it stays when bands are inverted
    // over it. The mode must go back to Invert afterwards, or the bands drawn next could not be
    // erased by drawing them twice.
    if (ed.SubTool == 2 || ed.SubTool == 3) {
        cx.canvas.DrawMode = DrawModeCode::CopyPen;
        cx.canvas.transform = cx.view.transform();
        DrawDot(cx.canvas, anchor, NamedColor::Red);
        cx.canvas.DrawMode = DrawModeCode::Invert;
    }
    ed.DragPhase = LineBanding;
    ElementRecord& w = cx.doc.WorkElement;
    w.Kind = ElementKind::Line;
    // Vertices count from 1 and entry 0 repeats the first, so these two entries make one point.
    // The first click of a run therefore raises the count to 2 and fills Points[2].
    w.Points = {anchor, anchor};
    w.Box = {anchor.X, anchor.Y, ed.track(TrackSlot::Press).X, ed.track(TrackSlot::Press).Y};
    ed.WorkElement2 = w;
    // Wipes every slot so that no corner of an earlier run takes part in this one, and makes room
    // for at least indices 0 to 20. The anchor and the box are taken from the press slot before
    // this, since it is cleared too.
    ed.TrackPoints.assign(std::max<std::size_t>(ed.TrackPoints.size(), 21), WorldPoint{});
    ed.track(TrackSlot::Press) = ed.track(TrackSlot::End) = ed.track(TrackSlot::SnapStart) = anchor;
    SnapAngleShowLength(cx, ts);
    // PreviewDoubleLines flips this flag, so it has to be false here for the flag to read true
    // once the band is drawn.
    ls.bandShown = false;
    ls.parallelGhost.clear();
    PreviewDoubleLines(cx, ls);
}

void bandMove(EditorContext& cx, TransformState& ts, LinesState& ls) {
    EditingState& ed = cx.ed;
    const bool run = ed.SubTool == 2 || ed.SubTool == 3;
    // In the usual case the first toggle takes the old band away while End still holds its old
    // position. Only then may End follow the cursor; the other way round, the old line would stay
    // and a stray one would be added.
    if (ed.BandFirstMove != kBandFirstMoveFresh) {
        if (run) ed.track(TrackSlot::Press) = ed.track(TrackSlot::SnapStart);
        PreviewDoubleLines(cx, ls);
    } else {
        // The view was repainted: the run committed so far is shown again, and nothing of
        // the band is on the canvas any more.
        ls.bandShown = false;
        // The list is dropped without drawing, because the repaint has already removed those
        // segments and inverting them now would make them appear.
        ls.parallelGhost.clear();
        if (run) {
            if (cx.doc.WorkElement.PointCount() > 1) GhostElement(cx, cx.doc.WorkElement);
            if (doubleMode(cx) && ed.WorkElement2.PointCount() > 1) GhostElement(cx, ed.WorkElement2);
            ed.track(TrackSlot::Press) = ed.track(TrackSlot::SnapStart);
        }
    }
    ed.track(TrackSlot::End) = ed.track(TrackSlot::Cursor);
    SnapAngleShowLength(cx, ts);
    PreviewDoubleLines(cx, ls);
}

void commitLine(EditorContext& cx, LinesState& ls) {
    EditingState& ed = cx.ed;
    ElementRecord& w = cx.doc.WorkElement;
    if (!bigEnough(ed.track(TrackSlot::Press), ed.track(TrackSlot::End))) {
        EraseBand(cx, ls);
        ed.DragPhase = LineIdle;
        return;
    }
    w.Points = {ed.track(TrackSlot::Press), ed.track(TrackSlot::Press), ed.track(TrackSlot::End)};
    ed.WorkElement2 = w;
    ed.WorkElement2.Points = {ed.track(LineSlot::ParallelStart), ed.track(LineSlot::ParallelStart), ed.track(LineSlot::ParallelEnd)};
    // A local copy carries the parallel across the first commit, so the second commit does not
    // depend on what is left in the working records.
    const ElementRecord parallel = ed.WorkElement2;
    CommitElement(cx);
    if (doubleMode(cx)) {
        cx.doc.WorkElement = parallel;
        CommitElement(cx);
    }
}

void commitRectangle(EditorContext& cx, LinesState& ls) {
    EditingState& ed = cx.ed;
    ElementRecord& w = cx.doc.WorkElement;
    const WorldPoint a = ed.track(TrackSlot::Press), b = ed.track(TrackSlot::End);
    if (!bigEnough(a, b)) {
        EraseBand(cx, ls);
        ed.DragPhase = LineIdle;
        ed.SnapStartPending = false;
        return;
    }
    WorldPoint c, d;
    // When this is false, c and d may not have been filled in. The inner record is built from them
    // regardless but is put to use only where second holds.
    const bool second = doubleMode(cx) && SecondRectangle(a, b, ls.parallel.side, ls.parallel.spacing, c, d);
    w.Points = {a, a, b};
    ElementRecord inner = w;
    inner.Points = {c, c, d};
    // There are three outcomes. With a transparent fill the two rectangles become separate
    // polylines; with any other fill they are joined in one box record; and without a second
    // rectangle a single box is committed, unless double-line mode with a transparent fill makes
    // it a polyline.
    if (doubleMode(cx) && ed.CurrentFillStyle == FillStyleCode::Transparent) {
        BoxToPolyline(w);
        CommitElement(cx);
        if (second) {
            cx.doc.WorkElement = inner;
            BoxToPolyline(cx.doc.WorkElement);
            CommitElement(cx);
        }
    } else if (second) {
        BoxToPolyline(w);
        BoxToPolyline(inner);
        w.Kind = ElementKind::Box;
        w.AuxValue = 5.0;
        // BoxToPolyline leaves five points in each record, at 1 to 5. The first rectangle keeps
        // those places and the second goes to 6 to 10, so k = 1 fills point 6 and k = 5 fills
        // point 10.
        w.setPointCount(10);
        for (int k = 1; k <= 5; ++k) w.Points[std::size_t(5 + k)] = inner.Points[std::size_t(k)];
        CommitElement(cx);
    } else {
        EraseBand(cx, ls);
        BoxToPolyline(w);
        w.Kind = ElementKind::Box;
        w.AuxValue = 1.0;
        CommitElement(cx);
    }
    ed.SnapStartPending = false;
}

// A snap point takes precedence over the band's end, so a vertex lands exactly on it.
WorldPoint vertexAtClick(const EditorContext& cx) { return Snapped(cx) ? SnappedPoint(cx) : cx.ed.track(TrackSlot::End); }

// Sub-tools 2 and 3: each click adds a vertex; FinishCommand ends the run.
void addVertex(EditorContext& cx, LinesState& ls) {
    EditingState& ed = cx.ed;
    ElementRecord& w = cx.doc.WorkElement;
    if (doubleMode(cx)) ls.cornerSet = true;
    const int n = w.PointCount() + 1;
    w.setPointCount(n);
    ed.WorkElement2.setPointCount(n);
    // The first segment has no predecessor to mitre against, so cornerSet goes back to false and
    // the parallel is a plain offset. It is set for good at the end of this branch, once there is
    // a segment for the next one to meet.
    if (n == 2) {
        if (!ed.SnapStartPending) {
            ls.cornerSet = false;
            PreviewDoubleLines(cx, ls);
        }
        const WorldPoint v = vertexAtClick(cx);
        w.Points[2] = v;
        ed.track(TrackSlot::Press) = w.Points[1];
        ed.track(TrackSlot::End) = v;
        // Besides drawing the segment to its final end, this call fills ParallelStart and
        // ParallelEnd in double-line mode. The lines below copy them into WorkElement2, so it has
        // to come first.
        PreviewDoubleLines(cx, ls);
        ed.track(LineSlot::PreviousStart) = w.Points[1];
        ed.track(LineSlot::PreviousEnd) = v;
        ed.WorkElement2.Points[0] = ed.WorkElement2.Points[1] = ed.track(LineSlot::ParallelStart);
        ed.WorkElement2.Points[2] = ed.track(LineSlot::ParallelEnd);
        ed.track(TrackSlot::SnapStart) = ed.track(TrackSlot::Press) = v;
        ed.track(LineSlot::ParallelBandEnd) = ed.track(LineSlot::ParallelEnd);
        ed.DragPhase = LineVertexAdded;
        ls.cornerSet = true;
    } else {
        // The first toggle removes the band as it stands. The second draws it from the last vertex
        // and, in double-line mode, computes the mitre used below.
        PreviewDoubleLines(cx, ls);
        ed.track(TrackSlot::Press) = ed.track(LineSlot::PreviousEnd);
        PreviewDoubleLines(cx, ls);
        const WorldPoint v = vertexAtClick(cx);
        w.Points[std::size_t(n)] = v;
        ed.track(LineSlot::PreviousStart) = ed.track(TrackSlot::Press);
        ed.track(LineSlot::PreviousEnd) = v;
        if (n >= 3) {
            // The parallel's previous end was provisional and now gives way to the mitred corner.
            // With n = 3, Points[2] held the plain offset end of the first segment; it becomes the
            // corner, and Points[3] takes the new open end.
            ed.WorkElement2.Points[std::size_t(n - 1)] = ed.track(LineSlot::ParallelEnd);
            ed.WorkElement2.Points[std::size_t(n)] = ed.track(LineSlot::ParallelBandEnd);
        }
        // Moves the open segment on by one: the corner becomes its start and the band end its end.
        // The start must be copied first, before ParallelEnd is overwritten.
        ed.track(LineSlot::ParallelStart) = ed.track(LineSlot::ParallelEnd);
        ed.track(LineSlot::ParallelEnd) = ed.track(LineSlot::ParallelBandEnd);
        ed.track(TrackSlot::SnapStart) = ed.track(TrackSlot::Press) = v;
        ed.DragPhase = LineVertexAdded;
    }
    // What is drawn now belongs to the run: the next band starts afresh from the vertex,
    // and only the last segment of the parallel is still open to mitring.
    ls.bandShown = false;
    ls.parallelGhost.clear();
    // The segment is listed but not drawn, as it is already on the canvas. The next
    // previewParallel call inverts it away and draws it again up to the new corner.
    if (doubleMode(cx) && ed.track(LineSlot::ParallelStart) != ed.track(LineSlot::ParallelEnd))
        ls.parallelGhost = {{ed.track(LineSlot::ParallelStart), ed.track(LineSlot::ParallelEnd)}};
}

// The point lies within the pick tolerance of the run's start point.
bool nearStart(const EditorContext& cx, WorldPoint p) {
    const ElementRecord& main = cx.doc.WorkElement;
    // With no start point the answer is true, so the caller adds no vertex.
    if (main.PointCount() < 1) return true;
    const WorldPoint s = main.Points[1];
    return std::abs(double(p.X) - s.X) <= cx.view.PickTolerance && std::abs(double(p.Y) - s.Y) <= cx.view.PickTolerance;
}

// The steps every click shares; false when the click ends here.
bool clickCommon(EditorContext& cx, TransformState& ts, LinesState& ls) {
    EditingState& ed = cx.ed;
    const bool pressedIdle = std::exchange(ls.runPressedIdle, false);
    // A multi-line has no run before its start point, whatever phase a restart left.
    const bool noRun = ed.SubTool == 8 && cx.doc.WorkElement.PointCount() < 1;
    if (ed.DragPhase == LineIdle || noRun) {
        // With no band under way, a click on a snap point starts one there. SnapTakenIndex
        // remembers the point, and while SnapStartPending is set, a click during the band counts
        // only if it lands on a snap point as well.
        if (ed.SnappedIndex >= 1 && Snapped(cx)) {
            ed.track(TrackSlot::Press) = SnappedPoint(cx);
            ed.SnapTakenIndex = ed.SnappedIndex;
            ed.track(TrackSlot::SnapStart) = ed.track(TrackSlot::Press);
            ed.SnapStartPending = true;
            LinesToolMove(cx, ts, ls);
        } else if (ed.SubTool == 8 && pressedIdle) {
            // A multi-line is drawn point by point as well: the first click starts the run
            // where it was pressed, and the band follows the mouse to the next click.
            const WorldPoint at = ed.track(TrackSlot::Cursor);
            LinesToolMove(cx, ts, ls);
            ls.runByClicks = true;
            // A run that starts at a branch point away from the click (after "分叉") takes
            // the click as its first vertex, as the release of a drag from there would.
            if (!nearStart(cx, at)) {
                ed.track(TrackSlot::Cursor) = at;
                LinesToolMove(cx, ts, ls);
                return true;
            }
        }
        return false;
    }
    const bool flag = ed.SnapStartPending;
    if (ed.DragPhase == LineBanding && flag) {
        // A click away from any snap point is ignored here and the band goes on.
        if (!Snapped(cx)) return false;
        if (ed.SnappedIndex != ed.SnapTakenIndex) {
            ed.track(TrackSlot::Press) = ed.track(TrackSlot::SnapStart);
            ed.SnapTakenIndex = ed.SnappedIndex;
        }
    } else if ((ed.DragPhase == LineBanding || ed.DragPhase == LineVertexAdded) && Snapped(cx) && ed.SnappedIndex != ed.SnapTakenIndex) {
        ed.SnapTakenIndex = ed.SnappedIndex;
    }
    if (flag && Snapped(cx)) {
        const int s = ed.SubTool;
        // The band's end is taken to the snap point before the commit. Sub-tools 1, 6 and 7 get
        // there through an ordinary move, while 0 and 4 erase the band, set End directly and draw
        // it again.
        if (s == 1 || s == 6 || s == 7) {
            ed.track(TrackSlot::Cursor) = SnappedPoint(cx);
            LinesToolMove(cx, ts, ls);
        } else if (s == 0 || s == 4) {
            PreviewDoubleLines(cx, ls);
            ed.track(TrackSlot::End) = SnappedPoint(cx);
            PreviewDoubleLines(cx, ls);
        }
        // Sub-tools 2 and 3 keep the index because addVertex asks for the snap once more through
        // vertexAtClick.
        if (s != 2 && s != 3 && s != 8) ed.SnappedIndex = 0;
        ed.SnapStartPending = false;
        cx.canvas.DrawMode = DrawModeCode::CopyPen;
    }
    return true;
}

}  // namespace

// Side 1 gives a rectangle inside the first and -1 one outside. For (0, 0) to (1000, 600) with
// spacing 200, side 1 yields (200, 200) to (800, 400) and side -1 yields (-200, -200) to (1200,
// 800). Spacing 300 on side 1 is refused, since twice 300 uses up the height of 600; c and d are
// then left untouched.
bool SecondRectangle(WorldPoint a, WorldPoint b, int ParallelSide, int LineSpacing, WorldPoint& c, WorldPoint& d) {
    const double w = std::abs(double(a.X) - b.X), h = std::abs(double(a.Y) - b.Y);
    if (ParallelSide == 1 && (2.0 * LineSpacing >= w || 2.0 * LineSpacing >= h)) return false;
    const double step = double(LineSpacing) * ParallelSide;
    // Steps each coordinate towards the opposite corner, so the corners may come in any order.
    // Equal coordinates are not moved.
    const auto towards = [step](std::int32_t from, std::int32_t to) {
        return roundToLong(from + (to > from ? step : to < from ? -step : 0));
    };
    c = {towards(a.X, b.X), towards(a.Y, b.Y)};
    d = {towards(b.X, a.X), towards(b.Y, a.Y)};
    return true;
}

void PreviewDoubleLines(EditorContext& cx, LinesState& ls) {
    EditingState& ed = cx.ed;
    // The flag follows the toggling, so Press and End must not change between the call that draws
    // and the call that erases.
    ls.bandShown = !ls.bandShown;
    if (ls.bandKind == kRectangleBand) {
        previewRectangle(cx, ls.parallel);
        return;
    }
    GhostLine(cx, ed.track(TrackSlot::Press), ed.track(TrackSlot::End));
    if (doubleMode(cx)) previewParallel(cx, ls);
}

void EraseBand(EditorContext& cx, LinesState& ls) {
    // Toggling removes the main line, but previewParallel draws its own ghost again, so what is
    // left in the list is inverted away afterwards. The list can also hold a run's open parallel
    // segment while no band is shown.
    if (ls.bandShown) PreviewDoubleLines(cx, ls);
    ghostSegments(cx, ls.parallelGhost);
    ls.parallelGhost.clear();
}

void LinesToolPress(EditorContext& cx, TransformState&, LinesState& ls) {
    const int s = cx.ed.SubTool;
    ls.runPressedIdle = s == 8 && (cx.ed.DragPhase == LineIdle || cx.doc.WorkElement.PointCount() < 1);
    // A new press with no run under way starts from the dragging behaviour; clickCommon sets the
    // flag again if the release turns out to be a click.
    if (ls.runPressedIdle) ls.runByClicks = false;
    if (s == 6 || s == 7) FindVertexAtCursor(cx);
    if (s == 5 && cx.ed.DragPhase != LineIdle) FindHandleAtCursor(cx);
}

void LinesToolMove(EditorContext& cx, TransformState& ts, LinesState& ls) {
    EditingState& ed = cx.ed;
    const int s = ed.SubTool;
    if (s == 8) {
        // The hook may be empty, and calling an empty std::function throws, hence the test.
        if (ls.multiLineMove) ls.multiLineMove(cx);
        return;
    }
    if (s == 9) return;
    if (s == 5) return StretchBoxMove(cx, ts, ls);
    if (s == 6 || s == 7) return QuadMove(cx, ls);
    // A phase raised by the dispatcher's restart, with no band begun, starts one.
    if (ed.DragPhase == LineIdle || (ed.DragPhase == LineBanding && cx.doc.WorkElement.PointCount() < 1))
        return bandStart(cx, ts, ls);
    // The first move after a vertex only opens a band of no length there; the next one follows the
    // cursor. That is why polylineVertex sends two moves in this phase.
    if (ed.DragPhase == LineVertexAdded) {
        ed.DragPhase = LineBanding;
        ed.track(TrackSlot::Press) = ed.track(TrackSlot::End) = ed.track(TrackSlot::SnapStart);
        PreviewDoubleLines(cx, ls);
        return;
    }
    if (ed.DragPhase == LineBanding) bandMove(cx, ts, ls);
}

void LinesToolClick(EditorContext& cx, TransformState& ts, LinesState& ls) {
    EditingState& ed = cx.ed;
    const int s = ed.SubTool;
    if (s == 5) return StretchBoxClick(cx, ts, ls);
    if (s == 9) return ContinueFromLineEnd(cx, ts);
    // Once the shape is being edited, its clicks bypass clickCommon, whose snap handling is meant
    // for bands.
    if ((s == 6 || s == 7) && (ed.DragPhase == LineEditing || ed.DragPhase == LineVertexAdded)) return QuadClick(cx, ls);
    if (s == 8 && ls.runByClicks && ed.DragPhase != LineIdle && cx.doc.WorkElement.PointCount() >= 1) {
        // The band goes to the click, as the moves before it would have taken it.
        if (ed.DragPhase == LineVertexAdded) LinesToolMove(cx, ts, ls);
        LinesToolMove(cx, ts, ls);
    }
    if (!clickCommon(cx, ts, ls)) return;
    switch (s) {
    case 0: commitLine(cx, ls); break;
    case 1: commitRectangle(cx, ls); break;
    case 2:
    case 3: addVertex(cx, ls); break;
    case 4:
        if (bigEnough(ed.track(TrackSlot::Press), ed.track(TrackSlot::End))) CommitElement(cx);
        break;
    case 6:
    case 7: QuadClick(cx, ls); break;
    case 8:
        if (ls.multiLineClick) ls.multiLineClick(cx);
        break;
    default: break;
    }
    // Once the phase is idle the band is forgotten without being drawn. A flag left true would
    // make a later EraseBand invert a line that is no longer there, and so draw it.
    if (ed.DragPhase == LineIdle) {
        ls.bandShown = false;
        ls.parallelGhost.clear();
    }
}

ToolGroupHandlers LinesToolGroup(TransformState& ts, LinesState& ls) {
    ToolGroupHandlers h;
    h.setUp = [&ls](EditorContext& c) {
        bbz_2(c, ls);
        if (c.ed.SubTool == 8 && ls.multiLineSetUp) ls.multiLineSetUp(c);
    };
    h.press = [&ts, &ls](EditorContext& c) {
        LinesToolPress(c, ts, ls);
        return true;
    };
    h.move = [&ts, &ls](EditorContext& c) {
        ResumeBandAtSnapStart(c);
        LinesToolMove(c, ts, ls);
    };
    h.click = [&ts, &ls](EditorContext& c) { LinesToolClick(c, ts, ls); };
    h.finish = [&ls](EditorContext& c) { LinesToolFinish(c, ls); };
    h.complete = [&ls](EditorContext& c) { return LinesToolComplete(c, ls); };
    // Bands follow a held button; a multi-line run begun by a click follows the mouse between
    // its clicks too (a phase the dispatcher's restart raised begins no run of its own).
    h.takesMove = [&ls](const EditorContext& c, int button) {
        if (c.ed.PanMode == kPanModeOn) return false;
        if (button == MouseButtonCode::Left) return true;
        return button == MouseButtonCode::None && ls.runByClicks && c.ed.SubTool == 8 && c.ed.DragPhase != LineIdle &&
               c.doc.WorkElement.PointCount() >= 1;
    };
    AddLinesTypedSlots(h);
    // Sub-tools 8 (the multi-line) and 9 start from a snap point the last command left
    // pending; Enter on the canvas belongs to the multi-line panel's keys.
    h.subTools[8].keepsPendingSnap = h.subTools[9].keepsPendingSnap = true;
    h.subTools[8].enterFinishes = false;
    h.subToolButtons = 10;
    // The group is on sub-tool 0 whatever its first set-up chose.
    h.chooseDefault = [](EditorContext& c) {
        if (SubToolOffered(c, 0)) c.ed.SubTool = 0;
    };
    // With the parameter panel up the two angle-step buttons are live.
    h.chosen = [](EditorContext& c) {
        if (!c.panels.shzp[PanelId::Parameters]) return;
        c.panels.Parameters.SCM6[0].Enabled = true;
        c.panels.Parameters.SCM6[1].Enabled = true;
    };
    return h;
}
