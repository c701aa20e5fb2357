/*
 * Answers where points lie against road edges and lengthens edges across the sheet. PointInQuad
 * takes the border of a band from PointNearSegment and its interior from LineYAtX and LineXAtY;
 * SameSideOfLine rests on LineYAtX for slanted lines. No state is kept between calls, and only
 * SetBoxFromEndPoints changes a record.
 */
#include "tools/road_geometry.h"

#include "model/geometry.h"

#include <algorithm>
#include <cmath>

namespace {

int sign(double v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }

bool between(double v, double a, double b) { return std::min(a, b) <= v && v <= std::max(a, b); }
bool strictlyBetween(double v, double a, double b) { return std::min(a, b) < v && v < std::max(a, b); }

// One coordinate of an axis-parallel segment pushed `d` beyond both ends and kept on the
// sheet: where one end would pass an edge, it stops there and the other end goes as far
// beyond its own end as that one could.
void extendAlongAxis(std::int32_t v1, std::int32_t v2, std::int32_t d, int limit, std::int32_t& a, std::int32_t& b) {
    if (v2 < v1) {
        // With limit 121992 and d 10000, a segment from 115000 down to 100000 gets a = 121992, a
        // gain of 6992, so b = 100000 - 6992 = 93008.
        if (v1 + d > limit) {
            a = limit;
            b = v2 - (limit - v1);
        } else if (v2 - d < 0) {
            b = 0;
            a = v1 + d;
        } else {
            a = v1 + d;
            b = v2 - d;
        }
    } else if (v2 + d > limit) {
        b = limit;
        a = v1 - (limit - v2);
    } else {
        a = std::max(v1 - d, 0);
        b = v2 + d;
    }
}

}  // namespace

std::int32_t LineYAtX(double x1, double y1, double x2, double y2, double x) {
    if (y1 == y2) return roundToLong(y1);
    if (x1 == x2) return 0;
    return roundToLong(y1 + (x - x1) * (y2 - y1) / (x2 - x1));
}

std::int32_t LineXAtY(double x1, double y1, double x2, double y2, double y) {
    if (x1 == x2) return roundToLong(x1);
    if (y1 == y2) return 0;
    return roundToLong(x1 + (y - y1) * (x2 - x1) / (y2 - y1));
}

bool SameSideOfLine(WorldPoint p1, WorldPoint p2, WorldPoint a, WorldPoint b) {
    if (p1.Y == p2.Y) return sign(double(p1.Y) - a.Y) == sign(double(p1.Y) - b.Y);
    if (p1.X == p2.X) return sign(double(p1.X) - a.X) == sign(double(p1.X) - b.X);
    // The line's y is rounded to a whole unit before the comparison, so a point less than half a
    // unit off counts as on the line: for (0, 0)-(3, 1), the point (1, 0) does.
    const double ya = LineYAtX(p1.X, p1.Y, p2.X, p2.Y, a.X), yb = LineYAtX(p1.X, p1.Y, p2.X, p2.Y, b.X);
    return sign(a.Y - ya) == sign(b.Y - yb);
}

bool PointNearSegment(WorldPoint p, WorldPoint a, WorldPoint b) {
    const double px = p.X, py = p.Y, x1 = a.X, y1 = a.Y, x2 = b.X, y2 = b.Y;
    if (y1 == y2) return py == y1 && strictlyBetween(px, x1, x2);
    if (x1 == x2) return px == x1 && strictlyBetween(py, y1, y2);
    if ((x1 > px && x2 > px) || (x1 < px && x2 < px)) return false;
    // The cross product over 15 against the length: farther than 15 units from the line.
    const double cross = std::fabs((px - x1) / 15 * (y2 - y1) - (py - y1) / 15 * (x2 - x1));
    // The root is the segment's length. For (0, 0)-(300, 400) it is 500, so a cross product up to
    // 7500 passes, which is a distance of 15.
    if (cross > 100 * std::sqrt(std::pow((y2 - y1) / 100, 2) + std::pow((x1 - x2) / 100, 2))) return false;
    return between(py, y1, y2);
}

bool PointInQuad(WorldPoint p1, WorldPoint p2, WorldPoint p3, WorldPoint p4, WorldPoint p) {
    // Sides 1-3 and 2-4 close the band, so point 1 must be opposite 3 and point 2 opposite 4.
    if (PointNearSegment(p, p1, p2) || PointNearSegment(p, p3, p4) || PointNearSegment(p, p1, p3) ||
        PointNearSegment(p, p2, p4))
        return true;
    // Edges parallel to an axis are tested only across the band, not along it.
    if (p1.X == p2.X && p3.X == p4.X) return strictlyBetween(p.X, p1.X, p3.X);
    if (p1.Y == p2.Y && p3.Y == p4.Y) return strictlyBetween(p.Y, p1.Y, p3.Y);
    const double yA = LineYAtX(p1.X, p1.Y, p2.X, p2.Y, p.X), yB = LineYAtX(p3.X, p3.Y, p4.X, p4.Y, p.X);
    if (!between(p.Y, yA, yB)) return false;
    const double xA = LineXAtY(p1.X, p1.Y, p3.X, p3.Y, p.Y), xB = LineXAtY(p2.X, p2.Y, p4.X, p4.Y, p.Y);
    return between(p.X, xA, xB);
}

ExtendedSegment ExtendSegmentOnSheet(WorldPoint p1, WorldPoint p2, int limit) {
    constexpr std::int32_t d = 10000;
    ExtendedSegment r{p1, p2};
    if (p1.X == p2.X) {
        extendAlongAxis(p1.Y, p2.Y, d, limit, r.a.Y, r.b.Y);
        return r;
    }
    if (p1.Y == p2.Y) {
        extendAlongAxis(p1.X, p2.X, d, limit, r.a.X, r.b.X);
        return r;
    }
    const double dx = double(p2.X) - p1.X, dy = double(p2.Y) - p1.Y;
    const int s = dx > 0 ? 1 : -1;
    // Dividing by the absolute dx leaves the direction in y to dy: (20000, 20000)-(20200, 20100)
    // becomes (10000, 15000)-(30200, 25100).
    r.a = {roundToLong(p1.X - double(d) * s), roundToLong(p1.Y - dy * d / std::fabs(dx))};
    r.b = {roundToLong(p2.X + double(d) * s), roundToLong(p2.Y + dy * d / std::fabs(dx))};
    return r;
}

void SetBoxFromEndPoints(ElementRecord& r) {
    if (r.PointCount() < 2) return;
    const WorldPoint a = r.Points[1], b = r.Points[2];
    // The larger y comes second and the smaller fourth, whichever way the segment was drawn.
    r.Box = {std::min(a.X, b.X), std::max(a.Y, b.Y), std::max(a.X, b.X), std::min(a.Y, b.Y)};
}
