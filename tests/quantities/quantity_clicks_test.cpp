// Invariant: the quantities tool's clicks read what the user clicked: a dissolved composite
// leaves its members on the page (a template's thinned, its texts and fills as they were), a
// running sum adds each number once and takes it back on a second click, and the materials
// label names each material the library knows.
#include "quantities/dissolve.h"
#include "quantities/running_sum.h"
#include "quantities/template_picks.h"

#include "editing/edit_undo.h"
#include "editing_fixture.h"
#include "quantities_fixture.h"

#include <gtest/gtest.h>

namespace {

using qfix::PageBuilder;

// Both ends are included, so range(1, 3) gives 1, 2, 3, the positions of a three-record group at
// the start of a page whose records are numbered from 1.
std::vector<int> range(int first, int last) {
    std::vector<int> v;
    for (int i = first; i <= last; ++i) v.push_back(i);
    return v;
}

// The built page is the editor's page, where the command's step applies the plan.
struct Dissolve : EditorFixture {
    void apply(const PageBuilder& p, const DissolvePlan& plan) {
        // The page and its count go into the document before the step opens, so the undissolved
        // page is the state that one undo returns to.
        TestPageRecords(doc) = p.page;
        doc.PageCounts[0] = p.count;
        EditStep step(cx);
        ApplyDissolve(step.keepRest(plan.head), plan);
        step.commit();
    }
    const ElementList& page() const { return doc.PageElements; }
};

TEST_F(Dissolve, ATemplateLosesItsHeadAndItsDrawnMembersTurnThin) {
    PageBuilder p;
    // The head is record 1, the circle record 2 and the text record 3. Once the head is gone the
    // circle is checked at 1 and the text at 2.
    const int h = p.head(QStringLiteral("Z-12,普通土,,GT007,1G,0"), 10, 3);
    // The head's first point differs from the {0, 0} passed to the plan, so the dot check proves
    // that a template's dot comes from its head.
    p.page[h].Points[1] = {500, 600};
    p.circle(10, {1000, 1000});
    p.text(10, QStringLiteral("1#"), ElementRole::Number);
    // Starting widths of 20 and 7 keep the two outcomes apart: the circle drops to 1 while the
    // text keeps its 7.
    p.page[2].LineWidth = 20;
    p.page[3].LineWidth = 7;
    const auto plan = PlanDissolve(p.page, p.count, range(1, 3), {0, 0});
    ASSERT_TRUE(plan);
    EXPECT_TRUE(plan->isTemplate);
    EXPECT_EQ(plan->dot, (WorldPoint{500, 600}));
    apply(p, *plan);
    ASSERT_EQ(cx.pageCount(), 2);
    EXPECT_EQ(page().Count, 2);
    EXPECT_EQ(page()[1].Kind, ElementKind::Circle);
    EXPECT_EQ(page()[1].LineWidth, 1);
    EXPECT_EQ(page()[1].FillStyle, FillStyleCode::Transparent);
    EXPECT_EQ(page()[2].Text, QStringLiteral("1#"));
    EXPECT_EQ(page()[2].LineWidth, 7);
    ASSERT_TRUE(UndoLastEdit(cx)) << "one Ctrl+Z step";
    EXPECT_EQ(cx.pageCount(), 3);
    // After the undo, record 1 must equal the builder's head in full, and the circle is back at 2
    // with its width of 20.
    EXPECT_EQ(page()[1], p.page[1]);
    EXPECT_EQ(page()[2].LineWidth, 20);
}

TEST_F(Dissolve, ABlockLosesItsHeadOnly) {
    PageBuilder p;
    const int h = p.head(QStringLiteral("图块"), 10, 2);
    p.page[h].Kind = ElementKind::BlockHead;
    p.circle(10, {1000, 1000});
    p.page[2].LineWidth = 20;
    // Unlike a template, a block takes its dot from the point passed in, here {70, 80}, and its
    // circle stays 20 wide.
    const auto plan = PlanDissolve(p.page, p.count, range(1, 2), {70, 80});
    ASSERT_TRUE(plan);
    EXPECT_FALSE(plan->isTemplate);
    EXPECT_EQ(plan->dot, (WorldPoint{70, 80}));
    apply(p, *plan);
    EXPECT_EQ(cx.pageCount(), 1);
    EXPECT_EQ(page()[1].LineWidth, 20);
}

TEST_F(Dissolve, ASingleElementIsLeftAlone) {
    PageBuilder p;
    p.circle(10, {1000, 1000});
    EXPECT_FALSE(PlanDissolve(p.page, p.count, {1}, {0, 0}));
    EXPECT_TRUE(DissolveQuestion(QStringLiteral("Z-12")).contains(QStringLiteral("「Z-12」")));
}

TEST(RunningSum, AddsTakesBackAndKeepsTheOrder) {
    PageBuilder p;
    const int a = p.text(1, QStringLiteral("12.5m"), 0);
    const int b = p.text(2, QStringLiteral("7"), 0);
    const int c = p.text(3, QStringLiteral("Y1"), 0);
    const int d = p.text(4, QStringLiteral("0"), 0);
    const int e = p.text(5, QStringLiteral("3"), 0);
    RunningSum sum;
    EXPECT_EQ(sum.caption(), QStringLiteral("数据项:0数据和:0"));
    EXPECT_TRUE(sum.toggle(a, p.page[a]));
    EXPECT_TRUE(sum.toggle(b, p.page[b]));
    EXPECT_EQ(sum.caption(), QStringLiteral("数据项:2数据和:19.5"));
    // A text that does not begin with a number and a text of zero are both refused, and neither
    // enters the item count.
    EXPECT_FALSE(sum.toggle(c, p.page[c]));
    EXPECT_FALSE(sum.toggle(d, p.page[d]));
    EXPECT_TRUE(sum.toggle(e, p.page[e]));
    // The second click on the same record also returns true, but subtracts: 12.5 + 7 + 3 = 22.5,
    // less 12.5 leaves 10. The indexes left keep their click order, b before e.
    EXPECT_TRUE(sum.toggle(a, p.page[a]));
    EXPECT_EQ(sum.caption(), QStringLiteral("数据项:2数据和:10"));
    EXPECT_EQ(sum.indexes(), (std::vector<int>{b, e}));
}

TEST(MaterialsLabel, NamesTheMaterialsTheLibraryKnows) {
    qfix::FakeCatalog lib;
    lib.add(QStringLiteral("B001"), QStringLiteral("水泥杆"), QStringLiteral("Φ190×12m"), QStringLiteral("根"));
    lib.add(QStringLiteral("DP01"), QStringLiteral("底盘"), QStringLiteral("DP-6"), QStringLiteral("块"));
    EXPECT_EQ(MaterialsLabelText(QStringLiteral("T1,普通土,,B001,1G,0"), lib), QStringLiteral("普通土 \r\n水泥杆 Φ190×12m 1G根\r\n"));
    // After the sixth field, commas separate the extra materials and "[" parts a code from its
    // amount. XX and YX1 are not in the catalogue, so they add no line and no error.
    EXPECT_EQ(MaterialsLabelText(QStringLiteral("T1,普通土,,B001,1G,0,DP01[1M,XX[2,YX1[D1"), lib),
              QStringLiteral("普通土 \r\n水泥杆 Φ190×12m 1G根\r\n底盘 DP-6 1M块\r\n"));
    // With the amount and the last field missing, even the soil name is left out and just the
    // blank first line remains.
    EXPECT_EQ(MaterialsLabelText(QStringLiteral("T1,普通土,,B001"), lib), QStringLiteral(" \r\n"));
}

}  // namespace
