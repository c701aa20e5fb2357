/*
 * Integer geometry for drawing elements: distances, angles, bounding boxes, crossings, offset
 * corners, curve flattening and division into equal parts. Coordinates are 32-bit integers, the
 * work is done in doubles (one intersection test uses 128-bit integers), and results return
 * through roundToLong. Angles are radians, counterclockwise from +X with Y pointing up, so a box's
 * Top is its largest Y. Point and record lists are used from index 1, slot 0 often having another
 * role, and PointCount() is the index of the last point. Element boxes are built from points, and
 * group boxes from the stored boxes of their members, so members must be current first.
 */
#include "model/geometry.h"

#include "common/vb_numeric.h"

#include <algorithm>
#include <climits>
#include <cmath>

WorldPoint roundedPoint(double x, double y) { return {roundToLong(x), roundToLong(y)}; }

WorldPoint polarPoint(WorldPoint centre, double r, double angle) {
    return roundedPoint(centre.X + r * std::cos(angle), centre.Y + r * std::sin(angle));
}

namespace {

// Exact products for the line equations: coordinates span 32 bits, so a·x + b·y + c needs
// about 66 bits and its sign must be exact for the "endpoint on the other line" cases.
using Wide = __int128;

int sign(Wide v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

WorldPoint pointAlong(WorldPoint from, double angle, double distance) {
    return roundedPoint(from.X + distance * std::cos(angle), from.Y + distance * std::sin(angle));
}

bool hasPoint(const ElementRecord& e, int i) { return i >= 0 && i <= e.PointCount(); }

}  // namespace

// The limits are tested before the cast because converting an out-of-range double to a 32-bit
// integer is undefined. NaN gives 0 and large values stick at the limits. In the default rounding
// mode ties go to the even number: 2.5 gives 2, 3.5 gives 4.
std::int32_t roundToLong(double v) {
    if (std::isnan(v)) return 0;
    if (v >= double(INT32_MAX)) return INT32_MAX;
    if (v <= double(INT32_MIN)) return INT32_MIN;
    return std::int32_t(std::nearbyint(v));
}

// Uses the X distance alone, so the two corners must be those of a square around the circle. X
// values 100 and 301 give 100.5, which rounds to 100.
std::int32_t RadiusFromCorners(WorldPoint a, WorldPoint b) {
    return roundToLong(std::fabs(double(a.X) - double(b.X)) / 2);
}

// One operand is widened before each subtraction, since the difference of two 32-bit coordinates
// may not fit in 32 bits.
double PointDistance(WorldPoint a, WorldPoint b) {
    const double dx = double(b.X) - a.X, dy = double(b.Y) - a.Y;
    return std::sqrt(dx * dx + dy * dy);
}

WorldPoint MidPoint(WorldPoint a, WorldPoint b) {
    return roundedPoint((double(a.X) - b.X) / 2 + b.X, (double(a.Y) - b.Y) / 2 + b.Y);
}

// The result lies from 0 up to but not including kTwoPi, and coincident points give 0. The angle t
// is taken from absolute differences and then placed in its quadrant: from (0,0) to (-10,10) t is
// a quarter of pi and the result three quarters of pi.
double DirectionAngle(WorldPoint a, WorldPoint b) {
    double t = 0;
    if (b.X != a.X) t = std::atan(std::fabs(double(b.Y) - a.Y) / std::fabs(double(b.X) - a.X));
    double angle = 0;
    if (b.Y == a.Y)
        angle = b.X >= a.X ? 0 : kPi;
    else if (b.X == a.X)
        angle = b.Y > a.Y ? kHalfPi : kThreeHalfPi;
    else if (b.X > a.X)
        angle = b.Y > a.Y ? t : kTwoPi - t;
    else
        angle = b.Y > a.Y ? kPi - t : t + kPi;
    if (std::fabs(angle) == kTwoPi) angle = 0;
    return angle;
}

// Each far point is measured from the opposite end, so it lies 999 lengths beyond the near one:
// (0,0)-(10,0) gives farBeyondB (10000,0) and farBeyondA (-9990,0). A segment without length
// yields its own point twice.
SegmentExtension ExtendSegment(WorldPoint a, WorldPoint b) {
    SegmentExtension r;
    r.angle = DirectionAngle(a, b);
    r.length = PointDistance(a, b);
    r.farBeyondB = pointAlong(a, r.angle, 1000 * r.length);
    r.farBeyondA = roundedPoint(b.X + 1000 * r.length * std::cos(r.angle + kPi),
                                b.Y + 1000 * r.length * std::sin(r.angle + kPi));
    return r;
}

// Turns the points first..last, both included, counterclockwise about c. The stored Box is not
// touched and must be recomputed by the caller. Each call rounds to whole units, so many small
// turns drift more than one large turn.
void RotatePoints(ElementRecord& element, WorldPoint c, int first, int last, double angle) {
    const double cs = std::cos(angle), sn = std::sin(angle);
    first = std::max(first, 0);
    last = std::min(last, element.PointCount());
    for (int i = first; i <= last; ++i) {
        WorldPoint& p = element.Points[std::size_t(i)];
        const double dx = double(p.X) - c.X, dy = double(p.Y) - c.Y;
        p = roundedPoint(c.X + cs * dx - sn * dy, c.Y + sn * dx + cs * dy);
    }
}

// The start value for GrowBox: Left exceeds Right and Bottom exceeds Top, so the first point
// replaces all four sides. This holds while coordinates stay within ten sheet extents of zero. A
// box still inverted at the end means that nothing was added.
BoxRect InvertedBox(int SheetExtent) {
    const std::int32_t big = roundToLong(10.0 * SheetExtent);
    return {big, roundToLong(-10.0 * SheetExtent), roundToLong(-10.0 * SheetExtent), big};
}

void GrowBox(BoxRect& accumulator, std::int32_t left, std::int32_t top, std::int32_t right,
             std::int32_t bottom) {
    accumulator.Left = std::min(accumulator.Left, left);
    accumulator.Top = std::max(accumulator.Top, top);
    accumulator.Right = std::max(accumulator.Right, right);
    accumulator.Bottom = std::min(accumulator.Bottom, bottom);
}

void GrowBox(BoxRect& accumulator, const BoxRect& box) {
    GrowBox(accumulator, box.Left, box.Top, box.Right, box.Bottom);
}

// The index range is inclusive and cut to the points that exist; an empty range returns the
// inverted box.
BoxRect PointsBox(const std::vector<WorldPoint>& points, int first, int last, int SheetExtent) {
    BoxRect box = InvertedBox(SheetExtent);
    first = std::max(first, 0);
    last = std::min(last, int(points.size()) - 1);
    for (int i = first; i <= last; ++i) {
        const WorldPoint p = points[std::size_t(i)];
        GrowBox(box, p.X, p.Y, p.X, p.Y);
    }
    return box;
}

BoxRect ComputeElementBox(const ElementRecord& element, int SheetExtent) {
    const std::vector<WorldPoint>& pts = element.Points;
    switch (element.Kind) {
    case ElementKind::Line:
    case ElementKind::Circle:
    case ElementKind::Box:
        // Starts at 1 because point 0 is not on the outline; for a circle it is the centre, and
        // points 1 and 2 are the corners of its square.
        return PointsBox(pts, 1, element.PointCount(), SheetExtent);
    case ElementKind::Fill:
        // Point 0.Y skips the ring table: the box covers the box corners and the ring points.
        if (pts.empty()) return InvertedBox(SheetExtent);
        return PointsBox(pts, pts[0].Y, element.PointCount(), SheetExtent);
    case ElementKind::Text:
        return PointsBox(pts, 1, 4, SheetExtent);
    case ElementKind::Arc: {
        // Slots 2..50 of 52: start, end and the first 47 inner points. The last two inner
        // points are left out as the program always did, so boxes stay as saved drawings have them.
        const DivisionResult d = DivideElement(element, 50);
        // An arc lacking any of points 0 to 4 cannot be divided, so its stored box is kept.
        if (d.DivisionCount == 0) return element.Box;
        return PointsBox(d.DivisionPoints, 2, 50, SheetExtent);
    }
    case ElementKind::Ellipse:
    case ElementKind::Curve: {
        std::vector<WorldPoint> flat;
        // Without one complete piece (points 1 to 4) flat stays empty and the result is the
        // inverted box, not the stored one.
        FlattenBezier(element, flat, 200);
        return PointsBox(flat, 0, int(flat.size()) - 1, SheetExtent);
    }
    default:
        return element.Box;
    }
}

namespace {

// A head's LineStyle counts the records of its group, the head included: a head at 5 with
// LineStyle 4 owns records 6, 7 and 8. The end is cut to list.Count, and a head without members
// gives the inverted box.
BoxRect membersBox(const ElementList& list, int h, int SheetExtent) {
    BoxRect box = InvertedBox(SheetExtent);
    const int last = std::min(h + int(list[h].LineStyle) - 1, list.Count);
    for (int i = h + 1; i <= last; ++i) GrowBox(box, list[i].Box);
    return box;
}

}  // namespace

// The index is checked but the kind is not: for a record that is no group head, LineStyle would be
// misread as a member count.
BoxRect CompositeMembersBox(const ElementList& page, int h, int SheetExtent) {
    if (h < 1 || h > page.Count) return InvertedBox(SheetExtent);
    return membersBox(page, h, SheetExtent);
}

// Returns the box of the last head rebuilt, or the inverted box when the range holds none.
BoxRect UpdateCompositeBoxes(ElementList& list, int first, int last, const std::vector<int>& pageIndexes,
                             const HeadWriteBack& writeBack, bool selectionOnCurrentPage, int SheetExtent) {
    BoxRect latest = InvertedBox(SheetExtent);
    first = std::max(first, 1);
    last = std::min(last, list.Count);
    for (int i = first; i <= last; ++i) {
        // Only real group heads own members: a drawing-number link keeps text style bits in
        // LineStyle and a record marked deleted has no group, so rebuilding their boxes from
        // the records that follow would corrupt them.
        const int kind = list[i].Kind;
        if (kind != ElementKind::TemplateHead && kind != ElementKind::BlockHead &&
            kind != ElementKind::AnnotationHead && kind != ElementKind::PointHead)
            continue;
        latest = membersBox(list, i, SheetExtent);
        list[i].Box = latest;
        // pageIndexes runs parallel to list and gives each record's place on the page. Heads
        // without an entry there are updated in list only.
        if (!writeBack || !selectionOnCurrentPage || std::size_t(i) >= pageIndexes.size()) continue;
        writeBack(pageIndexes[std::size_t(i)], list[i]);
    }
    return latest;
}

namespace {

// Inside the segment's span widened by 5 units: a value past both ends on one side fails.
bool withinSpan(double v, double a, double b) {
    // Both ends are tested on each side, so a and b may come in either order: for 0 and 100, 105
    // passes and 106 fails.
    return !(v > a + 5 && v > b + 5) && !(v < a - 5 && v < b - 5);
}

// Written as a negated range test so that NaN counts as outside. Negative values are outside too,
// so FindSegmentCrossing reports no crossing at negative coordinates.
bool outsideLongRange(double v) { return !(v >= 0 && v <= 2147483640.0); }

}  // namespace

// Crosses the endless lines first and then checks the point against both segments. For
// (0,0)-(100,50) and (0,40)-(100,10), den is -8000 and numX -400000, so x is 50 and y 25.
std::optional<WorldPoint> FindSegmentCrossing(std::int32_t x1, std::int32_t y1, std::int32_t x2,
                                              std::int32_t y2, std::int32_t x3, std::int32_t y3,
                                              std::int32_t x4, std::int32_t y4) {
    const double X1 = x1, Y1 = y1, X2 = x2, Y2 = y2, X3 = x3, Y3 = y3, X4 = x4, Y4 = y4;
    // The tenths keep the old 32-bit products in range; with doubles the value is the exact
    // determinant, which is what the tolerance of 10 was meant for.
    const double den = ((Y4 - Y3) / 10 * (X2 - X1) / 10 - (X4 - X3) / 10 * (Y2 - Y1) / 10) * 100;
    // Rejects parallel lines and also very short segments: two perpendicular ones 3 units long
    // give only 9.
    if (std::fabs(den) < 10) return std::nullopt;
    const double numX = X3 * (X2 - X1) * (Y4 - Y3) + (X4 - X3) * (Y1 - Y3) * (X2 - X1) -
                        X1 * (X4 - X3) * (Y2 - Y1);
    const double crossX = numX / den;
    if (outsideLongRange(crossX)) return std::nullopt;
    const std::int32_t x = roundToLong(crossX);
    double crossY = 0;
    // With an X span of 0 or 1 the first segment cannot give a usable y, as the rounding of x
    // would be magnified or the division be by zero. The second segment is used instead, unless it
    // is vertical itself.
    if (std::fabs(X2 - X1) < 2) {
        if (x4 == x3) return std::nullopt;
        crossY = Y3 + (x - X3) * (Y4 - Y3) / (X4 - X3);
    } else {
        crossY = Y1 + (x - X1) / (X2 - X1) * (Y2 - Y1);
    }
    if (outsideLongRange(crossY)) return std::nullopt;
    const std::int32_t y = roundToLong(crossY);
    if (!withinSpan(x, X1, X2) || !withinSpan(y, Y1, Y2) || !withinSpan(x, X3, X4) ||
        !withinSpan(y, Y3, Y4))
        return std::nullopt;
    return WorldPoint{x, y};
}

// Puts each segment's ends into the other's line equation; the sign tells the side. An end lying
// exactly on the other segment counts as a crossing.
SegmentIntersection IntersectSegments(WorldPoint p1, WorldPoint p2, WorldPoint p3, WorldPoint p4) {
    const Wide a1 = Wide(p2.Y) - p1.Y, b1 = Wide(p1.X) - p2.X, c1 = -(a1 * p1.X + b1 * p1.Y);
    const Wide a2 = Wide(p4.Y) - p3.Y, b2 = Wide(p3.X) - p4.X, c2 = -(a2 * p3.X + b2 * p3.Y);
    const Wide r3 = a1 * p3.X + b1 * p3.Y + c1, r4 = a1 * p4.X + b1 * p4.Y + c1;
    const Wide r1 = a2 * p1.X + b2 * p1.Y + c2, r2 = a2 * p2.X + b2 * p2.Y + c2;
    SegmentIntersection result;
    // Signs are multiplied, not the values, whose product could exceed 128 bits.
    if (sign(r1) * sign(r2) > 0 || sign(r3) * sign(r4) > 0) return result;
    // Collinear means a shared line, not an overlap: (0,0)-(1,0) and (5,0)-(6,0) also get this
    // code.
    if (r1 == 0 && r2 == 0 && r3 == 0 && r4 == 0) {
        result.code = IntersectionCode::Collinear;
        return result;
    }
    const Wide det = a1 * b2 - a2 * b1;
    if (det == 0) return result;
    const double d = double(det);
    // Cramer's rule; the numerators need under 100 bits, so they stay exact until converted to
    // double.
    result.point = roundedPoint(double(b1 * c2 - b2 * c1) / d, double(a2 * c1 - a1 * c2) / d);
    result.code = IntersectionCode::Crossing;
    return result;
}

// A positive distance shifts to the left of each line's direction, a negative one to the right.
// For (0,0)-(100,0) followed by (100,0)-(100,100) and a distance of 10, the corner is (90,10).
OffsetCornerResult OffsetCorner(WorldPoint p1, WorldPoint p2, WorldPoint p3, WorldPoint p4, double factor,
                                int ParallelSide, int LineSpacing) {
    const double d = double(ParallelSide) * LineSpacing * factor;
    const double a1 = DirectionAngle(p1, p2), a2 = DirectionAngle(p3, p4);
    const double o1x = std::cos(a1 + kHalfPi) * d, o1y = std::sin(a1 + kHalfPi) * d;
    const double o2x = std::cos(a2 + kHalfPi) * d, o2y = std::sin(a2 + kHalfPi) * d;
    const WorldPoint s1 = roundedPoint(p1.X + o1x, p1.Y + o1y), s2 = roundedPoint(p2.X + o1x, p2.Y + o1y);
    const WorldPoint s3 = roundedPoint(p3.X + o2x, p3.Y + o2y), s4 = roundedPoint(p4.X + o2x, p4.Y + o2y);
    // On the outer side of a bend the shifted segments stop short of each other, so they are
    // lengthened before being crossed. With distance -10 in the same example they meet at
    // (110,-10), beyond both.
    const SegmentExtension e1 = ExtendSegment(s1, s2), e2 = ExtendSegment(s3, s4);

    OffsetCornerResult r;
    r.shiftedP2 = s2;
    r.farPoints = {e1.farBeyondB, e1.farBeyondA, e2.farBeyondB, e2.farBeyondA};
    // Lines with the same direction have no single crossing, so p1 moved by the offset is
    // reported.
    if (a1 == a2) {
        r.corner = roundedPoint(p1.X + o2x, p1.Y + o2y);
        return r;
    }
    // A line turning straight back has parallel offsets and no corner: the shifted end of the
    // first line is the only sound place for it.
    const SegmentIntersection hit = IntersectSegments(r.farPoints[0], r.farPoints[1], r.farPoints[2],
                                                      r.farPoints[3]);
    r.corner = hit.code == IntersectionCode::Crossing ? hit.point : s2;
    return r;
}

// Points 1 to 4 form the first cubic piece, 4 to 7 the next, sharing an end; leftover points are
// ignored. Each piece appends n + 1 points to out, which is not cleared, so joints appear twice: 7
// points with n = 200 add 402.
void FlattenBezier(const ElementRecord& element, std::vector<WorldPoint>& out, int n) {
    if (n <= 0) return;
    const std::vector<WorldPoint>& pts = element.Points;
    for (int i = 1; i <= element.PointCount() - 3; i += 3) {
        const WorldPoint P0 = pts[std::size_t(i)], P1 = pts[std::size_t(i + 1)];
        const WorldPoint P2 = pts[std::size_t(i + 2)], P3 = pts[std::size_t(i + 3)];
        // Coefficients of the cubic in powers of t; at t = 1 they and P0 add up to P3.
        const double c1x = 3.0 * P1.X - 3.0 * P0.X, c1y = 3.0 * P1.Y - 3.0 * P0.Y;
        const double c2x = 3.0 * P0.X - 6.0 * P1.X + 3.0 * P2.X;
        const double c2y = 3.0 * P0.Y - 6.0 * P1.Y + 3.0 * P2.Y;
        const double c3x = -double(P0.X) + 3.0 * P1.X - 3.0 * P2.X + P3.X;
        const double c3y = -double(P0.Y) + 3.0 * P1.Y - 3.0 * P2.Y + P3.Y;
        out.reserve(out.size() + std::size_t(n) + 1);
        for (int k = 0; k <= n; ++k) {
            const double t = (1.0 / n) * k;
            out.push_back(roundedPoint(c3x * t * t * t + c2x * t * t + c1x * t + P0.X,
                                       c3y * t * t * t + c2y * t * t + c1y * t + P0.Y));
        }
    }
}

namespace {

// Degenerate divisions (no length, or a step that rounds to 0) put every slot on the
// element's first point: the snap and grip code then offers the one place the element has,
// and never divides by zero.
DivisionResult allAtFirstPoint(const ElementRecord& e, int n) {
    // The caller must have checked that point 1 exists.
    DivisionResult r;
    r.DivisionCount = n + 1;
    r.DivisionPoints.assign(std::size_t(n) + 2, e.Points[1]);
    r.DivisionPoints[0] = WorldPoint{};
    return r;
}

// Slot 1 is the centre and slots 2 to n + 1 go counterclockwise from angle 0. With n = 4 and
// radius 100 about the origin they are (100,0), (0,100), (-100,0) and (0,-100).
DivisionResult divideCircle(const ElementRecord& e, int n) {
    DivisionResult r;
    if (!hasPoint(e, 2)) return r;
    const WorldPoint centre = e.Points[0];
    const double radius = RadiusFromCorners(e.Points[2], e.Points[1]);
    r.DivisionCount = n + 1;
    r.DivisionPoints.resize(std::size_t(n) + 2);
    r.DivisionPoints[1] = centre;
    for (int k = 0; k < n; ++k)
        r.DivisionPoints[std::size_t(k) + 2] = pointAlong(centre, k * kTwoPi / n, radius);
    return r;
}

// Slot 1 is the centre, 2 the start, 3 the end, and the n - 1 inner points follow from slot 4.
// ComputeElementBox relies on this order.
DivisionResult divideArc(const ElementRecord& e, int n) {
    DivisionResult r;
    if (!hasPoint(e, 4)) return r;
    const WorldPoint centre = e.Points[0], start = e.Points[3], end = e.Points[4];
    const double radius = RadiusFromCorners(e.Points[2], e.Points[1]);
    const double s = DirectionAngle(centre, start), en = DirectionAngle(centre, end);
    r.Work4 = s;
    r.Work5 = en;
    // An arc whose end angle is not above its start angle runs through angle 0: from 270 to 90
    // degrees it spans 180. Equal angles make a full turn.
    const double step = s >= en ? (kTwoPi - s + en) / n : (en - s) / n;
    r.DivisionCount = n + 2;
    r.DivisionPoints.resize(std::size_t(n) + 3);
    r.DivisionPoints[1] = centre;
    r.DivisionPoints[2] = start;
    r.DivisionPoints[3] = end;
    for (int k = 1; k <= n - 1; ++k)
        r.DivisionPoints[std::size_t(k) + 3] = pointAlong(centre, s + k * step, radius);
    return r;
}

// Slots 1 to n lie one step apart along the path, ending at its last point; slot n + 1 holds the
// first point. For (0,0), (30,0), (30,70) and n = 2 the step is 50 and the slots are (30,20),
// (30,70) and (0,0).
DivisionResult dividePolyline(const ElementRecord& e, int n) {
    if (!hasPoint(e, 1)) return {};
    const int count = e.PointCount();
    double total = 0;
    for (int i = 1; i < count; ++i) total += PointDistance(e.Points[std::size_t(i)], e.Points[std::size_t(i) + 1]);
    const double step = total / n;
    if (!(step > 0)) return allAtFirstPoint(e, n);

    DivisionResult r;
    r.DivisionCount = n + 1;
    r.DivisionPoints.resize(std::size_t(n) + 2);
    int slot = 0;
    double carried = 0;
    for (int i = 1; i < count && slot < n; ++i) {
        const WorldPoint from = e.Points[std::size_t(i)], to = e.Points[std::size_t(i) + 1];
        const double len = PointDistance(from, to);
        // Counts the steps that fit, rounded to thousandths so that a tiny shortfall does not lose
        // a point: with step 100, a length of 99.96 counts as one step.
        const double q = std::nearbyint(1000 * (carried + len) / step) / 1000;
        if (q < 1) {
            carried += len;
            continue;
        }
        const int k = int(std::min(std::floor(q), double(n)));
        const double angle = DirectionAngle(from, to);
        WorldPoint at = from;
        for (int j = 0; j < k && slot < n; ++j) {
            // Only the first point on a segment is shortened by the length carried over from
            // earlier segments.
            at = pointAlong(at, angle, j == 0 ? step - carried : step);
            r.DivisionPoints[std::size_t(++slot)] = at;
        }
        carried = (carried + len) - k * step;
    }
    // Rounding can leave the end point unplaced; it belongs in the remaining slots.
    while (slot < n) r.DivisionPoints[std::size_t(++slot)] = e.Points[std::size_t(count)];
    r.DivisionPoints[std::size_t(n) + 1] = e.Points[1];
    return r;
}

// Unlike dividePolyline, slot 1 holds the first point and slot n + 1 the last. The curve is
// sampled at 500 * n steps per piece, and the sample nearest below or at each distance stands in
// for the exact point.
DivisionResult divideBezier(const ElementRecord& e, int n) {
    if (!hasPoint(e, 1)) return {};
    const long long steps = 500LL * n;
    if (steps > INT_MAX) return {};
    std::vector<WorldPoint> flat;
    FlattenBezier(e, flat, int(steps));
    std::vector<double> seg(flat.size() > 1 ? flat.size() - 1 : 0);
    double total = 0;
    for (std::size_t j = 0; j < seg.size(); ++j) total += seg[j] = PointDistance(flat[j], flat[j + 1]);
    // The step is a whole number of units, so a curve averaging less than half a unit per part
    // falls to allAtFirstPoint.
    const double step = std::nearbyint(total / n);
    if (!(step > 0)) return allAtFirstPoint(e, n);

    DivisionResult r;
    r.DivisionCount = n + 1;
    r.DivisionPoints.resize(std::size_t(n) + 2);
    r.DivisionPoints[1] = e.Points[1];
    int slot = 1;
    double run = 0;
    for (std::size_t j = 0; j < flat.size() && slot < n; ++j) {
        double ahead = run;
        for (std::size_t a = j; a < j + 2 && a < seg.size(); ++a) ahead += seg[a];
        // Looks up to two samples ahead, so the chosen sample lies at most about two samples
        // before its target. The old slot number is the multiple of step sought: slot 1 seeks one
        // step and fills slot 2.
        if (ahead >= slot * step) r.DivisionPoints[std::size_t(++slot)] = flat[j];
        if (j < seg.size()) run += seg[j];
    }
    const WorldPoint last = e.Points[std::size_t(e.PointCount())];
    while (slot < n) r.DivisionPoints[std::size_t(++slot)] = last;
    r.DivisionPoints[std::size_t(n) + 1] = last;
    return r;
}

}  // namespace

// Valid slots are 1 to DivisionCount, whose number depends on the kind: n + 2 for an arc, n + 1
// for the others. A count of 0 means that the element could not be divided.
DivisionResult DivideElement(const ElementRecord& element, int n) {
    if (n <= 0) return {};
    switch (element.Kind) {
    case ElementKind::Circle:
        return divideCircle(element, n);
    case ElementKind::Arc:
        return divideArc(element, n);
    case ElementKind::Line:
    case ElementKind::Box:
        return dividePolyline(element, n);
    case ElementKind::Ellipse:
    case ElementKind::Curve:
        return divideBezier(element, n);
    default:
        return {};
    }
}

// Gives the index range of points that hold coordinates, point 0 included except for fills, whose
// point 0 and ring table are skipped. A negative PointCount() leaves last below first, and point 0
// is then not read.
CoordinateRange CoordinatePoints(const ElementRecord& r) {
    const int n = r.PointCount();
    if (r.Kind == ElementKind::Text) return {0, std::min(4, n)};
    if (r.Kind == ElementKind::Fill) return {n >= 0 ? std::max(r.Points[0].Y, 0) : 0, n};
    return {0, n};
}

// Keeps two decimals: 1.237 becomes 1.24, and a very small factor can become 0.
double RoundedScaleFactor(double f) { return double(vbRound(100 * f)) / 100; }

// Unions the stored boxes, which must be current. A page without content gives no value rather
// than an inverted box, so callers can tell it apart.
std::optional<BoxRect> ContentBox(const ElementList& page, int count) {
    std::optional<BoxRect> box;
    for (int i = 1; i <= count && i < int(page.Items.size()); ++i) {
        const ElementRecord& r = page[i];
        if (r.Kind == ElementKind::HeaderRecord || r.Kind == ElementKind::Deleted) continue;
        const BoxRect& b = r.Box;
        if (!box) box = b;
        else box = BoxRect{std::min(box->Left, b.Left), std::max(box->Top, b.Top), std::max(box->Right, b.Right),
                           std::min(box->Bottom, b.Bottom)};
    }
    return box;
}
