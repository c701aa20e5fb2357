// Invariant: the road line helpers give exactly the values the road trimmer decides by:
// LineYAtX/LineXAtY with their 0 for a line that has no such value, the 15-unit reach of
// PointNearSegment on slanted segments against exact hits on axis-parallel ones, the band
// test of PointInQuad, the side test, and ExtendSegmentOnSheet within the sheet.
#include "tools/road_geometry.h"

#include "editing/editing_fixture.h"

#include <gtest/gtest.h>

namespace {

// The two half-way cases are needed together: x = 1 gives 0.5, which rounding half up would turn
// into 1, and x = 3 gives 1.5, which truncation would turn into 1. Only rounding to even gives 0
// and 2.
TEST(RoadGeometryTest, LineValuesAtACoordinate) {
    EXPECT_EQ(LineYAtX(0, 0, 1000, 500, 400), 200);
    EXPECT_EQ(LineYAtX(0, 0, 1000, 500, 1), 0) << "0.5 rounds to even";
    EXPECT_EQ(LineYAtX(0, 0, 1000, 500, 3), 2) << "1.5 rounds to even";
    EXPECT_EQ(LineYAtX(5, 700, 900, 700, 123), 700) << "horizontal: y1";
    // The x asked for lies on the line itself and the answer is still 0, so a caller can't tell
    // this 0 from a real ordinate of 0 and has to check for a vertical line first.
    EXPECT_EQ(LineYAtX(300, 0, 300, 900, 300), 0) << "vertical: 0";
    EXPECT_EQ(LineXAtY(0, 0, 500, 1000, 400), 200);
    EXPECT_EQ(LineXAtY(300, 0, 300, 900, 55), 300) << "vertical: x1";
    EXPECT_EQ(LineXAtY(5, 700, 900, 700, 700), 0) << "horizontal: 0";
}

// The name becomes the suffix of the generated test name, so it must be unique in the table and
// hold only letters, digits and underscores.
struct NearCase {
    const char* name;
    WorldPoint p, a, b;
    bool near;
};
class PointNearSegmentTest : public ::testing::TestWithParam<NearCase> {};
TEST_P(PointNearSegmentTest, ReachDependsOnTheSegment) {
    const NearCase& c = GetParam();
    EXPECT_EQ(PointNearSegment(c.p, c.a, c.b), c.near);
}
INSTANTIATE_TEST_SUITE_P(Roads, PointNearSegmentTest, ::testing::Values(
    NearCase{"slanted_on", {500, 500}, {0, 0}, {1000, 1000}, true},
    NearCase{"slanted_end_included", {1000, 1000}, {0, 0}, {1000, 1000}, true},
    NearCase{"slanted_10_away", {507, 493}, {0, 0}, {1000, 1000}, true},
    NearCase{"slanted_20_away", {514, 486}, {0, 0}, {1000, 1000}, false},
    NearCase{"slanted_beyond_x", {1001, 1001}, {0, 0}, {1000, 1000}, false},
    NearCase{"horizontal_exact", {500, 100}, {0, 100}, {1000, 100}, true},
    NearCase{"horizontal_one_off", {500, 101}, {0, 100}, {1000, 100}, false},
    NearCase{"horizontal_at_end", {1000, 100}, {0, 100}, {1000, 100}, false},
    NearCase{"vertical_exact", {100, 500}, {100, 1000}, {100, 0}, true},
    NearCase{"vertical_at_end", {100, 0}, {100, 1000}, {100, 0}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RoadGeometryTest, BandOfARoadSegment) {
    // A slanted road: edges (0,0)-(1000,1000) and (0,400)-(1000,1400).
    const WorldPoint a1{0, 0}, a2{1000, 1000}, b1{0, 400}, b2{1000, 1400};
    // At x = 500 the edges stand at y = 500 and y = 900, so 700 is inside, 500 is on the lower
    // edge and 300 is below it.
    EXPECT_TRUE(PointInQuad(a1, a2, b1, b2, {500, 700}));
    EXPECT_TRUE(PointInQuad(a1, a2, b1, b2, {500, 500})) << "on an edge";
    EXPECT_FALSE(PointInQuad(a1, a2, b1, b2, {500, 300}));
    // At x = 1200 the prolonged edges would be at y = 1200 and y = 1600 with 1500 between them, so
    // only the closing side at x = 1000 can refuse this point.
    EXPECT_FALSE(PointInQuad(a1, a2, b1, b2, {1200, 1500})) << "beyond the closing side 2-4";
    // Axis-parallel roads: strictly between the edges.
    EXPECT_TRUE(PointInQuad({0, 0}, {1000, 0}, {0, 400}, {1000, 400}, {5000, 200})) << "only the edges' y count";
    EXPECT_FALSE(PointInQuad({0, 0}, {1000, 0}, {0, 400}, {1000, 400}, {500, 400 + 1}));
    EXPECT_TRUE(PointInQuad({0, 0}, {0, 1000}, {400, 0}, {400, 1000}, {200, 500}));
    EXPECT_FALSE(PointInQuad({0, 0}, {0, 1000}, {400, 0}, {400, 1000}, {-1, 500}));
}

TEST(RoadGeometryTest, SidesOfALine) {
    EXPECT_TRUE(SameSideOfLine({0, 0}, {1000, 1000}, {0, 500}, {300, 900}));
    EXPECT_FALSE(SameSideOfLine({0, 0}, {1000, 1000}, {0, 500}, {500, 0}));
    // A point on the line counts as a side of its own: it matches neither half-plane, but two
    // points on the line match each other, as the next check shows.
    EXPECT_FALSE(SameSideOfLine({0, 0}, {1000, 1000}, {500, 500}, {500, 0})) << "a point on the line";
    EXPECT_TRUE(SameSideOfLine({0, 0}, {1000, 1000}, {500, 500}, {700, 700}));
    // The x of 9000 is far past the segment's end, so the test is against the endless line: 0 and
    // -7 are both below y = 100.
    EXPECT_TRUE(SameSideOfLine({0, 100}, {1000, 100}, {5, 0}, {9000, -7}));
    EXPECT_FALSE(SameSideOfLine({100, 0}, {100, 1000}, {0, 5}, {200, 5}));
}

struct ExtendCase {
    const char* name;
    WorldPoint p1, p2, a, b;
};
class ExtendSegmentTest : public ::testing::TestWithParam<ExtendCase> {};
TEST_P(ExtendSegmentTest, LengthensBothEndsWithinTheSheet) {
    const ExtendCase& c = GetParam();
    const ExtendedSegment e = ExtendSegmentOnSheet(c.p1, c.p2);
    EXPECT_EQ(e.a, c.a);
    EXPECT_EQ(e.b, c.b);
}
// Each end moves 10000 units outwards if there is room. An end that would pass 121992 stops there
// and the other moves by the same shortened amount: 115000 gains 6992, so 100000 goes back to
// 93008. An end that would fall below 0 stops at 0 while the other still gets its full 10000.
// Slanted segments move 10000 in x, with y following the slope, and may leave the sheet, as -9000
// shows.
INSTANTIATE_TEST_SUITE_P(Roads, ExtendSegmentTest, ::testing::Values(
    ExtendCase{"horizontal_back_at_sheet_end", {121000, 500}, {5000, 500}, {121992, 500}, {4008, 500}},
    ExtendCase{"horizontal_back_near_zero", {50000, 500}, {5000, 500}, {60000, 500}, {0, 500}},
    ExtendCase{"horizontal_back_free", {50000, 500}, {20000, 500}, {60000, 500}, {10000, 500}},
    ExtendCase{"horizontal_forward_free", {5000, 500}, {20000, 500}, {0, 500}, {30000, 500}},
    ExtendCase{"horizontal_forward_at_sheet_end", {100000, 500}, {115000, 500}, {93008, 500}, {121992, 500}},
    ExtendCase{"vertical_down_at_sheet_end", {7, 115000}, {7, 50000}, {7, 121992}, {7, 43008}},
    ExtendCase{"vertical_down_near_zero", {7, 50000}, {7, 4000}, {7, 60000}, {7, 0}},
    ExtendCase{"vertical_up_free", {7, 5000}, {7, 30000}, {7, 0}, {7, 40000}},
    ExtendCase{"slanted", {1000, 1000}, {3000, 2000}, {-9000, -4000}, {13000, 7000}},
    ExtendCase{"slanted_backwards", {3000, 2000}, {1000, 1000}, {13000, 7000}, {-9000, -4000}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RoadGeometryTest, SheetLimitFollowsTheRulerRatio) {
    // The limit is 243992 here instead of 121992, so 200000 can move its full 10000.
    const ExtendedSegment e = ExtendSegmentOnSheet({200000, 500}, {150000, 500}, 2 * 122000 - 8);
    EXPECT_EQ(e.a, (WorldPoint{210000, 500})) << "a sheet twice as wide leaves room";
    EXPECT_EQ(e.b, (WorldPoint{140000, 500}));
}

TEST(RoadGeometryTest, BoxFromTheEndPoints) {
    ElementRecord r;
    r.Points = {{0, 0}, {500, 100}, {200, 900}};
    // Only Points[1] and Points[2] count: if Points[0] at (0, 0) were included, the left and
    // bottom sides would be 0. The box lists the smaller x, larger y, larger x and smaller y.
    SetBoxFromEndPoints(r);
    EXPECT_EQ(r.Box, (BoxRect{200, 900, 500, 100}));
}

}  // namespace
