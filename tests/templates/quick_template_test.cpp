// Invariant: quick template mode opens on the "自动" library and returns to the template
// chosen last while it exists; choosing a template sets the quick-drawing panel from the
// template's labels; a collected assembly is a template file of the library's form; a
// refresh gives every inner template the library's current list and never empties one.
#include "editing/editing_state.h"
#include "templates_fixture.h"

#include "templates/library_panel.h"
#include "templates/quick_template.h"

namespace {

// Runs quick template mode from entry to saved file through the panel's own click handlers. The
// library() helper writes one pole element, one line element, two templates in two subfolders and
// a Default file; a test then enters the mode, picks by list index and confirms with
// Command2_1_Click. Confirming fills ts.quick and the assembly buffer, which CollectAssembly later
// turns into a template file, while RefreshQuickTemplates rewrites files already on disk. These
// calls share cx, ts and ed, so their order matters: pick, confirm, then collect. Prompt answers
// are queued before the call that asks for them.
struct QuickTemplates : TemplatesFixture {
    // A span template: pole (head, circle, main model), line (head, wire, centred model, span).
    ElementList spanTemplate(const QString& name, const QString& pole, const QStringList& lines) {
        // The 3 counts the head itself with its circle and label, so a head's count reaches to the
        // last record of its group.
        std::vector<ElementRecord> m{materialHead(pole + QStringLiteral(",普通土,,GT007,1G,0"), 3),
                                     circle({2000, 500}, 150),
                                     text(pole, {2200, 900}, ElementRole::MainModel)};
        for (const QString& l : lines) {
            // Four records again with the head: wire, centred label and span. One line makes a
            // file of 1 + 3 + 4 = 8 records, two lines make 12.
            m.push_back(materialHead(l + QStringLiteral(",,,DX009,3*LK,0"), 4, ElementRole::BetweenPoints));
            // The wire starts where the pole circle ends, 2000 + 150 = 2150, and runs to the
            // frame's right edge; its middle, (2150 + 5850) / 2 = 4000, is what QuickLineMidX is
            // compared with.
            m.push_back(segment({2150, 500}, {5850, 500}, ElementRole::ConnectingLine));
            m.push_back(text(l, {3000, 900}, ElementRole::CentredMainModel));
            m.push_back(text(QStringLiteral("50"), {3800, 300}, ElementRole::Span));
        }
        return templateList(name, m, {1850, 1200, 5850, 0}, {2000, 500});
    }
    void library() {
        // A file name cannot hold a plain slash, so the file takes the full-width one while the
        // record text keeps "Z-12/10".
        writeElement(QStringLiteral("元素/1.杆型/Z-12／10.mx"), QStringLiteral("Z-12/10"));
        writeElement(QStringLiteral("元素/2.线路/JKLYJ-10／70.mx"), QStringLiteral("JKLYJ-10/70"));
        writeTemplate(QStringLiteral("自动/2.常用/Z-12-JKLYJ.mx"),
                      spanTemplate(QStringLiteral("Z-12-JKLYJ"), QStringLiteral("Z-12/10"), {QStringLiteral("JKLYJ-10/70")}));
        writeTemplate(QStringLiteral("自动/3.400V/D4.mx"),
                      spanTemplate(QStringLiteral("D4"), QStringLiteral("D4"), {QStringLiteral("A"), QStringLiteral("B")}));
        // The Default file holds a subfolder name in GBK with a line end. It names the second
        // subfolder, so opening there cannot come from simply taking the first.
        writeBytes(QStringLiteral("自动/Default"), toGbk(QStringLiteral("3.400V\r\n")));
        ed.ToolGroup = ToolGroupId::QuickDraw;
        ed.SubTool = 1;
    }
};

TEST_F(QuickTemplates, EnteringOpensOnTheDefaultSubfolderAndReturnsToTheLastChoice) {
    library();
    EnterQuickTemplateMode(cx, ts);
    EXPECT_EQ(cx.panels.Library.Label6_9.Caption, QStringLiteral("快速绘制模板"));
    EXPECT_TRUE(cx.panels.Library.Label6_9.Visible);
    EXPECT_FALSE(cx.panels.Library.sele.Visible);
    EXPECT_EQ(ed.Label22, QStringLiteral("选择起点坐标"));
    EXPECT_EQ(ts.library.Com1_1Text, QStringLiteral("3.400V"));
    // Entering the mode already loads a template: record 1 of the place buffer is the file head,
    // whose text is the template's name.
    EXPECT_EQ(ed.PlaceBuffer[1].Text, QStringLiteral("D4"));
    EXPECT_EQ(ts.library.defaultButton, DefaultButton::Confirm);

    Com1_1_Click(cx, ts, 0);   // "2.常用"
    File2_Click(cx, ts, 0);
    Command2_1_Click(cx, ts, services);   // sets the quick panel up and remembers the choice
    EXPECT_EQ(ts.library.QuickTemplateFolder, QStringLiteral("2.常用"));
    cx.panels.Library.Label6_9.Visible = true;
    EnterQuickTemplateMode(cx, ts);
    EXPECT_EQ(ts.library.Com1_1Text, QStringLiteral("2.常用"));
    EXPECT_EQ(ed.PlaceBuffer[1].Text, QStringLiteral("Z-12-JKLYJ"));
    EXPECT_TRUE(cx.panels.shzp[PanelId::Library]);
    EXPECT_FALSE(cx.panels.shzp[PanelId::QuickDraw]);

    // This was the only template in its subfolder, so the remembered choice has no file to return
    // to and the list must come up empty.
    QFile::remove(path(QStringLiteral("自动/2.常用/Z-12-JKLYJ.mx")));
    EnterQuickTemplateMode(cx, ts);
    EXPECT_EQ(ts.library.Com1_1Text, QStringLiteral("2.常用"));   // the Default file now names it
    EXPECT_TRUE(ts.library.File2.isEmpty());
}

TEST_F(QuickTemplates, ChosenTemplateSetsUpTheQuickPanel) {
    library();
    EnterQuickTemplateMode(cx, ts);
    Com1_1_Click(cx, ts, 0);
    File2_Click(cx, ts, 0);
    Command2_1_Click(cx, ts, services);
    const QuickPanelState& q = ts.quick;
    // The lists are sorted out by label role: MainModel text goes to Combo15 and CentredMainModel
    // text to Combo4. This template has one of each.
    EXPECT_EQ(q.Combo15.List, QStringList{QStringLiteral("Z-12/10")});
    EXPECT_EQ(q.Combo4.List, QStringList{QStringLiteral("JKLYJ-10/70")});
    EXPECT_EQ(q.Combo4.Text, QStringLiteral("JKLYJ-10/70"));
    EXPECT_EQ(q.LastLineType, QStringLiteral("JKLYJ-10/70"));
    EXPECT_EQ(q.LastPoleType, QStringLiteral("Z-12/10"));
    EXPECT_TRUE(q.Combo15.Enabled);
    EXPECT_TRUE(q.Combo4.Visible);
    EXPECT_EQ(q.Label11.Caption, QStringLiteral("线型"));
    EXPECT_FALSE(q.Combo5.Visible);
    EXPECT_FALSE(q.Check4_6.Visible);
    EXPECT_TRUE(cx.panels.shzp[PanelId::QuickDraw]);
    EXPECT_TRUE(cx.panels.Picture3.Visible);
    EXPECT_FALSE(cx.panels.shzp[PanelId::Library]);
    EXPECT_EQ(q.SSTAB1Tab, 0);
    EXPECT_EQ(q.gridHeightLess, 600);
    EXPECT_EQ(ts.placing.QuickLineMidX, 4000);
    EXPECT_EQ(ed.track(5), (WorldPoint{2000, 500}));
    // Of the template's 8 records the file head is left out, which leaves 3 for the pole and 4 for
    // the line. Slot 0 of the buffer holds a header record, so the first real record is at index
    // 1.
    EXPECT_EQ(ts.placing.AssemblyBuffer.Count, 7);
    EXPECT_EQ(ts.placing.AssemblyBuffer.Items[0].Kind, ElementKind::HeaderRecord);
    EXPECT_EQ(ts.placing.AssemblyBuffer[1].Kind, ElementKind::TemplateHead);

    cx.panels.shzp[PanelId::QuickDraw] = false;
    EnterQuickTemplateMode(cx, ts);
    Com1_1_Click(cx, ts, 1);   // "3.400V": two line types, pick grids on the 400 V tab
    // No File2_Click comes first: changing the subfolder must by itself leave D4 picked for the
    // confirm.
    Command2_1_Click(cx, ts, services);
    EXPECT_TRUE(ts.quick.Combo5.Visible);
    // D4 was written with the lines "A" and "B" in that order; the second one shows in Combo5,
    // which stays hidden for a template with a single line.
    EXPECT_EQ(ts.quick.Combo5.Text, QStringLiteral("B"));
    EXPECT_EQ(ts.quick.SSTAB1Tab, 1);
    EXPECT_EQ(ts.quick.gridFocus, 2);
    EXPECT_FALSE(ts.quick.SSTAB1TabVisible[0]);
    EXPECT_FALSE(ts.quick.SSTAB1TabVisible[2]);
    EXPECT_EQ(ts.quick.gridHeightLess, 300);
}

TEST_F(QuickTemplates, TemplateWithoutModelsDisablesThePoleTypeAndHidesTheLineTypes) {
    // There is no Default file and no earlier choice here, just one subfolder with one template
    // whose circle carries no model label.
    writeTemplate(QStringLiteral("自动/2.常用/空.mx"), templateList(QStringLiteral("空"), {circle({0, 0}, 10)}));
    ed.ToolGroup = ToolGroupId::QuickDraw;
    ed.SubTool = 6;
    EnterQuickTemplateMode(cx, ts);
    Command2_1_Click(cx, ts, services);
    EXPECT_FALSE(ts.quick.Combo15.Enabled);
    EXPECT_FALSE(ts.quick.Combo4.Visible);
    EXPECT_FALSE(ts.quick.Label11.Visible);
}

TEST_F(QuickTemplates, CollectWritesAnAssemblyOfTheLibraryForm) {
    library();
    EnterQuickTemplateMode(cx, ts);
    Com1_1_Click(cx, ts, 0);
    Command2_1_Click(cx, ts, services);
    ts.quick.Combo15.Text = QStringLiteral("Z-12/10");
    // The text differs from the template's label "JKLYJ-10/70", which proves that the collected
    // name is built from what the panel shows.
    ts.quick.Combo4.Text = QStringLiteral("JKLYJ");
    ts.quick.Combo5.Visible = false;
    prompts.answers = {Answer::Yes};
    CollectAssembly(cx, ts);
    EXPECT_EQ(prompts.shown.back().text, QStringLiteral("确认将此组装模式收藏到常用模板」吗?"));
    const LoadedTemplate t = LoadTemplateFile(path(QStringLiteral("自动/2.常用/Z-12／10-JKLYJ.mx")));
    ASSERT_TRUE(t.ok) << t.error.toStdString();
    // The 7 records of the assembly buffer plus a new file head.
    EXPECT_EQ(t.count(), 8);
    EXPECT_EQ(t.records[1].Text, QStringLiteral("Z-12/10-JKLYJ"));
    EXPECT_EQ(t.records[1].LineWidth, 1);
    EXPECT_EQ(t.records[1].Points[3], (WorldPoint{2000, 500}));
    EXPECT_EQ(t.records[2].Text, QStringLiteral("Z-12/10,普通土,,GT007,1G,0"));

    // A disabled Combo4 adds nothing to the name, so "Z-12/10-JKLYJ" becomes "Z-12/10" and a
    // second file is written.
    ts.quick.Combo4.Enabled = false;
    prompts.answers = {Answer::Yes};
    CollectAssembly(cx, ts);
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("自动/2.常用/Z-12／10.mx"))));
    // Collecting onto an existing name asks before replacing it.
    prompts.answers = {Answer::Yes, Answer::Cancel};
    const QByteArray before = bytesOf(QStringLiteral("自动/2.常用/Z-12／10.mx"));
    // Shortening the buffer makes the new assembly differ from the file on disk; with equal
    // content the byte comparison below would pass even after a replacement.
    ts.placing.AssemblyBuffer.Count = 1;
    CollectAssembly(cx, ts);
    EXPECT_EQ(prompts.shown.back().title, QStringLiteral("请慎重!"));
    EXPECT_EQ(bytesOf(QStringLiteral("自动/2.常用/Z-12／10.mx")), before);
}

TEST_F(QuickTemplates, APointLikeAssemblyGetsAFrameOfFourPixels) {
    ts.placing.AssemblyBuffer.clear();
    // With radius 0 the circle's box shrinks to the single point (5000, 5000), so the frame needs
    // a size from elsewhere: two pixels each way, 5000 - 200 = 4800 and 5000 + 200 = 5200.
    ElementRecord dot = circle({5000, 5000}, 0);
    ts.placing.AssemblyBuffer.append(dot);
    ts.quick.Combo15.Text = QStringLiteral("点");
    ts.quick.Combo4.Enabled = false;
    ts.quick.Combo5.Visible = false;
    prompts.answers = {Answer::Yes};
    CollectAssembly(cx, ts);
    const LoadedTemplate t = LoadTemplateFile(path(QStringLiteral("自动/2.常用/点.mx")));
    ASSERT_TRUE(t.ok);
    EXPECT_EQ(t.frame, (BoxRect{4800, 5200, 5200, 4800}));   // 100 units per pixel
    EXPECT_EQ(t.records[1].Points[3], ed.track(5));   // a circle has no point 3 of its own
}

TEST_F(QuickTemplates, RefreshTakesTheLibraryListsAndKeepsTheUnknownOnes) {
    library();
    // The pole element gets a new material list with another soil, another code and one more part,
    // so the old and new texts are easy to tell apart after the refresh.
    writeTemplate(QStringLiteral("元素/1.杆型/Z-12／10.mx"),
                  templateList(QStringLiteral("Z-12/10"), {materialHead(QStringLiteral("Z-12/10,坚土,,GT009,1G,0,JC002[1G"), 2),
                                                           circle({0, 0}, 150)}));
    EnterQuickTemplateMode(cx, ts);
    Com1_1_Click(cx, ts, 0);
    // Answering No must leave the file as it was, which is read back before the second run.
    prompts.answers = {Answer::No};
    RefreshQuickTemplates(cx, ts);
    EXPECT_EQ(LoadTemplateFile(path(QStringLiteral("自动/2.常用/Z-12-JKLYJ.mx"))).records[2].Text,
              QStringLiteral("Z-12/10,普通土,,GT007,1G,0"));
    prompts.answers = {Answer::Yes};
    RefreshQuickTemplates(cx, ts);
    // The question is the last prompt but one, since the completion message follows it.
    EXPECT_EQ(prompts.shown[prompts.shown.size() - 2].text, QStringLiteral("确认刷新自动模型吗?"));
    EXPECT_TRUE(prompts.shown.back().text.startsWith(QStringLiteral("2.常用\\下的所有自动模板已刷新！")));
    const LoadedTemplate t = LoadTemplateFile(path(QStringLiteral("自动/2.常用/Z-12-JKLYJ.mx")));
    ASSERT_TRUE(t.ok);
    EXPECT_EQ(t.records[2].Text, QStringLiteral("Z-12/10,坚土,,GT009,1G,0,JC002[1G"));
    EXPECT_EQ(t.records[5].Text, QStringLiteral("JKLYJ-10/70,,,DX009,3*LK,0"));   // a line head (role 1) is not refreshed
    // A refresh replaces the text of a head and adds or drops no records.
    EXPECT_EQ(t.count(), 8);
}

}  // namespace
