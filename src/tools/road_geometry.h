// Line helpers of the road tools. A road segment is two parallel edge lines; the trimmer
// decides how two roads meet from where edge ends lie against the other road's band.
// Everything is in 32-bit world units; results are rounded half to even.
#pragma once

#include "common/element_record.h"

#include <cstdint>

// The text every road edge carries, and the colour RGB(0, 0, 100) of road edges.
inline QString RoadEdgeText() { return QStringLiteral("道路"); }
constexpr std::uint32_t kRoadEdgeColor = 6553600;

// The last coordinate of the square sheet at ruler ratio 1: 121992.
constexpr int kRoadSheetLimit = 121992;

// y of the line through (x1, y1)-(x2, y2) at x: y1 for a horizontal line, 0 for a vertical one.
std::int32_t LineYAtX(double x1, double y1, double x2, double y2, double x);
// x of that line at y: x1 for a vertical line, 0 for a horizontal one.
std::int32_t LineXAtY(double x1, double y1, double x2, double y2, double y);

// Whether a and b lie on the same side of the infinite line through 1-2. A point on the
// line is on the same side only as another point on the line.
bool SameSideOfLine(WorldPoint p1, WorldPoint p2, WorldPoint a, WorldPoint b);

// Whether p lies on a slanted segment or within 15 units of it (ends included), or exactly
// on an axis-parallel one strictly between its ends.
bool PointNearSegment(WorldPoint p, WorldPoint a, WorldPoint b);

// Whether p lies in or on the band of a road segment whose edges are 1-2 and 3-4.
bool PointInQuad(WorldPoint p1, WorldPoint p2, WorldPoint p3, WorldPoint p4, WorldPoint p);

// The segment lengthened at both ends: by 10000 units of x along a slanted line (no
// clamping), by 10000 units within 0..sheetLimit for a vertical or horizontal one. The
// sheet limit follows the ruler ratio (SheetExtent - 8); 121992 at ratio 1.
struct ExtendedSegment {
    WorldPoint a, b;
};
ExtendedSegment ExtendSegmentOnSheet(WorldPoint p1, WorldPoint p2, int sheetLimit = kRoadSheetLimit);

// Box of a record from its points 1 and 2 (a record with fewer points keeps its box).
void SetBoxFromEndPoints(ElementRecord& r);
