// Radius and diameter dimensions of circles and arcs, and angle dimensions between two
// lines or of an arc.
#include "editing/editing_state.h"
#include "tools/dimensions_tool.h"

#include "common/colorref.h"
#include "common/vb_numeric.h"
#include "editing/picking.h"
#include "editing/selection.h"
#include "model/geometry.h"
#include "paint/painter.h"
#include "editing/text_element.h"
#include "tools/tool_marks.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

namespace {

// Zero means nothing is picked. The click sets the first value and the first move after it the
// second.
enum RadiusPhase : int { RadiusPicked = 1, RadiusDragging = 2 };
constexpr double kMinAngle = 0.0875;   // about 5 degrees
// Lengths here are in record units, of which the distance prompts count 100 to the millimetre: 300
// is 3 mm, and 1000 is 10 mm.
constexpr int kTextGap = 300;
constexpr int kLandingLength = 1000;
const QString kLeaderDistanceTitle = QStringLiteral("请确定标注与选择的元素距离!");

ElementRecord plainLine(WorldPoint a, WorldPoint b, const DocumentState& doc) {
    ElementRecord l;
    l.Kind = ElementKind::Line;
    l.LineWidth = 10;
    l.FillStyle = FillStyleCode::Transparent;
    // Slot 0 repeats the first point and is not counted, so the line has two points.
    l.Points = {a, a, b};
    l.Box = ComputeElementBox(l, doc.SheetExtent);
    return l;
}

// The selection's first record is copied in front of it: it becomes the group's head.
void putHeadInFront(EditingState& ed) {
    // Slot 0 of Items is unused, so the copy lands at index 1 and the original moves to 2. The
    // copy is needed because finishGroup turns record 1 into the annotation head, which would
    // otherwise cost the group its line or arc. The selection must not be empty, and Count has to
    // be raised by hand.
    ed.Selection.Items.insert(ed.Selection.Items.begin() + 1, ed.Selection[1]);
    ++ed.Selection.Count;
}

// MakeText leaves its result in WorkElement, so the record there is saved first and put back after
// the text has been appended.
void addText(EditorContext& cx, DimensionsState& ds, const QString& text, double angle, WorldPoint anchor) {
    const ElementRecord kept = cx.doc.WorkElement;
    MakeText(cx, ds.metrics, text, angle, anchor);
    cx.ed.Selection.append(cx.doc.WorkElement);
    cx.doc.WorkElement = kept;
}

// Call this last, when all parts are in the selection: the head stores the record count, itself
// included, in LineStyle. A radius drawn as head, line, arrowhead and text stores 4. The track
// points are zeroed and AppendDimensionGroup empties the selection, so nothing of either can be
// read afterwards.
void finishGroup(EditorContext& cx, const QString& word) {
    EditingState& ed = cx.ed;
    ElementRecord& head = ed.Selection[1];
    head.Kind = ElementKind::AnnotationHead;
    head.Text = word;
    head.LineStyle = std::int16_t(ed.Selection.Count);
    ed.TrackPoints.assign(ed.TrackPoints.size(), WorldPoint{});
    AppendDimensionGroup(cx);
}

// Keeps at most one preview line on the canvas. The old line is erased from its remembered ends,
// so callers may change the track points beforehand. Passing two zero points erases without
// drawing anew.
void toggleSegment(EditorContext& cx, DimensionsState& ds, WorldPoint a, WorldPoint b) {
    if (ds.segmentShown) GhostLine(cx, ds.segmentFrom, ds.segmentTo);
    ds.segmentShown = false;
    if (a == b && a == WorldPoint{}) return;
    GhostLine(cx, a, b);
    ds.segmentShown = true;
    ds.segmentFrom = a;
    ds.segmentTo = b;
}

// Asks the distance of an angle dimension in mm; nullopt for Cancel or an empty answer.
std::optional<double> askDistance(EditorContext& cx, DimensionsState& ds, const QString& prompt) {
    const std::optional<QString> answer = cx.prompts.inputText(prompt, kLeaderDistanceTitle, ds.InputDefaults4);
    if (!answer) return std::nullopt;
    // The answer becomes the next default even when it is blank, although a blank one then counts
    // as Cancel.
    ds.InputDefaults4 = *answer;
    if (answer->trimmed().isEmpty()) return std::nullopt;
    return Val(*answer);
}

// --- the release of the radius or diameter drag -----------------------------------------------

void radiusDimension(EditorContext& cx, DimensionsState& ds) {
    EditingState& ed = cx.ed;
    const ElementRecord picked = ed.WorkElement2;
    const WorldPoint C = ed.track(DimensionSlot::CircleCentre);
    // LoopIndex holds the picked radius, stored by the first move of the drag.
    const double r = ds.LoopIndex;
    toggleSegment(cx, ds, {}, {});
    PaintRecord(cx, picked);
    ed.DragPhase = 0;
    double a = DirectionAngle(C, ed.track(TrackSlot::Cursor));
    const bool diameter = ds.diameter;
    const double scale = cx.view.DrawingScale;
    const QString word = diameter ? QStringLiteral("Φ") : QStringLiteral("R");
    // At a DrawingScale of 1 a radius of 2500 units reads 25, and 50 as a diameter.
    const QString T = word + numberText(scale * (diameter ? 2 * r : r) / 100);
    if (!ds.startedOutside) {
        int mode = 6;
        // Only a full circle gets the line through its centre with mode 7, whose second arrowhead
        // stands at LeaderEnd, so that slot must be set before the call. A diameter taken on an
        // arc is drawn from rim to centre like a radius, while its text still gives the doubled
        // value.
        if (diameter && picked.Kind == ElementKind::Circle) {
            ed.track(DimensionSlot::LeaderEnd) = polarPoint(C, r, a);
            ed.track(DimensionSlot::LeaderStart) = polarPoint(C, r, a + kPi);
            mode = 7;
        } else {
            ed.track(DimensionSlot::LeaderStart) = polarPoint(C, r, a);
            ed.track(DimensionSlot::LeaderEnd) = C;
        }
        MakeLeaderLine(cx, ds, ed.track(DimensionSlot::LeaderEnd), ed.track(DimensionSlot::LeaderStart), mode);
        putHeadInFront(ed);
        double e = -200;
        // A text along a direction in the left half would stand upside down, so it is turned by
        // half a circle. The offset changes with it: the anchor then lies 1200 units out from the
        // centre towards the cursor instead of 200, and the text reads back towards the centre.
        if (a > kHalfPi && a < kThreeHalfPi) {
            a += kPi;
            e = 1200;
        }
        // n is the normal of the text direction. With a = 0 the anchor is the centre plus (200,
        // 300); with a = pi, after the turn, it is the centre plus (-1200, 300).
        const double n = a + kHalfPi;
        const WorldPoint anchor{roundToLong(C.X + kTextGap * std::cos(n) - e * std::sin(n)),
                                roundToLong(C.Y + kTextGap * std::sin(n) + e * std::cos(n))};
        addText(cx, ds, T, a, anchor);
    } else {
        // Outside, the leader runs from the rim 300 units outwards to the knee and then level for
        // 1000, to the left when the cursor is on the left.
        ed.track(DimensionSlot::RimArrow) = polarPoint(C, r, a);
        ed.track(DimensionSlot::Knee) = polarPoint(ed.track(DimensionSlot::RimArrow), kTextGap, a);
        MakeLeaderLine(cx, ds, ed.track(DimensionSlot::Knee), ed.track(DimensionSlot::RimArrow), 6);
        putHeadInFront(ed);
        const bool left = a > kHalfPi && a <= kThreeHalfPi;
        const WorldPoint far{ed.track(DimensionSlot::Knee).X + (left ? -kLandingLength : kLandingLength),
                             ed.track(DimensionSlot::Knee).Y};
        ed.Selection.append(plainLine(ed.track(DimensionSlot::Knee), far, cx.doc));
        // The text is level and starts at the left end of the landing, which is the far end when
        // the landing runs left and the knee when it runs right.
        const WorldPoint leftEnd = left ? far : ed.track(DimensionSlot::Knee);
        addText(cx, ds, T, 0, {leftEnd.X, leftEnd.Y + 400});
    }
    finishGroup(cx, word);
}

// --- the angle between two lines ------------------------------------------------------------

struct Sweep {
    double start = 0, end = 0, delta = 0;
};

// The counter-clockwise sweep from start to end: the smaller angle for a positive
// distance, the larger one for a negative distance.
Sweep sweepBetween(double tA, double tB, int s) {
    // Both angles are expected within one turn from 0. For a positive s, 10 and 350 degrees give a
    // start of 350, an end of 10 and a sweep of 20, passing through zero.
    const double D1 = tA - tB, D2 = tB - tA;
    if (s > 0) {
        if (D1 > 0 && D1 <= kPi) return {tB, tA, D1};
        if (D2 > 0 && D2 <= kPi) return {tA, tB, D2};
        if (D1 > kPi) return {tA, tB, kTwoPi - tA + tB};
        return {tB, tA, kTwoPi - tB + tA};
    }
    // For a negative s the same pair gives a start of 10 and a sweep of 340, and 90 and 0 degrees
    // give a start of 90 and a sweep of 270.
    if (D1 >= kPi) return {tB, tA, D1};
    if (D2 >= kPi) return {tA, tB, D2};
    if (D1 > 0 && D1 < kPi) return {tA, tB, kTwoPi - tA + tB};
    return {tB, tA, kTwoPi - tB + tA};
}

// The direction from the vertex along the picked side of a segment (the end towards p).
double sideTowards(WorldPoint V, WorldPoint e1, WorldPoint e2, WorldPoint p) {
    // The click's distance from the vertex is laid off along the direction to each end, and the
    // end whose point falls nearer the click wins. This settles which side is meant when the
    // vertex lies inside the segment.
    const double d = PointDistance(V, p), a1 = DirectionAngle(V, e1), a2 = DirectionAngle(V, e2);
    return PointDistance(polarPoint(V, d, a1), p) < PointDistance(polarPoint(V, d, a2), p) ? a1 : a2;
}

void lineAngleDimension(EditorContext& cx, DimensionsState& ds) {
    EditingState& ed = cx.ed;
    const auto answer = askDistance(cx, ds, QStringLiteral("距离为-时,为选择大角\n距离(MM):"));
    if (!answer) {
        ed.DragPhase = 0;
        return;
    }
    double d = *answer;
    // The sign only selects the smaller or larger angle; the radius is its magnitude, at least 5
    // mm. An answer of -2 becomes -5, so R is 500 and the larger angle is taken, while 0 counts as
    // +5.
    const int s = d < 0 ? -1 : 1;
    if (d > -5 && d < 5) d = 5 * s;
    const int R = std::abs(roundToLong(100 * d));
    // Both segments are extended far beyond their ends, so lines that do not touch still give a
    // vertex where they would meet.
    const SegmentExtension eA = ExtendSegment(ed.track(DimensionSlot::FirstSegmentA), ed.track(DimensionSlot::FirstSegmentB));
    const SegmentExtension eB = ExtendSegment(ed.track(DimensionSlot::SecondSegmentA), ed.track(DimensionSlot::SecondSegmentB));
    const SegmentIntersection x = IntersectSegments(eA.farBeyondA, eA.farBeyondB, eB.farBeyondA, eB.farBeyondB);
    if (x.code != IntersectionCode::Crossing) {
        cx.prompts.showMessage(QStringLiteral("平行线，无角"), QString(), Icon::None);
        ed.DragPhase = 0;
        return;
    }
    const WorldPoint V = x.point;
    ed.track(DimensionSlot::AngleVertex) = V;
    const double tA = sideTowards(V, ed.track(DimensionSlot::FirstSegmentA), ed.track(DimensionSlot::FirstSegmentB),
                                  ed.track(DimensionSlot::FirstClick));
    const double tB = sideTowards(V, ed.track(DimensionSlot::SecondSegmentA), ed.track(DimensionSlot::SecondSegmentB),
                                  ed.track(DimensionSlot::SecondClick));
    if (std::abs(tB - tA) < kMinAngle) {
        cx.prompts.showMessage(QStringLiteral("角度小于5度!"), QString(), Icon::None);
        ed.DragPhase = 0;
        return;
    }
    const Sweep w = sweepBetween(tA, tB, s);
    const double beta = w.start + w.delta / 2;
    ElementRecord arc;
    arc.Kind = ElementKind::Arc;
    arc.LineWidth = 10;
    arc.FillStyle = FillStyleCode::Transparent;
    // The order is centre, two opposite corners of the circle's box, start, end. MakeArcArrows
    // reads slots 0, 3 and 4 by position.
    arc.Points = {V, {V.X - R, V.Y + R}, {V.X + R, V.Y - R}, polarPoint(V, R, w.start), polarPoint(V, R, w.end)};
    ed.WorkElement2 = arc;
    // Mode 77 puts an arrowhead at both ends and does not use the point passed. The call empties
    // the selection first, so the head and the text have to come after it.
    MakeArcArrows(cx, arc, arc.Points[4], 77);
    putHeadInFront(ed);
    // The text runs clockwise across the middle of the sweep, so its anchor is set back
    // counter-clockwise by about 300 units of arc. For R = 500 that is atan(0.6), about 31
    // degrees.
    const double phi = beta + std::atan(double(kTextGap) / R);
    addText(cx, ds, AngleValueText(w.delta), beta - kHalfPi, polarPoint(V, R + 400, phi));
    finishGroup(cx, QStringLiteral("角"));
}

void arcAngleDimension(EditorContext& cx, DimensionsState& ds, const ElementRecord& picked) {
    EditingState& ed = cx.ed;
    const auto answer = askDistance(cx, ds, QStringLiteral("距离为-时,为选择下方\n距离(MM):"));
    if (!answer || picked.PointCount() < 4) {
        ed.DragPhase = 0;
        return;
    }
    // A positive distance puts the dimension arc outside the picked one, a negative one inside.
    // With a radius of 3000, an answer of -10 gives d = -1000 and a dimension radius of 2000.
    const int d = roundToLong(100 * *answer);
    ed.WorkElement2 = picked;
    PaintRecord(cx, picked);
    const WorldPoint C = picked.Points[0];
    ed.track(DimensionSlot::CircleCentre) = C;
    const double as = DirectionAngle(C, picked.Points[3]), ae = DirectionAngle(C, picked.Points[4]);
    const double r = RadiusFromCorners(picked.Points[1], picked.Points[2]);
    const double Rd = r + d;
    // A distance that takes the dimension arc through the centre leaves no arc to draw.
    if (Rd <= 0) {
        ed.DragPhase = 0;
        return;
    }
    ElementRecord arc = picked;
    arc.Points[1] = {roundToLong(C.X - Rd), roundToLong(C.Y + Rd)};
    arc.Points[2] = {roundToLong(C.X + Rd), roundToLong(C.Y - Rd)};
    arc.Points[3] = polarPoint(C, Rd, as);
    arc.Points[4] = polarPoint(C, Rd, ae);
    MakeArcArrows(cx, arc, arc.Points[4], 77);
    putHeadInFront(ed);
    // The radius is read back from the rounded corners, so the extension lines and the text follow
    // the arc as it was stored.
    const double R2 = RadiusFromCorners(arc.Points[1], arc.Points[2]);
    // Outside, the extension lines run from the centre to 200 units past the dimension arc.
    // Inside, they end at the picked arc's own ends, which already lie beyond it.
    if (d >= 0) {
        ed.Selection.append(plainLine(C, polarPoint(C, 200 + R2, as), cx.doc));
        ed.Selection.append(plainLine(C, polarPoint(C, 200 + R2, ae), cx.doc));
    } else {
        ed.Selection.append(plainLine(C, picked.Points[3], cx.doc));
        ed.Selection.append(plainLine(C, picked.Points[4], cx.doc));
    }
    // An arc from 350 to 10 degrees passes zero and gets 20. Equal start and end directions count
    // as a full turn.
    const double delta = as < ae ? ae - as : ae + kTwoPi - as;
    const double beta = as + delta / 2;
    const double phi = beta + std::atan(double(kTextGap) / R2);
    addText(cx, ds, AngleValueText(delta), beta - kHalfPi, polarPoint(C, 400 + R2, phi));
    finishGroup(cx, QStringLiteral("角"));
}

bool lineOrBox(const ElementRecord& r) { return r.Kind == ElementKind::Line || r.Kind == ElementKind::Box; }

// The segment of a line or box under the cursor (the first one when the pixel test misses).
std::pair<WorldPoint, WorldPoint> hitSegment(EditorContext& cx, const ElementRecord& r) {
    int seg = 1;
    FindHitSegment(cx, r, cx.ed.track(TrackSlot::Cursor), seg);
    // The number starts at 1 and is clamped so that both ends exist. A record with a single point
    // returns that point twice.
    seg = std::clamp(seg, 1, std::max(r.PointCount() - 1, 1));
    const WorldPoint a = r.Points[std::size_t(seg)];
    const WorldPoint b = r.PointCount() > seg ? r.Points[std::size_t(seg + 1)] : a;
    return {a, b};
}

}  // namespace

QString AngleValueText(double sweep) {
    // Rounds to hundredths of a degree: a sweep of 1 radian is 57.2958 degrees and gives 57.3.
    return numberText(double(vbRound(100 * 180 * sweep / kPi)) / 100) + QStringLiteral("°");
}

// Used twice per dimension: the first click picks a circle or arc and asks for radius or diameter,
// and the click that ends the drag builds the group. A click before the drag has begun is ignored.
void RadiusDimensionClick(EditorContext& cx, DimensionsState& ds) {
    EditingState& ed = cx.ed;
    if (ed.DragPhase == RadiusDragging) return radiusDimension(cx, ds);
    if (ed.DragPhase != 0) return;
    PickAtCursor(cx, CursorPickMode::Ordinary);
    if (ed.Selection.Count < 1) return;
    const ElementRecord& r = ed.Selection[1];
    if ((r.Kind != ElementKind::Circle && r.Kind != ElementKind::Arc) || r.PointCount() < 2) return;
    // The phase, the copy and the red paint come before the question, so the picked element stands
    // out while it is being asked.
    ed.DragPhase = RadiusPicked;
    ed.WorkElement2 = r;
    PaintRecord(cx, r, NamedColor::Red);
    const bool radius = cx.prompts.ask(QStringLiteral("选择半径(Y),选择直径(N)"), QStringLiteral("选择半径或是直径!"),
                                       AskButtons::YesNo, Icon::Question) == Answer::Yes;
    // Any answer other than Yes selects the diameter.
    ds.diameter = !radius;
}

void RadiusDimensionMove(EditorContext& cx, DimensionsState& ds) {
    EditingState& ed = cx.ed;
    const ElementRecord& picked = ed.WorkElement2;
    if (ed.DragPhase == RadiusPicked) {
        ed.DragPhase = RadiusDragging;
        ed.track(TrackSlot::Press) = ed.track(DimensionSlot::PreviewRim) = ed.track(TrackSlot::Cursor);
        const WorldPoint C = picked.Points[0];
        ed.track(DimensionSlot::CircleCentre) = C;
        ds.LoopIndex = RadiusFromCorners(picked.Points[1], picked.Points[2]);
        ed.track(DimensionSlot::PreviewFrom) = C;
        // Whatever segment was remembered is dropped here, so that toggleSegment draws without
        // first inverting an old line.
        ds.segmentShown = false;
        toggleSegment(cx, ds, ed.track(DimensionSlot::PreviewFrom), ed.track(DimensionSlot::PreviewRim));
        // Decided once, on the first move: a cursor beyond the rim gives the leader with a
        // landing, one on or inside it the line within the circle. Moving across the rim later
        // does not change the form.
        ds.startedOutside = PointDistance(C, ed.track(TrackSlot::Cursor)) > ds.LoopIndex;
        return;
    }
    if (ed.DragPhase != RadiusDragging) return;
    const WorldPoint C = ed.track(DimensionSlot::CircleCentre);
    const double r = ds.LoopIndex;
    const double a = DirectionAngle(C, ed.track(TrackSlot::Cursor));
    ed.track(DimensionSlot::PreviewRim) = polarPoint(C, r, a);
    // A diameter preview starts at the opposite rim point and so passes through the centre; the
    // others keep the start set by the first move.
    if (ds.diameter && !ds.startedOutside) ed.track(DimensionSlot::PreviewFrom) = polarPoint(C, r, a + kPi);
    toggleSegment(cx, ds, ed.track(DimensionSlot::PreviewFrom), ed.track(DimensionSlot::PreviewRim));
}

void AngleDimensionClick(EditorContext& cx, DimensionsState& ds) {
    EditingState& ed = cx.ed;
    PickAtCursor(cx, CursorPickMode::Ordinary);
    if (ed.Selection.Count < 1 || ed.Selection[1].Kind >= 10) return;
    // This has to be a copy: arcAngleDimension still reads the picked record after MakeArcArrows
    // has emptied the selection it came from.
    const ElementRecord r = ed.Selection[1];
    if (ed.DragPhase == 0) {
        if (r.Kind == ElementKind::Arc) return arcAngleDimension(cx, ds, r);
        if (!lineOrBox(r) || r.PointCount() < 2) return;
        ed.WorkElement2 = r;
        ed.DragPhase = 1;
        const auto [a1, a2] = hitSegment(cx, r);
        ed.track(DimensionSlot::FirstSegmentA) = a1;
        ed.track(DimensionSlot::FirstSegmentB) = a2;
        // The place of the click is kept with the segment, because sideTowards later needs it to
        // tell which side of the vertex was meant.
        ed.track(DimensionSlot::FirstClick) = ed.track(TrackSlot::Cursor);
        Surface& s = cx.canvas;
        s.transform = cx.view.transform();
        // The canvas draw mode is switched for this one red segment and then restored for later
        // drawing.
        const int mode = s.DrawMode;
        s.DrawMode = DrawModeCode::CopyPen;
        DrawSegment(s, a1, a2, NamedColor::Red);
        s.DrawMode = mode;
        return;
    }
    // An unsuitable second pick leaves the phase at 1, so the first line stays chosen and another
    // can be clicked.
    if (!lineOrBox(r) || r.PointCount() < 2) return;
    const auto [b1, b2] = hitSegment(cx, r);
    ed.track(DimensionSlot::SecondSegmentA) = b1;
    ed.track(DimensionSlot::SecondSegmentB) = b2;
    ed.track(DimensionSlot::SecondClick) = ed.track(TrackSlot::Cursor);
    // Repainting the first record in its own colours takes the red segment away, whether or not a
    // dimension follows.
    PaintRecord(cx, ed.WorkElement2);
    // hitSegment returns the ends in record order, so picking the same segment twice gives an
    // equal pair and drops the choice. Two different sides of one box are accepted.
    if (b1 == ed.track(DimensionSlot::FirstSegmentA) && b2 == ed.track(DimensionSlot::FirstSegmentB)) {
        ed.DragPhase = 0;
        return;
    }
    lineAngleDimension(cx, ds);
}
