// What a pick from List1 writes into a row of either template form, with the question asked
// first when the row already names an item ("确认将附材替换为「…」吗?" and its twins, title
// "请选择"; No leaves the row). Quantity, reference and the "√" mark never change by a pick.
// The template-making form's main-material pick may also replace the block's entries by the
// material's standard sub-materials.
#pragma once

#include "templates/adjust_grid.h"
#include "templates/making_grid.h"
#include "templates/material_pick_list.h"

#include <optional>

class Prompts;

// The question for a pick on a row whose name is not empty; nullopt for an empty name.
std::optional<QString> PickQuestion(const QString& rowName, const PickItem& item);

// The adjust form: a module sets name, module and code and clears the class; a material its
// code, name and unit; a quota item its name, unit, item and code. The head row keeps its
// template name whatever is picked for it.
void ApplyAdjustPick(AdjustGrid& grid, int row, const PickItem& item);

// The template-making form, for every pick but a main material's.
void ApplyMakingPick(MakingGrid& grid, int row, const PickItem& item);
// Whether a pick from list is a main material's: a material picked from a main row's 换 cell.
bool IsMainMaterialPick(const MakingGrid& grid, int row, const PickList& list, const PickItem& item);

struct MainPickResult {
    bool save = false;   // the pick went through: the form saves the file now
};
inline const QString kMainPickError = QStringLiteral("数据格式错误!");
// The main-material pick: asks "确认调用主材「…」吗?" and "确认将附材一起更新吗?"; with Yes to
// the second, the block takes the material's standard sub-materials (as many rows as it has
// keys) and the soil of its parameter text, and the new rows carry the main row's class.
// Problems are told through prompts and stop the pick.
MainPickResult MainMaterialPick(MakingGrid& grid, int row, const PickItem& item, MaterialCatalog& catalog,
                                Prompts& prompts, const QString& appDir);
