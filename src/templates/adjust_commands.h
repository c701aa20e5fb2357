// The grid commands of the adjust form's pop-up menu "数量处理" (增加附材, 删除附材,
// 删除所有增加附材-蓝字, 两倍/三倍/四倍附材) and the rows "一杆多用" adds from a second pole
// template. They change the grid only; nothing reaches the drawing before the grid is saved.
#pragma once

#include "templates/adjust_grid.h"

#include <optional>

// "增加附材": a self-maintained row at the end, copied from the row above with its item,
// reference and quantity emptied and "√" set; nothing while the last row has no name yet.
// The head's own cells (template name, soil, elevation) are not copied into an entry.
bool AddOwnRow(AdjustGrid& grid);

// "删除附材": the question for a row, or nullopt for the caption and head rows, which stay.
std::optional<QString> DeleteRowQuestion(const AdjustGrid& grid, int row);
void DeleteRow(AdjustGrid& grid, int row);

inline const QString kDeleteAddedQuestion = QStringLiteral("确认删除所有增加附材「蓝色字体」吗?");
// "删除所有增加附材-蓝字": every entry row without reference goes. Returns how many went.
int DeleteAddedRows(AdjustGrid& grid);

// "确认将附材「翻两倍」吗?" for 2, "翻三倍" for 3, "翻四倍" for 4.
QString MultiplyQuestion(int factor);
// A quantity times factor: an empty one gives "0"; one beginning with a number has that
// number multiplied and keeps what follows ("2*L" gives "4*L"), and an expression that adds
// or subtracts after its number is multiplied whole ("2+L" gives "2*(2+L)"). Numbers are
// written in 15 significant digits. nullopt for a quantity led by a letter, which stays.
std::optional<QString> MultipliedQuantity(const QString& quantity, int factor);
// Every entry row's quantity except base plates and chucks ("底盘", "卡盘"). Returns how
// many rows changed.
int MultiplyQuantities(AdjustGrid& grid, int factor);

// "一杆多用": the entries of a second pole template's list appended as added rows, base
// plates and chucks (foundationCodes) left out. adjustedText is the adjusted head's Text.
// Names and units come from the catalog (the code itself when the library lacks it); the
// class comes from the quantity's class letter. Returns how many rows were added.
int AppendPoleItems(AdjustGrid& grid, const QString& adjustedText, const QString& poleList,
                    const QStringList& foundationCodes, MaterialCatalog& catalog);
