// Invariant: the project overview tells exactly the new work of the page it reads (line
// lengths by voltage, poles by length, towers, transformers, crossings and guy wires), lands
// in the frame of the clicked sheet, never adds a second frame or blanks an overview because
// a band caught nothing, and stops with the library's own words when a code is missing.
#include "quantities/project_overview.h"

#include "quantities_fixture.h"

#include <gtest/gtest.h>

namespace {

using qfix::PageBuilder;

// Checks the text BuildProjectOverview writes for a page of templates and where it puts that text.
// The page tests share the OverviewTest fixture: they place templates with PageBuilder, then call
// run, which hands the page, library folder, fake catalogue, main-material list and frame template
// to the builder and returns its result. Where a test uses addFrameToPage, that call comes first,
// because later checks address records by number and expect the overview slot at record 2. A
// parameterized table covers the voltage rules, and two plain tests at the end cover the number
// helpers without a page.
const QString kTestTemplate =
    QStringLiteral("1、&kV10\r\n2、&kV400\r\n3、&TQGK采用双杆式台架；\r\n4、&KYGK\r\n拉线&LX根\r\n");
// In these lists the first field is the template name, which has to exist in the library folder,
// the fourth is the material code looked up in the catalogue, and the fifth is the quantity.
const QString kLine10 = QStringLiteral("JKLYJ-10/70,普通土,,DX010,3*L,0");
const QString kLine400 = QStringLiteral("JKLYJ-1/70,普通土,,DX020,4*L,0");
// The fixture's catalogue has no rows for the pole and tower codes, and the runs still succeed:
// the length in the text follows the name, so Z-12 counts as 12m and Z4-10 as 10m.
const QString kPole12 = QStringLiteral("Z-12,普通土,,GT007,1G,0");
const QString kPole400 = QStringLiteral("Z4-10,普通土,,GT004,1G,0");
const QString kTower = QStringLiteral("T1-15,普通土,,TT001,1G,0");

// A text measured as 100 units a character and 300 a line, plus 100.
void fakeMeasure(ElementRecord& r) {
    // A text ending in a line break yields an empty last entry, which counts as a line: two
    // written lines give 3 * 300 + 100 = 1000 units of height.
    const QStringList lines = r.Text.split(QStringLiteral("\r\n"));
    qsizetype widest = 0;
    for (const QString& l : lines) widest = std::max(widest, l.size());
    const WorldPoint a = r.Points[1];
    const int w = int(widest) * 100, h = int(lines.size()) * 300 + 100;
    r.Box = {a.X, a.Y, a.X + w, a.Y - h};
}

struct OverviewTest : ::testing::Test {
    qfix::LibraryDir lib;
    qfix::FakeCatalog catalog;
    MainMaterialLines mains;
    PageBuilder p;
    int SheetWidth = 42000, SheetHeight = 29700;
    std::optional<ElementList> frame;

    OverviewTest() {
        // Adding a name creates an empty file for it. run indexes the folder anew on each call, so
        // a test may add further templates until then.
        lib.add(QStringLiteral("2.线路"), QStringLiteral("JKLYJ-10/70"));
        lib.add(QStringLiteral("2.线路"), QStringLiteral("JKLYJ-1/70"));
        lib.add(QStringLiteral("1.杆型"), QStringLiteral("Z-12"));
        lib.add(QStringLiteral("1.杆型"), QStringLiteral("Z4-10"));
        lib.add(QStringLiteral("1.杆型"), QStringLiteral("T1-15"));
        catalog.add(QStringLiteral("DX010"), QStringLiteral("架空绝缘导线"), QStringLiteral("JKLYJ-10kV-70"), QStringLiteral("千米"));
        catalog.add(QStringLiteral("DX020"), QStringLiteral("架空绝缘导线"), QStringLiteral("JKLYJ-0.6/1kV-70"), QStringLiteral("千米"));
        frame = frameTemplate();
    }

    // A frame template: its file head (point 3 the centre), the frame block head and the
    // overview slot.
    static ElementList frameTemplate() {
        ElementList f;
        ElementRecord head;
        head.setPointCount(3);
        // Half of 42000 by 29700, so the template's coordinates count from the lower left corner
        // of one sheet.
        head.Points[3] = {21000, 14850};
        f.append(head);
        ElementRecord block;
        block.Kind = ElementKind::BlockHead;
        block.Text = QStringLiteral("图框");
        // Counts the block head itself and the slot after it; a further member of the frame would
        // have to raise it.
        block.LineStyle = 2;
        f.append(block);
        ElementRecord slot;
        slot.Kind = ElementKind::Text;
        slot.Text = QStringLiteral("工程概况");
        slot.ObjectCode = ObjectMarker::OverviewSlot;
        slot.setPointCount(9);
        // The slot's X of 3600 reappears in the placement tests as 42000 + 3600 = 45600 on the
        // second sheet across.
        slot.Points[1] = {3600, 2875};
        slot.Box = {3600, 2875, 5000, 2425};
        f.append(slot);
        return f;
    }

    // Puts the frame on the page as group 1, the block head at record 1 and the slot at record 2
    // if nothing was placed before. PageBuilder's head creates a template head, so the kind is
    // changed afterwards.
    void addFrameToPage() {
        const int h = p.head(QStringLiteral("图框"), 1, 2, 0);
        p.page[h].Kind = ElementKind::BlockHead;
        // Records count from 1: the file head is 1, the block head 2 and the slot 3.
        ElementRecord slot = frame->Items[3];
        slot.GroupNo = 1;
        p.add(slot);
    }

    // An absent scope means the whole page, while a list names the record numbers a band caught.
    // The default click lies on the first sheet across, since 20000 is below the sheet width of
    // 42000.
    OverviewResult run(std::optional<std::vector<int>> scope = std::nullopt, WorldPoint click = {20000, 100000},
                       const QString& tmpl = kTestTemplate) {
        TemplateFolders folders(lib.path());
        // The frame callback ignores the name it is asked for and returns the fixture's frame, so
        // resetting that member makes the template unavailable.
        OverviewEnvironment env{folders, catalog, mains, tmpl, [&](const QString&) { return frame; }, fakeMeasure};
        OverviewPage target{p.page, p.count, 122000, SheetWidth, SheetHeight};
        OverviewRequest request{click, std::move(scope), QStringLiteral("A3标准横放图框")};
        return BuildProjectOverview(target, request, env);
    }

    // Two spans of a new 10 kV line with three Z-12 poles, as in a drawn branch.
    void tenKvBranch() {
        // Each pole and each span adds three records. After a frame at records 1 and 2, the first
        // pole takes 3 to 5, the first span 6 to 8, and so on up to 17; the band and
        // marked-quantity tests rely on these numbers.
        p.pole(kPole12, 10, {10000, 100000}, QStringLiteral("1#"));
        p.span(kLine10, 10, {10000, 100000}, {15000, 100000}, QStringLiteral("50m"));
        p.pole(kPole12, 20, {15000, 100000}, QStringLiteral("2#"));
        p.span(kLine10, 20, {15000, 100000}, {22000, 100000}, QStringLiteral("70m"));
        p.pole(kPole12, 20, {22000, 100000}, QStringLiteral("3#"));
    }
};

TEST_F(OverviewTest, ANewBranchGivesItsLengthAndPolesAndDropsEmptyItems) {
    addFrameToPage();
    tenKvBranch();
    const OverviewResult r = run();
    ASSERT_TRUE(r.stopMessage.isEmpty()) << r.stopMessage.toStdString();
    // The labels 50m and 70m add up to 120 m, or 0.12 km; the 3 in the quantity 3*L does not
    // multiply the length. Items with nothing to tell vanish with their fixed words, but the guy
    // wire line stays even at 0.
    EXPECT_EQ(r.text, QStringLiteral("1、新建10kV线路0.12km，共用12m电杆3根。\r\n拉线0根\r\n"));
    EXPECT_FALSE(r.frameAdded);
    EXPECT_EQ(r.slotsFilled, 1);
    EXPECT_EQ(p.page[2].Text, r.text);
}

TEST_F(OverviewTest, ATowerTurnsThePoleSentenceIntoAList) {
    addFrameToPage();
    tenKvBranch();
    p.pole(kTower, 20, {23000, 100000}, QStringLiteral("4#"));
    EXPECT_EQ(run().text.section(QStringLiteral("\r\n"), 0, 0),
              QStringLiteral("1、新建10kV线路0.12km，共用电杆4根；其中：12m杆3根，铁塔1基"));
}

TEST_F(OverviewTest, OnlyTowersGiveAListOfTowersAlone) {
    addFrameToPage();
    p.pole(kTower, 10, {10000, 100000}, QStringLiteral("1#"));
    p.span(kLine10, 10, {10000, 100000}, {15000, 100000}, QStringLiteral("50m"));
    EXPECT_EQ(run().text.section(QStringLiteral("\r\n"), 0, 0),
              QStringLiteral("1、新建10kV线路0.05km，共用电杆1根；其中：铁塔1基"));
}

TEST_F(OverviewTest, RebuiltLinesAndThe400VItemMovesUp) {
    addFrameToPage();
    p.pole(kPole400, 10, {10000, 100000}, QStringLiteral("1#"));
    p.span(kLine400, 10, {10000, 100000}, {14000, 100000}, QStringLiteral("40m"), 20);
    p.pole(kPole400, 20, {14000, 100000}, QStringLiteral("2#"));
    // The dotted style marks this span as rebuilt although its status is the same as the first
    // one's. Both spans are drawn 4000 units long, yet count as 40 and 45 m, so the label decides
    // the length.
    p.span(kLine400, 20, {14000, 100000}, {18000, 100000}, QStringLiteral("45m"), 20, 12, LineStyleCode::Dot);
    const OverviewResult r = run();
    // The template numbers the 400 V paragraph 2; it becomes 1 because the empty 10 kV item before
    // it is dropped.
    EXPECT_EQ(r.text, QStringLiteral("1、新建400V线路0.04km，改造400V线路0.045km，共用10m电杆2根。\r\n拉线0根\r\n"));
}

TEST_F(OverviewTest, OnlyRebuiltTenKvLinesBeginWithTheRebuildClause) {
    addFrameToPage();
    p.span(kLine10, 10, {10000, 100000}, {15000, 100000}, QStringLiteral("50m"), 35, 12, LineStyleCode::Dot);
    EXPECT_EQ(run().text.section(QStringLiteral("\r\n"), 0, 0), QStringLiteral("1、，改造10kV线路0.05km"));
}

TEST_F(OverviewTest, IndoorTransformerDropsTheDoublePolePhrase) {
    addFrameToPage();
    lib.add(QStringLiteral("3.设备"), QStringLiteral("S11-M-200/10户内变"));
    catalog.add(QStringLiteral("BY200"), QStringLiteral("变压器"), QStringLiteral("S11-M-200/10"), QStringLiteral("台"));
    // This uses the same code and catalogue row as the pole-mounted case in the next test, so only
    // the template name tells an indoor transformer from one on a double pole.
    p.head(QStringLiteral("S11-M-200/10户内变,普通土,,BY200,1T,0"), 5, 1);
    EXPECT_EQ(run().text, QStringLiteral("1、安装S11-M-200/10户内变变压器1台；\r\n拉线0根\r\n"));
}

TEST_F(OverviewTest, PoleTransformerKeepsThePhraseAndBoxesCountBySizeText) {
    addFrameToPage();
    lib.add(QStringLiteral("3.设备"), QStringLiteral("S11-M-200/10杆上变台"));
    lib.add(QStringLiteral("3.设备"), QStringLiteral("JP柜"));
    catalog.add(QStringLiteral("BY200"), QStringLiteral("变压器"), QStringLiteral("S11-M-200/10"), QStringLiteral("台"));
    catalog.add(QStringLiteral("JP200"), QStringLiteral("低压综合配电箱"), QStringLiteral("JP-200"), QStringLiteral("台"));
    p.head(QStringLiteral("S11-M-200/10杆上变台,普通土,,BY200,1T,0"), 5, 1);
    // The box is named by the catalogue's size text JP-200, not by its template name, and the two
    // heads of quantity 1 add up to 2.
    p.head(QStringLiteral("JP柜,普通土,,JP200,1T,0"), 6, 1);
    p.head(QStringLiteral("JP柜,普通土,,JP200,1T,0"), 7, 1);
    EXPECT_EQ(run().text.section(QStringLiteral("\r\n"), 0, 0),
              QStringLiteral("1、安装S11-M-200/10杆上变台变压器1台；安装JP-200配电箱2台；采用双杆式台架；"));
}

TEST_F(OverviewTest, TheTextLandsInTheClickedSheetAboveItsLowerEdge) {
    addFrameToPage();
    tenKvBranch();
    run(std::nullopt, {50000, 100000});
    const BoxRect b = p.page[2].Box;
    EXPECT_EQ(b.Left, 45600);
    // The value lies 2150 above 92300, which is 122000 less one sheet height of 29700.
    EXPECT_EQ(b.Bottom, 94450);
}

TEST_F(OverviewTest, APageWithoutFrameGetsOneOnTheClickedSheet) {
    tenKvBranch();
    const int before = p.count;
    const OverviewResult r = run(std::nullopt, {50000, 100000});
    ASSERT_TRUE(r.frameAdded);
    EXPECT_EQ(p.count, before + 2 + 1);   // the frame's two records and the reserve list
    EXPECT_EQ(p.page[before + 1].Kind, ElementKind::BlockHead);
    // The template's file head is not copied, so the block head is the first new record, and its
    // group number is its own record number.
    EXPECT_EQ(p.page[before + 1].GroupNo, before + 1);
    EXPECT_EQ(p.page[before + 2].Text, r.text);
    EXPECT_EQ(p.page[before + 2].Box.Left, 45600);
}

TEST_F(OverviewTest, ABandThatLeavesTheFrameOutAddsNoSecondFrame) {
    addFrameToPage();
    tenKvBranch();
    const int before = p.count;
    // These six records are the first pole and the first span, which gives 0.05 km and one pole.
    // The frame at records 1 and 2 lies outside the band but still has to be found.
    const OverviewResult r = run(std::vector<int>{3, 4, 5, 6, 7, 8});
    EXPECT_FALSE(r.frameAdded);
    EXPECT_EQ(p.count, before + 1);   // only the reserve list
    EXPECT_EQ(r.text, QStringLiteral("1、新建10kV线路0.05km，共用12m电杆1根。\r\n拉线0根\r\n"));
}

TEST_F(OverviewTest, ABandThatCaughtNothingReadsTheWholePage) {
    addFrameToPage();
    tenKvBranch();
    // An empty list differs from an absent scope, yet both have to read the whole page; taken
    // literally, it would leave only the guy wire line.
    const OverviewResult r = run(std::vector<int>{});
    EXPECT_EQ(r.text, QStringLiteral("1、新建10kV线路0.12km，共用12m电杆3根。\r\n拉线0根\r\n"));
}

TEST_F(OverviewTest, NoFrameTemplateStopsBeforeAnyChange) {
    frame.reset();
    tenKvBranch();
    // A full copy, so that the comparison after the stop also catches a record changed in place.
    const ElementList before = p.page;
    const OverviewResult r = run();
    EXPECT_EQ(r.stopMessage, kNoFrameTemplate);
    EXPECT_EQ(p.page.Items, before.Items);
}

TEST_F(OverviewTest, AMissingLineCodeNamesCodeAndFile) {
    addFrameToPage();
    p.span(QStringLiteral("JKLYJ-10/70,普通土,,DX999,3*L,0"), 10, {1000, 100000}, {5000, 100000}, QStringLiteral("40"));
    // The message shows the name with a full-width slash, the form template names take as file
    // names in the library.
    EXPECT_EQ(run().stopMessage, QStringLiteral("编码为：DX999--JKLYJ-10／70--不存在！"));
    // The slot keeps its placeholder, so the stop comes before the text is written.
    EXPECT_EQ(p.page[2].Text, QStringLiteral("工程概况"));
}

struct VoltageCase {
    // GoogleTest appends this to the test name, so it must be unique and hold only letters, digits
    // and underscores.
    const char* name;
    const char* spec;       // GG of the line's main code
    const char* quantity;   // the main quantity
    QStringList mainList;   // lines of the main-material list
    // Decides only when neither the main-material list, the class letter nor the catalogue's size
    // text does: 20 is still read as 400 V, 21 as 10 kV.
    int width;
    const char* expectedFirstLine;
};

// Gives the table rows the same page, library and catalogue as the other tests, built afresh for
// each row.
class LineVoltageTest : public OverviewTest, public ::testing::WithParamInterface<VoltageCase> {};

TEST_P(LineVoltageTest, DecidesTheParagraph) {
    const VoltageCase& c = GetParam();
    addFrameToPage();
    lib.add(QStringLiteral("2.线路"), QStringLiteral("LGJ-70/10"));
    catalog.add(QStringLiteral("LG070"), QStringLiteral("钢芯铝绞线"), QString::fromUtf8(c.spec));
    mains = MainMaterialLines(c.mainList);
    p.span(QStringLiteral("LGJ-70/10,普通土,,LG070,") + QString::fromUtf8(c.quantity) + QStringLiteral(",0"), 10,
           {1000, 100000}, {6000, 100000}, QStringLiteral("50"), c.width);
    EXPECT_EQ(run().text.section(QStringLiteral("\r\n"), 0, 0), QString::fromUtf8(c.expectedFirstLine));
}

// The rows pin the order of the rules pair by pair. A size text with 10KV wins over the thin width
// 20, and a V in the quantity wins over that size text. A listed main material in turn wins over
// the V, as the test after this table shows, but not for a bare LGJ line.
INSTANTIATE_TEST_SUITE_P(
    Overview, LineVoltageTest,
    ::testing::Values(
        VoltageCase{"capitals_10KV", "LGJ-70/10 10KV", "3*L", {}, 20, "1、新建10kV线路0.05km"},
        VoltageCase{"class_V_beats_spec", "LGJ-70/10 10KV", "3*LV", {}, 35, "1、新建400V线路0.05km"},
        VoltageCase{"bare_lgj_is_never_listed", "LGJ-70/10 10KV", "3*LV",
                    {QStringLiteral("\"缆线\",\"10kV\",\"LGJ-70/10\",\"LGJ-70/10\",1")}, 35,
                    "1、新建400V线路0.05km"},
        VoltageCase{"thin_line_without_spec", "LGJ-70/10", "3*L", {}, 20, "1、新建400V线路0.05km"},
        VoltageCase{"thick_line_without_spec", "LGJ-70/10", "3*L", {}, 21, "1、新建10kV线路0.05km"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OverviewTest, AListedMainMaterialDecidesOverTheClassLetter) {
    addFrameToPage();
    mains = MainMaterialLines({QStringLiteral("\"缆线\",\"10kV\",\"JKLYJ-1/70\",\"JKLYJ-1/70\",1")});
    // The V in 4*LV and the catalogue's 0.6/1kV both point to 400 V; the list entry alone makes
    // this a 10 kV line.
    p.span(QStringLiteral("JKLYJ-1/70,普通土,,DX020,4*LV,0"), 10, {1000, 100000}, {6000, 100000}, QStringLiteral("50"));
    EXPECT_EQ(run().text.section(QStringLiteral("\r\n"), 0, 0), QStringLiteral("1、新建10kV线路0.05km"));
}

TEST_F(OverviewTest, HorizontalGuyGivesOnePoleForItsLastConcretePole) {
    addFrameToPage();
    lib.add(QStringLiteral("4.拉线"), QStringLiteral("水平拉线GJ-50"));
    // Only codes in this list count as concrete poles of a guy, so JJ033 at the end of the guy's
    // materials is passed over and GT102 is the last one. Its 10m joins the placed Z4-10 to make
    // 2; taking GT101 would have given an 8m pole.
    catalog.poles = {MaterialRow{QStringLiteral("GT101"), QStringLiteral("水泥杆"), QStringLiteral("Φ150×8m"), {}, {}, {}, {}},
                     MaterialRow{QStringLiteral("GT102"), QStringLiteral("水泥杆"), QStringLiteral("Φ190×10m"), {}, {}, {}, {}}};
    catalog.add(QStringLiteral("GT102"), QStringLiteral("水泥杆"), QStringLiteral("Φ190×10M"));
    catalog.plates = {MaterialRow{QStringLiteral("DP6"), QStringLiteral("底盘"), QStringLiteral("DP-6"), {}, {}, {}, {}}};
    p.pole(kPole400, 10, {1000, 100000}, QStringLiteral("1#"));
    p.span(kLine400, 10, {1000, 100000}, {5000, 100000}, QStringLiteral("40"), 20);
    p.head(QStringLiteral("水平拉线GJ-50,普通土,,GY003,1G,0,GT101[1G,GT102[1G,JJ033[1G"), 10, 1);
    // Two Z4-10 from the pole and the derived Z-10 from the guy's last concrete pole.
    EXPECT_EQ(run().text,
              QStringLiteral("1、新建400V线路0.04km，共用10m电杆2根。\r\n拉线1根\r\n"));
}

TEST_F(OverviewTest, GuyTemplatesWithoutConcretePolesInTheLibraryStop) {
    addFrameToPage();
    lib.add(QStringLiteral("4.拉线"), QStringLiteral("水平拉线GJ-50"));
    // The catalogue's list of concrete poles is empty here. Other tests run with it empty as well,
    // so it is needed only once a horizontal guy is on the page.
    p.head(QStringLiteral("水平拉线GJ-50,普通土,,GY003,1G,0,GT101[1G"), 10, 1);
    EXPECT_EQ(run().stopMessage, QStringLiteral("分类：砼杆不存在！"));
}

TEST_F(OverviewTest, MarkedQuantitiesAreWorthNothing) {
    addFrameToPage();
    tenKvBranch();
    // Record 3 is the head of the branch's first pole, after the two frame records. Y1G has no
    // leading number and counts as 0, so two of the three poles remain.
    p.page[1 + 2].Text = QStringLiteral("Z-12,普通土,,GT007,Y1G,0");
    EXPECT_EQ(run().text.section(QStringLiteral("\r\n"), 0, 0), QStringLiteral("1、新建10kV线路0.12km，共用12m电杆2根。"));
}

TEST_F(OverviewTest, TemplatesWithoutAStatusAreNewWork) {
    addFrameToPage();
    // The last argument sets status 0 in place of PageBuilder's default 12; both count as new.
    p.pole(kPole12, 10, {10000, 100000}, QStringLiteral("1#"), 0);
    p.span(kLine10, 10, {10000, 100000}, {15000, 100000}, QStringLiteral("50m"), 35, 0);
    EXPECT_EQ(run().text.section(QStringLiteral("\r\n"), 0, 0), QStringLiteral("1、新建10kV线路0.05km，共用12m电杆1根。"));
}

TEST_F(OverviewTest, OnlyNewWorkIsTold) {
    addFrameToPage();
    p.pole(kPole12, 10, {10000, 100000}, QStringLiteral("1#"), ConstructionStatus::Existing);
    p.span(kLine10, 10, {10000, 100000}, {15000, 100000}, QStringLiteral("50m"), 35, ConstructionStatus::Existing);
    // With every numbered item dropped, the guy wire line stands alone.
    EXPECT_EQ(run().text, QStringLiteral("拉线0根\r\n"));
}

TEST_F(OverviewTest, APoleOnALineOfAnotherGroupTakesThatLinesVoltage) {
    addFrameToPage();
    lib.add(QStringLiteral("9.其它"), QStringLiteral("杆号牌"));
    p.span(kLine10, 10, {10000, 100000}, {15000, 100000}, QStringLiteral("50m"));
    p.head(QStringLiteral("杆号牌,普通土,,PH1,1G,0"), 40, 1);
    // The pole shares no group with the line and another template stands between them in the
    // records; what links them is its position, X 12000 on a span running from 10000 to 15000.
    p.pole(kPole12, 30, {12000, 100000}, QStringLiteral("1#"));
    EXPECT_EQ(run().text.section(QStringLiteral("\r\n"), 0, 0), QStringLiteral("1、新建10kV线路0.05km，共用12m电杆1根。"));
}

TEST(OverviewText, KilometresAreWrittenShort) {
    EXPECT_EQ(KilometresText(120), QStringLiteral("0.12"));
    EXPECT_EQ(KilometresText(2000), QStringLiteral("2"));
    // Metres become kilometres rounded to three decimals, 1.2345678 to 1.235, and trailing zeros
    // are dropped, so 2000 gives "2" and not "2.000".
    EXPECT_EQ(KilometresText(1234.5678), QStringLiteral("1.235"));
    EXPECT_EQ(KilometresText(0), QStringLiteral("0"));
}

TEST(OverviewText, LeadingNumbersReadAsTheOverviewReadsThem) {
    EXPECT_EQ(LeadingNumber(QStringLiteral("3*L")), 3);
    EXPECT_EQ(LeadingNumber(QStringLiteral("1G")), 1);
    // Reading stops at the first character that cannot belong to a number, and a text that starts
    // with a letter gives 0. That is how a marked quantity drops out of the counts, while a
    // leading blank or a minus sign is accepted.
    EXPECT_EQ(LeadingNumber(QStringLiteral("Y1G")), 0);
    EXPECT_EQ(LeadingNumber(QStringLiteral(" 45.5m")), 45.5);
    EXPECT_EQ(LeadingNumber(QStringLiteral("-2G")), -2);
}

}  // namespace
