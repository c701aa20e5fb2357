/*
 * Works out crossings, corners and cut pieces for trimming lines, polylines, circles and arcs,
 * from plain points and element records. Corners go in steps: FindEdgeCorner finds the corner,
 * OpenCorner its angle, and ShapeFillet or ShapeChamfer takes both. Circle cuts compare directions
 * seen from the centre and build their pieces with ArcBetween. Results come back as new values;
 * MoveNearerEndOnto alone changes the record it is given. PointCount leaves out slot 0, which
 * holds a circle's centre or repeats a line's start.
 */
#include "editing/trim_geometry.h"

#include "model/geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

WorldPoint along(WorldPoint from, double angle, double distance) {
    return roundedPoint(from.X + distance * std::cos(angle), from.Y + distance * std::sin(angle));
}

bool withinTwentyNine(WorldPoint a, WorldPoint b) {
    return std::llabs(std::int64_t(a.X) - b.X) <= 29 && std::llabs(std::int64_t(a.Y) - b.Y) <= 29;
}

// The segment's bounding box widened by one unit on every side.
bool nearSegmentBox(WorldPoint p, WorldPoint a, WorldPoint b) {
    const std::int64_t x = p.X, y = p.Y;
    return std::min(a.X, b.X) - 1LL <= x && x <= std::max(a.X, b.X) + 1LL && std::min(a.Y, b.Y) - 1LL <= y &&
           y <= std::max(a.Y, b.Y) + 1LL;
}

// The two points where the infinite line through a and b meets the circle, in the order
// the crossing search takes them; nullopt when the line passes the circle by.
std::optional<std::array<WorldPoint, 2>> lineCircle(WorldPoint a, WorldPoint b, WorldPoint C, double r) {
    // A vertical line has no slope, so it is solved apart. With the centre on or right of it the
    // upper crossing comes first, otherwise the lower.
    if (a.X == b.X) {
        const double d = double(C.X) - a.X;
        if (std::fabs(d) > r) return std::nullopt;
        const double h = std::sqrt(std::max(0.0, r * r - d * d));
        const double g = d >= 0 ? 1 : -1;
        return std::array<WorldPoint, 2>{WorldPoint{a.X, roundToLong(C.Y + g * h)},
                                         WorldPoint{a.X, roundToLong(C.Y - g * h)}};
    }
    const double dx = double(b.X) - a.X;
    const double k = (double(b.Y) - a.Y) / dx;
    const double c0 = double(roundToLong((double(b.X) * a.Y - double(a.X) * b.Y) / dx));
    // d is the signed distance from centre to line, positive when the line passes above the
    // centre. For a line along y = 0, centre (5, -3) and radius 5, d is 3, h is 4, the foot is (5,
    // 0), and the crossings are (1, 0) and (9, 0).
    const double d = (k * C.X - C.Y + c0) / std::sqrt(k * k + 1);
    if (std::fabs(d) > r) return std::nullopt;
    const double h = std::sqrt(std::max(0.0, r * r - d * d));
    const double s = d == 0 ? r : (d > 0 ? h : -h);
    double theta = DirectionAngle(a, b);
    // A leftward line is turned round, so (ux, uy) points right along the line and (nx, ny) up
    // across it, whichever way a and b were given.
    if (theta > kHalfPi && theta < kThreeHalfPi) theta += kPi;
    const double ux = std::fabs(std::cos(theta)), uy = std::sin(theta);
    const double nx = -std::sin(theta), ny = std::fabs(std::cos(theta));
    const double fx = C.X + d * nx, fy = C.Y + d * ny;
    return std::array<WorldPoint, 2>{roundedPoint(fx - s * ux, fy - s * uy), roundedPoint(fx + s * ux, fy + s * uy)};
}

}  // namespace

WorldPoint CircleCentre(const ElementRecord& circle) {
    return circle.Points.empty() ? WorldPoint{} : circle.Points[0];
}

double CircleRadius(const ElementRecord& circle) {
    if (circle.PointCount() < 2) return 0;
    return RadiusFromCorners(circle.Points[1], circle.Points[2]);
}

bool ArcHoldsDirection(double phi, double s, double e) {
    if (s < e) return s <= phi && phi <= e;
    if (s > e) return phi >= s || phi <= e;
    return false;
}

bool ArcHoldsDirectionLoosely(double phi, double s, double e, double slack) {
    if (s < e) return phi - s >= -slack && e - phi >= -slack;
    // With s equal to e, one of the two differences is zero or more for every phi, so a
    // zero-length arc holds all directions.
    return phi - s >= -slack || e - phi >= -slack;
}

std::pair<double, double> ArcDirections(const ElementRecord& arc) {
    if (arc.PointCount() < 4) return {0, 0};
    const WorldPoint c = arc.Points[0];
    return {DirectionAngle(c, arc.Points[3]), DirectionAngle(c, arc.Points[4])};
}

SegmentCircleCrossings CrossSegmentWithCircle(WorldPoint a, WorldPoint b, const ElementRecord& circle) {
    SegmentCircleCrossings out;
    // The ends stay as a fallback: with one crossing, points[1] still holds b, so count must be
    // read first. A line that just touches the circle yields the same point twice.
    out.points = {a, b};
    const WorldPoint C = CircleCentre(circle);
    const auto line = lineCircle(a, b, C, CircleRadius(circle));
    if (!line) return out;
    std::vector<WorldPoint> kept;
    for (const WorldPoint& p : *line)
        if (nearSegmentBox(p, a, b)) kept.push_back(p);
    if (circle.Kind == ElementKind::Arc && !kept.empty()) {
        const auto [s, e] = ArcDirections(circle);
        std::erase_if(kept, [&](WorldPoint p) { return !ArcHoldsDirection(DirectionAngle(C, p), s, e); });
    }
    out.count = int(kept.size());
    for (int i = 0; i < out.count; ++i) out.points[std::size_t(i)] = kept[std::size_t(i)];
    return out;
}

std::optional<std::array<WorldPoint, 2>> CrossCircles(WorldPoint A, double rA, WorldPoint B, double rB) {
    const double D = PointDistance(A, B);
    if (D > rA + rB || D < std::fabs(rA - rB)) return std::nullopt;
    // Coinciding centres meet everywhere or nowhere, and a circle of radius 0 is a point:
    // neither has two crossings to cut between.
    if (D == 0 || rA <= 0 || rB <= 0) return std::nullopt;
    // The law of cosines gives the angle at A; m is then the distance from A to the common chord
    // and h half that chord. With both radii 5 and centres (0, 0) and (6, 0), cosA is 0.6, m is 3,
    // h is 4, and the crossings are (3, 4) and (3, -4).
    const double cosA = (D * D + rA * rA - rB * rB) / (2 * D * rA);
    const double m = rA * cosA;
    const double h = rA * std::sqrt(std::max(0.0, 1 - cosA * cosA));
    double psi = 0;
    if (B.X == A.X) {
        psi = B.Y > A.Y ? kHalfPi : kThreeHalfPi;
    } else {
        psi = std::atan((double(B.Y) - A.Y) / (double(B.X) - A.X));
        if (B.X < A.X) psi += kPi;
    }
    const double mx = A.X + m * std::cos(psi), my = A.Y + m * std::sin(psi);
    const double lx = -std::sin(psi) * h, ly = std::cos(psi) * h;
    return std::array<WorldPoint, 2>{roundedPoint(mx + lx, my + ly), roundedPoint(mx - lx, my - ly)};
}

std::optional<EdgeCorner> FindEdgeCorner(WorldPoint f1, WorldPoint f2, WorldPoint s1, WorldPoint s2) {
    if (withinTwentyNine(f1, s1)) return EdgeCorner{f1, f2, s2};
    if (withinTwentyNine(f2, s1)) return EdgeCorner{f2, f1, s2};
    if (withinTwentyNine(f1, s2)) return EdgeCorner{f1, f2, s1};
    if (withinTwentyNine(f2, s2)) return EdgeCorner{f2, f1, s1};
    return std::nullopt;
}

std::optional<CornerOpening> OpenCorner(const EdgeCorner& corner) {
    CornerOpening o;
    o.a1 = DirectionAngle(corner.C, corner.A);
    o.a2 = DirectionAngle(corner.C, corner.B);
    // The difference is folded so that theta is the smaller angle between the edges. With a1 = 6.0
    // and a2 = 0.5, d is -5.5, so the last branch gives theta = 0.5 + 6.283 - 6.0 = 0.783 and J =
    // 6.0.
    const double d = o.a2 - o.a1;
    // Directions that differ by nothing or by a half turn, up to the last bits of the
    // arithmetic, are one line.
    if (std::fabs(d) < 1e-9 || std::fabs(std::fabs(d) - kPi) < 1e-9) return std::nullopt;
    if (d > 0 && d <= kPi) {
        o.theta = d;
        o.J = o.a1;
    } else if (d < 0 && -d <= kPi) {
        o.theta = -d;
        o.J = o.a2;
    } else if (d > kPi) {
        o.theta = o.a1 + kTwoPi - o.a2;
        o.J = o.a2;
    } else {
        o.theta = o.a2 + kTwoPi - o.a1;
        o.J = o.a1;
    }
    return o;
}

// R is measured along the edges and is not the arc radius. In a right-angled corner with R = 1000
// the radius is 1000 and the centre lies 1000 / cos(45°), about 1414, from the corner. After a
// fault the points are not worked out, so read fault first.
FilletShape ShapeFillet(const EdgeCorner& corner, const CornerOpening& o, int R, double UnitsPerPixelX) {
    FilletShape f;
    const WorldPoint C = corner.C;
    if (PointDistance(C, corner.A) < R || PointDistance(C, corner.B) < R) {
        f.fault = CornerFault::EdgeTooShort;
        return f;
    }
    // The upper limit keeps theta / 2 clear of a quarter turn, where tan grows without bound and
    // the division by cos below breaks down.
    if (o.theta > 2.8015926535 || o.theta < 0.08) {
        f.fault = CornerFault::AngleOutOfRange;
        return f;
    }
    f.radius = R * std::tan(o.theta / 2);
    if (f.radius < 100) {
        f.fault = CornerFault::RadiusTooSmall;
        return f;
    }
    f.T1 = along(C, o.a1, R);
    f.T2 = along(C, o.a2, R);
    f.M = along(C, o.J + o.theta / 2, R / std::cos(o.theta / 2));
    // Two pixels short of the tangent points, but never past the corner: at a wide zoom a
    // small fillet would otherwise push the cut edges out beyond each other.
    const double shorter = std::max(0.0, R - 2 * UnitsPerPixelX);
    f.T1cut = along(C, o.a1, shorter);
    f.T2cut = along(C, o.a2, shorter);
    return f;
}

ChamferShape ShapeChamfer(const EdgeCorner& corner, const CornerOpening& o, int S, double alpha) {
    ChamferShape c;
    // The law of sines in the triangle of corner, P1 and P2, whose angle at P2 is π - theta -
    // alpha. With a right angle, S = 1000 and alpha = 30°, d2 is 1000 * 0.5 / 0.866, about 577.
    // Once theta and alpha exceed π together, the cut never meets the second edge.
    const double sine = std::sin(kPi - o.theta - alpha);
    const double d2 = sine > 0 ? S * std::sin(alpha) / sine : 0;
    const bool closes = sine > 0 && std::isfinite(d2) && d2 > 0;
    if (!closes || PointDistance(corner.C, corner.A) < S || PointDistance(corner.C, corner.B) < d2) {
        c.fault = CornerFault::EdgeTooShort;
        return c;
    }
    c.P1 = along(corner.C, o.a1, S);
    c.P2 = along(corner.C, o.a2, d2);
    return c;
}

int ChooseTrimEnd(WorldPoint X, WorldPoint click, const std::array<WorldPoint, 4>& ends) {
    if (std::llabs(std::int64_t(click.X) - X.X) < 10 && std::llabs(std::int64_t(click.Y) - X.Y) < 10) return -1;
    const double a0 = DirectionAngle(X, click);
    int best = -1;
    double bestDiff = 0;
    for (int k = 0; k < 4; ++k) {
        if (ends[std::size_t(k)] == X) continue;
        const double diff = std::fabs(a0 - DirectionAngle(X, ends[std::size_t(k)]));
        if (best < 0 || diff < bestDiff) {
            best = k;
            bestDiff = diff;
        }
    }
    return best >= 0 && bestDiff <= 0.1 ? best : -1;
}

LinesCrossing CrossExtendedLines(WorldPoint a1, WorldPoint b1, WorldPoint a2, WorldPoint b2, int SheetExtent) {
    const SegmentExtension e1 = ExtendSegment(a1, b1), e2 = ExtendSegment(a2, b2);
    const SegmentIntersection x = IntersectSegments(e1.farBeyondA, e1.farBeyondB, e2.farBeyondA, e2.farBeyondB);
    LinesCrossing out;
    if (x.code != IntersectionCode::Crossing) return out;
    out.X = x.point;
    const bool inside = 0 < x.point.X && x.point.X < SheetExtent && 0 < x.point.Y && x.point.Y < SheetExtent;
    out.code = inside ? ExtendCode::Met : ExtendCode::OffSheet;
    return out;
}

// Box is left as it was; storing the line through trim::replaceRecord recomputes it.
void MoveNearerEndOnto(ElementRecord& line, WorldPoint X) {
    if (line.PointCount() < 2) return;
    if (PointDistance(line.Points[1], X) < PointDistance(line.Points[2], X)) {
        line.Points[0] = line.Points[1] = X;
    } else {
        line.Points[2] = X;
    }
}

bool ApartByTen(WorldPoint a, WorldPoint b) {
    return std::llabs(std::int64_t(a.X) - b.X) >= 10 || std::llabs(std::int64_t(a.Y) - b.Y) >= 10;
}

std::pair<ElementRecord, ElementRecord> SplitPolyline(const ElementRecord& e, int k, WorldPoint B) {
    const int n = e.PointCount();
    // Clamping to the last segment leaves an old vertex after B in the second piece. With n = 4
    // and k = 2 the pieces are points 0, 1, 2, B and B, B, 3, 4.
    k = std::clamp(k, 0, std::max(n - 1, 0));
    ElementRecord first = e, second = e;
    first.Points.assign(e.Points.begin(), e.Points.begin() + k + 1);
    first.Points.push_back(B);
    // Point 0 of a line is its start, as in every line record: the second piece starts at B.
    second.Points.assign(2, B);
    for (int i = k + 1; i <= n; ++i) second.Points.push_back(e.Points[std::size_t(i)]);
    return {first, second};
}

ElementRecord ArcBetween(const ElementRecord& circle, WorldPoint start, WorldPoint end) {
    ElementRecord arc = circle;
    arc.Kind = ElementKind::Arc;
    arc.setPointCount(4);
    arc.Points[3] = start;
    arc.Points[4] = end;
    return arc;
}

ArcCut CutCircleAtCrossings(const ElementRecord& e, const std::vector<WorldPoint>& crossings, WorldPoint click) {
    ArcCut cut;
    const bool isArc = e.Kind == ElementKind::Arc;
    if (crossings.size() < 2 || e.PointCount() < (isArc ? 4 : 2)) return cut;
    const WorldPoint C = CircleCentre(e);
    // The click goes first, so that a crossing in the very direction of the click sorts
    // after it: the click then lies on the piece that begins at the crossing before it.
    struct Item {
        double dir;
        int crossing;   // -1 = the click
    };
    std::vector<Item> items{{DirectionAngle(C, click), -1}};
    for (int i = 0; i < int(crossings.size()); ++i) items.push_back({DirectionAngle(C, crossings[std::size_t(i)]), i});
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.dir < b.dir; });
    const int n = int(items.size());
    const int pos = int(std::find_if(items.begin(), items.end(), [](const Item& i) { return i.crossing < 0; }) - items.begin());
    // P and Q are the crossings on either side of the click. A click sorted first or last lies on
    // the piece through direction 0, bounded by the lowest and highest crossings. With crossings
    // at 1.0, 2.0 and 4.0, a click at 3.0 gives P = 2.0 and Q = 4.0; one at 5.0 gives P = 1.0 and
    // Q = 4.0.
    const bool inner = pos > 0 && pos < n - 1;
    const Item& iP = inner ? items[std::size_t(pos - 1)] : (pos == 0 ? items[1] : items[0]);
    const Item& iQ = inner ? items[std::size_t(pos + 1)] : (pos == 0 ? items[std::size_t(n - 1)] : items[std::size_t(n - 2)]);
    WorldPoint P = crossings[std::size_t(iP.crossing)], Q = crossings[std::size_t(iQ.crossing)];
    const double p = iP.dir, q = iQ.dir;

    if (e.Kind == ElementKind::Circle) {
        cut.kind = ArcCut::Replace;
        cut.first = inner ? ArcBetween(e, Q, P) : ArcBetween(e, P, Q);
        return cut;
    }
    const WorldPoint S = e.Points[3], E = e.Points[4];
    const auto [s, ee] = ArcDirections(e);
    if ((p == s && q == ee) || (p == ee && q == s)) return cut;
    const auto replace = [&](WorldPoint start, WorldPoint end) {
        cut.kind = ArcCut::Replace;
        cut.first = ArcBetween(e, start, end);
        return cut;
    };
    const double sT = PointDistance(S, click), eT = PointDistance(E, click);
    const double sP = PointDistance(S, P), sQ = PointDistance(S, Q), eP = PointDistance(E, P), eQ = PointDistance(E, Q);
    // A click nearer to an arc end than both crossings are drops that end piece. With sT = 10, sP
    // = 40, sQ = 90 and eT = 200, the arc from P to E remains.
    if (sT < eT) {
        if (sT < sP && sP < sQ) return replace(P, E);
        if (sT < sQ && sQ < sP) return replace(Q, E);
    } else if (eT < sT) {
        if (eT < eP && eP < eQ) return replace(S, P);
        if (eT < eQ && eQ < eP) return replace(S, Q);
    }
    // A crossing at an arc end leaves no piece on that side, so one arc remains. Exact comparison
    // works when both are the same point, as their directions come from the same calculation.
    if (p == s) return replace(Q, E);
    if (q == s) return replace(P, E);
    if (p == ee) return replace(S, Q);
    if (q == ee) return replace(S, P);
    // On an arc through direction 0, P can have the smaller direction yet come later along the
    // arc. With s = 5.0, ee = 1.0, p = 0.5 and q = 5.5, swapping leaves the pieces 5.0 to 5.5 and
    // 0.5 to 1.0.
    if (s > ee && p < ee && q > s) std::swap(P, Q);
    cut.kind = ArcCut::Split;
    cut.first = ArcBetween(e, S, P);
    cut.second = ArcBetween(e, Q, E);
    return cut;
}

ElementRecord KeepArcHoldingClick(const ElementRecord& circle, WorldPoint X1, WorldPoint X2, WorldPoint click) {
    const WorldPoint C = CircleCentre(circle);
    double d1 = DirectionAngle(C, X1), d2 = DirectionAngle(C, X2);
    WorldPoint lo = X1, hi = X2;
    if (d1 > d2) {
        std::swap(lo, hi);
        std::swap(d1, d2);
    }
    const double c = DirectionAngle(C, click);
    // Unlike CutCircleAtCrossings, this keeps the clicked piece. With crossings at 1.0 and 4.0, a
    // click at 2.0 keeps 1.0 to 4.0, and one at 5.0 keeps 4.0 through 0 to 1.0.
    return (c <= d1 || c >= d2) ? ArcBetween(circle, hi, lo) : ArcBetween(circle, lo, hi);
}
