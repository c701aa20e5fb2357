// Invariant: on the real main window the text find panel finds, replaces and deletes only the
// ordinary texts of the page, with its buttons, with Enter in the replacement box and with
// the letter keys on the canvas; Ctrl+F (and Ctrl + keypad 6) brings the panel up from any
// tool and takes the program back; "点选替换" replaces the text clicked; an empty search
// changes nothing; and the drawing file holds what the page shows.
#include "editing/delete_undo.h"
#include "editing/editing_state.h"
#include "text_window_fixture.h"

namespace {

class TextFindWindowTest : public TextWindow {
protected:
    void openSample() {
        ElementRecord pole = head(7, 1, QStringLiteral("10kV直线杆Z-12,普通土,,GT007,1G,0"));
        ElementRecord member = textRecord(QStringLiteral("线路"), at(0.6, 0.5));
        member.GroupNo = 7;
        pole.Box = member.Box;
        openDrawingWith({textRecord(QStringLiteral("10kV线路甲"), at(0.1, 0.15)),
                         textRecord(QStringLiteral("线路"), at(0.1, 0.3)),
                         textRecord(QStringLiteral("1线路"), at(0.1, 0.45), ElementRole::Number),
                         pole, member,
                         textRecord(QStringLiteral("丙线路"), at(0.1, 0.6)),
                         textRecord(QStringLiteral("线路"), at(0.1, 0.75))});
    }
    QLineEdit* findBox() { return findText(0); }
    QLineEdit* replaceBox() { return findText(1); }
    void press(int i) { button(findButton(i)); }
    QString lastMessage() const { return prompts_.shown.empty() ? QString() : prompts_.shown.back().text; }
    int redIn(const BoxRect& b) {
        const QImage img = canvasImage();
        const QPoint tl = px({b.Left, b.Top}), br = px({b.Right, b.Bottom});
        int n = 0;
        for (int y = std::max(0, tl.y()); y <= std::min(img.height() - 1, br.y()); ++y)
            for (int x = std::max(0, tl.x()); x <= std::min(img.width() - 1, br.x()); ++x)
                if ((img.pixel(x, y) & 0xFFFFFF) == 0xFF0000) ++n;
        return n;
    }
};

TEST_F(TextFindWindowTest, ButtonsFindReplaceAndReplaceAllOrdinaryTextsOnly) {
    openSample();
    group(ToolGroupId::Text);
    subTool(3);
    ASSERT_TRUE(form_->panel(PanelId::FindText)->isVisible());
    EXPECT_EQ(findTitle()->text(), QStringLiteral("查找、替换当前页的文字"));
    typeInto(findBox(), QStringLiteral("线路"));
    typeInto(replaceBox(), QStringLiteral("电缆"));

    press(0);   // 查    找(C
    EXPECT_GT(redIn(rec(1).Box), 20) << "the hit is marked red";
    EXPECT_EQ(redIn(rec(2).Box), 0);
    shoot("find-01-hit.png");
    press(1);   // 替 换(回车: the hit, then the next one found
    EXPECT_EQ(rec(1).Text, QStringLiteral("10kV电缆甲"));
    EXPECT_GT(redIn(rec(2).Box), 20);
    // Enter in the replacement box replaces too.
    QTest::keyClick(replaceBox(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(rec(2).Text, QStringLiteral("电缆"));
    EXPECT_EQ(rec(3).Text, QStringLiteral("1线路")) << "a number label is never found";
    press(4);   // 从头开始(S
    EXPECT_EQ(redIn(rec(6).Box), 0);

    prompts_.shown.clear();
    press(2);   // 全部替换(A
    EXPECT_EQ(lastMessage(), QStringLiteral("共替换了 3 处"));
    EXPECT_EQ(prompts_.shown.back().title, QStringLiteral("完成搜索!"));
    const std::vector<ElementRecord> file = saved();
    ASSERT_EQ(file.size(), 7u);
    EXPECT_EQ(file[0].Text, QStringLiteral("10kV电缆甲"));
    EXPECT_EQ(file[1].Text, QStringLiteral("电缆"));
    EXPECT_EQ(file[2].Text, QStringLiteral("1线路"));
    EXPECT_EQ(file[4].Text, QStringLiteral("电缆")) << "an ordinary text inside a template is replaced";
    EXPECT_EQ(file[5].Text, QStringLiteral("丙电缆"));
    EXPECT_EQ(file[6].Text, QStringLiteral("电缆"));
    for (const ElementRecord& r : file)
        if (r.Kind == ElementKind::Text) { EXPECT_EQ(r.Box, ComputeElementBox(r, zarn_->Doc.SheetExtent)) << r.Text.toStdString(); }
    EXPECT_EQ(file[3].Box.Right, file[4].Box.Right) << "the template's box follows its text";
}

TEST_F(TextFindWindowTest, CanvasLettersPressTheButtonsAndDeleteAllLeavesTemplateTexts) {
    openSample();
    group(ToolGroupId::Text);
    subTool(3);
    typeInto(findBox(), QStringLiteral("线路"));
    typeInto(replaceBox(), QStringLiteral("路"));
    pic_->setFocus();
    key(Qt::Key_F);   // 全字匹配(F
    EXPECT_TRUE(findTick(0)->isChecked());
    key(Qt::Key_C);   // finds the first text that is the whole word
    EXPECT_GT(redIn(rec(2).Box), 20);
    EXPECT_EQ(redIn(rec(1).Box), 0);
    key(Qt::Key_Return);   // replaces it and finds the next
    EXPECT_EQ(rec(2).Text, QStringLiteral("路"));
    EXPECT_EQ(rec(1).Text, QStringLiteral("10kV线路甲"));
    key(Qt::Key_S);
    key(Qt::Key_F);
    EXPECT_FALSE(findTick(0)->isChecked());

    // Delete all: the loose ordinary texts equal to the search text, with a backup.
    typeInto(findBox(), QStringLiteral("线路"));
    pic_->setFocus();
    key(Qt::Key_D);
    ASSERT_EQ(count(), 6);
    EXPECT_EQ(rec(4).Kind, ElementKind::TemplateHead);
    EXPECT_EQ(rec(5).Text, QStringLiteral("线路")) << "a template's text stays";
    EXPECT_EQ(rec(6).Text, QStringLiteral("丙线路"));
    EXPECT_TRUE(QFile::exists(DeleteBackupPath(appDir_, 1)));
    EXPECT_TRUE(form_->panel(PanelId::FindText)->isVisible()) << "the sub-tool is set up again";

    // Replace all from the keyboard.
    typeInto(replaceBox(), QStringLiteral("缆"));
    pic_->setFocus();
    key(Qt::Key_A);
    EXPECT_EQ(rec(1).Text, QStringLiteral("10kV缆甲"));
    EXPECT_EQ(saved().size(), 6u);
}

TEST_F(TextFindWindowTest, CtrlFOpensTheFindPanelFromAnyToolAndTakesTheProgramBack) {
    openSample();
    group(ToolGroupId::Lines);
    subTool(1);
    key(Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(form_->panel(PanelId::FindText)->isVisible());
    EXPECT_EQ(ed().ToolGroup, ToolGroupId::Text);
    EXPECT_EQ(ed().SubTool, 3);
    EXPECT_EQ(findTitle()->text(), QStringLiteral("查找、替换当前页的文字"));
    typeInto(findBox(), QStringLiteral("丙"));
    typeInto(replaceBox(), QStringLiteral("丁"));
    press(0);
    press(1);
    EXPECT_EQ(rec(6).Text, QStringLiteral("丁线路"));
    pic_->setFocus();
    key(Qt::Key_F, Qt::ControlModifier);
    EXPECT_FALSE(form_->panel(PanelId::FindText)->isVisible());
    EXPECT_EQ(ed().ToolGroup, ToolGroupId::Lines);
    EXPECT_EQ(ed().SubTool, 1);
    // Ctrl with the keypad's 6 does the same.
    key(Qt::Key_6, Qt::ControlModifier | Qt::KeypadModifier);
    EXPECT_TRUE(form_->panel(PanelId::FindText)->isVisible());
    EXPECT_EQ(ed().ToolGroup, ToolGroupId::Text);
    EXPECT_EQ(findBox()->text(), QStringLiteral("丙")) << "the boxes keep what the panel showed";
}

TEST_F(TextFindWindowTest, ClickReplaceAndAnEmptySearchChangeOnlyWhatTheyShould) {
    openSample();
    group(ToolGroupId::Text);
    subTool(3);
    // Clicks fill the empty boxes from the texts clicked.
    clickAt(onText(rec(6)));
    clickAt(onText(rec(2)));
    EXPECT_EQ(findBox()->text(), QStringLiteral("丙线路"));
    EXPECT_EQ(replaceBox()->text(), QStringLiteral("线路"));

    typeInto(findBox(), QString());
    typeInto(replaceBox(), QStringLiteral("换上"));
    const std::vector<ElementRecord> before = onPage();
    for (int i = 0; i < 5; ++i) press(i);
    EXPECT_EQ(onPage(), before) << "an empty search changes nothing";

    button(findTick(1));   // 点选替换
    clickAt(onText(rec(7)));
    EXPECT_EQ(rec(7).Text, QStringLiteral("换上"));
    EXPECT_EQ(rec(7).Box, ComputeElementBox(rec(7), zarn_->Doc.SheetExtent));
    EXPECT_EQ(ed().DragPhase, 0);
    EXPECT_TRUE(onlyThePageShown());
    EXPECT_EQ(saved()[6].Text, QStringLiteral("换上"));
}

}  // namespace
