// Invariant: on the real main window the text-file panel saves the editor's text as GBK (a
// shorter text leaves only itself), opens a file as a new text that "放置" places, refuses a
// file too long, and closes without adding anything; the substitution list changes the
// page's texts and is only read, never rewritten; the text-size panel resizes the texts of a window
// selection or of the whole page and leaves model labels; numbering gives clicked pole
// labels the numbers of "设定编号", "复位" and the project buttons start it again at 1;
// "转换文字为可自动排序" marks a numeric text; typing on the canvas goes into an open
// editor; a template's model label opens with the list of its siblings and its pick list.
#include "built_panel_widgets.h"
#include "common/gbk.h"
#include "support/file_bytes.h"
#include "editing/editing_state.h"
#include "text_window_fixture.h"
#include "x11_script.h"
#include "window/pick_lists_panel.h"

#include <QPushButton>
#include <QTabWidget>

namespace {


class TextToolsWindowTest : public TextWindow {
protected:
    QString lastMessage() const { return prompts_.shown.empty() ? QString() : prompts_.shown.back().text; }
    template <class T>
    T* numberPanelControl(const char* name) const {
        FloatingPanel* p = form_->builtPanel(PanelId::NumberNext);
        return p ? p->findChild<T*>(QLatin1String(name)) : nullptr;
    }
    // SCM4(i) of the text-file panel: 存盘, 打开, 关闭, 放置.
    QPushButton* fileButton(int i) const {
        FloatingPanel* files = form_->builtPanel(PanelId::TextFile);
        return files ? files->findChild<QPushButton*>(ControlName("SCM4", i)) : nullptr;
    }
};

TEST_F(TextToolsWindowTest, TheTextFilePanelSavesOpensPlacesAndCloses) {
    const QString longFile = root_.filePath(QStringLiteral("长.txt"));
    WriteFileBytes(longFile, QByteArray(10000, 'a'));
    const QString note = root_.filePath(QStringLiteral("说明.txt"));
    const QString content = QStringLiteral("施工说明\r\n导线JKLYJ-10/70");
    WriteFileBytes(note, toGbk(content));

    group(ToolGroupId::Text);
    subTool(6);
    FloatingPanel* files = form_->panel(PanelId::TextFile);
    ASSERT_TRUE(files->isVisible());
    EXPECT_EQ(files->y(), 0) << "the text-file panel opens at the top";
    ASSERT_NE(fileButton(0), nullptr);
    EXPECT_EQ(fileButton(0)->toolTip(), QStringLiteral("存盘*.TXT文件"));

    prompts_.files.push_back(longFile);
    button(fileButton(1));
    EXPECT_EQ(lastMessage(), QStringLiteral("文件超长，不能打开！"));
    EXPECT_EQ(prompts_.shown.back().title, QStringLiteral("打开TXT文件错误"));
    EXPECT_FALSE(editor() && editor()->isVisible()) << "not made until a text is entered";

    prompts_.files.push_back(note);
    button(fileButton(1));
    ASSERT_TRUE(editor()->isVisible());
    EXPECT_EQ(editor()->toPlainText(), QStringLiteral("施工说明\n导线JKLYJ-10/70"));
    EXPECT_EQ(editor()->geometry().topLeft(), QPoint(0, 0)) << "at the top left of the visible window";
    shoot("files-01-opened.png");
    button(fileButton(3));   // 放置
    EXPECT_FALSE(editor()->isVisible());
    ASSERT_EQ(count(), 1);
    EXPECT_EQ(rec(1).Text, content);
    EXPECT_EQ(rec(1).LineWidth, 2);
    EXPECT_EQ(rec(1).Points[1], (WorldPoint{zarn_->View.Window.Left, zarn_->View.Window.Top}));
    clickAt(at(0.9, 0.9));   // fixes it

    // A new text of the sub-tool, saved to a file over a longer one.
    const QString saveTo = root_.filePath(QStringLiteral("存出.txt"));
    WriteFileBytes(saveTo, QByteArray(200, 'x'));
    clickAt(at(0.5, 0.6));
    ASSERT_TRUE(editor()->isVisible());
    type(QStringLiteral("保存𠀀的字"));
    prompts_.files.push_back(saveTo);
    button(fileButton(0));
    EXPECT_EQ(ReadFileBytes(saveTo), toGbk(QStringLiteral("保存𠀀的字"))) << "GBK, GB18030 for what GBK lacks, nothing else";
    EXPECT_EQ(fromGbk(ReadFileBytes(saveTo)), QStringLiteral("保存𠀀的字"));
    button(fileButton(2));   // 关闭
    EXPECT_FALSE(editor()->isVisible());
    EXPECT_EQ(count(), 1) << "a closed text is not added";

    // A text of the page opens in the editor; "放置" does not add it a second time.
    clickAt(onText(rec(1)));
    ASSERT_TRUE(editor()->isVisible());
    EXPECT_EQ(editor()->toPlainText(), QStringLiteral("施工说明\n导线JKLYJ-10/70"));
    button(fileButton(3));
    EXPECT_EQ(count(), 1);
    const std::vector<ElementRecord> file = saved();
    ASSERT_EQ(file.size(), 1u);
    EXPECT_EQ(file[0].Text, content);
}

TEST_F(TextToolsWindowTest, TheSubstitutionListChangesThePagesTextsAndIsOnlyRead) {
    openDrawingWith({textRecord(QStringLiteral("旧"), at(0.1, 0.1)), textRecord(QStringLiteral("旧\r"), at(0.1, 0.3)),
                     textRecord(QStringLiteral("p"), at(0.1, 0.5)), textRecord(QStringLiteral("a"), at(0.1, 0.7)),
                     textRecord(QStringLiteral("甲"), at(0.5, 0.1))});
    // The shipped list is taken away first: a folder without one says which file it lacks.
    ASSERT_TRUE(QFile::remove(path("图标/文字替换.txt")));
    group(ToolGroupId::Text);
    subTool(7);
    EXPECT_EQ(lastMessage(), QStringLiteral("没有替换文件“") + appDir_ + QStringLiteral("/图标/文字替换.txt”!"));
    EXPECT_EQ(rec(1).Text, QStringLiteral("旧"));

    const QString list = path("图标/文字替换.txt");
    const QByteArray written = "\x80,x\r\n" + toGbk(QStringLiteral("旧，新\r\n,x\r\ny,\r\na,b,c\r\n甲,乙\r\n甲,丙\r\np,q"));
    WriteFileBytes(list, written);
    subTool(7);
    EXPECT_EQ(ed().SubTool, 0) << "back to sub-tool 0";
    EXPECT_TRUE(form_->SRB3[0]->isChecked());
    EXPECT_EQ(rec(1).Text, QStringLiteral("新"));
    EXPECT_EQ(rec(2).Text, QStringLiteral("新")) << "a trailing CR does not keep a text from matching";
    EXPECT_EQ(rec(3).Text, QStringLiteral("p")) << "the last line has no line break";
    EXPECT_EQ(rec(4).Text, QStringLiteral("a"));
    EXPECT_EQ(rec(5).Text, QStringLiteral("丙")) << "the last pair of an old text wins";
    EXPECT_EQ(ReadFileBytes(list), written) << "the list the user keeps is not written";
    const std::vector<ElementRecord> file = saved();
    EXPECT_EQ(file[0].Text, QStringLiteral("新"));
    EXPECT_EQ(file[0].Box, ComputeElementBox(file[0], zarn_->Doc.SheetExtent));
}

TEST_F(TextToolsWindowTest, TheTextSizePanelResizesAWindowSelectionAndTheWholePage) {
    ElementRecord model = textRecord(QStringLiteral("Z-12"), at(0.6, 0.55), ElementRole::MainModel, 200);
    ElementRecord member = textRecord(QStringLiteral("杆高12m"), at(0.6, 0.7), ElementRole::Ordinary, 200);
    model.GroupNo = member.GroupNo = 9;
    ElementRecord h = head(9, 2, QStringLiteral("Z-12,普通土"));
    h.Box = around({model, member});
    openDrawingWith({textRecord(QStringLiteral("二毫米"), at(0.1, 0.1), 0, 200),
                     textRecord(QStringLiteral("二点五"), at(0.1, 0.3), 0, 250),
                     textRecord(QStringLiteral("三毫米"), at(0.1, 0.5), 0, 300),
                     textRecord(QStringLiteral("远处两毫米"), at(0.1, 0.85), 0, 200), h, model, member});
    group(ToolGroupId::Curves);
    subTool(6);
    ASSERT_TRUE(form_->panel(PanelId::Resize)->isVisible());
    EXPECT_EQ(ResizePanelOf(*form_).Label6_5->text(), QStringLiteral("修改字大小"));
    EXPECT_EQ(ResizePanelOf(*form_).Text7[0]->text(), QStringLiteral("<="));
    EXPECT_EQ(ResizePanelOf(*form_).Text7[1]->text(), QStringLiteral("2"));

    // The condition box without a size takes the height of the text clicked.
    clickAt(onText(rec(2)));
    EXPECT_EQ(ResizePanelOf(*form_).Text7[0]->text(), QStringLiteral("<=2.5"));
    typeInto(ResizePanelOf(*form_).Text7[1], QStringLiteral("3"));
    const WorldPoint centre = {(rec(1).Box.Left + rec(1).Box.Right) / 2, (rec(1).Box.Top + rec(1).Box.Bottom) / 2};
    // A window around the first three texts.
    dragBetween({rec(1).Box.Left - 300, rec(1).Box.Top + 300}, {rec(3).Box.Right + 2000, rec(3).Box.Bottom - 300});
    EXPECT_EQ(rec(1).Points[8].X, 300);
    EXPECT_EQ(rec(2).Points[8].X, 300);
    EXPECT_EQ(rec(3).Points[8].X, 300);
    EXPECT_EQ(rec(4).Points[8].X, 200) << "outside the window";
    EXPECT_EQ(rec(7).Points[8].X, 200);
    EXPECT_NEAR((rec(1).Box.Left + rec(1).Box.Right) / 2, centre.X, 1) << "resized about its centre";
    EXPECT_TRUE(onlyThePageShown()) << "no band is left";

    typeInto(ResizePanelOf(*form_).Text7[0], QStringLiteral("<=2"));
    typeInto(ResizePanelOf(*form_).Text7[1], QStringLiteral("4"));
    button(ResizePanelOf(*form_).Command7_0);   // 全部修改
    EXPECT_EQ(rec(4).Points[8].X, 400);
    EXPECT_EQ(rec(7).Points[8].X, 400) << "a template's text";
    EXPECT_EQ(rec(6).Points[8].X, 200) << "a model label keeps its size";
    EXPECT_EQ(rec(1).Points[8].X, 300);
    const std::vector<ElementRecord> file = saved();
    ASSERT_EQ(file.size(), 7u);
    EXPECT_EQ(file[4].Box, around({file[5], file[6]})) << "the template's box follows its texts";
}

TEST_F(TextToolsWindowTest, AllChangesTheLineWidthsOfThePageOutsideGroups) {
    const auto lineOf = [&](double fy, int width) {
        ElementRecord l;
        l.Kind = ElementKind::Line;
        l.LineWidth = std::int16_t(width);
        l.setPointCount(2);
        l.Points[1] = at(0.1, fy);
        l.Points[2] = at(0.6, fy);
        l.Box = ComputeElementBox(l, zarn_->Doc.SheetExtent);
        return l;
    };
    ElementRecord member = lineOf(0.7, 20);
    member.GroupNo = 4;
    ElementRecord h = head(4, 1, QStringLiteral("Z-12,普通土"));
    h.Box = member.Box;
    openDrawingWith({lineOf(0.2, 20), lineOf(0.4, 40), textRecord(QStringLiteral("字"), at(0.7, 0.2)), h, member});
    group(ToolGroupId::Curves);
    subTool(7);
    EXPECT_EQ(ResizePanelOf(*form_).Label6_5->text(), QStringLiteral("修改线宽"));
    typeInto(ResizePanelOf(*form_).Text7[0], QStringLiteral("0.2"));
    typeInto(ResizePanelOf(*form_).Text7[1], QStringLiteral("0.5"));
    button(ResizePanelOf(*form_).Command7_0);   // 全部修改
    EXPECT_EQ(rec(1).LineWidth, 50);
    EXPECT_EQ(rec(2).LineWidth, 40);
    EXPECT_EQ(rec(5).LineWidth, 20) << "a template's line keeps its width";
    typeInto(ResizePanelOf(*form_).Text7[0], QStringLiteral("0.4"));
    typeInto(ResizePanelOf(*form_).Text7[1], QStringLiteral("0"));
    button(ResizePanelOf(*form_).Command7_0);
    EXPECT_EQ(ResizePanelOf(*form_).Text7[1]->text(), QStringLiteral("0.1"));
    EXPECT_EQ(rec(2).LineWidth, 10);
    const std::vector<ElementRecord> file = saved();
    EXPECT_EQ(file[0].LineWidth, 50);
    EXPECT_EQ(file[1].LineWidth, 10);
}

TEST_F(TextToolsWindowTest, NumberingGivesClickedPoleLabelsTheNextNumbers) {
    std::vector<ElementRecord> poles;
    for (int k = 0; k < 4; ++k)
        for (const ElementRecord& r : placedPole(k + 1, at(0.1 + 0.2 * k, 0.4), 150, QStringLiteral("1#"), {400, 600})) poles.push_back(r);
    openDrawingWith(poles);
    group(ToolGroupId::QuickDraw);
    subTool(2);
    ASSERT_TRUE(form_->panel(PanelId::NumberNext)->isVisible());
    QLineEdit* box = numberPanelControl<QLineEdit>("Text11_7");
    ASSERT_NE(box, nullptr);
    typeInto(box, QStringLiteral("N-08#"));
    for (int k = 0; k < 3; ++k) clickAt(onText(rec(3 * k + 3), 0.4));
    EXPECT_EQ(rec(3).Text, QStringLiteral("N-08#"));
    EXPECT_EQ(rec(6).Text, QStringLiteral("N-09#"));
    EXPECT_EQ(rec(9).Text, QStringLiteral("N-10#"));
    EXPECT_EQ(box->text(), QStringLiteral("N-11#"));
    shoot("numbering-01.png");
    clickAt({rec(2).Points[0].X + 150, rec(2).Points[0].Y});   // on a pole's circle, not its label
    EXPECT_EQ(box->text(), QStringLiteral("N-11#"));

    button(numberPanelControl<QPushButton>("Command22"));   // 复位
    EXPECT_EQ(box->text(), QStringLiteral("N-01#"));
    QTest::mouseDClick(box, Qt::LeftButton);
    EXPECT_TRUE(box->text().isEmpty()) << "a double click empties the box";
    clickAt(onText(rec(12), 0.4));   // an empty box takes the label's next number
    EXPECT_EQ(box->text(), QStringLiteral("2#"));
    EXPECT_EQ(rec(12).Text, QStringLiteral("1#"));

    // Digits typed on the canvas start the box afresh and give it the keys.
    pic_->setFocus();
    typeOnCanvas(QStringLiteral("7"));
    EXPECT_EQ(box->text(), QStringLiteral("7"));
    EXPECT_TRUE(box->hasFocus());
    keys(box, QStringLiteral("0#"));
    EXPECT_EQ(box->text(), QStringLiteral("70#"));
    clickAt(onText(rec(12), 0.4));
    EXPECT_EQ(rec(12).Text, QStringLiteral("70#"));
    typeInto(box, QStringLiteral("2#"));

    const std::vector<ElementRecord> file = saved();   // the save button starts the numbers at 1
    EXPECT_EQ(box->text(), QStringLiteral("1#"));
    EXPECT_EQ(file[8].Text, QStringLiteral("N-10#"));
    EXPECT_EQ(file[0].Box, around({file[1], file[2]})) << "a template's box follows its label";
}

TEST_F(TextToolsWindowTest, TheMenuMarksASelectedNumericTextAutoSortable) {
    openDrawingWith({textRecord(QStringLiteral("12"), at(0.2, 0.2)), textRecord(QStringLiteral("十二"), at(0.2, 0.5))});
    group(ToolGroupId::Select);
    clickAt(onText(rec(2)));
    ASSERT_EQ(ed().Selection.Count, 1);
    form_->zhwzpx->trigger();
    EXPECT_EQ(rec(2).FillStyle, 1) << "not a number";
    key(Qt::Key_Escape);   // the select tool afresh, nothing selected
    clickAt(onText(rec(1)));
    ASSERT_EQ(ed().Selection.Count, 1);
    form_->zhwzpx->trigger();
    const std::vector<ElementRecord> file = saved();
    EXPECT_EQ(file[0].FillStyle, 0);
    EXPECT_EQ(file[1].FillStyle, 1);
}

TEST_F(TextToolsWindowTest, KeysTypedOnTheCanvasGoIntoAnOpenEditor) {
    group(ToolGroupId::Text);
    subTool(2);
    clickAt(at(0.3, 0.3));
    ASSERT_TRUE(editor()->isVisible());
    pic_->setFocus();
    typeOnCanvas(QStringLiteral("ABC"));
    EXPECT_EQ(editor()->toPlainText(), QStringLiteral("ABC"));
    key(Qt::Key_Backspace);
    EXPECT_EQ(editor()->toPlainText(), QStringLiteral("AB"));
    key(Qt::Key_D, Qt::ControlModifier);
    EXPECT_TRUE(editor()->toPlainText().isEmpty()) << "Ctrl+D empties the editor";
    typeOnCanvas(QStringLiteral("xy"));
    key(Qt::Key_Return);   // commits, as a double click does
    EXPECT_FALSE(editor()->isVisible());
    ASSERT_EQ(count(), 1);
    EXPECT_EQ(rec(1).Text, QStringLiteral("xy"));
    key(Qt::Key_Escape);
    EXPECT_EQ(ed().ToolGroup, ToolGroupId::Select);
    EXPECT_EQ(saved()[0].Text, QStringLiteral("xy"));
}

// The copy panel's one-off copy of a short text asks for the copy's text: the window measures
// it (the editor's text-measuring service), so the copy's box fits its new words.
TEST_F(TextToolsWindowTest, ACopiedTextRetypedInTheCopyPanelIsMeasured) {
    openDrawingWith({textRecord(QStringLiteral("A1"), at(0.2, 0.2))});
    group(ToolGroupId::Select);
    clickAt(onText(rec(1)));
    ASSERT_EQ(ed().Selection.Count, 1);
    subTool(4);
    ASSERT_TRUE(form_->panel(PanelId::ArrayCopy)->isVisible());
    button(form_->SCM5[0]);   // 确   定
    prompts_.inputs.push_back(QStringLiteral("复制后的长文字"));
    clickAt(at(0.5, 0.6));
    ASSERT_EQ(count(), 2);
    const ElementRecord& copy = rec(2);
    EXPECT_EQ(copy.Text, QStringLiteral("复制后的长文字"));
    ElementRecord expected = copy;
    QtTextMetrics metrics;
    MeasureTextElement(expected, metrics, zarn_->View.transform());
    EXPECT_EQ(copy.Points, expected.Points);
    EXPECT_GT(copy.Points[5].X, 5 * rec(1).Points[5].X);
    EXPECT_EQ(copy.Box, ComputeElementBox(copy, zarn_->Doc.SheetExtent));
    EXPECT_EQ(saved()[1].Text, QStringLiteral("复制后的长文字"));
}

// The shipped library holds the pole templates ("元素/1.杆型") and the equipment
// ("元素/3.设备") the labels name.
class ModelLabelWindowTest : public TextToolsWindowTest {
protected:
    // A placed 10 kV straight pole Z-12 (its head, its model label and a 400 V connecting
    // line, from `left` of the visible window on) and a device's label after it, opened as a
    // drawing.
    void openPlacedPole(double left = 0.1) {
        ElementRecord line;
        line.Kind = ElementKind::Line;
        line.Role = ElementRole::ConnectingLine;
        line.LineWidth = 20;   // a 400 V line
        line.setPointCount(2);
        line.Points[1] = at(left, 0.6);
        line.Points[2] = at(left + 0.3, 0.6);
        line.Box = ComputeElementBox(line, zarn_->Doc.SheetExtent);
        ElementRecord label = textRecord(QStringLiteral("10kV直线杆Z-12"), at(left + 0.1, 0.4), ElementRole::MainModel);
        ElementRecord h = head(3, 2, QStringLiteral("10kV直线杆Z-12,普通土,,GT007,1G,0"));
        ElementRecord device = textRecord(QStringLiteral("S11-M-100/10杆上变台"), at(0.6, 0.2), ElementRole::MainModel);
        label.GroupNo = line.GroupNo = 3;
        h.Box = around({label, line});
        openDrawingWith({h, label, line, device});
    }
    QComboBox* models() { return text().Combo2; }
};

TEST_F(ModelLabelWindowTest, AModelLabelOpensWithItsSiblingTemplatesAndThePoleList) {
    openPlacedPole();

    group(ToolGroupId::Text);   // sub-tool 5 edits
    clickAt(onText(rec(2)));
    ASSERT_TRUE(editor()->isVisible());
    QComboBox* models = this->models();
    ASSERT_TRUE(models->isVisible());
    const QStringList poles = QDir(path("元素/1.杆型")).entryList({QStringLiteral("*.mx")}, QDir::Files);
    EXPECT_EQ(models->count(), poles.size()) << "the templates of the label's own folder";
    EXPECT_EQ(models->currentText(), QStringLiteral("10kV直线杆Z-12"));
    EXPECT_TRUE(form_->pickLists().Picture3->isVisible());
    EXPECT_EQ(form_->pickLists().SSTAB1->currentIndex(), 1) << "400 V poles";
    EXPECT_FALSE(form_->pickLists().SSTAB1->isTabVisible(0));
    shoot("model-01-label.png");
    const int narrow = models->width();
    QTest::keyClick(editor(), Qt::Key_Shift, Qt::ShiftModifier);   // Shift widens the list
    QApplication::processEvents();
    EXPECT_GT(models->width(), narrow);
    // Choosing another model replaces the placed template by the library's, where it stood;
    // the editor shows the new template's model text, which the commit writes into it.
    prompts_.shown.clear();
    choose(models, models->findText(QStringLiteral("10kV直线杆Z-15")));
    EXPECT_TRUE(prompts_.shown.empty()) << prompts_.texts().join(QString()).toStdString();
    ASSERT_EQ(rec(1).Kind, ElementKind::TemplateHead);
    EXPECT_TRUE(rec(1).Text.startsWith(QStringLiteral("10kV直线杆Z-15,普通土,"))) << rec(1).Text.toStdString();
    const QString shownModel = editor()->toPlainText();
    EXPECT_TRUE(shownModel.contains(QStringLiteral("Z-15"))) << shownModel.toStdString();
    clickAt(at(0.9, 0.9));   // commits
    EXPECT_FALSE(models->isVisible());
    EXPECT_FALSE(editor()->isVisible());
    clickAt(at(0.9, 0.9));
    QStringList modelTexts;
    for (int i = 2; i < 1 + rec(1).LineStyle; ++i)
        if (rec(i).Kind == ElementKind::Text && rec(i).Role == ElementRole::MainModel) modelTexts << rec(i).Text;
    EXPECT_EQ(modelTexts, QStringList{shownModel});
    // The device's label is the record after the group, moved with the group's new size.
    const int afterGroup = rec(1).LineStyle + 1;
    EXPECT_EQ(rec(afterGroup).Text, QStringLiteral("S11-M-100/10杆上变台"));

    clickAt(onText(rec(afterGroup)));   // a device's label: no list
    ASSERT_TRUE(editor()->isVisible());
    EXPECT_FALSE(models->isVisible());
}

// With the X server's own mouse and keyboard: the label clicked on the canvas opens the list,
// a click opens its entries, the arrow keys and Return choose another model, which replaces
// the placed template; Esc then puts the list and the editor away and ends the command, and
// the replaced template stays. The label stands right of the pick lists the click opens.
TEST_F(ModelLabelWindowTest, AModelIsChosenWithTheKeysAndEscPutsTheListAwayUnderX11) {
    REQUIRE_X11_SCRIPT();
    openPlacedPole(0.45);
    group(ToolGroupId::Text);   // sub-tool 5 edits
    XScript script;
    script.clickAt(pic_->mapToGlobal(px(onText(rec(2)))));
    script.run();
    ASSERT_TRUE(editor()->isVisible());
    ASSERT_TRUE(models()->isVisible());
    ASSERT_EQ(models()->currentText(), QStringLiteral("10kV直线杆Z-12"));
    const int from = models()->currentIndex(), to = models()->findText(QStringLiteral("10kV直线杆Z-15"));
    ASSERT_GE(to, 0);
    ASSERT_EQ(QApplication::widgetAt(models()->mapToGlobal(models()->rect().center())), models()) << "nothing covers the list";
    script.click(models());
    for (int k = from; k != to; k += to > from ? 1 : -1) script.key(to > from ? QStringLiteral("Down") : QStringLiteral("Up"));
    script.key(QStringLiteral("Return"));
    script.run();
    shoot("model-02-chosen-x11.png");
    EXPECT_TRUE(rec(1).Text.startsWith(QStringLiteral("10kV直线杆Z-15,普通土,"))) << rec(1).Text.toStdString();
    EXPECT_EQ(models()->currentText(), QStringLiteral("10kV直线杆Z-15"));
    EXPECT_TRUE(editor()->toPlainText().contains(QStringLiteral("Z-15"))) << editor()->toPlainText().toStdString();

    script.key(QStringLiteral("Escape"));
    script.run();
    EXPECT_FALSE(models()->isVisible());
    EXPECT_FALSE(editor()->isVisible());
    EXPECT_EQ(ed().ToolGroup, ToolGroupId::Select);
    EXPECT_TRUE(rec(1).Text.startsWith(QStringLiteral("10kV直线杆Z-15,普通土,"))) << rec(1).Text.toStdString();
}

}  // namespace
