// Invariant: a crossing cuts the first line open 100 units either side of where the second
// crosses it and closes the gap with a hop of radius 100; anything else (not a straight
// line, the same line, no proper crossing, a crossing near an end) leaves the page as it was.
#include "editing/editing_fixture.h"
#include "editing/editing_state.h"
#include "tools/line_crossing.h"

namespace {

// Two clicks make one crossing: the first picks the line to cut and raises DragPhase to 1, the
// second picks the line to hop over and brings the phase back to 0 whether or not the page
// changed. click() sets the cursor before calling the tool.
struct LineCrossingTest : EditorFixture {
    CrossingState st;
    void click(WorldPoint p) {
        cursor(p);
        CrossingClick(cx, ts, st);
    }
};

TEST_F(LineCrossingTest, TheFirstLineIsCutAndHopsOverTheSecond) {
    ElementRecord first = line({1000, 1000}, {2000, 1000}, 4227200);
    first.LineWidth = 35;
    add(first);
    add(line({1500, 500}, {1500, 1500}));
    click({1200, 1000});
    EXPECT_EQ(ed.DragPhase, 1);
    // This click lies 400 above the crossing: the cut point is worked out from the two lines, not
    // taken from the cursor.
    click({1500, 1400});
    EXPECT_EQ(ed.DragPhase, 0);
    EXPECT_TRUE(prompts.shown.empty());
    ASSERT_EQ(cx.pageCount(), 4);
    const ElementList& p = doc.PageElements;
    EXPECT_EQ(p[1].Points[1], (WorldPoint{1500, 500}));   // the second line moved up one place
    EXPECT_EQ(p[2].Points[1], (WorldPoint{1000, 1000}));
    EXPECT_EQ(p[2].Points[2], (WorldPoint{1400, 1000}));
    // Slot 0 repeats the first vertex, so the right-hand piece needs both slots set to its new
    // start.
    EXPECT_EQ(p[3].Points[0], (WorldPoint{1600, 1000}));
    EXPECT_EQ(p[3].Points[1], (WorldPoint{1600, 1000}));
    EXPECT_EQ(p[3].Points[2], (WorldPoint{2000, 1000}));
    const ElementRecord& hop = p[4];
    EXPECT_EQ(hop.Kind, ElementKind::Arc);
    // Centre, two opposite corners of the circle's box, then start and end: the arc runs from one
    // cut end, x = 1600, to the other, x = 1400.
    const std::vector<WorldPoint> hopPoints{{1500, 1000}, {1400, 1100}, {1600, 900}, {1600, 1000}, {1400, 1000}};
    EXPECT_EQ(hop.Points, hopPoints);
    // Width and colour come from the first line, so the hop looks like part of it.
    EXPECT_EQ(hop.LineWidth, 35);
    EXPECT_EQ(hop.LineColor, 4227200u);
    EXPECT_EQ(hop.FillStyle, FillStyleCode::Transparent);
    EXPECT_NE(p[2].GroupNo, p[3].GroupNo);
    EXPECT_NE(p[3].GroupNo, p[4].GroupNo);
}

// a1-a2 is the line to cut and b1-b2 the one to cross; each is clicked at its first point.
struct RefusedCase {
    const char* name;
    WorldPoint a1, a2, b1, b2;
    const char* message;   // "" for none
};
class RefusedCrossingTest : public LineCrossingTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedCrossingTest, LeavesThePageAsItWas) {
    const RefusedCase& c = GetParam();
    add(line(c.a1, c.a2));
    add(line(c.b1, c.b2));
    // Copied before the clicks, since comparing whole records also catches a changed style or
    // group.
    const ElementList before = doc.PageElements;
    click(c.a1);
    click(c.b1);
    EXPECT_EQ(ed.DragPhase, 0);
    ASSERT_EQ(cx.pageCount(), 2);
    for (int i = 1; i <= 2; ++i) EXPECT_EQ(doc.PageElements[i], before[i]);
    const QStringList expected = *c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList{};
    EXPECT_EQ(prompts.texts(), expected);
}

// The collinear pair lies on one straight line with a gap from 2000 to 2500, so it has no single
// crossing point. Near the end the lines do cross at x = 1950, but a cut at 2050 would pass the
// end at 2000, and this case is refused silently. GoogleTest allows no spaces in a test name,
// hence nearEnd.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedCrossingTest,
    ::testing::Values(RefusedCase{"parallel", {1000, 1000}, {2000, 1000}, {1000, 1500}, {2000, 1500}, "2线不交叉,不能交越!"},
                      RefusedCase{"collinear", {1000, 1000}, {2000, 1000}, {2500, 1000}, {3000, 1000}, "2线不交叉,不能交越!"},
                      RefusedCase{"near an end", {1000, 1000}, {2000, 1000}, {1950, 500}, {1950, 1500}, ""}),
    [](const auto& info) { return std::string(info.param.name == std::string("near an end") ? "nearEnd" : info.param.name); });

TEST_F(LineCrossingTest, OnlyStraightLinesAndTwoOfThem) {
    const int a = add(line({1000, 1000}, {2000, 1000}));
    ElementRecord poly = line({3000, 3000}, {4000, 3000});
    // A third vertex is all that sets this record apart from a straight line, so the tool must
    // look at the point count.
    poly.Points.push_back({4000, 4000});
    add(poly);
    click({3500, 3000});
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("选择的不是直线!")});
    EXPECT_EQ(ed.DragPhase, 0);
    click({1500, 1000});
    click({1500, 1000});
    // last() is needed because the message of the first refusal is still in the list.
    EXPECT_EQ(prompts.texts().last(), QStringLiteral("同1条线,不能剪!"));
    EXPECT_EQ(ed.DragPhase, 0);
    EXPECT_EQ(doc.PageElements[a].Points[2], (WorldPoint{2000, 1000}));
}

}  // namespace
