// Invariant: picking on the canvas fills the find panel as the user expects (the name, the
// models of its sub-folder or "无此模板", the number range in order), "点选" replaces a picked
// template of the find name at once, a band limits replace-all, and the count label lands
// in the text the next click places.
#include "editing/editing_state.h"
#include "placed_templates_fixture.h"

#include "quantities/template_find_panel.h"
#include "support/page_door.h"

namespace {

struct FindPanel : PlacedTemplatesFixture {
    TemplateFindPanel panel;
    // The context works on this same panel object, so what the calls through f change is read back
    // from panel. The panel is declared first because members are initialized in order.
    FindPanelContext f{cx, panel, QString()};
    FindPanel() {
        writeLibrary();
        // The folder is set once the library has been written into it, as picking a head looks up
        // the models there.
        f.appDir = dir.path();
    }
    // Returns the index of the head; the number text sits two records after it. Poles are 3000
    // apart, so different values of k do not overlap.
    int pole(int k, const QString& number) {
        TemplateLookup library(dir.path());
        const int h = place(library.find(QStringLiteral("Z-12"))->records, {k * 3000, 0});
        TestPageRecords(doc)[h + 2].Text = number;
        return h;
    }
};

TEST_F(FindPanel, APickedPoleFillsTheNameAndTheModelsOfItsFolder) {
    const int h = pole(0, QStringLiteral("N1"));
    // The result codes seen in these tests are 0 for this pole, 3 for a span with a wire 20 wide,
    // and -1 for a head whose name the library lacks.
    EXPECT_EQ(FillFindPanelFromHead(f, h), 0);   // a pole without a 400 V wire after it
    EXPECT_EQ(panel.Text4_3.Caption, QStringLiteral("Z-12"));
    EXPECT_EQ(panel.Combo16.List, (QStringList{QStringLiteral("D-12"), QStringLiteral("NJ-12"), QStringLiteral("Z-12")}));
    EXPECT_EQ(panel.Combo16.Text, QStringLiteral("Z-12"));
    EXPECT_TRUE(panel.Combo16.Enabled);
}

TEST_F(FindPanel, ASpanTellsItsVoltageAndAnUnknownTemplateSaysSo) {
    TemplateLookup library(dir.path());
    const int span = place(library.find(QStringLiteral("JKLYJ-10/70"))->records, {0, 0});
    TestPageRecords(doc)[span + 1].LineWidth = 20;
    EXPECT_EQ(FillFindPanelFromHead(f, span), 3);
    // A fresh panel is needed here, or the name filled in by the span pick could still be standing
    // when the caption is checked for being empty.
    panel = TemplateFindPanel{};
    const int other = place(library.find(QStringLiteral("Z-12"))->records, {5000, 0});
    TestPageRecords(doc)[other].Text = QStringLiteral("自制杆,普通土,,X,1,0");
    EXPECT_EQ(FillFindPanelFromHead(f, other), -1);
    EXPECT_TRUE(panel.Text4_3.Caption.isEmpty());
    EXPECT_EQ(panel.Combo16.Text, QStringLiteral("无此模板"));
}

TEST_F(FindPanel, NumberLabelsFillTheRangeInOrderAndADoubleClickEmptiesIt) {
    FillFindPanelFromNumber(panel, QStringLiteral("N3"));
    FillFindPanelFromNumber(panel, QStringLiteral("N8"));
    // With both ends filled a third number changes nothing: N3 and N8 stay, and N9 is dropped.
    FillFindPanelFromNumber(panel, QStringLiteral("N9"));
    EXPECT_EQ(panel.Text4_2.Caption, QStringLiteral("N3"));
    EXPECT_EQ(panel.Text4_4.Caption, QStringLiteral("N8"));
    EXPECT_TRUE(panel.rangeEnabled());
    EXPECT_TRUE(panel.query().rangeApplies);
    // Choosing "点选" switches the range off in the query, although both captions are still filled.
    Option5_Click(panel, 1);
    EXPECT_FALSE(panel.query().rangeApplies);
    // A double click on one end of the range empties both and disables the range, as half a range
    // is of no use. Box 3, the name, is emptied by itself.
    FindPanelBox_DblClick(panel, 2);
    EXPECT_TRUE(panel.Text4_2.Caption.isEmpty() && panel.Text4_4.Caption.isEmpty() && !panel.rangeEnabled());
    panel.Text4_3.Caption = QStringLiteral("Z-12");
    FindPanelBox_DblClick(panel, 3);
    EXPECT_TRUE(panel.Text4_3.Caption.isEmpty());
}

TEST_F(FindPanel, PointPickReplacesAtOnceAndFindsTheNext) {
    const int a = pole(0, QStringLiteral("N1"));
    const int b = pole(1, QStringLiteral("N2"));
    FillFindPanelFromHead(f, a);
    panel.Combo16.Text = QStringLiteral("NJ-12");
    // A refused replacement returns false, and index a can be used again for the second try.
    EXPECT_FALSE(ReplacePickedTemplate(f, a));   // "点选" not chosen
    Option5_Click(panel, 1);
    EXPECT_TRUE(ReplacePickedTemplate(f, a));
    EXPECT_TRUE(at(a).Text.startsWith(QStringLiteral("NJ-12,")));
    // The first selected index is read from slot 1. The size check turns a missing selection into
    // 0, so that the test fails plainly and does not read past the end.
    EXPECT_EQ(ed.SelectedIndexes.size() > 1 ? ed.SelectedIndexes[1] : 0, b + 1);
}

TEST_F(FindPanel, ABandChoosesTheHeadsReplaceAllReplaces) {
    const int a = pole(0, QStringLiteral("N1"));
    const int b = pole(1, QStringLiteral("N2"));
    panel.Text4_3.Caption = QStringLiteral("Z-12");
    panel.Combo16.Text = QStringLiteral("NJ-12");
    // The band holds all three records of the second pole, its head included, and nothing of the
    // first.
    FindPanelBand(panel, doc.PageElements, {b, b + 1, b + 2});
    EXPECT_EQ(panel.replaceAllCaption(), QStringLiteral("框选替换(A"));
    // The return value is the number of templates replaced. Both poles match the find name, so 1
    // shows that the band limited the search.
    EXPECT_EQ(FindPanelButton_Click(f, FindPanelButton::ReplaceAll), 1);
    EXPECT_TRUE(at(a).Text.startsWith(QStringLiteral("Z-12,")));
    EXPECT_TRUE(at(b).Text.startsWith(QStringLiteral("NJ-12,")));
    // The band serves one replacement: the caption is back to "全部替换(A", so the next run would
    // cover the whole page again.
    EXPECT_EQ(panel.replaceAllCaption(), QStringLiteral("全部替换(A"));
}

TEST_F(FindPanel, TheCountLabelWaitsForTheNextClick) {
    pole(0, QStringLiteral("N1"));
    pole(1, QStringLiteral("N2"));
    Image3_Click(f, {});
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("请选择查找模板！")});
    panel.Text4_3.Caption = QStringLiteral("Z-12");
    Image3_Click(f, {});
    // The click stores the text and leaves the placing to PlacePendingLabel, which adds exactly
    // one record.
    EXPECT_EQ(ed.PendingLabelText, QStringLiteral("Z-12-2"));
    EXPECT_EQ(panel.FindCountName.Caption, QStringLiteral("Z-12"));
    const int before = pageCount();
    ASSERT_TRUE(PlacePendingLabel(cx, {20000, 30000}));
    ASSERT_EQ(pageCount(), before + 1);
    const ElementRecord& label = at(before + 1);
    EXPECT_EQ(label.Text, QStringLiteral("Z-12-2"));
    EXPECT_EQ(label.Points[8].X, 200);
    EXPECT_EQ(label.LineColor, 0u);
    // The label's group number equals its own position, which makes it a group apart from both
    // poles.
    EXPECT_EQ(label.GroupNo, before + 1);
    EXPECT_EQ(label.AuxValue, at(3).AuxValue);   // the style of the page's first text
    // Placing uses the text up, so a further click finds nothing pending and returns false.
    EXPECT_TRUE(ed.PendingLabelText.isEmpty());
    EXPECT_FALSE(PlacePendingLabel(cx, {0, 0}));
}

TEST_F(FindPanel, ACountLabelAfterDeletesIsAGroupOfItsOwn) {
    pole(0, QStringLiteral("N1"));
    const int h = pole(1, QStringLiteral("N2"));
    // Deletes before the last pole left the page count below its number: count + 1 is its group.
    const int count = pageCount();
    // If count is 6, the last pole's group becomes 7, the very position the label will take.
    // Numbering the label's group by position would join it to the pole, so its number must be
    // above 7.
    for (int i = h; i <= count; ++i) TestPageRecords(doc)[i].GroupNo = count + 1;
    ed.PendingLabelText = QStringLiteral("Z-12-2");
    ASSERT_TRUE(PlacePendingLabel(cx, {20000, 30000}));
    EXPECT_GT(at(count + 1).GroupNo, count + 1) << "the label would go with the pole's group";
}

TEST_F(FindPanel, ALabelOnAPageWithoutTextsTakesTheLabelFace) {
    ed.PendingLabelText = QStringLiteral("N1~N3\r\nZ-12-3");
    // The page is empty, so the label becomes record 1 and there is no earlier text to take a
    // style from. It falls back to 宋体, with the same 200 in Points[8].X as a label placed among
    // other texts.
    ASSERT_TRUE(PlacePendingLabel(cx, {5000, 5000}));
    EXPECT_EQ(at(1).Kind, ElementKind::Text);
    EXPECT_EQ(at(1).AuxValue, AuxVariant(QStringLiteral("宋体")));
    EXPECT_EQ(at(1).Points[8].X, 200);
}

}  // namespace
