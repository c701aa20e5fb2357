// Invariant: a multi-line run commits the main line and its parallel lines mitred at every
// vertex, in the order and with the group numbers the companions read (finish: main, then
// the parallel lines from the highest down, SubGroupNo 0, n-1 .. 1, one GroupNo = the index
// of the first record); a fixed length gives every segment that length; changing the line
// count never throws away a line already drawn; "分叉" leaves node dots and the next run
// starts at the branch; and no ghost pixel is left on the canvas once a run ends.
#include "editing/editing_state.h"
#include "tools/multi_line_fixture.h"

#include "model/geometry.h"

#include <algorithm>
#include <cmath>

namespace {

struct MultiLineTest : MultiLineFixture {
    bool black(WorldPoint p) const {
        const QPoint px = view.transform().toPixel(p);
        return (canvas.constImage().pixel(px) & 0xFFFFFF) != 0xFFFFFF;
    }
};

TEST_F(MultiLineTest, ThreeLinesFinishMainThenHighestDownInOneGroup) {
    ls.parallel.count = 3;
    add(line({1000, 30000}, {2000, 30000}));   // something already on the page
    run({{10000, 10000}, {20000, 10000}, {20000, 20000}});
    EXPECT_EQ(count(), 1) << "nothing is committed before the finish";
    finish();
    ASSERT_EQ(count(), 4);
    EXPECT_EQ(pts(rec(2)), (std::vector<WorldPoint>{{10000, 10000}, {10000, 10000}, {20000, 10000}, {20000, 20000}}));
    EXPECT_EQ(pts(rec(3)), (std::vector<WorldPoint>{{10000, 10800}, {10000, 10800}, {19200, 10800}, {19200, 20000}}));
    EXPECT_EQ(pts(rec(4)), (std::vector<WorldPoint>{{10000, 10400}, {10000, 10400}, {19600, 10400}, {19600, 20000}}));
    EXPECT_EQ(rec(4).Points[2], (WorldPoint{19600, 10400})) << "line 1's mitred corner";
    const int sub[] = {0, 2, 1};
    for (int i = 2; i <= 4; ++i) {
        EXPECT_EQ(rec(i).SubGroupNo, sub[i - 2]) << i;
        EXPECT_EQ(rec(i).GroupNo, 2) << "the index of the first record of the finish";
        EXPECT_EQ(rec(i).Kind, ElementKind::Line);
        EXPECT_EQ(rec(i).LineWidth, 40);
    }
    EXPECT_EQ(doc.NextGroupNo, 2);
    EXPECT_EQ(ed.DragPhase, 0);
    EXPECT_EQ(canvas.constImage(), repainted()) << "no ghost is left";
}

TEST_F(MultiLineTest, OneSegmentIsCommittedByEnterAndByADoubleClickWithoutItsRepeatedPoint) {
    ls.parallel.count = 2;
    // Enter (or the coordinate panel) adds no point: the one segment drawn is not lost.
    run({{10000, 10000}, {20000, 10000}});
    finish();
    ASSERT_EQ(count(), 2);
    run({{10000, 20000}, {20000, 20000}});
    doubleClick({20000, 20000});
    ASSERT_EQ(count(), 4);
    EXPECT_EQ(pts(rec(1)), (std::vector<WorldPoint>{{10000, 10000}, {10000, 10000}, {20000, 10000}}));
    EXPECT_EQ(pts(rec(2)), (std::vector<WorldPoint>{{10000, 10400}, {10000, 10400}, {20000, 10400}}));
    EXPECT_EQ(pts(rec(3)), (std::vector<WorldPoint>{{10000, 20000}, {10000, 20000}, {20000, 20000}}));
    EXPECT_EQ(pts(rec(4)), (std::vector<WorldPoint>{{10000, 20400}, {10000, 20400}, {20000, 20400}}));
    // A double-click where the run began, before any segment, commits nothing.
    press({30000, 30000});
    drag({30000, 30000});
    release({30000, 30000});
    doubleClick({30000, 30000});
    EXPECT_EQ(count(), 4);
    EXPECT_EQ(canvas.constImage(), repainted());
}

TEST_F(MultiLineTest, FixedLengthGivesEverySegment2500Units) {
    ms.panel.Check7.Value = true;
    panels().CopyLine.Text3[8].Caption = QStringLiteral("50");
    ms.panel.Text12.Caption = QStringLiteral("2000");
    ls.parallel.count = 2;
    stroke({10000, 10000}, {13000, 14000});   // 5000 long, any direction
    stroke({0, 0}, {25000, 12000});           // the next segment starts at the last vertex whatever the press
    stroke({0, 0}, {11500, 30000});
    doubleClick(ed.TrackPoints[2]);
    ASSERT_EQ(count(), 2);
    const auto& m = rec(1).Points;
    ASSERT_EQ(m.size(), 5u);
    EXPECT_EQ(m[2], (WorldPoint{11500, 12000}));
    for (int k = 1; k < 4; ++k) EXPECT_NEAR(PointDistance(m[std::size_t(k)], m[std::size_t(k + 1)]), 2500, 1) << k;
}

TEST_F(MultiLineTest, RaisingTheCountAddsALineFromTheVertexWhereItWasAdded) {
    ls.parallel.count = 2;
    stroke({10000, 10000}, {20000, 10000});
    ls.parallel.count = 3;   // the "+" key
    stroke({20000, 10000}, {20000, 20000});
    stroke({20000, 20000}, {30000, 20000});
    doubleClick({30000, 20000});
    ASSERT_EQ(count(), 3);
    const ElementRecord& added = rec(2);   // the highest line comes right after the main line
    EXPECT_EQ(added.SubGroupNo, 2);
    EXPECT_EQ(added.Points[1], added.Points[2]) << "nothing before the vertex where it was added";
    EXPECT_EQ(added.Points[2], (WorldPoint{19200, 10800})) << "it starts at its corner of that vertex";
    EXPECT_EQ(added.Points.back(), (WorldPoint{30000, 20800}));
}

TEST_F(MultiLineTest, LoweringTheCountKeepsEveryDrawnLine) {
    // Lines 2 and 3 are added at the second vertex; line 2, the new outermost line once line 3
    // goes, has no point before that vertex. Line 3 was drawn all the same and must stay.
    ls.parallel.count = 2;
    stroke({10000, 10000}, {20000, 10000});
    ls.parallel.count = 4;
    stroke({20000, 10000}, {20000, 20000});
    panels().CopyLine.Text3[6].Caption = QStringLiteral("4");
    StepParallelCount(cx, ls.parallel, -1);
    EXPECT_EQ(ls.parallel.count, 3);
    drag({20000, 21000});
    ASSERT_EQ(count(), 1) << "the line taken away is appended at once";
    EXPECT_EQ(rec(1).Points.back(), (WorldPoint{18800, 20000})) << "ending at the last vertex";
    EXPECT_EQ(rec(1).Points[2], (WorldPoint{18800, 11200}));
    EXPECT_EQ(rec(1).GroupNo, 0) << "the run's group";
    release({20000, 21000});
    doubleClick({20000, 21000});
    EXPECT_EQ(count(), 4) << "main line and lines 2 and 1 follow at the finish";
    EXPECT_EQ(canvas.constImage(), repainted());
}

TEST_F(MultiLineTest, CountKeysStayWithinOneToAThousand) {
    const auto step = [this](const char* box, int delta) {
        panels().CopyLine.Text3[6].Caption = QString::fromUtf8(box);
        StepParallelCount(cx, ls.parallel, delta);
        EXPECT_EQ(panels().CopyLine.Text3[6].Caption, QString::number(ls.parallel.count)) << "the box shows the count";
        return ls.parallel.count;
    };
    EXPECT_EQ(step("1", -1), 1);
    EXPECT_EQ(step("1000", 1), 1000);
    EXPECT_EQ(step("7", 1), 8);
    ls.LastLineType = QStringLiteral("JKLYJ-10/70");
    MultiLineSpaceKey(ms, ls);
    EXPECT_EQ(ms.panel.Combo9.Text, QStringLiteral("JKLYJ-10/70"));
    MultiLineSpaceKey(ms, ls);
    EXPECT_TRUE(ms.panel.Combo9.Text.isEmpty());
}

TEST_F(MultiLineTest, EndKeepsTheGroupsAddElementToPageGives) {
    ls.parallel.count = 2;
    run({{10000, 10000}, {20000, 10000}, {20000, 20000}});
    Command21_Click(cx, ts, ms);
    ASSERT_EQ(count(), 2);
    EXPECT_EQ(rec(1).GroupNo, 0);
    EXPECT_EQ(rec(2).GroupNo, 1);
    EXPECT_EQ(rec(1).SubGroupNo, 0);
    EXPECT_EQ(rec(2).SubGroupNo, 0);
    EXPECT_EQ(ts.SavedHandles[8], (WorldPoint{20000, 10000})) << "the second-last vertex";
    EXPECT_EQ(ed.DragPhase, 0);
    EXPECT_EQ(canvas.constImage(), repainted());
}

TEST_F(MultiLineTest, EndCommitsARunWhoseOutermostLineWasAddedLate) {
    // Line 2 comes in for the last segment only: it has no point before the second vertex.
    // The run is committed whole all the same, never dropped with nothing appended.
    ls.parallel.count = 2;
    stroke({10000, 10000}, {20000, 10000});
    ls.parallel.count = 3;
    stroke({20000, 10000}, {20000, 20000});
    Command21_Click(cx, ts, ms);
    ASSERT_EQ(count(), 3);
    EXPECT_EQ(pts(rec(2)), (std::vector<WorldPoint>{{19200, 10800}, {19200, 10800}, {19200, 10800}, {19200, 20000}}));
    EXPECT_EQ(pts(rec(3)), (std::vector<WorldPoint>{{10000, 10400}, {10000, 10400}, {19600, 10400}, {19600, 20000}}));
}

TEST_F(MultiLineTest, BranchLeavesNodeDotsAndTheNextRunStartsThere) {
    ls.parallel.count = 2;
    add(line({1000, 30000}, {2000, 30000}));
    run({{10000, 10000}, {20000, 10000}, {20000, 20000}});
    Command12_Click(cx, ts, ms);
    EXPECT_FALSE(ms.panel.Command12.Enabled);
    ASSERT_EQ(count(), 5);
    const WorldPoint centres[] = {{20000, 10000}, {19600, 10400}};
    for (int j = 0; j < 2; ++j) {
        const ElementRecord& dot = rec(4 + j);
        const WorldPoint c = centres[j];
        EXPECT_EQ(dot.Kind, ElementKind::Circle);
        EXPECT_EQ(dot.FillStyle, FillStyleCode::Solid);
        EXPECT_EQ(dot.PointCount(), 2);
        EXPECT_EQ(dot.Points[0], c);
        EXPECT_EQ(dot.Points[1], (WorldPoint{c.X - 50, c.Y + 50}));
        EXPECT_EQ(dot.Points[2], (WorldPoint{c.X + 50, c.Y - 50}));
    }
    for (int i = 2; i <= 5; ++i) EXPECT_EQ(rec(i).GroupNo, 1) << "the page count when the run began";
    EXPECT_EQ(doc.NextGroupNo, 1);
    EXPECT_EQ(ms.BranchPending, 3);

    run({{5000, 5000}, {20000, 0}});   // wherever pressed, the branch starts at the branch point
    doubleClick({20000, 0});
    ASSERT_EQ(count(), 7);
    EXPECT_EQ(rec(6).Points[1], (WorldPoint{20000, 10000}));
    EXPECT_EQ(rec(7).Points[1], (WorldPoint{19600, 10400})) << "the parallel line starts at its branch start";
    EXPECT_EQ(ms.BranchPending, 0);
}

TEST_F(MultiLineTest, SingleLineBranchContinuesFromTheBranchPoint) {
    run({{10000, 10000}, {20000, 10000}, {30000, 10000}});
    Command12_Click(cx, ts, ms);
    ASSERT_EQ(count(), 2) << "the line and one node dot";
    EXPECT_EQ(ed.SnappedIndex, -1);
    run({{0, 0}, {20000, 30000}});
    doubleClick({20000, 30000});
    ASSERT_EQ(count(), 3);
    EXPECT_EQ(rec(3).Points[1], (WorldPoint{20000, 10000}));
    EXPECT_EQ(ed.SnappedIndex, 0) << "a later run starts from the mouse again";
}

TEST_F(MultiLineTest, ScrolledViewShowsTheRunAgainWithoutStrayGhosts) {
    ls.parallel.count = 3;
    run({{10000, 10000}, {20000, 10000}});
    press({20000, 10000});
    drag({30000, 20000});
    RedrawCanvas(cx);                    // the view scrolled: the page was painted afresh
    ed.BandFirstMove = kBandFirstMoveFresh;
    DispatchToolMove(cx);
    ed.BandFirstMove = 0;
    drag({20000, 30000});
    EXPECT_TRUE(black({15000, 10000})) << "the run drawn so far is shown again";
    EXPECT_TRUE(black({15000, 10400}));
    EXPECT_TRUE(black({20000, 20000})) << "the band";
    EXPECT_FALSE(black({25000, 15000})) << "the band before the last move is gone";
    EraseParallelPreview(cx, ms);
    EXPECT_FALSE(black({20000, 20000}));
    EXPECT_TRUE(black({15000, 10000}));
    release({20000, 30000});
    doubleClick({20000, 30000});
    EXPECT_EQ(count(), 3);
    EXPECT_EQ(canvas.constImage(), repainted());
}

double segmentDistance(WorldPoint p, WorldPoint a, WorldPoint b) {
    const double dx = double(b.X) - a.X, dy = double(b.Y) - a.Y, L2 = dx * dx + dy * dy;
    const double t = L2 == 0 ? 0 : std::clamp(((p.X - a.X) * dx + (p.Y - a.Y) * dy) / L2, 0.0, 1.0);
    return std::hypot(p.X - (a.X + t * dx), p.Y - (a.Y + t * dy));
}

TEST_F(MultiLineTest, GhostOfAManyLineRunLeavesOnlyTheRunDrawnSoFar) {
    ed.ToolGroup = ToolGroupId::Roads;   // no start dot: the canvas holds nothing but the run
    ls.parallel.count = 5;
    press({5000, 5000});
    for (WorldPoint p : {WorldPoint{9000, 7000}, WorldPoint{15000, 5000}, WorldPoint{15000, 9000}}) drag(p);
    EraseParallelPreview(cx, ms);
    EXPECT_TRUE(canvasIsWhite()) << "the first band and its parallels leave nothing";
    release({15000, 9000});
    ls.parallel.count = 7;
    stroke({15000, 9000}, {25000, 20000});
    for (WorldPoint p : {WorldPoint{30000, 25000}, WorldPoint{26000, 34000}, WorldPoint{20000, 30000}}) drag(p);
    EraseParallelPreview(cx, ms);
    // What stays is the run committed so far: every dark pixel lies on one of its segments.
    std::vector<std::pair<WorldPoint, WorldPoint>> segs;
    const ElementRecord& main = doc.WorkElement;
    const int n = main.PointCount();
    for (int k = 1; k < n; ++k) segs.push_back({main.Points[std::size_t(k)], main.Points[std::size_t(k + 1)]});
    for (std::size_t i = 1; i < ms.ParallelLines.size(); ++i)
        for (int k = 1; k + 1 <= n - 1; ++k) {
            const auto& q = ms.ParallelLines[i].Points;
            if (IsSet(q[std::size_t(k)])) segs.push_back({q[std::size_t(k)], q[std::size_t(k + 1)]});
        }
    const QImage& img = canvas.constImage();
    int dark = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            if ((img.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF) continue;
            ++dark;
            const WorldPoint w = view.transform().toWorld(QPoint(x, y));
            double best = 1e18;
            for (const auto& [a, b] : segs) best = std::min(best, segmentDistance(w, a, b));
            ASSERT_LE(best, 160) << "stray pixel at " << x << "," << y;
        }
    EXPECT_GT(dark, 100);
}

}  // namespace
