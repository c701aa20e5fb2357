// The grid of the template-adjust form xgmb: one placed template's material list as rows of
// 14 text cells, row 0 the captions, row 1 the head (the main material), rows 2 and later one
// entry each. The form shows this grid and feeds edits back into it; loading it from a list
// (LoadData), writing it back (the text SaveData stores) and the answers to the gestures live
// here, without a widget.
//
// What a cell shows beyond its text follows from the cells: a row whose reference (column 4)
// is empty is an added row and shows blue; a row whose column 11 holds a text is a "head
// row" for the picture cells (row 1, and an entry whose module or quota item was picked).
#pragma once

#include "common/element_record.h"
#include "templates/page_text_change.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <utility>
#include <vector>

class MaterialCatalog;

namespace AdjustColumn {
enum : int {
    Connector = 0, Picture = 1, Name = 2, Unit = 3, Reference = 4, Quantity = 5, Soil = 6, Own = 7,
    Elevation = 8, Replace = 9, Save = 10, Template = 11, Code = 12, Class = 13, Count = 14,
};
}

using AdjustRow = std::array<QString, AdjustColumn::Count>;

inline const QString kOwnMark = QStringLiteral("√");
inline const QString kFormatErrorText = QStringLiteral("数据格式错误");
inline const QString kFormatErrorTitle = QStringLiteral("错误!");
inline const QString kChooseTitle = QStringLiteral("请选择");

struct AdjustGrid {
    std::vector<AdjustRow> rows;
    // A civil head keeps its parameter fields behind the list, from its first "?" on; they are
    // not shown and are written back as they were.
    QString civilSuffix;

    int rowCount() const { return int(rows.size()); }
    int lastRow() const { return rowCount() - 1; }
    bool hasRow(int r) const { return r >= 0 && r < rowCount(); }
    QString& at(int r, int c) { return rows[std::size_t(r)][std::size_t(c)]; }
    const QString& at(int r, int c) const { return rows[std::size_t(r)][std::size_t(c)]; }
    // Row 1, the caption row (its column 11 holds "模板") and picked module or quota rows.
    bool isHeadRow(int r) const { return hasRow(r) && !at(r, AdjustColumn::Template).isEmpty(); }
    bool isEntryRow(int r) const { return r >= 2 && r < rowCount(); }
    // Blue text in column 2: a row the template's standard does not have.
    bool isAdded(int r) const { return r >= 1 && hasRow(r) && at(r, AdjustColumn::Reference).isEmpty(); }
};

AdjustRow AdjustCaptions();

// The soil classes of Combo1 and the class names of Combo2 ("", "10kV", "400V", "台区",
// "计工", "无工"), in list order; the index of a text in them, 0 for any other text.
QStringList ClassNames();
int SoilIndex(const QString& text);
int ClassIndex(const QString& text);
// "M" "无工", "G" "计工", "T" "台区", "K" "10kV", "V" "400V" (either case); other letters none.
QString ClassNameOfLetter(QChar letter);
// The letter of a class name, empty for the empty name and for any other text.
QString ClassLetterOfName(const QString& name);
// A quantity with its class letter taken off the end: ("2", "计工") for "2G", ("M1", "")
// for "M1".
std::pair<QString, QString> SplitClassLetter(const QString& quantity);
// A quantity without the "-" that may lead it.
QString WithoutLeadingDash(const QString& quantity);

// The material list and the civil parameter fields behind it (from the first "?").
std::pair<QString, QString> SplitCivilSuffix(const QString& text);

struct AdjustLoad {
    bool ok = false;
    QString error;   // the message for the box titled kFormatErrorTitle; rows so far stay
    AdjustGrid grid;
};

// LoadData: the grid of a placed template's list. standard is the list of the library
// template of the same name (DymxF1), empty when the library has none; it gives the
// references. Names and units come from the catalog.
AdjustLoad LoadData(const QString& AdjustedMaterialList, const QString& standard, MaterialCatalog& catalog);

// The list SaveData writes: the head from row 1, one entry per entry row with a code ("[-"
// for a row marked "√"), the class letters of column 13, then the civil fields. A row left
// without an item adds nothing.
QString SaveDataText(const AdjustGrid& grid);

// Meter boxes: when column 2 of row 1 names a "电能计量箱" or "用户表箱", the number of
// meters its rows count (each "电能表"/"电度表" row's leading number added, the running total
// rounded half to even); nullopt for any other template.
std::optional<long long> MeterTotal(const AdjustGrid& grid);
// The texts after the head, up to the next template head, that hold "-": the total in place
// of what stands before their first "-" ("X-12" becomes "3-12").
PageTextChanges MeterTextChanges(const ElementList& page, int count, int headIndex, long long total);

// The head the form works on, remembered when it was loaded: saving writes only into that
// head, and refuses when the page, the index or the head there changed since.
struct AdjustTarget {
    int page = -1;
    int index = 0;
    std::int32_t groupNo = 0;
    QString name;   // field 0 of its list

    static AdjustTarget of(const ElementList& elements, int count, int currentPage, int index);
    bool valid() const { return page >= 0 && index > 0; }
    bool matches(const ElementList& elements, int count, int currentPage) const;
};
inline const QString kAdjustTargetGone =
    QStringLiteral("调整的模板已不在原处（页面或模板已改变），材料表没有保存。请重新点选模板。");

// The folder of "元素" whose templates may replace a template whose main material is named
// so: "1.杆型" for poles and towers, "4.拉线", "2.线路", "3.设备", else "9.其它".
QString ReplacementFolder(const QString& mainName);
// The installation drawing a template name points to (the text after "[" without "]", or the
// whole name), trimmed and with "/" as "／": empty when it cannot be a file name.
QString InstallationDrawingName(const QString& templateName);

// Double click on the in-cell editor over column 5: a number other than 0 becomes "0", else
// the reference when it is a number other than 0, else "1".
QString TxtEditDoubleClicked(const QString& editorText, const QString& reference);

// Combo2 choice on a row: the row's class; on row 1 a block class ("台区", "10kV", "400V" or
// none) goes to every entry row as well.
void ChooseClass(AdjustGrid& grid, int row, const QString& className);
// Whether the soil combo opens on a cell: column 6 of row 1 of a template that is not a
// crossing ("跨越").
bool SoilComboOpens(const AdjustGrid& grid, int row, int column);

// The rows whose item a pick list may exchange: the head row, a module or quota row (a
// quantity beginning with "M" or "D") and a row marked "√". Standard entries cannot change.
enum class PickKind { Material, Module, Quota };
bool PickListOpens(const AdjustGrid& grid, int row);
PickKind PickKindOf(const AdjustGrid& grid, int row);
