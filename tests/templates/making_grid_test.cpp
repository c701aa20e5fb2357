// Invariant: the template-making grid shows every template head of a library file as a block
// and writes each block's list back into its own head (elevation "0", rows marked deleted and
// rows without item left out); a save that cannot be complete changes nothing; reference
// quantities come from the main material's parameter text; marks, added and inserted rows and
// pictures follow the rows they belong to.
#include "templates/making_grid.h"

#include "common/gbk.h"
#include "material_db_fixture.h"
#include "templates/adjust_grid.h"
#include "templates/material_catalog.h"

#include <QFile>

namespace {

// Checks the loading, editing and saving of the template-making grid against a fixture library of
// materials. Load tests turn head texts into an ElementList with recordsWith, load a grid from it
// and pass grid and records to BuildTemplateRecords, while the editing tests start from the
// hand-made grid of blocks(). Lists count from 1: the file head is record 1, the first template
// head record 2, its line member record 3, the second head record 4. Grid row 0 holds the
// captions, so the first block starts at row 1.
ElementList recordsWith(const QStringList& heads) {
    ElementList list;
    ElementRecord file;
    file.Kind = ElementKind::HeaderRecord;
    file.Text = "file";
    list.append(file);
    for (const QString& t : heads) {
        ElementRecord h;
        h.Kind = ElementKind::TemplateHead;
        h.Text = t;
        list.append(h);
        ElementRecord member;
        member.Kind = ElementKind::Line;
        list.append(member);
    }
    // The file head's LineStyle carries the record count, so it can be set only once everything is
    // appended: 3 for one head, 5 for two.
    list[1].LineStyle = std::int16_t(list.Count);
    return list;
}

// Both bases matter: the fixture builds the databases in its constructor, before the test body
// runs, and each test gets its own temporary folder, so a scratch file left by one load cannot
// reach another test.
struct MakingGridTest : ::testing::Test, MaterialDbFixture {
    MakingLoad load(const ElementList& records) {
        MaterialCatalog catalog(library);
        return LoadTemplateGrid(records, catalog, appDir());
    }
};

TEST_F(MakingGridTest, RoundTripOfOneHead) {
    using namespace MakingColumn;
    // One head covers several spellings at once: a leading minus on the main quantity, an
    // elevation other than 0, an own-item mark, a formula as quantity, a code the library lacks
    // and a trailing comma. The comma adds no row: captions, main row and three entries make 5.
    const ElementList records =
        recordsWith({QStringLiteral("杆A,坚土,,A001,-2G,3.5,B002[-2G,B003[L*2,C3[2M,")});
    const MakingLoad l = load(records);
    ASSERT_TRUE(l.ok) << l.error.toStdString();
    const MakingGrid& g = l.grid;
    ASSERT_EQ(g.rowCount(), 5);
    // "-2G" is split over columns: the number goes to Quantity and the letter G becomes the class.
    // The minus earns the main row no mark of its own, whereas on entry B002 it becomes the own
    // mark.
    EXPECT_EQ(g.at(1, Quantity), "2");
    EXPECT_EQ(g.at(1, Class), QStringLiteral("计工"));
    EXPECT_EQ(g.at(1, Soil), QStringLiteral("坚土"));
    EXPECT_EQ(g.at(1, TemplateName), QStringLiteral("杆A"));
    // Position holds the index of the head record the block came from, which is how a row finds
    // its head again.
    EXPECT_EQ(g.at(1, Position), "2");
    EXPECT_EQ(g.at(2, Quantity), "2");
    EXPECT_EQ(g.at(2, Own), kOwnMark);
    EXPECT_EQ(g.at(2, Class), QStringLiteral("计工"));
    EXPECT_EQ(g.at(2, Reference), "2");    // 横担 L63*6 of the pole's parameter text
    EXPECT_EQ(g.at(3, Quantity), "L*2");
    // "L*2" ends in no class letter, so the whole text stays the quantity and the class is empty;
    // "2M" on C3 gives the other class.
    EXPECT_EQ(g.at(3, Class), QString());
    EXPECT_EQ(g.at(3, Reference), "-1");   // 抱箍 U16
    EXPECT_EQ(g.at(4, Name), "C3");
    EXPECT_EQ(g.at(4, Class), QStringLiteral("无工"));
    // A block's main row carries connector "2" and its last row "4"; row 4 is both the last entry
    // and the end of the grid.
    EXPECT_EQ(g.styles[1].connector, "2");
    EXPECT_EQ(g.styles[4].connector, "4");
    EXPECT_EQ(g.styles[1].save, "bc");
    EXPECT_TRUE(g.styles[2].save.isEmpty());

    const MakingSave s = BuildTemplateRecords(g, records, 1);
    ASSERT_TRUE(s.ok);
    // Against the text loaded, the main quantity loses its minus, 3.5 becomes 0 and the trailing
    // comma goes, while the entries come back letter for letter.
    EXPECT_EQ(s.records[2].Text, QStringLiteral("杆A,坚土,,A001,2G,0,B002[-2G,B003[L*2,C3[2M"));
    EXPECT_EQ(s.records[1].Text, QStringLiteral("杆A"));
    EXPECT_EQ(s.records[3], records[3]);   // members untouched

    // The parameter text of the main material is left in the scratch file.
    QFile scratch(dir.filePath(QStringLiteral("图标/clgl.ini")));
    // The scratch file is GBK, so the bytes are decoded before the search; compared raw, the
    // Chinese names would not match.
    ASSERT_TRUE(scratch.open(QIODevice::ReadOnly));
    EXPECT_TRUE(fromGbk(scratch.readAll()).contains(QStringLiteral("FSCL1=抱箍,U16,-1")));
}

TEST_F(MakingGridTest, TwoHeadsEachGetTheirOwnListAndTheFileHeadTheSavedBlocksName) {
    using namespace MakingColumn;
    // The heads stand at records 2 and 4 with a line member after each, so a list written back by
    // block number instead of record index would land on a member.
    const ElementList records = recordsWith({QStringLiteral("甲,,,A001,1,0,B002[1"), QStringLiteral("乙,,,A002,1,0,B003[2")});
    MakingLoad l = load(records);
    ASSERT_TRUE(l.ok);
    ASSERT_EQ(l.grid.rowCount(), 5);
    EXPECT_EQ(l.grid.styles[3].connector, "2");
    // Only the second block is edited, so the unchanged text of record 2 shows that the two lists
    // are not mixed up.
    l.grid.at(4, Quantity) = "5";
    const MakingSave s = BuildTemplateRecords(l.grid, records, 3);
    ASSERT_TRUE(s.ok);
    EXPECT_EQ(s.records[2].Text, QStringLiteral("甲,,,A001,1,0,B002[1"));
    EXPECT_EQ(s.records[4].Text, QStringLiteral("乙,,,A002,1,0,B003[5"));
    EXPECT_EQ(s.records[1].Text, QStringLiteral("乙"));
    // Saving from an entry row names the file by that entry's block.
    EXPECT_EQ(BuildTemplateRecords(l.grid, records, 4).records[1].Text, QStringLiteral("乙"));
}

TEST_F(MakingGridTest, RefusedSavesLeaveEveryHeadAsItWas) {
    using namespace MakingColumn;
    // The first head has exactly six fields and an empty list; the second has one field and no
    // material, so its main row has no unit.
    const ElementList records = recordsWith({QStringLiteral("甲,,,A001,1,0"), QStringLiteral("short")});
    MakingLoad l = load(records);
    ASSERT_TRUE(l.ok);
    EXPECT_EQ(l.grid.at(2, Name), "short");   // fewer than six fields: the whole text shows
    MakingSave s = BuildTemplateRecords(l.grid, records, 1);
    EXPECT_FALSE(s.ok);
    EXPECT_EQ(s.message, kNeedsMainMaterial);
    // Filling in the unit is enough to get past the main material check, which lets the next save
    // reach the check for a template name.
    l.grid.at(2, Unit) = QStringLiteral("根");
    l.grid.at(1, TemplateName).clear();
    s = BuildTemplateRecords(l.grid, records, 1);
    EXPECT_EQ(s.message, kNeedsTemplateName);
    // A refused save hands back an empty list, not a half-changed copy, so a caller must look at
    // ok before using the records.
    EXPECT_EQ(s.records.Count, 0);
}

TEST_F(MakingGridTest, UnknownMainCodeWithSixFieldsShowsTheCode) {
    using namespace MakingColumn;
    // ZZ9 is not among the fixture's materials. The code stands in for the name, and the soil
    // stays empty although the head names one.
    const MakingLoad l = load(recordsWith({QStringLiteral("T,坚土,,ZZ9,1,0")}));
    ASSERT_TRUE(l.ok);
    EXPECT_EQ(l.grid.at(1, Name), "ZZ9");
    EXPECT_TRUE(l.grid.at(1, Unit).isEmpty());
    EXPECT_TRUE(l.grid.at(1, Soil).isEmpty());
}

TEST_F(MakingGridTest, LoadingStopsOnTooManyRowsAndOnABadParameterText) {
    // Captions, the main row and 499 entries would make 501 rows, which is over what the grid
    // takes.
    QString big = QStringLiteral("T,,,A001,1,0");
    for (int i = 0; i < 499; ++i) big += ",B002[1";
    MakingLoad l = load(recordsWith({big}));
    EXPECT_FALSE(l.ok);
    EXPECT_EQ(l.error, kFormatErrorText);
    // The library row BAD has an accessory line with two parts instead of three. The load fails at
    // the first entry, after the main row is in, so captions and main row are the 2 rows left.
    l = load(recordsWith({QStringLiteral("T,,,BAD,1,0,B002[1")}));
    EXPECT_FALSE(l.ok);
    EXPECT_EQ(l.error, kFormatErrorText);
    EXPECT_EQ(l.grid.rowCount(), 2);   // the rows filled so far stay
}

TEST_F(MakingGridTest, CivilFieldsStayBehindTheirHeadsList) {
    using namespace MakingColumn;
    // The part from the first "?" belongs to the head, not to entry B002: the entry must still be
    // read as "1G" to get its class, and "?1?2" must return to the end of the list.
    const ElementList records = recordsWith({QStringLiteral("人孔,,,A001,1,0,B002[1G?1?2")});
    const MakingLoad l = load(records);
    ASSERT_TRUE(l.ok);
    EXPECT_EQ(l.grid.at(2, Class), QStringLiteral("计工"));
    EXPECT_EQ(BuildTemplateRecords(l.grid, records, 1).records[2].Text, QStringLiteral("人孔,,,A001,1,0,B002[1G?1?2"));
}

TEST_F(MakingGridTest, WriteGoesThroughATemporaryFile) {
    const ElementList records = recordsWith({QStringLiteral("甲,,,A001,1,0")});
    const MakingLoad l = load(records);
    const MakingSave s = BuildTemplateRecords(l.grid, records, 1);
    const QString path = dir.filePath(QStringLiteral("元素/1.杆型/甲.mx"));
    QDir().mkpath(QFileInfo(path).absolutePath());
    // The result holds an error only on failure, so an empty optional means the file was written.
    EXPECT_FALSE(WriteMadeTemplate(path, s).has_value());
    const LoadedTemplate back = LoadTemplateFile(path);
    ASSERT_TRUE(back.ok);
    EXPECT_EQ(back.records[2].Text, s.records[2].Text);
    // An ordinary file takes the place of a folder here, so nothing can be created beneath it and
    // the write has to report an error.
    QFile blocker(dir.filePath("blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_TRUE(WriteMadeTemplate(dir.filePath("blocker/x.mx"), s).has_value());
}

// Builds two blocks without a library: rows 1 to 3 belong to head record 2, rows 4 and 5 to head
// record 4. Reference and quantity start equal, so a test that wants to tell them apart must
// change one first.
MakingGrid blocks() {
    using namespace MakingColumn;
    MakingGrid g;
    g.appendRow(MakingCaptions());
    const auto row = [&](bool main, const char* pos, const char16_t* name, const char* ref) {
        MakingRow r{};
        r[MainFlag] = main ? "1" : "0";
        r[DeletedFlag] = "0";
        r[Position] = pos;
        r[Name] = QString::fromUtf16(name);
        r[Reference] = r[Quantity] = ref;
        g.appendRow(r);
    };
    row(true, "2", u"水泥杆", "1");
    row(false, "2", u"横担", "3");
    row(false, "2", u"抱箍", "2");
    row(true, "4", u"导线", "1");
    row(false, "4", u"线夹", "6");
    // Rows appended by hand have no styles yet, so connectors and marks can be checked only after
    // this pass.
    RestyleRows(g, BlockTest::MainRows);
    return g;
}

TEST(MakingGridEditing, DeletedMarkAndBackRestoreTheReference) {
    using namespace MakingColumn;
    MakingGrid g = blocks();
    // Quantity and reference now differ, 5 against 3, so the 3 that returns after the second
    // toggle must come from the reference; the typed 5 is lost.
    g.at(2, Quantity) = "5";
    ToggleDeleted(g, 2);
    EXPECT_EQ(g.at(2, Quantity), kDeletedQuantity);
    EXPECT_EQ(g.at(2, DeletedFlag), "1");
    EXPECT_EQ(g.styles[2].replace, "wrong");
    EXPECT_TRUE(g.styles[2].italicName);
    ToggleDeleted(g, 2);
    EXPECT_EQ(g.at(2, Quantity), "3");
    EXPECT_EQ(g.styles[2].replace, "right");
    ToggleDeleted(g, 1);   // a main row has no deleted mark
    EXPECT_EQ(g.at(1, DeletedFlag), "0");
    ToggleOwn(g, 3);
    EXPECT_EQ(g.at(3, Own), kOwnMark);
    ToggleOwn(g, 3);
    EXPECT_TRUE(g.at(3, Own).isEmpty());
}

TEST(MakingGridEditing, BlockClassReachesTheBlockOnly) {
    using namespace MakingColumn;
    MakingGrid g = blocks();
    // The new row becomes row 6 and carries the last block's position, so a class chosen on row 4
    // reaches it as well as row 5.
    AppendMakingRow(g);
    ChooseMakingClass(g, 4, QStringLiteral("10kV"));
    EXPECT_EQ(g.at(5, Class), QStringLiteral("10kV"));
    EXPECT_EQ(g.at(6, Class), QStringLiteral("10kV"));   // the appended row belongs to the last block
    EXPECT_TRUE(g.at(2, Class).isEmpty());
    // This class stays on the main row, while the one chosen next spreads to the whole block, so
    // spreading depends on the class and not only on the row.
    ChooseMakingClass(g, 1, QStringLiteral("计工"));
    EXPECT_TRUE(g.at(2, Class).isEmpty());
    ChooseMakingClass(g, 1, QStringLiteral("台区"));
    EXPECT_EQ(g.at(3, Class), QStringLiteral("台区"));
    EXPECT_EQ(g.at(5, Class), QStringLiteral("10kV"));
}

TEST(MakingGridEditing, InsertedRowsJoinTheirBlockAndMovedDeletedRowsStayDeleted) {
    using namespace MakingColumn;
    MakingGrid g = blocks();
    // Row 3 is deleted before the insertion, which pushes it to row 4; mark, quantity and style
    // must all move with it.
    ToggleDeleted(g, 3);
    ASSERT_TRUE(InsertMakingRow(g, 1));
    ASSERT_EQ(g.rowCount(), 7);
    EXPECT_TRUE(g.at(2, Name).isEmpty());
    EXPECT_EQ(g.at(2, Position), "2");
    EXPECT_EQ(g.at(4, Quantity), kDeletedQuantity);
    EXPECT_EQ(g.styles[4].replace, "wrong");   // the moved row still shows it is deleted
    EXPECT_TRUE(g.styles[4].italicName);
    EXPECT_EQ(g.styles[4].connector, "4");
    // An inserted row is told apart by "bc0" where a main row has "bc".
    EXPECT_EQ(g.styles[2].save, "bc0");
    AppendMakingRow(g);
    EXPECT_EQ(g.at(7, Position), "4");
    EXPECT_FALSE(g.styles[7].styled);
    EXPECT_FALSE(InsertMakingRow(g, 1));   // an empty row is already waiting at the end

    MakingGrid s = blocks();
    s.at(1, Name) = QStringLiteral("跨越架");
    EXPECT_FALSE(MakingSoilComboOpens(s, 1, Soil));
    EXPECT_TRUE(MakingSoilComboOpens(s, 1, Quantity) == false);
    s.at(1, Name) = QStringLiteral("铁塔");
    EXPECT_TRUE(MakingSoilComboOpens(s, 1, Soil));
    EXPECT_FALSE(MakingSoilComboOpens(s, 2, Soil));
}

}  // namespace
