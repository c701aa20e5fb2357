// Invariant: trimming, breaking and extending change the picked records in place (same
// index, same group number), append a second piece as a new group, show the tool's
// message and change nothing when the picks do not allow the command, and every change is
// taken back by one Ctrl+Z step.
#include "editing/editing_state.h"
#include "editing/trim_fixture.h"
#include "support/page_door.h"

namespace {

// Drives the trim command with simulated clicks and checks the records, phase, prompts and undo
// steps that result. A typical test adds records, copies the page, picks a sub-tool with use and
// clicks. ed.DragPhase then tells how far the picks have come: 0 with none pending, 1 with a first
// pick held, 3 while a trim waits for its third click. The snapshot has to be taken before the
// clicks, since undoneTo compares the page with it. rec counts from 1 and the snapshot from 0, and
// a line's point 0 repeats its point 1.
struct TrimToolTest : TrimFixture {};

// ---- sub-tool 6: extend ----

TEST_F(TrimToolTest, ExtendBringsBothLinesToTheirCrossing) {
    add(line({1000, 1000}, {2000, 1000}));
    add(line({3000, 2000}, {3000, 3000}));
    const auto before = page();
    use(TrimSubTool::ExtendToCrossing);
    click({1500, 1000});
    EXPECT_EQ(ed.DragPhase, 1);
    click({3000, 2500});
    EXPECT_EQ(ed.DragPhase, 0);
    ASSERT_EQ(count(), 2) << "both keep their indexes";
    // The lines y = 1000 and x = 3000 cross at (3000, 1000). On the first, the end at x = 2000 is
    // 1000 away and the other 2000, so the nearer one moves; on the second, y = 2000 is nearer
    // than y = 3000.
    EXPECT_EQ(rec(1).Points, (std::vector<WorldPoint>{{1000, 1000}, {1000, 1000}, {3000, 1000}}));
    EXPECT_EQ(rec(2).Points, (std::vector<WorldPoint>{{3000, 1000}, {3000, 1000}, {3000, 3000}}));
    EXPECT_EQ(rec(1).GroupNo, before[0].GroupNo);
    // A box holds smallest x, largest y, largest x, smallest y, so the moved end shows in the last
    // value: 1000 instead of 2000.
    EXPECT_EQ(rec(2).Box, (BoxRect{3000, 3000, 3000, 1000})) << "the box follows the points";
    EXPECT_TRUE(prompts.shown.empty());
    EXPECT_TRUE(undoneTo(before)) << "one step takes back both lines";
}

struct ExtendRefusal {
    const char* name;
    ElementRecord second;
    WorldPoint secondClick;
    // Becomes doc.SheetExtent. A crossing with a coordinate equal to it is already refused.
    int sheet;
    const char* message;
};
class ExtendRefusalTest : public TrimFixture, public ::testing::WithParamInterface<ExtendRefusal> {};
TEST_P(ExtendRefusalTest, MessageAndNoChange) {
    const ExtendRefusal& c = GetParam();
    add(line({1000, 1000}, {2000, 1000}));
    add(c.second);
    doc.SheetExtent = c.sheet;
    const auto before = page();
    use(TrimSubTool::ExtendToCrossing);
    click({1500, 1000});
    click(c.secondClick);
    EXPECT_EQ(ed.DragPhase, 0);
    EXPECT_EQ(page(), before);
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].text, QString::fromUtf8(c.message));
    EXPECT_EQ(prompts.shown[0].title, QString());
    // This also relies on the fixture's add keeping no undo step; otherwise an added line would be
    // taken back here.
    EXPECT_FALSE(UndoLastEdit(cx)) << "a refused command leaves no step";
}
// The first line lies on y = 1000. Against y = 3000 it has no crossing; against x = 3000 it
// crosses at (3000, 1000), which is refused with an extent of 3000 as well as 2500.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExtendRefusalTest,
    ::testing::Values(
        ExtendRefusal{"parallel", EditorFixture::line({1000, 3000}, {2000, 3000}), {1500, 3000}, kSheetSide, "没有交点"},
        ExtendRefusal{"crossing_on_the_sheet_edge", EditorFixture::line({3000, 2000}, {3000, 3000}), {3000, 2500}, 3000, "交点出边界!"},
        ExtendRefusal{"crossing_past_the_sheet", EditorFixture::line({3000, 2000}, {3000, 3000}), {3000, 2500}, 2500, "交点出边界!"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TrimToolTest, ExtendShortensALineTheCrossingLiesIn) {
    add(line({1000, 5000}, {9000, 5000}));
    add(line({3000, 6000}, {3000, 9000}));
    use(TrimSubTool::ExtendToCrossing);
    // The click is nearer the right end, yet the left end moves: the crossing at x = 3000 is 2000
    // from x = 1000 and 6000 from x = 9000, and that distance decides, not the place of the click.
    click({8000, 5000});
    click({3000, 8000});
    EXPECT_EQ(rec(1).Points, (std::vector<WorldPoint>{{3000, 5000}, {3000, 5000}, {9000, 5000}}))
        << "its end nearer the crossing moved back to it";
    EXPECT_EQ(rec(2).Points[1], (WorldPoint{3000, 5000}));
}

TEST_F(TrimToolTest, ExtendIgnoresAnythingButTwoStraightLines) {
    add(polyline({{1000, 1000}, {2000, 1000}, {2000, 2000}}));
    add(line({5000, 1000}, {6000, 1000}));
    use(TrimSubTool::ExtendToCrossing);
    click({1500, 1000});
    EXPECT_EQ(ed.DragPhase, 0) << "a polyline is not taken";
    click({5500, 1000});
    // The line is already held as the first pick. Unlike the trim at a crossing, this sub-tool
    // ends without a message when it is picked again.
    click({5500, 1000});
    EXPECT_EQ(ed.DragPhase, 0) << "the same line twice ends the command";
    EXPECT_TRUE(prompts.shown.empty());
}

// ---- sub-tool 0: trim at a crossing ----

struct TrimAtCrossingTest : TrimFixture {
    // The lines cross at (5000, 5000), which gives four arms to cut. The tool is chosen last, so a
    // test body can start with its clicks.
    TrimAtCrossingTest() {
        add(line({1000, 5000}, {9000, 5000}));
        add(line({5000, 1000}, {5000, 9000}));
        use(TrimSubTool::TrimAtCrossing);
    }
};

TEST_F(TrimAtCrossingTest, ThirdClickCutsThePieceOnItsSide) {
    const auto before = page();
    click({2000, 5000});
    click({5000, 2000});
    EXPECT_EQ(ed.DragPhase, 3);
    EXPECT_EQ(ed.track(3), (WorldPoint{5000, 5000}));
    click({7000, 7000});
    EXPECT_EQ(ed.DragPhase, 3) << "a click 45 degrees off every end is ignored";
    // Seen from the crossing this is 3000 along x and 50 along y, about one degree off the arm to
    // (9000, 5000). That arm is cut and x = 1000 to 5000 remains.
    click({8000, 5050});
    EXPECT_EQ(ed.DragPhase, 0);
    EXPECT_EQ(rec(1).Points[2], (WorldPoint{5000, 5000}));
    EXPECT_EQ(rec(2), before[1]);
    EXPECT_TRUE(undoneTo(before));
}

TEST_F(TrimAtCrossingTest, TheSecondLineCanBeCutToo) {
    click({2000, 5000});
    click({5000, 2000});
    // From the crossing this is 50 along x and -2500 along y, about one degree off the arm to
    // (5000, 1000). Point 1 is that arm's end, so it moves to the crossing.
    click({5050, 2500});
    EXPECT_EQ(rec(2).Points[0], (WorldPoint{5000, 5000})) << "point 0 follows point 1";
    EXPECT_EQ(rec(2).Points[1], (WorldPoint{5000, 5000}));
    EXPECT_EQ(rec(2).Points[2], (WorldPoint{5000, 9000}));
}

TEST_F(TrimAtCrossingTest, Messages) {
    add(line({1000, 20000}, {9000, 20000}));
    add(polyline({{20000, 20000}, {30000, 20000}, {30000, 30000}}));
    const auto before = page();
    click({25000, 20000});
    EXPECT_EQ(ed.DragPhase, 0);
    click({2000, 5000});
    // A wrong second pick shows the message but keeps the first pick, so the next click is still
    // judged as a second one.
    click({25000, 20000});
    EXPECT_EQ(ed.DragPhase, 1) << "a polyline changes nothing";
    click({2000, 5000});
    EXPECT_EQ(ed.DragPhase, 0);
    click({2000, 5000});
    click({2000, 20000});
    EXPECT_EQ(ed.DragPhase, 0);
    // In order: the polyline as first pick, the polyline as second pick, the same line twice, and
    // the parallel lines y = 5000 and y = 20000.
    EXPECT_EQ(prompts.texts(), (QStringList{QStringLiteral("选择的不是直线!"), QStringLiteral("选择的不是直线!"),
                                           QStringLiteral("同1条线,不能剪!"), QStringLiteral("2线不交叉,不能剪!")}));
    EXPECT_EQ(page(), before);
}

// ---- sub-tool 1: break ----

TEST_F(TrimToolTest, BreakOpensABoxIntoTwoPolylines) {
    add(box({1000, 1000}, {9000, 9000}));
    const auto before = page();
    use(TrimSubTool::BreakAtPoint);
    // The outline runs from (1000, 1000) by way of (9000, 1000), so the click is on its second
    // side. The first piece goes from that corner to the click, the second from the click on round
    // to the same corner.
    click({9000, 5000});
    ASSERT_EQ(count(), 2);
    EXPECT_EQ(rec(1).Kind, ElementKind::Line);
    EXPECT_EQ(rec(1).FillStyle, FillStyleCode::Transparent);
    EXPECT_EQ(rec(1).Points, (std::vector<WorldPoint>{{1000, 1000}, {1000, 1000}, {9000, 1000}, {9000, 5000}}));
    EXPECT_EQ(rec(2).Points,
              (std::vector<WorldPoint>{{9000, 5000}, {9000, 5000}, {9000, 9000}, {1000, 9000}, {1000, 1000}}))
        << "point 0 is the piece's own start";
    EXPECT_EQ(rec(2).GroupNo, 1) << "the second piece is a new group";
    EXPECT_EQ(ed.track(4), (WorldPoint{9000, 5000}));
    EXPECT_TRUE(undoneTo(before));
}

TEST_F(TrimToolTest, BreakTwoCrossingLinesAtTheirCrossingInOneStep) {
    add(line({1000, 5000}, {9000, 5000}));
    add(polyline({{20000, 1000}, {20000, 2000}, {5000, 2000}, {5000, 9000}}));
    const auto before = page();
    use(TrimSubTool::BreakAtPoint);
    // The click is 100 away from both lines and takes both. The first pieces stay at 1 and 2, and
    // the second pieces are appended as 3 and 4.
    click({5100, 5100});
    ASSERT_EQ(count(), 4);
    EXPECT_EQ(rec(1).Points.back(), (WorldPoint{5000, 5000})) << "broken at the crossing, not at the click";
    EXPECT_EQ(rec(2).Points.back(), (WorldPoint{5000, 5000})) << "the polyline crosses on its third segment";
    EXPECT_EQ(rec(3).Points[1], (WorldPoint{5000, 5000}));
    EXPECT_EQ(rec(4).Points[1], (WorldPoint{5000, 5000}));
    EXPECT_TRUE(undoneTo(before));
}

TEST_F(TrimToolTest, BreakNearAnEndDoesNothing) {
    add(line({1000, 5000}, {9000, 5000}));
    const auto before = page();
    use(TrimSubTool::BreakAtPoint);
    // Both clicks are 5 units from an end, where a break would leave a piece only 5 units long.
    click({1005, 5000});
    click({8995, 5000});
    EXPECT_EQ(page(), before);
    EXPECT_FALSE(UndoLastEdit(cx));
}

// ---- sub-tool 2: circles, arcs, ellipses ----

TEST_F(TrimToolTest, BreakingACircleLeavesAFullTurnArc) {
    add(circle({20000, 20000}, 1000));
    const auto before = page();
    use(TrimSubTool::BreakCircle);
    click({21100, 20000});
    ASSERT_EQ(count(), 1);
    EXPECT_EQ(rec(1).Kind, ElementKind::Arc);
    // PointCount leaves out point 0, so with 4 the last index is 4. Points 3 and 4 are the arc's
    // start and end, and they coincide after a full turn.
    EXPECT_EQ(rec(1).PointCount(), 4);
    EXPECT_EQ(rec(1).Points[3], (WorldPoint{21000, 20000})) << "the click moved onto the circle";
    EXPECT_EQ(rec(1).Points[4], (WorldPoint{21000, 20000}));
    EXPECT_TRUE(undoneTo(before));
}

TEST_F(TrimToolTest, BreakingAnArcSplitsItAndItsEndsAreLeftAlone) {
    add(arc({20000, 20000}, 1000, {21000, 20000}, {19000, 20000}));
    const auto before = page();
    use(TrimSubTool::BreakCircle);
    click({21000, 20050});
    EXPECT_EQ(page(), before) << "within two pixels of the start";
    // Halfway along the arc: the first record keeps the old start and ends here, the appended one
    // starts here and keeps the old end.
    click({20000, 21000});
    ASSERT_EQ(count(), 2);
    EXPECT_EQ(rec(1).Points[4], (WorldPoint{20000, 21000}));
    EXPECT_EQ(rec(2).Points[3], (WorldPoint{20000, 21000}));
    EXPECT_EQ(rec(2).Points[4], (WorldPoint{19000, 20000}));
    EXPECT_TRUE(undoneTo(before));
}

TEST_F(TrimToolTest, HalvingAnEllipseKeepsTheClickedHalf) {
    ElementRecord e;
    e.Kind = ElementKind::Ellipse;
    e.FillStyle = FillStyleCode::Transparent;
    e.LineWidth = 10;
    // Point 0 is the centre; points 1 to 4 and 4 to 7 are two Bézier halves that share their ends.
    // Control points 1333 away from the axis give a half-height of 1333 * 3/4, about 1000.
    e.Points = {{20000, 20000}, {18000, 20000}, {18000, 21333}, {22000, 21333}, {22000, 20000},
                {22000, 18667}, {18000, 18667}, {18000, 20000}};
    add(e);
    const auto before = page();
    use(TrimSubTool::BreakCircle);
    // At y = 19000 the click is on the half made of points 4 to 7. These become points 1 to 4 of
    // the curve, and the other half is dropped, not appended.
    click({20000, 19000});
    ASSERT_EQ(count(), 1);
    EXPECT_EQ(rec(1).Kind, ElementKind::Curve);
    EXPECT_EQ(rec(1).LineWidth, 10);
    EXPECT_EQ(rec(1).Points, (std::vector<WorldPoint>{{20000, 20000}, {22000, 20000}, {22000, 18667}, {18000, 18667}, {18000, 20000}}));
    EXPECT_TRUE(undoneTo(before));
}

// ---- the frame ----

TEST_F(TrimToolTest, FinishDropsTheCommandAndItsRedMark) {
    add(line({1000, 5000}, {9000, 5000}));
    use(TrimSubTool::ExtendToCrossing);
    click({2000, 5000});
    const QImage marked = canvas.constImage().copy();
    // QImage::pixel carries alpha in its top byte; the mask leaves red, green and blue.
    EXPECT_EQ(marked.pixel(20, 350) & 0xFFFFFF, 0xFF0000u) << "the first pick is red";
    ed.MouseButton = MouseButtonCode::None;
    TrimFinish(cx, ts);
    EXPECT_EQ(ed.DragPhase, 0);
    EXPECT_EQ(ed.Selection.Count, 0);
    EXPECT_NE(canvas.constImage().pixel(20, 350) & 0xFFFFFF, 0xFF0000u);
}

// The first long mouse move after start sets DragPhase 1 whatever tool is chosen; a
// two-pick sub-tool must then take its click as a first pick, not read a first pick it
// never made (an empty record: no points to index).
class ForeignPhaseTest : public TrimFixture, public ::testing::WithParamInterface<int> {};
TEST_P(ForeignPhaseTest, ClickStartsAfresh) {
    add(line({1000, 1000}, {2000, 1000}));
    add(line({3000, 2000}, {3000, 3000}));
    add(circle({8000, 8000}, 1000));
    const auto before = page();
    use(GetParam());
    ed.DragPhase = 1;   // set from outside: no first pick behind it
    const bool circles = GetParam() == TrimSubTool::CircleAgainstCircle;
    click(circles ? WorldPoint{8000, 9000} : WorldPoint{1500, 1000});
    // The phase was 1 before the click too, so the number alone proves little. The empty prompts
    // and the unchanged page show that no second pick was evaluated.
    EXPECT_EQ(ed.DragPhase, 1) << "a first pick";
    EXPECT_TRUE(prompts.shown.empty());
    EXPECT_EQ(page(), before);
}
INSTANTIATE_TEST_SUITE_P(Cases, ForeignPhaseTest,
                         ::testing::Values(TrimSubTool::TrimAtCrossing, TrimSubTool::LineAgainstCircle,
                                           TrimSubTool::Chamfer, TrimSubTool::Fillet,
                                           TrimSubTool::ExtendToCrossing, TrimSubTool::CircleAgainstCircle));

TEST_F(TrimToolTest, UndoOfAnOlderTrimIsRefusedOnceTheRecordChangedAgain) {
    add(line({1000, 1000}, {2000, 1000}));
    add(line({3000, 2000}, {3000, 3000}));
    use(TrimSubTool::ExtendToCrossing);
    click({1500, 1000});
    click({3000, 2500});
    // Writes to the record directly, so it no longer matches what the extension left there.
    TestPageRecords(doc)[1].LineColor = 255;   // changed by something that keeps no step
    EXPECT_FALSE(UndoLastEdit(cx)) << "the kept step would overwrite later work";
    EXPECT_EQ(rec(1).LineColor, 255u);
}

}  // namespace
