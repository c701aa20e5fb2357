// Invariant: the viewer shows each project class on its tab with removed materials marked,
// lists behind a summary row only the detail rows of its code, status and class, and exports
// a workbook that a spreadsheet reader opens with the expected sheets, cells and set-up —
// also when nothing was taken off, and under ".xlsx" whatever name was typed. The built
// program runs unattended from a path with blanks and ends at once without a path; a report
// already there is replaced only when the user says so (an unattended run writes beside it,
// and two run at once on drawings of one name keep both workbooks);
// quantities that cannot be computed make one readable message naming template and group; an
// empty database script builds nothing and is named; no script that came into the
// program folder with a project is ever run; and a take-off stopped part-way writes nothing
// and leaves the file's tables as the last whole build left them.
#include "../companion_fixtures.h"
#include "companions/viewer/material_export.h"
#include "companions/viewer/viewer_window.h"
#include "common/gbk.h"
#include "support/scripted_prompts.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTabBar>
#include <QTableWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

using namespace fixtures;

namespace {

// Each setup is a drawing already taken off and shown. The constructor writes the pages to a
// drawing file, makes the window on it and runs FormShow, so a test starts with filled grids. The
// window is declared after world, home and ui, and is therefore destroyed before them.
struct ViewerSetup {
    World world;
    QTemporaryDir home;
    ScriptedPrompts ui;
    std::unique_ptr<qivo::Tfrm_main> window;
    std::vector<QString> opened;
    bool opens = true;   // whether a program opens the written workbook

    // Works in a fixed order: the world's files first, then the application object and the
    // environment, then the drawing, the window and its first build. Most tests take the small
    // test library; Library::Shipped is for those that check real units and prices.
    explicit ViewerSetup(const std::vector<std::vector<ElementRecord>>& pages, Library library = Library::Test)
        : world(library) {
        // Qt refuses to construct a widget before there is an application object, so this comes
        // ahead of the window.
        ensureApplication();
        // Both variables belong to the whole process, not to this object. They must be set before
        // the window is made, so that reports and settings land in the temporary folder instead of
        // the account's own.
        qputenv("HOME", home.path().toUtf8());  // the reports folder goes below it
        qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toUtf8());
        const QString drawing = world.drawing(QStringLiteral("村网 改造.tz"), pages);
        window = std::make_unique<qivo::Tfrm_main>(world.context(ui, drawing), world.tolm());
        // Stands in for the desktop's opening of a workbook: it notes the path and answers with
        // opens, which a test can change later to play a machine without a spreadsheet program.
        // The lambda holds this, so the setup must stay where it was built.
        window->OpenDocument = [this](const QString& p) {
            opened.push_back(p);
            return opens;
        };
        // A fatal assertion cannot be used in a constructor, so a failed build is reported with
        // the texts of the prompts and the test body still runs.
        EXPECT_TRUE(window->FormShow()) << ui.texts().join(u'|').toStdString();
    }
};

// One page with two groups. Group 3 fills the first tab with four rows: A001, B002 with 2.5 as new
// work, B002 with 1 as removed (the entry written C1), and a code of twelve letters. Group 4 fills
// the second tab with A001 and B003. Nothing falls on the third tab, which several tests rely on.
std::vector<std::vector<ElementRecord>> sampleDrawing() {
    return {{head(3, QStringLiteral("杆,,,A001,1KG,0,B002[2.5,B002[C1,ABCDEFGHIJKL[4")),
             head(4, QStringLiteral("杆,,,A001,1V,0,B003[2"))}};
}

}  // namespace

// Follows one window through selection, hiding of the details, change of tab and deletion. The
// steps build on each other: each starts from the tab and the row that the one before left
// selected.
TEST(ViewerWindow, TabsShowTheirClassAndDetailsFollowTheSummaryRow) {
    ViewerSetup v(sampleDrawing());
    qivo::Tfrm_main& w = *v.window;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("查看材料信息"));
    ASSERT_EQ(w.Eh_CL->rowCount(), 4);  // class 1: A001, B002 new, B002 removed, the long code
    int removedRow = -1;
    for (int r = 0; r < w.Eh_CL->rowCount(); ++r)
        if (w.Eh_CL->item(r, 8)->text() == QStringLiteral("拆除")) removedRow = r;
    // With no removed row the index stays -1, for which the grid returns a null item. Stopping
    // here keeps the next line from reading through it.
    ASSERT_GE(removedRow, 0);
    EXPECT_EQ(w.Eh_CL->item(removedRow, 8)->background().color(), QColor(166, 202, 240));
    EXPECT_EQ(removedRow, w.Eh_CL->rowCount() - 1);   // ZT descending puts 拆除 last
    for (int r = 0; r < w.Eh_CL->rowCount(); ++r) {
        // B002 stands on two rows because the summary groups by code and status together. The
        // check leaves out the removed one, whose quantity is 1 and not 2.5.
        if (w.Eh_CL->item(r, 0)->text() == QStringLiteral("B002") && r != removedRow) {
            EXPECT_EQ(w.Eh_CL->item(r, 4)->text(), QStringLiteral("2.500"));
        }
    }

    // Selecting the row is enough to fill the detail grid. The drawing has two B002 entries, but
    // one detail row is expected, since the new one differs in status. Details show four decimals
    // where the summary shows three.
    w.Eh_CL->setCurrentCell(removedRow, 0);
    ASSERT_EQ(w.Eh_CLLY->rowCount(), 1);
    EXPECT_EQ(w.Eh_CLLY->item(0, 7)->text(), QStringLiteral("拆除"));
    EXPECT_EQ(w.Eh_CLLY->item(0, 6)->text(), QStringLiteral("1.0000"));

    // The button is a toggle. The first click hides the detail grid and empties it; the second
    // must fill it again for the row that is still selected, without a new selection.
    w.RzBB_RCJClick();
    EXPECT_TRUE(w.Eh_CLLY->isHidden());
    EXPECT_EQ(w.Eh_CLLY->rowCount(), 0);
    w.RzBB_RCJClick();
    EXPECT_EQ(w.Eh_CLLY->rowCount(), 1);

    w.RzTC_CL->setCurrentIndex(1);
    EXPECT_EQ(w.Eh_CL->rowCount(), 2);
    // Moving to an empty tab has to clear the detail grid as well, or it would go on showing the
    // details of a row that is no longer on screen.
    w.RzTC_CL->setCurrentIndex(2);   // no transformer-district rows
    EXPECT_EQ(w.Eh_CL->rowCount(), 0);
    EXPECT_EQ(w.Eh_CLLY->rowCount(), 0);

    // Deletion works on the selected row of the current tab, so a tab with rows and a row on it
    // are chosen first. The answer is queued before the call because the question is asked inside
    // it. Two rows become one.
    w.RzTC_CL->setCurrentIndex(1);
    w.Eh_CL->setCurrentCell(0, 0);
    v.ui.answers.push_back(Answer::Yes);
    w.deleteSummaryRow();
    EXPECT_EQ(w.Eh_CL->rowCount(), 1);
}

// Exports twice under the same typed name, once with a program that opens the workbook and once
// without, and then reads the second result back cell by cell.
TEST(ViewerWindow, ExportWritesOneSheetPerClassUnderXlsx) {
    ViewerSetup v(sampleDrawing());
    const QString typed = v.home.path() + QStringLiteral("/报表 一");
    // The queued name answers the file dialog that the click brings up. It has no extension, so
    // the path expected below shows that .xlsx is added to it.
    v.ui.files.push_back(typed);
    v.window->RzBB_ExcelClick();
    const QString path = typed + QStringLiteral(".xlsx");
    ASSERT_EQ(v.opened, std::vector<QString>{path});
    for (const auto& m : v.ui.shown) EXPECT_FALSE(m.text.contains(QStringLiteral("报表已保存到"))) << "it was opened";
    // With nothing to open it, the user is told where the workbook went.
    v.opens = false;
    // The same name again replaces the workbook the first click wrote. No answer is queued,
    // because a window may replace its own report without asking.
    v.ui.files.push_back(typed);
    v.window->RzBB_ExcelClick();
    ASSERT_FALSE(v.ui.shown.empty());
    EXPECT_TRUE(v.ui.shown.back().text.contains(QDir::toNativeSeparators(path)));
    const QJsonArray sheets = readWorkbook(path);
    // Three classes but two sheets: the third class has no rows in the sample drawing and so gets
    // none.
    ASSERT_EQ(sheets.size(), 2);
    const QJsonObject s = sheets[0].toObject();
    EXPECT_EQ(s[QStringLiteral("name")].toString(), QStringLiteral("10kV工程"));
    EXPECT_EQ(sheets[1].toObject()[QStringLiteral("name")].toString(), QStringLiteral("400V工程"));
    EXPECT_TRUE(hasMerge(s, QStringLiteral("A1:I1")));
    EXPECT_EQ(cellValue(s, QStringLiteral("A1")).toString(), QStringLiteral("农网升级改造工程料物预算明细表(10kV)"));
    EXPECT_TRUE(hasMerge(s, QStringLiteral("A2:D2")));
    EXPECT_EQ(cellValue(s, QStringLiteral("E2")).toString(), QStringLiteral("工程名称:"));
    EXPECT_EQ(cellValue(s, QStringLiteral("E3")).toString(), QStringLiteral("数量"));
    QStringList codes;
    std::vector<double> quantities;
    // Rows 1 to 3 hold the title, the project line and the column heads. The four rows of the
    // first class therefore fill 4 to 7, and the signature line checked below stands in row 8.
    for (int r = 4; r <= 7; ++r) {
        codes << cellValue(s, QStringLiteral("A%1").arg(r)).toString();
        ASSERT_TRUE(cellValue(s, QStringLiteral("E%1").arg(r)).isDouble()) << r;   // a number, not a text
        quantities.push_back(cellValue(s, QStringLiteral("E%1").arg(r)).toDouble());
    }
    // Codes are cut to nine GBK bytes in the sheet, so ABCDEFGHIJKL arrives as ABCDEFGHI.
    EXPECT_TRUE(codes.contains(QStringLiteral("ABCDEFGHI"))) << codes.join(u',').toStdString();
    EXPECT_NE(std::find(quantities.begin(), quantities.end(), 2.5), quantities.end());
    EXPECT_TRUE(cell(s, QStringLiteral("E4"))[QStringLiteral("bold")].toBool());
    EXPECT_EQ(cell(s, QStringLiteral("E4"))[QStringLiteral("format")].toString(), QStringLiteral("General"));
    // The format @ marks a cell as text, so a spreadsheet leaves what is in it as written. The
    // quantity cell above has the General format and stays a number that can be summed.
    EXPECT_EQ(cell(s, QStringLiteral("B4"))[QStringLiteral("format")].toString(), QStringLiteral("@"));
    EXPECT_EQ(cellValue(s, QStringLiteral("A8")).toString(), QStringLiteral("    料物审核:"));
    EXPECT_TRUE(hasMerge(s, QStringLiteral("H8:I8")));
    const QJsonArray margins = s[QStringLiteral("margins")].toArray();
    EXPECT_NEAR(margins[0].toDouble(), 0.001, 1e-9);
    EXPECT_NEAR(margins[2].toDouble(), 0.6, 1e-9);
    EXPECT_EQ(s[QStringLiteral("orientation")].toString(), QStringLiteral("portrait"));
    // Row heights are stored in points, 72 to the inch: 0.22 in is 15.84 points.
    EXPECT_NEAR(s[QStringLiteral("heights")].toObject()[QStringLiteral("4")].toDouble(), 0.22 * 72, 0.01);
    // 250 px at 96 dpi times 0.937 is 2.44 in.
    EXPECT_NEAR(s[QStringLiteral("widths")].toObject()[QStringLiteral("C")].toDouble() * 7 / 96, 2.44, 0.012);
}

// The drawing holds a lone text and no template, so nothing is taken off. Export still succeeds
// and leaves one sheet without cells, since a workbook must have at least one sheet to open.
TEST(ViewerWindow, ExportWithoutRowsStillOpens) {
    ViewerSetup v({{text(1, QStringLiteral("说明"), ElementRole::Ordinary)}});
    EXPECT_EQ(v.window->Eh_CL->rowCount(), 0);
    const QString path = v.home.path() + QStringLiteral("/empty.xls");
    ASSERT_TRUE(v.window->exportTo(path));
    // The name was given as .xls, and the written file carries one more x: the old extension is
    // turned into .xlsx, not kept and not doubled.
    const QJsonArray sheets = readWorkbook(path + u'x');
    ASSERT_EQ(sheets.size(), 1);
    EXPECT_TRUE(sheets[0].toObject()[QStringLiteral("cells")].toObject().isEmpty());
    // The format has sections for positive, negative and zero values, parted by semicolons. Zero
    // takes the third section, two blanks, and a negative number takes the empty second one.
    EXPECT_EQ(displayText(QVariant(0.0), QStringLiteral("0.000;;  ")), QStringLiteral("  "));
    EXPECT_EQ(displayText(QVariant(-1.0), QStringLiteral("0.00;;  ")), QString());
    // A Chinese character counts as two bytes in GBK: AB is 2, the two characters after it are 4,
    // and CDE is 3, which makes 9. F would be the tenth.
    EXPECT_EQ(leftGbkBytes(QStringLiteral("AB电缆CDEFG"), 9), QStringLiteral("AB电缆CDE"));
}

namespace {

// The amount column (G) of a sheet's data rows as a sum formula adds it up: numbers only.
double sheetAmountSum(const QJsonObject& sheet, int rows, QStringList* texts) {
    double sum = 0;
    // Data starts in row 4 of a sheet. A cell that is not a number is collected in texts instead
    // of being added, so the caller can name it; an empty list proves that the sum covers all the
    // rows.
    for (int r = 4; r < 4 + rows; ++r) {
        const QJsonValue v = cellValue(sheet, QStringLiteral("G%1").arg(r));
        if (v.isDouble()) sum += v.toDouble();
        else *texts << v.toString();
    }
    return sum;
}

// Gives the figure to hold against a sheet: the JE column of one class, read through the
// connection it is handed. A value that is no number counts as 0 here, so a gap between the two
// sums points to such a row too.
double gridAmountSum(DatabaseConnection& db, int gclx) {
    double sum = 0;
    const QueryResult rows = summaryRows(db, gclx);
    for (int i = 0; i < rows.rowCount(); ++i) sum += rows.value(i, QStringLiteral("JE")).toDouble();
    return sum;
}

}  // namespace

TEST(ViewerWindow, ExportedQuantitiesAndAmountsAreExactNumbers) {
    // 100000 of K001 was written "1e+05"; 1.227 at 17300 made 21227.100000000002.
    ViewerSetup v({{head(3, QStringLiteral("杆,,,A001,1K,0,K001[100000,R001[1.227"))}});
    const QString path = v.home.path() + QStringLiteral("/数.xlsx");
    ASSERT_TRUE(v.window->exportTo(path));
    const QJsonArray sheets = readWorkbook(path);
    ASSERT_EQ(sheets.size(), 1);
    const QJsonObject s = sheets[0].toObject();
    // Rows are found by code, so the order in the sheet does not matter. Fewer than three keys
    // would mean that a code is missing or stands twice.
    QHash<QString, int> rowOf;
    for (int r = 4; r <= 6; ++r) rowOf[cellValue(s, QStringLiteral("A%1").arg(r)).toString()] = r;
    ASSERT_EQ(rowOf.size(), 3);
    // Comparing JSON values checks the type as well: a cell holding the text 100000 would fail.
    // The amounts below follow from the library's prices, 100000 × 25 = 2500000 and 1.227 × 17300
    // = 21227.1.
    EXPECT_EQ(cellValue(s, QStringLiteral("E%1").arg(rowOf[QStringLiteral("K001")])), QJsonValue(100000.0));
    EXPECT_EQ(cellValue(s, QStringLiteral("G%1").arg(rowOf[QStringLiteral("K001")])), QJsonValue(2500000.0));
    EXPECT_EQ(cellValue(s, QStringLiteral("E%1").arg(rowOf[QStringLiteral("R001")])), QJsonValue(1.227));
    EXPECT_EQ(cellValue(s, QStringLiteral("G%1").arg(rowOf[QStringLiteral("R001")])), QJsonValue(21227.1));
    EXPECT_EQ(cellValue(s, QStringLiteral("F%1").arg(rowOf[QStringLiteral("A001")])), QJsonValue(1200.0));
    // The file holds the decimal as written, not a binary remainder.
    QProcess unzip;
    // Reads the sheet's XML directly, because a parsed number hides how it was spelled: 1e+05 and
    // 100000 give the same double. This part runs where the unzip program is present; the cell
    // checks above do not depend on it.
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), path, QStringLiteral("xl/worksheets/sheet1.xml")});
    if (unzip.waitForFinished(30000) && unzip.exitCode() == 0) {
        const QByteArray xml = unzip.readAllStandardOutput();
        EXPECT_TRUE(xml.contains("<v>21227.1</v>"));
        EXPECT_TRUE(xml.contains("<v>100000</v>"));
        EXPECT_FALSE(xml.contains("e+05"));
        EXPECT_FALSE(xml.contains("21227.10000"));
    }
    QStringList texts;
    auto db = v.world.tolm();
    EXPECT_DOUBLE_EQ(sheetAmountSum(s, 3, &texts), 2500000.0 + 21227.1 + 1200.0);
    EXPECT_TRUE(texts.isEmpty()) << texts.join(u',').toStdString();
}

// Every sheet names the project the title block gives ("cs.txt" line 8), and a quantity
// summed from three 0.1s is 0.3 in the cell, as the grid shows it, not 0.30000000000000004;
// every number holds no more decimals than its column shows.
TEST(ViewerWindow, ExportedSheetsNameTheTitleBlocksProjectAndHoldShownDecimals) {
    // Three groups each take off one A001 and 0.1 of K001, so the sheet has two data rows, 4 and
    // 5, and the quantity is a sum whose binary result is not exactly 0.3.
    ViewerSetup v({{head(3, QStringLiteral("杆,,,A001,1K,0,K001[0.1")), head(4, QStringLiteral("杆,,,A001,1K,0,K001[0.1")),
                    head(5, QStringLiteral("杆,,,A001,1K,0,K001[0.1"))}});
    QFile cs(v.world.appDir + QStringLiteral("/cs.txt"));
    ASSERT_TRUE(cs.open(QIODevice::WriteOnly));
    cs.write(toGbk(QStringLiteral("XX设计院\r\n\r\n\r\n\r\n\r\n\r\n\r\n青山村10kV线路改造工程\r\n施工图设计\r\n")));
    cs.close();
    const QString path = v.home.path() + QStringLiteral("/项目.xlsx");
    ASSERT_TRUE(v.window->exportTo(path));
    const QJsonArray sheets = readWorkbook(path);
    ASSERT_EQ(sheets.size(), 1);
    const QJsonObject s = sheets[0].toObject();
    EXPECT_EQ(cellValue(s, QStringLiteral("E2")).toString(), QStringLiteral("工程名称:青山村10kV线路改造工程"));
    int k001 = 0;
    for (int r = 4; r <= 5; ++r)
        if (cellValue(s, QStringLiteral("A%1").arg(r)).toString() == QStringLiteral("K001")) k001 = r;
    ASSERT_GT(k001, 0);
    EXPECT_EQ(cellValue(s, QStringLiteral("E%1").arg(k001)), QJsonValue(0.3));
    const struct { char column; int decimals; } shown[] = {{'E', 3}, {'F', 2}, {'G', 2}};
    for (int r = 4; r <= 5; ++r)
        for (const auto& c : shown) {
            // Inside this loop v is the cell's value and hides the setup of the same name.
            const QJsonValue v = cellValue(s, QStringLiteral("%1%2").arg(QLatin1Char(c.column)).arg(r));
            if (!v.isDouble()) continue;
            // A number passes if rounding it to the column's decimals changes nothing. With three
            // decimals 0.3 becomes 300 and then 0.3 again, while 0.30000000000000004 also comes
            // back as 0.3 and so differs from itself. The comparison is exact on purpose.
            const double scale = std::pow(10.0, c.decimals);
            EXPECT_EQ(v.toDouble(), std::round(v.toDouble() * scale) / scale) << c.column << r;
        }
}

// Checks one conductor from the drawing to the cell: the span length and the reserve text are
// added, the metres turned into the library's unit, and the rounded result must agree in grid,
// sheet and summary.
TEST(ViewerWindow, ShippedConductorOfAFiftyMetreSpanInTonnesAndTheSumOfAmounts) {
    // Three conductors of LGJ-70/10 over a 50 m span, 30 m reserved on each: 240 m. The shipped
    // library counts it in 吨 (275.2 kg/km): 0.066 t, never "240 吨".
    ViewerSetup v({{head(3, QStringLiteral("10kV直线杆Z-12,普通土,,GT007,1G,0,TJ001[1G,JC001[1G")),
                    text(3, QStringLiteral("1#"), ElementRole::Number),
                    head(3, QStringLiteral("LGJ-70/10,,,DX003,3*L,0,JJ001[6G")),
                    text(3, QStringLiteral("50m"), ElementRole::Span),
                    text(9, QStringLiteral("预留：LGJ-70/10[10kV] 30m*3"), 0, ObjectMarker::ReserveLengthList)}},
                  Library::Shipped);
    qivo::Tfrm_main& w = *v.window;
    // The row found here serves twice: the export keeps the grid's order, so the sheet row of the
    // conductor is this index plus 4.
    int conductor = -1;
    for (int r = 0; r < w.Eh_CL->rowCount(); ++r)
        if (w.Eh_CL->item(r, 2)->text() == QStringLiteral("LGJ-70/10")) conductor = r;
    ASSERT_GE(conductor, 0);
    EXPECT_EQ(w.Eh_CL->item(conductor, 3)->text(), QStringLiteral("吨"));
    EXPECT_EQ(w.Eh_CL->item(conductor, 4)->text(), QStringLiteral("0.066"));   // 240 m × 275.2 kg/km
    EXPECT_TRUE(v.ui.shown.empty()) << v.ui.texts().join(u'|').toStdString();

    const QString path = v.home.path() + QStringLiteral("/线路.xlsx");
    ASSERT_TRUE(w.exportTo(path));
    const QJsonArray sheets = readWorkbook(path);
    ASSERT_EQ(sheets.size(), 1);
    const QJsonObject s = sheets[0].toObject();
    auto db = v.world.tolm();
    QStringList texts;
    const double sum = sheetAmountSum(s, w.Eh_CL->rowCount(), &texts);
    EXPECT_TRUE(texts.isEmpty()) << texts.join(u',').toStdString();
    // The summary as the window shows it, read through its own connection's tables.
    double shown = 0;
    for (int r = 0; r < w.Eh_CL->rowCount(); ++r) shown += w.Eh_CL->item(r, 6)->text().toDouble();
    // The grid shows amounts rounded to two decimals, so each row may be off by at most 0.005, and
    // the tolerance grows with the number of rows. The comparison with the stored amounts below
    // needs no such margin.
    EXPECT_NEAR(sum, shown, 0.005 * w.Eh_CL->rowCount());
    EXPECT_DOUBLE_EQ(sum, gridAmountSum(*db, 1));
    EXPECT_DOUBLE_EQ(cellValue(s, QStringLiteral("E%1").arg(4 + conductor)).toDouble(), 0.066);
    // The amount is worked out from the rounded tonnage: 0.066 × 17500 = 1155. The unrounded
    // 0.066048 would make 1155.84, which nobody could check against the quantity shown.
    EXPECT_DOUBLE_EQ(cellValue(s, QStringLiteral("G%1").arg(4 + conductor)).toDouble(), 1155);
}

// The first window leaves its rows in the tables of the shared program folder. The second then
// fails to build on the same folder, and those leftover rows must not appear in its grids or in a
// workbook.
TEST(ViewerWindow, FailedBuildShowsAndExportsNothingOfAnEarlierDrawing) {
    ViewerSetup first(sampleDrawing());
    ASSERT_GT(first.window->Eh_CL->rowCount(), 0);
    // A second run on the same program folder whose material library is gone.
    ScriptedPrompts ui;
    CompanionContext ctx = first.world.context(ui, first.world.drawing(QStringLiteral("二.tz"), sampleDrawing()));
    // Just the library's root is moved away. The program folder and its tables stay as the first
    // run left them, which is what makes old rows reachable at all.
    ctx.InstallRoot = first.world.dir.path() + QStringLiteral("/nowhere");
    qivo::Tfrm_main second(ctx, first.world.tolm());
    second.OpenDocument = [](const QString&) {
        ADD_FAILURE() << "a failed build opened a workbook";
        return true;
    };
    EXPECT_FALSE(second.FormShow());
    EXPECT_EQ(second.Eh_CL->rowCount(), 0);
    // Each change of tab reads the rows of its class again, so all three are visited; an empty
    // first tab alone would not show that the others are empty.
    for (int tab = 0; tab < 3; ++tab) {
        second.RzTC_CL->setCurrentIndex(tab);
        EXPECT_EQ(second.Eh_CL->rowCount(), 0) << tab;
    }
    const QString path = first.home.path() + QStringLiteral("/失败.xlsx");
    EXPECT_FALSE(second.exportTo(path));
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_TRUE(ui.texts().join(u'|').contains(QStringLiteral("不能导出"))) << ui.texts().join(u'|').toStdString();
}

// A large first page (1500 poles) and a short second one: a take-off long enough to step.
std::vector<std::vector<ElementRecord>> largeDrawing() {
    // With 1500 heads on the first page and two on the second the drawing has 1502 records, the
    // count the progress test expects. Groups 3 and 4 occur on both pages.
    std::vector<ElementRecord> poles;
    for (int g = 1; g <= 1500; ++g) poles.push_back(head(g, QStringLiteral("杆,,,A001,1KG,0,B002[2.5")));
    return {poles, sampleDrawing()[0]};
}

// The take-off shows its progress over the drawing's records, then, in the same box, over the
// rows the grids show and the rows copied into the file's tables; 取消 part-way (inside the
// first page, between the pages, while the grids fill or while the tables are copied) ends it
// without a message or a workbook, the grids empty, and leaves the file's tables with the last
// whole build; the window stays and refuses to export. A take-off not stopped gives the
// workbook it gives without a stop.
TEST(ViewerWindow, ATakeOffStoppedPartWayWritesNothingAndLeavesTheLastBuild) {
    ViewerSetup whole(largeDrawing());
    const QString wholePath = whole.home.path() + QStringLiteral("/整.xlsx");
    ASSERT_TRUE(whole.window->exportNew(wholePath));
    // Kept as the measure for the stopped runs: a run on the same drawing reports the same steps
    // up to its stop, so the place where it must end can be looked up here.
    const std::vector<ScriptedPrompts::ProgressReport> steps = whole.ui.progress;
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps.front().what, QStringLiteral("正在生成材料表，请稍等..."));
    EXPECT_EQ(whole.ui.progressEnded, 1);
    const int records = 1502;
    EXPECT_TRUE(std::any_of(steps.begin(), steps.end(), [&](const auto& s) { return s.total == records; }))
        << "the take-off counts the drawing's records";
    // Read straight after the build and export, before any selection changes the detail grid,
    // because the progress total includes the detail rows shown at that time.
    const int shownRows = whole.window->Eh_CL->rowCount() + whole.window->Eh_CLLY->rowCount();
    ASSERT_GT(whole.window->Eh_CLLY->rowCount(), 0);
    EXPECT_GT(steps.back().total, records + shownRows) << "then the rows shown and the rows copied";
    EXPECT_EQ(steps.back().done, steps.back().total) << "the bar ends full";
    const QString drawing = whole.world.drawing(QStringLiteral("村网 改造.tz"), largeDrawing());
    // Takes a picture of the file's tables through a connection of its own: the ordered summary
    // rows, then one more row with the count and sum of the details. The fixed order makes two
    // pictures comparable with a plain ==.
    const auto shared = [&] {
        auto db = whole.world.tolm();
        QueryResult rows = runQuery(*db, QStringLiteral("SELECT BM,ZT,SL FROM CLHZ ORDER BY BM,ZT"));
        rows.rows.push_back(runQuery(*db, QStringLiteral("SELECT count(*),sum(SL) FROM CLMX")).rows.at(0));
        return rows.rows;
    };
    const auto built = shared();
    // The row of count and sum is there even for an empty table, so more than one row is needed to
    // prove that the summary has any.
    ASSERT_GT(built.size(), 1u);
    // The last whole build marked, so that a copy of this drawing's rows, whole or in part,
    // would show.
    {
        auto db = whole.world.tolm();
        // Both tables are changed, since a stopped run might copy into one and not the other:
        // every summary quantity goes up by one, and one detail row goes, which alters the count.
        // The block ends the connection before the tables are read again.
        ASSERT_TRUE(execStatement(*db, QStringLiteral("UPDATE CLHZ SET SL=SL+1")));
        ASSERT_TRUE(execStatement(*db, QStringLiteral("DELETE FROM CLMX WHERE ID=(SELECT min(ID) FROM CLMX)")));
    }
    const auto marked = shared();
    ASSERT_NE(marked, built);
    // The first step at or past a stop is where the stop comes.
    const auto stepAt = [&](int stopAt) {
        for (const auto& s : steps)
            if (s.done >= stopAt) return s.done;
        // Matches no reported step, so a stop beyond the end of the run makes the comparison below
        // fail.
        return -1;
    };

    // With 1502 records the stops fall at 1 in the first page, at 1500 where that page ends, at
    // 1503 among the rows being shown, and one past the shown rows, where the copying into the
    // file's tables has begun.
    for (const int stopAt : {1, 1500, records + 1, records + shownRows + 1}) {
        ScriptedPrompts ui;
        ui.stopProgressAt = stopAt;
        qivo::Tfrm_main stopped(whole.world.context(ui, drawing), whole.world.tolm());
        stopped.OpenDocument = [](const QString&) {
            ADD_FAILURE() << "a stopped take-off opened a workbook";
            return true;
        };
        EXPECT_FALSE(stopped.FormShow()) << stopAt;
        EXPECT_EQ(ui.progressEnded, 1);
        ASSERT_FALSE(ui.progress.empty());
        // The last report must be the one that was answered with a stop. A later one would mean
        // that the work had gone on after it.
        EXPECT_EQ(ui.progress.back().done, stepAt(stopAt)) << "where the stop came";
        EXPECT_TRUE(ui.shown.empty()) << ui.texts().join(u'|').toStdString();
        EXPECT_EQ(stopped.Eh_CL->rowCount(), 0);
        EXPECT_EQ(stopped.Eh_CLLY->rowCount(), 0);
        // Compared with the marked state, not with the built one: a finished copy of the same
        // drawing would bring the tables back to built and so be noticed.
        EXPECT_EQ(shared(), marked) << "the file's tables hold the last whole build";
        const QString path = whole.home.path() + QStringLiteral("/停.xlsx");
        EXPECT_FALSE(stopped.exportNew(path));
        EXPECT_FALSE(QFileInfo::exists(path));
        // The stop itself showed nothing, so the single message here comes from the refused
        // export.
        ASSERT_EQ(ui.shown.size(), 1u);
        EXPECT_EQ(ui.shown[0].text, QStringLiteral("材料表没有生成，不能导出。"));
    }

    ScriptedPrompts ui;
    qivo::Tfrm_main again(whole.world.context(ui, drawing), whole.world.tolm());
    // An empty hook is allowed: the export must succeed without anything to open the workbook.
    again.OpenDocument = nullptr;
    ASSERT_TRUE(again.FormShow()) << ui.texts().join(u'|').toStdString();
    const QString againPath = whole.home.path() + QStringLiteral("/再.xlsx");
    ASSERT_TRUE(again.exportNew(againPath));
    EXPECT_EQ(readWorkbook(againPath), readWorkbook(wholePath));
    // A whole run replaces the tables' contents. The raised quantities and the missing detail row
    // are gone, and nothing was added to the marked rows.
    EXPECT_EQ(shared(), built);
}

// Two windows live at once on one program folder with different drawings, A001 and B002 in a, and
// A001, B003 and H001 in b. A001 is common to both, so mixed rows would show in the counts or in
// the list of codes.
TEST(ViewerWindow, TwoCopiesOnOneFolderShowExportAndDeleteTheirOwnRows) {
    ViewerSetup a({{head(3, QStringLiteral("杆,,,A001,1K,0,B002[7"))}});
    ScriptedPrompts ui;
    const QString drawing = a.world.drawing(QStringLiteral("乙.tz"), {{head(3, QStringLiteral("杆,,,A001,1K,0,B003[9,H001[2"))}});
    qivo::Tfrm_main b(a.world.context(ui, drawing), a.world.tolm());
    b.OpenDocument = [](const QString&) { return true; };
    ASSERT_TRUE(b.FormShow());   // built after a, on the same Tolm.mdb
    // Going to another tab and back makes a read its rows again after b has built. Without this
    // the grid would still hold what it loaded earlier and prove nothing.
    a.window->RzTC_CL->setCurrentIndex(1);
    a.window->RzTC_CL->setCurrentIndex(0);
    ASSERT_EQ(a.window->Eh_CL->rowCount(), 2);
    ASSERT_EQ(b.Eh_CL->rowCount(), 3);
    QStringList codesOfA;
    for (int r = 0; r < 2; ++r) codesOfA << a.window->Eh_CL->item(r, 0)->text();
    codesOfA.sort();
    EXPECT_EQ(codesOfA, (QStringList{QStringLiteral("A001"), QStringLiteral("B002")}));

    const QString pathA = a.home.path() + QStringLiteral("/甲.xlsx");
    ASSERT_TRUE(a.window->exportTo(pathA));
    const QJsonObject sheetA = readWorkbook(pathA)[0].toObject();
    QStringList exported;
    for (int r = 4; r <= 5; ++r) exported << cellValue(sheetA, QStringLiteral("A%1").arg(r)).toString();
    exported.sort();
    EXPECT_EQ(exported, codesOfA);
    // Two data rows end at row 5, so the signature line in row 6 shows that no row of the other
    // copy was appended.
    EXPECT_TRUE(cellValue(sheetA, QStringLiteral("A6")).toString().contains(QStringLiteral("料物审核")));

    // A row deleted in one copy stays in the other.
    b.Eh_CL->setCurrentCell(0, 0);
    ui.answers.push_back(Answer::Yes);
    b.deleteSummaryRow();
    EXPECT_EQ(b.Eh_CL->rowCount(), 2);
    // Read again for the same reason as above: the deletion in b has to be absent from a's rows,
    // not just from its screen.
    a.window->RzTC_CL->setCurrentIndex(1);
    a.window->RzTC_CL->setCurrentIndex(0);
    EXPECT_EQ(a.window->Eh_CL->rowCount(), 2);
}

TEST(QivoProgram, RunsUnattendedFromAPathWithBlanksAndEndsWithoutOne) {
    const QString program = builtProgram(QStringLiteral("Qivo"));
    // The program tests need the built executable and are skipped without it, so the window tests
    // can still run alone.
    if (program.isEmpty()) GTEST_SKIP() << "build the Qivo target to run this test";
    World w;
    QTemporaryDir home;
    const QString drawing = w.drawing(QStringLiteral("村 网.tz"), sampleDrawing());
    const QString folder = QFileInfo(drawing).absolutePath();
    QString errors;
    // The path is handed over split at its blank, as a shell does with an unquoted name. The
    // program has to join the two arguments again to find the drawing, and the report's name below
    // keeps the blank.
    ASSERT_EQ(runCompanion(program, {folder + QStringLiteral("/村"), QStringLiteral("网.tz")}, w.appDir, home.path(), &errors), 0)
        << errors.toStdString();
    const QJsonArray sheets = readWorkbook(home.path() + QStringLiteral("/Documents/20KV工程报表/村 网.xlsx"));
    EXPECT_EQ(sheets.size(), 2);

    // Starting without a drawing is not an error: the exit code is 0. The unreadable database
    // below ends with 1, so a caller can tell the two apart.
    EXPECT_EQ(runCompanion(program, {}, w.appDir, home.path()), 0);

    // A companion database that cannot be opened ends the program with the message.
    QTemporaryDir broken;
    WriteFileBytes(broken.path() + QStringLiteral("/Tolm.mdb"), QByteArray("not a database at all, just text"));
    EXPECT_EQ(runCompanion(program, {drawing}, broken.path(), home.path(), &errors), 1);
    EXPECT_TRUE(errors.contains(QStringLiteral("数据库连接失败,请检查。"))) << errors.toStdString();
}

// Eight processes share one program folder and one reports folder. Drawing i has its own name and
// takes off i of B002, so a quantity in the wrong workbook tells which copy's rows were mixed in.
TEST(QivoProgram, CopiesRunningAtOnceOnOneFolderEachExportTheirOwnDrawing) {
    const QString program = builtProgram(QStringLiteral("Qivo"));
    if (program.isEmpty()) GTEST_SKIP() << "build the Qivo target to run this test";
    World w;
    QTemporaryDir home;
    constexpr int kCopies = 8;
    std::vector<std::unique_ptr<QProcess>> runs;
    // All copies are started before the first is waited for. Starting and waiting in one loop
    // would run them one after the other and test nothing shared.
    for (int i = 1; i <= kCopies; ++i) {
        // Drawing i takes off i base plates.
        const QString drawing = w.drawing(QStringLiteral("图%1.tz").arg(i),
                                          {{head(3, QStringLiteral("杆,,,A001,1K,0,B002[%1").arg(i)),
                                            text(3, QStringLiteral("%1#").arg(i), ElementRole::Number)}});
        runs.push_back(startCompanion(program, drawing, w.appDir, home.path()));
    }
    for (int i = 1; i <= kCopies; ++i) {
        QProcess& p = *runs[std::size_t(i - 1)];
        ASSERT_TRUE(p.waitForFinished(120000)) << i;
        EXPECT_EQ(p.exitCode(), 0) << i << " " << p.readAllStandardError().toStdString();
        const QJsonArray sheets = readWorkbook(home.path() + QStringLiteral("/Documents/20KV工程报表/图%1.xlsx").arg(i));
        ASSERT_EQ(sheets.size(), 1) << i;
        const QJsonObject s = sheets[0].toObject();
        bool found = false;
        for (int r = 4; r <= 5; ++r)
            if (cellValue(s, QStringLiteral("A%1").arg(r)).toString() == QStringLiteral("B002")) {
                EXPECT_DOUBLE_EQ(cellValue(s, QStringLiteral("E%1").arg(r)).toDouble(), i) << "copy " << i;
                found = true;
            }
        // Needed beside the quantity check, which is passed over when no row carries B002.
        EXPECT_TRUE(found) << i;
    }
}

TEST(QivoProgram, TwoCopiesExportingDrawingsOfOneNameAtOnceKeepBothWorkbooks) {
    const QString program = builtProgram(QStringLiteral("Qivo"));
    if (program.isEmpty()) GTEST_SKIP() << "build the Qivo target to run this test";
    World w;
    QTemporaryDir home;
    // d1/plan.tz takes off one base plate, d2/plan.tz two.
    QStringList drawings;
    // Both drawings have the same file name in different folders, so both runs want plan.xlsx. The
    // quantities 1 and 2 tell afterwards whose workbook is whose.
    for (int i = 1; i <= 2; ++i)
        drawings << w.drawing(QStringLiteral("d%1/plan.tz").arg(i), {{head(3, QStringLiteral("杆,,,A001,1K,0,B002[%1").arg(i))}});
    const QString reports = home.path() + QStringLiteral("/Documents/20KV工程报表/");
    exportTwoAtOnce(program, drawings, w.appDir, home.path(), 10, [&](int round, const QStringList& files, const QString& said) {
        // The bracket sorts before the dot, so plan(2).xlsx comes first in the list. A failed
        // assertion here leaves the callback for this round, not the whole test.
        ASSERT_EQ(files, (QStringList{QStringLiteral("plan(2).xlsx"), QStringLiteral("plan.xlsx")}))
            << "round " << round << ": " << said.toStdString();
        // Exactly one of the two runs had to give way, and it alone tells the user which name it
        // took.
        EXPECT_EQ(said.count(QStringLiteral("本次报表保存为")), 1) << said.toStdString();
        EXPECT_TRUE(said.contains(QStringLiteral("plan(2).xlsx"))) << said.toStdString();
        std::vector<double> plates;
        for (const QString& f : files) {
            const QJsonArray sheets = readWorkbook(reports + f);
            ASSERT_EQ(sheets.size(), 1) << f.toStdString();
            for (int r = 4; r <= 5; ++r)
                if (cellValue(sheets[0].toObject(), QStringLiteral("A%1").arg(r)).toString() == QStringLiteral("B002"))
                    plates.push_back(cellValue(sheets[0].toObject(), QStringLiteral("E%1").arg(r)).toDouble());
        }
        // Which run gets the plain name depends on timing, so the quantities are sorted before
        // they are compared. Two equal values would mean that one drawing's report was lost.
        std::sort(plates.begin(), plates.end());
        EXPECT_EQ(plates, (std::vector<double>{1, 2})) << "round " << round << ": each drawing's own workbook";
    });
}

TEST(ViewerWindow, AReportThatIsThereIsReplacedOnlyWhenTheUserSaysSo) {
    ViewerSetup v(sampleDrawing());
    const QString report = v.home.path() + QStringLiteral("/同名.xlsx");
    // Any bytes will do, since the existence of the file is what brings up the question. Being no
    // workbook, they also show clearly whether the file was touched.
    WriteFileBytes(report, "the report of another drawing of the same name");
    v.ui.answers.push_back(Answer::No);
    EXPECT_FALSE(v.window->exportTo(report));
    EXPECT_EQ(ReadFileBytes(report), QByteArray("the report of another drawing of the same name"));
    ASSERT_FALSE(v.ui.shown.empty());
    EXPECT_TRUE(v.ui.shown.back().text.contains(QStringLiteral("已存在")));
    v.ui.answers.push_back(Answer::Yes);
    ASSERT_TRUE(v.window->exportTo(report));
    EXPECT_FALSE(readWorkbook(report).isEmpty());
    // What this run wrote it may write again without asking.
    const std::size_t asked = v.ui.shown.size();
    ASSERT_TRUE(v.window->exportTo(report));
    EXPECT_EQ(v.ui.shown.size(), asked);
}

TEST(QivoProgram, TemplatesWithoutAStatusAreNewWorkInTheWorkbook) {
    const QString program = builtProgram(QStringLiteral("Qivo"));
    if (program.isEmpty()) GTEST_SKIP() << "build the Qivo target to run this test";
    World w;
    QTemporaryDir home;
    // Two poles as placed from the library or put in place of another (no status code), one
    // marked new: the poles and their plates each make one row, new work.
    const QString drawing = w.drawing(QStringLiteral("放置.tz"), {{head(3, QStringLiteral("杆,,,A001,1,0,B002[1"), 0),
                                                                 head(4, QStringLiteral("杆,,,A001,1,0,B002[1"), 300),
                                                                 head(5, QStringLiteral("杆,,,A001,1,0,B002[1"), 12)}});
    QString errors;
    ASSERT_EQ(runCompanion(program, {drawing}, w.appDir, home.path(), &errors), 0) << errors.toStdString();
    const QJsonArray sheets = readWorkbook(home.path() + QStringLiteral("/Documents/20KV工程报表/放置.xlsx"));
    ASSERT_EQ(sheets.size(), 1);
    const QJsonObject s = sheets[0].toObject();
    std::map<QString, std::pair<double, QString>> rows;
    // Reads down until the table ends: an empty cell, or the signature line, whose text starts
    // with blanks. The number of rows is thus found and not assumed.
    for (int r = 4;; ++r) {
        const QString code = cellValue(s, QStringLiteral("A%1").arg(r)).toString();
        if (code.isEmpty() || code.startsWith(u' ')) break;
        // A code on two rows would mean that the poles without a status were summed apart from the
        // one marked new.
        EXPECT_FALSE(rows.count(code)) << code.toStdString() << " on two rows";
        rows[code] = {cellValue(s, QStringLiteral("E%1").arg(r)).toDouble(), cellValue(s, QStringLiteral("I%1").arg(r)).toString()};
    }
    ASSERT_EQ(rows.size(), 2u);
    for (const QString& code : {QStringLiteral("A001"), QStringLiteral("B002")}) {
        // Three poles with one plate each give 3 for both codes.
        EXPECT_DOUBLE_EQ(rows[code].first, 3) << code.toStdString();
        EXPECT_EQ(rows[code].second, QStringLiteral("新建")) << code.toStdString();
    }
}

// The runs follow one another here, so the second finds a finished report of the same name, and
// the outcome is fixed: the first drawing keeps the plain name and the second gets the number.
TEST(QivoProgram, DrawingsOfOneNameInTwoFoldersKeepTheirOwnReports) {
    const QString program = builtProgram(QStringLiteral("Qivo"));
    if (program.isEmpty()) GTEST_SKIP() << "build the Qivo target to run this test";
    World w;
    QTemporaryDir home;
    const QString reports = home.path() + QStringLiteral("/Documents/20KV工程报表/");
    QString errors;
    for (int i = 1; i <= 2; ++i) {
        const QString drawing = w.drawing(QStringLiteral("村%1/网.tz").arg(i), {{head(3, QStringLiteral("杆,,,A001,1K,0,B002[%1").arg(i))}});
        ASSERT_EQ(runCompanion(program, {drawing}, w.appDir, home.path(), &errors), 0) << errors.toStdString();
    }
    EXPECT_TRUE(errors.contains(QStringLiteral("网(2).xlsx"))) << errors.toStdString();
    for (int i = 1; i <= 2; ++i) {
        const QJsonArray sheets = readWorkbook(reports + (i == 1 ? QStringLiteral("网.xlsx") : QStringLiteral("网(2).xlsx")));
        ASSERT_EQ(sheets.size(), 1) << i;
        const QJsonObject s = sheets[0].toObject();
        bool found = false;
        for (int r = 4; r <= 5; ++r)
            if (cellValue(s, QStringLiteral("A%1").arg(r)).toString() == QStringLiteral("B002")) {
                EXPECT_DOUBLE_EQ(cellValue(s, QStringLiteral("E%1").arg(r)).toDouble(), i);
                found = true;
            }
        EXPECT_TRUE(found) << i;
    }
}

TEST(QivoProgram, QuantitiesThatCannotBeComputedMakeOneReadableMessage) {
    const QString program = builtProgram(QStringLiteral("Qivo"));
    if (program.isEmpty()) GTEST_SKIP() << "build the Qivo target to run this test";
    World w;
    QTemporaryDir home;
    // Seven characters are added at a time until the text has 400001, far more than a message may
    // hold. The limit of 2000 below therefore fails if the quantity is quoted in full.
    QString huge;
    while (huge.size() < 400000) huge += QStringLiteral("无法计算的数量");
    // Quantities in the span L that are no expression.
    const QString drawing = w.drawing(QStringLiteral("长.tz"), {{head(12, QStringLiteral("拉线杆,,,A001,1K,0,B002[L*") + huge),
                                                                text(12, QStringLiteral("50m"), ElementRole::Span),
                                                                head(13, QStringLiteral("另一杆,,,A001,1K,0,B003[L+Q")),
                                                                text(13, QStringLiteral("60m"), ElementRole::Span)}});
    QString errors;
    // Quantities that cannot be computed are reported but do not make the run fail.
    ASSERT_EQ(runCompanion(program, {drawing}, w.appDir, home.path(), &errors), 0) << errors.toStdString();
    EXPECT_LT(errors.size(), 2000) << "no statement with its whole values";
    EXPECT_FALSE(errors.contains(QStringLiteral("INSERT INTO")));
    // Both groups share one message under a single heading. The long quantity of group 12 is
    // checked up to its code, while the short one of group 13 must be quoted whole so that it can
    // be found in the template.
    EXPECT_EQ(errors.count(QStringLiteral("以下数量无法计算")), 1) << errors.toStdString();
    EXPECT_TRUE(errors.contains(QStringLiteral("第1页 组号12 模板“拉线杆” B002"))) << errors.toStdString();
    EXPECT_TRUE(errors.contains(QStringLiteral("第1页 组号13 模板“另一杆” B003 数量“L+Q”"))) << errors.toStdString();
}

TEST(QivoProgram, AnEmptyDatabaseScriptIsNamedAndBuildsNothing) {
    const QString program = builtProgram(QStringLiteral("Qivo"));
    if (program.isEmpty()) GTEST_SKIP() << "build the Qivo target to run this test";
    World w;
    QTemporaryDir home;
    const QString drawing = w.drawing(QStringLiteral("图.tz"), sampleDrawing());
    // With the database gone the program has to turn to the script beside it, which is empty.
    QFile::remove(w.appDir + QStringLiteral("/Tolm.mdb"));
    WriteFileBytes(w.appDir + QStringLiteral("/Tolm.mdb.sql"), QByteArray());
    QString errors;
    EXPECT_EQ(runCompanion(program, {drawing}, w.appDir, home.path(), &errors), 1);
    EXPECT_TRUE(errors.contains(QStringLiteral("Tolm.mdb.sql 是空的"))) << errors.toStdString();
    EXPECT_TRUE(errors.contains(QStringLiteral("数据库连接失败,请检查。"))) << errors.toStdString();
    // No half-made database may be left: the next start would find the file and take it for a
    // finished one.
    EXPECT_FALSE(QFileInfo::exists(w.appDir + QStringLiteral("/Tolm.mdb")));
}

TEST(QivoProgram, AScriptThatCameWithAProjectIsNeverRun) {
    const QString program = builtProgram(QStringLiteral("Qivo"));
    if (program.isEmpty()) GTEST_SKIP() << "build the Qivo target to run this test";
    World w;
    QTemporaryDir home;
    const QString victim = home.path() + QStringLiteral("/victim.db");
    // In SQLite, attaching a database and creating a table in it creates the file. Had the script
    // been run, victim.db would be there, so its absence is the proof. The script's name follows
    // the same pattern as that of the program's own database script.
    WriteFileBytes(w.appDir + QStringLiteral("/图纸/项目/工程.db.sql"),
              "ATTACH DATABASE '" + victim.toUtf8() + "' AS v;\nCREATE TABLE v.owned (a);\n");
    const QString drawing = w.drawing(QStringLiteral("图.tz"), sampleDrawing());
    QString errors;
    // The run itself must succeed, which shows that the script was passed by and did not stop the
    // program.
    ASSERT_EQ(runCompanion(program, {drawing}, w.appDir, home.path(), &errors), 0) << errors.toStdString();
    EXPECT_FALSE(QFileInfo::exists(victim));
    EXPECT_FALSE(QFileInfo::exists(w.appDir + QStringLiteral("/图纸/项目/工程.db")));
}
