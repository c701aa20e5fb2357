// Invariant: the trim geometry finds the crossings, corners, fillets, chamfers and cut
// pieces the trim tools build on, rounded as the drawing stores them, and an input that
// has no answer (coinciding or zero circles, a chamfer too wide for its corner, parallel
// edges) gives no result instead of NaN or a division by zero.
#include "editing/editing_fixture.h"
#include "editing/snap_list.h"
#include "editing/trim_geometry.h"
#include "model/geometry.h"
#include "paint/painter.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Checks the geometry behind the trim tools by calling it directly with literal coordinates,
// without clicks or message boxes. The corner tests follow the order the functions need:
// FindEdgeCorner yields the corner C with the far ends A and B, OpenCorner turns these into an
// opening, and ShapeFillet or ShapeChamfer takes both. The cutting tests pass crossings and a
// click to functions that hand back new arc records, and the last suite covers how found points
// enter the snap list. Circle records are built by hand, with the centre at index 0 and two
// opposite corners of the bounding square at 1 and 2.
ElementRecord circle(WorldPoint c, int r) {
    ElementRecord e;
    e.Kind = ElementKind::Circle;
    e.Points = {c, {c.X - r, c.Y + r}, {c.X + r, c.Y - r}};
    return e;
}

// The arc runs counter-clockwise from start to end with Y pointing up, so (21000, 20000) to
// (19000, 20000) around (20000, 20000) is the upper half. Swapping the two gives the lower half.
// The ends are stored as given, so callers must pass points that lie on the circle.
ElementRecord arc(WorldPoint c, int r, WorldPoint start, WorldPoint end) {
    ElementRecord e = circle(c, r);
    e.Kind = ElementKind::Arc;
    e.Points.push_back(start);
    e.Points.push_back(end);
    return e;
}

// ---- two circles ----

struct CirclesCase {
    const char* name;
    WorldPoint A;
    double rA;
    WorldPoint B;
    double rB;
    // Empty means that no crossing is expected. The two points are compared by index, so their
    // order is part of the expectation.
    std::optional<std::array<WorldPoint, 2>> want;
};

class CrossCirclesTest : public ::testing::TestWithParam<CirclesCase> {};

TEST_P(CrossCirclesTest, CrossingsOrNone) {
    const CirclesCase& c = GetParam();
    const auto got = CrossCircles(c.A, c.rA, c.B, c.rB);
    // This has to stop the test on a mismatch, because the comparisons below dereference the
    // expected value whenever a result came back.
    ASSERT_EQ(got.has_value(), c.want.has_value());
    if (got) {
        EXPECT_EQ((*got)[0], (*c.want)[0]);
        EXPECT_EQ((*got)[1], (*c.want)[1]);
    }
}

using P2 = std::array<WorldPoint, 2>;
// In "above" the centres are 1000 apart, so the crossings lie halfway, at Y 10500, and √(1000² -
// 500²) = 866 to either side: X 9134 and 10866. The first point is the one to the left when
// looking from A to B, which is why swapping the circles swaps the points. Touching circles give
// the same point twice. A zero radius gives no result even where that point lies on the other
// circle.
INSTANTIATE_TEST_SUITE_P(
    Cases, CrossCirclesTest,
    ::testing::Values(
        CirclesCase{"above", {10000, 10000}, 1000, {10000, 11000}, 1000, P2{{{9134, 10500}, {10866, 10500}}}},
        CirclesCase{"below_mirrored", {10000, 11000}, 1000, {10000, 10000}, 1000, P2{{{10866, 10500}, {9134, 10500}}}},
        CirclesCase{"tangent_outside", {10000, 10000}, 1000, {12000, 10000}, 1000, P2{{{11000, 10000}, {11000, 10000}}}},
        CirclesCase{"left_of_a", {12000, 10000}, 1000, {11000, 10000}, 1000, P2{{{11500, 9134}, {11500, 10866}}}},
        CirclesCase{"too_far", {10000, 10000}, 1000, {13000, 10000}, 1000, std::nullopt},
        CirclesCase{"one_inside_other", {10000, 10000}, 3000, {10500, 10000}, 1000, std::nullopt},
        CirclesCase{"same_centre_same_radius", {10000, 10000}, 1000, {10000, 10000}, 1000, std::nullopt},
        CirclesCase{"first_radius_zero_on_second", {10000, 10000}, 0, {11000, 10000}, 1000, std::nullopt},
        CirclesCase{"second_radius_zero_on_first", {10000, 10000}, 1000, {11000, 10000}, 0, std::nullopt},
        CirclesCase{"both_radius_zero_same_point", {10000, 10000}, 0, {10000, 10000}, 0, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- segment and circle ----

struct SegmentCase {
    // Cases that expect fewer than two crossings leave the unused points empty; the test does not
    // compare them.
    const char* name;
    WorldPoint a, b;
    ElementRecord e;
    int count;
    WorldPoint first, second;   // checked up to count
};

class SegmentCircleTest : public ::testing::TestWithParam<SegmentCase> {};

TEST_P(SegmentCircleTest, CrossingsInOrder) {
    const SegmentCase& c = GetParam();
    const SegmentCircleCrossings x = CrossSegmentWithCircle(c.a, c.b, c.e);
    ASSERT_EQ(x.count, c.count);
    // With a count of 0 the points still hold plausible coordinates, so a caller has to look at
    // the count before using them.
    if (c.count == 0) {
        EXPECT_EQ(x.points[0], c.a) << "no crossing leaves the segment's ends";
        EXPECT_EQ(x.points[1], c.b);
    }
    if (c.count >= 1) {
        EXPECT_EQ(x.points[0], c.first);
    }
    // When the first crossing is dropped, the second moves up to index 0, as in
    // "only_the_second_inside", where (21000, 20000) is the single result.
    if (c.count >= 2) {
        EXPECT_EQ(x.points[1], c.second);
    }
}

const WorldPoint kC{20000, 20000};
// The ends have a tolerance of one unit: the circle is met at X 19000, so a segment ending at
// 18999 counts and one ending at 18998 does not. The vertical segment is drawn upwards yet reports
// its upper crossing first, so the order there does not follow the drawing direction. On an arc,
// crossings outside its sweep are dropped: from 3π/2 through 0 to π/2, (21000, 20000) stays and
// (19000, 20000) goes.
INSTANTIATE_TEST_SUITE_P(
    Cases, SegmentCircleTest,
    ::testing::Values(
        SegmentCase{"vertical_through_centre", {20000, 18000}, {20000, 22000}, circle(kC, 1000), 2, {20000, 21000}, {20000, 19000}},
        SegmentCase{"vertical_miss", {21001, 18000}, {21001, 22000}, circle(kC, 1000), 0, {}, {}},
        SegmentCase{"tangent_gives_two_equal", {18000, 21000}, {22000, 21000}, circle(kC, 1000), 2, {20000, 21000}, {20000, 21000}},
        SegmentCase{"diagonal_through_centre", {19000, 19000}, {21000, 21000}, circle(kC, 1000), 2, {19293, 19293}, {20707, 20707}},
        SegmentCase{"one_unit_past_the_end", {18000, 20000}, {18999, 20000}, circle(kC, 1000), 1, {19000, 20000}, {}},
        SegmentCase{"two_units_past_the_end", {18000, 20000}, {18998, 20000}, circle(kC, 1000), 0, {}, {}},
        SegmentCase{"only_the_second_inside", {19500, 20000}, {23000, 20000}, circle(kC, 1000), 1, {21000, 20000}, {}},
        SegmentCase{"upper_arc_keeps_upper", {18000, 20500}, {22000, 20500}, arc(kC, 1000, {21000, 20000}, {19000, 20000}), 2, {19134, 20500}, {20866, 20500}},
        SegmentCase{"upper_arc_drops_lower", {18000, 19500}, {22000, 19500}, arc(kC, 1000, {21000, 20000}, {19000, 20000}), 0, {}, {}},
        SegmentCase{"arc_through_direction_zero", {18000, 20000}, {22000, 20000}, arc(kC, 1000, {20000, 19000}, {20000, 21000}), 1, {21000, 20000}, {}},
        SegmentCase{"zero_radius_circle", {18000, 20000}, {22000, 20000}, circle(kC, 0), 2, {20000, 20000}, {20000, 20000}},
        SegmentCase{"zero_length_segment", {20000, 20000}, {20000, 20000}, circle(kC, 1000), 0, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- corners ----

TEST(EdgeCorner, EndsUpTo29UnitsApartMeet) {
    const WorldPoint f1{10000, 10000}, f2{20000, 10000};
    // The gap is judged per axis: 29 units in both X and Y are a distance of about 41, yet the
    // ends meet, while 30 in X alone is refused below. C is the first edge's own end, not a point
    // between the two.
    const auto c = FindEdgeCorner(f1, f2, {10029, 10029}, {10029, 20000});
    ASSERT_TRUE(c);
    EXPECT_EQ(c->C, f1);
    EXPECT_EQ(c->A, f2);
    EXPECT_EQ(c->B, (WorldPoint{10029, 20000}));
    EXPECT_FALSE(FindEdgeCorner(f1, f2, {10030, 10000}, {10030, 20000}));
    const auto far = FindEdgeCorner(f1, f2, {5000, 5000}, {20000, 10000});
    ASSERT_TRUE(far) << "the first edge's end 2 with the second edge's end 2";
    EXPECT_EQ(far->C, f2);
    EXPECT_EQ(far->A, f1);
    EXPECT_EQ(far->B, (WorldPoint{5000, 5000}));
}

TEST(EdgeCorner, ParallelEdgesHaveNoOpening) {
    // Edges that point in opposite directions and edges that point the same way are both refused,
    // also when they lie diagonally.
    EXPECT_FALSE(OpenCorner({{10000, 10000}, {20000, 10000}, {1000, 10000}}));
    EXPECT_FALSE(OpenCorner({{10000, 10000}, {20000, 20000}, {30000, 30000}}));
    EXPECT_FALSE(OpenCorner({{10000, 10000}, {20000, 20000}, {5000, 5000}}));
    const auto o = OpenCorner({{10000, 10000}, {20000, 10000}, {10000, 20000}});
    ASSERT_TRUE(o);
    EXPECT_DOUBLE_EQ(o->theta, kHalfPi);
    EXPECT_DOUBLE_EQ(o->J, 0);
    // A lies at 3π/2 and B at 0, so a plain difference of the directions would be negative. The
    // sweep starts at J and has to be carried over the zero direction to give π/2.
    const auto across = OpenCorner({{10000, 10000}, {10000, 5000}, {20000, 10000}});
    ASSERT_TRUE(across) << "from 3π/2 counter-clockwise over 0 to 0";
    EXPECT_NEAR(across->theta, kHalfPi, 1e-9);
    EXPECT_DOUBLE_EQ(across->J, kThreeHalfPi);
}

// The first edge is fixed at 10000 units along X, and the second takes the angle and length under
// test. Its far end is rounded to whole units, so the angle measured later is slightly off the
// nominal one.
EdgeCorner cornerAt(double degrees, double lengthB = 10000) {
    const WorldPoint C{50000, 50000};
    const double a = degrees * kPi / 180;
    return {C, {60000, 50000}, {roundToLong(C.X + lengthB * std::cos(a)), roundToLong(C.Y + lengthB * std::sin(a))}};
}

TEST(Fillet, RightAngleTenMillimetres) {
    const EdgeCorner corner{{10000, 10000}, {20000, 10000}, {10000, 20000}};
    // The last two arguments are the distance from the corner to the tangent points and the world
    // units per pixel. The opening is dereferenced unchecked, which holds because these edges are
    // not parallel.
    const FilletShape f = ShapeFillet(corner, *OpenCorner(corner), 1000, 100);
    ASSERT_EQ(f.fault, CornerFault::None);
    EXPECT_NEAR(f.radius, 1000, 1e-6);
    EXPECT_EQ(f.T1, (WorldPoint{11000, 10000}));
    EXPECT_EQ(f.T2, (WorldPoint{10000, 11000}));
    EXPECT_EQ(f.M, (WorldPoint{11000, 11000}));
    EXPECT_EQ(f.T1cut, (WorldPoint{10800, 10000})) << "two pixels of 100 units short of the tangent point";
    EXPECT_EQ(f.T2cut, (WorldPoint{10000, 10800}));
}

TEST(Fillet, CutPointsNeverPassTheCorner) {
    const EdgeCorner corner{{10000, 10000}, {20000, 10000}, {10000, 20000}};
    // The edge would be cut at 400 - 2 * 305 = -210 units from the corner, that is beyond it, so
    // the cut stops at C.
    const FilletShape f = ShapeFillet(corner, *OpenCorner(corner), 400, 305);
    ASSERT_EQ(f.fault, CornerFault::None);
    EXPECT_EQ(f.T1, (WorldPoint{10400, 10000}));
    EXPECT_EQ(f.T1cut, corner.C) << "two pixels of 305 units are more than the setback";
    EXPECT_EQ(f.T2cut, corner.C);
}

TEST(Fillet, SixtyDegreesGivesTheTangentRadius) {
    const EdgeCorner corner = cornerAt(60);
    const FilletShape f = ShapeFillet(corner, *OpenCorner(corner), 1000, 100);
    ASSERT_EQ(f.fault, CornerFault::None);
    // The radius is the setback times the tangent of half the opening: 1000 * tan(30°) = 577.35.
    // The tolerance of 0.1 absorbs the rounding of the second edge's far end.
    EXPECT_NEAR(f.radius, 577.35, 0.1);
}

// Here R is the distance from the corner to the tangent points, not the resulting radius, which
// also depends on the angle.
struct FilletFaultCase {
    const char* name;
    double degrees;
    int R;
    double lengthB;
    int fault;
};
class FilletFaultTest : public ::testing::TestWithParam<FilletFaultCase> {};
TEST_P(FilletFaultTest, Refused) {
    const FilletFaultCase& c = GetParam();
    const EdgeCorner corner = cornerAt(c.degrees, c.lengthB);
    EXPECT_EQ(ShapeFillet(corner, *OpenCorner(corner), c.R, 100).fault, c.fault);
}
// At 5 degrees a setback of 1000 gives a radius of 1000 * tan(2.5°) = 44 units, under 1 mm, and
// 3000 gives 131, which passes. Both 5 and 160 degrees are still allowed. In the 160 case the
// rounded end (40603, 53420) makes the true angle about 160.001, so the upper limit needs a little
// slack. An edge is too short as soon as it is one unit below the setback, whether it is the first
// or the second.
INSTANTIATE_TEST_SUITE_P(
    Cases, FilletFaultTest,
    ::testing::Values(FilletFaultCase{"four_degrees", 4, 1000, 10000, CornerFault::AngleOutOfRange},
                      FilletFaultCase{"five_degrees_small_radius", 5, 1000, 10000, CornerFault::RadiusTooSmall},
                      FilletFaultCase{"five_degrees_big_setback", 5, 3000, 10000, CornerFault::None},
                      FilletFaultCase{"one_hundred_sixty", 160, 1000, 10000, CornerFault::None},
                      FilletFaultCase{"one_hundred_sixty_one", 161, 1000, 10000, CornerFault::AngleOutOfRange},
                      FilletFaultCase{"second_edge_too_short", 90, 1000, 999, CornerFault::EdgeTooShort},
                      FilletFaultCase{"setback_longer_than_first", 90, 10001, 20000, CornerFault::EdgeTooShort}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Chamfer, TenMillimetresAtFortyFiveDegrees) {
    const EdgeCorner corner{{10000, 10000}, {20000, 10000}, {10000, 20000}};
    // The angle is 0.785 and not π/4 on purpose of the expected value: with exactly π/4 both sides
    // would be 1000 and P2 would be (10000, 11000).
    const ChamferShape c = ShapeChamfer(corner, *OpenCorner(corner), 1000, 0.785);
    ASSERT_EQ(c.fault, CornerFault::None);
    EXPECT_EQ(c.P1, (WorldPoint{11000, 10000}));
    EXPECT_EQ(c.P2, (WorldPoint{10000, 10999})) << "d2 = 1000 sin 0.785 / sin(π/2 - 0.785) = 999.2";
}

// The corner is given in degrees but alpha, the bevel's angle at the first edge, in radians as
// ShapeChamfer takes it.
struct ChamferCase {
    const char* name;
    double cornerDegrees, alpha;
};
class ChamferRefusedTest : public ::testing::TestWithParam<ChamferCase> {};
TEST_P(ChamferRefusedTest, BevelThatCannotCloseTheCornerIsRefused) {
    const ChamferCase& c = GetParam();
    const EdgeCorner corner = cornerAt(c.cornerDegrees);
    const ChamferShape s = ShapeChamfer(corner, *OpenCorner(corner), 1000, c.alpha);
    EXPECT_EQ(s.fault, CornerFault::EdgeTooShort);
    // P1 depends on the typed side alone, yet it too stays at its default when the shape is
    // refused, so the points are usable only with CornerFault::None.
    EXPECT_EQ(s.P1, WorldPoint{}) << "nothing computed from an undefined side";
}
// The bevel closes a triangle whose third angle is 180 degrees minus the corner minus alpha. It is
// 0 for 90 and 90, -25 for 120 and 85, and about -4 for 150 and 0.6 rad. In the last case the
// triangle closes, but its second side is 1000 * tan(1.48), about 10980 units on an edge of 10000.
INSTANTIATE_TEST_SUITE_P(Cases, ChamferRefusedTest,
                         ::testing::Values(ChamferCase{"sine_zero", 90, kHalfPi},
                                           ChamferCase{"sine_negative", 120, 85 * kPi / 180},
                                           ChamferCase{"obtuse_wide_bevel", 150, 0.6},
                                           ChamferCase{"second_side_longer_than_edge", 90, 1.48}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- trim, extend, cut ----

struct TrimEndCase {
    const char* name;
    WorldPoint click;
    std::array<WorldPoint, 4> ends;
    int want;
};
class TrimEndTest : public ::testing::TestWithParam<TrimEndCase> {};
TEST_P(TrimEndTest, NearestDirection) {
    const TrimEndCase& c = GetParam();
    EXPECT_EQ(ChooseTrimEnd({5000, 5000}, c.click, c.ends), c.want);
}
// The ends are listed left, right, down, up around the crossing at (5000, 5000). In kTee the left
// end is the crossing itself, so that side has nothing to trim.
const std::array<WorldPoint, 4> kCross{{{1000, 5000}, {9000, 5000}, {5000, 1000}, {5000, 9000}}};
const std::array<WorldPoint, 4> kTee{{{5000, 5000}, {9000, 5000}, {5000, 1000}, {5000, 9000}}};
// The choice compares the direction from the crossing to the click with the direction to the ends.
// (8000, 5050) is 0.017 rad from the right end's direction 0 and is taken. (8000, 4950) is just as
// close, but its direction is near 2π and is not wrapped, so it gives -1. A click 9 units off on
// both axes is too near the crossing to have a direction.
INSTANTIATE_TEST_SUITE_P(
    Cases, TrimEndTest,
    ::testing::Values(TrimEndCase{"right_just_above", {8000, 5050}, kCross, 1},
                      TrimEndCase{"left", {2000, 5100}, kCross, 0},
                      TrimEndCase{"down", {5100, 2000}, kCross, 2},
                      TrimEndCase{"up", {4950, 8000}, kCross, 3},
                      TrimEndCase{"just_below_the_x_axis_has_no_wrap", {8000, 4950}, kCross, -1},
                      TrimEndCase{"diagonal_is_too_far_off", {7000, 7000}, kCross, -1},
                      TrimEndCase{"within_ten_units", {5009, 4991}, kCross, -1},
                      TrimEndCase{"end_on_the_crossing_is_skipped", {2000, 5000}, kTee, -1},
                      TrimEndCase{"tee_other_side", {8000, 5000}, kTee, 1}),
    [](const auto& info) { return std::string(info.param.name); });

struct ExtendCase {
    const char* name;
    WorldPoint a1, b1, a2, b2;
    int sheet;
    int code;
    WorldPoint X;
};
class ExtendTest : public ::testing::TestWithParam<ExtendCase> {};
TEST_P(ExtendTest, CrossingOfTheLongLines) {
    const ExtendCase& c = GetParam();
    const LinesCrossing x = CrossExtendedLines(c.a1, c.b1, c.a2, c.b2, c.sheet);
    EXPECT_EQ(x.code, c.code);
    // An OffSheet result still carries the computed crossing, so it is compared as well; without a
    // crossing X has no meaning.
    if (c.code != ExtendCode::NoCrossing) {
        EXPECT_EQ(x.X, c.X);
    }
}
// The sheet's borders count as outside: X 0 and X 122000 are OffSheet, while 121999 is Met. The
// limit is the argument passed in, so the same crossing at 122000 is accepted once the sheet is
// twice as large. A line of zero length has no direction and gives no crossing.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExtendTest,
    ::testing::Values(
        ExtendCase{"corner", {1000, 1000}, {2000, 1000}, {3000, 2000}, {3000, 3000}, kSheetSide, ExtendCode::Met, {3000, 1000}},
        ExtendCase{"parallel", {1000, 1000}, {2000, 1000}, {1000, 2000}, {2000, 2000}, kSheetSide, ExtendCode::NoCrossing, {}},
        ExtendCase{"collinear", {1000, 1000}, {2000, 1000}, {3000, 1000}, {4000, 1000}, kSheetSide, ExtendCode::NoCrossing, {}},
        ExtendCase{"on_left_edge", {1000, 1000}, {2000, 1000}, {0, 2000}, {0, 3000}, kSheetSide, ExtendCode::OffSheet, {0, 1000}},
        ExtendCase{"on_right_edge", {1000, 1000}, {2000, 1000}, {122000, 2000}, {122000, 3000}, kSheetSide, ExtendCode::OffSheet, {122000, 1000}},
        ExtendCase{"just_inside", {1000, 1000}, {2000, 1000}, {121999, 2000}, {121999, 3000}, kSheetSide, ExtendCode::Met, {121999, 1000}},
        ExtendCase{"inside_at_ratio_two", {1000, 1000}, {2000, 1000}, {122000, 2000}, {122000, 3000}, 2 * kSheetSide, ExtendCode::Met, {122000, 1000}},
        ExtendCase{"zero_length_line", {1000, 1000}, {1000, 1000}, {3000, 2000}, {3000, 3000}, kSheetSide, ExtendCode::NoCrossing, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Extend, NearerEndMovesAndPointZeroFollowsPointOne) {
    ElementRecord l;
    l.Kind = ElementKind::Line;
    l.Points = {{3000, 2000}, {3000, 2000}, {3000, 3000}};
    // Point 1 is 1000 units from the target and point 2 is 2000, so point 1 moves. Point 0 has to
    // move with it, because a line record repeats its first point there.
    MoveNearerEndOnto(l, {3000, 1000});
    EXPECT_EQ(l.Points, (std::vector<WorldPoint>{{3000, 1000}, {3000, 1000}, {3000, 3000}}));
    l.Points = {{1000, 1000}, {1000, 1000}, {5000, 1000}};
    MoveNearerEndOnto(l, {3000, 1000});
    EXPECT_EQ(l.Points[2], (WorldPoint{3000, 1000})) << "a tie moves point 2: the line is shortened";
}

TEST(CutCircle, ClickedPieceGoesTheRestStays) {
    const ElementRecord c = circle(kC, 1000);
    const std::vector<WorldPoint> x{{21000, 20000}, {19000, 20000}};
    // The crossings lie at directions 0 and π and the click at π/2, so the upper half is removed
    // and the kept arc starts at π and runs counter-clockwise back to 0.
    ArcCut cut = CutCircleAtCrossings(c, x, {20000, 21000});
    ASSERT_EQ(cut.kind, ArcCut::Replace);
    EXPECT_EQ(cut.first.Kind, ElementKind::Arc);
    EXPECT_EQ(cut.first.Points[3], (WorldPoint{19000, 20000})) << "the lower half is kept";
    EXPECT_EQ(cut.first.Points[4], (WorldPoint{21000, 20000}));
    cut = CutCircleAtCrossings(c, x, {20000, 19000});
    EXPECT_EQ(cut.first.Points[3], (WorldPoint{21000, 20000})) << "the upper half is kept";
    EXPECT_EQ(cut.first.Points[4], (WorldPoint{19000, 20000}));
    cut = CutCircleAtCrossings(c, x, {21000, 20000});
    EXPECT_EQ(cut.kind, ArcCut::Replace) << "a click in a crossing's own direction still gives both ends";
    EXPECT_EQ(cut.first.Points[3], (WorldPoint{21000, 20000}));
    EXPECT_EQ(cut.first.Points[4], (WorldPoint{19000, 20000}));
}

TEST(CutCircle, ArcIsShortenedSplitOrLeft) {
    const ElementRecord a = arc(kC, 1000, {21000, 20000}, {19000, 20000});
    // The arc is the upper half from 0 to 180 degrees, with crossings at 45 and 135. The clicks at
    // 20, 160 and 90 degrees therefore fall in the start, end and middle piece.
    const std::vector<WorldPoint> x{{20707, 20707}, {19293, 20707}};
    ArcCut cut = CutCircleAtCrossings(a, x, {20940, 20342});
    ASSERT_EQ(cut.kind, ArcCut::Replace) << "a click near the start cuts the start piece";
    EXPECT_EQ(cut.first.Points[3], (WorldPoint{20707, 20707}));
    EXPECT_EQ(cut.first.Points[4], (WorldPoint{19000, 20000}));
    cut = CutCircleAtCrossings(a, x, {19060, 20342});
    ASSERT_EQ(cut.kind, ArcCut::Replace) << "a click near the end cuts the end piece";
    EXPECT_EQ(cut.first.Points[3], (WorldPoint{21000, 20000}));
    EXPECT_EQ(cut.first.Points[4], (WorldPoint{19293, 20707}));
    cut = CutCircleAtCrossings(a, x, {20000, 21000});
    ASSERT_EQ(cut.kind, ArcCut::Split) << "a click between the crossings takes the middle out";
    EXPECT_EQ(cut.first.Points[3], (WorldPoint{21000, 20000}));
    EXPECT_EQ(cut.first.Points[4], (WorldPoint{20707, 20707}));
    EXPECT_EQ(cut.second.Points[3], (WorldPoint{19293, 20707}));
    EXPECT_EQ(cut.second.Points[4], (WorldPoint{19000, 20000}));
    const std::vector<WorldPoint> ends{{21000, 20000}, {19000, 20000}};
    // With crossings at both ends the clicked piece is the whole arc, so there is no cut to make.
    EXPECT_EQ(CutCircleAtCrossings(a, ends, {20000, 21000}).kind, ArcCut::None) << "crossings at its own ends";
}

TEST(CutCircle, KeepsTheArcHoldingTheClick) {
    const ElementRecord c = circle({10000, 10000}, 1000);
    const WorldPoint x1{9134, 10500}, x2{10866, 10500};
    // In contrast to CutCircleAtCrossings, the clicked piece is the one that stays. x1 lies at 150
    // degrees and x2 at 30, so the arc holding a click at 270 has to start at x1 and pass through
    // 0 to reach x2.
    ElementRecord kept = KeepArcHoldingClick(c, x1, x2, {10000, 9000});
    EXPECT_EQ(kept.Points[3], x1) << "the lower arc runs from the higher direction round to the lower";
    EXPECT_EQ(kept.Points[4], x2);
    kept = KeepArcHoldingClick(c, x1, x2, {10000, 11000});
    EXPECT_EQ(kept.Points[3], x2);
    EXPECT_EQ(kept.Points[4], x1);
    EXPECT_EQ(kept.Kind, ElementKind::Arc);
    // The record holds five points, but index 0, the centre, is not counted.
    EXPECT_EQ(kept.PointCount(), 4);
}

TEST(ArcDirection, LooseTestAllowsFiveThousandthsOfARadian) {
    EXPECT_TRUE(ArcHoldsDirectionLoosely(1.0 - 0.004, 1.0, 2.0, 0.005));
    EXPECT_FALSE(ArcHoldsDirectionLoosely(1.0 - 0.006, 1.0, 2.0, 0.005));
    EXPECT_TRUE(ArcHoldsDirectionLoosely(2.0 + 0.004, 1.0, 2.0, 0.005));
    EXPECT_FALSE(ArcHoldsDirectionLoosely(2.0 + 0.006, 1.0, 2.0, 0.005));
    // The arc runs from 6.0 over 2π to 0.5, so its start is numerically larger than its end, and a
    // plain start <= direction <= end test would reject 0.1.
    EXPECT_TRUE(ArcHoldsDirectionLoosely(0.1, 6.0, 0.5, 0.005)) << "through direction 0";
    EXPECT_FALSE(ArcHoldsDirectionLoosely(3.0, 6.0, 0.5, 0.005));
    EXPECT_FALSE(ArcHoldsDirection(1.0, 1.0, 1.0)) << "an arc with equal ends holds nothing";
}

TEST(SplitPolyline, BoxSideTwo) {
    ElementRecord box;
    box.Kind = ElementKind::Line;
    box.Points = {{1000, 1000}, {1000, 1000}, {9000, 1000}, {9000, 9000}, {1000, 9000}, {1000, 1000}};
    // Side 2 runs from Points[2] to Points[3], here (9000, 1000) to (9000, 9000). The cut point
    // ends the first piece and begins the second, so the two still touch.
    const auto [first, second] = SplitPolyline(box, 2, {9000, 5000});
    EXPECT_EQ(first.Points, (std::vector<WorldPoint>{{1000, 1000}, {1000, 1000}, {9000, 1000}, {9000, 5000}}));
    EXPECT_EQ(second.Points,
              (std::vector<WorldPoint>{{9000, 5000}, {9000, 5000}, {9000, 9000}, {1000, 9000}, {1000, 1000}}))
        << "point 0 of the second piece is its own start, as in every line record";
}

// ---- the snap list ----

struct TrimMergeCase {
    // The bound is the highest total at which new points are still appended to the existing ones.
    const char* name;
    int existing, added, bound;
    int count;
    bool replaced;
};
class MergeSnapTest : public ::testing::TestWithParam<TrimMergeCase> {};
TEST_P(MergeSnapTest, AppendsOrReplaces) {
    const TrimMergeCase& c = GetParam();
    PainterState st;
    // Index 0 is unused, so the list is one longer than its count. The filler (1, 1) differs from
    // the added points, which shows whether old entries survived.
    st.SnapPoints.assign(std::size_t(c.existing) + 1, WorldPoint{1, 1});
    st.SnapCount = c.existing;
    std::vector<WorldPoint> pts;
    for (int i = 0; i < c.added; ++i) pts.push_back({100 + i, 200});
    MergeSnapPoints(st, pts, c.bound);
    EXPECT_EQ(st.SnapCount, c.count);
    ASSERT_GE(int(st.SnapPoints.size()), st.SnapCount + 1);
    // New points go behind the old ones when appended, and start again at index 1 when they
    // replace the list.
    const int firstNew = c.replaced ? 1 : c.existing + 1;
    EXPECT_EQ(st.SnapPoints[std::size_t(firstNew)], (WorldPoint{100, 200}));
    if (!c.replaced && c.existing > 0) {
        EXPECT_EQ(st.SnapPoints[1], (WorldPoint{1, 1}));
    }
}
// 396 + 2 reaches 398 and is appended; 397 + 2 passes it, so the old points are thrown away and
// the count becomes 2. A separate cap of 400 limits what is stored: 450 points against a bound of
// 398 replace the list and leave 400, more than the bound itself.
INSTANTIATE_TEST_SUITE_P(Cases, MergeSnapTest,
                         ::testing::Values(TrimMergeCase{"trim_empty", 0, 2, 398, 2, false},
                                           TrimMergeCase{"trim_to_398", 396, 2, 398, 398, false},
                                           TrimMergeCase{"trim_past_398", 397, 2, 398, 2, true},
                                           TrimMergeCase{"circles_to_390", 388, 2, 390, 390, false},
                                           TrimMergeCase{"circles_past_390", 389, 2, 390, 2, true},
                                           TrimMergeCase{"circles_one_point_past_390", 390, 1, 390, 1, true},
                                           TrimMergeCase{"collected_to_400", 0, 400, 400, 400, false},
                                           TrimMergeCase{"collected_more_than_400", 10, 450, 400, 400, true},
                                           TrimMergeCase{"trim_more_than_400", 0, 450, 398, 400, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
