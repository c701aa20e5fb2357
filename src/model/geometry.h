// Shared geometry of the editor on integer world points (0.01 mm, y up).
// Coordinate results are rounded half to even and clamped to the 32-bit range; angles are
// radians counter-clockwise from +x in 0..2π. The program's own approximations of π below
// shape the results (snap points, grips and boxes depend on them), so they are used
// everywhere instead of std::numbers::pi.
#pragma once

#include "common/element_record.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

constexpr double kPi = 3.1415926535;
constexpr double kHalfPi = 1.57079632675;
constexpr double kThreeHalfPi = 4.71238898025;
constexpr double kTwoPi = 6.283185307;

// Round half to even, clamped to the int32 range; NaN gives 0.
std::int32_t roundToLong(double v);
// A point of computed coordinates, each rounded so.
WorldPoint roundedPoint(double x, double y);
// The point r away from centre in direction angle (radians), rounded so.
WorldPoint polarPoint(WorldPoint centre, double r, double angle);

// Radius of a circle from two opposite corners of its bounding square.
std::int32_t RadiusFromCorners(WorldPoint a, WorldPoint b);
double PointDistance(WorldPoint a, WorldPoint b);
WorldPoint MidPoint(WorldPoint a, WorldPoint b);
// Direction a -> b in 0..kTwoPi; the same point gives 0.
double DirectionAngle(WorldPoint a, WorldPoint b);

struct SegmentExtension {
    double angle = 0, length = 0;
    WorldPoint farBeyondB, farBeyondA;   // 1000 segment lengths past each end
};
SegmentExtension ExtendSegment(WorldPoint a, WorldPoint b);

// Turns points first..last of the element about c by angle (indexes outside 0..PointCount are skipped).
void RotatePoints(ElementRecord& element, WorldPoint c, int first, int last, double angle);

// A box accumulator is a BoxRect holding min left, max top, max right, min bottom. It starts
// inverted at +-10 x SheetExtent, so a box grown from nothing comes out inverted.
BoxRect InvertedBox(int SheetExtent);
void GrowBox(BoxRect& accumulator, std::int32_t left, std::int32_t top, std::int32_t right,
             std::int32_t bottom);
void GrowBox(BoxRect& accumulator, const BoxRect& box);

// Box of points first..last (clamped to the list); an empty range gives InvertedBox.
BoxRect PointsBox(const std::vector<WorldPoint>& points, int first, int last, int SheetExtent);
// The box an element's points give by kind; the caller stores it in WorkElement.Box. Heads,
// rectangles and unknown kinds return the record's Box unchanged.
BoxRect ComputeElementBox(const ElementRecord& element, int SheetExtent);

// Box of the head's members h + 1 .. h + LineStyle - 1 (up to the list's Count); InvertedBox
// for an h off the list. A command stores it in the head through its edit step.
BoxRect CompositeMembersBox(const ElementList& page, int h, int SheetExtent);
// Where a head whose box changed goes back: its page index and the head as it now is.
using HeadWriteBack = std::function<void(int pageIndex, const ElementRecord& head)>;
// For every head (Kind above 9) among list records first..last: its Box from its members in
// the list. With a writeBack and the selection on the current page, each head is handed to
// writeBack with pageIndexes[i]. Returns the last composite box computed (Boxes item 3), or
// InvertedBox when the range holds no head.
BoxRect UpdateCompositeBoxes(ElementList& list, int first, int last, const std::vector<int>& pageIndexes,
                             const HeadWriteBack& writeBack, bool selectionOnCurrentPage, int SheetExtent);

// Crossing of two segments with a tolerance of 5 units past their ends. Crossings with a
// coordinate below 0 or above 2147483640 are never reported.
std::optional<WorldPoint> FindSegmentCrossing(std::int32_t x1, std::int32_t y1, std::int32_t x2,
                                              std::int32_t y2, std::int32_t x3, std::int32_t y3,
                                              std::int32_t x4, std::int32_t y4);

namespace IntersectionCode {
enum : int { None = 0, Collinear = 1, Crossing = 2 };
}
// code None: no crossing or parallel; Collinear: on one line (even when the segments do not
// overlap); Crossing: point is set. A touching endpoint counts as a crossing.
struct SegmentIntersection {
    WorldPoint point;
    int code = IntersectionCode::None;
};
SegmentIntersection IntersectSegments(WorldPoint p1, WorldPoint p2, WorldPoint p3, WorldPoint p4);

// Corner of the lines p1-p2 and p3-p4, each shifted sideways along its left normal by
// ParallelSide x LineSpacing x factor. farPoints are the far ends of the two extended shifted
// lines, in the order the tools keep them as TrackPoints 6..9: beyond shifted p2, beyond
// shifted p1, beyond shifted p4, beyond shifted p3.
struct OffsetCornerResult {
    WorldPoint corner, shiftedP2;
    std::array<WorldPoint, 4> farPoints{};
};
OffsetCornerResult OffsetCorner(WorldPoint p1, WorldPoint p2, WorldPoint p3, WorldPoint p4, double factor,
                                int ParallelSide, int LineSpacing);

// Appends n + 1 points per cubic segment of the Bezier chain 1..PointCount; the joint of two
// segments appears twice. n <= 0 appends nothing.
void FlattenBezier(const ElementRecord& element, std::vector<WorldPoint>& out, int n);

// Equal division of an element. DivisionPoints[0] is unused; slots 1..DivisionCount hold the
// points, and DivisionPoints always has DivisionCount + 1 entries. Work4/Work5 are the start
// and end angles of an arc (0 for other kinds); arc tools read them after the call.
struct DivisionResult {
    std::vector<WorldPoint> DivisionPoints{WorldPoint{}};
    int DivisionCount = 0;
    double Work4 = 0, Work5 = 0;
};
DivisionResult DivideElement(const ElementRecord& element, int n);

// The union of the boxes of records 1..count that are drawn (no header or deleted records);
// nullopt when there is none.
std::optional<BoxRect> ContentBox(const ElementList& page, int count);

// Which points of a record hold coordinates: [first, last] (an empty range when last < first).
// A text keeps its style in points 5..9, so only 0..4 move with it.
struct CoordinateRange {
    int first = 0, last = -1;
};
CoordinateRange CoordinatePoints(const ElementRecord& r);

// The factor a scale applies: round(100 * f) / 100, halves to even.
double RoundedScaleFactor(double f);
