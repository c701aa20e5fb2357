// Invariant: on the real main window, the coordinate panel's OK reaches the circles tool
// (circle by radius and by diameter, three points, arc by angles, ellipse, ring, concentric
// circles) and the selection tool (window selection, move to a point, scale by a factor,
// rotation by an angle, the base point and the place of an array copy) with exactly the
// values typed, as the saved records show; sizes the tools refuse add nothing. Real mouse
// and key events only.
#include "panel_window_fixture.h"
#include "editing/editing_state.h"
#include "model/geometry.h"

#include <cmath>

namespace {

class CoordinateRowsWindow : public PanelWindowFixture {
protected:
    void panelFor(int group, int subTool) {
        chooseTool(group, subTool);
        if (!form_->panel(13)->isVisible()) keepCoordinatePanel();
    }
    // The select tool and a click on the record there ("存" lets the selection go).
    void pick(WorldPoint p) {
        clickWidget(form_->srb1[0]);
        click(px(p));
        ASSERT_EQ(editing_->state().Selection.Count, 1);
    }
};

TEST_F(CoordinateRowsWindow, CirclesArcsEllipsesAndRingsAsTyped) {
    panelFor(ToolGroupId::Circles, 0);
    typeAndConfirm({{0, "100"}, {4, "100"}, {1, "0.4"}});
    EXPECT_EQ(count(), 0) << "a radius of 40 units is refused, silently";
    EXPECT_TRUE(prompts_.shown.empty());
    typeAndConfirm({{1, "0.41"}});
    ASSERT_EQ(count(), 1);

    panelFor(ToolGroupId::Circles, 1);
    EXPECT_EQ(form_->Lab[1]->text(), QStringLiteral("&C直径:"));
    typeAndConfirm({{0, "200"}, {4, "100"}, {1, "10"}});
    ASSERT_EQ(count(), 2);

    panelFor(ToolGroupId::Circles, 2);
    typeAndConfirm({{0, "100"}, {4, "100"}, {1, "300"}, {5, "100"}, {2, "200"}, {6, "200"}});
    ASSERT_EQ(count(), 3);

    panelFor(ToolGroupId::Circles, 3);
    typeAndConfirm({{0, "100"}, {4, "100"}, {1, "10"}, {3, "30"}, {7, "31"}});
    EXPECT_EQ(count(), 3) << "an arc of less than two degrees is refused";
    typeAndConfirm({{7, "32"}});
    ASSERT_EQ(count(), 4);

    panelFor(ToolGroupId::Circles, 4);
    typeAndConfirm({{0, "100"}, {4, "100"}, {1, "20"}, {5, "10"}, {3, "90"}});
    ASSERT_EQ(count(), 5);

    prompts_.inputs.push_back(QStringLiteral("2"));
    panelFor(ToolGroupId::Circles, 5);
    EXPECT_EQ(box(5)->text(), QStringLiteral("2")) << "the ring width asked shows in its box";
    EXPECT_FALSE(box(5)->isEnabled());
    typeAndConfirm({{0, "300"}, {4, "300"}, {1, "5"}});
    ASSERT_EQ(count(), 7) << "the outer and the inner circle";

    panelFor(ToolGroupId::Circles, 6);
    typeAndConfirm({{0, "400"}, {4, "400"}, {1, "0"}, {5, "10"}});
    ASSERT_EQ(count(), 8);
    EXPECT_EQ(box(1)->text(), QStringLiteral("5")) << "the radius from the diameter";
    EXPECT_FALSE(box(0)->isEnabled()) << "further circles keep the centre";

    const ElementList page = savedPage();
    ASSERT_EQ(page.Count, 8);
    EXPECT_EQ(page[1].Kind, ElementKind::Circle);
    EXPECT_EQ(page[1].Points[1], (WorldPoint{10000 - 41, 10000 + 41}));
    EXPECT_EQ(page[2].Points[2], (WorldPoint{20500, 9500})) << "a diameter of 10";
    EXPECT_EQ(page[3].Points[0], (WorldPoint{20000, 10000})) << "the circle through three points";
    EXPECT_EQ(page[4].Kind, ElementKind::Arc);
    EXPECT_EQ(page[4].Points[3], (WorldPoint{10866, 10500}));
    EXPECT_EQ(page[4].Points[4], (WorldPoint{int(std::lround(10000 + 1000 * std::cos(32 * kPi / 180))),
                                             int(std::lround(10000 + 1000 * std::sin(32 * kPi / 180)))}));
    EXPECT_EQ(page[5].Kind, ElementKind::Ellipse);
    EXPECT_EQ(page[5].Points[1], (WorldPoint{10000, 8000})) << "turned by 90 degrees";
    EXPECT_EQ(page[5].Points[4], (WorldPoint{10000, 12000}));
    EXPECT_EQ(page[6].Points[2].X - page[6].Points[0].X, 500) << "outer radius 5";
    EXPECT_EQ(page[7].Points[2].X - page[7].Points[0].X, 300) << "less the ring width 2";
    EXPECT_EQ(page[8].Points[2], (WorldPoint{40500, 39500}));
}

TEST_F(CoordinateRowsWindow, SelectionRotatedScaledMovedAndWindowSelected) {
    panelFor(ToolGroupId::Lines, 0);
    typeAndConfirm({{0, "40"}, {4, "1150"}, {1, "80"}, {5, "1150"}});
    ASSERT_EQ(count(), 1);

    // Picked with the mouse, turned by 90 degrees about its centre.
    pick({6000, 115000});
    clickWidget(form_->SRB3[6]);
    EXPECT_EQ(form_->Lab[3]->text(), QStringLiteral("&G旋转角:"));
    typeAndConfirm({{3, "90"}});
    EXPECT_EQ(savedPage()[1].Points[2], (WorldPoint{6000, 117000}));

    // Scaled by the factor typed: 12 is refused, 2 doubles it about its centre.
    pick({6000, 115000});
    clickWidget(form_->SRB3[5]);
    EXPECT_EQ(form_->Lab[0]->text(), QStringLiteral("&A放缩率:"));
    typeAndConfirm({{0, "12"}});
    EXPECT_EQ(lastMessage(), QStringLiteral("放缩率不能小于0.1和不能大于10"));
    typeAndConfirm({{0, "2"}});
    {
        const ElementList page = savedPage();
        EXPECT_EQ(page[1].Points[1], (WorldPoint{6000, 111000}));
        EXPECT_EQ(page[1].Points[2], (WorldPoint{6000, 119000}));
    }

    // Moved so that the frame's left-top corner lands on (100, 1200).
    pick({6000, 115000});
    clickWidget(form_->SRB3[2]);
    const WorldPoint corner = editing_->state().Handles[0];
    typeAndConfirm({{0, "100"}, {4, "1200"}});
    {
        const ElementList page = savedPage();
        EXPECT_EQ(page[1].Points[1], (WorldPoint{6000 + 10000 - corner.X, 111000 + 120000 - corner.Y}));
    }

    // A window typed corner by corner takes it in; Delete then removes it.
    clickWidget(form_->SRB3[0]);
    clickWidget(form_->srb1[0]);   // the select tool chosen again lets the selection go
    ASSERT_EQ(editing_->state().Selection.Count, 0);
    typeAndConfirm({{0, "10"}, {4, "1050"}, {1, "180"}, {5, "1220"}});
    ASSERT_EQ(editing_->state().Selection.Count, 1);
    prompts_.answers.push_back(Answer::Yes);
    prompts_.answers.push_back(Answer::Yes);
    keyOnCanvas(Qt::Key_Delete);
    EXPECT_EQ(savedPage().Count, 0);
}

TEST_F(CoordinateRowsWindow, ArrayCopyFromATypedBasePointToATypedPlace) {
    panelFor(ToolGroupId::Lines, 0);
    typeAndConfirm({{0, "40"}, {4, "1150"}, {1, "80"}, {5, "1150"}});
    pick({6000, 115000});
    clickWidget(form_->SRB3[4]);
    ASSERT_TRUE(form_->panel(2)->isVisible()) << "the copy panel";
    EXPECT_EQ(form_->Lab[0]->text(), QStringLiteral("&A基点X:"));
    typeAndConfirm({{0, "40"}, {4, "1150"}});
    EXPECT_EQ(form_->Label3[12]->text(), QStringLiteral("4000")) << "the typed base point";
    EXPECT_EQ(form_->Label3[13]->text(), QStringLiteral("115000"));

    clickWidget(form_->SRB6[0]);   // rows and columns
    for (const auto& [i, text] : {std::pair{2, "2"}, {3, "2"}, {4, "10"}, {5, "20"}}) {
        clickWidget(form_->Text3[std::size_t(i)]);
        QTest::keyClick(form_->Text3[std::size_t(i)], Qt::Key_A, Qt::ControlModifier);
        typeKeys(QString::fromUtf8(text));
    }
    clickWidget(form_->SCM5[0]);
    typeAndConfirm({{0, "100"}, {4, "1100"}});

    const ElementList page = savedPage();
    ASSERT_EQ(page.Count, 5) << "the line and its 2 x 2 copies";
    EXPECT_EQ(page[2].Points[1], (WorldPoint{10000, 110000})) << "the base point lands on the place typed";
    for (int i = 2; i <= 5; ++i) EXPECT_EQ(page[i].Points[2].X - page[i].Points[1].X, 4000) << i;
}

}  // namespace
