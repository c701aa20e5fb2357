// Invariant: the installation-drawing viewer and the borrow form are reached from the real
// main window as a user reaches them — the "图" cell of the adjust form and a right click of
// the quantities tool's "模板材料" on a template open the viewer on that template's drawing
// (or the message line says the drawing is missing), and rows borrowed through
// "借用其它工程自维附材" end up in the saved drawing while the other project's file is left
// byte for byte as it was.
#include "template_window_fixture.h"

#include "app/adjust_form.h"
#include "app/form2.h"
#include "app/form5.h"
#include "app/making_form.h"
#include "common/database.h"
#include "common/material_list.h"
#include "templates/adjust_grid.h"

#include <QAction>

#include <algorithm>
#include <QComboBox>
#include <QPushButton>

namespace {

class TemplateSeamsWindow : public TemplateWindowFixture {
protected:
    Form5* viewer() { return form_->findChild<Form5*>(); }
    Form2* borrow() { return form_->findChild<Form2*>(); }

    void openAdjustForm(int head) {
        chooseTool(ToolGroupId::Quantities, 5);
        click(labelOf(head));
        ASSERT_NE(adjust(), nullptr) << prompts_.texts().join(u'|').toStdString();
        ASSERT_TRUE(adjust()->isVisible());
        ASSERT_EQ(adjust()->adjustedIndex(), head);
    }
    static void pressCell(QTableWidget* grid, int gridRow, int column) {
        grid->scrollToItem(grid->item(gridRow - 1, column));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(grid->item(gridRow - 1, column)).center());
        QApplication::processEvents();
    }
    void rightClick(QPoint at) {
        send(QEvent::MouseButtonPress, at, Qt::RightButton, Qt::RightButton);
        send(QEvent::MouseButtonRelease, at, Qt::RightButton, Qt::NoButton);
        QApplication::processEvents();
    }
    static QByteArray bytesOf(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(TemplateSeamsWindow, ThePictureCellOfTheAdjustFormOpensTheViewerOnThatTemplatesDrawing) {
    ASSERT_NO_FATAL_FAILURE(placePole(kPoleFile, {520, 300}));
    const int head = lastHead();
    ASSERT_NO_FATAL_FAILURE(openAdjustForm(head));
    EXPECT_EQ(viewer(), nullptr);
    pressCell(adjust()->axGrid1, 1, AdjustColumn::Picture);
    ASSERT_NE(viewer(), nullptr) << prompts_.texts().join(u'|').toStdString();
    EXPECT_TRUE(viewer()->isVisible());
    EXPECT_EQ(viewer()->Combo1[0]->currentText(), kPoleName);
    EXPECT_NE(form_->Label22->text(), QStringLiteral("数据源不存在！"));
}

TEST_F(TemplateSeamsWindow, SettingUpFindAndReplacePutsTheAdjustAndMakingFormsAndTheViewerAway) {
    ASSERT_NO_FATAL_FAILURE(placePole(kPoleFile, {520, 300}));
    const int head = lastHead();
    // The making form from the library preview, the adjust form, its viewer.
    chooseTool(ToolGroupId::QuickDraw, 5);
    ASSERT_NO_FATAL_FAILURE(chooseSubFolder(QStringLiteral("1.杆型")));
    ASSERT_NO_FATAL_FAILURE(pick(lib().File2, kPoleFile));
    QTest::mouseDClick(lib().Pic2, Qt::LeftButton);
    QApplication::processEvents();
    zzmb* making = form_->findChild<zzmb*>();
    ASSERT_NE(making, nullptr);
    ASSERT_TRUE(making->isVisible());
    ASSERT_NO_FATAL_FAILURE(openAdjustForm(head));
    pressCell(adjust()->axGrid1, 1, AdjustColumn::Picture);
    ASSERT_NE(viewer(), nullptr);
    ASSERT_TRUE(viewer()->isVisible());

    chooseTool(ToolGroupId::Quantities, 2);
    EXPECT_FALSE(viewer()->isVisible());
    EXPECT_FALSE(adjust()->isVisible());
    EXPECT_FALSE(making->isVisible());
    EXPECT_TRUE(panelShown(PanelId::TemplateFind));
}

TEST_F(TemplateSeamsWindow, ARightClickOfTemplateMaterialsOpensTheViewerOrSaysTheDrawingIsMissing) {
    // The library ships an installation drawing of Z-12 but none of Z-18.
    ASSERT_NO_FATAL_FAILURE(placePole(kPoleFile, {360, 300}));
    const int withDrawing = lastHead();
    ASSERT_NO_FATAL_FAILURE(placePole(QStringLiteral("10kV直线杆Z-18.mx"), {640, 300}));
    const int without = lastHead();
    ASSERT_NE(withDrawing, without);

    chooseTool(ToolGroupId::Quantities, 5);
    rightClick(labelOf(without));
    EXPECT_EQ(viewer(), nullptr);
    EXPECT_EQ(form_->Label22->text(), QStringLiteral("数据源不存在！"));
    EXPECT_EQ(adjust(), nullptr) << "a right click opens no adjust form";

    rightClick(labelOf(withDrawing));
    ASSERT_NE(viewer(), nullptr);
    EXPECT_TRUE(viewer()->isVisible());
    EXPECT_EQ(viewer()->Combo1[0]->currentText(), kPoleName);
}

TEST_F(TemplateSeamsWindow, BorrowedRowsAreSavedAndTheOtherProjectsFileIsUntouched) {
    // The other project: a Z-12 that carries the items of an NJ-12 as well ("一杆多用"),
    // rows the library's Z-12 does not have, that is its self-maintained materials.
    ASSERT_NO_FATAL_FAILURE(placePole(kPoleFile, {520, 300}));
    const int otherHead = lastHead();
    ASSERT_NO_FATAL_FAILURE(openAdjustForm(otherHead));
    adjust()->cd_ygdy->trigger();
    QApplication::processEvents();
    ASSERT_NO_FATAL_FAILURE(pick(lib().File2, QStringLiteral("10kV耐张杆NJ-12.mx")));
    press(lib().Command2[1]);
    const MaterialListText theirs = MaterialListText::parse(doc().PageElements[otherHead].Text);
    const QString otherPath = zarn_->Files.FileToOpen;
    ASSERT_EQ(saveAndRead()[otherHead].Text, doc().PageElements[otherHead].Text);
    const QByteArray otherBytes = bytesOf(otherPath);
    const QDateTime otherTime = QFileInfo(otherPath).lastModified();
    ASSERT_FALSE(otherBytes.isEmpty());

    // This project: a plain Z-12, its adjust form, the menu item, the other drawing chosen.
    // The drawing was just saved: 新 asks nothing before its file box.
    ASSERT_NO_FATAL_FAILURE(newDrawing(QStringLiteral("本工程.tz")));
    ASSERT_NO_FATAL_FAILURE(placePole(kPoleFile, {520, 300}));
    const int head = lastHead();
    const MaterialListText ours = MaterialListText::parse(doc().PageElements[head].Text);
    ASSERT_LT(ours.entries.size(), theirs.entries.size());
    ASSERT_NO_FATAL_FAILURE(openAdjustForm(head));
    prompts_.files.push_back(otherPath);
    adjust()->cd_jygc->trigger();
    QApplication::processEvents();
    ASSERT_NE(borrow(), nullptr);
    ASSERT_TRUE(borrow()->isVisible());
    EXPECT_EQ(borrow()->Text1->text(), otherPath);
    ASSERT_GT(borrow()->axGrid1->rowCount(), 1) << prompts_.texts().join(u'|').toStdString();

    // The rows the form shows as self-maintained (no reference quantity: the library's Z-12
    // has no entry there) are the other template's NJ-12 items.
    QStringList borrowed;
    for (std::size_t r = 2; r < borrow()->rows().size(); ++r)
        if (IsSelfMaintainedRow(borrow()->rows()[r])) borrowed << borrow()->rows()[r][BorrowColumn::Code];
    ASSERT_FALSE(borrowed.isEmpty());
    for (const QString& code : borrowed) EXPECT_TRUE(theirs.entries.end() != std::find_if(theirs.entries.begin(), theirs.entries.end(), [&](const MaterialEntry& e) { return e.code == code; })) << code.toStdString();

    // "累加" asked and answered: those rows join the template, after its own, and are saved.
    prompts_.answers.push_back(Answer::Yes);
    QTest::mouseClick(borrow()->Command2, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_FALSE(borrow()->isVisible());
    const ElementList saved = saveAndRead();
    ASSERT_GE(saved.Count, head);
    const MaterialListText after = MaterialListText::parse(saved[head].Text);
    ASSERT_EQ(after.entries.size(), ours.entries.size() + std::size_t(borrowed.size())) << saved[head].Text.toStdString();
    for (std::size_t k = 0; k < ours.entries.size(); ++k) EXPECT_EQ(after.entries[k].code, ours.entries[k].code) << k;
    for (qsizetype k = 0; k < borrowed.size(); ++k)
        EXPECT_EQ(after.entries[ours.entries.size() + std::size_t(k)].code, borrowed[k]) << k;
    EXPECT_NE(zarn_->Files.FileToOpen, otherPath);

    EXPECT_EQ(bytesOf(otherPath), otherBytes) << "the other project's file is only read";
    EXPECT_EQ(QFileInfo(otherPath).lastModified(), otherTime);
}

}  // namespace
