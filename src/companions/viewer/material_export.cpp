/*
 * Turns the stored material summary into a workbook and holds the column tables, queries and text
 * rules for the summary and detail rows. ExportMaterials queries each project class in turn, lays
 * out a sheet's head with addMaterialSheet, then has fillMaterialSheet write the rows and footer.
 * Headings and cells both walk summaryColumns(), so a column index means the same in both. The
 * workbook is saved once, after the last class.
 */
#include "companions/viewer/material_export.h"

#include "common/app_paths.h"
#include "common/gbk.h"

#include <QFile>

#include <cmath>

namespace {

constexpr std::uint32_t kMaroon = 0x800000;
constexpr std::uint32_t kNavy = 0x000080;

const QString kFont = QStringLiteral("宋体");

// Fills rows 0 to 2 (title, project line, headings); fillMaterialSheet relies on this by starting
// at row 3. The title and footer ranges end at column 8, the last of the nine summary columns, so
// they must change along with that table.
void addMaterialSheet(WorkSheet& sheet, const QString& name, double pixelsPerInch, const QString& projectName) {
    PageSetup page;
    page.MarginLeft = 0.001;
    page.MarginRight = 0.2;
    page.MarginTop = 0.6;
    page.MarginBottom = 0.5;
    sheet.setPage(page);
    CellStyle title;
    title.FontSize = 18;
    title.Bold = true;
    title.Borders = false;
    title.Wrap = false;
    QString className = name;
    // Only the title drops the word: "10kV工程" appears there as "10kV", while the sheet tab keeps
    // its full name.
    className.remove(QStringLiteral("工程"));
    sheet.setCell({0, 0, 0, 8}, QStringLiteral("农网升级改造工程料物预算明细表(") + className + u')', title);
    CellStyle line;
    line.Borders = false;
    line.Wrap = false;
    line.Horizontal = HAlign::Left;
    sheet.setCell({1, 0, 1, 3}, QStringLiteral("施工单位:"), line);
    sheet.setCell({1, 4, 1, 8}, QStringLiteral("工程名称:") + projectName, line);
    const auto& columns = summaryColumns();
    for (int c = 0; c < int(columns.size()); ++c) {
        CellStyle heading;
        heading.FontSize = 9;
        heading.FontColor = kNavy;
        heading.Horizontal = HAlign::Center;   // the grid centres its titles
        heading.Wrap = false;
        sheet.setCell(CellRange::cell(2, c), columns[std::size_t(c)].title, heading);
        // Pixels become inches, rounded to hundredths below: 70 pixels at 96 per inch give 70 / 96
        // * 0.937 = 0.683, stored as 0.68. The divisor must not be zero, which the caller ensures.
        const double inches = columns[std::size_t(c)].width / pixelsPerInch * 0.937;
        sheet.setColumnWidthInches(c, std::round(inches * 100.0) / 100.0);
    }
    sheet.setRowHeightInches(0, 0.4);
    sheet.setRowHeightInches(1, 0.25);
    sheet.setRowHeightInches(2, 0.25);
}

// The decimals a column's number format shows ("0.000;;  " shows three): the value a cell
// holds is the one the viewer shows, not the binary neighbour a sum left behind (9.2, not
// 9.199999999999999).
int formatDecimals(const QString& format) {
    // Only the section for positive numbers counts, up to the first character that is neither 0
    // nor #. A format without a point means whole numbers.
    const QString positive = format.section(u';', 0, 0);
    const qsizetype point = positive.indexOf(u'.');
    if (point < 0) return 0;
    int n = 0;
    for (qsizetype i = point + 1; i < positive.size() && (positive[i] == u'0' || positive[i] == u'#'); ++i) ++n;
    return n;
}

// Scales, rounds and scales back: 9.199999999999999 at three decimals becomes 9200 / 1000 = 9.2. A
// small negative such as -0.0004 rounds to negative zero, which compares equal to 0 and is
// replaced by plain zero.
double roundedTo(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    const double r = std::round(value * scale) / scale;
    return r == 0 ? 0.0 : r;   // no "-0"
}

// The row counter outlives the loop so that the footer lands right under the data: two rows fill
// sheet rows 3 and 4, and the footer takes row 5.
void fillMaterialSheet(WorkSheet& sheet, const QueryResult& rows) {
    const auto& columns = summaryColumns();
    int r = 3;
    for (int i = 0; i < rows.rowCount(); ++i, ++r) {
        for (int c = 0; c < int(columns.size()); ++c) {
            const GridColumn& col = columns[std::size_t(c)];
            const QVariant value = rows.value(i, QString::fromLatin1(col.field));
            QString text = value.toString();
            CellStyle cell;
            cell.FontSize = 9;
            cell.Horizontal = col.align;
            if (col.emphasised) {
                cell.Bold = true;
                cell.FontColor = kMaroon;
            }
            // Quantities, prices and amounts are numbers a spreadsheet can sum, with the value
            // the tables hold (a text such as "1e+05" would be skipped by a sum).
            bool isNumber = false;
            const double number = value.toDouble(&isNumber);
            // A column without a display format stays text even when its value looks numeric, so a
            // code keeps its leading zeros. NULL or unreadable values in a number column take the
            // text path below. Unlike in displayText, zeros and negatives are written as numbers
            // here.
            if (!col.displayFormat.isEmpty() && !value.isNull() && isNumber) {
                cell.NumberFormat = QStringLiteral("General");
                sheet.setCell(CellRange::cell(r, c), roundedTo(number, formatDecimals(col.displayFormat)), cell);
                continue;
            }
            if (text.trimmed().isEmpty()) {
                text = QStringLiteral(" ");
                cell.Wrap = false;
            } else if (c == 0) {
                // The code is cut on the sheet only: nine bytes hold four Chinese characters of
                // two bytes each, and a fifth would need ten.
                text = leftGbkBytes(text, 9);
            }
            sheet.setCell(CellRange::cell(r, c), text, cell);
        }
        sheet.setRowHeightInches(r, 0.22);
    }
    CellStyle footer;
    footer.Borders = false;
    footer.Wrap = false;
    footer.Horizontal = HAlign::Left;
    sheet.setCell({r, 0, r, 2}, QStringLiteral("    料物审核:"), footer);
    sheet.setCell({r, 3, r, 6}, QStringLiteral("工程设计:"), footer);
    sheet.setCell({r, 7, r, 8}, QStringLiteral("料物领用:"), footer);
    sheet.setRowHeightInches(r, 0.25);
}

}  // namespace

// Each field must be a column that summaryRows selects, since cells are looked up by that name.
// The code has to stay first, because the export shortens column 0. The array is built on the
// first call and the reference stays valid afterwards.
const std::array<GridColumn, 9>& summaryColumns() {
    static const std::array<GridColumn, 9> columns{{
        {"DH", QStringLiteral("代号"), 70, HAlign::Left, false, {}},
        {"MC", QStringLiteral("材料名称"), 160, HAlign::Left, false, {}},
        {"GG", QStringLiteral("取定规格"), 250, HAlign::Left, false, {}},
        {"DW", QStringLiteral("单位"), 40, HAlign::Center, false, {}},
        {"SL", QStringLiteral("数量"), 80, HAlign::Right, true, QStringLiteral("0.000;;  ")},
        {"SCJG", QStringLiteral("价格"), 70, HAlign::Right, false, QStringLiteral("0.00;;  ")},
        {"JE", QStringLiteral("金额"), 90, HAlign::Right, false, QStringLiteral("0.00;;  ")},
        {"ERP", QStringLiteral("ERP描述"), 300, HAlign::Left, false, {}},
        {"ZT", QStringLiteral("分类"), 35, HAlign::Center, false, {}},
    }};
    return columns;
}

// The fields must match the SELECT in detailRows. Quantities show four decimals here against three
// in the summary.
const std::array<GridColumn, 8>& detailColumns() {
    static const std::array<GridColumn, 8> columns{{
        {"GH", QStringLiteral("杆号"), 40, HAlign::Left, false, {}},
        {"GTXH", QStringLiteral("来源代码"), 70, HAlign::Left, false, {}},
        {"DH", QStringLiteral("代号"), 75, HAlign::Left, false, {}},
        {"MC", QStringLiteral("材料名称"), 170, HAlign::Left, false, {}},
        {"GG", QStringLiteral("取定规格"), 270, HAlign::Left, false, {}},
        {"DW", QStringLiteral("单位"), 40, HAlign::Center, false, {}},
        {"SL", QStringLiteral("数量"), 80, HAlign::Right, true, QStringLiteral("0.0000;;  ")},
        {"ZT", QStringLiteral("分类"), 35, HAlign::Center, false, {}},
    }};
    return columns;
}

QString sheetNameOfClass(int gclx) {
    switch (gclx) {
    case 1: return QStringLiteral("10kV工程");
    case 2: return QStringLiteral("400V工程");
    default: return QStringLiteral("台区工程");
    }
}

// SQLite sorts NULL lowest, so rows without a status come last under the descending order, while
// rows without a PX lead within their status. ID settles ties and keeps the order repeatable.
QueryResult summaryRows(DatabaseConnection& db, int gclx) {
    return runQuery(db, QStringLiteral("SELECT ID,BM,DH,MC,GG,DW,SL,CLLX,ZT,ERP,SCJG,JE FROM CLHZ WHERE GCLX=? "
                                       "ORDER BY ZT DESC,PX,ID"), {gclx});
}

// IS is used instead of = because a comparison with NULL through = is never true; a summary row
// whose code or status is NULL would otherwise find no detail rows.
QueryResult detailRows(DatabaseConnection& db, int gclx, const QVariant& bm, const QVariant& zt) {
    return runQuery(db, QStringLiteral("SELECT ID,GH,GTXH,ZT,DH,MC,GG,DW,SL FROM CLMX WHERE GCLX=? AND BM IS ? AND ZT IS ? "
                                       "ORDER BY FLID,ZLID"), {gclx, bm, zt});
}

QString displayText(const QVariant& value, const QString& format) {
    if (format.isEmpty() || value.isNull()) return value.toString();
    bool ok = false;
    const double v = value.toDouble(&ok);
    if (!ok) return value.toString();
    if (v < 0) return {};
    const qsizetype point = format.indexOf(u'.');
    const qsizetype end = format.indexOf(u';');
    // The decimals are the characters between the point and the first semicolon, so a format with
    // a point needs a semicolon after it: in "0.00;;  " they sit at 1 and 4, giving 2.
    const int decimals = point < 0 ? 0 : int(end - point - 1);
    // The zero test below reads this rounded text, not the value: 0.0004 at three decimals gives
    // "0.000" and so shows as blanks.
    const QString text = QString::number(v, 'f', decimals);
    // A value that shows as zero at these decimals takes the zero section of the format.
    if (text.toDouble() == 0) return QStringLiteral("  ");
    return text;
}

QString leftGbkBytes(const QString& text, int maxBytes) {
    GbkCodec codec;
    QString out;
    int bytes = 0;
    for (qsizetype i = 0; i < text.size();) {
        // A surrogate pair is taken as one unit, so the cut cannot fall inside a character.
        const qsizetype n = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString ch = text.mid(i, n);
        const int size = int(codec.encode(ch).size());
        // Stops at the first character that does not fit, even if a narrower one follows, so the
        // result is always an unbroken beginning of the text.
        if (bytes + size > maxBytes) break;
        bytes += size;
        out += ch;
        i += n;
    }
    return out;
}

// A failed query returns before the save. writtenTo is set only after a successful save, and from
// the workbook's own path rather than the argument.
bool ExportMaterials(DatabaseConnection& db, const QString& path, double pixelsPerInch, QString* error,
                     IfPresent ifPresent, QString* writtenTo, const QString& projectName) {
    Workbook book(path, ifPresent);
    for (int gclx = 1; gclx <= 3; ++gclx) {
        const QueryResult rows = summaryRows(db, gclx);
        if (!rows.ok) {
            if (error) *error = rows.error;
            return false;
        }
        if (rows.rowCount() == 0) continue;
        WorkSheet& sheet = book.addSheet(sheetNameOfClass(gclx));
        // A resolution that is zero or negative falls back to 96, which keeps the width division
        // valid.
        addMaterialSheet(sheet, sheetNameOfClass(gclx), pixelsPerInch > 0 ? pixelsPerInch : 96.0, projectName);
        fillMaterialSheet(sheet, rows);
    }
    if (!book.save(error)) return false;
    if (writtenTo) *writtenTo = book.path();
    return true;
}

QString TitleBlockProjectName(const QString& appDir) {
    QFile f(resolveShippedPath(appDir, QStringLiteral("cs.txt")));
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QStringList lines = fromGbk(f.readAll()).split(u'\n');
    // Index 7 is the eighth line, so at least eight are needed. Trimming also removes the carriage
    // return that splitting at the newline leaves behind.
    return lines.size() > 7 ? lines[7].trimmed() : QString();
}
