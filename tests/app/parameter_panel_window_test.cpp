// Invariant: on the real main window, the pen set on the parameter panel (step, width,
// style, fill, opaque fill, colours; the angle-snap modes) is the pen the next elements are
// saved with, the swatches show it, a custom value the panel cannot take is refused with its
// message, the picking green is never stored, and "修改选择" gives the selected records the
// pen by kind as one step that Ctrl+Z takes back. Real mouse and key events only.
#include "panel_window_fixture.h"
#include "editing/editing_state.h"
#include "model/geometry.h"

#include <cmath>

namespace {

// The swatches are numbered 0 step, 1 width, 2 line style, 3 fill, 4 line colour, 5 fill colour.
// The mode buttons in SCM6 are 0 and 1 for angle snap, 2 for modifying the selection, 3 for the
// opaque fill. Swatches 0 to 3 share one picker, so what preset(k) and customBox() mean depends on
// the swatch clicked last.
class ParameterPanelWindow : public PanelWindowFixture {
protected:
    Swatch* swatch(int i) const { return form_->ParamPanel.shzp1[std::size_t(i)]; }
    Swatch* preset(int k) const { return form_->ParamPanel.shzp2[std::size_t(k)]; }
    QLineEdit* customBox() const { return form_->ParamPanel.Textsh0; }
    bool pickerShown() const { return form_->panel(1)->isVisible(); }
    // A button without the property reads as 0, since an invalid QVariant converts to 0.
    unsigned backColor(int mode) const { return form_->SCM6[std::size_t(mode)]->property("backColor").toUInt(); }
    int shownPresets() const {
        int n = 0;
        // isVisible() is also false for a child of a hidden panel, so the count means something
        // only while the picker is up.
        for (Swatch* s : form_->ParamPanel.shzp2) n += s->isVisible() ? 1 : 0;
        return n;
    }
    // The custom box: its text replaced, then the double click that takes it.
    void custom(const char* text) {
        // The click must come first: typeKeys sends to whatever has the focus. The picker must be
        // up as well, because clickWidget asserts that the box is visible.
        clickWidget(customBox());
        QTest::keyClick(customBox(), Qt::Key_A, Qt::ControlModifier);
        typeKeys(QString::fromUtf8(text));
        QTest::mouseDClick(customBox(), Qt::LeftButton);
        settle();
    }
};

TEST_F(ParameterPanelWindow, CustomStepAndWidthReachTheNextLine) {
    ASSERT_TRUE(form_->panel(0)->isVisible()) << "the parameter panel is up from the start";
    EXPECT_EQ(swatch(0)->look().text, QStringLiteral("步距:0.1"));
    EXPECT_EQ(swatch(1)->toolTip(), QStringLiteral("设置线宽"));
    chooseTool(ToolGroupId::Lines, 0);

    clickWidget(swatch(0));
    ASSERT_TRUE(pickerShown());
    EXPECT_EQ(form_->ParamPanel.Labelsh[0]->text(), QStringLiteral("设置步距"));
    EXPECT_EQ(preset(6)->look().text, QStringLiteral("步距=20"));
    // Presets are numbered from 0, so preset(6) above is the last one shown for the step.
    EXPECT_EQ(shownPresets(), 7);
    EXPECT_EQ(customBox()->text(), QStringLiteral("0.1"));
    custom("2.5");
    EXPECT_FALSE(pickerShown());
    EXPECT_EQ(swatch(0)->look().text, QStringLiteral("步距:2.5"));

    clickWidget(swatch(1));
    custom("abc");
    EXPECT_EQ(lastMessage(), QStringLiteral("参数只能是数字!"));
    EXPECT_EQ(prompts_.shown.back().title, QStringLiteral("参数错误!"));
    // The refused text gives way to the current width and the picker stays up, so the next
    // custom() types into the same box without clicking the swatch again.
    EXPECT_EQ(customBox()->text(), QStringLiteral("0.1"));
    EXPECT_TRUE(pickerShown()) << "nothing else happens";
    // The limit of 327.67 mm is 32767 in the hundredths of a millimetre that records store, the
    // largest signed 16-bit number.
    custom("400");
    EXPECT_EQ(lastMessage(), QStringLiteral("参数不得大于327.67")) << "wider than a record holds";
    // Rounded, not cut, to hundredths: 0.456 becomes 0.46 and is saved as 46.
    custom("0.456");
    EXPECT_EQ(swatch(1)->look().text, QStringLiteral("线宽:0.46"));
    // Millimetres to pixels through 25.4 mm per inch, at least 1 so that a thin pen still shows.
    // At 96 dpi, 0.46 mm is 1.74 and gives 2 pixels.
    EXPECT_EQ(swatch(1)->look().lineWidth, std::max(1, int(std::lround(0.46 * form_->logicalDpiX() / 25.4))));

    drag({150, 200}, {450, 200});
    const ElementList page = savedPage();
    ASSERT_EQ(page.Count, 1);
    // Elements count from 1, unlike the pages of a drawing, which count from 0.
    EXPECT_EQ(page[1].LineWidth, 46);
    for (const WorldPoint& p : page[1].Points) {
        EXPECT_EQ(p.X % 250, 0) << "on the 2.5 mm step";
        EXPECT_EQ(p.Y % 250, 0);
    }
}

TEST_F(ParameterPanelWindow, StyleFillAndTheOpaqueFill) {
    chooseTool(ToolGroupId::Lines, 1);
    clickWidget(swatch(2));
    EXPECT_EQ(form_->ParamPanel.Labelsh[0]->text(), QStringLiteral("设置线型"));
    EXPECT_FALSE(customBox()->isVisible()) << "no custom line style";
    EXPECT_EQ(preset(3)->look().sample, Swatch::Sample::LineStyle);
    shoot("param-01-style-picker.png");
    clickWidget(preset(3));
    EXPECT_EQ(swatch(2)->look().text, QStringLiteral("线型:3"));

    clickWidget(swatch(3));
    EXPECT_EQ(shownPresets(), 8);
    EXPECT_EQ(preset(7)->look().style, 7);
    shoot("param-02-fill-picker.png");
    clickWidget(preset(0));
    // The solid fill has to be chosen before this click, because the button refuses to go opaque
    // from a hatched one.
    clickWidget(form_->SCM6[3]);
    EXPECT_EQ(form_->SCM6[3]->text(), QStringLiteral("遮盖填充"));
    EXPECT_EQ(backColor(3), kPressedColor);
    drag({150, 200}, {300, 300});

    clickWidget(swatch(3));
    clickWidget(preset(3));
    EXPECT_EQ(form_->SCM6[3]->text(), QStringLiteral("透明填充"));
    EXPECT_EQ(backColor(3), 12632256u) << "let go by a hatched fill";
    clickWidget(form_->SCM6[3]);
    EXPECT_EQ(form_->SCM6[3]->text(), QStringLiteral("透明填充")) << "opaque only from a solid fill";
    drag({350, 200}, {500, 300});

    shoot("param-03-opaque-and-hatched.png");
    const ElementList page = savedPage();
    ASSERT_EQ(page.Count, 2);
    EXPECT_EQ(page[1].LineStyle, 3);
    // Preset 0 with the opaque mode on is stored as 10. The later change to a hatched fill leaves
    // this record alone, since an element keeps the pen it was drawn with.
    EXPECT_EQ(page[1].FillStyle, 10);
    EXPECT_EQ(page[2].FillStyle, 3);
}

TEST_F(ParameterPanelWindow, ColoursNeverThePickingGreen) {
    chooseTool(ToolGroupId::Lines, 1);
    // Answers for the colour dialog are queued before the click that opens it; std::nullopt stands
    // for a cancelled dialog.
    prompts_.colors.push_back(QColor(0, 255, 0));
    clickWidget(swatch(4));
    EXPECT_EQ(prompts_.shown.back().title, QStringLiteral("设置颜色"));
    EXPECT_EQ(swatch(4)->look().colour, QColor(0, 254, 0));
    prompts_.colors.push_back(QColor(0, 0, 255));
    clickWidget(swatch(5));
    prompts_.colors.push_back(std::nullopt);
    clickWidget(swatch(4));
    EXPECT_EQ(swatch(4)->look().colour, QColor(0, 254, 0)) << "a cancelled dialog changes nothing";
    drag({150, 200}, {300, 300});
    const ElementList page = savedPage();
    ASSERT_EQ(page.Count, 1);
    // Colours are stored with red in the low byte, then green, then blue: 254 * 256 = 65024, and
    // pure blue is 255 * 65536 = 16711680.
    EXPECT_EQ(page[1].LineColor, 65024u);
    EXPECT_EQ(page[1].FillColor, 16711680u);
}

TEST_F(ParameterPanelWindow, AngleModesCycleAndReachTheLinesTool) {
    chooseTool(ToolGroupId::Lines, 0);
    EXPECT_EQ(backColor(1), kPressedColor) << "15 degrees from the start";
    clickWidget(form_->SCM6[0]);
    EXPECT_EQ(backColor(0), kPressedColor);
    // The two angle modes exclude each other, so pressing one lets the other go. Button 0 then has
    // two pressed states before a third click leaves both off.
    EXPECT_EQ(backColor(1), kModeReleased);
    clickWidget(form_->SCM6[0]);
    EXPECT_EQ(form_->SCM6[0]->text(), QStringLiteral("双线小交"));
    EXPECT_EQ(backColor(0), kPressedColor);
    clickWidget(form_->SCM6[0]);
    EXPECT_EQ(form_->SCM6[0]->text(), QStringLiteral("小正交模"));
    EXPECT_EQ(backColor(0), kModeReleased);
    EXPECT_EQ(backColor(1), kModeReleased);

    // No angle step: the line ends where the mouse let go. 15 degrees: it is turned onto them.
    drag({150, 200}, {450, 290});
    clickWidget(form_->SCM6[1]);
    EXPECT_EQ(backColor(1), kPressedColor);
    drag({150, 400}, {450, 490});
    const ElementList page = savedPage();
    ASSERT_EQ(page.Count, 2);
    const auto degrees = [](const ElementRecord& r) {
        const WorldPoint a = r.Points[1], b = r.Points[2];
        return std::atan2(double(b.Y) - a.Y, double(b.X) - a.X) * 180 / kPi;
    };
    const double free = degrees(page[1]), snapped = degrees(page[2]);
    // The drag runs 300 right and 90 down, about 16.7 degrees, negative because world Y grows
    // upwards. The nearest multiple of 15 is 15, and both tolerances are well below the 1.7
    // degrees between the results.
    EXPECT_NEAR(free, -std::atan2(90.0, 300.0) * 180 / kPi, 0.5);
    EXPECT_NEAR(snapped, -15, 0.2);
}

TEST_F(ParameterPanelWindow, ModifySelectionGivesThePenByKindAsOneStep) {
    clickWidget(form_->SCM6[2]);
    EXPECT_EQ(backColor(2), kModeReleased) << "nothing selected: nothing to modify";

    chooseTool(ToolGroupId::Circles, 0);
    keepCoordinatePanel();
    typeAndConfirm({{0, "560"}, {4, "600"}, {1, "20"}});
    chooseTool(ToolGroupId::Lines, 0);
    typeAndConfirm({{0, "520"}, {4, "640"}, {1, "600"}, {5, "640"}, {2, "0"}, {3, "0"}});
    ASSERT_EQ(count(), 2);
    // Kept as the state that two undos must restore exactly.
    const ElementList before = savedPage();

    chooseTool(ToolGroupId::Select, 1);   // 全选
    ASSERT_EQ(editing_->state().Selection.Count, 2);
    // With the mode released, these choices set only the pen; the selected records stay as they
    // are until a swatch is clicked with the mode pressed.
    clickWidget(swatch(1));
    clickWidget(preset(4));                // 0.8 mm
    clickWidget(swatch(3));
    clickWidget(preset(5));
    clickWidget(form_->SCM6[2]);
    EXPECT_EQ(backColor(2), kPressedColor);
    clickWidget(swatch(1));
    EXPECT_FALSE(pickerShown()) << "with the mode pressed a swatch applies, it opens nothing";
    clickWidget(swatch(3));
    clickWidget(form_->SCM6[2]);
    {
        const ElementList page = savedPage();
        EXPECT_EQ(page[1].LineWidth, 80);
        EXPECT_EQ(page[2].LineWidth, 80);
        EXPECT_EQ(page[1].FillStyle, 5) << "a circle takes the fill";
        EXPECT_EQ(page[2].FillStyle, before[2].FillStyle) << "a line keeps its own";
    }

    // Undo runs backwards: the fill was applied last, so it goes first. Each swatch click in the
    // mode is one step, however many records it changed.
    keyOnCanvas(Qt::Key_Z, Qt::ControlModifier);
    {
        const ElementList page = savedPage();
        EXPECT_EQ(page[1].FillStyle, before[1].FillStyle) << "the fill went back in one step";
        EXPECT_EQ(page[1].LineWidth, 80) << "the width is the step before";
    }
    // This one undo takes the width back on both the circle and the line.
    keyOnCanvas(Qt::Key_Z, Qt::ControlModifier);
    const ElementList page = savedPage();
    ASSERT_EQ(page.Count, 2);
    EXPECT_EQ(page[1], before[1]);
    EXPECT_EQ(page[2], before[2]);
}

}  // namespace
