// Invariant: a new road-edge pair meets the pairs on the page as roads meet on a plan —
// a through crossing opens all four edges and appends two pairs (GroupNo 2 and 4 above the
// last record), a T stops the ending road at the near edge, opens that edge and splits the
// far one (one new pair), a corner cuts the edges back to their crossings, a single touch
// pulls back only the overshooting ends — and records that are not pairs are left alone.
#include "tools/road_trim.h"

#include "editing/edit_undo.h"
#include "editing/editing_fixture.h"
#include "tools/road_geometry.h"
#include "support/page_door.h"

namespace {

struct RoadTrimTest : EditorFixture {
    // A road-edge pair: side 0 a1-a2, side 1 b1-b2; returns the index of side 0.
    int addPair(WorldPoint a1, WorldPoint a2, WorldPoint b1, WorldPoint b2, int group) {
        const int at = add(edge(a1, a2));
        add(edge(b1, b2));
        TestPageRecords(doc)[at].GroupNo = TestPageRecords(doc)[at + 1].GroupNo = group;
        TestPageRecords(doc)[at + 1].SubGroupNo = 1;
        return at;
    }
    static ElementRecord edge(WorldPoint a, WorldPoint b) {
        ElementRecord r = line(a, b, kRoadEdgeColor);
        r.Text = RoadEdgeText();
        return r;
    }
    // The trim as a command runs it, inside its own step.
    void trim(int p, int first, int last) {
        EditStep step(cx);
        TrimRoadCrossings(step, p, first, last);
        step.commit();
    }
    void expectEdge(int i, WorldPoint a, WorldPoint b) {
        const ElementRecord& r = rec(i);
        EXPECT_EQ(r.Points[1], a) << "record " << i;
        EXPECT_EQ(r.Points[2], b) << "record " << i;
        EXPECT_EQ(r.Points[0], r.Points[1]) << "record " << i;
        EXPECT_EQ(r.Box, (BoxRect{std::min(a.X, b.X), std::max(a.Y, b.Y), std::max(a.X, b.X), std::min(a.Y, b.Y)}))
            << "record " << i;
    }
};

TEST_F(RoadTrimTest, ThroughCrossingOpensAllFourEdges) {
    addPair({0, 11000}, {10000, 11000}, {0, 10000}, {10000, 10000}, 7);
    addPair({4000, 5000}, {4000, 15000}, {5000, 5000}, {5000, 15000}, 20);
    trim(3, 1, 1);
    ASSERT_EQ(count(), 8);
    expectEdge(3, {4000, 11000}, {4000, 15000});
    expectEdge(4, {5000, 11000}, {5000, 15000});
    expectEdge(1, {5000, 11000}, {10000, 11000});
    expectEdge(2, {5000, 10000}, {10000, 10000});
    expectEdge(5, {4000, 5000}, {4000, 10000});
    expectEdge(6, {5000, 5000}, {5000, 10000});
    expectEdge(7, {0, 11000}, {4000, 11000});
    expectEdge(8, {0, 10000}, {4000, 10000});
    const int groups[] = {22, 22, 24, 24};
    for (int i = 5; i <= 8; ++i) {
        EXPECT_EQ(rec(i).GroupNo, groups[i - 5]) << i;
        EXPECT_EQ(rec(i).SubGroupNo, (i - 5) % 2) << i;
        EXPECT_EQ(rec(i).LineColor, kRoadEdgeColor) << i;
        EXPECT_EQ(rec(i).Text, RoadEdgeText()) << i;
    }
    EXPECT_TRUE(IsRoadPair(doc.PageElements, count(), 5));
    EXPECT_TRUE(IsRoadPair(doc.PageElements, count(), 7));
}

TEST_F(RoadTrimTest, TeeStopsAtTheNearEdgeWhichOpensWhileTheFarEdgeSplits) {
    // From below: the new road reaches into the old one past its near edge y = 10000.
    addPair({0, 11000}, {10000, 11000}, {0, 10000}, {10000, 10000}, 0);
    addPair({4000, 5000}, {4000, 10500}, {5000, 5000}, {5000, 10500}, 2);
    trim(3, 1, 1);
    ASSERT_EQ(count(), 6);
    expectEdge(3, {4000, 5000}, {4000, 10000});
    expectEdge(4, {5000, 5000}, {5000, 10000});
    expectEdge(2, {5000, 10000}, {10000, 10000});
    expectEdge(6, {0, 10000}, {4000, 10000});
    expectEdge(1, {4500, 11000}, {10000, 11000});   // split opposite the middle of the gap
    expectEdge(5, {0, 11000}, {4500, 11000});
    EXPECT_EQ(rec(5).GroupNo, 4);
    EXPECT_TRUE(IsRoadPair(doc.PageElements, count(), 5));
}

TEST_F(RoadTrimTest, TeeFromTheOtherSide) {
    addPair({0, 11000}, {10000, 11000}, {0, 10000}, {10000, 10000}, 0);
    addPair({4000, 16000}, {4000, 10500}, {5000, 16000}, {5000, 10500}, 2);
    trim(3, 1, 1);
    ASSERT_EQ(count(), 6);
    expectEdge(3, {4000, 16000}, {4000, 11000});
    expectEdge(4, {5000, 16000}, {5000, 11000});
    expectEdge(5, {0, 11000}, {4000, 11000});
    expectEdge(1, {5000, 11000}, {10000, 11000});
    expectEdge(6, {0, 10000}, {5000, 10000});   // split at its midpoint
    expectEdge(2, {5000, 10000}, {10000, 10000});
}

TEST_F(RoadTrimTest, CornerCutsBothRoadsBackToTheirCrossings) {
    addPair({0, 10000}, {11500, 10000}, {0, 11000}, {10200, 11000}, 0);
    addPair({11000, 9500}, {11000, 20000}, {10000, 10800}, {10000, 20000}, 2);
    trim(3, 1, 1);
    ASSERT_EQ(count(), 4) << "a corner adds nothing";
    expectEdge(1, {0, 10000}, {11000, 10000});
    expectEdge(2, {0, 11000}, {10000, 11000});
    expectEdge(3, {11000, 10000}, {11000, 20000});
    expectEdge(4, {10000, 11000}, {10000, 20000});
}

TEST_F(RoadTrimTest, OneTouchingEdgePullsBackOnlyTheOvershoots) {
    addPair({0, 10000}, {10000, 10000}, {0, 11000}, {10000, 11000}, 0);
    addPair({9800, 10500}, {9800, 20000}, {10800, 10500}, {10800, 20000}, 2);
    trim(3, 1, 1);
    ASSERT_EQ(count(), 4);
    expectEdge(3, {9800, 11000}, {9800, 20000});
    expectEdge(2, {0, 11000}, {9800, 11000});
    expectEdge(1, {0, 10000}, {10000, 10000});
    expectEdge(4, {10800, 10500}, {10800, 20000});
}

TEST_F(RoadTrimTest, ParallelRoadsAndNonPairsStayAsTheyAre) {
    addPair({0, 10000}, {10000, 10000}, {0, 11000}, {10000, 11000}, 0);
    // Road edges whose neighbours belong to other groups: no pair, although they cross.
    const int lone = add(edge({4000, 5000}, {4000, 15000}));
    add(edge({5000, 5000}, {5000, 15000}));
    TestPageRecords(doc)[lone].GroupNo = 40;
    TestPageRecords(doc)[lone + 1].GroupNo = 41;
    addPair({0, 12000}, {10000, 12000}, {0, 13000}, {10000, 13000}, 6);
    const ElementList before = doc.PageElements;
    trim(5, 1, 3);
    EXPECT_EQ(count(), 6);
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(rec(i), before[i]) << i;
}

TEST_F(RoadTrimTest, TrimmedRecordsComeBackWithUndo) {
    addPair({0, 11000}, {10000, 11000}, {0, 10000}, {10000, 10000}, 0);
    const ElementList before = doc.PageElements;
    {
        EditStep step(cx);
        addPair({4000, 5000}, {4000, 15000}, {5000, 5000}, {5000, 15000}, 2);
        TrimRoadCrossings(step, 3, 1, 1);
        step.commit();
    }
    ASSERT_EQ(count(), 8);
    ASSERT_TRUE(UndoLastEdit(cx));
    ASSERT_EQ(count(), 2);
    EXPECT_EQ(rec(1), before[1]);
    EXPECT_EQ(rec(2), before[2]);
}

}  // namespace
