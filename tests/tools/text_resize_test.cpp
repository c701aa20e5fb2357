// Invariant: a batch resize changes exactly the texts whose height meets the condition,
// scales each about its box centre, never resizes a template's model label (nor stops at
// one), keeps the group boxes up to date, and is one undo step.
#include "editing/edit_undo.h"
#include "editing/editing_state.h"
#include "tools/text_fixture.h"
#include "tools/text_resize.h"
#include "support/page_door.h"

namespace {

// These tests run BatchResizeTexts over page texts of known heights and check which records
// changed. Heights sit in Points[8].X in hundredths of the unit typed in the condition, so "2"
// means 200. The tests cover operator parsing, the scaling of one text, labels and groups, undo
// and the selection scope.
struct ResizeTest : TextFixture {
    int text(int height, int role = 0) {
        const int i = addText(QStringLiteral("字"), {500, 3500}, role, height);
        return i;
    }
};

// A two-character operator has to be tried before its first character alone. Otherwise "<=2" would
// come back as 3, the code of "<", and the batch would skip texts of exactly that height. Code 0
// means no operator was found.
TEST(ResizeOperatorTest, LongerOperatorsWin) {
    EXPECT_EQ(ResizeOperatorCode(QStringLiteral("<=2")), 1);
    EXPECT_EQ(ResizeOperatorCode(QStringLiteral(">=2")), 2);
    EXPECT_EQ(ResizeOperatorCode(QStringLiteral("<2")), 3);
    EXPECT_EQ(ResizeOperatorCode(QStringLiteral("=2")), 4);
    EXPECT_EQ(ResizeOperatorCode(QStringLiteral(">2")), 5);
    EXPECT_EQ(ResizeOperatorCode(QStringLiteral("2")), 0);
}

TEST_F(ResizeTest, TheConditionPicksTheTexts) {
    const int small = text(200), mid = text(250), big = text(300);
    BatchResizeTexts(cx, 0, QStringLiteral("<=2"), QStringLiteral("3"));
    EXPECT_EQ(page(small).Points[8].X, 300);
    EXPECT_EQ(page(mid).Points[8].X, 250);
    EXPECT_EQ(page(big).Points[8].X, 300);
    // Both small and big stand at 300 by now, so equality picks them while mid at 250 stays out.
    BatchResizeTexts(cx, 0, QStringLiteral("3"), QStringLiteral("4"));   // no operator: "="
    EXPECT_EQ(page(small).Points[8].X, 400);
    EXPECT_EQ(page(mid).Points[8].X, 250);
    const ElementRecord before = page(mid);
    BatchResizeTexts(cx, 0, QStringLiteral("<="), QStringLiteral("3"));
    // The height 250 does meet "<=9", so here it is the new size of zero that must stop the
    // change.
    BatchResizeTexts(cx, 0, QStringLiteral("<=9"), QStringLiteral("0"));
    EXPECT_EQ(page(mid), before);
}

TEST_F(ResizeTest, ATextGrowsAboutItsBoxCentre) {
    ElementRecord t = measured(QStringLiteral("x"), {0, 0}, 300);
    t.Points[0] = t.Points[1] = {0, 0};
    t.Points[2] = {1000, 0};
    t.Points[3] = {1000, -400};
    t.Points[4] = {0, -400};
    t.Points[5] = {1000, -400};
    t.Box = {0, 0, 1000, -400};
    const int y = t.Points[8].Y;
    // The factor is 600 / 300 = 2 about (500, -200). The corner (0, 0) moves to 500 - 2 * 500 =
    // -500 and -200 + 2 * 200 = 200, while the extent in Points[5] simply doubles. Points[8].Y
    // holds the width ratio, not a length, so it must not scale.
    ResizeText(t, {500, -200}, 600, doc.SheetExtent);
    EXPECT_EQ(t.Points[8].X, 600);
    EXPECT_EQ(t.Points[5], (WorldPoint{2000, -800}));
    EXPECT_EQ(t.Points[8].Y, y);
    EXPECT_EQ(t.Points[1], (WorldPoint{-500, 200}));
    EXPECT_EQ(t.Box, ComputeElementBox(t, doc.SheetExtent));
    EXPECT_EQ(t.Box, (BoxRect{-500, 200, 1500, -600}));
}

TEST_F(ResizeTest, ModelLabelsKeepTheirSizeAndTheBatchGoesOnPastThem) {
    const int looseLabel = text(200, ElementRole::MainModel);
    // This text follows the loose label on the page, so it changes only if the batch carries on
    // after skipping a label.
    const int after = text(200);
    const int h = add(head(ElementKind::TemplateHead, 3, QStringLiteral("模板")));
    const int label = text(200, ElementRole::CentredMainModel);
    const int member = text(200);
    for (int i : {label, member}) TestPageRecords(doc)[i].GroupNo = TestPageRecords(doc)[h].GroupNo;
    closeGroup(h);
    const BoxRect headBefore = page(h).Box;
    BatchResizeTexts(cx, 0, QStringLiteral("=2"), QStringLiteral("5"));
    EXPECT_EQ(page(looseLabel).Points[8].X, 200);
    EXPECT_EQ(page(after).Points[8].X, 500);
    EXPECT_EQ(page(label).Points[8].X, 200);
    EXPECT_EQ(page(member).Points[8].X, 500);
    EXPECT_NE(page(h).Box, headBefore);
    BoxRect grown = page(label).Box;
    // World Y grows upwards, so the union takes the larger Top and the smaller Bottom. The label
    // counts towards the head's box although its own size is kept.
    grown = {std::min(grown.Left, page(member).Box.Left), std::max(grown.Top, page(member).Box.Top),
             std::max(grown.Right, page(member).Box.Right), std::min(grown.Bottom, page(member).Box.Bottom)};
    EXPECT_EQ(page(h).Box, grown);
    // A single undo has to bring back the loose text and the head's box together.
    ASSERT_TRUE(UndoLastEdit(cx));
    EXPECT_EQ(page(after).Points[8].X, 200);
    EXPECT_EQ(page(h).Box, headBefore);
}

TEST_F(ResizeTest, TheSelectionScopeResizesOnlySelectedTexts) {
    const int a = text(200), b = text(200);
    ed.Selection.append(page(b));
    // Selected indexes are read from slot 1, so slot 0 is only filler. Text a has the same height
    // and would be resized too if the scope were ignored.
    ed.SelectedIndexes = {b, b};
    ed.SelectionPage = doc.CurrentPage;
    BatchResizeTexts(cx, 1, QStringLiteral("<=2"), QStringLiteral("3"));
    EXPECT_EQ(page(a).Points[8].X, 200);
    EXPECT_EQ(page(b).Points[8].X, 300);
    EXPECT_EQ(ed.Selection.Count, 0);
}

}  // namespace
