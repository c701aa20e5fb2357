// The grid of the template-making form zzmb: the material lists of every template head of
// one library file, one block of rows per head (a main-material row, then its entries), with
// 16 cells a row. Loading it from the file's records, writing the records back, the marks,
// added and inserted rows and the pictures of the cells live here, without a widget.
#pragma once

#include "common/element_record.h"

#include <QString>
#include <QStringList>

#include <array>
#include <map>
#include <optional>
#include <vector>

class MaterialCatalog;

namespace MakingColumn {
enum : int {
    Connector = 0, Picture = 1, Name = 2, Unit = 3, Reference = 4, Quantity = 5, Soil = 6, Own = 7,
    TemplateName = 8, Replace = 9, Save = 10, Code = 11, MainFlag = 12, Position = 13, DeletedFlag = 14,
    Class = 15, Count = 16,
};
}

using MakingRow = std::array<QString, MakingColumn::Count>;

// What the cells of a row show beyond their texts: the pictures (names of the pictures in
// "图标", without extension: "1".."4", "dg", "image", "xzmb", "right", "wrong", "bc", "bc0")
// and whether the row carries its colours. A row added by hand has none until restyled.
struct MakingRowStyle {
    QString connector, picture, replace, save;
    bool styled = false;
    bool italicName = false;
    bool operator==(const MakingRowStyle&) const = default;
};

inline constexpr int kMakingMaxDataRows = 499;
inline constexpr int kMakingMaxEntries = 500;
inline const QString kDeletedQuantity = QStringLiteral("×");

struct MakingGrid {
    std::vector<MakingRow> rows;            // row 0 the captions
    std::vector<MakingRowStyle> styles;     // one per row
    // A civil head's "?" fields by the head's record index, written back behind its list.
    std::map<int, QString> civilSuffixes;

    int rowCount() const { return int(rows.size()); }
    int lastRow() const { return rowCount() - 1; }
    bool hasRow(int r) const { return r >= 0 && r < rowCount(); }
    QString& at(int r, int c) { return rows[std::size_t(r)][std::size_t(c)]; }
    const QString& at(int r, int c) const { return rows[std::size_t(r)][std::size_t(c)]; }
    bool isMainRow(int r) const { return r >= 1 && hasRow(r) && at(r, MakingColumn::MainFlag) == QStringLiteral("1"); }
    bool isEntryRow(int r) const { return r >= 1 && hasRow(r) && !isMainRow(r); }
    bool isDeleted(int r) const { return isEntryRow(r) && at(r, MakingColumn::DeletedFlag) == QStringLiteral("1"); }
    // The main-material row of the block that holds r (r itself for a main row), or 0.
    int mainRowOf(int r) const;
    void appendRow(const MakingRow& row, const MakingRowStyle& style = {});
    void insertRow(int at, const MakingRow& row, const MakingRowStyle& style = {});
};

MakingRow MakingCaptions();

struct MakingLoad {
    bool ok = false;
    QString error;   // "数据格式错误" (with the reason when the library failed); rows so far stay
    MakingGrid grid;
};

// LoadTemplateGrid: one block per template head (kind 10) of records 1..Count. The main
// material's parameter text gives the reference quantities and is written to the scratch
// file "图标\clgl.ini" of appDir (when appDir is not empty).
MakingLoad LoadTemplateGrid(const ElementList& records, MaterialCatalog& catalog, const QString& appDir);

struct MakingSave {
    bool ok = false;
    QString message;          // why nothing was saved
    ElementList records;      // the records with every head's list and the file head's name rebuilt
};
inline const QString kNeedsMainMaterial = QStringLiteral("需要从库中调用主材！");
inline const QString kNeedsTemplateName = QStringLiteral("模板名称不能为空！");
inline const QString kTemplateSaved = QStringLiteral("模板保存完毕！");

// SaveTemplateFile's lists: each block's list into its head, the name of currentRow's block
// into the file head. A block without main material or without name refuses the whole save,
// leaving the records as they were.
MakingSave BuildTemplateRecords(const MakingGrid& grid, const ElementList& records, int currentRow);
// Writes the records to path through a temporary file; the message when it fails.
std::optional<QString> WriteMadeTemplate(const QString& path, const MakingSave& save);

// Block tests of RestyleRows: a following row begins another block when it is a main row
// (MainRows) or when its 模板位置 differs (Positions).
enum class BlockTest { MainRows, Positions };
// Pictures and colours of every data row, from its kind and its place in its block; a row
// marked deleted shows "wrong" and an italic name.
void RestyleRows(MakingGrid& grid, BlockTest test);

// The 换 cell of an entry row: marked deleted (数量 "×") or back (数量 its 参考).
void ToggleDeleted(MakingGrid& grid, int row);
// The 改 cell of an entry row: "√" on and off.
void ToggleOwn(MakingGrid& grid, int row);
// Combo2 on a row: its class; on a main row a block class ("台区", "10kV", "400V" or none)
// reaches the rows below up to the next main row as well.
void ChooseMakingClass(MakingGrid& grid, int row, const QString& className);
// The soil combo opens on column 6 of a main row whose name holds "杆" or "塔".
bool MakingSoilComboOpens(const MakingGrid& grid, int row, int column);

// "增加附材": an empty entry row of the last block. Always adds.
void AppendMakingRow(MakingGrid& grid);
// Ctrl+I: an empty entry row below row (of row's block), the rows below moving down; nothing
// while the last row has no name. True when a row was inserted.
bool InsertMakingRow(MakingGrid& grid, int row);
