// Invariant: on the real main window, with real mouse and key events only, a rectangle
// typed corner by corner into the coordinate panel (hot keys between the boxes, an
// expression in one), its width and colour changed through "修改选择", a circle typed by
// centre and radius and an arc by its angles, and Ctrl+Z on the canvas, leave a saved
// drawing whose records are exactly those the typing asked for. Screenshots of each step go
// to $ZARN_SCREENSHOT_DIR when it is set.
#include "editing/editing_state.h"
#include "panel_window_fixture.h"

namespace {

using CoordinateScriptTest = PanelWindowFixture;

TEST_F(CoordinateScriptTest, RectangleCircleArcTypedRestyledAndUndone) {
    EditingState& ed = editing_->state();
    clickWidget(form_->srb1[2]);
    clickWidget(form_->SRB3[1]);   // rectangle
    clickWidget(form_->Command3[0]);
    ASSERT_TRUE(form_->panel(13)->isVisible()) << "the coordinate panel";
    EXPECT_EQ(form_->Lab[0]->text(), QStringLiteral("&A角点X:"));
    shoot("coord-01-panel.png");

    // Corner (20, 1120) then, through the hot keys, the diagonal corner (200/2, 1180).
    typeInto(0, QStringLiteral("20b"));
    EXPECT_EQ(box(0)->text(), QStringLiteral("20")) << "the hot key leaves the box it was typed in";
    EXPECT_EQ(QApplication::focusWidget(), box(4));
    typeKeys(QStringLiteral("1120c"));
    EXPECT_EQ(QApplication::focusWidget(), box(1));
    typeKeys(QStringLiteral("200/2d"));
    EXPECT_EQ(QApplication::focusWidget(), box(5));
    typeKeys(QStringLiteral("1180"));
    EXPECT_EQ(box(4)->text(), QStringLiteral("1120")) << "a box reached by its letter takes the typing whole";
    clickWidget(form_->SCM7[1]);
    DocumentState& doc = zarn_->Doc;
    ASSERT_EQ(doc.PageCounts[0], 1);
    const ElementRecord rect = doc.PageElements[1];
    EXPECT_EQ(rect.Kind, ElementKind::Box);
    EXPECT_EQ(rect.Box, (BoxRect{2000, 118000, 10000, 112000}));
    EXPECT_EQ(box(2)->text(), QStringLiteral("80")) << "the width read back";
    EXPECT_EQ(box(6)->text(), QStringLiteral("60")) << "the height read back";
    shoot("coord-02-rectangle.png");

    // The select tool picks the rectangle; the picker sets 0.4 mm, the colour dialog red;
    // "修改选择" gives both to the selection.
    clickWidget(form_->srb1[0]);
    ASSERT_TRUE(form_->panel(0)->isVisible()) << "the parameter panel is up from the start";
    EXPECT_EQ(form_->SCM6[3]->text(), QStringLiteral("透明填充"));
    EXPECT_EQ(form_->SCM6[3]->property("backColor").toUInt(), kModeReleased);
    click(px({6000, 118000}));
    ASSERT_EQ(ed.Selection.Count, 1);
    clickWidget(form_->ParamPanel.shzp1[1]);
    ASSERT_TRUE(form_->panel(1)->isVisible()) << "the picker";
    EXPECT_EQ(form_->ParamPanel.Labelsh[0]->text(), QStringLiteral("设置线宽"));
    shoot("coord-03-picker.png");
    clickWidget(form_->ParamPanel.shzp2[2]);
    EXPECT_FALSE(form_->panel(1)->isVisible());
    EXPECT_EQ(form_->ParamPanel.shzp1[1]->look().text, QStringLiteral("线宽:0.4"));
    prompts_.colors.push_back(QColor(255, 0, 0));
    clickWidget(form_->ParamPanel.shzp1[4]);
    clickWidget(form_->SCM6[2]);
    EXPECT_EQ(form_->SCM6[2]->property("backColor").toUInt(), kPressedColor) << "修改选择 pressed";
    clickWidget(form_->ParamPanel.shzp1[1]);
    clickWidget(form_->ParamPanel.shzp1[4]);
    clickWidget(form_->SCM6[2]);
    EXPECT_EQ(doc.PageElements[1].LineWidth, 40);
    EXPECT_EQ(doc.PageElements[1].LineColor, 255u);
    shoot("coord-04-restyled.png");

    // A circle by centre (140, 1150) and radius 20.
    clickWidget(form_->srb1[3]);
    clickWidget(form_->SRB3[0]);
    EXPECT_EQ(form_->Lab[1]->text(), QStringLiteral("&C半径:"));
    EXPECT_EQ(form_->ParamPanel.shzp1[1]->look().text, QStringLiteral("线宽:0.2"))
        << "a new tool starts new elements at 0.2 mm, and the swatch says so";
    typeInto(0, QStringLiteral("140"));
    typeInto(4, QStringLiteral("1150"));
    typeInto(1, QStringLiteral("20"));
    clickWidget(form_->SCM7[1]);
    ASSERT_EQ(doc.PageCounts[0], 2);
    shoot("coord-05-circle.png");

    // An arc about the same centre, radius 30, from 0 to 90 degrees.
    clickWidget(form_->SRB3[3]);
    EXPECT_EQ(form_->Lab[7]->text(), QStringLiteral("&H终止角:"));
    typeInto(1, QStringLiteral("30"));
    typeInto(3, QStringLiteral("0"));
    typeInto(7, QStringLiteral("90"));
    clickWidget(form_->SCM7[1]);
    ASSERT_EQ(doc.PageCounts[0], 3);
    const ElementRecord arc = doc.PageElements[3];
    EXPECT_EQ(arc.Kind, ElementKind::Arc);
    EXPECT_EQ(arc.Points[3], (WorldPoint{17000, 115000}));
    EXPECT_EQ(arc.Points[4], (WorldPoint{14000, 118000}));
    shoot("coord-06-arc.png");
    const ElementList withArc = savedPage();
    ASSERT_EQ(withArc.Count, 3);
    EXPECT_EQ(withArc[3].Points, arc.Points);

    // Ctrl+Z on the canvas takes the arc back.
    keyOnCanvas(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(doc.PageCounts[0], 2);
    shoot("coord-07-undone.png");

    const ElementList page = savedPage();
    ASSERT_EQ(page.Count, 2);
    const ElementRecord& r = page[1];
    EXPECT_EQ(r.Kind, ElementKind::Box);
    EXPECT_EQ(r.Box, (BoxRect{2000, 118000, 10000, 112000}));
    EXPECT_EQ(r.LineWidth, 40);
    EXPECT_EQ(r.LineColor, 255u);
    const ElementRecord& c = page[2];
    EXPECT_EQ(c.Kind, ElementKind::Circle);
    EXPECT_EQ(c.Points[0], (WorldPoint{14000, 115000}));
    EXPECT_EQ(c.Points[1], (WorldPoint{12000, 117000}));
    EXPECT_EQ(c.Points[2], (WorldPoint{16000, 113000}));
    EXPECT_EQ(c.LineWidth, 20) << "choosing the circle tool gave new elements 0.2 mm again";
}

}  // namespace
