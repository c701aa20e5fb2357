// The geometry of the trim tools, free of the canvas: crossings of segments with circles
// and of circles with each other, the corner of two edges and the fillet and chamfer built
// on it, the end a trim click points at, two lines extended to their crossing, and the
// pieces of a broken polyline, circle or arc. Angles are DirectionAngles (0..2π,
// counter-clockwise, y up); every coordinate result is rounded half to even.
//
// None of these divides by zero or takes the root of a negative number: an input that
// would (coinciding centres, radius 0, a chamfer angle too wide for the corner) gives "no
// result" and the tools show their message instead.
#pragma once

#include "common/element_record.h"

#include <array>
#include <optional>
#include <utility>
#include <vector>

// Centre and radius of a circle or arc record: point 0, half the width of points 1 and 2.
WorldPoint CircleCentre(const ElementRecord& circle);
double CircleRadius(const ElementRecord& circle);

// An arc holds the direction phi when s <= phi <= e, or, for an arc through direction 0
// (s > e), when phi >= s or phi <= e. An arc whose ends coincide holds nothing.
bool ArcHoldsDirection(double phi, double s, double e);
// The same with a tolerance of `slack` rad at both ends, and a zero-length arc counted as
// running all the way round from its start.
bool ArcHoldsDirectionLoosely(double phi, double s, double e, double slack);
// Start and end directions of an arc record seen from its centre.
std::pair<double, double> ArcDirections(const ElementRecord& arc);

// Crossings of the segment a-b with a circle or arc record. points[0..count-1] hold them in
// the order found; with no crossing points hold a and b.
struct SegmentCircleCrossings {
    std::array<WorldPoint, 2> points{};
    int count = 0;
};
SegmentCircleCrossings CrossSegmentWithCircle(WorldPoint a, WorldPoint b, const ElementRecord& circle);

// Crossings of two circles (centre A radius rA, centre B radius rB). The first lies left of
// the direction A -> B. nullopt when the circles do not meet, share their centre, or one of
// them has radius 0.
std::optional<std::array<WorldPoint, 2>> CrossCircles(WorldPoint A, double rA, WorldPoint B, double rB);

// The corner where two edges meet: the first pair of ends (first edge end 1 with second
// edge end 1, end 2 with end 1, end 1 with end 2, end 2 with end 2) no more than 29 units
// apart in x and in y. C is the first edge's end of that pair, A its other end, B the
// second edge's other end.
struct EdgeCorner {
    WorldPoint C, A, B;
};
std::optional<EdgeCorner> FindEdgeCorner(WorldPoint f1, WorldPoint f2, WorldPoint s1, WorldPoint s2);

// The directions of the two edges from the corner, the corner angle theta (0 < theta <= π)
// and the direction J it opens from counter-clockwise. nullopt for parallel edges.
struct CornerOpening {
    double a1 = 0, a2 = 0, theta = 0, J = 0;
};
std::optional<CornerOpening> OpenCorner(const EdgeCorner& corner);

namespace CornerFault {
enum : int { None = 0, EdgeTooShort, AngleOutOfRange, RadiusTooSmall };
}

// The fillet of setback R (distance from the corner to the tangent points): the arc radius,
// the tangent points, the centre, and the cut points two pixels short of the tangent points
// (at the corner itself when the setback is shorter than two pixels).
struct FilletShape {
    int fault = CornerFault::None;
    double radius = 0;
    WorldPoint T1, T2, M, T1cut, T2cut;
};
FilletShape ShapeFillet(const EdgeCorner& corner, const CornerOpening& o, int R, double UnitsPerPixelX);

// The chamfer of side S along the first edge at angle alpha to it: the cut points P1 on the
// first edge and P2 on the second. A bevel that cannot close the corner (the second side
// undefined, infinite, not positive, or longer than the edge) is EdgeTooShort.
struct ChamferShape {
    int fault = CornerFault::None;
    WorldPoint P1, P2;
};
ChamferShape ShapeChamfer(const EdgeCorner& corner, const CornerOpening& o, int S, double alpha);

// The end a trim click points at: the one of the four ends (first line's points 1 and 2,
// second line's points 1 and 2) whose direction from the crossing X is nearest the click's,
// compared as plain numbers 0..2π. -1 when the click is within 10 units of X in both axes,
// or no end lies within 0.1 rad of the click's direction. Ends lying on X are never chosen.
int ChooseTrimEnd(WorldPoint X, WorldPoint click, const std::array<WorldPoint, 4>& ends);

namespace ExtendCode {
enum : int { Met = 0, NoCrossing, OffSheet };
}
// Where two lines, each lengthened a thousandfold beyond both ends, cross; OffSheet when
// the crossing does not lie strictly inside the sheet 0..SheetExtent.
struct LinesCrossing {
    int code = ExtendCode::NoCrossing;
    WorldPoint X;
};
LinesCrossing CrossExtendedLines(WorldPoint a1, WorldPoint b1, WorldPoint a2, WorldPoint b2, int SheetExtent);
// The end of a two-point line nearer to X moves onto X (point 0 follows point 1); on a tie
// point 2 moves.
void MoveNearerEndOnto(ElementRecord& line, WorldPoint X);

// True when a and b lie 10 units or more apart in x or in y.
bool ApartByTen(WorldPoint a, WorldPoint b);

// A polyline cut at B on segment k (vertex k to k + 1): points 0..k then B, and B as points
// 0 and 1, then the points after k.
std::pair<ElementRecord, ElementRecord> SplitPolyline(const ElementRecord& e, int k, WorldPoint B);

// A circle or arc record turned into the arc from `start` counter-clockwise to `end`
// (Kind 3, points 0..4: centre, box corners, start, end).
ElementRecord ArcBetween(const ElementRecord& circle, WorldPoint start, WorldPoint end);

// Cutting a circle or arc at the crossings next to the click, removing the piece the click
// lies on. kind None leaves the record as it is; Replace puts `first` over it; Split also
// appends `second`.
struct ArcCut {
    enum Kind { None, Replace, Split } kind = None;
    ElementRecord first, second;
};
ArcCut CutCircleAtCrossings(const ElementRecord& e, const std::vector<WorldPoint>& crossings, WorldPoint click);

// A circle cut down to the arc between its crossings X1 and X2 that holds the click.
ElementRecord KeepArcHoldingClick(const ElementRecord& circle, WorldPoint X1, WorldPoint X2, WorldPoint click);
