// Invariant: numbering changes only the last run of digits of a label (prefix, suffix and
// width kept), numbers clicked labels one after another keeping each label's centre, and
// marks as renumberable only the numeric text the menu names.
#include "editing/editing_state.h"
#include "tools/text_fixture.h"
#include "tools/text_numbering.h"
#include "support/page_door.h"

namespace {

// With n at 0 the label's own number goes up by one; any other n is written in its place, as 120
// is for "5".
struct LabelCase {
    const char* text;
    int n;
    const char* expected;
};
class ReplaceLabelNumberTest : public ::testing::TestWithParam<LabelCase> {};

TEST_P(ReplaceLabelNumberTest, ReplacesTheLastRunOfDigits) {
    const LabelCase& c = GetParam();
    EXPECT_EQ(ReplaceLabelNumber(QString::fromUtf8(c.text), c.n), QString::fromUtf8(c.expected));
}
// Zeros pad to the old width and a longer result widens it: "杆12" with 1 gives "杆01", "99" gives
// "100". A label without digits is replaced whole, so "ABC" becomes "001", and an empty one gives
// "1" whatever n is. The long row of nines is beyond a signed 64-bit integer, so the carry can't
// rely on ordinary integer arithmetic.
INSTANTIATE_TEST_SUITE_P(Table, ReplaceLabelNumberTest,
                         ::testing::Values(LabelCase{"N-009a", 0, "N-010a"}, LabelCase{"99", 0, "100"},
                                           LabelCase{"7", 0, "8"}, LabelCase{"杆12", 1, "杆01"},
                                           LabelCase{"5", 120, "120"}, LabelCase{"", 0, "1"}, LabelCase{"", 7, "1"},
                                           LabelCase{"ABC", 0, "001"}, LabelCase{"A1B2C", 0, "A1B3C"},
                                           LabelCase{"9", 0, "10"}, LabelCase{"09", 0, "10"},
                                           LabelCase{"0099", 0, "0100"}, LabelCase{"P40000", 0, "P40001"},
                                           LabelCase{"N99999999999999999999", 0, "N100000000000000000000"}));

struct NumberingTest : TextFixture {
    int label(const QString& text, WorldPoint at) {
        const int i = addText(text, at, ElementRole::Number);
        return i;
    }
    // Imitates a click on one element. Slot 0 of SelectedIndexes is the element under the cursor
    // and the picked elements follow, so a single pick holds its index twice.
    void select(int i) {
        ClearSelection(ed);
        ed.Selection.append(page(i));
        ed.SelectedIndexes = {i, i};
        ed.SelectionPage = doc.CurrentPage;
    }
    // The halves are whole numbers, so a centre can be off by a rounding step; the test below
    // therefore allows one unit.
    static WorldPoint centre(const BoxRect& b) { return {(b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2}; }
};

TEST_F(NumberingTest, ClickedLabelsAreNumberedInTurnAndKeepTheirCentres) {
    const int a = label(QStringLiteral("P-1"), {500, 3500});
    const int b = label(QStringLiteral("P-1"), {500, 1500});
    QString box = QStringLiteral("P-08");
    for (int i : {a, b}) {
        const WorldPoint before = centre(page(i).Box);
        select(i);
        // The box holds the number to be given next. "P-08" goes to the first label and the box
        // moves to "P-09", which the second label takes, leaving "P-10". The new texts are longer
        // than "P-1", so each must be shifted to keep its centre.
        RenumberLabel(cx, ts, box);
        EXPECT_LE(std::abs(centre(page(i).Box).X - before.X), 1);
        EXPECT_LE(std::abs(centre(page(i).Box).Y - before.Y), 1);
    }
    EXPECT_EQ(page(a).Text, QStringLiteral("P-08"));
    EXPECT_EQ(page(b).Text, QStringLiteral("P-09"));
    EXPECT_EQ(box, QStringLiteral("P-10"));
}

// The labels of placed poles are members of their templates, and quick drawing's pick takes a
// template as a whole: the label under the cursor is the one numbered, and the template's
// box follows it.
TEST_F(NumberingTest, ALabelInsideAPickedTemplateIsNumberedAndItsTemplateBoxFollows) {
    const int h = add(head(ElementKind::TemplateHead, 3, QStringLiteral("10kV直线杆Z-12")));
    // Despite its name this is a line; what matters is that it is a member without a number.
    const int circle = add(line({500, 3000}, {700, 3000}));
    const int a = label(QStringLiteral("1#"), {500, 3500});
    for (int m : {circle, a}) TestPageRecords(doc)[m].GroupNo = TestPageRecords(doc)[h].GroupNo;
    closeGroup(h);
    ClearSelection(ed);
    // ClearSelection leaves slot 0 in place, so the head and its members are appended from slot 1
    // on, and slot 0 is then set to the label.
    for (int i = h; i <= a; ++i) {
        ed.Selection.append(page(i));
        ed.SelectedIndexes.push_back(i);
    }
    ed.SelectedIndexes[0] = a;   // the member under the cursor
    ed.SelectionPage = doc.CurrentPage;
    QString box = QStringLiteral("N-0120");
    RenumberLabel(cx, ts, box);
    EXPECT_EQ(page(a).Text, QStringLiteral("N-0120"));
    EXPECT_EQ(box, QStringLiteral("N-0121"));
    // "N-0120" is wider than "1#", so the head's right edge has to be worked out again from its
    // members.
    EXPECT_EQ(page(h).Box.Right, std::max(page(a).Box.Right, page(circle).Box.Right));
    EXPECT_EQ(page(h).Kind, ElementKind::TemplateHead);

    ed.SelectedIndexes[0] = circle;   // a pick of the same template on its pole
    RenumberLabel(cx, ts, box);
    // Nothing was numbered, so the box must not advance; otherwise a pick beside the label would
    // leave a gap in the sequence.
    EXPECT_EQ(box, QStringLiteral("N-0121"));
    EXPECT_EQ(page(a).Text, QStringLiteral("N-0120"));
}

TEST_F(NumberingTest, AnEmptyBoxTakesTheLabelsNextNumberAndOtherTextsChangeNothing) {
    const int a = label(QStringLiteral("N-015a"), {500, 3500});
    QString box;
    select(a);
    // With an empty box the label keeps its own number and only seeds the box with the next one,
    // 015 to 016, suffix included.
    RenumberLabel(cx, ts, box);
    EXPECT_EQ(page(a).Text, QStringLiteral("N-015a"));
    EXPECT_EQ(box, QStringLiteral("N-016a"));
    const int plain = addText(QStringLiteral("7"), {500, 1500});
    select(plain);
    RenumberLabel(cx, ts, box);
    EXPECT_EQ(box, QStringLiteral("N-016a"));
    EXPECT_EQ(page(plain).Text, QStringLiteral("7"));
    int steps = 12;
    // Starts the sequence over: the digits go back to 1 at the same width, with prefix and suffix
    // kept, and the step counter returns to 0.
    Command22_Click(box, steps);
    EXPECT_EQ(box, QStringLiteral("N-001a"));
    EXPECT_EQ(steps, 0);
}

TEST_F(NumberingTest, MakeAutoSortableMarksOneNumericTextOrTheGroupsNumberAfterItsFirstText) {
    ed.ToolGroup = ToolGroupId::Select;
    ed.SubTool = 0;
    const int loose = addText(QStringLiteral("12"), {500, 3500});
    // A FillStyle of 1 is the unmarked state here and 0 the marked one, so it is set to 1 first to
    // make the change visible.
    TestPageRecords(doc)[loose].FillStyle = 1;
    select(loose);
    zhwzpx_Click(cx);
    EXPECT_EQ(page(loose).FillStyle, 0);

    // Builds a template from the texts in the given order and selects it whole. All texts share
    // one position because only their order counts; the first text is at the returned head index
    // plus one.
    const auto group = [&](std::vector<QString> texts) {
        const int h = add(head(ElementKind::TemplateHead, int(texts.size()) + 1, QStringLiteral("T")));
        for (const QString& t : texts) {
            const int m = addText(t, {500, 500});
            TestPageRecords(doc)[m].GroupNo = TestPageRecords(doc)[h].GroupNo;
            TestPageRecords(doc)[m].FillStyle = 1;
        }
        closeGroup(h);
        ClearSelection(ed);
        for (int i = h; i <= h + int(texts.size()); ++i) {
            ed.Selection.append(page(i));
            ed.SelectedIndexes.push_back(i);
        }
        return h;
    };
    const int g1 = group({QStringLiteral("5"), QStringLiteral("型号")});
    zhwzpx_Click(cx);
    EXPECT_EQ(page(g1 + 1).FillStyle, 1) << "the only numeric text is the first text";
    // Same kinds of text in reverse order: the number now follows the first text, so it is marked.
    const int g2 = group({QStringLiteral("型号"), QStringLiteral("8")});
    zhwzpx_Click(cx);
    EXPECT_EQ(page(g2 + 2).FillStyle, 0);
}

}  // namespace
