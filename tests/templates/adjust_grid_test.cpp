// Invariant: the adjust form's grid shows a placed template's material list field by field
// (names and units from the library, references from the library standard, class letters in
// their own column) and writes back exactly the list it loaded when nothing was edited; the
// save goes only into the head it was loaded from; meter boxes count their meters.
#include "templates/adjust_grid.h"

#include "material_db_fixture.h"
#include "templates/material_catalog.h"

namespace {

// Six head fields come first: template, soil, unit, main code, quantity with class letter,
// elevation. Each later field is code[quantity, where a leading minus marks an own row and a
// trailing letter is the class. B003[-4M therefore splits into own mark, 4 and 无工, while M-1[M1
// ends in a digit and has no class.
const QString kWorked = QStringLiteral("T-12,普通土,,A001,1G,0,B002[2G,B003[-4M,X7[D1G,M-1[M1");

// A new catalog is opened on the fixture's library for each load, so no test depends on names
// looked up by an earlier one.
struct AdjustGridTest : ::testing::Test, MaterialDbFixture {
    AdjustLoad load(const QString& list, const QString& standard) {
        MaterialCatalog catalog(library);
        return LoadData(list, standard, catalog);
    }
};

TEST_F(AdjustGridTest, WorkedExampleLoadsIntoSixRowsAndSavesTheSameText) {
    using namespace AdjustColumn;
    // The list serves as its own standard, so references and quantities agree in every row.
    // Caption, head and four entries make the six rows.
    const AdjustLoad l = load(kWorked, kWorked);
    ASSERT_TRUE(l.ok) << l.error.toStdString();
    const AdjustGrid& g = l.grid;
    ASSERT_EQ(g.rowCount(), 6);
    EXPECT_EQ(g.at(0, Name), QStringLiteral("名称规格"));
    EXPECT_EQ(g.at(1, Quantity), "1");
    EXPECT_EQ(g.at(1, Class), QStringLiteral("计工"));
    EXPECT_EQ(g.at(1, Soil), QStringLiteral("普通土"));
    EXPECT_EQ(g.at(1, Elevation), "0");
    EXPECT_EQ(g.at(1, Name), QStringLiteral("水泥杆 Φ190×12m"));
    EXPECT_EQ(g.at(1, Unit), QStringLiteral("根"));
    EXPECT_EQ(g.at(1, Reference), "1");
    EXPECT_EQ(g.at(3, Quantity), "4");
    EXPECT_EQ(g.at(3, Own), kOwnMark);
    EXPECT_EQ(g.at(3, Class), QStringLiteral("无工"));
    EXPECT_EQ(g.at(3, Reference), "4");
    EXPECT_EQ(g.at(4, Quantity), "D1");
    EXPECT_EQ(g.at(4, Class), QStringLiteral("计工"));
    EXPECT_EQ(g.at(4, Name), "X7");   // a quota item is not a material: its code shows
    EXPECT_EQ(g.at(5, Quantity), "M1");
    EXPECT_EQ(g.at(5, Class), QString());
    // Saving has to put back together what loading split up: the minus from the Own column, the
    // letter from Class and the head's fields in their old order. A field that is changed on
    // loading but not restored on saving shows up here.
    EXPECT_EQ(SaveDataText(g), kWorked);
}

// With no standard the head falls back to its main code, A001, even though the library knows a
// name for it, and the unit is the list's own third field, empty here.
TEST_F(AdjustGridTest, MissingStandardShowsTheMainCodeAndEveryEntryBlue) {
    using namespace AdjustColumn;
    const AdjustLoad l = load(kWorked, QString());
    ASSERT_TRUE(l.ok);
    EXPECT_EQ(l.grid.at(1, Name), "A001");
    EXPECT_EQ(l.grid.at(1, Unit), QString());
    EXPECT_TRUE(l.grid.isAdded(2));
    EXPECT_TRUE(l.grid.isAdded(3));
    // A standard that is shorter than the placed list leaves the extra rows blue only.
    const AdjustLoad shorter = load(kWorked, QStringLiteral("T-12,普通土,,A001,1G,0,B002[2G"));
    EXPECT_FALSE(shorter.grid.isAdded(2));
    EXPECT_TRUE(shorter.grid.isAdded(3));
}

// Four fields are enough for a head, with the unit read from the third and the name from the
// fourth. Two fields leave nothing to show, so the load fails with the plain format error.
TEST_F(AdjustGridTest, ShortListsLoadAsAnEmptyHeadOrFail) {
    using namespace AdjustColumn;
    const AdjustLoad four = load(QStringLiteral("A,B,C,D"), QString());
    ASSERT_TRUE(four.ok);
    EXPECT_EQ(four.grid.rowCount(), 2);
    EXPECT_EQ(four.grid.at(1, Name), "D");
    EXPECT_EQ(four.grid.at(1, Unit), "C");
    const AdjustLoad two = load(QStringLiteral("A,B"), QString());
    EXPECT_FALSE(two.ok);
    EXPECT_EQ(two.error, kFormatErrorText);
}

TEST_F(AdjustGridTest, MissingLibraryIsAFormatErrorThatNamesTheCause) {
    // The catalog is built on a path with no file behind it. The failure surfaces in LoadData as
    // the usual format error text, followed by words that name the material library.
    MaterialCatalog catalog(dir.filePath("nowhere.pck"));
    const AdjustLoad l = LoadData(kWorked, kWorked, catalog);
    EXPECT_FALSE(l.ok);
    EXPECT_TRUE(l.error.startsWith(kFormatErrorText));
    EXPECT_TRUE(l.error.contains(QStringLiteral("材料库")));
}

TEST_F(AdjustGridTest, SavingKeepsCivilFieldsAndDropsRowsWithoutAnItem) {
    using namespace AdjustColumn;
    // The tail ?1?2.5?3 has no column checked here, yet it has to survive an edit of the quantity:
    // 2G?1?2.5?3 becomes 3G?1?2.5?3. Code that rebuilds an entry from quantity and class alone
    // would lose it.
    const QString civil = QStringLiteral("人孔,普通土,,A001,1G,0,B002[2G?1?2.5?3");
    AdjustLoad l = load(civil, civil);
    ASSERT_TRUE(l.ok);
    EXPECT_EQ(l.grid.at(2, Quantity), "2");
    EXPECT_EQ(l.grid.at(2, Class), QStringLiteral("计工"));
    // The blank row has no code, so writing it out would leave a broken entry in the list. Saving
    // skips it.
    l.grid.rows.push_back(AdjustRow{});   // an added row that never got an item
    l.grid.at(2, Quantity) = "3";
    EXPECT_EQ(SaveDataText(l.grid), QStringLiteral("人孔,普通土,,A001,1G,0,B002[3G?1?2.5?3"));
}

// The comma at the end produces one empty field, which has no bracket and so ends the entries, and
// the saved text comes back without that comma. In the second list XYZ ends them in the same way,
// so B003 after it is not loaded although it is well formed.
TEST_F(AdjustGridTest, TrailingCommaAddsNoRowAndEntriesEndAtTheFirstFieldWithoutBracket) {
    const AdjustLoad l = load(QStringLiteral("T,,,A001,1,0,B002[1,"), QString());
    EXPECT_EQ(l.grid.rowCount(), 3);
    EXPECT_EQ(SaveDataText(l.grid), QStringLiteral("T,,,A001,1,0,B002[1"));
    const AdjustLoad cut = load(QStringLiteral("T,,,A001,1,0,B002[1,XYZ,B003[3"), QString());
    EXPECT_EQ(cut.grid.rowCount(), 3);
}

TEST_F(AdjustGridTest, MeterBoxCountsItsMetersRoundingHalfToEven) {
    const QString box = QStringLiteral("表箱,,,E001,1,0,E002[2.5,E003[1");
    AdjustLoad l = load(box, box);
    ASSERT_TRUE(l.ok);
    // The running total is rounded after each addition. Adding everything first would give 3.5,
    // which rounds to 4, and so would rounding 2.5 up to 3 before adding 1.
    EXPECT_EQ(MeterTotal(l.grid), 3);   // round(0 + 2.5) = 2, then 2 + 1
    // Only caption and head are left. A meter box without meters counts 0, whereas the pole below
    // gives no value at all, so callers can tell an empty box from a template that is no box.
    l.grid.rows.resize(2);
    EXPECT_EQ(MeterTotal(l.grid), 0);
    const AdjustLoad pole = load(kWorked, kWorked);
    EXPECT_FALSE(MeterTotal(pole.grid).has_value());

    ElementList page;
    const auto add = [&](int kind, const QString& text) {
        ElementRecord r;
        r.Kind = std::int16_t(kind);
        r.Text = text;
        page.append(r);
    };
    add(ElementKind::TemplateHead, "a");
    add(ElementKind::Text, "X-12");
    add(ElementKind::Text, QStringLiteral("表箱"));
    add(ElementKind::Line, "1-2");
    add(ElementKind::TemplateHead, "b");
    add(ElementKind::Text, "Y-3");
    // The total 3 replaces what stands before the dash, so X-12 becomes 3-12. Element 3 is a text
    // without a dash, element 4 has a dash but is a line, and element 6 lies behind the next
    // template head at 5, so none of them changes.
    EXPECT_EQ(MeterTextChanges(page, page.Count, 1, 3), (PageTextChanges{{2, "3-12"}}));
}

// A target remembers the page index, the element index and the template name it was taken from.
// The form can stay open while the page changes, so all three have to agree again before a save
// may write.
TEST_F(AdjustGridTest, TheTargetRefusesAnotherPageIndexOrHead) {
    ElementList page;
    for (int i = 1; i <= 3; ++i) {
        ElementRecord r;
        r.Kind = i == 2 ? ElementKind::TemplateHead : ElementKind::Line;
        r.GroupNo = i;
        r.Text = i == 2 ? kWorked : QString();
        page.append(r);
    }
    const AdjustTarget t = AdjustTarget::of(page, page.Count, 0, 2);
    ASSERT_TRUE(t.valid());
    EXPECT_TRUE(t.matches(page, page.Count, 0));
    EXPECT_FALSE(t.matches(page, page.Count, 1));       // another page is shown
    ElementList shifted = page;
    shifted.Items.erase(shifted.Items.begin() + 1);     // an element before it was removed
    // Count is kept apart from Items and has to be lowered by hand after the erase. The head has
    // moved from index 2 to 1, so a save by the old index would hit a line.
    --shifted.Count;
    EXPECT_FALSE(t.matches(shifted, shifted.Count, 0));
    ElementList renamed = page;
    renamed[2].Text = QStringLiteral("Z-15,,,A001,1,0");
    EXPECT_FALSE(t.matches(renamed, renamed.Count, 0));
    ElementList edited = page;   // a page-wide command changed its list: still the same head
    // Soil and quantity differ, but the text before the first comma is still T-12, and the name is
    // what identifies the head.
    edited[2].Text = QStringLiteral("T-12,坚土,,A001,3G,0");
    EXPECT_TRUE(t.matches(edited, edited.Count, 0));
    EXPECT_FALSE(AdjustTarget::of(page, page.Count, 0, 1).valid());   // not a template head
}

TEST(AdjustGestures, FoldersCombosAndEditorFollowTheCells) {
    const struct {
        const char16_t* name;
        QString folder;
    } folders[] = {{u"水泥杆", ElementFolder::Poles},       {u"铁塔", ElementFolder::Poles},
                   {u"拉线GJ-50", ElementFolder::GuyWires}, {u"钢芯铝绞线", ElementFolder::Lines},
                   {u"电力电缆", ElementFolder::Lines},     {u"变压器S11", ElementFolder::Equipment},
                   {u"电能计量箱", ElementFolder::Others}};
    // The folder is chosen from words found in the material name, so names with a size or type
    // attached, such as 拉线GJ-50 or 变压器S11, must still be recognised.
    for (const auto& f : folders) EXPECT_EQ(ReplacementFolder(QString::fromUtf16(f.name)), f.folder);

    // The arguments are the current quantity and the reference. A double click switches a non-zero
    // quantity to 0 and a 0 back to its reference; when the reference is empty or itself 0 it
    // gives 1, since the click would otherwise have no effect.
    EXPECT_EQ(TxtEditDoubleClicked("3", "2"), "0");
    EXPECT_EQ(TxtEditDoubleClicked("0", "2"), "2");
    EXPECT_EQ(TxtEditDoubleClicked("0", ""), "1");
    EXPECT_EQ(TxtEditDoubleClicked("0", "0"), "1");

    EXPECT_EQ(SoilIndex(QStringLiteral("坚土")), 1);
    EXPECT_EQ(SoilIndex(QStringLiteral("干砂坑")), 8);
    EXPECT_EQ(SoilIndex(QStringLiteral("砂土")), 0);
    EXPECT_EQ(ClassIndex(QStringLiteral("无工")), 5);
    EXPECT_EQ(ClassIndex("?"), 0);

    // Text in square brackets is taken as the drawing name when there is one, otherwise the whole
    // name is used. The slash in 10/70 turns into the full-width ／, which keeps the result a
    // single file name.
    EXPECT_EQ(InstallationDrawingName(QStringLiteral("杆A[ZJ-1]")), "ZJ-1");
    EXPECT_EQ(InstallationDrawingName("JKLYJ-10/70"), QStringLiteral("JKLYJ-10／70"));
    // Never a path outside the library: "/" becomes part of the name, "\\" and ".." are refused.
    EXPECT_FALSE(InstallationDrawingName("a[../../x]").contains(u'/'));
    EXPECT_EQ(InstallationDrawingName("a[..\\x]"), QString());
    EXPECT_EQ(InstallationDrawingName("a[..]"), QString());
}

// The order of the calls matters. 10kV on the head spreads to the entries; 计工 then changes the
// head alone, which shows because row 2 still holds 10kV. A class chosen on an entry stays in that
// row.
TEST(AdjustGestures, HeadRowClassReachesEveryEntryOnlyForBlockClasses) {
    using namespace AdjustColumn;
    AdjustGrid g;
    g.rows.assign(4, AdjustRow{});
    ChooseClass(g, 1, QStringLiteral("10kV"));
    EXPECT_EQ(g.at(3, Class), QStringLiteral("10kV"));
    ChooseClass(g, 1, QStringLiteral("计工"));
    EXPECT_EQ(g.at(1, Class), QStringLiteral("计工"));
    EXPECT_EQ(g.at(2, Class), QStringLiteral("10kV"));
    ChooseClass(g, 2, QStringLiteral("400V"));
    EXPECT_EQ(g.at(3, Class), QStringLiteral("10kV"));
}

// Rows 3 to 5 are each opened by a different cell: a quantity with a D mark, one with an M mark,
// and the own mark. Row 2 has none of these and stays closed.
TEST(AdjustGestures, PickListsOpenForTheHeadOwnModuleAndQuotaRowsOnly) {
    using namespace AdjustColumn;
    AdjustGrid g;
    g.rows.assign(6, AdjustRow{});
    g.at(3, Quantity) = "d2";
    g.at(4, Quantity) = "M1";
    g.at(5, Own) = kOwnMark;
    EXPECT_TRUE(PickListOpens(g, 1));
    EXPECT_FALSE(PickListOpens(g, 0));
    EXPECT_FALSE(PickListOpens(g, 2));   // a standard entry cannot be exchanged
    EXPECT_TRUE(PickListOpens(g, 3));
    // The mark is written in lower case, d2, and must be read like D2.
    EXPECT_EQ(PickKindOf(g, 3), PickKind::Quota);
    EXPECT_EQ(PickKindOf(g, 4), PickKind::Module);
    EXPECT_EQ(PickKindOf(g, 5), PickKind::Material);
    g.at(1, Name) = QStringLiteral("跨越架");
    // The soil list depends on the name in the head as well as on the row: 跨越架 keeps it closed,
    // 水泥杆 opens it, and an entry row has no soil to choose.
    EXPECT_FALSE(SoilComboOpens(g, 1, Soil));
    g.at(1, Name) = QStringLiteral("水泥杆");
    EXPECT_TRUE(SoilComboOpens(g, 1, Soil));
    EXPECT_FALSE(SoilComboOpens(g, 2, Soil));
}

}  // namespace
