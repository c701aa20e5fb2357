// Invariant: on the real main window, the quantities tool's "查替" panel finds the poles of a
// number range one by one and starts again from the top with "从头开始(S"; a band limits
// replace-all to the poles it caught ("框选替换(A") and the caption returns afterwards; the
// count picture without a find name says why it counts nothing; and the installation-drawing
// model panel beside it replaces the model text inside templates and leaves their material
// lists; replace-all stopped part-way leaves the drawing as it was; and the viewer opened
// from "模板材料" keeps its own view: zooming and panning it leaves the main canvas's view,
// selection and picture as they were.
#include "editing/editing_state.h"
#include "twenty_poles_fixture.h"

#include "app/form5.h"
#include "app/template_find_binding.h"
#include "window/pick_lists_panel.h"

#include <QByteArray>
#include <QComboBox>
#include <QScrollBar>

namespace {

class TemplateFindWindowTest : public TwentyPolesFixture {
protected:
    void SetUp() override {
        TwentyPolesFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(openTwentyPoles());
        chooseTool(ToolGroupId::Quantities, 2);
        ASSERT_TRUE(panelShown(PanelId::TemplateFind));
    }
    QPoint poleAt(int n) { return local({centres_[std::size_t(n - 1)].X + 150, centres_[std::size_t(n - 1)].Y}); }
    QPoint modelAt(int n) { return local(modelLabelCentre(n)); }
    QPoint numberAt(int n) { return pic_->mapFromGlobal(onNumber(n)); }
    // A pole picked for its name; the pick list it opens is closed again.
    void pickName(int n) {
        click(poleAt(n));
        ASSERT_EQ(panel().Text4_3->text(), kPoleZ12);
        if (form_->pickLists().Picture3->isVisible()) press(form_->pickLists().Picture3->findChild<QToolButton*>(QStringLiteral("Picture3Close")));
    }
    void chooseReplacement(const QString& model) {
        QComboBox* c = panel().Combo16;
        const int to = c->findText(model);
        ASSERT_GE(to, 0);
        c->setFocus();
        while (c->currentIndex() < to) QTest::keyClick(c, Qt::Key_Down);
        ASSERT_EQ(c->currentText(), model);
    }
    int foundHead() const { return editing_->state().SelectedIndexes.size() > 1 ? editing_->state().SelectedIndexes[1] : 0; }
};

TEST_F(TemplateFindWindowTest, FindStepsThroughTheRangeAndStartOverBeginsAgain) {
    click(numberAt(5));
    click(numberAt(7));
    ASSERT_NO_FATAL_FAILURE(pickName(1));
    press(panel().Option5[0]);
    for (int n : {5, 6, 7}) {
        press(panel().Command1[0]);
        EXPECT_EQ(foundHead(), headOf(n)) << "pole " << n;
    }
    press(panel().Command1[0]);
    EXPECT_EQ(ed().Selection.Count, 0) << "past the last pole of the range nothing more is found";
    press(panel().Command1[0]);
    EXPECT_EQ(ed().Selection.Count, 0);
    press(panel().Command1[3]);   // 从头开始(S
    press(panel().Command1[0]);
    EXPECT_EQ(foundHead(), headOf(5));
    // A double click on a range box empties both and the range no longer counts.
    QTest::mouseDClick(panel().Text4_2, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(panel().Text4_2->text().isEmpty());
    EXPECT_TRUE(panel().Text4_4->text().isEmpty());
    EXPECT_FALSE(panel().Text4_2->isEnabled());
    press(panel().Command1[3]);
    press(panel().Command1[0]);
    EXPECT_EQ(foundHead(), headOf(1));
}

TEST_F(TemplateFindWindowTest, ABandLimitsReplaceAllToThePolesItCaught) {
    ASSERT_NO_FATAL_FAILURE(pickName(1));
    ASSERT_NO_FATAL_FAILURE(chooseReplacement(kPoleZ15));
    // Around poles 3 and 4 of the first row, with their labels.
    const QPoint a = poleAt(3) - QPoint(40, 60), b = poleAt(4) + QPoint(88, 40);
    drag(a, b);
    EXPECT_TRUE(panel().Option5[2]->isChecked());
    EXPECT_EQ(panel().Command1[2]->text(), QStringLiteral("框选替换(A"));
    press(panel().Command1[2]);
    for (int n = 1; n <= 20; ++n) EXPECT_EQ(nameOf(n), n == 3 || n == 4 ? kPoleZ15 : kPoleZ12) << "pole " << n;
    EXPECT_EQ(panel().Command1[2]->text(), QStringLiteral("全部替换(A"));
    // Saved through the window, the file says the same.
    const ElementList saved = saveAndRead();
    int z15 = 0;
    for (int i = 1; i <= saved.Count; ++i)
        if (saved[i].Kind == ElementKind::TemplateHead && saved[i].Text.startsWith(kPoleZ15 + u',')) ++z15;
    EXPECT_EQ(z15, 2);
}

// "全部替换(A" over twenty poles shows its progress pole by pole; 取消 part-way replaces
// none: the saved drawing is byte for byte the one before and nothing waits in the undo.
// Run again without a stop it replaces all twenty.
TEST_F(TemplateFindWindowTest, ReplaceAllStoppedPartWayLeavesTheSavedDrawingAsItWas) {
    ASSERT_NO_FATAL_FAILURE(pickName(1));
    ASSERT_NO_FATAL_FAILURE(chooseReplacement(kPoleZ15));
    ASSERT_FALSE(saveAndRead().Items.empty());
    const QByteArray before = savedBytes();
    const std::size_t undoSteps = ed().EditSteps.size();

    prompts_.stopProgressAt = 5;   // 取消 while the sixth pole is due
    press(panel().Command1[2]);
    ASSERT_FALSE(prompts_.progress.empty());
    EXPECT_EQ(prompts_.progress.front().what, QStringLiteral("正在替换模板，请稍等..."));
    EXPECT_EQ(prompts_.progress.front().total, 20);
    EXPECT_EQ(prompts_.progress.back().done, 5);
    EXPECT_EQ(prompts_.progressEnded, 1) << "the box is closed";
    for (int n = 1; n <= 20; ++n) EXPECT_EQ(nameOf(n), kPoleZ12) << "pole " << n;
    EXPECT_EQ(ed().EditSteps.size(), undoSteps) << "nothing to take back";
    saveAndRead();
    EXPECT_EQ(savedBytes(), before) << "the saved drawing is as it was";

    prompts_.stopProgressAt = -1;
    prompts_.progress.clear();
    press(panel().Command1[2]);
    ASSERT_FALSE(prompts_.progress.empty());
    EXPECT_EQ(prompts_.progress.back().done, 19);
    for (int n = 1; n <= 20; ++n) EXPECT_EQ(nameOf(n), kPoleZ15) << "pole " << n;
    const ElementList saved = saveAndRead();
    int z15 = 0;
    for (int i = 1; i <= saved.Count; ++i)
        if (saved[i].Kind == ElementKind::TemplateHead && saved[i].Text.startsWith(kPoleZ15 + u',')) ++z15;
    EXPECT_EQ(z15, 20);
    EXPECT_NE(savedBytes(), before);
}

TEST_F(TemplateFindWindowTest, TheCountWithoutAFindNameSaysWhy) {
    prompts_.shown.clear();
    press(panel().Image3);
    ASSERT_FALSE(prompts_.shown.empty());
    EXPECT_EQ(prompts_.shown.back().text, QStringLiteral("请选择查找模板！"));
    const int before = doc().PageCounts[0];
    click(local(centres_[19]) + QPoint(0, 80));
    EXPECT_EQ(doc().PageCounts[0], before) << "no label waits";
}

TEST_F(TemplateFindWindowTest, TheViewerKeepsItsOwnViewAndLeavesTheMainCanvasAlone) {
    chooseTool(ToolGroupId::Quantities, 5);
    const BoxRect window = zarn_->View.Window;
    send(QEvent::MouseButtonPress, modelAt(8), Qt::RightButton, Qt::RightButton);
    send(QEvent::MouseButtonRelease, modelAt(8), Qt::RightButton, Qt::NoButton);
    Form5* viewer = editing_->binder<TemplateFindBinding>().viewer();
    ASSERT_NE(viewer, nullptr);
    ASSERT_TRUE(viewer->isVisible());
    EXPECT_EQ(viewer->Combo1[0]->currentText(), kPoleZ12);
    const int selected = ed().Selection.Count;
    const QImage afterOpen = canvasImage();
    // Zoom in the viewer and drag its drawing about.
    viewer->Combo1[1]->setCurrentIndex(viewer->Combo1[1]->count() - 1);
    viewer->Combo1_1_Click();
    QWidget* box = viewer->Pic2;
    QTest::mousePress(box, Qt::LeftButton, {}, QPoint(50, 50));
    for (int k = 1; k <= 5; ++k) {
        QMouseEvent move(QEvent::MouseMove, QPointF(50 + 20 * k, 50 + 10 * k), box->mapToGlobal(QPointF(50 + 20 * k, 50 + 10 * k)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(box, &move);
    }
    QTest::mouseRelease(box, Qt::LeftButton, {}, QPoint(150, 100));
    viewer->HScroll1->setValue(viewer->HScroll1->maximum());
    QApplication::processEvents();
    EXPECT_EQ(zarn_->View.Window, window);
    EXPECT_EQ(ed().Selection.Count, selected);
    EXPECT_EQ(canvasImage(), afterOpen) << "the viewer paints only its own box";
    viewer->close();
    // The main canvas still picks where it did: pole 9 opens its own drawing.
    send(QEvent::MouseButtonPress, modelAt(9), Qt::RightButton, Qt::RightButton);
    send(QEvent::MouseButtonRelease, modelAt(9), Qt::RightButton, Qt::NoButton);
    EXPECT_TRUE(viewer->isVisible());
    viewer->close();
}

TEST_F(TemplateFindWindowTest, TheModelPanelReadsTemplateTextsOnlyUpToTheFirstOtherText) {
    ASSERT_TRUE(panelShown(PanelId::ModelTexts));
    FloatingPanel* m = form_->builtPanel(PanelId::ModelTexts);
    const auto box = [m](const char* name) { return m->findChild<QLineEdit*>(QString::fromLatin1(name)); };
    const QString list = doc().PageElements[headOf(1)].Text;
    typeText(box("Text7_3"), list);
    typeText(box("Text7_2"), kPoleZ12);
    typeText(box("Text7_4"), QStringLiteral("Z-12(改)"));
    prompts_.answers.push_back(Answer::Yes);
    press(m->findChild<QPushButton*>(QStringLiteral("Command7_4")));   // 全部替换
    for (int n = 1; n <= 20; ++n) {
        const int h = headOf(n);
        EXPECT_EQ(doc().PageElements[h].Text, list) << "pole " << n;
        QStringList models;
        for (int i = h + 1; i < h + doc().PageElements[h].LineStyle; ++i)
            if (doc().PageElements[i].Role == ElementRole::MainModel) models << doc().PageElements[i].Text;
        // The shipped poles write their number label before the model: the reading of a
        // template's texts ends at the first text that is not the model, so it stays.
        EXPECT_EQ(models, QStringList{kPoleZ12}) << "pole " << n;
    }
    // Leaving the sub-tool puts both panels away.
    chooseTool(ToolGroupId::Quantities, 3);
    EXPECT_FALSE(panelShown(PanelId::TemplateFind));
    EXPECT_FALSE(panelShown(PanelId::ModelTexts));
}

// Picking a pole writes a long message and closes the pick list: the window keeps its size,
// so the canvas and its view stay as the user sees them when the next press comes.
TEST_F(TemplateFindWindowTest, TheCanvasStaysPutAfterThePickListClosesWithALongMessage) {
    const int width = form_->width();
    ASSERT_NO_FATAL_FAILURE(pickName(1));
    ASSERT_FALSE(form_->pickLists().Picture3->isVisible());
    ASSERT_GT(form_->Label22->text().size(), 20) << "the pick wrote its long message";
    const QRect canvas = pic_->geometry();
    const QPoint pole = poleAt(3);
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    EXPECT_EQ(form_->width(), width) << "the message line does not widen the window";
    EXPECT_EQ(pic_->geometry(), canvas);
    EXPECT_EQ(poleAt(3), pole) << "the view the user aims at is the one the press maps with";
}

}  // namespace
