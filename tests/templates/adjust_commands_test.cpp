// Invariant: the adjust form's grid commands change only the rows they name: an added row is
// self-maintained and empty, the head and caption rows are never deleted, multiplying keeps
// expressions in the span length and never touches base plates, chucks or marked quantities,
// and a second pole's items come in with their names, classes and marks, foundations left out.
#include "templates/adjust_commands.h"

#include "material_db_fixture.h"
#include "templates/material_catalog.h"

namespace {

// Caption row 0 and head row 1 come first, so the entries given here start at row 2. The second
// string of a pair fills both Reference and Quantity, which means an entry written with "" has no
// reference and is taken as an added row by the delete test below.
AdjustGrid gridWith(std::initializer_list<std::pair<const char16_t*, const char*>> entries) {
    using namespace AdjustColumn;
    AdjustGrid g;
    g.rows.push_back(AdjustCaptions());
    AdjustRow head{};
    head[Name] = QStringLiteral("水泥杆 Φ190×12m");
    head[Template] = "T-12";
    head[Soil] = QStringLiteral("普通土");
    head[Elevation] = "0";
    head[Quantity] = "1";
    g.rows.push_back(head);
    for (const auto& [name, ref] : entries) {
        AdjustRow r{};
        r[Name] = QString::fromUtf16(name);
        r[Reference] = QString::fromLatin1(ref);
        r[Quantity] = QString::fromLatin1(ref);
        // The row count is read before the push, so it equals the index the row is about to get:
        // the first entry becomes C2 in row 2.
        r[Code] = "C" + QString::number(g.rowCount());
        g.rows.push_back(r);
    }
    return g;
}

// The second call is refused because the row from the first call still has no name. The row is
// blank except for the own mark and the class, which is expected to match the one set on the head
// just before.
TEST(AdjustCommands, AddingARowOnceWhileItsNameIsEmpty) {
    using namespace AdjustColumn;
    AdjustGrid g = gridWith({});
    g.at(1, Class) = QStringLiteral("计工");
    ASSERT_TRUE(AddOwnRow(g));
    EXPECT_FALSE(AddOwnRow(g));
    ASSERT_EQ(g.rowCount(), 3);
    for (const int c : {Name, Unit, Reference, Quantity, Code, Template, Soil, Elevation})
        EXPECT_TRUE(g.at(2, c).isEmpty()) << c;
    EXPECT_EQ(g.at(2, Own), kOwnMark);
    EXPECT_EQ(g.at(2, Class), QStringLiteral("计工"));
    EXPECT_FALSE(g.isHeadRow(2));   // it is an entry, not a second head
}

TEST(AdjustCommands, DeletingNeverTakesTheHeadOrCaption) {
    using namespace AdjustColumn;
    AdjustGrid g = gridWith({{u"横担", "2"}, {u"抱箍", "1"}});
    EXPECT_FALSE(DeleteRowQuestion(g, 0));
    EXPECT_FALSE(DeleteRowQuestion(g, 1));
    EXPECT_EQ(DeleteRowQuestion(g, 2), QStringLiteral("确认删除附材「横担」吗?"));
    // Asking about the head gives no question, and deleting it directly must be harmless too: the
    // count stays at 4, so the guard does not depend on the caller having asked first.
    DeleteRow(g, 1);
    EXPECT_EQ(g.rowCount(), 4);
    DeleteRow(g, 2);
    ASSERT_EQ(g.rowCount(), 3);
    EXPECT_EQ(g.at(2, Name), QStringLiteral("抱箍"));
}

// b and c are neighbours on purpose. Once row 3 (b) is removed, c moves up into row 3, and a
// forward loop that stepped on at once would skip it. The last row, e, checks the end of the scan.
TEST(AdjustCommands, DeletingAddedRowsRescansRowsThatMovedUp) {
    using namespace AdjustColumn;
    AdjustGrid g = gridWith({{u"a", "2"}, {u"b", ""}, {u"c", ""}, {u"d", "3"}, {u"e", ""}});
    EXPECT_EQ(kDeleteAddedQuestion, QStringLiteral("确认删除所有增加附材「蓝色字体」吗?"));
    EXPECT_EQ(DeleteAddedRows(g), 3);
    ASSERT_EQ(g.rowCount(), 4);
    EXPECT_EQ(g.at(2, Name), "a");
    EXPECT_EQ(g.at(3, Name), "d");
    EXPECT_EQ(g.at(1, Template), "T-12");
}

TEST(AdjustCommands, MultiplyingQuantities) {
    using namespace AdjustColumn;
    // An empty out means the text is refused, as for marked quantities (D1, Y2) and for a length
    // that comes before its number (L*2). A leading number is multiplied in place, so 2*(L+1)
    // becomes 4*(L+1), while a bare sum is bracketed as a whole, 2*(2+L). An empty quantity counts
    // as 0, and 0.1 times 3 must print as 0.3 without binary rounding digits.
    const struct {
        const char* in;
        int factor;
        std::optional<QString> out;
    } cases[] = {
        {"1.5", 2, "3"},   {"", 2, "0"},         {"2*L", 2, "4*L"},  {"2L", 3, "6L"},   {"3/L", 2, "6/L"},
        {"L*2", 2, {}},    {"D1", 2, {}},        {"Y2", 2, {}},      {"0.1", 3, "0.3"}, {".5", 4, "2"},
        {"2+L", 2, "2*(2+L)"}, {"2*(L+1)", 2, "4*(L+1)"}, {"1.1", 3, "3.3"},
    };
    for (const auto& c : cases) EXPECT_EQ(MultipliedQuantity(c.in, c.factor), c.out) << c.in;
    EXPECT_EQ(MultiplyQuestion(2), QStringLiteral("确认将附材「翻两倍」吗?"));
    EXPECT_EQ(MultiplyQuestion(3), QStringLiteral("确认将附材「翻三倍」吗?"));
    EXPECT_EQ(MultiplyQuestion(4), QStringLiteral("确认将附材「翻四倍」吗?"));

    AdjustGrid g = gridWith({{u"横担", "2"}, {u"水泥底盘", "2"}, {u"卡盘", "1"}, {u"螺栓", "4"}});
    g.at(3, Quantity) = "2";
    // The return value counts changed rows: rows 2 and 5 double, while the base plate in row 3,
    // the chuck in row 4 and the head are passed over.
    EXPECT_EQ(MultiplyQuantities(g, 2), 2);
    EXPECT_EQ(g.at(1, Quantity), "1");   // the head stays
    EXPECT_EQ(g.at(2, Quantity), "4");
    EXPECT_EQ(g.at(3, Quantity), "2");
    EXPECT_EQ(g.at(4, Quantity), "1");
    EXPECT_EQ(g.at(5, Quantity), "8");
}

struct PoleItems : ::testing::Test, MaterialDbFixture {};

TEST_F(PoleItems, SecondPoleBringsItsItemsWithoutFoundations) {
    using namespace AdjustColumn;
    AdjustGrid g = gridWith({{u"横担", "2"}});
    MaterialCatalog catalog(library);
    // The second pole's list has four entries and DP1 is in the set of foundation codes, so three
    // rows are added after row 2. In -3V the minus sets the own mark, 3 is the quantity and V
    // gives the class 400V.
    const int added = AppendPoleItems(g, QStringLiteral("T-12,普通土,,A001,1G,0"),
                                      QStringLiteral("P1,,,A001,1G,0,DP1[1G,B007[-3V,B002[2G,X7[D1G"),
                                      {"DP1", "KP1"}, catalog);
    ASSERT_EQ(added, 3);
    ASSERT_EQ(g.rowCount(), 6);
    EXPECT_EQ(g.at(3, Code), "B007");
    EXPECT_EQ(g.at(3, Quantity), "3");
    EXPECT_EQ(g.at(3, Own), kOwnMark);
    EXPECT_EQ(g.at(3, Class), QStringLiteral("400V"));
    EXPECT_EQ(g.at(3, Name), "B007");   // not in the library: the code shows
    EXPECT_EQ(g.at(4, Name), QStringLiteral("横担 L63*6"));   // the same code again is added
    EXPECT_EQ(g.at(4, Unit), QStringLiteral("根"));
    EXPECT_EQ(g.at(4, Quantity), "2");
    EXPECT_EQ(g.at(4, Class), QStringLiteral("计工"));
    EXPECT_TRUE(g.at(4, Own).isEmpty());
    EXPECT_EQ(g.at(5, Quantity), "D1");
    // Row 4 has no own mark and still counts as added, so the two states must not be merged into
    // one test.
    for (int r = 3; r <= 5; ++r) EXPECT_TRUE(g.isAdded(r));
    // A list that ends after its six head fields has no entries to bring in, which gives 0 and not
    // an error.
    EXPECT_EQ(AppendPoleItems(g, "T", QStringLiteral("P2,,,A001,1G,0"), {}, catalog), 0);
}

}  // namespace
