/*
 * Decides what a press, an entry or a typed text means, reading the grid and changing nothing, so
 * the forms can act on the answer. Both press functions turn away the caption row and rows outside
 * the grid, then test commands before combos. A command found in the first group ends the press
 * without a menu; past that group a right press shows the menu even when no action was found.
 */
#include "templates/template_form_gestures.h"

#include "common/string_helpers.h"
#include "common/template_file.h"

PressAnswer AdjustPress(const AdjustGrid& grid, int row, int column, bool rightButton) {
    using namespace AdjustColumn;
    PressAnswer a;
    if (row < 1 || !grid.hasRow(row)) return a;
    const bool namesTemplate = grid.isHeadRow(row);
    if (column == Picture && namesTemplate) {
        a.action = CellAction::InstallationDrawing;
        return a;
    }
    // Saving sits on the head row alone, so the same column further down falls through to the
    // later tests.
    if (column == Save && row == 1) {
        a.action = CellAction::Save;
        return a;
    }
    // A head quantity that starts with "D" keeps the replacement list shut; the press then goes on
    // to the tests below and may still show the menu.
    if (column == Replace && row == 1 && !grid.at(1, Quantity).startsWith(u'D')) {
        a.action = CellAction::ReplacementList;
        return a;
    }
    if (column == Picture) a.action = CellAction::Photo;
    else if (SoilComboOpens(grid, row, column)) a.action = CellAction::SoilCombo;
    else if (column == Class) a.action = CellAction::ClassCombo;
    a.menu = rightButton;
    return a;
}

PressAnswer MakingPress(const MakingGrid& grid, int row, int column, bool rightButton) {
    using namespace MakingColumn;
    PressAnswer a;
    if (row < 1 || !grid.hasRow(row)) return a;
    const bool main = grid.isMainRow(row);
    if (column == Picture && main) a.action = CellAction::InstallationDrawing;
    else if (column == Save && main) a.action = CellAction::Save;
    else if (column == Replace) a.action = main ? CellAction::MainPickList : CellAction::ToggleDeleted;
    // Leaving here keeps the menu away from every action set above, the deleted toggle of entry
    // rows included. A picture cell of an entry row has set nothing and goes on.
    if (a.action != CellAction::None) return a;
    if (MakingSoilComboOpens(grid, row, column)) a.action = CellAction::SoilCombo;
    else if (column == Class) a.action = CellAction::ClassCombo;
    else if (column == Own && !main) a.action = CellAction::ToggleOwn;
    a.menu = rightButton;
    return a;
}

bool AdjustEditorOpens(const AdjustGrid& grid, int row, int column) {
    return row >= 1 && grid.hasRow(row) && (column == AdjustColumn::Quantity || column == AdjustColumn::Elevation);
}

bool MakingEditorOpens(const MakingGrid& grid, int row, int column) {
    if (row < 1 || !grid.hasRow(row)) return false;
    return column == MakingColumn::Quantity || (column == MakingColumn::TemplateName && grid.isMainRow(row));
}

std::optional<QString> CellTextProblem(const QString& text) {
    if (!text.contains(u',') && !text.contains(u'[') && !text.contains(u'?')) return std::nullopt;
    return QStringLiteral("材料表中不能有“,”“[”或“?”：「%1」没有填入。").arg(text);
}

ReplacementChoice ChooseReplacement(const QString& fileName, const QString& currentName) {
    ReplacementChoice c;
    c.newName = TemplateDisplayName(fileName);
    c.question = QStringLiteral("确认将模板替换为「") + c.newName + QStringLiteral("」吗?");
    c.differs = c.newName != FullWidthToSlash(currentName);
    return c;
}
