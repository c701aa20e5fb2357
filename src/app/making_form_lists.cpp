// The template-making form's pick list, its installation drawing and its menu "模板处理"
// with the commands over the folder of the template the form shows.
#include "app/making_form.h"

#include "common/prompts.h"
#include "library/program_library.h"
#include "common/string_helpers.h"
#include "common/template_file.h"
#include "templates/adjust_grid.h"
#include "templates/library_batch.h"
#include "templates/material_catalog.h"
#include "templates/template_picks.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QTableWidget>

using template_forms::twips;

// The menu bar must exist before this runs. cd_mbcl serves twice: as a menu on the bar and as the
// popup gridPressed opens at the pointer.
void zzmb::buildMenu() {
    cd_mbcl = menuBar->addMenu(QStringLiteral("模板处理"));
    cd_mbcl->setObjectName(QStringLiteral("cd_mbcl"));
    cd_zjfc = cd_mbcl->addAction(QStringLiteral("增加附材"));
    cd_zjfc->setObjectName(QStringLiteral("cd_zjfc"));
    cd_hd = cd_mbcl->addSeparator();
    cd_hd->setObjectName(QStringLiteral("cd_hd"));
    cd_symbtyfcl = cd_mbcl->addAction(QStringLiteral("所有模板-按此附量统一"));
    cd_symbtyfcl->setObjectName(QStringLiteral("cd_symbtyfcl"));
    cd_gttytz = cd_mbcl->addAction(QStringLiteral("杆塔-统一土质"));
    cd_gttytz->setObjectName(QStringLiteral("cd_gttytz"));
    // Closing as the second Esc does: unsaved edits are asked about first.
    cd_close = menuBar->addAction(QStringLiteral("关闭"));
    cd_close->setObjectName(QStringLiteral("cd_close"));
    connect(cd_close, &QAction::triggered, this, [this] {
        if (!askAboutUnsavedEdits()) return;
        hide();
        host_.formClosedByEscape();
    });
    // Each of the three commands first commits the open cell editor, because they work on grid_
    // and not on the text still being typed. When commitEditor answers false the command is
    // dropped.
    connect(cd_zjfc, &QAction::triggered, this, [this] {
        if (commitEditor()) appendRow();
    });
    connect(cd_symbtyfcl, &QAction::triggered, this, [this] {
        if (commitEditor()) unifyEntryInFolder();
    });
    connect(cd_gttytz, &QAction::triggered, this, [this] {
        if (commitEditor()) unifySoilInFolder();
    });
}

// Turns row editing on as Ctrl+K does, since openPickList refuses every row without it. The new
// row is the last one, so its number is read only after the append, and it is made current once
// the grid has been drawn with it.
void zzmb::appendRow() {
    using namespace MakingColumn;
    RowEditEnabled = true;
    AppendMakingRow(grid_);
    showGrid();
    changed();
    currentRow_ = grid_.lastRow();
    axGrid1->setCurrentCell(tableRow(currentRow_), Name);
}

// An error is told before opened is looked at, so a list that failed to open still gives its
// reason, while one that is not opened and has no error ends silently.
void zzmb::showPickList(const PickOpen& open, int x) {
    if (!open.error.isEmpty()) {
        prompts_.showMessage(open.error, QStringLiteral("制作模板元素"), Icon::Warning);
        return;
    }
    if (!open.opened) return;
    List1->showList(open.list);
    List1->clearTyped();
    const int left = x + twips(100);
    // A list narrower than 40 pixels gets the default width of 4000 twips; otherwise it keeps the
    // width it has. Its height follows the form's, less 1000 twips, but never falls under 1000.
    List1->setGeometry(left, 0, List1->width() < 40 ? twips(4000) : List1->width(),
                       std::max(twips(1000), height() - twips(1000)));
    // Widens the form when the list would stick out: with left 500, a list 300 wide and a form 700
    // wide, the form becomes 800 plus the margin. A maximized form keeps its size.
    if (!isMaximized() && left + List1->width() > width()) resize(left + List1->width() + twips(100), height());
    List1->show();
    List1->raise();
    List1->setFocus(Qt::OtherFocusReason);
}

void zzmb::openPickList(int row) {
    using namespace MakingColumn;
    if (!RowEditEnabled || row < 1 || !grid_.hasRow(row)) return;
    // The editor is committed before the cells are read, as the quantity just typed chooses the
    // list. pickRow_ keeps the row for itemPicked, which runs later, when the current row may be
    // another.
    commitEditor();
    pickRow_ = row;
    // The first letter of the quantity chooses the source, in either case: "m2" opens the modules
    // and "D1" the quota items. Anything else, an empty cell included, opens the materials.
    const QString q = grid_.at(row, Quantity).toUpper();
    if (q.startsWith(u'M')) {
        showPickList(OpenModuleList(library_.folder(), grid_.at(row, Code)), pressX_);
    } else if (q.startsWith(u'D')) {
        showPickList(OpenQuotaList(library_.quotaDatabasePath(), grid_.at(row, Code)), pressX_);
    } else {
        MaterialCatalog catalog(library_.materialLibraryPath());
        showPickList(OpenMaterialList(catalog, grid_.at(row, Code)), pressX_);
    }
}

// Unlike openPickList this does not ask for row editing to be on. The form is made at least 5220
// twips high first, because showPickList takes the list's height from the form's: 5220 less 1000
// leaves 4220.
void zzmb::openMainPickList(int row, int x) {
    using namespace MakingColumn;
    commitEditor();
    pickRow_ = row;
    if (!isMaximized() && height() < twips(5220)) resize(width(), twips(5220));
    MaterialCatalog catalog(library_.materialLibraryPath());
    showPickList(
        OpenMainMaterialList(catalog, library_.quotaDatabasePath(), grid_.at(row, Name), grid_.at(row, Quantity)), x);
}

void zzmb::itemPicked(const PickItem& item) {
    using namespace MakingColumn;
    // The grid may have changed while the list was open, so the remembered row is checked again
    // before anything is written to it.
    if (!grid_.hasRow(pickRow_)) return;
    if (IsMainMaterialPick(grid_, pickRow_, List1->list(), item)) {
        MaterialCatalog catalog(library_.materialLibraryPath());
        // The grid is drawn again whether or not the pick is to be saved. A pick to be saved is
        // marked as an edit and written to the file at once, without the message a press on the
        // save cell brings.
        const MainPickResult r = MainMaterialPick(grid_, pickRow_, item, catalog, prompts_, library_.folder());
        showGrid();
        if (!r.save) return;
        changed();
        currentRow_ = pickRow_;
        SaveTemplateFile(false);
        return;
    }
    // For an ordinary row an item without a code changes nothing, and where PickQuestion has
    // something to ask, any answer but Yes leaves the row as it was.
    if (item.code.isEmpty()) return;
    if (const std::optional<QString> question = PickQuestion(grid_.at(pickRow_, Name), item)) {
        if (prompts_.ask(*question, kChooseTitle) != Answer::Yes) return;
    }
    ApplyMakingPick(grid_, pickRow_, item);
    showRow(pickRow_);
    changed();
}

void zzmb::showInstallationDrawing(int row) {
    using namespace MakingColumn;
    const QString name = InstallationDrawingName(grid_.at(row, TemplateName));
    if (const auto r = template_forms::installationDrawing(library_.folder(), name, name, false))
        host_.showInstallationDrawing(*r);
    else
        host_.showStatus(template_forms::kNoInstallationDrawingSource);
}

// A batch that never started says nothing, and neither does one whose report is empty.
void zzmb::showBatchReport(const BatchOutcome& out) {
    if (!out.started) return;
    const QString report = BatchReport(out);
    if (!report.isEmpty()) prompts_.showMessage(report, QStringLiteral("制作模板元素"));
}

// The code, quantity and name come from the grid as it stands, with edits not yet saved, while the
// folder comes from the path of the open file. Nothing happens unless the current row is an entry
// row.
void zzmb::unifyEntryInFolder() {
    using namespace MakingColumn;
    if (!grid_.isEntryRow(currentRow_)) return;
    const BatchOutcome out = UnifyEntryInFolder(FolderOfTemplate(path_, library_.folder()), grid_.at(currentRow_, Code),
                                                grid_.at(currentRow_, Quantity), grid_.at(currentRow_, Name), prompts_);
    showBatchReport(out);
}

void zzmb::unifySoilInFolder() {
    using namespace MakingColumn;
    // The soil is read from row 1, so the command answers only while that row is the current one.
    if (currentRow_ != 1 || !grid_.hasRow(1)) return;
    const BatchOutcome out = UnifySoilInFolder(FolderOfTemplate(path_, library_.folder()), grid_.at(1, Soil), prompts_);
    showBatchReport(out);
}
