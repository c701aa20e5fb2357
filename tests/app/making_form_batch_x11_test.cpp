// Invariant: the template-making form's batch command "杆塔-统一土质", opened on a template
// found by a library search, rewrites the folder of the template the form shows, names that
// folder in its question, and is answered on the real message boxes with the X keyboard; the
// folder the search scanned last plays no part.
#include "first_hour_window_fixture.h"
#include "x11_script.h"

#include "app/making_form.h"
#include "common/database.h"
#include "common/template_file.h"
#include "templates/making_grid.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QTableWidget>

namespace {

// Every template head's soil (field 1) in the files of a folder.
QStringList soilsIn(const QString& folder) {
    QStringList soils;
    for (const QString& name : ListTemplateFiles(folder)) {
        const LoadedTemplate t = LoadTemplateFile(QDir(folder).filePath(name));
        for (int k = 1; k <= t.records.Count; ++k)
            if (t.records[k].Kind == ElementKind::TemplateHead) soils << t.records[k].Text.section(u',', 1, 1);
    }
    return soils;
}

TEST_F(FirstHourX11, TheMakingFormsSoilCommandRewritesTheFolderOfItsTemplateAfterASearchUnderX11) {
    // The making form reads the material library of the program folder's databases.
    ASSERT_TRUE(ensureDatabases(appDir_).isEmpty());
    ASSERT_NO_FATAL_FAILURE(startOn({}));
    const QString poles = QDir(appDir_).filePath(QStringLiteral("元素/1.杆型"));
    const int files = int(ListTemplateFiles(poles).size());
    ASSERT_EQ(files, 34) << "the shipped pole folder, counted by hand";
    ASSERT_EQ(soilsIn(poles).count(QStringLiteral("普通土")), 34);

    // The library panel, a search by initials, the found pole, its preview double-clicked.
    run(Script().click(on(form_->srb1[ToolGroupId::QuickDraw])).click(on(form_->SRB3[5])));
    LibraryPanelControls& lib = form_->libraryPanels;
    QLineEdit* box = lib.Com1_1->lineEdit();
    run(Script().click(on(box)).key(QStringLiteral("ctrl+a BackSpace")).type(QStringLiteral("zxg z-12")).key(QStringLiteral("Return")));
    const QStringList& found = editing_->templates().library.LibraryListPaths;
    int row = -1;
    for (int i = 0; i < lib.filelist->count() && i < found.size(); ++i)
        if (found[i].endsWith(QStringLiteral("/1.杆型/10kV直线杆Z-12.mx"))) row = i;
    ASSERT_GE(row, 0) << "the search finds the pole";
    lib.filelist->scrollToItem(lib.filelist->item(row));
    QApplication::processEvents();
    const QString scanned = editing_->templates().library.File2Path;
    run(Script().click(lib.filelist->viewport()->mapToGlobal(lib.filelist->visualItemRect(lib.filelist->item(row)).center())));
    run(Script().doubleClick(on(lib.Pic2)));
    zzmb* form = form_->findChild<zzmb*>();
    ASSERT_NE(form, nullptr) << dialogs_.texts.join(u'|').toStdString();
    ASSERT_TRUE(form->isVisible());
    form->raise();
    form->activateWindow();
    QApplication::processEvents();
    ASSERT_EQ(form->grid().at(1, MakingColumn::TemplateName), QStringLiteral("10kV直线杆Z-12"));

    // Row 1's soil changed in its list with the keyboard, then 模板处理 → 杆塔-统一土质.
    QTableWidget* grid = form->axGrid1;
    XScript x;
    x.clickAt(grid->viewport()->mapToGlobal(grid->visualItemRect(grid->item(0, MakingColumn::Soil)).center()));
    x.run();
    x.key(QStringLiteral("Down"));
    x.run();
    const QString soil = form->grid().at(1, MakingColumn::Soil);
    ASSERT_NE(soil, QStringLiteral("普通土")) << "the soil list took the key";
    x.clickAt(form->menuBar->mapToGlobal(form->menuBar->actionGeometry(form->cd_mbcl->menuAction()).center()));
    x.run();
    ASSERT_TRUE(form->cd_mbcl->isVisible()) << "the menu is open";
    dialogs_.texts.clear();
    // Return answers 是, then closes the report.
    x.clickAt(form->cd_mbcl->mapToGlobal(form->cd_mbcl->actionGeometry(form->cd_gttytz).center()));
    x.pause(1);
    x.key(QStringLiteral("Return"));
    x.pause(1);
    x.key(QStringLiteral("Return"));
    x.pause(0.5);
    x.run();
    ASSERT_EQ(dialogs_.texts.size(), 2) << dialogs_.texts.join(u'|').toStdString();
    EXPECT_EQ(dialogs_.texts[0],
              QStringLiteral("确认将所有杆塔土质统一设置为「%1」吗?\n模板文件夹：元素/1.杆型").arg(soil));
    EXPECT_EQ(dialogs_.texts[1], QStringLiteral("已修改 34 个模板文件。"));
    EXPECT_EQ(soilsIn(poles).count(soil), 34) << "every pole of the folder has the new soil";
    if (QDir(scanned).absolutePath() != QDir(poles).absolutePath()) {
        EXPECT_EQ(soilsIn(scanned).count(soil), 0) << "the folder the search scanned last is left alone";
    }
    shoot("x11-54-12-making-form-soil.png");
}

}  // namespace
