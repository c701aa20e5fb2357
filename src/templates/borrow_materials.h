// Borrowing the self-maintained materials of another project: the first page of another
// drawing is read (never written, whatever its attributes), its templates are listed, one
// template's material list is shown in rows laid out like the adjust form's grid, and rows
// of it are copied into the adjust form's rows: the self-maintained ones added ("累加"),
// put in place of the user's self-maintained ones ("替换"), or every entry row in place of
// the user's ("全替").
//
// A row is self-maintained when its reference quantity is empty: the template's library
// standard has no entry at that position.
#pragma once

#include "library/template_lookup.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>
#include <vector>

// The fourteen columns of the borrow form's grid, laid out as the adjust form's.
namespace BorrowColumn {
enum : int {
    Connector = 0, Picture = 1, NameSpec = 2, Unit = 3, Reference = 4, Quantity = 5, Soil = 6, SelfMaintained = 7,
    Elevation = 8, Swap = 9, Save = 10, TemplateName = 11, Code = 12, Class = 13,
};
constexpr int Count = 14;
}  // namespace BorrowColumn

using BorrowRow = std::array<QString, BorrowColumn::Count>;

// Row 0 of the grid, the adjust form's captions: "", "图", "名称规格", "单位", "参考", "数量", "环境", "改", "高程",
// "换", "存", "模板", "编码", "分类".
BorrowRow BorrowCaptions();

inline bool IsSelfMaintainedRow(const BorrowRow& row) { return row[BorrowColumn::Reference].isEmpty(); }

// Reading the other drawing. A name that does not end in ".tz" gives "文件后缀错误"; a
// missing file "该文件已不存在,没有打开文件!" (title "打开文件错误!"); a damaged one says
// so. Then records keeps what was read before.
struct BorrowRead {
    bool read = false;
    QString message, title;
};
BorrowRead ReadBorrowedDrawing(const QString& path, ElementList& records);

// What the form lists of the drawing: Combo2 the templates of the adjusted name ("name N3
// 12"), Combo1 those of other names ("name 40", each name once), the first of the adjusted
// name (its index, 0 when none) and its number label (Text3).
struct BorrowLists {
    QStringList sameName, others;
    int shown = 0;
    QString number;
};
// pickedRole: the role of the record the adjust form was opened on (only other heads of
// that role, or of the flag role, are offered under "其它").
BorrowLists ListBorrowedTemplates(const ElementList& records, const QString& adjustedName, int pickedRole);
// The record index an item of either list ends with; nullopt when it holds no blank.
std::optional<int> BorrowedIndexOf(const QString& item);
// The number label after the head at index i, before the next template head.
QString BorrowedNumberLabel(const ElementList& records, int i);

// ShowBorrowedTemplate: the rows of the template head at index i (caption row, head row,
// entry rows). standardList gives the library standard's material list of a name (empty
// when the library has none); material looks a code up in the material library (nullopt:
// not there; it may throw nothing). ownList is the adjusted template's own list, whose
// code and name stand in when the standard is missing. error is "数据格式错误" when the
// head's list cannot be shown; the rows then hold what was filled so far.
struct MaterialNames {
    QString nameSpec, unit;
};
struct BorrowedRows {
    std::vector<BorrowRow> rows;
    QString error;
};
BorrowedRows ShowBorrowedTemplate(const ElementList& records, int i, const std::function<QString(const QString&)>& standardList,
                                  const std::function<std::optional<MaterialNames>(const QString& code)>& material,
                                  const QString& ownList);

// The copy buttons.
enum class BorrowCopy { Add, Replace, ReplaceAll };
// The question asked first, ending with the picked record's text and "」吗?".
QString BorrowQuestion(BorrowCopy copy, const QString& pickedText);
// Copies borrowed entry rows (rows 2 on) into the adjust form's rows (caption and head row
// first). Returns how many rows were added.
int CopyBorrowedRows(BorrowCopy copy, const std::vector<BorrowRow>& borrowed, std::vector<BorrowRow>& adjust);
