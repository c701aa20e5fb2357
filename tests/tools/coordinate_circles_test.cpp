// Invariant: circles, arcs, ellipses, rings and concentric circles typed into the coordinate
// panel are committed by the circles tool exactly as typed (x 100 / DrawingScale), and a
// size the tool refuses (a radius of 40 units or less, an arc under two degrees) adds
// nothing and shows nothing.
#include "editing/commit.h"
#include "editing/coordinate_fixture.h"
#include "editing/coordinate_panel.h"
#include "editing/editing_fixture.h"
#include "editing/editing_state.h"
#include "model/geometry.h"
#include "tools/circles_tool.h"

#include <cmath>

namespace {

// Types values into the coordinate panel and checks the records that the circles tool commits from
// them. The constructor registers the tool group with the test's own state, so a test can also set
// the ring width directly. use() picks the sub-tool, type() fills a numbered box and ok() submits.
// Boxes keep their text between submits, so later steps retype only what changes. The same box can
// mean different things under different sub-tools.
struct CoordinateCirclesTest : CoordinateFixture {
    CirclesState circles;

    CoordinateCirclesTest() { cx.groups[ToolGroupId::Circles] = CirclesToolGroup(circles); }
};

TEST_F(CoordinateCirclesTest, CircleRadiusMustExceedFortyUnits) {
    use(ToolGroupId::Circles, 0);
    type(0, "100");
    type(4, "100");
    // 0.4 is exactly 40 units and is refused, since the limit itself is excluded; 0.41 gives 41
    // and passes.
    type(1, "0.4");
    ok();
    EXPECT_EQ(count(), 0);
    EXPECT_TRUE(prompts.shown.empty()) << "refused silently";
    type(1, "0.41");
    ok();
    ASSERT_EQ(count(), 1);
    EXPECT_EQ(rec(1).Kind, ElementKind::Circle);
    EXPECT_EQ(rec(1).Points[1], (WorldPoint{10000 - 41, 10000 + 41}));
    use(ToolGroupId::Circles, 1);
    type(1, "10");
    ok();
    ASSERT_EQ(count(), 2);
    // A diameter of 10 is 1000 units, so the corner lies 500 from the centre at (10000, 10000),
    // which is still in its boxes.
    EXPECT_EQ(rec(2).Points[2], (WorldPoint{10500, 9500})) << "sub-tool 1 takes a diameter";
}

TEST_F(CoordinateCirclesTest, ArcNeedsTwoDegreesBetweenItsAngles) {
    use(ToolGroupId::Circles, 3);
    type(0, "100");
    type(4, "100");
    type(1, "10");
    type(3, "30");
    type(7, "31");
    ok();
    EXPECT_EQ(count(), 0);
    // 31 - 30 is one degree and refused; a span of exactly two is accepted.
    type(7, "32");
    ok();
    ASSERT_EQ(count(), 1);
    const ElementRecord& a = rec(1);
    EXPECT_EQ(a.Kind, ElementKind::Arc);
    EXPECT_EQ(a.Points[0], (WorldPoint{10000, 10000}));
    EXPECT_EQ(a.Points[1], (WorldPoint{9000, 11000}));
    // The start lies at 30 degrees on a radius of 1000: 866 along and 500 up.
    EXPECT_EQ(a.Points[3], (WorldPoint{10866, 10500}));
    EXPECT_EQ(a.Points[4], (WorldPoint{roundToLong(10000 + 1000 * std::cos(32 * kPi / 180)),
                                       roundToLong(10000 + 1000 * std::sin(32 * kPi / 180))}));
}

TEST_F(CoordinateCirclesTest, EllipseIsTwoBezierHalvesTurnedByTheAngle) {
    use(ToolGroupId::Circles, 4);
    type(0, "100");
    type(4, "100");
    type(1, "20");
    type(5, "10");
    ok();
    ASSERT_EQ(count(), 1);
    EXPECT_EQ(rec(1).Kind, ElementKind::Ellipse);
    // The half axes are 2000 and 1000. Control points stand 1333 off the axis because a cubic
    // reaches three quarters of their height, here 1000.
    EXPECT_EQ(rec(1).Points, (std::vector<WorldPoint>{{10000, 10000}, {8000, 10000}, {8014, 11333}, {11986, 11333},
                                                       {12000, 10000}, {11986, 8667}, {8014, 8667}, {8000, 10000}}));
    type(3, "90");
    ok();
    ASSERT_EQ(count(), 2);
    // A quarter turn takes the left end's offset (-2000, 0) to (0, -2000).
    EXPECT_EQ(rec(2).Points[1], (WorldPoint{10000, 8000}));
    EXPECT_EQ(rec(2).Points[4], (WorldPoint{10000, 12000}));
}

TEST_F(CoordinateCirclesTest, ThreePointsRingsAndConcentricCircles) {
    use(ToolGroupId::Circles, 2);
    type(0, "100");
    type(4, "100");
    type(1, "300");
    type(5, "100");
    type(2, "200");
    type(6, "200");
    ok();
    ASSERT_EQ(count(), 1);
    // (20000, 10000) is 10000 units away from each of the three typed points.
    EXPECT_EQ(rec(1).Points[0], (WorldPoint{20000, 10000}));

    use(ToolGroupId::Circles, 5);
    circles.ringWidth = 200;
    type(1, "5");
    ok();
    ASSERT_EQ(count(), 3) << "outer 500 and inner 300";
    EXPECT_EQ(rec(3).Points[1].X - rec(3).Points[0].X, -300);

    use(ToolGroupId::Circles, 6);
    type(1, "0");
    type(5, "10");
    ok();
    ASSERT_EQ(count(), 4);
    // With the radius box at 0, the diameter of 10 decides: 1000 / 2 = 500. The radius box is then
    // filled in to match, and the centre boxes are locked.
    EXPECT_EQ(rec(4).Points[2].X - rec(4).Points[0].X, 500) << "the radius from the diameter box";
    EXPECT_EQ(box(1), QStringLiteral("5"));
    EXPECT_EQ(box(5), QStringLiteral("10"));
    EXPECT_FALSE(panel.Coordinates.TEX[0].Enabled);
    EXPECT_FALSE(panel.Coordinates.TEX[4].Enabled);
}

}  // namespace
