// Invariant: the main window's commands keep the drawing and what the window shows in step:
// the page check empties a selection its renumbering would spoil; an opened drawing shows
// its own scale and unit, so the next save keeps them; the restore button is usable only
// with backups to restore; a lone template turns about its own anchor and the editor keeps
// that centre; the background picture says where it is looked for; quitting closes the
// side windows the program opened.
#include "app/editor_binding.h"
#include "editing/editing_state.h"
#include "quantities/form3.h"
#include "window/canvas_panel.h"
#include "model/drawing_file.h"
#include "window/form1.h"
#include "model/page_store.h"
#include "common/ui_font.h"
#include "support/drawing_bytes.h"
#include "support/window_fixture.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

class WindowFaultsTest : public WindowFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(openSeededWindow());
    }
    // The records of the page shown, which need not be the first.
    int count() { return doc().PageCounts[std::size_t(doc().CurrentPage)]; }

    static ElementRecord line(WorldPoint a, WorldPoint b) {
        ElementRecord r;
        r.Kind = ElementKind::Line;
        r.FillStyle = FillStyleCode::Transparent;
        r.LineWidth = 20;
        r.Points = {a, a, b};
        r.Box = {std::min(a.X, b.X), std::max(a.Y, b.Y), std::max(a.X, b.X), std::min(a.Y, b.Y)};
        return r;
    }
    // 文件 → 打开 with the file named in the box.
    void open(const QString& path) {
        if (!zarn_->Files.FileToOpen.isEmpty()) prompts_.answers.push_back(Answer::No);
        prompts_.files.push_back(path);
        form_->f1[1]->trigger();
        QApplication::processEvents();
        ASSERT_EQ(zarn_->Files.FileToOpen, path);
    }
    void press(QAbstractButton* b) {
        QTest::mouseClick(b, Qt::LeftButton);
        QApplication::processEvents();
    }
};

TEST_F(WindowFaultsTest, ThePageCheckEmptiesTheSelectionItWouldSpoil) {
    // A duplicate line: the check removes it, and every record after it moves up by one.
    open(writeDrawing(QStringLiteral("dup.tz"), {line({10000, 115000}, {20000, 115000}), line({10000, 115000}, {20000, 115000}),
                                                 line({10000, 110000}, {20000, 110000})}));
    press(form_->srb1[ToolGroupId::Select]);
    click(px({15000, 110000}));
    ASSERT_EQ(ed().Selection.Count, 1);
    ASSERT_EQ(ed().SelectedIndexes[1], 3);
    press(form_->SCM3[3]);   // 检查修改错误
    ASSERT_EQ(count(), 2) << "the duplicate is gone";
    EXPECT_EQ(ed().Selection.Count, 0) << "index 3 no longer names the picked line";
    // A delete now has nothing to remove, rather than the wrong record.
    QTest::keyClick(pic_, Qt::Key_Delete);
    EXPECT_EQ(count(), 2);
}

TEST_F(WindowFaultsTest, AnOpenedDrawingShowsItsScaleAndUnitAndTheSaveKeepsThem) {
    DrawingSettings settings;
    settings.DrawingScale = 2;
    settings.UnitIndex = 3;
    settings.ScaleText = QStringLiteral("5000");
    const QString path = writeDrawing(QStringLiteral("unit.tz"), {line({50000, 60000}, {60000, 60000})}, settings);
    open(path);
    EXPECT_EQ(form_->Canvas->Text5->text(), QStringLiteral("2"));
    EXPECT_EQ(form_->Canvas->Com3->currentIndex(), 3);
    EXPECT_EQ(form_->Canvas->ScaleLabel->text(), ScaleCaption(2, 3));
    // The view shows the drawing's content, not the empty top left of the sheet.
    const BoxRect w = zarn_->View.Window;
    EXPECT_TRUE(w.Left <= 55000 && 55000 <= w.Right && w.Bottom <= 60000 && 60000 <= w.Top);
    press(form_->SCM1[2]);   // save
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    DrawingContent content;
    ASSERT_EQ(ReadDrawing(f.readAll(), content).error, 0);
    EXPECT_EQ(content.settings.UnitIndex, 3);
    EXPECT_EQ(content.settings.DrawingScale, 2);
}

TEST_F(WindowFaultsTest, TheRestoreButtonIsUsableOnlyWithBackups) {
    open(writeDrawing(QStringLiteral("restore.tz"), {line({10000, 115000}, {20000, 115000})}));
    EXPECT_FALSE(form_->SCM3[1]->isEnabled());
    press(form_->srb1[ToolGroupId::Select]);
    click(px({15000, 115000}));
    ASSERT_EQ(ed().Selection.Count, 1);
    prompts_.answers.push_back(Answer::Yes);
    prompts_.answers.push_back(Answer::Yes);
    QTest::keyClick(pic_, Qt::Key_Delete);
    ASSERT_EQ(count(), 0);
    EXPECT_TRUE(form_->SCM3[1]->isEnabled()) << "a backup of the deleted line exists";
}

TEST_F(WindowFaultsTest, ALoneTemplateTurnsAboutItsAnchorAndTheEditorKeepsThatCentre) {
    ElementRecord head;
    head.Kind = ElementKind::TemplateHead;
    head.Text = QStringLiteral("杆");
    head.LineStyle = 2;
    head.Points = {{15000, 113000}, {15000, 113000}, {15000, 113000}, {12000, 113000}};
    head.Box = {10000, 115000, 20000, 111000};
    ElementRecord member = line({10000, 113000}, {20000, 113000});
    member.LineWidth = 40;
    open(writeDrawing(QStringLiteral("pole.tz"), {head, member}));
    press(form_->srb1[ToolGroupId::Select]);
    click(px({16000, 113000}));
    ASSERT_EQ(ed().Selection.Count, 2) << "the template is selected whole";
    press(form_->SRB3[6]);
    // A double-click inside the frame turns it by a quarter: its first click picks the centre,
    // which a lone template replaces by its anchor.
    click(px({16000, 113000}));
    doubleClick(px({16000, 113000}));
    EXPECT_EQ(ed().RotationCentre, (WorldPoint{12000, 113000})) << "its anchor, point 3 of the head";
    EXPECT_EQ(rec(2).Points[1], (WorldPoint{12000, 111000}));
    EXPECT_EQ(rec(2).Points[2], (WorldPoint{12000, 121000}));
}

TEST_F(WindowFaultsTest, TheBackgroundPictureSaysWhereItIsLookedFor) {
    auto* sideBar = form_->findChild<QWidget*>(QStringLiteral("GJP1"));
    ASSERT_NE(sideBar, nullptr);
    QTest::mouseDClick(sideBar, Qt::LeftButton, {}, QPoint(4, sideBar->height() - 4));
    ASSERT_FALSE(prompts_.shown.empty());
    EXPECT_TRUE(prompts_.shown.back().text.contains(QStringLiteral("GIS.jpg")));
    QImage picture(64, 64, QImage::Format_RGB32);
    picture.fill(Qt::yellow);
    ASSERT_TRUE(picture.save(path("GIS.jpg")));
    QTest::mouseDClick(sideBar, Qt::LeftButton, {}, QPoint(4, sideBar->height() - 4));
    EXPECT_FALSE(form_->Canvas->surface().background.isNull()) << "the picture behind the drawing";
    QTest::mouseDClick(sideBar, Qt::LeftButton, {}, QPoint(4, sideBar->height() - 4));
    EXPECT_TRUE(form_->Canvas->surface().background.isNull()) << "and off again";
}

TEST_F(WindowFaultsTest, QuittingClosesTheMainMaterialEditor) {
    form_->cd_whzc->trigger();   // 维护 → 维护主材
    Form3* editor = form_->findChild<Form3*>();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->isVisible());
    prompts_.answers.push_back(Answer::No);   // nothing to save
    form_->close();
    QApplication::processEvents();
    EXPECT_FALSE(editor->isVisible()) << "no window of the program stays behind";
}

TEST(ChineseTexts, QtsOwnDialogsAreInChinese) {
    int argc = 1;
    char name[] = "zarn";
    char* argv[] = {name, nullptr};
    std::unique_ptr<QApplication> own;
    if (!QApplication::instance()) own = std::make_unique<QApplication>(argc, argv);
    ASSERT_TRUE(useChineseQtTexts(*qApp)) << "Qt's Chinese translations are installed";
    EXPECT_NE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
}

}  // namespace
