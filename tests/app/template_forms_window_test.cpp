// Invariant: the two template forms are reached from the real main window as a user reaches
// them — the adjust form by a click on a placed template with quantities sub-tool 5 or the
// template palette "模型、模板和块", "一杆多用" through the library panel, the
// template-making form by a double-click on the library preview — and what they save is what
// the saved drawing or the library file holds; a save of the adjust form is one Ctrl+Z step;
// a batch command of the making form stopped part-way leaves every library file as it was.
#include "editing/editing_state.h"
#include "template_window_fixture.h"

#include "app/adjust_form.h"
#include "app/form2.h"
#include "app/making_form.h"
#include "common/database.h"
#include "common/material_list.h"
#include "common/template_file.h"
#include "templates/adjust_grid.h"
#include "templates/making_grid.h"

#include <QAction>
#include <QByteArray>
#include <QComboBox>
#include <QDir>
#include <QFile>

#include <vector>

namespace {

class TemplateFormsWindow : public TemplateWindowFixture {
protected:
    // The making form of the shipped pole, opened by a double click on the library's preview.
    void openMakingFormOnPole() {
        chooseTool(ToolGroupId::QuickDraw, 5);
        ASSERT_NO_FATAL_FAILURE(chooseSubFolder(QStringLiteral("1.杆型")));
        ASSERT_NO_FATAL_FAILURE(pick(lib().File2, kPoleFile));
        QTest::mouseDClick(lib().Pic2, Qt::LeftButton);
        QApplication::processEvents();
        ASSERT_NE(making(), nullptr) << prompts_.texts().join(u'|').toStdString();
    }

    static QPoint cell(QTableWidget* grid, int gridRow, int column) {
        return grid->visualItemRect(grid->item(gridRow - 1, column)).center();
    }
    static void pressCell(QTableWidget* grid, int gridRow, int column) {
        grid->scrollToItem(grid->item(gridRow - 1, column));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell(grid, gridRow, column));
        QApplication::processEvents();
    }
    // The grid row of an entry code.
    static int rowOf(const AdjustGrid& g, const QString& code) {
        for (int r = 2; r < g.rowCount(); ++r)
            if (g.at(r, AdjustColumn::Code) == code) return r;
        return -1;
    }
};

TEST_F(TemplateFormsWindow, QuantitiesToolOpensTheAdjustFormWhoseSaveIsOneUndoStep) {
    ASSERT_NO_FATAL_FAILURE(placePole(kPoleFile, {520, 300}));
    const int head = lastHead();
    ASSERT_GT(head, 0);
    const QString placed = doc().PageElements[head].Text;
    chooseTool(ToolGroupId::Quantities, 5);
    click(labelOf(head));
    xgmb* form = adjust();
    ASSERT_NE(form, nullptr) << prompts_.texts().join(u'|').toStdString();
    ASSERT_TRUE(form->isVisible());
    EXPECT_EQ(form->adjustedIndex(), head);
    EXPECT_EQ(form->grid().at(1, AdjustColumn::Template), kPoleName);
    const int tj = rowOf(form->grid(), QStringLiteral("TJ001"));
    ASSERT_GT(tj, 1) << prompts_.texts().join(u'|').toStdString();
    EXPECT_EQ(form->grid().at(tj, AdjustColumn::Quantity), "1");

    // The quantity typed into the cell editor, the row left, "存" pressed.
    pressCell(form->axGrid1, tj, AdjustColumn::Quantity);
    ASSERT_TRUE(form->txtedit->isVisible());
    form->txtedit->selectAll();
    QTest::keyClicks(form->txtedit, "2");
    pressCell(form->axGrid1, tj, AdjustColumn::Name);
    pressCell(form->axGrid1, 1, AdjustColumn::Save);
    EXPECT_EQ(form->window()->isVisible(), true);
    EXPECT_EQ(form_->Label22->text(), QStringLiteral("模板已保存！"));
    QString edited = placed;
    edited.replace(QStringLiteral(",TJ001[1G,"), QStringLiteral(",TJ001[2G,"));
    ASSERT_NE(edited, placed);
    EXPECT_EQ(doc().PageElements[head].Text, edited);
    EXPECT_EQ(saveAndRead()[head].Text, edited);

    // Ctrl+Z on the canvas takes the save back; the form, reloaded, shows the old quantity.
    pic_->setFocus();
    QTest::keyClick(pic_, Qt::Key_Z, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(doc().PageElements[head].Text, placed);
    EXPECT_EQ(doc().PageCounts[0], head + doc().PageElements[head].LineStyle - 1) << "the pole stays on the page";
    chooseTool(ToolGroupId::Quantities, 5);
    click(labelOf(head));
    EXPECT_EQ(form->grid().at(tj, AdjustColumn::Quantity), "1");
}

TEST_F(TemplateFormsWindow, TheTemplatePaletteOpensTheFormAndEscGoesBackToSelecting) {
    ASSERT_NO_FATAL_FAILURE(placePole(kPoleFile, {520, 300}));
    const int head = lastHead();
    QToolButton* palette = form_->srb1[std::size_t(ToolGroupId::Templates)];
    ASSERT_TRUE(palette->isEnabled());
    EXPECT_FALSE(palette->toolTip().contains(QStringLiteral("本版本")));
    chooseTool(ToolGroupId::Templates);
    EXPECT_EQ(ed().ToolGroup, ToolGroupId::Templates);
    for (QToolButton* b : form_->SRB3) EXPECT_FALSE(b->isVisible()) << "the palette has no sub-tools";
    EXPECT_EQ(form_->Label22->text(), QStringLiteral("单击模板，调整它的材料"));
    // A click beside the template opens nothing; on it, the form.
    click({60, 500});
    EXPECT_EQ(adjust(), nullptr);
    click(labelOf(head));
    ASSERT_NE(adjust(), nullptr);
    ASSERT_TRUE(adjust()->isVisible());
    EXPECT_EQ(adjust()->adjustedIndex(), head);
    // The borrow form opens from the menu item; the "换" cell offers the replacement models.
    ASSERT_TRUE(adjust()->cd_jygc->isEnabled());
    prompts_.shown.clear();
    // No sample drawing in this program folder: the form asks for the other drawing; cancelled here.
    prompts_.files.push_back(std::nullopt);
    adjust()->cd_jygc->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(prompts_.files.empty()) << "the borrow form asks which drawing to read";
    ASSERT_NE(form_->findChild<Form2*>(), nullptr);
    EXPECT_TRUE(form_->findChild<Form2*>()->isVisible());
    form_->findChild<Form2*>()->Command3_Click();
    pressCell(adjust()->axGrid1, 1, AdjustColumn::Replace);
    EXPECT_TRUE(adjust()->File1->isVisible());
    for (const auto& p : prompts_.shown) EXPECT_FALSE(p.text.contains(QStringLiteral("本版本"))) << p.text.toStdString();
    adjust()->File1->hide();
    QTest::keyClick(adjust(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(adjust()->isVisible());
    EXPECT_EQ(ed().ToolGroup, ToolGroupId::Select);
}

TEST_F(TemplateFormsWindow, PoleUsesAddsTheSecondPolesItemsThroughTheLibraryPanel) {
    ASSERT_NO_FATAL_FAILURE(placePole(kPoleFile, {520, 300}));
    const int head = lastHead();
    const QString placed = doc().PageElements[head].Text;
    chooseTool(ToolGroupId::Quantities, 5);
    click(labelOf(head));
    ASSERT_NE(adjust(), nullptr);
    adjust()->cd_ygdy->trigger();
    QApplication::processEvents();
    ASSERT_TRUE(panelShown(PanelId::Library));
    EXPECT_TRUE(ts().library.File2Path.endsWith(QStringLiteral("元素/1.杆型")));
    EXPECT_EQ(lib().Com1_1->currentIndex(), 0);

    const QString second = QStringLiteral("10kV耐张杆NJ-12.mx");
    ASSERT_NO_FATAL_FAILURE(pick(lib().File2, second));
    const MaterialListText pole = MaterialListText::parse(LoadTemplateFile(
        QDir(appDir_).filePath(QStringLiteral("元素/1.杆型/") + second)).records[2].Text);
    int added = 0;
    for (const MaterialEntry& e : pole.entries)
        if (!zarn_->Settings.Lookups.get().FoundationPartCodes.contains(e.code)) ++added;
    ASSERT_GT(added, 0);
    press(lib().Command2[1]);
    EXPECT_FALSE(panelShown(PanelId::Library));
    const MaterialListText after = MaterialListText::parse(doc().PageElements[head].Text);
    const MaterialListText before = MaterialListText::parse(placed);
    ASSERT_EQ(after.entries.size(), before.entries.size() + std::size_t(added)) << doc().PageElements[head].Text.toStdString();
    // The second pole's items follow the first's, in its order.
    std::size_t at = before.entries.size();
    for (const MaterialEntry& e : pole.entries)
        if (!zarn_->Settings.Lookups.get().FoundationPartCodes.contains(e.code)) {
            EXPECT_EQ(after.entries[at++].code, e.code);
        }
    EXPECT_EQ(saveAndRead()[head].Text, doc().PageElements[head].Text);
    // The library panel's confirm is the placing one again afterwards.
    EXPECT_EQ(ts().library.Mode, LibraryMode::AddElement);
}

TEST_F(TemplateFormsWindow, PreviewDoubleClickOpensTheMakingFormWhichRewritesTheFile) {
    ASSERT_NO_FATAL_FAILURE(openMakingFormOnPole());
    zzmb* form = making();
    ASSERT_TRUE(form->isVisible());
    const QString file = QDir(appDir_).filePath(QStringLiteral("元素/1.杆型/") + kPoleFile);
    EXPECT_EQ(QFileInfo(form->filePath()).canonicalFilePath(), QFileInfo(file).canonicalFilePath());
    EXPECT_EQ(form->grid().at(1, MakingColumn::TemplateName), kPoleName);
    EXPECT_EQ(form->grid().at(2, MakingColumn::Code), QStringLiteral("TJ001"));

    // 换 on the first entry marks it deleted; 存 writes the file without it.
    pressCell(form->axGrid1, 2, MakingColumn::Replace);
    EXPECT_EQ(form->grid().at(2, MakingColumn::Quantity), QStringLiteral("×"));
    prompts_.shown.clear();
    pressCell(form->axGrid1, 1, MakingColumn::Save);
    ASSERT_FALSE(prompts_.shown.empty());
    EXPECT_EQ(prompts_.shown.back().text, QStringLiteral("模板保存完毕！"));
    const LoadedTemplate back = LoadTemplateFile(file);
    ASSERT_TRUE(back.ok);
    EXPECT_FALSE(back.records[2].Text.contains(QStringLiteral(",TJ001[")));
    EXPECT_TRUE(back.records[2].Text.startsWith(kPoleName + QStringLiteral(",普通土,,GT007,1G,0,TJ008[1G")));
    // What the library panel places is the file as saved.
    EXPECT_EQ(ed().PlaceBuffer[2].Text, back.records[2].Text);
}

// "杆塔-统一土质" from the making form rewrites the 34 poles of "1.杆型" file by file with its
// progress shown; 取消 part-way puts every file it rewrote back, byte for byte, and reports
// nothing; run again to its end it changes all 34 and says so.
TEST_F(TemplateFormsWindow, TheMakingFormsSoilCommandStoppedPartWayLeavesEveryFileAsItWas) {
    ASSERT_NO_FATAL_FAILURE(openMakingFormOnPole());
    zzmb* form = making();
    const QDir poles(QDir(appDir_).filePath(QStringLiteral("元素/1.杆型")));
    const auto folderBytes = [&] {
        std::vector<QByteArray> all;
        for (const QString& name : ListTemplateFiles(poles.path())) {
            QFile f(poles.filePath(name));
            all.push_back(f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray());
        }
        return all;
    };
    const std::vector<QByteArray> before = folderBytes();
    ASSERT_EQ(before.size(), 34u);
    const int pageCount = doc().PageCounts[0];

    // Row 1's soil is changed in its list with the keyboard.
    pressCell(form->axGrid1, 1, MakingColumn::Soil);
    ASSERT_TRUE(form->Combo1->isVisible());
    QTest::keyClick(form->Combo1, Qt::Key_Down);
    QApplication::processEvents();
    const QString soil = form->grid().at(1, MakingColumn::Soil);
    ASSERT_NE(soil, QStringLiteral("普通土"));

    prompts_.shown.clear();
    prompts_.answers.push_back(Answer::Yes);
    prompts_.stopProgressAt = 10;   // 取消 while the eleventh file is due
    form->cd_gttytz->trigger();
    QApplication::processEvents();
    ASSERT_FALSE(prompts_.progress.empty());
    EXPECT_EQ(prompts_.progress.front().what, QStringLiteral("正在修改模板文件，请稍等..."));
    EXPECT_EQ(prompts_.progress.front().total, 34);
    EXPECT_EQ(prompts_.progress.back().done, 10);
    EXPECT_EQ(prompts_.progressEnded, 1);
    EXPECT_EQ(prompts_.shown.size(), 1u) << "only the question: " << prompts_.texts().join(u'|').toStdString();
    const std::vector<QByteArray> afterStop = folderBytes();
    EXPECT_TRUE(afterStop == before) << "every file of the folder is as it was";
    EXPECT_EQ(doc().PageCounts[0], pageCount);

    prompts_.shown.clear();
    prompts_.answers.push_back(Answer::Yes);
    prompts_.stopProgressAt = -1;
    form->cd_gttytz->trigger();
    QApplication::processEvents();
    ASSERT_EQ(prompts_.shown.size(), 2u);
    EXPECT_EQ(prompts_.shown.back().text, QStringLiteral("已修改 34 个模板文件。"));
    int withSoil = 0;
    for (const QString& name : ListTemplateFiles(poles.path())) {
        const LoadedTemplate t = LoadTemplateFile(poles.filePath(name));
        for (int k = 1; k <= t.records.Count; ++k)
            if (t.records[k].Kind == ElementKind::TemplateHead && t.records[k].Text.section(u',', 1, 1) == soil) ++withSoil;
    }
    EXPECT_EQ(withSoil, 34);
}

}  // namespace
