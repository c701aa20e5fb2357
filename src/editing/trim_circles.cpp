// Sub-tools 3 and 7 of the trim group. Sub-tool 3 finds where a line, polyline or box (the
// line side) crosses a circle or arc (the circle side) and cuts away the piece the user
// clicks next; sub-tool 7 finds where two circles or arcs cross and cuts a circle down to
// the arc that holds the click. Crossings that cannot be cut at become snap points.
#include "editing/edit_undo.h"
#include "editing/editing_state.h"
#include "editing/picking.h"
#include "editing/selection.h"
#include "editing/snap_list.h"
#include "editing/trim_geometry.h"
#include "editing/trim_support.h"
#include "editing/trim_tool.h"
#include "model/geometry.h"
#include "paint/painter.h"

#include <optional>
#include <span>
#include <utility>
#include <vector>

using namespace trim;

namespace {

// DragPhase of sub-tool 3 and of sub-tool 7.
enum LineCirclePhase : int { LcIdle = 0, LcFirst = 1, LcBoth = 2, LcCrossings = 3 };
// There is no phase for both picks held: the click that picks the second circle also works out the
// crossings, so the phase goes from CcFirst straight to CcCrossings or back to CcIdle.
enum CirclesPhase : int { CcIdle = 0, CcFirst = 1, CcCrossings = 2 };

constexpr int kTrimCrossingsBound = 398;    // crossings of sub-tool 3 replace the snap list above this
constexpr int kCircleCrossingsBound = 390;  // crossings of sub-tool 7 likewise
constexpr double kArcSlack = 0.005;         // rad a circle crossing may lie outside an arc

const QString kNoCrossing = QStringLiteral("没有交点");
const QString kArcRefused = QStringLiteral("弧用编辑元素修改弧,不能剪断");

bool isCircleSide(const ElementRecord& e) { return e.Kind == ElementKind::Circle || e.Kind == ElementKind::Arc; }

// The picks sub-tool 3 works with.
bool takesPart(const ElementRecord& e) {
    switch (e.Kind) {
    case ElementKind::Line: return e.PointCount() >= 2;
    // Five points give four segments, the sides of a closed rectangle; a box with more points is
    // turned away.
    case ElementKind::Box: return e.PointCount() >= 2 && e.PointCount() <= 5;
    case ElementKind::Circle: return e.PointCount() == 2;
    case ElementKind::Arc: return e.PointCount() >= 4;
    default: return false;
    }
}

void switchSnappingOn(EditorContext& cx, std::span<const WorldPoint> points, int bound) {
    cx.painter.SnapMode = 1;
    MergeSnapPoints(cx.painter, points, bound);
}

void paintSnapList(EditorContext& cx) {
    PaintContext pc = cx.paint();
    DrawSnapPoints(pc, kGreen);
}

std::vector<WorldPoint> divisionPoints(const EditingState& ed) {
    // Entry 0 is a filler, so the crossings are entries 1 to DivisionCount. The count is capped by
    // what the list holds: with three entries stored, a DivisionCount of 2 returns entries 1 and
    // 2.
    const int n = std::min(ed.DivisionCount, int(ed.DivisionPoints.size()) - 1);
    return {ed.DivisionPoints.begin() + 1, ed.DivisionPoints.begin() + 1 + std::max(n, 0)};
}

// Sub-tool 3, both sides picked: the crossings of every segment of the line side.
void findCrossings(EditorContext& cx, TrimState& ts) {
    EditingState& ed = cx.ed;
    ElementRecord& line = cx.doc.WorkElement;
    // The user may pick the two sides in either order. After the swap WorkElement is the line side
    // and Selection[1] the circle side, which the cutting click relies on. The page indexes have
    // to swap with the records, because cutLineSide writes to firstPick and cutCircleSide to
    // SelectedIndexes[1]; otherwise each cut would replace the wrong element.
    if (isCircleSide(line)) {
        std::swap(line, ed.Selection[1]);
        std::swap(ts.firstPick, ed.SelectedIndexes[1]);
    }
    // Changes the working copy alone; the box on the page keeps its kind until a cut is committed.
    if (line.Kind == ElementKind::Box) line.Kind = ElementKind::Line;
    const ElementRecord& circle = ed.Selection[1];
    std::vector<WorldPoint> found;
    // Segment k runs from point k to point k + 1, counted from 1, so a polyline of four points is
    // tested as segments 1, 2 and 3.
    for (int k = 1; k < line.PointCount(); ++k) {
        const SegmentCircleCrossings x =
            CrossSegmentWithCircle(line.Points[std::size_t(k)], line.Points[std::size_t(k + 1)], circle);
        for (int i = 0; i < x.count; ++i) found.push_back(x.points[std::size_t(i)]);
    }
    // Puts the filler in entry 0 so that the first crossing gets number 1; divisionPoints skips it
    // again.
    ed.DivisionPoints.assign(1, WorldPoint{});
    ed.DivisionPoints.insert(ed.DivisionPoints.end(), found.begin(), found.end());
    ed.DivisionCount = int(found.size());
    if (found.empty()) {
        ed.DragPhase = LcIdle;
        paintAsIs(cx, cx.doc.PageElements[ts.firstPick]);
        paintAsIs(cx, cx.doc.PageElements[ed.SelectedIndexes[1]]);
        ClearSelection(ed);
        return;
    }
    ed.DragPhase = LcCrossings;
    cx.canvas.transform = cx.view.transform();
    DrawDivisionPoints(cx.canvas, ed.DivisionPoints, ed.DivisionCount, kRed);
    switchSnappingOn(cx, found, kTrimCrossingsBound);
}

void cutCircleSide(EditorContext& cx, const ElementRecord& circle) {
    EditingState& ed = cx.ed;
    ed.DragPhase = LcIdle;
    // One crossing does not bound a piece of a circle, so the command ends here with a message and
    // no edit step. The phase is already idle, and the next click starts a new first pick.
    if (ed.DivisionCount == 1) {
        RedrawCanvas(cx);
        tell(cx, QStringLiteral("1个交点，不能剪断圆"));
        return;
    }
    const ArcCut cut = CutCircleAtCrossings(circle, divisionPoints(ed), ed.track(TrackSlot::Cursor));
    const int index = ed.SelectedIndexes[1];
    EditStep step(cx);
    // The first remaining piece takes over the page index of the old record; a second piece,
    // present when the cut splits the record, is appended as a new element.
    if (cut.kind != ArcCut::None) replaceRecord(step, index, cut.first);
    if (cut.kind == ArcCut::Split) appendRecord(step, cut.second);
    step.commit();
    if (circle.Kind == ElementKind::Circle) ClearSelection(ed);
    RedrawCanvas(cx);
}

// The pieces of the line side after the piece under the click is cut away; nullopt when
// nothing is cut. X1 is the crossing nearer P(k).
struct LinePieces {
    ElementRecord first;
    std::optional<ElementRecord> second;
};
// Tests the click against the pieces of segment k in order: P(k) to X1, then the last crossing to
// P(k+1), and otherwise takes it as lying between the two crossings. The line comes in by value,
// so the caller's record stays as it was. Points are counted from 1 and slot 0 repeats point 1,
// which is why each new piece that starts at a new point stores that point twice.
std::optional<LinePieces> cutLine(EditorContext& cx, ElementRecord line, int k, WorldPoint X1, WorldPoint X2, int count) {
    const int n = line.PointCount();
    const WorldPoint Pk = line.Points[std::size_t(k)], Pk1 = line.Points[std::size_t(k + 1)];
    const WorldPoint click = cx.ed.track(TrackSlot::Cursor);
    const auto head = [&](int upTo) {
        ElementRecord r = line;
        r.Points.assign(line.Points.begin(), line.Points.begin() + upTo + 1);
        return r;
    };
    const auto tail = [&](WorldPoint start) {
        ElementRecord r = line;
        r.Points = {start, start};
        r.Points.insert(r.Points.end(), line.Points.begin() + k + 1, line.Points.end());
        return r;
    };
    if (HitSegmentByPixel(cx, Pk, X1, click)) {
        // On the first segment nothing is left before the cut, and head(1) would be a record of a
        // single point, so the line just starts at X1. Further along it splits: with four points
        // and k = 2, the pieces are points 1, 2 and X1, 3, 4.
        if (k == 1) {
            line.Points[0] = line.Points[1] = X1;
            return LinePieces{line, std::nullopt};
        }
        return LinePieces{head(k), tail(X1)};
    }
    // F is the crossing nearest P(k+1): X2 when there are two, X1 when there is one.
    const WorldPoint F = count == 2 ? X2 : X1;
    if (HitSegmentByPixel(cx, F, Pk1, click)) {
        // On the last segment the end point moves back to F, since the part after it would be a
        // single point. Otherwise the line splits: with four points and k = 2, the pieces are 1,
        // 2, F and 3, 4.
        if (k == n - 1) {
            line.Points[std::size_t(n)] = F;
            return LinePieces{line, std::nullopt};
        }
        ElementRecord first = head(k);
        first.Points.push_back(F);
        ElementRecord second = line;
        second.Points = {Pk1};
        second.Points.insert(second.Points.end(), line.Points.begin() + k + 1, line.Points.end());
        return LinePieces{first, second};
    }
    // Between two crossings. With a single one there is no piece between: nothing is cut.
    if (count < 2) return std::nullopt;
    // The middle piece drops out. A line of two points becomes P1 to X1 and X2 to P2.
    ElementRecord first = head(k);
    first.Points.push_back(X1);
    return LinePieces{first, tail(X2)};
}

void cutLineSide(EditorContext& cx, const TrimState& ts, const ElementRecord& circle) {
    EditingState& ed = cx.ed;
    ElementRecord& line = cx.doc.WorkElement;
    int k = 0;
    FindHitSegment(cx, line, ed.track(TrackSlot::Cursor), k);
    // The click hit no segment. The phase stays at LcCrossings, so the user can click again
    // without repeating the picks.
    if (k < 1) return;
    const WorldPoint Pk = line.Points[std::size_t(k)];
    // Crossings are worked out afresh for the clicked segment alone and land in the FirstCrossing
    // and SecondCrossing slots. Crossings on other segments of a polyline play no part, so a cut
    // removes at most a stretch of one segment.
    const int count = IntersectSegmentCircle(cx, Pk, line.Points[std::size_t(k + 1)], circle);
    ed.DragPhase = LcIdle;
    if (count == 0) {
        ClearSelection(ed);
        RedrawCanvas(cx);
        return;
    }
    line.Kind = ElementKind::Line;
    WorldPoint& first = ed.track(TrimSlot::FirstCrossing);
    WorldPoint& second = ed.track(TrimSlot::SecondCrossing);
    // cutLine and the chord test below both need X1 to be the crossing nearer P(k). The references
    // make the swap reach the track slots as well.
    if (count == 2 && PointDistance(Pk, second) < PointDistance(Pk, first)) std::swap(first, second);
    const WorldPoint X1 = first, X2 = second;
    const bool twoPoint = line.PointCount() == 2;
    // A two-point line that meets the circle just at its own end, or whose two ends are both
    // crossings, has no piece to cut off, so cutLine is not asked.
    const bool onItsEnd = count == 1 && twoPoint && (X1 == line.Points[1] || X1 == line.Points[2]);
    const bool chord = twoPoint && count == 2 && line.Points[1] == X1 && line.Points[2] == X2;
    const auto pieces = onItsEnd || chord ? std::nullopt : cutLine(cx, line, k, X1, X2, count);
    if (pieces) {
        EditStep step(cx);
        replaceRecord(step, ts.firstPick, pieces->first);
        if (pieces->second) appendRecord(step, *pieces->second);
        step.commit();
    }
    if (!pieces || pieces->second) ClearSelection(ed);
    RedrawCanvas(cx);
}

// Sub-tool 7: whether a circle crossing lies on an arc (a circle holds every point).
bool onRecord(const ElementRecord& e, WorldPoint p) {
    if (e.Kind != ElementKind::Arc) return true;
    const auto [s, end] = ArcDirections(e);
    // Without the slack, rounding could reject a crossing right at an arc's end. At a radius of
    // 2000 units, 0.005 rad is 10 units along the arc.
    return ArcHoldsDirectionLoosely(DirectionAngle(CircleCentre(e), p), s, end, kArcSlack);
}

// Sub-tool 7, second pick: what the crossings of the two may be used for.
void weighCrossings(EditorContext& cx, const ElementRecord& first, const ElementRecord& second) {
    EditingState& ed = cx.ed;
    const std::array<WorldPoint, 2> x{ed.track(TrimSlot::FirstCrossing), ed.track(TrimSlot::SecondCrossing)};
    const bool arcs = first.Kind == ElementKind::Arc && second.Kind == ElementKind::Arc;
    std::vector<WorldPoint> usable;
    for (const WorldPoint& p : x)
        if (onRecord(first, p) && onRecord(second, p)) usable.push_back(p);
    // This case has to come before the general one for two usable crossings; otherwise two arcs
    // would reach CcCrossings and wait for a cut that is refused.
    if (arcs && usable.size() == 2) {
        ed.DragPhase = CcIdle;
        switchSnappingOn(cx, usable, kCircleCrossingsBound);
        paintSnapList(cx);
        tell(cx, kArcRefused);
        return;
    }
    if (usable.size() == 2) {
        for (const WorldPoint& p : x) paintDot(cx, p, kRed);
        ed.DragPhase = CcCrossings;
        return;
    }
    ed.DragPhase = CcIdle;
    if (usable.empty()) {
        tell(cx, kNoCrossing);
        return;
    }
    // A single usable crossing cannot bound an arc, so it is offered as a snap point and the
    // command ends.
    switchSnappingOn(cx, usable, kCircleCrossingsBound);
    paintSnapList(cx);
}

}  // namespace

int IntersectSegmentCircle(EditorContext& cx, WorldPoint a, WorldPoint b, const ElementRecord& element) {
    const SegmentCircleCrossings x = CrossSegmentWithCircle(a, b, element);
    // Both slots are written whatever the count, so callers must go by the returned count before
    // using them.
    cx.ed.track(TrimSlot::FirstCrossing) = x.points[0];
    cx.ed.track(TrimSlot::SecondCrossing) = x.points[1];
    return x.count;
}

// Crosses WorkElement2 with Selection[1]. The flag is set to 1 on failure and left untouched on
// success, so the caller must clear it first. On failure the crossing slots keep their earlier
// values.
void IntersectCircles(EditorContext& cx, int& flag) {
    EditingState& ed = cx.ed;
    const ElementRecord& a = ed.WorkElement2;
    const ElementRecord b = ed.Selection.Count >= 1 ? ed.Selection[1] : ElementRecord{};
    ed.track(TrimSlot::FirstCentre) = CircleCentre(a);
    ed.track(TrimSlot::SecondCentre) = CircleCentre(b);
    const auto x = CrossCircles(CircleCentre(a), CircleRadius(a), CircleCentre(b), CircleRadius(b));
    if (!x) {
        tell(cx, QStringLiteral("无交点!"));
        flag = 1;
        return;
    }
    ed.track(TrimSlot::FirstCrossing) = (*x)[0];
    ed.track(TrimSlot::SecondCrossing) = (*x)[1];
}

void TrimLineAgainstCircle(EditorContext& cx, TrimState& ts) {
    EditingState& ed = cx.ed;
    takeSnapPoint(cx);
    ed.track(TrackSlot::Press) = ed.track(TrackSlot::Cursor);
    if (ed.DragPhase == LcIdle || ed.DragPhase == LcFirst) {
        const std::optional<PickedRecord> pick = pickUnderCursor(cx, CursorPickMode::Ordinary);
        if (!pick) return;
        const ElementRecord& hit = pick->record;
        if (!takesPart(hit)) return;
        if (ed.DragPhase == LcIdle) {
            holdFirstPick(cx, ts, cx.doc.WorkElement, *pick, LcFirst);
            return;
        }
        // One pick from each side: a line with a box, or a circle with an arc, has nothing
        // to cut against.
        if (isCircleSide(hit) == isCircleSide(cx.doc.WorkElement)) return;
        // LcBoth lasts only within this click: findCrossings runs at once and leaves either
        // LcCrossings or LcIdle.
        ed.DragPhase = LcBoth;
    }
    if (ed.DragPhase == LcBoth) {
        findCrossings(cx, ts);
        return;
    }
    if (ed.DragPhase != LcCrossings) return;
    FindDivisionPointAtCursor(cx);
    // A click on a crossing itself does not say which piece to remove, so the command keeps
    // waiting.
    if (ed.GrabbedVertex > 0) return;
    if (ed.Selection.Count < 1) {
        ed.DragPhase = LcIdle;
        return;
    }
    // Taken as a copy, so it outlasts the clearing of the selection during the cut.
    const ElementRecord circle = ed.Selection[1];
    const double r = CircleRadius(circle), t = PointDistance(CircleCentre(circle), ed.track(TrackSlot::Cursor));
    const double u = 2 * double(cx.view.UnitsPerPixelX);
    // A click within two pixels of the circumference cuts the circle side, any other the line
    // side. At 5 units per pixel and a radius of 1000, distances above 990 and up to 1010 count as
    // the circle.
    if (r - u < t && t <= r + u) cutCircleSide(cx, circle);
    else cutLineSide(cx, ts, circle);
}

void CutCircleAgainstCircle(EditorContext& cx, TrimState& ts) {
    EditingState& ed = cx.ed;
    const std::optional<PickedRecord> pick = pickAtPress(cx);
    if (!pick) return;
    const ElementRecord& hit = pick->record;
    const int index = pick->index;
    if (ed.DragPhase == CcIdle) {
        if (isCircleSide(hit) && hit.PointCount() >= 2) holdFirstPick(cx, ts, ed.WorkElement2, *pick, CcFirst);
        return;
    }
    if (ed.DragPhase == CcFirst) {
        if (!isCircleSide(hit) || hit.PointCount() < 2 || index == ts.firstPick) return;
        paintAsIs(cx, ed.WorkElement2);
        ts.secondPick = index;
        int noCrossing = 0;
        IntersectCircles(cx, noCrossing);
        if (noCrossing != 0) {
            ed.DragPhase = CcIdle;
            return;
        }
        weighCrossings(cx, ed.WorkElement2, hit);
        return;
    }
    if (ed.DragPhase != CcCrossings) return;
    // A click on a third element abandons the command without a change.
    if (index != ts.firstPick && index != ts.secondPick) {
        ed.DragPhase = CcIdle;
        return;
    }
    // The phase stays at CcCrossings, so after an arc is refused the user can still click the
    // circle of the pair.
    if (hit.Kind == ElementKind::Arc) {
        tell(cx, kArcRefused);
        return;
    }
    if (hit.Kind != ElementKind::Circle) return;
    EditStep step(cx);
    // Whichever of the two was clicked is reshaped, under its own index. The crossing slots still
    // hold the result of the second click, so nothing may overwrite them between the two clicks.
    replaceRecord(step, index,
                  KeepArcHoldingClick(hit, ed.track(TrimSlot::FirstCrossing), ed.track(TrimSlot::SecondCrossing),
                                      ed.track(TrackSlot::Cursor)));
    step.commit();
    ed.DragPhase = CcIdle;
    ClearSelection(ed);
    RedrawCanvas(cx);
}
