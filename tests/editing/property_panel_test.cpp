// Invariant: the parameter panel sets exactly the pen it shows (step and width in world
// units, style, fill, colours, never the picking green), the mode buttons cycle through
// their states, a custom value the pen cannot hold is refused, and "修改选择" gives the
// selected records the pen by kind as one step that Ctrl+Z takes back whole.
#include "editing/edit_undo.h"
#include "editing/editing_state.h"
#include "editing/palette_panels.h"
#include "editing/editing_fixture.h"
#include "editing/property_panel.h"
#include "editing/selection.h"
#include "editing/setup_helpers.h"
#include "model/tool_tables.h"

namespace {

// Drives the parameter panel through its click handlers and checks the pen in ed, the captions,
// the button colours and the page records that result. A swatch click chooses the parameter and
// opens the picker; the preset or custom value that follows goes to the parameter chosen last, so
// the order of the two calls matters. While mode button 2 is pressed, the same swatch click writes
// the pen to the selection instead. The swatch tests at the end need no editor: they ask the
// caption and colour functions about a bare EditingState.
struct PropertyPanelTest : EditorFixture {
    EditorPanels& panel = cx.panels;
    ToolTables tables;

    void swatch(int i) { shzp1_Click(cx, tables, i); }
    // Passes only the position in the picker, so its meaning comes from the swatch before it:
    // position 2 is a width of 0.4 after Width, and position 3 is style 3 after Style.
    void preset(int k) { shzp2_Click(cx, tables, k); }
    // Puts the text into the box as if typed, then double-clicks the box, which is what makes the
    // panel read it.
    void custom(const char* text) {
        panel.Parameters.Textsh.Caption = QString::fromUtf8(text);
        Textsh_DblClick(cx, 0);
    }
    void mode(int i) { SCM6_Click(cx, i); }
    bool pickerShown() const { return cx.panels.shzp[PanelId::ParameterPicker]; }
    bool pressed(int i) const { return ModePressed(cx.ed, i); }
    // Counts what is visible, because the picker reuses one set of controls for parameters with
    // different numbers of choices.
    int pickerSwatches() const {
        int n = 0;
        for (const Control& c : cx.panels.Parameters.shzp2) n += c.Visible ? 1 : 0;
        return n;
    }
    void selectAll() {
        // The selection's page is set here by hand, so that the selection belongs to the page the
        // records were added to.
        quanxuan(cx);
        ed.SelectionPage = doc.CurrentPage;
    }
    // A template head with two member lines, then a text and a circle.
    void drawTemplateTextAndCircle() {
        // The count of 3 includes the head itself. Page records count from 1, so the tests find
        // the head at 1, its lines at 2 and 3, the text at 4 and the circle at 5.
        ElementRecord h = head(ElementKind::TemplateHead, 3, QStringLiteral("JKLYJ-10/70,"));
        // A width that no test sets on the pen, so that a head overwritten by mistake shows up.
        h.LineWidth = 7;
        add(h);
        add(line({0, 0}, {1000, 0}));
        add(line({0, 0}, {0, 1000}));
        closeGroup(1);
        ElementRecord t;
        t.Kind = ElementKind::Text;
        t.Text = QStringLiteral("杆1");
        t.Points.assign(10, WorldPoint{5000, 5000});
        add(t);
        ElementRecord c;
        c.Kind = ElementKind::Circle;
        c.FillStyle = FillStyleCode::Transparent;
        c.Points = {{8000, 8000}, {7000, 9000}, {9000, 7000}};
        add(c);
    }
};

TEST_F(PropertyPanelTest, CustomStepAndWidth) {
    swatch(ParamIndex::Step);
    EXPECT_TRUE(pickerShown());
    EXPECT_EQ(panel.Parameters.Labelsh[0].Caption, QStringLiteral("设置步距"));
    EXPECT_EQ(panel.Parameters.Textsh.Caption, QStringLiteral("0.1"));
    custom("2.5");
    // The pen stores hundredths of the value shown: 2.5 becomes 250.
    EXPECT_EQ(ed.StepSize, 250);
    EXPECT_EQ(SwatchCaption(ed, tables, ParamIndex::Step), QStringLiteral("步距:2.5"));
    EXPECT_FALSE(pickerShown());
    swatch(ParamIndex::Step);
    custom("0.05");
    // 0.05 would be 5 units; it is raised to the minimum of 10 rather than refused, and the text
    // box shows the raised value.
    EXPECT_EQ(ed.StepSize, 10) << "below 0.1 the step is 0.1";
    EXPECT_EQ(panel.Parameters.Textsh.Caption, QStringLiteral("0.1"));

    swatch(ParamIndex::Width);
    custom("abc");
    EXPECT_EQ(prompts.shown.back().text, QStringLiteral("参数只能是数字!"));
    EXPECT_EQ(prompts.shown.back().title, QStringLiteral("参数错误!"));
    // After a text that is no number the box falls back to 0.1, not to the pen's present width of
    // 0.2.
    EXPECT_EQ(panel.Parameters.Textsh.Caption, QStringLiteral("0.1"));
    EXPECT_EQ(ed.CurrentLineWidth, 20) << "nothing else changes";
    // The picker stays open after a refusal, so the next custom value still goes to the width
    // without another swatch click.
    EXPECT_TRUE(pickerShown());
    custom("0.456");
    // 0.456 is 45.6 units and is rounded to 46; the caption is made from the stored 46 and
    // therefore reads 0.46.
    EXPECT_EQ(ed.CurrentLineWidth, 46);
    EXPECT_EQ(SwatchCaption(ed, tables, ParamIndex::Width), QStringLiteral("线宽:0.46"));
}

TEST_F(PropertyPanelTest, ACustomValueThePenCannotHoldIsRefused) {
    swatch(ParamIndex::Width);
    custom("400");
    // 327.67 is 32767 units, the largest signed 16-bit number; 400 would need 40000.
    EXPECT_EQ(prompts.shown.back().text, QStringLiteral("参数不得大于327.67"));
    EXPECT_EQ(ed.CurrentLineWidth, 20);
    swatch(ParamIndex::Step);
    // A value far beyond the range of a 32-bit integer must be refused by its size, not wrapped
    // into some small step.
    custom("99999999999999");
    EXPECT_EQ(prompts.shown.back().text, QStringLiteral("参数不得大于1220"));
    EXPECT_EQ(ed.StepSize, 10);
}

TEST_F(PropertyPanelTest, PresetsSetThePenAndHideThePicker) {
    swatch(ParamIndex::Width);
    EXPECT_EQ(panel.Parameters.shzp2[2].Caption, QStringLiteral("线宽=0.4"));
    preset(2);
    EXPECT_EQ(ed.CurrentLineWidth, 40);
    EXPECT_DOUBLE_EQ(PenValue(ed, ParamIndex::Width), 0.4);
    EXPECT_FALSE(pickerShown());
    swatch(ParamIndex::Step);
    preset(6);
    EXPECT_EQ(ed.StepSize, 2000);
    swatch(ParamIndex::Style);
    // The style picker offers no free value, so its text box is hidden; the fill picker shows it
    // again, but empty.
    EXPECT_FALSE(panel.Parameters.Textsh.Visible);
    preset(3);
    EXPECT_EQ(ed.CurrentLineStyle, 3);
    swatch(ParamIndex::Fill);
    EXPECT_EQ(pickerSwatches(), 8);
    EXPECT_TRUE(panel.Parameters.Textsh.Visible);
    EXPECT_EQ(panel.Parameters.Textsh.Caption, QString());
    preset(7);
    EXPECT_EQ(ed.CurrentFillStyle, 7);
    swatch(ParamIndex::Step);
    // Position 7 exists for the fill but not for the step, whose last position is 6. The click
    // must leave the step at 2000.
    preset(7);
    EXPECT_EQ(ed.StepSize, 2000) << "the step picker has seven swatches";
}

TEST_F(PropertyPanelTest, PickedGreenIsStoredOneStepDarker) {
    prompts.colors.push_back(QColor(0, 255, 0));
    swatch(ParamIndex::LineColour);
    // Colours keep red in the lowest byte and blue in the highest. Pure green would be 65280;
    // 65024 is green 254, one step less. Pure blue, below, is 16711680.
    EXPECT_EQ(ed.CurrentLineColor, 65024u);
    EXPECT_EQ(prompts.shown.back().title, QStringLiteral("设置颜色"));
    prompts.colors.push_back(QColor(0, 0, 255));
    swatch(ParamIndex::FillColour);
    EXPECT_EQ(ed.CurrentFillColor, 16711680u);
    EXPECT_DOUBLE_EQ(PenValue(ed, ParamIndex::FillColour), 16711680.0);
    // An empty optional stands for a dialog the user cancelled.
    prompts.colors.push_back(std::nullopt);
    swatch(ParamIndex::LineColour);
    EXPECT_EQ(ed.CurrentLineColor, 65024u) << "a cancelled dialog changes nothing";
}

TEST_F(PropertyPanelTest, SmallOrthogonalButtonCyclesThroughThreeStates) {
    EXPECT_TRUE(pressed(1)) << "the program starts at 15 degrees";
    mode(0);
    // This is five degrees in radians; the 0.2617994 further down is fifteen.
    EXPECT_DOUBLE_EQ(ed.AngleStep, 0.08726646);
    EXPECT_EQ(panel.Parameters.SCM6[0].Caption, QStringLiteral("小正交模"));
    EXPECT_TRUE(pressed(0));
    EXPECT_FALSE(pressed(1));
    // The second click keeps the five degrees and adds the double-line crossing with its panel;
    // the third switches off both, and the saved angle step too.
    mode(0);
    EXPECT_EQ(ed.DoubleLineCrossMode, -1);
    EXPECT_EQ(panel.Parameters.SCM6[0].Caption, QStringLiteral("双线小交"));
    EXPECT_TRUE(panel.shzp[PanelId::DoubleLine]);
    EXPECT_DOUBLE_EQ(ed.AngleStep, 0.08726646);
    mode(0);
    EXPECT_DOUBLE_EQ(ed.AngleStep, 0);
    EXPECT_DOUBLE_EQ(ed.SavedAngleStep, 0);
    EXPECT_EQ(panel.Parameters.SCM6[0].Caption, QStringLiteral("小正交模"));
    EXPECT_FALSE(panel.shzp[PanelId::DoubleLine]);
    EXPECT_EQ(ed.DoubleLineCrossMode, 0);
    EXPECT_EQ(ModeButtonColor(ed, 0), palette::kReleasedColor);
    EXPECT_EQ(ModeButtonColor(ed, 1), palette::kReleasedColor);

    mode(1);
    EXPECT_DOUBLE_EQ(ed.AngleStep, 0.2617994);
    EXPECT_EQ(ModeButtonColor(ed, 1), palette::kPressedColor);
    mode(1);
    EXPECT_DOUBLE_EQ(ed.AngleStep, 0);
    EXPECT_EQ(ModeButtonColor(ed, 1), palette::kReleasedColor);
}

TEST_F(PropertyPanelTest, OpaqueFillOnlyFromSolidAndReleasedByAnotherStyle) {
    // Style 2 is not solid, so the opaque button must not stay pressed.
    ed.CurrentFillStyle = 2;
    mode(3);
    EXPECT_FALSE(pressed(3));
    swatch(ParamIndex::Fill);
    preset(0);
    mode(3);
    EXPECT_EQ(ed.CurrentFillStyle, FillStyleCode::OpaqueSolid);
    EXPECT_EQ(panel.Parameters.SCM6[3].Caption, QStringLiteral("遮盖填充"));
    swatch(ParamIndex::Fill);
    // Solid and opaque solid share one swatch, so choosing solid again must not silently release
    // the opaque mode, whereas style 3 below does release it.
    preset(0);
    EXPECT_EQ(ed.CurrentFillStyle, FillStyleCode::OpaqueSolid) << "still opaque with solid chosen again";
    swatch(ParamIndex::Fill);
    preset(3);
    EXPECT_EQ(ed.CurrentFillStyle, 3);
    EXPECT_EQ(panel.Parameters.SCM6[3].Caption, QStringLiteral("透明填充"));
    EXPECT_EQ(ModeButtonColor(ed, 3), kRefusedColor);
    swatch(ParamIndex::Fill);
    preset(0);
    mode(3);
    mode(3);
    EXPECT_EQ(ed.CurrentFillStyle, FillStyleCode::Solid) << "released: the style the swatch shows";
}

TEST_F(PropertyPanelTest, ModifySelectionNeedsASelection) {
    mode(2);
    EXPECT_FALSE(pressed(2));
    drawTemplateTextAndCircle();
    selectAll();
    mode(2);
    EXPECT_TRUE(pressed(2));
    // The mode was pressed while a selection existed. Once that is gone, a swatch click is
    // refused, and it must not open the picker as a substitute.
    ClearSelection(ed);
    swatch(ParamIndex::Width);
    EXPECT_EQ(ModeButtonColor(ed, 2), kRefusedColor);
    EXPECT_FALSE(pickerShown());
}

TEST_F(PropertyPanelTest, ModifySelectionByKindAsOneUndoStep) {
    drawTemplateTextAndCircle();
    const ElementList before = doc.PageElements;
    selectAll();
    ASSERT_EQ(ed.Selection.Count, 5);
    mode(2);
    ed.CurrentLineWidth = 80;
    ed.CurrentLineStyle = 2;
    // One click on the width swatch applies the line style as well, which the check on record 3
    // shows.
    swatch(ParamIndex::Width);
    EXPECT_FALSE(pickerShown()) << "with the mode pressed the swatch applies, it opens nothing";
    EXPECT_EQ(doc.PageElements[1].LineWidth, 7) << "the template head keeps its width";
    EXPECT_EQ(doc.PageElements[2].LineWidth, 80);
    EXPECT_EQ(doc.PageElements[3].LineStyle, 2);
    EXPECT_EQ(doc.PageElements[4].LineWidth, before[4].LineWidth) << "texts keep theirs";
    EXPECT_EQ(doc.PageElements[5].LineWidth, 80);
    // The selection holds its own copies of the records, counted from 1 like the page, so both
    // must receive the new width.
    EXPECT_EQ(ed.Selection[2].LineWidth, 80) << "the selection holds the change too";

    ed.CurrentFillStyle = 5;
    swatch(ParamIndex::Fill);
    EXPECT_EQ(doc.PageElements[2].FillStyle, before[2].FillStyle) << "members of a composite are passed over";
    EXPECT_EQ(doc.PageElements[5].FillStyle, 5) << "a circle takes the fill";

    prompts.colors.push_back(QColor(255, 0, 0));
    // The mode is released so that the swatch opens the colour dialog and sets the pen, then
    // pressed again so that the next click applies the colour.
    mode(2);
    swatch(ParamIndex::LineColour);
    mode(2);
    swatch(ParamIndex::LineColour);
    // Unlike width and fill, the line colour reaches all five records, head and text included.
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(doc.PageElements[i].LineColor, 255u) << i;

    // The undo steps come back newest first: colour, then fill, then width with style. A fourth
    // undo finds nothing, so choosing the pen colour left no step.
    ASSERT_TRUE(UndoLastEdit(cx));
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(doc.PageElements[i].LineColor, before[i].LineColor) << i;
    ASSERT_TRUE(UndoLastEdit(cx));
    ASSERT_TRUE(UndoLastEdit(cx));
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(doc.PageElements[i], before[i]) << i;
    EXPECT_FALSE(UndoLastEdit(cx));
}

TEST_F(PropertyPanelTest, AnAnnotationKeepsItsLinesWhole) {
    add(head(ElementKind::AnnotationHead, 2));
    add(line({0, 0}, {100, 0}));
    closeGroup(1);
    add(line({0, 0}, {0, 100}));
    selectAll();
    mode(2);
    ed.CurrentLineWidth = 80;
    swatch(ParamIndex::Style);
    // The annotation's line keeps its 10, although it was selected, while the loose line after it
    // takes the pen's 80.
    EXPECT_EQ(doc.PageElements[2].LineWidth, 10);
    EXPECT_EQ(doc.PageElements[3].LineWidth, 80);
}

TEST_F(PropertyPanelTest, TheAngleStepShownLeavesTheOtherModeButtons) {
    drawTemplateTextAndCircle();
    selectAll();
    mode(2);
    ed.CurrentFillStyle = FillStyleCode::Solid;
    // With a solid fill this presses the opaque button, so buttons 2 and 3 are both down before
    // the angle changes.
    mode(3);
    for (const double step : {kFifteenDegrees, kFiveDegrees, 0.0}) {
        ed.AngleStep = step;
        palette::ShowAngleSnapModes(cx);
        EXPECT_TRUE(pressed(2)) << step;
        EXPECT_TRUE(pressed(3)) << step;
    }
}

TEST(PropertySwatches, CaptionsAndSamples) {
    const EditingState ed;
    const ToolTables tables;
    EXPECT_EQ(SwatchCaption(ed, tables, 0), QStringLiteral("步距:0.1"));
    EXPECT_EQ(SwatchCaption(ed, tables, 3), QStringLiteral("填充:1"));
    EXPECT_EQ(SwatchCaption(ed, tables, 4), QStringLiteral("线条颜色:"));
    EXPECT_EQ(PickerSwatchCaption(ParamIndex::Step, tables, 6), QStringLiteral("步距=20"));
    EXPECT_EQ(PickerSwatchCaption(ParamIndex::Style, tables, 1), QString());
    // 0.1 times 3.78 is 0.378, which is raised to one pixel so that the sample stays visible; 2
    // times 3.78 is 7.56 and rounds to 8.
    EXPECT_EQ(SampleLinePixels(0.1, 3.78), 1);
    EXPECT_EQ(SampleLinePixels(2, 3.78), 8);
}

}  // namespace

// What a swatch and a mode button show is read from the pen and the modes as they are now,
// whoever changed them (a scroll bar, a set-up, an undo), not from a copy kept at the last click.
TEST(PropertySwatches, ShowThePenAndModesAsTheyAreNow) {
    const ToolTables tables;
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*set)(EditingState&);
        int index;
        QString caption;
        double value;
    };
    const Case cases[] = {
        {"width", [](EditingState& e) { e.CurrentLineWidth = 150; }, ParamIndex::Width, QStringLiteral("线宽:1.5"), 1.5},
        {"step", [](EditingState& e) { e.StepSize = 250; }, ParamIndex::Step, QStringLiteral("步距:2.5"), 2.5},
        {"style", [](EditingState& e) { e.CurrentLineStyle = 3; }, ParamIndex::Style, QStringLiteral("线型:3"), 3},
        {"opaque fill shows its solid", [](EditingState& e) { e.CurrentFillStyle = FillStyleCode::OpaqueSolid; },
         ParamIndex::Fill, QStringLiteral("填充:0"), 0},
        {"fill colour", [](EditingState& e) { e.CurrentFillColor = 255; }, ParamIndex::FillColour, QStringLiteral("填充颜色:"), 255},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh state, so a value set by one cannot hide a fault in the
        // next.
        EditingState ed;
        c.set(ed);
        EXPECT_EQ(SwatchCaption(ed, tables, c.index), c.caption) << c.what;
        EXPECT_DOUBLE_EQ(PenValue(ed, c.index), c.value) << c.what;
    }
    EditingState ed;
    ed.AngleStep = kFiveDegrees;
    EXPECT_EQ(ModeButtonColor(ed, 0), palette::kPressedColor);
    EXPECT_EQ(ModeButtonColor(ed, 1), palette::kReleasedColor);
    ed.CurrentFillStyle = FillStyleCode::OpaqueSolid;
    // The refusal flag stays set through both checks: it has no effect while the fill is opaque
    // and colours the button once the style is 3.
    ed.OpaqueFillRefused = true;
    EXPECT_EQ(ModeButtonColor(ed, 3), palette::kPressedColor) << "pressed wins over an old refusal";
    ed.CurrentFillStyle = 3;
    EXPECT_EQ(ModeButtonColor(ed, 3), kRefusedColor);
}
