// Invariant: a text typed or edited in place ends up on the page exactly once, measured, in
// the record it belongs to (a new record for a new text, its own record for an edited one,
// a composite member's own record), and nothing else on the page is written over on the way.
#include "editing/edit_undo.h"
#include "editing/editing_state.h"
#include "tools/text_fixture.h"
#include "support/page_door.h"

namespace {

using TextToolTest = TextFixture;

TEST_F(TextToolTest, ANewTextOpensAtTheClickAndEnterAppendsItSelected) {
    subTool(TextSubTool::Single);
    EXPECT_TRUE(cx.panels.shzp[PanelId::TextSettings]);
    click({1000, 3000});
    ASSERT_TRUE(ts.Text2.Visible) << "the click event after the opening release must not close the editor";
    EXPECT_EQ(ts.Text2.Left, 1000);
    EXPECT_EQ(ts.Text2.Top, 3000);
    typeInEditor(QStringLiteral("10kV线路\r"));
    ASSERT_EQ(count(), 1);
    const ElementRecord& t = page(1);
    EXPECT_EQ(t.Kind, ElementKind::Text);
    EXPECT_EQ(t.Text, QStringLiteral("10kV线路"));
    EXPECT_EQ(std::get<QString>(t.AuxValue), QStringLiteral("宋体"));
    EXPECT_EQ(t.Points[8].X, 500);
    EXPECT_EQ(t.Points[1], (WorldPoint{1000, 3000}));
    EXPECT_EQ(t.LineWidth, 1);
    EXPECT_EQ(t.Box, ComputeElementBox(t, doc.SheetExtent));
    EXPECT_FALSE(ts.Text2.Visible);
    EXPECT_EQ(ed.DragPhase, 2);
    EXPECT_EQ(ed.Selection.Count, 1);
    EXPECT_EQ(ed.SelectedIndexes[1], 1);
    EXPECT_EQ(painter.FrameStyle, FrameStyleCode::FrameOnly);
    // The next click fixes it and the one after that starts a new text.
    click({2000, 2000});
    EXPECT_EQ(ed.DragPhase, 0);
    EXPECT_EQ(page(1).Text, QStringLiteral("10kV线路"));
    click({2000, 2000});
    EXPECT_TRUE(ts.Text2.Visible);
    EXPECT_EQ(count(), 1);
}

TEST_F(TextToolTest, AVerticalTextTakesOneCharacterALine) {
    subTool(TextSubTool::Vertical);
    click({1000, 3000});
    typeInEditor(QStringLiteral("12"));
    EXPECT_EQ(ts.Text2.Text, QStringLiteral("1\r\n2\r\n"));
    Text2_DblClick(cx, ts);
    ASSERT_EQ(count(), 1);
    EXPECT_EQ(page(1).Text, QStringLiteral("1\r\n2"));
    EXPECT_EQ(page(1).LineWidth, 2);
}

TEST_F(TextToolTest, EnterStartsANewLineInAMultiLineTextAndABlankCommitAddsNothing) {
    subTool(TextSubTool::MultiLine);
    click({1000, 3000});
    typeInEditor(QStringLiteral("a\rb"));
    EXPECT_TRUE(ts.Text2.Visible);
    EXPECT_EQ(count(), 0);
    Text2_DblClick(cx, ts);
    ASSERT_EQ(count(), 1);
    EXPECT_EQ(page(1).Text, QStringLiteral("a\r\nb"));
    EXPECT_EQ(page(1).LineWidth, 2);

    subTool(TextSubTool::Single);
    click({3000, 1000});
    typeInEditor(QStringLiteral("  "));
    Pic1_Click(cx, ts);
    EXPECT_EQ(count(), 1);
    EXPECT_FALSE(ts.Text2.Visible);
}

TEST_F(TextToolTest, EditingInPlaceWritesTheTextBackToItsOwnRecordAndCtrlZTakesItBack) {
    const int a = addText(QStringLiteral("■■旧"), {500, 3500});
    const int b = addText(QStringLiteral("■■"), {500, 1500});
    const ElementRecord before = page(a), other = page(b);
    subTool(TextSubTool::Edit);
    click(onFirstGlyph(a));
    ASSERT_TRUE(ts.Text2.Visible);
    EXPECT_EQ(ts.Text2.Text, QStringLiteral("■■旧"));
    EXPECT_EQ(ts.Text2.ForeColor, 255u);
    EXPECT_EQ(ed.DragPhase, 1);
    ts.Text2.Text = QStringLiteral("■■新的文字");
    Text2_Change(cx, ts);
    click({3900, 100});   // a click elsewhere commits
    EXPECT_FALSE(ts.Text2.Visible);
    ASSERT_EQ(count(), 2);
    EXPECT_EQ(page(a).Text, QStringLiteral("■■新的文字"));
    EXPECT_GT(page(a).Points[5].X, before.Points[5].X) << "measured again";
    EXPECT_EQ(page(b), other);
    ASSERT_TRUE(UndoLastEdit(cx));
    EXPECT_EQ(page(a), before);
}

// The edit tool's text sub-tool keeps a text emptied in the editor as blanks: the record
// stays where it is rather than vanishing.
TEST_F(TextToolTest, TheEditToolKeepsATextEmptiedInTheEditorAsBlanks) {
    const int a = addText(QStringLiteral("■■"), {500, 3500});
    const int b = addText(QStringLiteral("■乙"), {500, 1500});
    ed.ToolGroup = ToolGroupId::Edit;
    ed.SubTool = 6;
    cursor(onFirstGlyph(a));
    EditTextAtCursor(cx, ts);
    ASSERT_TRUE(ts.Text2.Visible);
    ts.Text2.Text.clear();
    Text2_DblClick(cx, ts);
    ASSERT_EQ(count(), 2);
    EXPECT_EQ(page(a).Kind, ElementKind::Text);
    EXPECT_TRUE(page(a).Text.trimmed().isEmpty());
    EXPECT_EQ(page(b).Text, QStringLiteral("■乙"));
    EXPECT_EQ(ed.DragPhase, 2);
}

TEST_F(TextToolTest, AFillInTextIsGreyWhenItReadsEmpty) {
    ElementRecord e = measured(QStringLiteral("■■"), {500, 3500});
    e.ObjectCode = ObjectMarker::FillInText;
    const int a = add(e);
    subTool(TextSubTool::Edit);
    for (const auto& [typed, colour] : {std::pair{QStringLiteral("空"), 8421504u}, std::pair{QStringLiteral("■有"), 0u}}) {
        click(onFirstGlyph(a));
        ASSERT_TRUE(ts.Text2.Visible);
        ts.Text2.Text = typed;
        Text2_DblClick(cx, ts);
        EXPECT_EQ(page(a).Text, typed);
        EXPECT_EQ(page(a).LineColor, colour);
        click({3900, 100});   // fixes the selected text
    }
}

// The write-back used to depend on a flag that also held the find hit and quick drawing's
// counter: any value but 0 or 1000 dropped the change silently.
TEST_F(TextToolTest, ClickReplaceWritesBackWhateverTheSharedScratchValuesHold) {
    const int a = addText(QStringLiteral("■甲"), {500, 3500});
    const int h = add(head(ElementKind::TemplateHead, 2, QStringLiteral("模板")));
    const int m = addText(QStringLiteral("■乙"), {500, 1500});
    TestPageRecords(doc)[m].GroupNo = TestPageRecords(doc)[h].GroupNo;
    closeGroup(h);
    subTool(TextSubTool::FindReplace);
    ts.Find.Text4[0].Caption.clear();
    ts.Find.Text4[1].Caption = QStringLiteral("换");
    ts.Find.Check3[1].Value = true;
    for (int index : {a, m}) {
        ts.FindHit = 7;
        // Left over from an earlier pick: the click's own pick replaces it.
        ed.PickedInComposite = true;
        ed.PickedCompositePosition = 3;
        click(onFirstGlyph(index));
        EXPECT_EQ(page(index).Text, QStringLiteral("换")) << index;
        EXPECT_EQ(ed.DragPhase, 0);
    }
    EXPECT_EQ(page(h).Kind, ElementKind::TemplateHead);
}

TEST_F(TextToolTest, FindClickFillsTheEmptyBoxesFromTheTextUnderTheCursor) {
    const int a = addText(QStringLiteral("■一"), {500, 3500});
    const int b = addText(QStringLiteral("■二"), {500, 1500});
    subTool(TextSubTool::FindReplace);
    click(onFirstGlyph(a));
    click(onFirstGlyph(b));
    EXPECT_EQ(ts.Find.Text4[0].Caption, QStringLiteral("■一"));
    EXPECT_EQ(ts.Find.Text4[1].Caption, QStringLiteral("■二"));
    EXPECT_EQ(page(a).Text, QStringLiteral("■一"));
}

// Sub-tool 6 opens new texts and page texts alike, and typing sets DragPhase 1 for both:
// a new text must still be appended, never written over the record picked last.
TEST_F(TextToolTest, ANewTextOfTheFileSubToolIsAppendedAndOverwritesNothing) {
    const int a = addText(QStringLiteral("■保留"), {500, 3500});
    const ElementRecord kept = page(a);
    subTool(TextSubTool::FromFile);
    EXPECT_TRUE(cx.panels.shzp[PanelId::TextFile]);
    ed.SelectedIndexes = {a, a};   // left over from an earlier pick
    click({3000, 1000});
    ASSERT_TRUE(ts.Text2.Visible);
    typeInEditor(QStringLiteral("新"));
    EXPECT_EQ(ed.DragPhase, 1);
    Text2_DblClick(cx, ts);
    ASSERT_EQ(count(), 2);
    EXPECT_EQ(page(2).Text, QStringLiteral("新"));
    EXPECT_EQ(page(a), kept);
}

TEST_F(TextToolTest, CtrlClickTurnsACentredModelLabelGreyAndBack) {
    const int a = addText(QStringLiteral("■■"), {500, 3500}, ElementRole::CentredMainModel);
    TestPageRecords(doc)[a].LineColor = 255;
    subTool(TextSubTool::Edit);
    click(onFirstGlyph(a), ShiftCode::Ctrl);
    EXPECT_EQ(page(a).LineColor, 8421504u);
    click(onFirstGlyph(a), ShiftCode::Ctrl);
    EXPECT_EQ(page(a).LineColor, 0u);
    EXPECT_FALSE(ts.Text2.Visible);
}

TEST_F(TextToolTest, DraggingASideGripTurnsTheTextAboutItsFrameCentre) {
    const int a = addText(QStringLiteral("■■■■"), {1000, 3000});
    const ElementRecord before = page(a);
    subTool(TextSubTool::Rotate);
    click(onFirstGlyph(a));
    ASSERT_EQ(ed.DragPhase, 1);
    // Handle 4 is the middle of the top side; dragging it to the left of the centre turns
    // the text a quarter turn counter-clockwise.
    const WorldPoint top = ed.Handles[4], centre = ed.Handles[8];
    drag(top, {centre.X - 800, centre.Y});
    EXPECT_EQ(ed.DragPhase, 0);
    const ElementRecord& t = page(a);
    EXPECT_NEAR(t.Points[6].X, 157080, 2);
    EXPECT_EQ(t.Points[9].X, -900);
    EXPECT_EQ(t.Text, before.Text);
    EXPECT_EQ(t.Box, ComputeElementBox(t, doc.SheetExtent));
    EXPECT_NE(t.Box, before.Box);
}

TEST_F(TextToolTest, QuickDrawingNumberBoxCommitAdvancesTheNumber) {
    ed.ToolGroup = ToolGroupId::QuickDraw;
    ed.SubTool = 2;
    ts.Text2.Visible = true;
    ts.Text2.Text = QStringLiteral("41");
    TEXT2_END(cx, ts);
    EXPECT_EQ(ts.Text2.Text, QStringLiteral("42"));
    EXPECT_EQ(count(), 0);
}

// Span entry: the typed length goes into the span text shown, which is measured again so
// that its box fits, and the editor walks on to the next span text until it is back at the
// one picked first.
TEST_F(TextToolTest, SpanEntryStoresTheLengthMeasuredAndWalksToTheNextSpan) {
    const int s1 = addText(QStringLiteral("50"), {500, 3500}, ElementRole::Span);
    const int s2 = addText(QStringLiteral("60"), {500, 1500}, ElementRole::Span);
    ed.ToolGroup = ToolGroupId::QuickDraw;
    ed.SubTool = 11;
    // The editor on the first span, the walk already past it.
    doc.WorkElement = page(s1);
    ed.Selection.append(page(s1));
    ed.SelectedIndexes = {s1, s1};
    ts.SpanWalkStart = s1;
    ts.SpanNext = s2;
    ts.NumberStart = s1;
    ts.Text2.Visible = true;
    ts.Text2.Text = QStringLiteral("50");
    ts.SpanEditFresh = true;
    typeOnCanvas(QStringLiteral("1234\r"));
    EXPECT_EQ(page(s1).Text, QStringLiteral("1234"));
    ElementRecord expected = page(s1);
    MeasureTextElement(expected, *ts.Metrics, view.transform());
    EXPECT_EQ(page(s1).Points[5], expected.Points[5]);
    EXPECT_GT(page(s1).Points[5].X, page(s2).Points[5].X);
    EXPECT_EQ(page(s1).Box, ComputeElementBox(page(s1), doc.SheetExtent));
    ASSERT_TRUE(ts.Text2.Visible);
    EXPECT_EQ(ts.NumberStart, s2);
    EXPECT_EQ(ts.Text2.Text, QStringLiteral("60"));
    EXPECT_EQ(ts.Text2.Left, page(s2).Points[1].X);
    typeOnCanvas(QStringLiteral("70\r"));
    EXPECT_EQ(page(s2).Text, QStringLiteral("70"));
    EXPECT_FALSE(ts.Text2.Visible) << "back at the span picked first";
}

// The click event after a release empties the message line of an earlier message, and keeps
// one the release itself wrote.
TEST_F(TextToolTest, TheClickEventEmptiesOnlyAnEarlierMessage) {
    ed.Label22 = QStringLiteral("旧消息");
    Pic1_Click(cx, ts, QStringLiteral("旧消息"));
    EXPECT_TRUE(ed.Label22.isEmpty());
    ed.Label22 = QStringLiteral("这次点击写的");
    Pic1_Click(cx, ts, QString());
    EXPECT_EQ(ed.Label22, QStringLiteral("这次点击写的"));
    Pic1_Click(cx, ts);
    EXPECT_TRUE(ed.Label22.isEmpty());
}

}  // namespace
