// Invariant: trimming with circles cuts away the piece of the line side or of the circle
// side the user clicks (sub-tool 3) and cuts a circle down to the arc holding the click
// (sub-tool 7), each as one undo step; crossings that cannot be cut at become snap points
// by the one merge rule; circles without two crossings show "无交点!" and nothing changes.
#include "editing/editing_state.h"
#include "editing/trim_fixture.h"
#include "model/geometry.h"

#include <cmath>

namespace {

// Plays trimming as clicks: two picks name the shapes, their crossings are worked out, and a third
// click chooses the piece. After the picks DragPhase is 3 for a line with a circle and 2 for two
// circles, and it returns to 0 when the command ends. Tests that cut compare the page with a copy
// taken before the cut and then undo the step. Arcs run counter-clockwise from Points[3] to
// Points[4], which decides what each expected arc covers.
const WorldPoint kCentre{20000, 20000};

struct LineCircleTest : TrimFixture {
    LineCircleTest() { use(TrimSubTool::LineAgainstCircle); }
    // A line through the circle's centre, crossing it at (19000, 20000) and (21000, 20000).
    void lineThroughCircle() {
        // The order of adding fixes the numbers: the line is record 1, the circle record 2. Each
        // pick lies on one shape and well away from the other, so it cannot be taken for the wrong
        // one.
        add(line({17000, 20000}, {23000, 20000}));
        add(circle(kCentre, 1000));
        click({17500, 20000});
        click({20000, 21000});
    }
};

TEST_F(LineCircleTest, CrossingsAreShownAndBecomeSnapPoints) {
    lineThroughCircle();
    EXPECT_EQ(ed.DragPhase, 3);
    // Division points and snap points both count from 1 and hold the crossings in the same order,
    // along the line from its start.
    ASSERT_EQ(ed.DivisionCount, 2);
    EXPECT_EQ(ed.DivisionPoints[1], (WorldPoint{19000, 20000}));
    EXPECT_EQ(ed.DivisionPoints[2], (WorldPoint{21000, 20000}));
    EXPECT_EQ(painter.SnapMode, 1);
    ASSERT_EQ(painter.SnapCount, 2);
    EXPECT_EQ(painter.SnapPoints[2], (WorldPoint{21000, 20000}));
}

TEST_F(LineCircleTest, ClickBetweenTheCrossingsLeavesTwoPieces) {
    lineThroughCircle();
    const auto before = page();
    click({20000, 20000});
    ASSERT_EQ(count(), 3);
    // The first piece stays in the line's own record and the second is appended as record 3. Slot
    // 0 repeats the start point in both.
    EXPECT_EQ(rec(1).Points, (std::vector<WorldPoint>{{17000, 20000}, {17000, 20000}, {19000, 20000}}));
    EXPECT_EQ(rec(3).Points, (std::vector<WorldPoint>{{21000, 20000}, {21000, 20000}, {23000, 20000}}));
    // rec counts from 1 but the copied page from 0, so before[1] is record 2.
    EXPECT_EQ(rec(2), before[1]) << "the circle is not touched";
    EXPECT_EQ(ed.DragPhase, 0);
    EXPECT_TRUE(undoneTo(before));
}

TEST_F(LineCircleTest, ClickBeyondACrossingShortensTheLine) {
    lineThroughCircle();
    const auto before = page();
    click({22500, 20000});
    ASSERT_EQ(count(), 2);
    EXPECT_EQ(rec(1).Points[2], (WorldPoint{21000, 20000}));
    EXPECT_TRUE(undoneTo(before));
    // The second round needs the whole line back and the sub-tool chosen anew, as the first cut
    // ended the command. It clicks before the first crossing, so the start moves to 19000 and slot
    // 0 has to follow slot 1.
    use(TrimSubTool::LineAgainstCircle);
    click({17500, 20000});
    click({20000, 21000});
    click({17500, 20000});
    EXPECT_EQ(rec(1).Points[1], (WorldPoint{19000, 20000})) << "the start piece cut away";
    EXPECT_EQ(rec(1).Points[0], (WorldPoint{19000, 20000}));
}

TEST_F(LineCircleTest, ClickOnTheCircleRemovesTheArcBetweenTheCrossings) {
    lineThroughCircle();
    const auto before = page();
    click({20000, 21000});
    ASSERT_EQ(count(), 2);
    EXPECT_EQ(rec(2).Kind, ElementKind::Arc);
    // From the left crossing counter-clockwise to the right one is the lower half. The circle
    // becomes an arc in its own record, so the count stays 2.
    EXPECT_EQ(rec(2).Points[3], (WorldPoint{19000, 20000})) << "the clicked upper half is gone";
    EXPECT_EQ(rec(2).Points[4], (WorldPoint{21000, 20000}));
    EXPECT_EQ(ed.Selection.Count, 0);
    EXPECT_TRUE(undoneTo(before));
}

TEST_F(LineCircleTest, CircleFirstWorksTheSame) {
    add(line({17000, 20000}, {23000, 20000}));
    add(circle(kCentre, 1000));
    click({20000, 21000});
    click({17500, 20000});
    EXPECT_EQ(ed.DragPhase, 3);
    // The picks came in the other order, yet firstPick names the line (record 1) and the selection
    // holds the circle (record 2). The cutting click therefore needs no case for the order.
    EXPECT_EQ(ts.firstPick, 1) << "the line side is always in WorkElement";
    EXPECT_EQ(ed.SelectedIndexes[1], 2);
    click({20000, 20000});
    EXPECT_EQ(count(), 3);
}

TEST_F(LineCircleTest, OneCrossingCannotCutTheCircle) {
    // The line starts at the circle's centre, so it leaves the circle once, at (21000, 20000).
    add(line(kCentre, {23000, 20000}));
    add(circle(kCentre, 1000));
    click({22500, 20000});
    click({20000, 21000});
    ASSERT_EQ(ed.DivisionCount, 1);
    const auto before = page();
    click({20000, 19000});
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("1个交点，不能剪断圆")});
    EXPECT_EQ(page(), before);
    EXPECT_EQ(ed.DragPhase, 0);
}

TEST_F(LineCircleTest, PicksFromOneSideOnlyAreIgnored) {
    add(line({17000, 20000}, {23000, 20000}));
    add(box({17000, 25000}, {23000, 30000}));
    add(circle({20000, 10000}, 1000));
    add(arc({20000, 10000}, 2000, {22000, 10000}, {18000, 10000}));
    click({17500, 20000});
    click({17500, 25000});
    // Line and box both belong to the line side, so the second pick is not taken and the command
    // still waits with the first.
    EXPECT_EQ(ed.DragPhase, 1) << "a line with a box";
    use(TrimSubTool::LineAgainstCircle);
    click({20000, 11000});
    click({20000, 12000});
    EXPECT_EQ(ed.DragPhase, 1) << "a circle with an arc";
    EXPECT_EQ(painter.SnapCount, 0);
}

TEST_F(LineCircleTest, NoCrossingEndsTheCommand) {
    add(line({17000, 25000}, {23000, 25000}));
    add(circle(kCentre, 1000));
    const auto before = page();
    click({17500, 25000});
    click({20000, 21000});
    EXPECT_EQ(ed.DragPhase, 0);
    EXPECT_EQ(page(), before);
    EXPECT_EQ(painter.SnapCount, 0);
}

TEST_F(LineCircleTest, ArcBetweenTwoCrossingsIsSplit) {
    // At 707 above the centre the half chord is also 707, as 1000 squared less 707 squared is
    // about 707 squared. The crossings are thus x 19293 and 20707, both on the upper half that the
    // arc covers.
    add(line({17000, 20707}, {23000, 20707}));
    add(arc(kCentre, 1000, {21000, 20000}, {19000, 20000}));
    click({17500, 20707});
    click({21000, 20000});
    ASSERT_EQ(ed.DivisionCount, 2);
    const auto before = page();
    click({20000, 21000});
    ASSERT_EQ(count(), 3);
    // Clicking the top removes the middle. The piece from the arc's start to the first crossing
    // keeps record 2, and the piece from the second crossing to the arc's end is appended.
    EXPECT_EQ(rec(2).Points[3], (WorldPoint{21000, 20000}));
    EXPECT_EQ(rec(2).Points[4], (WorldPoint{20707, 20707}));
    EXPECT_EQ(rec(3).Points[3], (WorldPoint{19293, 20707}));
    EXPECT_EQ(rec(3).Points[4], (WorldPoint{19000, 20000}));
    EXPECT_TRUE(undoneTo(before));
}

// ---- sub-tool 7 ----

struct CirclesTest : TrimFixture {
    CirclesTest() { use(TrimSubTool::CircleAgainstCircle); }
};

TEST_F(CirclesTest, TwoCirclesCutKeepsTheClickedArc) {
    add(circle({10000, 10000}, 1000));
    add(circle({10000, 11000}, 1000));
    const auto before = page();
    click({9000, 10000});
    click({10000, 12000});
    EXPECT_EQ(ed.DragPhase, 2);
    // The centres are 1000 apart, so the crossings lie halfway, at y 10500, and 866 to either side
    // (the root of 1000 squared less 500 squared). Tracks 3 and 4 hold the centres, 5 and 6 the
    // crossings.
    EXPECT_EQ(ed.track(5), (WorldPoint{9134, 10500}));
    EXPECT_EQ(ed.track(6), (WorldPoint{10866, 10500}));
    EXPECT_EQ(ed.track(3), (WorldPoint{10000, 10000}));
    EXPECT_EQ(ed.track(4), (WorldPoint{10000, 11000}));
    // Unlike sub-tool 3, the click marks the part to keep: the lowest point of the first circle.
    click({10000, 9000});
    ASSERT_EQ(count(), 2);
    EXPECT_EQ(rec(1).Kind, ElementKind::Arc);
    EXPECT_EQ(rec(1).Points[3], (WorldPoint{9134, 10500})) << "the lower arc, which holds the click, stays";
    EXPECT_EQ(rec(1).Points[4], (WorldPoint{10866, 10500}));
    EXPECT_EQ(rec(2), before[1]);
    EXPECT_EQ(ed.DragPhase, 0);
    EXPECT_TRUE(undoneTo(before));
}

TEST_F(CirclesTest, CirclesThatDoNotMeet) {
    add(circle({10000, 10000}, 1000));
    // The centres are 5000 apart and the radii add up to only 2000.
    add(circle({15000, 10000}, 1000));
    const auto before = page();
    click({9000, 10000});
    click({16000, 10000});
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("无交点!")});
    EXPECT_EQ(ed.DragPhase, 0);
    EXPECT_EQ(page(), before);
}

struct DegenerateCase {
    const char* name;
    ElementRecord a, b;
};
class DegenerateCirclesTest : public TrimFixture, public ::testing::WithParamInterface<DegenerateCase> {};
TEST_P(DegenerateCirclesTest, NoCrossingsAndNoNumbersFromNothing) {
    const DegenerateCase& c = GetParam();
    // IntersectCircles is called without any clicks, so the test fills both places it reads:
    // WorkElement2 for the first shape and the selection for the second. The odd values in tracks
    // 5 and 6 would show any write.
    ed.WorkElement2 = c.a;
    ed.Selection.Count = 0;
    ed.Selection.append(c.b);
    ed.track(5) = {1, 2};
    ed.track(6) = {3, 4};
    int flag = 0;
    IntersectCircles(cx, flag);
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("无交点!")});
    EXPECT_EQ(ed.track(5), (WorldPoint{1, 2})) << "no crossing is written";
    EXPECT_EQ(ed.track(6), (WorldPoint{3, 4}));
}
// Equal circles share every point and have no distance between centres to divide by. Each circle
// of radius 0 sits exactly on the other's edge, where a plain distance test would report a touch.
INSTANTIATE_TEST_SUITE_P(
    Cases, DegenerateCirclesTest,
    ::testing::Values(DegenerateCase{"same_circle", TrimFixture::circle({10000, 10000}, 1000), TrimFixture::circle({10000, 10000}, 1000)},
                      DegenerateCase{"first_radius_zero", TrimFixture::circle({11000, 10000}, 0), TrimFixture::circle({10000, 10000}, 1000)},
                      DegenerateCase{"second_radius_zero", TrimFixture::circle({10000, 10000}, 1000), TrimFixture::circle({11000, 10000}, 0)},
                      DegenerateCase{"arc_over_its_own_circle", TrimFixture::circle({10000, 10000}, 1000),
                                     TrimFixture::arc({10000, 10000}, 1000, {11000, 10000}, {9000, 10000})}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CirclesTest, ArcPicksAreRefusedAndUnusableCrossingsBecomeSnapPoints) {
    // A circle and an arc over its top: the crossings lie below the arc's chord.
    add(circle({10000, 10000}, 1000));
    add(arc({10000, 11000}, 1000, {11000, 11000}, {9000, 11000}));
    click({9000, 10000});
    click({10000, 12000});
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("没有交点")});
    EXPECT_EQ(ed.DragPhase, 0);
    // Two arcs that hold both crossings: snap points and a message, no cut.
    add(arc({20000, 20000}, 1000, {20000, 19000}, {20000, 21000}));
    // This arc is the left half of its circle and the one before it the right half of its own.
    // They cross at x 20500, and both crossings lie on both arcs.
    add(arc({21000, 20000}, 1000, {21000, 21000}, {21000, 19000}));
    painter.SnapCount = 389;
    painter.SnapPoints.assign(390, WorldPoint{5, 5});
    const auto before = page();
    click({21000, 20000});
    click({20000, 20000});
    EXPECT_EQ(prompts.shown.back().text, QStringLiteral("弧用编辑元素修改弧,不能剪断"));
    EXPECT_EQ(painter.SnapMode, 1);
    EXPECT_EQ(painter.SnapCount, 2) << "389 + 2 passes 390: the list restarts";
    EXPECT_EQ(page(), before);
}

TEST_F(CirclesTest, ACrossingOutsideTheArcIsOnlyASnapPoint) {
    add(circle({10000, 10000}, 1000));
    // The arc holds the crossing (9134, 10500) but not (10866, 10500).
    add(arc({10000, 11000}, 1000, {9000, 11000}, {10000, 10000}));
    click({9000, 10000});
    click({10000, 10000});
    EXPECT_EQ(ed.DragPhase, 0);
    ASSERT_EQ(painter.SnapCount, 1);
    // Seen from the arc's centre the crossings are at 210 and 330 degrees, while the arc runs from
    // 180 to 270, so only the first one counts.
    EXPECT_EQ(painter.SnapPoints[1], (WorldPoint{9134, 10500}));
    EXPECT_TRUE(prompts.shown.empty());
}

TEST_F(CirclesTest, CircleAndArcWithBothCrossingsCutTheCircleOnly) {
    add(circle({10000, 10000}, 1000));
    // The lower half of the second circle holds both crossings.
    add(arc({10000, 11000}, 1000, {9000, 11000}, {11000, 11000}));
    const auto before = page();
    click({9000, 10000});
    click({10000, 10000});
    ASSERT_EQ(ed.DragPhase, 2);
    // This click is on the arc, which is refused with a message. The command stays open, so the
    // next click cuts the circle without new picks.
    click({10000, 10000});
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("弧用编辑元素修改弧,不能剪断")});
    EXPECT_EQ(page(), before);
    click({10000, 9000});
    EXPECT_EQ(rec(1).Kind, ElementKind::Arc);
    EXPECT_TRUE(undoneTo(before));
}

}  // namespace
