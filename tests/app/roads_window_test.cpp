// Invariant: on the real main window, the roads button gives the road panel with its width
// box checked when the user leaves it; a road drawn on the canvas and finished with Enter or
// a double-click is saved as one pair of two-point edges per stretch ("道路", RGB(0, 0, 100),
// SubGroupNo 0 and 1, GroupNo stepping by 2 from the finish's group, the road's pen), and
// where roads cross or meet in a T the edges are opened so that no edge of one road crosses
// the other; Ctrl+Z takes a whole road back.
#include "editing/editing_state.h"
#include "multi_line_window_fixture.h"

#include "tools/road_geometry.h"
#include "tools/road_width_cases.h"

namespace {

class RoadsWindowTest : public MultiLineWindowFixture {
protected:
    void road(std::initializer_list<QPoint> points) {
        const std::vector<QPoint> v(points);
        for (std::size_t i = 1; i < v.size(); ++i) stroke(v[i - 1], v[i]);
        finishAt(v.back());
    }
};

// Whether two segments cross at a point inside both (touching at an end is meeting).
bool crossInside(WorldPoint a, WorldPoint b, WorldPoint c, WorldPoint d) {
    const auto side = [](WorldPoint p, WorldPoint q, WorldPoint r) {
        const double v = (double(q.X) - p.X) * (double(r.Y) - p.Y) - (double(q.Y) - p.Y) * (double(r.X) - p.X);
        return v > 0 ? 1 : v < 0 ? -1 : 0;
    };
    return side(a, b, c) * side(a, b, d) < 0 && side(c, d, a) * side(c, d, b) < 0;
}

void expectRoadEdges(const std::vector<ElementRecord>& saved) {
    for (std::size_t i = 0; i < saved.size(); ++i) {
        const ElementRecord& r = saved[i];
        EXPECT_EQ(r.Kind, ElementKind::Line) << i;
        EXPECT_EQ(r.Text, QStringLiteral("道路")) << i;
        EXPECT_EQ(r.LineColor, 6553600u) << i;
        EXPECT_EQ(r.PointCount(), 2) << i;
        EXPECT_EQ(r.Points[0], r.Points[1]) << i;
        EXPECT_EQ(r.SubGroupNo, int(i % 2)) << i;
        if (i % 2) {
            EXPECT_EQ(r.GroupNo, saved[i - 1].GroupNo) << i;
        }
    }
}

TEST_F(RoadsWindowTest, WidthBoxIsCheckedWhenTheUserLeavesIt) {
    form_->activateWindow();
    chooseRoads();
    ASSERT_EQ(ed().ToolGroup, ToolGroupId::Roads);
    ASSERT_EQ(ed().SubTool, 8);
    ASSERT_TRUE(form_->panel(PanelId::Roads)->isVisible());
    EXPECT_FALSE(form_->panel(PanelId::MultiLine)->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), panel().Text16) << "the width box has the focus";
    EXPECT_EQ(parallel().spacing, 400);
    for (const RoadWidthCase& c : kRoadWidthCases) {
        prompts_.shown.clear();
        type(panel().Text16, QString::fromUtf8(c.typed));
        ExpectRoadWidthAnswer(c, panel().Text16->text(), parallel().spacing, prompts_);
    }
    // Leaving the box for the canvas checks it too.
    QTest::mouseClick(panel().Text16, Qt::LeftButton);
    QTest::keyClick(panel().Text16, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(panel().Text16, QStringLiteral("8"));
    pic_->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(parallel().spacing, 800);
}

TEST_F(RoadsWindowTest, RoadOfThreeVerticesFinishedWithEnterIsTwoPairsSteppingByTwo) {
    chooseRoads();
    press(panel().Option3[1]);   // "在主线右下"
    ASSERT_EQ(parallel().side, -1);
    stroke({200, 500}, {500, 500});
    stroke({500, 500}, {500, 250});
    pic_->setFocus();
    key(Qt::Key_Return);
    EXPECT_EQ(ed().DragPhase, 0);
    expectNoGhost();
    const std::vector<ElementRecord> saved = saveAndRead();
    ASSERT_EQ(saved.size(), 4u);
    expectRoadEdges(saved);
    EXPECT_EQ(saved[0].GroupNo, 1) << "the finish's group";
    EXPECT_EQ(saved[2].GroupNo, 3) << "and 2 more for the next stretch";
    const WorldPoint a = saved[0].Points[1], b = saved[0].Points[2];
    EXPECT_EQ(saved[1].Points[1], (WorldPoint{a.X, a.Y - 400})) << "the edge on the right of the drawn line";
    EXPECT_EQ(saved[2].Points[1], b);
    for (const ElementRecord& r : saved) EXPECT_EQ(r.LineWidth, 40);
}

TEST_F(RoadsWindowTest, CrossingRoadsAreOpenedATeeStopsAtTheNearEdgeAndCtrlZTakesARoadBack) {
    chooseRoads();
    road({{150, 400}, {900, 400}});
    ASSERT_EQ(count(), 2);
    road({{500, 150}, {500, 650}});
    EXPECT_EQ(count(), 8) << "both roads opened at the crossing: two pairs more";
    const int beforeTee = count();
    const std::vector<ElementRecord> crossed(doc().PageElements.Items.begin() + 1, doc().PageElements.Items.begin() + 1 + count());
    road({{750, 650}, {750, 400}});   // ends inside the first road
    EXPECT_EQ(count(), beforeTee + 2 + 2) << "the new pair and the far edge split in two";
    expectNoGhost();

    const std::vector<ElementRecord> saved = saveAndRead();
    ASSERT_EQ(int(saved.size()), count());
    expectRoadEdges(saved);
    EXPECT_EQ(saved[4].GroupNo, saved[3].GroupNo + 2) << "the new pairs of the crossing";
    EXPECT_EQ(saved[6].GroupNo, saved[3].GroupNo + 4);
    // No edge crosses an edge of another road.
    for (std::size_t i = 0; i < saved.size(); ++i)
        for (std::size_t j = i + 1; j < saved.size(); ++j) {
            if (saved[i].GroupNo == saved[j].GroupNo) continue;
            EXPECT_FALSE(crossInside(saved[i].Points[1], saved[i].Points[2], saved[j].Points[1], saved[j].Points[2]))
                << "edges " << i << " and " << j;
        }

    group(ToolGroupId::Roads);
    pic_->setFocus();
    key(Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(count(), beforeTee) << "the T road and its cuts go in one step";
    for (int i = 1; i <= count(); ++i) EXPECT_EQ(doc().PageElements[i], crossed[std::size_t(i - 1)]) << i;
}

}  // namespace
