// The adjust form's pop-up menu "数量处理": the row commands change the grid, the page-wide
// commands carry a value of the adjusted template into other templates of the page as one
// step the user can undo. Those show their progress over the page's templates: a stop
// (取消) changes no template and leaves nothing to undo.
#include "app/adjust_form.h"

#include "common/prompts.h"
#include "library/program_library.h"
#include "templates/adjust_commands.h"
#include "templates/page_material_commands.h"

#include <QAction>
#include <QMenu>
#include <QTableWidget>

void xgmb::buildMenu() {
    cd_slcl = new QMenu(QStringLiteral("数量处理"), this);
    cd_slcl->setObjectName(QStringLiteral("cd_slcl"));
    // Builds one menu item and stores its action in a. Each command first commits the quantity
    // editor, so it works with what the user just typed; when the commit fails, the command does
    // not run.
    const auto item = [this](QAction*& a, const char* name, const QString& caption, auto run) {
        a = cd_slcl->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, [this, run] {
            if (commitEditor()) run();
        });
    };
    item(cd_ZJFC, "cd_ZJFC", QStringLiteral("增加附材"), [this] {
        // When no row could be added, the grid is neither redrawn nor marked as changed.
        if (!AddOwnRow(grid_)) return;
        showGrid();
        changed();
        axGrid1->scrollToBottom();
    });
    item(cd_scfc, "cd_scfc", QStringLiteral("删除附材"), [this] { deleteRow(); });
    item(cd_scfck, "cd_scfck", QStringLiteral("删除所有增加附材-蓝字"), [this] { deleteAddedRows(); });
    cd_slcl->addSeparator();
    // Only opens the library here; the chosen list comes back through AddPoleTemplate.
    item(cd_ygdy, "cd_ygdy", QStringLiteral("一杆多用"), [this] { host_.openPoleLibrary(); });
    item(cd_lbfc, "cd_lbfc", QStringLiteral("两倍附材"), [this] { multiply(2); });
    item(cd_sbfc, "cd_sbfc", QStringLiteral("三倍附材"), [this] { multiply(3); });
    item(cd_sifc, "cd_sifc", QStringLiteral("四倍附材"), [this] { multiply(4); });
    cd_slcl->addSeparator();
    // The borrowed rows come back through TakeRows, which also saves them.
    item(cd_jygc, "cd_jygc", QStringLiteral("借用其它工程自维附材"), [this] { host_.openBorrowForm(); });
    cd_slcl->addSeparator();
    item(cd_tyzcl, "cd_tyzcl", QStringLiteral("相同模板-主材量统一"), [this] { unifyMain(); });
    // The first argument limits the change to jointly erected templates, the second to templates
    // with the adjusted one's name.
    item(cd_tyzwfc, "cd_tyzwfc", QStringLiteral("相同模板-自维附材统一"), [this] { unifyOwnItems(false, true); });
    cd_slcl->addSeparator();
    item(cd_tgtyzjfc, "cd_tgtyzjfc", QStringLiteral("同杆架设-相同模板-自维附材统一"), [this] { unifyOwnItems(true, true); });
    item(cd_tgjstyzjfc, "cd_tgjstyzjfc", QStringLiteral("同杆架设-所有模板-自维附材统一"),
         [this] { unifyOwnItems(true, false); });
    cd_slcl->addSeparator();
    item(cd_xtmbtyfcl, "cd_xtmbtyfcl", QStringLiteral("相同模板-当前附材量统一"), [this] { unifyEntry(true); });
    item(cd_symbtyfcl, "cd_symbtyfcl", QStringLiteral("所有模板-当前附材量统一"), [this] { unifyEntry(false); });
    cd_slcl->addSeparator();
    item(cd_gttytz, "cd_gttytz", QStringLiteral("杆塔-统一土质"), [this] { unifySoil(); });
    cd_slcl->addSeparator();
    // Closing as the second Esc does: unsaved edits are asked about first.
    item(cd_close, "cd_close", QStringLiteral("关闭"), [this] {
        if (!askAboutUnsavedEdits()) return;
        hide();
        host_.formClosedByEscape();
    });
}

bool xgmb::confirmed(const QString& question) { return prompts_.ask(question, kChooseTitle) == Answer::Yes; }

void xgmb::deleteRow() {
    // The table's own current row comes first; it is -1 when there is none, and then the last row
    // the form noted counts. gridRow turns the table's row into the grid's.
    const int row = axGrid1->currentRow() >= 0 ? gridRow(axGrid1->currentRow()) : currentRow_;
    // No question means that this row may not be deleted.
    const std::optional<QString> question = DeleteRowQuestion(grid_, row);
    if (!question || !confirmed(*question)) return;
    DeleteRow(grid_, row);
    showGrid();
    changed();
}

void xgmb::deleteAddedRows() {
    if (!confirmed(kDeleteAddedQuestion)) return;
    // With nothing removed, the form is not marked as changed, so closing does not ask about edits
    // that were never made.
    if (DeleteAddedRows(grid_) == 0) return;
    showGrid();
    changed();
}

void xgmb::multiply(int factor) {
    if (!confirmed(MultiplyQuestion(factor))) return;
    if (MultiplyQuantities(grid_, factor) == 0) return;
    showGrid();
    changed();
}

// Counts the comma-separated entries of a library template's list once the civil suffix is cut
// off: "a,b,c" gives 3. Without a list there is no value rather than 0.
std::optional<int> xgmb::standardLength(const QString& name) {
    const QString list = LibraryTemplateList(library_, prompts_, name);
    if (list.isEmpty()) return std::nullopt;
    return int(SplitCivilSuffix(list).first.split(u',').size());
}

void xgmb::unifyMain() {
    if (!targetHere()) return;
    // The value comes from the grid as it stands, so edits not yet saved into the head are carried
    // over too.
    const QString Q = MainQuantityValue(grid_);
    if (!confirmed(UnifyMainQuestion(target_.name, Q))) return;
    // The progress starts only after the user agreed, and lasts until the page has taken the
    // changes.
    ProgressScope progress(prompts_, kPageTemplatesProgress, 0);
    page_.changePageTexts(UnifyMainQuantity(page_.pageElements(), page_.pageCount(), target_.name, Q, &progress));
}

// Carries the grid's own items into other templates. Both ways hand standardLength over as a
// callback, because the length of a template's standard list has to be looked up by name in the
// library.
void xgmb::unifyOwnItems(bool jointOnly, bool sameTemplate) {
    if (!targetHere()) return;
    const QString S = OwnItemsList(grid_);
    const StandardLength standard = [this](const QString& name) { return standardLength(name); };
    // Here an empty list is not turned away: the question is put with it. The joint commands below
    // stop when there are no own items.
    if (!jointOnly) {
        if (!confirmed(UnifyOwnItemsQuestion(target_.name, S))) return;
        ProgressScope progress(prompts_, kPageTemplatesProgress, 0);
        page_.changePageTexts(UnifyOwnItems(page_.pageElements(), page_.pageCount(), target_.name, S, standard, &progress));
        return;
    }
    if (S.isEmpty()) {
        prompts_.showMessage(kNoOwnItems, QString());
        return;
    }
    // An empty name stands for all templates, both in the question and in the change.
    const QString name = sameTemplate ? target_.name : QString();
    if (!confirmed(UnifyJointQuestion(name))) return;
    ProgressScope progress(prompts_, kPageTemplatesProgress, 0);
    page_.changePageTexts(UnifyJointOwnItems(page_.pageElements(), page_.pageCount(), name, S, standard, &progress));
}

void xgmb::unifyEntry(bool sameTemplate) {
    using namespace AdjustColumn;
    // Works on the row the form noted last, which must be a material entry; on the head or the
    // captions the command does nothing.
    if (!grid_.isEntryRow(currentRow_) || !targetHere()) return;
    // Code finds the material in the other templates; its Name is only shown in the question.
    const QString code = grid_.at(currentRow_, Code);
    const QString Q = grid_.at(currentRow_, Quantity);
    const QString name = sameTemplate ? target_.name : QString();
    if (!confirmed(UnifyEntryQuestion(name, grid_.at(currentRow_, Name), Q))) return;
    ProgressScope progress(prompts_, kPageTemplatesProgress, 0);
    page_.changePageTexts(UnifyEntryQuantity(page_.pageElements(), page_.pageCount(), name, code, Q, &progress));
}

void xgmb::unifySoil() {
    using namespace AdjustColumn;
    // The soil stands in the head row, so the command answers only when that row is the current
    // one.
    if (currentRow_ != 1 || !targetHere()) return;
    const QString soil = grid_.at(1, Soil);
    if (!confirmed(UnifySoilQuestion(soil))) return;
    ProgressScope progress(prompts_, kPageTemplatesProgress, 0);
    page_.changePageTexts(UnifySoil(page_.pageElements(), page_.pageCount(), soil, &progress));
}
