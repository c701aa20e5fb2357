// What a mouse press on a grid cell of the template forms does, decided from the cells alone,
// so that the forms only carry the answer out. The caption row does nothing but widen
// columns on a double click.
#pragma once

#include "templates/adjust_grid.h"
#include "templates/making_grid.h"

enum class CellAction {
    None,
    InstallationDrawing,   // "图" of a row that names a template, module or quota item
    Photo,                 // "图" of another entry row
    Save,                  // "存"
    ReplacementList,       // "换" of the adjust form's head row: another library template
    MainPickList,          // "换" of a main-material row of the template-making form
    ToggleDeleted,         // "换" of an entry row of the template-making form
    ToggleOwn,             // "改" of an entry row of the template-making form
    SoilCombo,
    ClassCombo,
};

struct PressAnswer {
    CellAction action = CellAction::None;
    bool menu = false;     // the pop-up menu shows afterwards (a right press)
};

// rightButton: a right press without Shift (the adjust form) or without any modifier (the
// template-making form).
PressAnswer AdjustPress(const AdjustGrid& grid, int row, int column, bool rightButton);
PressAnswer MakingPress(const MakingGrid& grid, int row, int column, bool rightButton);

// Entering a cell, or typing over it, opens the in-cell editor on these cells: the adjust
// form's 数量 and 高程 of data rows; the template-making form's 数量, and 模板名称 of main rows.
bool AdjustEditorOpens(const AdjustGrid& grid, int row, int column);
bool MakingEditorOpens(const MakingGrid& grid, int row, int column);
// A text that may stand in a cell of a material list: no "," and no "[" (which would break
// the list) and no "?" (which starts a civil head's fields). The message when it may not.
std::optional<QString> CellTextProblem(const QString& text);

// The replacement list's choice: the question, and whether the chosen file names another
// template than the placed one ("／" read as "/").
struct ReplacementChoice {
    QString question;
    QString newName;       // the template's name as the list shows it
    bool differs = false;
};
ReplacementChoice ChooseReplacement(const QString& fileName, const QString& currentName);

// Questions of the forms about edits not yet saved.
inline const QString kAdjustUnsavedQuestion = QStringLiteral("模板材料已修改，是否保存？");
inline const QString kMakingUnsavedQuestion = QStringLiteral("模板已修改，是否保存到模板文件？");
