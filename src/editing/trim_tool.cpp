/*
 * Runs the clicks of the trimming tools, from picking a record to storing its cut, broken or
 * extended form. TrimToolClick chooses a handler by SubTool, and DragPhase tells the handler which
 * click of a command this is. Between clicks the first pick waits in WorkElement or WorkElement2
 * with its index in ts.firstPick, and computed points wait in the track slots. Handlers alter
 * copies of the records and store them through one EditStep, so pieces made by one click are
 * undone together. Red dots go straight onto the canvas, so they are painted after a repaint.
 */
#include "editing/trim_tool.h"

#include "editing/commit.h"
#include "editing/edit_undo.h"
#include "editing/editing_state.h"
#include "editing/picking.h"
#include "editing/selection.h"
#include "editing/trim_geometry.h"
#include "editing/trim_support.h"
#include "model/geometry.h"
#include "paint/painter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

using namespace trim;

namespace {

// DragPhase of sub-tool 0; sub-tools 6, 4 and 5 use only TrimIdle and TrimPicked.
enum TrimPhase : int { TrimIdle = 0, TrimPicked = 1, CrossingShown = 3 };
constexpr int kLinesOnly = 1;   // PickAtCursor mode: line records only

// Sub-tool 0, the third click: the piece on the side of the click is cut off at the crossing.
void cutAtCrossing(EditorContext& cx, const TrimState& ts) {
    // DragPhase goes back to idle only when the selection is gone or the cut is stored. The other
    // early returns keep CrossingShown, so the user can click again at another end without picking
    // the lines anew.
    EditingState& ed = cx.ed;
    if (ed.Selection.Count < 1) {
        ed.DragPhase = TrimIdle;
        return;
    }
    const WorldPoint X = ed.track(TrimSlot::CutPoint);
    const ElementRecord& first = cx.doc.WorkElement;
    const ElementRecord& second = ed.Selection[1];
    // The order of this array gives k its meaning: 0 and 1 are points 1 and 2 of the first line, 2
    // and 3 those of the second. With k = 3 the second line is cut, end is 2 and point 3 - 2 = 1
    // stays where it is.
    const std::array<WorldPoint, 4> ends{first.Points[1], first.Points[2], second.Points[1], second.Points[2]};
    const int k = ChooseTrimEnd(X, ed.track(TrackSlot::Cursor), ends);
    if (k < 0) return;
    ElementRecord line = k < 2 ? first : second;
    const int index = k < 2 ? ts.firstPick : ed.SelectedIndexes[1];
    const int end = k % 2 == 0 ? 1 : 2;
    // The end that stays must be far enough from the crossing, or the cut would leave a line of
    // almost no length.
    if (!ApartByTen(line.Points[std::size_t(3 - end)], X)) return;
    line.Points[std::size_t(end)] = X;
    // Points[0] of a line goes along with its first vertex, so the two are set together.
    if (end == 1) line.Points[0] = X;
    EditStep step(cx);
    replaceRecord(step, index, line);
    step.commit();
    RedrawCanvas(cx);
    ed.DragPhase = TrimIdle;
}

// Points count from 1, so two of them are the least that make a segment k to k + 1.
bool breakable(const ElementRecord& e) {
    return (e.Kind == ElementKind::Line || e.Kind == ElementKind::Box) && e.PointCount() >= 2;
}

bool awayFromEnds(const ElementRecord& e, WorldPoint p) {
    return ApartByTen(p, e.Points[1]) && ApartByTen(p, e.Points[std::size_t(e.PointCount())]);
}

// The break step: e (page record `index`) is cut at T moved onto the segment under T.
void breakRecord(EditStep& step, ElementRecord e, int index, WorldPoint T) {
    EditorContext& cx = step.context();
    int k = 0;
    FindHitSegment(cx, e, T, k);
    // With no segment under T nothing is put into the step and the record stays whole.
    if (k < 1) return;
    // The two pieces are open, so a box becomes a plain polyline and loses its fill before it is
    // split.
    if (e.Kind == ElementKind::Box) {
        e.Kind = ElementKind::Line;
        e.FillStyle = FillStyleCode::Transparent;
    }
    const WorldPoint Pk = e.Points[std::size_t(k)];
    // T may lie beside the segment, so its rounded distance from Pk is laid off along the segment.
    // With Pk (0,0), the next vertex (100,0) and T (40,9), r is 41 and B becomes (41,0), not the
    // foot of the perpendicular at (40,0).
    const double r = double(roundToLong(PointDistance(Pk, T)));
    const double theta = DirectionAngle(Pk, e.Points[std::size_t(k + 1)]);
    const WorldPoint B{roundToLong(Pk.X + r * std::cos(theta)), roundToLong(Pk.Y + r * std::sin(theta))};
    cx.ed.track(TrimSlot::BreakPoint) = B;
    auto [first, second] = SplitPolyline(e, k, B);
    replaceRecord(step, index, std::move(first));
    appendRecord(step, second);
    RedrawCanvas(cx);
    paintDot(cx, B, kRed);
}

// The segment of e under the point, the first one when none is.
int segmentUnder(EditorContext& cx, const ElementRecord& e, WorldPoint p) {
    int k = 1;
    FindHitSegment(cx, e, p, k);
    return k;
}

// Sub-tool 2 on an ellipse: the half under the click replaces it.
void halveEllipse(EditorContext& cx, const ElementRecord& e, int index) {
    // The closing lines run whether or not a half was found. An ellipse with fewer than seven
    // points, or with neither half under the click, is left as it was.
    EditingState& ed = cx.ed;
    if (e.PointCount() >= 7) {
        // Points 1 to 4 make one half and 4 to 7 the other, sharing point 4. The first half that
        // is hit is stored and ends the loop, so a click near a shared end cannot store both.
        for (int from : {1, 4}) {
            ElementRecord half = e;
            half.Kind = ElementKind::Curve;
            half.Points = {e.Points[0], e.Points[std::size_t(from)], e.Points[std::size_t(from + 1)],
                           e.Points[std::size_t(from + 2)], e.Points[std::size_t(from + 3)]};
            // For the hit test the half is made at least as wide as the pick tolerance, otherwise
            // a thin line would need an exact click. The cap of 32767 keeps the value within 16
            // bits. The real width is put back before the half is stored.
            half.LineWidth = std::int16_t(std::max<int>(e.LineWidth, std::min(cx.view.PickTolerance, 32767)));
            half.Box = ComputeElementBox(half, cx.doc.SheetExtent);
            if (!HitElementByPixel(cx, half, ed.track(TrackSlot::Cursor))) continue;
            half.LineWidth = e.LineWidth;
            EditStep step(cx);
            replaceRecord(step, index, half);
            step.commit();
            break;
        }
    }
    cx.painter.OverrideDraw = 0;
    ClearSelection(ed);
    ed.GrabbedVertex = 0;
    RedrawCanvas(cx);
}

}  // namespace

// The handlers keep a reference to ts, so it must outlive the returned table.
ToolGroupHandlers TrimToolGroup(TrimState& ts) {
    ToolGroupHandlers h;
    h.setUp = [&ts](EditorContext& c) { TrimSetUp(c, ts); };
    h.click = [&ts](EditorContext& c) { TrimToolClick(c, ts); };
    h.finish = [&ts](EditorContext& c) { TrimFinish(c, ts); };
    h.defaultSubTool = 1;
    return h;
}

void TrimSetUp(EditorContext& cx, TrimState& ts) {
    // With PhaseLeft at 0, a DragPhase left over from another tool fails the comparison in
    // TrimToolClick, and the first click starts a new command.
    ts.PhaseLeft = 0;
    RedrawCanvas(cx);
}

void TrimToolClick(EditorContext& cx, TrimState& ts) {
    cx.canvas.DrawMode = DrawModeCode::CopyPen;
    // A phase other than the one this group left was set elsewhere, and the picks behind it may no
    // longer belong to this command. If the last click left 1 and DragPhase is now 3, the click
    // starts again from 0 instead of cutting.
    if (cx.ed.DragPhase != ts.PhaseLeft) cx.ed.DragPhase = 0;
    ts.PhaseLeft = 0;   // stays 0 if the click ends in an error
    switch (cx.ed.SubTool) {
    case TrimSubTool::TrimAtCrossing: TrimLineAtCrossing(cx, ts); break;
    case TrimSubTool::BreakAtPoint: BreakAtPoint(cx); break;
    case TrimSubTool::BreakCircle: BreakCircleOrArc(cx); break;
    case TrimSubTool::LineAgainstCircle: TrimLineAgainstCircle(cx, ts); break;
    case TrimSubTool::Chamfer: ChamferOrFillet(cx, ts, false); break;
    case TrimSubTool::Fillet: ChamferOrFillet(cx, ts, true); break;
    case TrimSubTool::ExtendToCrossing: ExtendLinesToCrossing(cx, ts); break;
    case TrimSubTool::CircleAgainstCircle: CutCircleAgainstCircle(cx, ts); break;
    default: break;
    }
    ts.PhaseLeft = cx.ed.DragPhase;
    // Marks and dots are painted straight onto the canvas: the window shows them now.
    cx.services.canvasChanged();
}

void TrimFinish(EditorContext& cx, TrimState& ts) {
    ts.PhaseLeft = 0;
    CancelToIdle(cx);
}

// Takes three clicks: the first holds a line, the second finds its crossing with another, the
// third chooses the end to cut. A click that misses, or hits something other than a straight line,
// leaves the phase alone, so a first pick already held stays valid.
void TrimLineAtCrossing(EditorContext& cx, TrimState& ts) {
    EditingState& ed = cx.ed;
    ed.track(TrackSlot::Press) = ed.track(TrackSlot::Cursor);
    if (ed.DragPhase == CrossingShown) {
        cutAtCrossing(cx, ts);
        return;
    }
    if (ed.DragPhase != TrimIdle && ed.DragPhase != TrimPicked) return;
    const std::optional<PickedRecord> pick = pickUnderCursor(cx, kLinesOnly);
    if (!pick) return;
    const ElementRecord& hit = pick->record;
    const int index = pick->index;
    if (!isStraightLine(hit)) {
        tell(cx, QStringLiteral("选择的不是直线!"));
        return;
    }
    if (ed.DragPhase == TrimIdle) {
        holdFirstPick(cx, ts, cx.doc.WorkElement, *pick, TrimPicked);
        return;
    }
    const ElementRecord& first = cx.doc.WorkElement;
    if (index == ts.firstPick) {
        ed.DragPhase = TrimIdle;
        tell(cx, QStringLiteral("同1条线,不能剪!"));
        paintAsIs(cx, first);
        return;
    }
    // The crossing is kept in CutPoint and the second line stays in Selection[1]; cutAtCrossing
    // reads both at the third click.
    const SegmentIntersection x = IntersectSegments(first.Points[1], first.Points[2], hit.Points[1], hit.Points[2]);
    ed.track(TrimSlot::CutPoint) = x.point;
    if (x.code == IntersectionCode::Crossing) {
        paintDot(cx, x.point, kRed);
        ed.DragPhase = CrossingShown;
        return;
    }
    ed.DragPhase = TrimIdle;
    ClearSelection(ed);
    paintAsIs(cx, first);
    tell(cx, QStringLiteral("2线不交叉,不能剪!"));
}

void BreakAtPoint(EditorContext& cx) {
    EditingState& ed = cx.ed;
    takeSnapPoint(cx);
    // Emptied before the pick, so that points from an earlier click cannot pass for this one's
    // first hit.
    ed.TrimElement.Points.clear();
    ed.track(TrimSlot::CutPoint) = ed.track(TrackSlot::Cursor);
    int mode = CursorPickMode::TwoHits;
    PickAtCursor(cx, mode);
    if (ed.PickHitCount < 1 || ed.Selection.Count < 1) return;
    // Copies are taken before any record changes. Breaking the first record does not shift
    // secondIndex, since its extra piece is appended at the end.
    const ElementRecord second = ed.Selection[1];
    const int secondIndex = ed.SelectedIndexes[1];
    EditStep step(cx);
    if (ed.PickHitCount == 2) {
        const ElementRecord first = ed.TrimElement;
        // Two crossing lines break at their crossing: the segments under the click are the
        // ones that cross there, whichever segments of their polylines they are.
        if (breakable(first) && breakable(second)) {
            const WorldPoint click = ed.track(TrackSlot::Cursor);
            const int k1 = segmentUnder(cx, first, click), k2 = segmentUnder(cx, second, click);
            const SegmentIntersection x = IntersectSegments(first.Points[std::size_t(k1)], first.Points[std::size_t(k1 + 1)],
                                                            second.Points[std::size_t(k2)], second.Points[std::size_t(k2 + 1)]);
            // The cursor slot itself is moved to the crossing, so both records are then broken
            // from the same point.
            if (x.code == IntersectionCode::Crossing) ed.track(TrackSlot::Cursor) = x.point;
        }
        ed.track(TrimSlot::CutPoint) = ed.track(TrackSlot::Cursor);
        // When two records were hit and the first cannot be broken here, the second is left whole
        // as well.
        if (!breakable(first) || !awayFromEnds(first, ed.track(TrackSlot::Cursor))) {
            step.commit();
            return;
        }
        breakRecord(step, first, ed.TrimElementIndex, ed.track(TrackSlot::Cursor));
    }
    if (breakable(second) && awayFromEnds(second, ed.track(TrackSlot::Cursor)))
        breakRecord(step, second, secondIndex, ed.track(TrackSlot::Cursor));
    step.commit();
}

void BreakCircleOrArc(EditorContext& cx) {
    EditingState& ed = cx.ed;
    takeSnapPoint(cx);
    const std::optional<PickedRecord> pick = pickUnderCursor(cx, CursorPickMode::Ordinary);
    if (!pick) return;
    const ElementRecord& e = pick->record;
    const int index = pick->index;
    if (e.Kind == ElementKind::Ellipse) {
        halveEllipse(cx, e, index);
        return;
    }
    if ((e.Kind != ElementKind::Circle && e.Kind != ElementKind::Arc) || e.PointCount() < 2) return;
    const WorldPoint C = e.Points[0];
    const double a = DirectionAngle(C, ed.track(TrackSlot::Cursor));
    const double r = RadiusFromCorners(e.Points[1], e.Points[2]);
    // The click is moved along its radius onto the circle: with centre (0,0), radius 50 and a
    // click at (53,0), T is (50,0).
    const WorldPoint T{roundToLong(C.X + r * std::cos(a)), roundToLong(C.Y + r * std::sin(a))};
    ed.track(TrimSlot::CutPoint) = T;
    if (e.Kind == ElementKind::Circle) {
        EditStep step(cx);
        // An arc that starts and ends at T is the circle opened at that point.
        replaceRecord(step, index, ArcBetween(e, T, T));
        step.commit();
        paintDot(cx, T, kRed);
        return;
    }
    if (e.PointCount() < 4) return;
    // Near means less than two screen pixels in both directions, whatever the zoom. At 10 units
    // per pixel, an end 19 units away in x and y counts as near, one 20 away does not.
    const auto near = [&](WorldPoint p) {
        return std::fabs(double(T.X) - p.X) < 2 * double(cx.view.UnitsPerPixelX) &&
               std::fabs(double(T.Y) - p.Y) < 2 * double(cx.view.UnitsPerPixelY);
    };
    const WorldPoint S = e.Points[3], E = e.Points[4];
    if (near(S) || near(E)) {
        cx.canvas.transform = cx.view.transform();
        DrawDivisionPoints(cx.canvas, ed.DivisionPoints, ed.DivisionCount, kRed);
        return;
    }
    EditStep step(cx);
    // S to T and T to E keep the direction of the arc, so together the pieces cover what it
    // covered.
    replaceRecord(step, index, ArcBetween(e, S, T));
    appendRecord(step, ArcBetween(e, T, E));
    step.commit();
    paintDot(cx, T, kRed);
}

void ExtendLinesToCrossing(EditorContext& cx, TrimState& ts) {
    EditingState& ed = cx.ed;
    const std::optional<PickedRecord> pick = pickAtPress(cx);
    if (!pick) return;
    const ElementRecord& hit = pick->record;
    const int index = pick->index;
    if (ed.DragPhase == TrimIdle) {
        if (isStraightLine(hit)) holdFirstPick(cx, ts, ed.WorkElement2, *pick, TrimPicked);
        return;
    }
    // Set before the checks, so a second click that hits any record ends the command, whether or
    // not the lines can be joined.
    ed.DragPhase = TrimIdle;
    const ElementRecord& first = ed.WorkElement2;
    if (!isStraightLine(hit) || index == ts.firstPick) {
        paintAsIs(cx, first);
        return;
    }
    const LinesCrossing x = CrossExtendedLines(first.Points[1], first.Points[2], hit.Points[1], hit.Points[2],
                                               cx.doc.SheetExtent);
    ed.track(TrimSlot::ExtendedCrossing) = x.X;
    if (x.code != ExtendCode::Met) {
        paintAsIs(cx, first);
        tell(cx, x.code == ExtendCode::OffSheet ? QStringLiteral("交点出边界!") : QStringLiteral("没有交点"));
        return;
    }
    ElementRecord a = first, b = hit;
    MoveNearerEndOnto(a, x.X);
    MoveNearerEndOnto(b, x.X);
    // Both lines go into one step, so an undo never leaves just one of them moved.
    EditStep step(cx);
    replaceRecord(step, ts.firstPick, a);
    replaceRecord(step, index, b);
    step.commit();
    RedrawCanvas(cx);
}
