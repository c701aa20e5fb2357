// Invariant: on the real main window, a user reaches every command of the multi-line tool
// (lines sub-tool 8) with the palette, the panel shzp(17), the canvas mouse and the canvas
// keys, and what is saved is what the commands promise: a run of n lines finished by a
// double-click is the main line and the parallel lines from the highest down, SubGroupNo 0
// and n-1..1, one GroupNo = the index of the first; "结束" keeps the numbers AddElementToPage
// gave; "分叉" marks the branch with node dots and gives every record of the run one group;
// a label sets the line model and the length into a gap of every line as one group; the
// line count changes with "+"/"-" without losing drawn lines; fixed-length segments are the
// typed length at the scale. No band or ghost pixel is left on the canvas.
#include "editing/editing_state.h"
#include "multi_line_window_fixture.h"

#include "window/swatch.h"

namespace {

class MultiLineWindowTest : public MultiLineWindowFixture {};

// A right angle A-B-C (C above B) drawn as two strokes.
const QPoint kA{250, 450}, kB{600, 450}, kC{600, 250};

TEST_F(MultiLineWindowTest, ThreeLinesFinishedByDoubleClickAreSavedMainFirstThenFromTheOutermost) {
    chooseMultiLine();
    ASSERT_EQ(ed().ToolGroup, ToolGroupId::Lines);
    ASSERT_EQ(ed().SubTool, 8);
    ASSERT_TRUE(form_->panel(PanelId::MultiLine)->isVisible());
    EXPECT_EQ(form_->Text3[0]->text(), QStringLiteral("4")) << "the spacing box shows the spacing 400";
    EXPECT_EQ(form_->Text3[1]->text(), QStringLiteral("0.4"));
    EXPECT_TRUE(form_->ParamPanel.shzp1[1]->look().text.contains(QStringLiteral("0.4"))) << "the width swatch";
    type(form_->Text3[6], QStringLiteral("3"));
    ASSERT_EQ(parallel().count, 3);
    stroke(kA, kB);
    stroke(kB, kC);
    finishAt(kC);
    EXPECT_EQ(ed().DragPhase, 0);
    expectNoGhost();

    const std::vector<ElementRecord> saved = saveAndRead();
    ASSERT_EQ(saved.size(), 3u);
    const ElementRecord &main = saved[0], &line2 = saved[1], &line1 = saved[2];
    EXPECT_EQ(main.SubGroupNo, 0);
    EXPECT_EQ(line2.SubGroupNo, 2);
    EXPECT_EQ(line1.SubGroupNo, 1);
    for (const ElementRecord& r : saved) {
        EXPECT_EQ(r.GroupNo, 1) << "the index of the first record of the finish";
        EXPECT_EQ(r.Kind, ElementKind::Line);
        EXPECT_EQ(r.LineWidth, 40);
        EXPECT_EQ(r.PointCount(), 3);
    }
    const WorldPoint a = main.Points[1], b = main.Points[2], c = main.Points[3];
    EXPECT_EQ(a.Y, b.Y) << "the first side is level";
    EXPECT_EQ(b.X, c.X) << "the second side is upright";
    EXPECT_GT(c.Y, b.Y);
    EXPECT_EQ(line1.Points[2], (WorldPoint{b.X - 400, a.Y + 400})) << "the mitred corner of line 1";
    EXPECT_EQ(line2.Points[2], (WorldPoint{b.X - 800, a.Y + 800}));
    EXPECT_EQ(line1.Points[1], (WorldPoint{a.X, a.Y + 400}));
    EXPECT_EQ(line2.Points[3], (WorldPoint{c.X - 800, c.Y}));
}

TEST_F(MultiLineWindowTest, SideOptionPutsTheLinesOnTheOtherSide) {
    chooseMultiLine();
    type(form_->Text3[6], QStringLiteral("2"));
    press(form_->Option1[2]);   // "主线右下"
    ASSERT_EQ(parallel().side, -1);
    stroke(kA, kB);
    finishAt(kB);
    const std::vector<ElementRecord> saved = saveAndRead();
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(saved[1].Points[1].Y, saved[0].Points[1].Y - 400);
    press(form_->Option1[3]);   // "主线左上"
    EXPECT_EQ(parallel().side, 1);
}

TEST_F(MultiLineWindowTest, SpacingWidthAndCountFromTheBoxesAndScrollBars) {
    chooseMultiLine();
    type(form_->Text3[0], QStringLiteral("3"));
    EXPECT_EQ(parallel().spacing, 300);
    type(form_->Text3[1], QStringLiteral("0.6"));
    EXPECT_EQ(ed().CurrentLineWidth, 60);
    QScrollBar* width = panel().VScroll2[0];
    width->setFocus();
    QTest::keyClick(width, Qt::Key_Up);
    EXPECT_EQ(form_->Text3[1]->text(), QStringLiteral("0.7")) << "the upper arrow widens the line";
    EXPECT_EQ(ed().CurrentLineWidth, 70);
    QScrollBar* lines = panel().VScroll2[1];
    lines->setFocus();
    QTest::keyClick(lines, Qt::Key_Up);
    EXPECT_EQ(form_->Text3[6]->text(), QStringLiteral("2"));
    EXPECT_EQ(parallel().count, 2);
    stroke(kA, kB);
    finishAt(kB);
    const std::vector<ElementRecord> saved = saveAndRead();
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(saved[1].Points[1].Y, saved[0].Points[1].Y + 300);
    EXPECT_EQ(saved[0].LineWidth, 70);
    EXPECT_EQ(saved[1].LineWidth, 70);
    prompts_.shown.clear();
    type(form_->Text3[6], QStringLiteral("1001"));
    ASSERT_EQ(prompts_.shown.size(), 1u);
    EXPECT_EQ(prompts_.shown[0].text, QStringLiteral("根数无效"));
}

// The width swatch of the parameter panel, as the user sees it: its caption, and its
// pixels against a swatch painted with the width the pen really has.
void expectWidthSwatchShows(Form1& form, double mm, const char* when) {
    Swatch* shown = form.ParamPanel.shzp1[1];
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->look().text, QStringLiteral("线宽:") + QString::number(mm)) << when;
    // Beside it on the same panel, so that it is painted with the same font and style.
    Swatch expected(shown->parentWidget());
    Swatch::Look look = shown->look();
    look.text = QStringLiteral("线宽:") + QString::number(mm);
    look.lineWidth = std::max(1, int(std::lround(mm * form.logicalDpiX() / 25.4)));
    expected.setLook(look);
    expected.resize(shown->size());
    EXPECT_EQ(shown->grab().toImage(), expected.grab().toImage()) << when;
}

// A click on the lower arrow of a width or count scroll bar, with the real mouse: the value
// grows downwards, as a vertical scroll bar's does.
void clickLowerArrow(QScrollBar* bar) {
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, QPoint(bar->width() / 2, bar->height() - 3));
    QApplication::processEvents();
}

TEST_F(MultiLineWindowTest, WidthSwatchShowsThePenAfterTheScrollBarAndAfterCtrlZ) {
    chooseMultiLine();
    expectWidthSwatchShows(*form_, 0.4, "the multi-line starts at 0.4 mm");
    QScrollBar* width = panel().VScroll2[0];
    for (int i = 0; i < 30 && ed().CurrentLineWidth < 150; ++i) clickLowerArrow(width);
    ASSERT_EQ(ed().CurrentLineWidth, 150);
    EXPECT_EQ(form_->Text3[1]->text(), QStringLiteral("1.5"));
    expectWidthSwatchShows(*form_, 1.5, "after the scroll bar");

    stroke(kA, kB);
    finishAt(kB);
    const int drawn = count();
    ASSERT_GE(drawn, 1) << "the multi-line is drawn";
    pic_->setFocus();
    key(Qt::Key_Z, Qt::ControlModifier);
    ASSERT_LT(count(), drawn) << "Ctrl+Z takes a line back";
    EXPECT_EQ(ed().CurrentLineWidth, 150);
    expectWidthSwatchShows(*form_, 1.5, "after Ctrl+Z");
    stroke(kA, kC);
    finishAt(kC);
    const std::vector<ElementRecord> saved = saveAndRead();
    ASSERT_FALSE(saved.empty());
    EXPECT_EQ(saved[0].LineWidth, 150) << "the swatch said what the next line is drawn with";
}

TEST_F(MultiLineWindowTest, FixedLengthMakesEverySegmentTheTypedLengthAtTheScale) {
    chooseMultiLine();
    press(panel().Check7);
    ASSERT_TRUE(panel().Check7->isChecked());
    EXPECT_EQ(panel().Text12->text(), QStringLiteral("2000"));
    EXPECT_EQ(form_->Text3[8]->text(), QStringLiteral("50"));
    stroke(kA, kB);
    stroke(kB, kC);
    finishAt(kC);
    expectNoGhost();
    const std::vector<ElementRecord> saved = saveAndRead();
    ASSERT_EQ(saved.size(), 1u);
    const ElementRecord& main = saved[0];
    ASSERT_EQ(main.PointCount(), 3);
    EXPECT_NEAR(lengthOf(main.Points[1], main.Points[2]), 2500, 1) << "50 m at 1:2000";
    EXPECT_NEAR(lengthOf(main.Points[2], main.Points[3]), 2500, 1);
}

TEST_F(MultiLineWindowTest, DigitsTypedOnTheCanvasStartANewLength) {
    form_->activateWindow();
    (void)QTest::qWaitForWindowActive(form_.get(), 2000);
    chooseMultiLine();
    press(panel().Check7);
    pic_->setFocus();
    key(Qt::Key_2);
    EXPECT_EQ(form_->Text3[8]->text(), QStringLiteral("2"));
    ASSERT_EQ(QApplication::focusWidget(), form_->Text3[8]) << "the length box takes the rest of the number";
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("5"));
    EXPECT_EQ(form_->Text3[8]->text(), QStringLiteral("25"));
    stroke(kA, kB);
    finishAt(kB);
    const std::vector<ElementRecord> saved = saveAndRead();
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_NEAR(lengthOf(saved[0].Points[1], saved[0].Points[2]), 1250, 1) << "25 m at 1:2000";
}

TEST_F(MultiLineWindowTest, PlusAndMinusKeysChangeTheCountAndLoweringKeepsTheDrawnLines) {
    chooseMultiLine();
    type(form_->Text3[6], QStringLiteral("2"));
    stroke(kA, kB);
    pic_->setFocus();
    key(Qt::Key_Equal);   // the "+" key of the main block
    key(Qt::Key_Equal);
    EXPECT_EQ(form_->Text3[6]->text(), QStringLiteral("4"));
    EXPECT_EQ(parallel().count, 4);
    stroke(kB, kC);
    key(Qt::Key_Minus);
    EXPECT_EQ(form_->Text3[6]->text(), QStringLiteral("3"));
    ASSERT_EQ(parallel().count, 3);
    // The next move takes the line away: it was drawn from B on and is kept, appended at once.
    send(QEvent::MouseMove, {700, 250}, Qt::NoButton, Qt::LeftButton);
    ASSERT_EQ(count(), 1);
    finishAt(kC);
    expectNoGhost();
    const std::vector<ElementRecord> saved = saveAndRead();
    ASSERT_EQ(saved.size(), 4u) << "the line taken away, then the main line and lines 2 and 1";
    const ElementRecord& dropped = saved[0];
    const ElementRecord& main = saved[1];
    EXPECT_EQ(dropped.GroupNo, 0) << "the run's group number at its start";
    EXPECT_EQ(dropped.Points.back(), (WorldPoint{main.Points[3].X - 1200, main.Points[3].Y})) << "line 3 ends at the last vertex";
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(saved[std::size_t(i)].GroupNo, 2) << "the finish's group";
    EXPECT_EQ(saved[2].SubGroupNo, 2);
    EXPECT_EQ(saved[3].SubGroupNo, 1);
}

TEST_F(MultiLineWindowTest, SpaceBarEmptiesAndRefillsTheLineModel) {
    chooseMultiLine();
    choose(panel().Combo9, QStringLiteral("LGJ-70/10"));
    stroke(kA, kB);
    pic_->setFocus();
    key(Qt::Key_Space);
    EXPECT_TRUE(panel().Combo9->currentText().isEmpty());
    key(Qt::Key_Space);
    EXPECT_EQ(panel().Combo9->currentText(), QStringLiteral("LGJ-70/10"));
}

// The model box is as wide as ever, however long the models its list holds when it first shows:
// the panel, built when first needed, must not come out wider than the one built at the start.
TEST_F(MultiLineWindowTest, TheModelBoxKeepsItsWidthWhateverItsListHolds) {
    chooseMultiLine();
    QComboBox* models = panel().Combo9;
    ASSERT_TRUE(models->isVisible());
    int widest = 0;
    for (int i = 0; i < models->count(); ++i)
        widest = std::max(widest, models->fontMetrics().horizontalAdvance(models->itemText(i)));
    ASSERT_GT(widest + 40, models->minimumWidth()) << "a list whose models would widen the box";
    EXPECT_EQ(models->width(), models->minimumWidth());
}

TEST_F(MultiLineWindowTest, EndButtonCommitsTheRunWithTheNumbersOfTheAppend) {
    chooseMultiLine();
    type(form_->Text3[6], QStringLiteral("2"));
    stroke(kA, kB);
    stroke(kB, kC);
    press(panel().Command21);   // "结束"
    EXPECT_EQ(ed().DragPhase, 0);
    expectNoGhost();
    const std::vector<ElementRecord> saved = saveAndRead();
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(saved[0].GroupNo, 0);
    EXPECT_EQ(saved[1].GroupNo, 1);
    EXPECT_EQ(saved[0].PointCount(), 3);
    EXPECT_EQ(saved[1].PointCount(), 3);
}

TEST_F(MultiLineWindowTest, BranchMarksTheNodesAndTheNextRunStartsThere) {
    chooseMultiLine();
    type(form_->Text3[6], QStringLiteral("3"));
    stroke(kA, kB);
    stroke(kB, kC);
    press(panel().Command12);   // "分叉"
    EXPECT_FALSE(panel().Command12->isEnabled());
    ASSERT_EQ(count(), 6) << "three lines and three node dots";
    // The branch: wherever the stroke starts, it starts at the branch point.
    stroke({400, 300}, {400, 600});
    finishAt({400, 600});
    expectNoGhost();

    const std::vector<ElementRecord> saved = saveAndRead();
    ASSERT_EQ(saved.size(), 9u);
    const WorldPoint b = saved[0].Points[2];
    const WorldPoint nodes[] = {b, {b.X - 400, b.Y + 400}, {b.X - 800, b.Y + 800}};
    for (int i = 0; i < 3; ++i) {
        const ElementRecord& dot = saved[std::size_t(3 + i)];
        EXPECT_EQ(dot.Kind, ElementKind::Circle);
        EXPECT_EQ(dot.FillStyle, FillStyleCode::Solid);
        EXPECT_EQ(dot.PointCount(), 2);
        EXPECT_EQ(dot.Points[0], nodes[i]);
        EXPECT_EQ(dot.Points[1], (WorldPoint{nodes[i].X - 50, nodes[i].Y + 50}));
        EXPECT_EQ(dot.Points[2], (WorldPoint{nodes[i].X + 50, nodes[i].Y - 50}));
    }
    for (int i = 0; i < 6; ++i) EXPECT_EQ(saved[std::size_t(i)].GroupNo, 0) << "the run's group at the click";
    EXPECT_EQ(saved[6].Points[1], b) << "the main line starts at the branch point";
    EXPECT_EQ(saved[8].Points[1], nodes[1]) << "line 1 at its branch start";
    EXPECT_EQ(saved[7].Points[1], nodes[2]);
    for (int i = 6; i < 9; ++i) EXPECT_EQ(saved[std::size_t(i)].GroupNo, 7);
}

TEST_F(MultiLineWindowTest, PanelsOpenInsideTheCanvasFrameOnASmallScreen) {
    form_->resize(1366, 740);
    QApplication::processEvents();
    chooseMultiLine();
    const FloatingPanel* multi = form_->panel(PanelId::MultiLine);
    // In the column beside the canvas, whole.
    EXPECT_TRUE(form_->PanelSide->geometry().contains(multi->geometry())) << multi->width() << "x" << multi->height();
    chooseRoads();
    const FloatingPanel* roads = form_->panel(PanelId::Roads);
    ASSERT_TRUE(roads->isVisible());
    EXPECT_FALSE(multi->isVisible());
    EXPECT_TRUE(form_->PanelSide->geometry().contains(roads->geometry()));
}

}  // namespace
