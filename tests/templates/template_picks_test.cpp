// Invariant: the pick lists offer what the row may become (materials of its name then of its
// class, quota items, modules), narrow by typed mnemonic letters with Backspace taking a
// letter back, and a pick writes code, name and unit into the row only, after the question;
// a main-material pick replaces the block's entries by the standard sub-materials.
#include "templates/template_picks.h"

#include "material_db_fixture.h"
#include "support/scripted_prompts.h"
#include "templates/material_catalog.h"

#include <QFile>

namespace {

// Each test gets its own material library, quota database and program folder from
// MaterialDbFixture. Module files are not made up front: a test calls addModules() itself, so it
// can also look at the folder while it holds no modules.
struct PickTest : ::testing::Test, MaterialDbFixture {
    void addModules() {
        // The files stay empty. The module list is built from file names alone, so a name with the
        // .mx ending is all a module needs here. mkpath comes first because QFile::open creates a
        // file but not its folder.
        for (const QString& name : {QStringLiteral("M-1接地装置"), QStringLiteral("M-2杆号牌")}) {
            const QString path = dir.filePath(QStringLiteral("元素/A.工程模块/") + name + ".mx");
            QDir().mkpath(QFileInfo(path).absolutePath());
            QFile f(path);
            // A fatal assertion in a helper leaves only the helper. After a failed open the
            // calling test runs on, and its own expectations then fail too.
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
    }
};

TEST_F(PickTest, MaterialListHoldsTheNameThenTheClass) {
    MaterialCatalog catalog(library);
    // Only the row's code goes in. The catalogue finds the material's name from it, and both
    // strands of that name, B004 and B005, come before the rest of the class.
    const PickOpen open = OpenMaterialList(catalog, "B005");
    ASSERT_TRUE(open.opened);
    const QStringList lines = open.list.lines();
    // Fatal on purpose: the indexing below would run past the end of a shorter list.
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines[0], QStringLiteral("B004,钢绞线,GJ-50,吨"));
    EXPECT_EQ(lines[1], QStringLiteral("B005,钢绞线,1*7-2.6,2,kg"));
    // The selection is a 0-based index into the lines, so 1 is the row's own material, B005, and
    // not simply the top line.
    EXPECT_EQ(open.list.selected, 1);
    // Then every other "线材": the conductor; the strands are not listed twice.
    ASSERT_EQ(lines.size(), 2 + 1);
    EXPECT_EQ(lines[2].section(u',', 0, 0), QStringLiteral("W001"));
    // A set drops equal lines, so equal sizes prove that no line occurs twice.
    EXPECT_EQ(QSet<QString>(lines.begin(), lines.end()).size(), lines.size());
    EXPECT_FALSE(open.list.pink);

    MaterialCatalog again(library);
    // An unknown code yields neither a name nor a class to narrow by, so the whole material table
    // is offered instead of an empty list.
    const PickOpen unknown = OpenMaterialList(again, "NOPE");
    EXPECT_EQ(unknown.list.items.size(), MaterialDbFixture::materials().size());
}

TEST_F(PickTest, QuotaAndModuleListsSelectTheRowsItem) {
    const PickOpen q = OpenQuotaList(quota, "PT2-001");
    ASSERT_TRUE(q.opened);
    // The cast needs a selection that is not negative, which holds because PT2-001 is in the
    // database. A quota line is code, name and unit set apart by two blanks; the name may hold
    // single blanks itself.
    EXPECT_EQ(q.list.items[std::size_t(q.list.selected)].line, QStringLiteral("PT2-001  拉线制作 普通  组"));
    EXPECT_TRUE(q.list.pink);
    // A database that can't be read is reported through the result: the list stays unopened and
    // the error text is filled for the caller to show.
    EXPECT_FALSE(OpenQuotaList(dir.filePath("none.mdb"), "X").opened);
    EXPECT_FALSE(OpenQuotaList(dir.filePath("none.mdb"), "X").error.isEmpty());

    EXPECT_FALSE(OpenModuleList(appDir(), "").opened);   // no module files: nothing opens
    addModules();
    // The row's text ends in a blank and still finds the second module, so the comparison must not
    // depend on trailing blanks.
    const PickOpen modules = OpenModuleList(appDir(), QStringLiteral("M-2杆号牌 "));
    ASSERT_TRUE(modules.opened);
    EXPECT_EQ(modules.list.lines(), (QStringList{QStringLiteral("M-1接地装置"), QStringLiteral("M-2杆号牌")}));
    EXPECT_EQ(modules.list.selected, 1);
}

TEST_F(PickTest, TypingNarrowsAndBackspaceTakesALetterBack) {
    QString typed;
    // The function returns the new text and keeps nothing, so each result is fed into the next
    // call. Key 0 with a character stands for ordinary typing.
    for (const char* c : {"d", "g"}) typed = EditedSearchText(typed, 0, c);
    MaterialCatalog catalog(library);
    // The letters may stand anywhere in the mnemonic: xdg is found although it doesn't start with
    // dg.
    EXPECT_EQ(SearchMaterials(catalog, typed).list.items.size(), 3u);   // dgx, dga, xdg
    typed = EditedSearchText(typed, 0, " ");
    // A capital is stored as a small letter, so the state of Shift makes no difference to the
    // search.
    typed = EditedSearchText(typed, 0, "X");
    EXPECT_EQ(typed, "dg x");
    // The blank splits the text into parts that must all be found, in any order. Of the three hits
    // above, dga has no x and drops out, while xdg stays although its x stands before dg.
    EXPECT_EQ(SearchMaterials(catalog, typed).list.lines(),
              (QStringList{QStringLiteral("B002,横担,L63*6,根"), QStringLiteral("B004,钢绞线,GJ-50,吨")}));
    // Backspace arrives with its own control character, which must not be added to the text. Just
    // one character goes: "dg x" becomes "dg " and keeps its blank.
    typed = EditedSearchText(typed, Qt::Key_Backspace, "\b");
    EXPECT_EQ(typed, "dg ");
    // Return empties the text, and an empty search offers all materials again.
    typed = EditedSearchText(typed, Qt::Key_Return, "\r");
    EXPECT_TRUE(typed.isEmpty());
    EXPECT_EQ(SearchMaterials(catalog, typed).list.items.size(), MaterialDbFixture::materials().size());
    // In an SQL LIKE pattern a bare % would match every material.
    EXPECT_EQ(SearchMaterials(catalog, "%").list.items.size(), 0u);   // typed signs match only themselves

    EXPECT_EQ(SearchQuota(quota, "ky").list.lines(), QStringList{QStringLiteral("PT1-001  跨越架设 公路  处")});
    addModules();
    // Modules have no mnemonic column, so the letters are compared with the pinyin initials of the
    // file name: jd for 接地, and below gh for 杆号.
    EXPECT_EQ(SearchModules(appDir(), "jd").list.lines(), QStringList{QStringLiteral("M-1接地装置")});
    EXPECT_EQ(SearchModules(appDir(), "m gh").list.lines(), QStringList{QStringLiteral("M-2杆号牌")});
}

TEST_F(PickTest, MainMaterialListsByTheRowsName) {
    MaterialCatalog catalog(library);
    // The row's name carries the specification after a blank, yet poles of other specifications
    // are offered too, so the full text is not what is matched.
    PickOpen poles = OpenMainMaterialList(catalog, quota, QStringLiteral("水泥杆 Φ190×12m"), "1");
    EXPECT_EQ(poles.list.items.size(), 3u);   // 水泥杆 twice and 坏参数杆
    EXPECT_TRUE(poles.list.forMain);
    EXPECT_EQ(poles.list.selected, 0);
    PickOpen wires = OpenMainMaterialList(catalog, quota, QStringLiteral("绝缘导线"), "1");
    EXPECT_EQ(wires.list.items.size(), 3u);
    // With "D1" as the last argument the entries come from the quota database, and the mode tells
    // the caller so.
    PickOpen quotas = OpenMainMaterialList(catalog, quota, QStringLiteral("跨越"), "D1");
    EXPECT_EQ(quotas.list.mode, PickMode::Quota);
    EXPECT_EQ(quotas.list.items.size(), 3u + 4u);
    // Here the failure shows as the list's only line, unlike OpenQuotaList, which leaves the list
    // unopened.
    PickOpen none = OpenMainMaterialList(catalog, dir.filePath("none.mdb"), QStringLiteral("拉线"), "D1");
    EXPECT_EQ(none.list.lines(), QStringList{kDatabaseDataLost});
}

TEST(TemplatePicks, AdjustRowTakesTheItemAndKeepsItsQuantity) {
    using namespace AdjustColumn;
    AdjustGrid g;
    g.rows.assign(3, AdjustRow{});
    // Row 1 has a template name and is a block's head; row 2 has none and is an entry. The picks
    // below treat the two differently.
    g.at(1, Template) = "T-12";
    g.at(2, Name) = "old";
    g.at(2, Quantity) = "3";
    g.at(2, Reference) = "2";
    g.at(2, Own) = kOwnMark;
    g.at(2, Class) = QStringLiteral("计工");
    const PickItem m = MaterialItem("B005", QStringLiteral("钢绞线"), "1*7-2.6,2", "kg");
    // The question joins name and specification directly, whereas the name written into the row
    // has a blank between them.
    EXPECT_EQ(PickQuestion(g.at(2, Name), m), QStringLiteral("确认将附材替换为「钢绞线1*7-2.6,2」吗?"));
    // An empty row has nothing to lose, so there is no question and the caller may apply the pick
    // at once.
    EXPECT_FALSE(PickQuestion(QString(), m).has_value());
    ApplyAdjustPick(g, 2, m);
    EXPECT_EQ(g.at(2, Code), "B005");
    EXPECT_EQ(g.at(2, Name), QStringLiteral("钢绞线 1*7-2.6,2"));
    EXPECT_EQ(g.at(2, Unit), "kg");
    EXPECT_EQ(g.at(2, Quantity), "3");
    EXPECT_EQ(g.at(2, Reference), "2");
    EXPECT_EQ(g.at(2, Own), kOwnMark);
    EXPECT_EQ(g.at(2, Class), QStringLiteral("计工"));

    const PickItem module = ModuleItem("M-1");
    EXPECT_EQ(PickQuestion("x", module), QStringLiteral("确认将模块替换为「M-1」吗?"));
    // A module turns the entry into a head: its name goes into both Template and Code, and the old
    // class is emptied because it belonged to the replaced material.
    ApplyAdjustPick(g, 2, module);
    EXPECT_EQ(g.at(2, Template), "M-1");
    EXPECT_EQ(g.at(2, Code), "M-1");
    EXPECT_TRUE(g.at(2, Class).isEmpty());
    EXPECT_TRUE(g.isHeadRow(2));

    const PickItem q = QuotaItem("PT1-001", QStringLiteral(" 杆塔组立"), QStringLiteral("基"));
    // The quota name's leading blank is trimmed for the question.
    EXPECT_EQ(PickQuestion("x", q), QStringLiteral("确认将定额替换为「杆塔组立」吗?"));
    ApplyAdjustPick(g, 1, q);
    EXPECT_EQ(g.at(1, Code), "PT1-001");
    EXPECT_EQ(g.at(1, Template), "T-12");   // the head keeps its template name
}

TEST(TemplatePicks, MakingRowsTakeModulesAndQuotaItems) {
    using namespace MakingColumn;
    MakingGrid g;
    // Row 0 holds the captions, so the data row is 1.
    g.appendRow(MakingCaptions());
    MakingRow r{};
    r[MainFlag] = "0";
    r[Own] = kOwnMark;
    r[Class] = QStringLiteral("计工");
    g.appendRow(r);
    // In this grid a quota pick writes its code into TemplateName as well as Code, and it drops
    // the mark in Own that was set above.
    ApplyMakingPick(g, 1, QuotaItem("PT1-001", QStringLiteral("杆塔组立"), QStringLiteral("基")));
    EXPECT_EQ(g.at(1, Name), QStringLiteral("杆塔组立"));
    EXPECT_EQ(g.at(1, Unit), QStringLiteral("基"));
    EXPECT_EQ(g.at(1, TemplateName), "PT1-001");
    EXPECT_EQ(g.at(1, Code), "PT1-001");
    EXPECT_TRUE(g.at(1, Own).isEmpty());
    ApplyMakingPick(g, 1, ModuleItem("M-1"));
    EXPECT_EQ(g.at(1, Name), "M-1");
    EXPECT_TRUE(g.at(1, Class).isEmpty());
}

// Grid of nine rows: captions in 0, a main row in 1 with entries in 2 to 6, a second main row in 7
// with its entry in 8. The tests address rows by these numbers, so a row added here shifts them
// all.
struct MainPick : PickTest {
    MakingGrid grid;
    MainPick() {
        using namespace MakingColumn;
        grid.appendRow(MakingCaptions());
        // Rows of one block share their position. Only main rows get a template name.
        const auto row = [&](bool main, const char* pos, const char16_t* name) {
            MakingRow r{};
            r[MainFlag] = main ? "1" : "0";
            r[DeletedFlag] = "0";
            r[Position] = pos;
            r[Name] = QString::fromUtf16(name);
            r[Class] = QStringLiteral("计工");
            r[TemplateName] = main ? "T" : "";
            grid.appendRow(r);
        };
        row(true, "2", u"水泥杆 Φ190×15m");
        // Five entries are more than the standard sub-materials of A002, so the update has to
        // remove rows as well as overwrite them.
        for (int i = 0; i < 5; ++i) row(false, "2", u"旧附材");
        row(true, "9", u"导线");
        row(false, "9", u"线夹");
    }
};

TEST_F(MainPick, YesResizesTheBlockToTheStandardSubMaterials) {
    using namespace MakingColumn;
    ScriptedPrompts prompts;
    // The answers are used in order: the first allows the main material, the second the update of
    // its sub-materials.
    prompts.answers = {Answer::Yes, Answer::Yes};
    MaterialCatalog catalog(library);
    const PickItem item = MaterialItem("A002", QStringLiteral("水泥杆"), QStringLiteral("Φ190×15m"), QStringLiteral("根"));
    const MainPickResult r = MainMaterialPick(grid, 1, item, catalog, prompts, appDir());
    ASSERT_TRUE(r.save);
    EXPECT_EQ(prompts.texts(), (QStringList{QStringLiteral("确认调用主材「A002,水泥杆,Φ190×15m,根」吗?"),
                                            QStringLiteral("确认将附材一起更新吗?")}));
    // Nine rows less five old entries plus three new ones make seven. Fatal, because the rows are
    // indexed below.
    ASSERT_EQ(grid.rowCount(), 7);   // the keys 0, 1 and 3 give three rows
    EXPECT_EQ(grid.at(1, Code), "A002");
    EXPECT_EQ(grid.at(2, Name), QStringLiteral("横担 L63*6"));
    EXPECT_EQ(grid.at(2, Code), "B002");
    EXPECT_EQ(grid.at(2, Unit), QStringLiteral("根"));
    EXPECT_EQ(grid.at(2, Quantity), grid.at(2, Reference));
    EXPECT_EQ(grid.at(4, Name), QStringLiteral("底盘 DP-6"));
    EXPECT_EQ(grid.at(4, Class), QStringLiteral("计工"));   // the main row's class, not a stale one
    EXPECT_EQ(grid.at(5, Name), QStringLiteral("导线"));     // the next block moved up
    EXPECT_EQ(grid.styles[4].connector, "4");
    EXPECT_TRUE(grid.isMainRow(1));
}

TEST_F(MainPick, NoChangesTheMainRowOnlyAndSelfMaintainedStandardsKeepTheirMark) {
    using namespace MakingColumn;
    ScriptedPrompts prompts;
    // Yes then No changes the main row but leaves the block's entries, so the grid keeps its nine
    // rows.
    prompts.answers = {Answer::Yes, Answer::No};
    MaterialCatalog catalog(library);
    const PickItem wire = MaterialItem("W001", QStringLiteral("绝缘导线"), "JKLYJ-10/70", QStringLiteral("千米"));
    ASSERT_TRUE(MainMaterialPick(grid, 7, wire, catalog, prompts, appDir()).save);
    EXPECT_EQ(grid.rowCount(), 9);
    EXPECT_EQ(grid.at(7, Name), QStringLiteral("绝缘导线 JKLYJ-10/70"));
    EXPECT_EQ(grid.at(7, TemplateName), "JKLYJ-10/70");   // a conductor renames its template

    prompts.answers = {Answer::Yes, Answer::Yes};
    const PickItem pole = MaterialItem("A001", QStringLiteral("水泥杆"), QStringLiteral("Φ190×12m"), QStringLiteral("根"));
    // This pick runs on the grid the first one changed; the first block still has its five old
    // entries.
    ASSERT_TRUE(MainMaterialPick(grid, 1, pole, catalog, prompts, appDir()).save);
    EXPECT_EQ(grid.at(3, Quantity), "1");
    EXPECT_EQ(grid.at(3, Own), kOwnMark);
    EXPECT_EQ(grid.at(3, Reference), "1");
    // The fixture leaves Soil empty, so this value was brought in by the pick.
    EXPECT_EQ(grid.at(1, Soil), QStringLiteral("坚土"));

    // One answer is enough: a No to the first question ends the pick before the sub-materials come
    // up.
    prompts.answers = {Answer::No};
    EXPECT_FALSE(MainMaterialPick(grid, 1, pole, catalog, prompts, appDir()).save);
}

TEST_F(MainPick, MissingOrBrokenMaterialsStopThePick) {
    ScriptedPrompts prompts;
    prompts.answers = {Answer::Yes, Answer::Yes};
    MaterialCatalog catalog(library);
    // The user agrees, but no material has this name and specification, so the pick stops and
    // names both in its message.
    const PickItem missing = MaterialItem("B1", QStringLiteral("钢绞线"), "1*7-2.6,9", "kg");
    EXPECT_FALSE(MainMaterialPick(grid, 1, missing, catalog, prompts, appDir()).save);
    EXPECT_EQ(prompts.shown.back().text, QStringLiteral("钢绞线--1*7-2.6,9--不存在！"));
    prompts.answers = {Answer::Yes, Answer::Yes};
    // This material is in the catalogue, but its parameters can't be used, which gives the general
    // error and not the "does not exist" one.
    const PickItem bad = MaterialItem("BAD", QStringLiteral("坏参数杆"), "X", QStringLiteral("根"));
    EXPECT_FALSE(MainMaterialPick(grid, 1, bad, catalog, prompts, appDir()).save);
    EXPECT_EQ(prompts.shown.back().text, kMainPickError);
    // Neither failed pick added or removed a row, although each was answered with Yes.
    EXPECT_EQ(grid.rowCount(), 9);
}

}  // namespace
