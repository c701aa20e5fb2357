// Invariant: a template saved from the canvas is a file of the form the library reads: the
// file head (kind 0, 30 or 40) named as typed, its frame moved to the sheet's left-top
// corner with the locating point, every group number 0; a point symbol or annotation holds
// plain elements only; an existing file is replaced only after the user agreed; the seven
// steps give roles only to the elements chosen in step 1.
#include "editing/editing_state.h"
#include "templates_fixture.h"

#include "editing/selection.h"
#include "templates/template_writer.h"

namespace {

// The save takes its input from shared editor and panel state rather than from arguments: the
// selection, the frame in Boxes[1], the locating point, and the folder, name and coordinate
// caption of the panel. The two helpers fill these, and a test then changes the one it is about.
struct TemplateWriter : TemplatesFixture {
    // Page: a placed template (head + 3 members) and a line; all selected; frame and point set.
    void selectTemplateAndLine(BoxRect frame = {1000, 50000, 9000, 30000}, WorldPoint locating = {3000, 40000}) {
        // The 4 counts the head itself with its three members. closeGroup() follows once the
        // members have been added.
        const int h = add(materialHead(QStringLiteral("杆,普通土,,GT007,1G,0"), 4));
        add(circle({3000, 40000}, 150));
        add(text(QStringLiteral("Z-12"), {3200, 40300}, ElementRole::MainModel));
        add(segment({3000, 40000}, {8000, 40000}));
        add(segment({1000, 30000}, {9000, 50000}));
        closeGroup(h);
        // Element indexes start at 1. The range is fixed, so on a second call it still names the
        // first five elements and not the five just added.
        AppendPageRange(cx, 1, 5);
        ed.SelectionPage = doc.CurrentPage;
        // The box is left, top, right, bottom with y growing upwards, so the top, 50000, is the
        // larger number.
        ed.Boxes[1] = frame;
        ed.track(TrackSlot::DragStart) = ed.track(TrackSlot::SnapStart) = locating;
        // The count tells the save that a locating point has been set; the coordinates alone
        // don't.
        cx.panels.Library.LocatingPointCount = 1;
    }
    // The order matters. The folder must exist before it is listed, the list must be filled before
    // the index is looked up in it, and the name comes after the click because choosing a folder
    // resets it to "ma1".
    void panelOn(const QString& root, const QString& sub, const QString& name) {
        mkdir(root + u'/' + sub);
        ListTemplatePanelFolders(ts, path(root) + u'/');
        Com1_0_Click(cx, ts, int(ts.templatePanel.Com1_0.indexOf(sub)));
        ts.templatePanel.ma1_0Text = name;
        // The save button refuses to work while this caption has no numbers, so it must look as if
        // a point had been picked.
        cx.panels.Library.Label6[4].Caption = QStringLiteral("x:30 y:400");
        cx.panels.shzp[PanelId::TemplateParameters] = true;
    }
};

TEST_F(TemplateWriter, PointSymbolHoldsPlainElementsBehindAKind40HeadAtTheSheetCorner) {
    selectTemplateAndLine();
    panelOn(QStringLiteral("点"), QStringLiteral("1.电气"), QStringLiteral("井/孔"));
    // Tool group and sub-tool decide what the button saves: Edit with 7 makes a point symbol,
    // QuickDraw with 4 an element template.
    ed.ToolGroup = ToolGroupId::Edit;
    ed.SubTool = 7;
    Command2_0_Click(cx, ts, services);
    // A slash can't stand in a file name, so the file gets the full-width one, while the head's
    // text keeps the name as typed.
    const LoadedTemplate t = LoadTemplateFile(path(QStringLiteral("点/1.电气/井／孔.mx")));
    ASSERT_TRUE(t.ok) << t.error.toStdString();
    // Five elements were selected. The old template head is dropped and the new file head takes
    // its place, so the count is five again.
    ASSERT_EQ(t.count(), 5);
    const ElementRecord& head = t.records[1];
    EXPECT_EQ(head.Kind, ElementKind::PointHead);
    EXPECT_EQ(head.Text, QStringLiteral("井/孔"));
    // A head's LineStyle holds the number of records in its group, itself included: one head and
    // four elements.
    EXPECT_EQ(head.LineStyle, 5);
    EXPECT_EQ(head.LineWidth, 1);
    // The frame's left-top corner (1000, 50000) goes to (0, 122000), a shift of -1000 and +72000.
    // Its size of 8000 by 20000 stays, so right becomes 8000 and bottom 102000.
    EXPECT_EQ(head.Box, (BoxRect{0, 122000, 8000, 102000}));
    ASSERT_EQ(head.PointCount(), 3);
    // The locating point takes the same shift: (3000, 40000) becomes (2000, 112000).
    EXPECT_EQ(head.Points[3], (WorldPoint{2000, 112000}));
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(t.records[i].GroupNo, 0) << i;
        if (i > 1) {
            // Kinds below TemplateHead are plain elements, so no head of an inner group may be
            // left in the file.
            EXPECT_LT(t.records[i].Kind, ElementKind::TemplateHead) << i;
        }
    }
    EXPECT_EQ(t.records[2].Points[0], (WorldPoint{2000, 112000}));   // the circle moved along
    EXPECT_GE(services.measured, 1);
    // The save resets the tool: nothing selected, phase 0, the frame where it was.
    EXPECT_EQ(ed.Selection.Count, 0);
    EXPECT_EQ(ed.DragPhase, 0);
    // The shift is applied to what is saved, not to the page's own frame.
    EXPECT_EQ(ed.Boxes[1], (BoxRect{1000, 50000, 9000, 30000}));
}

TEST_F(TemplateWriter, ReplacingAnExistingTemplateAsksFirstAndCancelWritesNothing) {
    selectTemplateAndLine();
    panelOn(QStringLiteral("元素"), QStringLiteral("1.杆型"), QStringLiteral("MA1"));
    // The file differs from the typed name in case only and must still count as existing. Its
    // bytes are no template, so any write would show.
    writeBytes(QStringLiteral("元素/1.杆型/ma1.mx"), "old");
    cx.panels.Library.TemplatePanelHalfHeight = false;
    ed.ToolGroup = ToolGroupId::QuickDraw;
    ed.SubTool = 4;
    prompts.answers = {Answer::Cancel};
    Command2_0_Click(cx, ts, services);
    EXPECT_EQ(prompts.shown.back().text, QStringLiteral("确认更新现有同名「元素」吗?"));
    EXPECT_EQ(prompts.shown.back().title, QStringLiteral("请慎重!"));
    EXPECT_EQ(bytesOf(QStringLiteral("元素/1.杆型/ma1.mx")), QByteArray("old"));
    EXPECT_TRUE(ts.library.LibraryFileName.isEmpty());
    // This holds on a case-sensitive file system only; elsewhere both spellings name the same
    // file.
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("元素/1.杆型/MA1.mx"))));

    selectTemplateAndLine();
    prompts.answers = {Answer::Ok};
    Command2_0_Click(cx, ts, services);
    const LoadedTemplate t = LoadTemplateFile(path(QStringLiteral("元素/1.杆型/ma1.mx")));   // replaced in place
    ASSERT_TRUE(t.ok);
    // The file keeps its old spelling, while the head inside takes the name as typed now.
    EXPECT_EQ(t.records[1].Text, QStringLiteral("MA1"));
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("元素/1.杆型/MA1.mx"))));
}

TEST_F(TemplateWriter, QuestionNamesTheSymbolAndQuotaWords) {
    // The word in the question follows sele: the last argument of the save is 元素 in both rounds,
    // yet the texts differ.
    for (const auto& [sele, root, word] : {std::tuple{1, "符号", "图形符号"}, std::tuple{2, "定额", "定额模型"}}) {
        // The page keeps the elements of the first round, so its selection has to go before the
        // second round selects again.
        ClearSelection(ed);
        selectTemplateAndLine();
        panelOn(QString::fromUtf8(root), QStringLiteral("1.常用"), QStringLiteral("x"));
        writeBytes(QString::fromUtf8(root) + QStringLiteral("/1.常用/x.mx"), "old");
        ts.library.sele = sele;
        prompts.answers = {Answer::Cancel};
        EXPECT_FALSE(zucheng_moban(cx, ts, services, 0, QStringLiteral("元素")));
        EXPECT_EQ(prompts.shown.back().text, QStringLiteral("确认更新现有同名「%1」吗?").arg(QString::fromUtf8(word)));
    }
}

TEST_F(TemplateWriter, ElementWithMaterialsGetsATemplateHeadAndCivilParameters) {
    add(circle({3000, 40000}, 150));
    AppendPageRange(cx, 1, 1);
    // The frame is exactly the circle's bounding box: centre (3000, 40000), radius 150.
    ed.Boxes[1] = {2850, 40150, 3150, 39850};
    ed.track(TrackSlot::DragStart) = ed.track(TrackSlot::SnapStart) = {3000, 40000};
    cx.panels.Library.LocatingPointCount = 1;
    // The panel starts titled "添加元素", as the window shows it: another title first.
    cx.panels.Library.Label6[0].Caption = QStringLiteral("添加图形符号");
    panelOn(QStringLiteral("元素"), QStringLiteral("5.管道"), QStringLiteral("人孔井"));
    EXPECT_TRUE(ts.templatePanel.Option4Shown == false);   // the title is not "添加元素"
    cx.panels.Library.Label6[0].Caption = QStringLiteral("添加元素");
    // The title is looked at when a folder is clicked, so changing the caption alone isn't enough;
    // the click must be repeated.
    Com1_0_Click(cx, ts, 0);
    EXPECT_TRUE(ts.templatePanel.Option4Shown);
    EXPECT_EQ(ts.templatePanel.ma1_0Text, QStringLiteral("ma1"));
    // The click has just reset the name to "ma1", so it is typed again.
    ts.templatePanel.ma1_0Text = QStringLiteral("人孔井");
    cx.panels.Library.TemplatePanelHalfHeight = false;
    // The list ends in a line break, which must not reach the file: the head's text below has
    // question marks there instead.
    ts.templatePanel.Text22 = QStringLiteral("人孔井,普通土,,TS009,1G,0\r\n");
    ts.templatePanel.Option4 = 0;
    ASSERT_TRUE(zucheng_moban(cx, ts, services, 0, QStringLiteral("元素")));
    const LoadedTemplate t = LoadTemplateFile(path(QStringLiteral("元素/5.管道/人孔井.mx")));
    ASSERT_TRUE(t.ok);
    // File head, template head and circle. The template head's LineStyle of 2 counts only itself
    // and the circle.
    ASSERT_EQ(t.count(), 3);
    EXPECT_EQ(t.records[1].Kind, ElementKind::HeaderRecord);
    EXPECT_EQ(t.records[2].Kind, ElementKind::TemplateHead);
    EXPECT_EQ(t.records[2].ObjectCode, 100);
    EXPECT_EQ(t.records[2].ParamCount(), 13);
    EXPECT_EQ(t.records[2].Text, QStringLiteral("人孔井,普通土,,TS009,1G,0??????"));
    EXPECT_EQ(t.records[2].LineStyle, 2);
    // The list is used up by the save, so the next template doesn't inherit these materials.
    EXPECT_TRUE(ts.templatePanel.Text22.isEmpty());
}

TEST_F(TemplateWriter, GraphicSymbolBecomesOneBlockUnlessItAlreadyIsOne) {
    add(circle({3000, 40000}, 150));
    add(segment({2800, 40000}, {3200, 40000}));
    AppendPageRange(cx, 1, 2);
    // The width comes from the segment, 2800 to 3200, and the height from the circle, 40000 plus
    // and minus 150.
    ed.Boxes[1] = {2800, 40150, 3200, 39850};
    ed.track(TrackSlot::SnapStart) = {3000, 40000};
    cx.panels.Library.LocatingPointCount = 1;
    panelOn(QStringLiteral("符号"), QStringLiteral("2.图例"), QStringLiteral("环"));
    ts.library.sele = 1;
    cx.panels.Library.TemplatePanelHalfHeight = false;
    // The tick asks for the elements to be gathered into one block.
    cx.panels.Library.Check9.Value = true;
    ASSERT_TRUE(zucheng_moban(cx, ts, services, 0, QStringLiteral("元素")));
    LoadedTemplate t = LoadTemplateFile(path(QStringLiteral("符号/2.图例/环.mx")));
    ASSERT_TRUE(t.ok);
    // File head, block head, circle and segment; the block head counts the last three in its
    // LineStyle.
    ASSERT_EQ(t.count(), 4);
    EXPECT_EQ(t.records[2].Kind, ElementKind::BlockHead);
    EXPECT_EQ(t.records[2].Text, QStringLiteral("块"));
    EXPECT_EQ(t.records[2].LineStyle, 3);

    // The saved symbol (block head and its members) selected again: no second block head.
    ClearSelection(ed);
    ElementRecord block = head(ElementKind::BlockHead, 3, QStringLiteral("块"));
    add(block);
    add(circle({3000, 40000}, 150));
    add(segment({2800, 40000}, {3200, 40000}));
    // The first two elements are still on the page from the first save, so the block and its
    // members are 3 to 5.
    AppendPageRange(cx, 3, 5);
    ed.Boxes[1] = {2800, 40150, 3200, 39850};
    ts.templatePanel.ma1_0Text = QStringLiteral("环2");
    ASSERT_TRUE(zucheng_moban(cx, ts, services, 0, QStringLiteral("元素")));
    t = LoadTemplateFile(path(QStringLiteral("符号/2.图例/环2.mx")));
    ASSERT_TRUE(t.ok);
    // Still four with the tick set: the selected block head serves as the block's head, where a
    // second one would make five.
    EXPECT_EQ(t.count(), 4);
    EXPECT_EQ(t.records[2].Kind, ElementKind::BlockHead);
    EXPECT_NE(t.records[3].Kind, ElementKind::BlockHead);
}

TEST_F(TemplateWriter, SaveButtonSaysWhatIsMissing) {
    selectTemplateAndLine();
    panelOn(QStringLiteral("点"), QStringLiteral("1.电气"), QStringLiteral("x"));
    ed.ToolGroup = ToolGroupId::Edit;
    ed.SubTool = 7;
    // The labels are there but no numbers, which counts as no point chosen. The button's own
    // caption carries the message.
    cx.panels.Library.Label6[4].Caption = QStringLiteral(" x:   y:");
    Command2_0_Click(cx, ts, services);
    EXPECT_EQ(cx.panels.Library.Command2[0].Caption, QStringLiteral("框选元素并确定定位坐标-确定"));
    cx.panels.Library.Label6[4].Caption = QStringLiteral("x:1 y:1");
    // Materials in both lists mean that two templates would be joined, which the save refuses.
    ts.templatePanel.Text21 = QStringLiteral("甲,,,A,1,0");
    ts.templatePanel.Text22 = QStringLiteral("乙,,,B,1,0");
    Command2_0_Click(cx, ts, services);
    EXPECT_EQ(cx.panels.Library.Command2[0].Caption, QStringLiteral("拒绝连接多模板-确定"));
    EXPECT_TRUE(ts.templatePanel.Text22.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("点/1.电气/x.mx"))));
    // Nothing is changed between these two presses. The refusal emptied Text22 itself, so the same
    // press now saves and the button gets its usual caption back.
    Command2_0_Click(cx, ts, services);
    EXPECT_EQ(cx.panels.Library.Command2[0].Caption, QStringLiteral("确      定"));
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("点/1.电气/x.mx"))));
}

TEST_F(TemplateWriter, SevenStepsGiveRolesToTheChosenElementsOnly) {
    // The elements get the indexes 1 head, 2 circle, 3 wire, 4 model, 5 span and 6 outside. The
    // first five are chosen in step 1 and keep these numbers in PlaceBuffer.
    const int h = add(materialHead(QStringLiteral("杆,普通土,,GT007,1G,0"), 2));
    add(circle({3000, 40000}, 150));
    closeGroup(h);
    const int wire = add(segment({3150, 40000}, {8000, 40000}));
    const int model = add(text(QStringLiteral("JKLYJ-10/70"), {5000, 40600}));
    const int span = add(text(QStringLiteral("50"), {5300, 39800}));
    const int outside = add(segment({0, 0}, {10, 10}));
    mkdir(QStringLiteral("自动/2.常用"));
    ListTemplatePanelFolders(ts, path(QStringLiteral("自动")) + u'/');
    Com1_0_Click(cx, ts, 0);
    ts.templatePanel.ma1_0Text = QStringLiteral("杆-JKLYJ-10/70");
    cx.panels.shzp[PanelId::TemplateParameters] = true;
    // Each step reads the current selection, so the former one is cleared first; the indexes are
    // added in the order given.
    auto select = [&](std::vector<int> indexes) {
        ClearSelection(ed);
        for (int i : indexes) AppendPageRange(cx, i, i);
    };
    // DragPhase is the number of the current step. One button runs them all: it carries out the
    // step and moves on only if the input was accepted.
    ed.DragPhase = 1;
    select({1, 2, wire, model, span});
    ed.Boxes[1] = {2850, 40900, 8000, 39500};
    Command2_3_Click(cx, ts, services);
    EXPECT_EQ(ed.DragPhase, 2);
    EXPECT_EQ(cx.panels.Library.Label6[4].Caption, QStringLiteral("第2步:确定定位中心坐标"));
    ed.track(TrackSlot::DragStart) = {2850, 40000};   // on the frame: not inside
    Command2_3_Click(cx, ts, services);
    EXPECT_EQ(ed.DragPhase, 2);
    ed.track(TrackSlot::DragStart) = {3000, 40000};
    Command2_3_Click(cx, ts, services);
    EXPECT_EQ(ed.DragPhase, 3);
    // The element outside was not chosen in step 1, so selecting it now must neither give it a
    // role nor bring it into the file.
    select({model, outside});
    Command2_3_Click(cx, ts, services);   // step 3: between two points
    // Wire and text are both selected, but only the wire may become a connecting line; step 5
    // tests the reverse with the same two.
    select({wire, model});
    Command2_3_Click(cx, ts, services);   // step 4: lines only
    select({model, wire});
    Command2_3_Click(cx, ts, services);   // step 5: texts only
    select({span});
    Command2_3_Click(cx, ts, services);   // step 6
    EXPECT_EQ(cx.panels.Library.Label6[4].Caption, QStringLiteral("第7步:完成"));
    EXPECT_EQ(ed.PlaceBuffer[3].Role, ElementRole::ConnectingLine);
    EXPECT_EQ(ed.PlaceBuffer[4].Role, ElementRole::CentredMainModel);
    EXPECT_EQ(ed.PlaceBuffer[5].Role, ElementRole::Span);
    // The circle was chosen in step 1 but in no later step, so it keeps the ordinary role.
    EXPECT_EQ(ed.PlaceBuffer[2].Role, ElementRole::Ordinary);
    Command2_3_Click(cx, ts, services);   // step 7 writes
    EXPECT_EQ(ed.DragPhase, 0);
    EXPECT_FALSE(cx.panels.shzp[PanelId::TemplateParameters]);
    // After writing, the editor is sent to sub-tool 1, and just once.
    EXPECT_EQ(services.subTools, std::vector<int>{1});
    const LoadedTemplate t = LoadTemplateFile(path(QStringLiteral("自动/2.常用/杆-JKLYJ-10／70.mx")));
    ASSERT_TRUE(t.ok) << t.error.toStdString();
    // The file head and the five elements of step 1; the one outside is missing.
    ASSERT_EQ(t.count(), 6);
    EXPECT_EQ(t.records[1].Text, QStringLiteral("杆-JKLYJ-10/70"));
    // The frame's corner (2850, 40900) goes to (0, 122000), so the centre (3000, 40000) shifts by
    // -2850 and +81100 to (150, 121100).
    EXPECT_EQ(t.records[1].Points[3], (WorldPoint{150, 121100}));   // the centre, relative to the frame corner
    // The file head takes record 1, so the wire moves from place 3 in the buffer to record 4.
    EXPECT_EQ(t.records[4].Role, ElementRole::ConnectingLine);
}

TEST_F(TemplateWriter, SeventhStepNeedsAFolderAndAName) {
    ListTemplatePanelFolders(ts, path(QStringLiteral("自动")) + u'/');
    // The phase is set directly to reach the last step without the six before it. No folder was
    // made, so the list offers none.
    ed.DragPhase = 7;
    Command2_3_Click(cx, ts, services);
    EXPECT_EQ(prompts.shown.back().text, QStringLiteral("没有路径名！"));
    // The folder is checked before the name: with it filled in, the next press complains about the
    // name.
    ts.templatePanel.Com1_0Text = QStringLiteral("2.常用");
    Command2_3_Click(cx, ts, services);
    EXPECT_EQ(prompts.shown.back().text, QStringLiteral("没有模板名称!"));
    // A refusal stays at step 7, so the user can fill in what is missing and press again without
    // redoing the steps.
    EXPECT_EQ(ed.DragPhase, 7);
}

// Quick-draw sub-tool 4 dresses the panel after the root chosen on the library panel.
struct ElementPanelCase {
    // This becomes the test's name suffix, so GoogleTest requires it to be unique and made of
    // letters, digits and underscores.
    const char* name;
    int sele;
    const char* root;
    const char* title;
    // Expected results, not input: whether the block tick box is visible and whether the panel has
    // half height.
    bool block, halfHeight;
};
class ElementTemplatePanel : public TemplatesFixture, public ::testing::WithParamInterface<ElementPanelCase> {};

TEST_P(ElementTemplatePanel, TakesTheRootTitleBoxAndHeightOfTheChosenRoot) {
    const ElementPanelCase c = GetParam();
    // The first folder has 管道 in its name and is the one chosen, so the civil kinds can appear;
    // the root then decides alone whether they do.
    mkdir(QString::fromUtf8(c.root) + QStringLiteral("/1.管道工程"));
    mkdir(QString::fromUtf8(c.root) + QStringLiteral("/2.其它"));
    ts.library.sele = c.sele;
    // An old list makes the difference visible: it must survive for elements and be emptied for
    // symbols and quota items.
    ts.templatePanel.Text21 = QStringLiteral("旧");
    SetUpElementTemplatePanel(cx, ts);
    const TemplatePanelState& tp = ts.templatePanel;
    EXPECT_TRUE(cx.panels.shzp[PanelId::TemplateParameters]);
    EXPECT_EQ(cx.panels.Library.Label6[0].Caption, QString::fromUtf8(c.title));
    EXPECT_EQ(cx.panels.Library.Label6[1].Caption, QStringLiteral("添加名称"));
    EXPECT_EQ(cx.panels.Library.Check9.Visible, c.block);
    EXPECT_EQ(cx.panels.Library.TemplatePanelHalfHeight, c.halfHeight);
    EXPECT_EQ(tp.SubLibraryFolder, path(QString::fromUtf8(c.root)) + u'/');
    EXPECT_EQ(tp.Com1_0Text, QStringLiteral("1.管道工程")) << "the first sub-folder is chosen";
    EXPECT_EQ(tp.ma1_0Text, QStringLiteral("ma1"));
    // The civil kinds only for elements in a pipeline folder; otherwise the lists go.
    EXPECT_EQ(tp.Option4Shown, c.sele == 0);
    EXPECT_EQ(tp.Text21.isEmpty(), c.sele != 0);
}

// TEST_P runs only for the values listed here. The lambda names the runs after the case, such as
// "elements", instead of numbering them.
INSTANTIATE_TEST_SUITE_P(Roots, ElementTemplatePanel,
                         ::testing::Values(ElementPanelCase{"elements", 0, "元素", "添加元素", false, false},
                                           ElementPanelCase{"symbols", 1, "符号", "添加图形符号", true, true},
                                           ElementPanelCase{"quotas", 2, "定额", "添加定额", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
