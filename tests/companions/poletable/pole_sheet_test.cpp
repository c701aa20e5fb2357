// Invariant: the pole table sheet, read back by a real spreadsheet reader, has the merged
// headings, widths, margins and landscape A4 set-up of the report, every pole as a double row
// with the section between poles, branches after the main line, both quantities of a material
// listed twice, the last section's span shown and counted, removed and existing poles and parts
// adding nothing to the material columns, and the "合计" row.
#include "../companion_fixtures.h"
#include "companions/poletable/pole_sheet.h"
#include "companions/workbook.h"

#include <QJsonArray>
#include <gtest/gtest.h>

using namespace fixtures;

namespace {

// Builds a new pole's record. ZLID and FLID are the same, so the pole owns itself, and parts join
// it by naming that value as their owner. The group number zh places it along the line, and branch
// is 1 for the main line. It counts as one unit of the material 水泥杆, which is why poles get a
// material column of their own.
GxxxRecord pole(int id, const QString& zlid, int zh, int branch, const QString& gh, double dgms = 0) {
    GxxxRecord r;
    r.ID = id;
    r.ZLID = r.FLID = zlid;
    r.GTXH = QStringLiteral("Z-12");
    r.ZT = QStringLiteral("新建");
    r.DH = QStringLiteral("A001");
    r.GH = gh;
    r.GX = QStringLiteral("Φ190×12m");
    r.MC = QStringLiteral("水泥杆");
    r.GG = QStringLiteral("Φ190×12m");
    r.DW = QStringLiteral("根");
    r.SL = 1;
    r.ZH = zh;
    r.fzZH = branch;
    r.DGMS = dgms;
    return r;
}

// Builds a part hanging on a pole: FLID holds the owner's ZLID, while its own ZLID is the id
// padded to five digits, so id 2 gives "00002". The branch is fixed at 1, so these parts fit main
// line poles only. ZT stays at its default unless a test sets it.
GxxxRecord aux(int id, const QString& owner, int zh, const QString& mc, double sl) {
    GxxxRecord r;
    r.ID = id;
    r.ZLID = QStringLiteral("%1").arg(id, 5, 10, QLatin1Char('0'));
    r.FLID = owner;
    r.MC = mc;
    r.GG = QStringLiteral("DP-6");
    r.DW = QStringLiteral("块");
    r.SL = sl;
    r.ZH = zh;
    r.fzZH = 1;
    return r;
}

// Builds one conductor of a section, with the span in SL and the conductor type in GG. It carries
// no material name, and a section with two conductors is given as two rows with the same group,
// branch and span.
GxxxRecord lineRow(int id, int zh, int branch, double span, const QString& gg) {
    GxxxRecord r;
    r.ID = id;
    r.ZLID = r.FLID = QStringLiteral("X%1").arg(id, 5, 10, QLatin1Char('0'));
    r.GG = gg;
    r.SL = span;
    r.ZH = zh;
    r.fzZH = branch;
    return r;
}

// Lays out one sheet, saves it and reads the file back, so the tests judge what a reader sees and
// not the writer's own state. A failed save or a wrong sheet count is recorded without ending the
// test; with no sheet the result is an empty object.
QJsonObject writeAndRead(const PoleTableData& data, const QString& path) {
    {
        // The inner block ends the workbook's life before the file is read.
        Workbook book(path);
        layoutPoleSheet(book.addSheet(QStringLiteral("杆塔明细表")), data, QStringLiteral("示例工程"), QDate(2026, 3, 7));
        QString error;
        EXPECT_TRUE(book.save(&error)) << error.toStdString();
    }
    const QJsonArray sheets = readWorkbook(path);
    EXPECT_EQ(sheets.size(), 1);
    return sheets.isEmpty() ? QJsonObject() : sheets[0].toObject();
}

// Turns a column width in character units into inches, at 7 pixels a unit and 96 pixels an inch:
// about 6.857 units give 0.5.
double widthInches(const QJsonObject& sheet, const QString& column) {
    return sheet[QStringLiteral("widths")].toObject()[column].toDouble() * 7.0 / 96.0;
}

}  // namespace

TEST(PoleSheet, EmptyTableHasHeadingsTitleTotalsAndPageSetUp) {
    QTemporaryDir dir;
    const QJsonObject s = writeAndRead(PoleTableData{}, dir.path() + QStringLiteral("/空 表.xlsx"));
    EXPECT_EQ(s[QStringLiteral("name")].toString(), QStringLiteral("杆塔明细表"));
    // Without materials the table ends at column H, so the title spans just the eight fixed
    // columns.
    EXPECT_TRUE(hasMerge(s, QStringLiteral("A1:H1")));
    EXPECT_EQ(cellValue(s, QStringLiteral("A1")).toString(), QStringLiteral("杆塔明细表"));
    EXPECT_EQ(cell(s, QStringLiteral("A1"))[QStringLiteral("font")].toString(), QStringLiteral("黑体"));
    EXPECT_TRUE(cell(s, QStringLiteral("A1"))[QStringLiteral("bold")].toBool());
    EXPECT_EQ(cellValue(s, QStringLiteral("A2")).toString(), QStringLiteral(" 工程名称：示例工程"));
    EXPECT_EQ(cellValue(s, QStringLiteral("H2")).toString(), QStringLiteral("填写时间：2026年03月07日 "));
    // A and B are merged over all three heading rows; the others listed stop at row 4, which
    // leaves row 5 free, as for the "(m)" under the span.
    const struct {
        const char* range;
        const char* first;
        const char* text;
    } headings[] = {{"A3:A5", "A3", "杆\n号"}, {"B3:B5", "B3", "杆\n塔\n型\n号"}, {"E3:E4", "E3", "档\n距"},
                    {"H3:H4", "H3", "电\n杆\n埋\n深"}, {"G3:G4", "G3", "跨\n越"}};
    for (const auto& h : headings) {
        EXPECT_TRUE(hasMerge(s, QString::fromUtf8(h.range))) << h.range;
        EXPECT_EQ(cellValue(s, QString::fromUtf8(h.first)).toString(), QString::fromUtf8(h.text)) << h.range;
    }
    EXPECT_EQ(cellValue(s, QStringLiteral("E5")).toString(), QStringLiteral("(m)"));
    // With no poles the totals row comes straight after the headings, at row 6; each pole listed
    // pushes it down by two.
    EXPECT_EQ(cellValue(s, QStringLiteral("A6")).toString(), QStringLiteral("合计"));
    EXPECT_EQ(cell(s, QStringLiteral("A6"))[QStringLiteral("border")].toString(), QStringLiteral("thin"));
    // Expected widths in inches of columns A to H; the tolerance is a little over one pixel.
    const double widths[] = {0.5, 0.62, 1.1, 0.45, 0.45, 1.5, 0.45, 0.39};
    for (int c = 0; c < 8; ++c)
        EXPECT_NEAR(widthInches(s, QString(QChar(u'A' + c))), widths[c], 0.012) << c;
    const QJsonArray margins = s[QStringLiteral("margins")].toArray();
    EXPECT_NEAR(margins[0].toDouble(), 0.001, 1e-9);
    EXPECT_NEAR(margins[1].toDouble(), 0.2, 1e-9);
    EXPECT_NEAR(margins[2].toDouble(), 0.5, 1e-9);
    EXPECT_NEAR(margins[3].toDouble(), 0.5, 1e-9);
    EXPECT_EQ(s[QStringLiteral("orientation")].toString(), QStringLiteral("landscape"));
    // Going through a variant accepts the paper code as a number or as text.
    EXPECT_EQ(s[QStringLiteral("paper")].toVariant().toInt(), 9);
    EXPECT_TRUE(s[QStringLiteral("center")].toBool());
    EXPECT_NEAR(s[QStringLiteral("heights")].toObject()[QStringLiteral("1")].toDouble(), 36, 0.01);
}

TEST(PoleSheet, PolesSectionsBranchesAndTotals) {
    PoleTableData data;
    // Groups 3 and 7 are main line poles. Rows 4 and 5 are two conductors of one section, so their
    // 45.6 must count once. Branch number 3 names the group the branch leaves from; its section in
    // group 8 lies between that pole and B1.
    data.Rows = {
        pole(1, QStringLiteral("G00001"), 3, 1, QStringLiteral("1#"), 1.8),
        aux(2, QStringLiteral("G00001"), 3, QStringLiteral("底盘"), 2),
        aux(3, QStringLiteral("G00001"), 3, QStringLiteral("底盘"), 3),
        lineRow(4, 3, 1, 45.6, QStringLiteral("JKLYJ-10/70")),
        lineRow(5, 3, 1, 45.6, QStringLiteral("GJ-50")),
        pole(6, QStringLiteral("G00006"), 7, 1, QStringLiteral("2#")),
        lineRow(7, 7, 1, 30, QStringLiteral("JKLYJ-10/70")),
        pole(8, QStringLiteral("G00008"), 9, 3, QStringLiteral("B1")),
        lineRow(9, 8, 3, 20, QStringLiteral("JKLYJ-1/50")),
    };
    // The second crossing names the same poles in reverse order; G7 below expects the first one
    // alone.
    data.Crossings = {{QStringLiteral("1#"), QStringLiteral("2#"), QStringLiteral("公路")},
                      {QStringLiteral("2#"), QStringLiteral("1#"), QStringLiteral("河流")}};
    QTemporaryDir dir;
    const QJsonObject s = writeAndRead(data, dir.path() + QStringLiteral("/poles.xlsx"));
    // Material columns, ordered by name: 底盘 (I), 水泥杆 (J).
    EXPECT_EQ(cellValue(s, QStringLiteral("I3")).toString(), QStringLiteral("底\n盘"));
    EXPECT_EQ(cellValue(s, QStringLiteral("I4")).toString(), QStringLiteral(" DP-6"));
    EXPECT_EQ(cell(s, QStringLiteral("I4"))[QStringLiteral("rotation")].toInt(), 180);
    EXPECT_EQ(cellValue(s, QStringLiteral("I5")).toString(), QStringLiteral("块"));
    EXPECT_TRUE(hasMerge(s, QStringLiteral("A1:J1")));
    EXPECT_TRUE(hasMerge(s, QStringLiteral("H2:J2")));
    EXPECT_NEAR(widthInches(s, QStringLiteral("I")), 0.39, 0.012);
    // Pole 1# at rows 6-7, its section at rows 7-8, pole 2# at rows 8-9.
    EXPECT_TRUE(hasMerge(s, QStringLiteral("A6:A7")));
    EXPECT_EQ(cellValue(s, QStringLiteral("A6")).toString(), QStringLiteral("1#"));
    EXPECT_EQ(cellValue(s, QStringLiteral("C6")).toString(), QStringLiteral("Φ190×12m"));
    // A section straddles two poles: it takes the second row of 1# and the first row of 2#.
    EXPECT_TRUE(hasMerge(s, QStringLiteral("E7:E8")));
    EXPECT_DOUBLE_EQ(cellValue(s, QStringLiteral("E7")).toDouble(), 45.6);
    // This format shows whole numbers and leaves zero blank: 45.6 appears as 46, but the cell
    // keeps 45.6 for the total.
    EXPECT_EQ(cell(s, QStringLiteral("E7"))[QStringLiteral("format")].toString(), QStringLiteral("0;;  "));
    EXPECT_EQ(cellValue(s, QStringLiteral("F7")).toString(), QStringLiteral("JKLYJ-10/70\nGJ-50"));
    EXPECT_EQ(cellValue(s, QStringLiteral("G7")).toString(), QStringLiteral("公路"));
    EXPECT_DOUBLE_EQ(cellValue(s, QStringLiteral("H6")).toDouble(), 1.8);
    EXPECT_DOUBLE_EQ(cellValue(s, QStringLiteral("I6")).toDouble(), 5);   // 2 and 3 of one material
    EXPECT_EQ(cellValue(s, QStringLiteral("A8")).toString(), QStringLiteral("2#"));
    // The last pole's section stays in its own row and still shows its span.
    EXPECT_FALSE(hasMerge(s, QStringLiteral("E9:E10")));
    EXPECT_DOUBLE_EQ(cellValue(s, QStringLiteral("E9")).toDouble(), 30);
    // Branch 3 leaves from the pole of group 3 (1#): listed again as "分支" with zero materials.
    EXPECT_EQ(cellValue(s, QStringLiteral("A10")).toString(), QStringLiteral("1#"));
    EXPECT_EQ(cellValue(s, QStringLiteral("C10")).toString(), QStringLiteral("分支"));
    // The repeated pole must show zero, or its 5 plates would be counted twice in I14.
    EXPECT_DOUBLE_EQ(cellValue(s, QStringLiteral("I10")).toDouble(), 0);
    EXPECT_DOUBLE_EQ(cellValue(s, QStringLiteral("E11")).toDouble(), 20);
    EXPECT_EQ(cellValue(s, QStringLiteral("A12")).toString(), QStringLiteral("B1"));
    // Four double rows, the repeated 1# among them, fill rows 6 to 13.
    EXPECT_EQ(cellValue(s, QStringLiteral("A14")).toString(), QStringLiteral("合计"));
    EXPECT_NEAR(cellValue(s, QStringLiteral("E14")).toDouble(), 45.6 + 30 + 20, 1e-9);
    EXPECT_DOUBLE_EQ(cellValue(s, QStringLiteral("I14")).toDouble(), 5);
    // Three poles, 1#, 2# and B1; the repeated 1# is not a fourth.
    EXPECT_DOUBLE_EQ(cellValue(s, QStringLiteral("J14")).toDouble(), 3);
}

// Pole 1# has 2 new plates, 3 removed ones and a standing chuck; pole 2# is removed together with
// its plate. Only the 2 plates and pole 1# may reach the material columns.
TEST(PoleSheet, RemovedAndExistingAddNothingToNewMaterials) {
    PoleTableData data;
    GxxxRecord removedPlate = aux(3, QStringLiteral("G00001"), 3, QStringLiteral("底盘"), 3);
    removedPlate.ZT = QStringLiteral("拆除");
    GxxxRecord standingChuck = aux(4, QStringLiteral("G00001"), 3, QStringLiteral("卡盘"), 1);
    standingChuck.ZT = QStringLiteral("原有");
    GxxxRecord removedPole = pole(5, QStringLiteral("G00005"), 7, 1, QStringLiteral("2#"));
    removedPole.ZT = QStringLiteral("拆除");
    data.Rows = {pole(1, QStringLiteral("G00001"), 3, 1, QStringLiteral("1#")),
                 aux(2, QStringLiteral("G00001"), 3, QStringLiteral("底盘"), 2), removedPlate, standingChuck, removedPole,
                 aux(6, QStringLiteral("G00005"), 7, QStringLiteral("底盘"), 1)};
    // Marks the plate of pole 2# as removed, so it has to stay the last entry of the list.
    data.Rows.back().ZT = QStringLiteral("拆除");
    QTemporaryDir dir;
    const QJsonObject s = writeAndRead(data, dir.path() + QStringLiteral("/拆除.xlsx"));
    // Columns: 底盘 (I) and 水泥杆 (J); the chuck that stands already gets none.
    EXPECT_EQ(cellValue(s, QStringLiteral("I3")).toString(), QStringLiteral("底\n盘"));
    EXPECT_EQ(cellValue(s, QStringLiteral("J3")).toString(), QStringLiteral("水\n泥\n杆"));
    EXPECT_TRUE(cellValue(s, QStringLiteral("K3")).toString().isEmpty());
    // 2 and not 5: the three removed plates are left out.
    EXPECT_DOUBLE_EQ(cellValue(s, QStringLiteral("I6")).toDouble(), 2);
    EXPECT_DOUBLE_EQ(cellValue(s, QStringLiteral("J6")).toDouble(), 1);
    // A removed pole keeps its double row and shows its status, with zeros under the materials.
    EXPECT_EQ(cellValue(s, QStringLiteral("D8")).toString(), QStringLiteral("拆除"));
    EXPECT_DOUBLE_EQ(cellValue(s, QStringLiteral("I8")).toDouble(), 0);
    EXPECT_DOUBLE_EQ(cellValue(s, QStringLiteral("J8")).toDouble(), 0);
    EXPECT_EQ(cellValue(s, QStringLiteral("A10")).toString(), QStringLiteral("合计"));
    EXPECT_DOUBLE_EQ(cellValue(s, QStringLiteral("I10")).toDouble(), 2);
    EXPECT_DOUBLE_EQ(cellValue(s, QStringLiteral("J10")).toDouble(), 1);
}

// The count is of characters, not of lines' breaks: 水泥杆 has three characters and two breaks. The
// function joins with "\r\n", while the cells read back above hold "\n". An empty text counts 0.
TEST(PoleSheet, VerticalTextCountsCharacters) {
    EXPECT_EQ(VerticalText(QStringLiteral("水泥杆")), std::make_pair(QStringLiteral("水\r\n泥\r\n杆"), 3));
    EXPECT_EQ(VerticalText(QStringLiteral("A")), std::make_pair(QStringLiteral("A"), 1));
    EXPECT_EQ(VerticalText(QString()).second, 0);
}
