// Invariant: a tool group is described once. A made-up group registered by one line, with
// its own files and nothing else, stands on the real window as the shipped groups do: its
// palette button after theirs, its item at the foot of 绘图, its sub-tool buttons' tips, and
// its panel, which opens when the group is chosen, takes what is typed into it into the
// group's state and shows what the group puts there.
#include "app/editor_binding.h"
#include "editing/editor_panels.h"
#include "editing/editing_state.h"
#include "editing/group_descriptor.h"
#include "fence_group.h"
#include "tools/circle_treatment_panel.h"
#include "tools/curves_state.h"
#include "tools/duct_panel.h"
#include "tools/quick_draw_tools.h"
#include "tools/text_state.h"
#include "quantities/quantities_state.h"
#include "support/window_fixture.h"
#include "window/floating_panel.h"
#include "window/form1.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

namespace {

class RegisteredGroupWindowTest : public WindowFixture {
protected:
    std::shared_ptr<FenceState> fence_ = std::make_shared<FenceState>();

    void SetUp() override {
        addedGroups_.push_back(FenceGroupDescriptor(fence_));
        ASSERT_NO_FATAL_FAILURE(openSeededWindowOn(root_.filePath(QStringLiteral("fence.tz"))));
    }
    int fenceSlot() const { return ToolGroupId::Count; }
    int fencePanel() const { return zarn_->Groups.group(fenceSlot())->panels.at(0).id; }
    // Whether shzp(id) is registered as one of the group's panels.
    bool isGroupsPanel(int slot, int id) const {
        const GroupDescriptor* group = zarn_->Groups.group(slot);
        const PanelDescriptor* described = zarn_->Groups.panel(id);
        return group && described &&
               std::ranges::any_of(group->panels, [&](const PanelDescriptor& p) { return &p == described; });
    }
    // Panel `id`, one of group `slot`'s and not built yet, opened as the user opens it: the
    // group chosen, then its sub-tool (none: the group alone opens it). Null when it was not
    // built; `opener` says what should have shown it.
    FloatingPanel* openedFirstTime(int slot, std::optional<int> sub, int id, const char* opener) {
        EXPECT_TRUE(isGroupsPanel(slot, id));
        EXPECT_EQ(form_->builtPanel(id), nullptr) << "built when first needed";
        group(slot);
        if (sub) subTool(*sub);
        QApplication::processEvents();
        FloatingPanel* panel = form_->builtPanel(id);
        EXPECT_TRUE(panel && panel->isVisible()) << opener << " opened it";
        return panel;
    }
};

TEST_F(RegisteredGroupWindowTest, StandsOnThePaletteAndInTheMenuAfterTheShippedGroups) {
    ASSERT_EQ(form_->srb1.size(), std::size_t(ToolGroupId::Count + 1));
    QToolButton* button = form_->findChild<QToolButton*>(QStringLiteral("srb1_%1").arg(fenceSlot()));
    ASSERT_EQ(button, form_->srb1.back());
    EXPECT_EQ(button->toolTip(), QStringLiteral("栅栏"));
    EXPECT_EQ(button->text(), QStringLiteral("栅栏")) << "no picture: its caption shows";
    EXPECT_TRUE(button->isVisible());
    EXPECT_EQ(form_->srb1[ToolGroupId::Roads]->toolTip(), QStringLiteral("绘制道路")) << "the shipped groups keep their places";

    ASSERT_EQ(form_->h1.size(), form_->srb1.size());
    QAction* item = form_->h1.back();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->objectName(), QStringLiteral("h1_%1").arg(fenceSlot()));
    EXPECT_EQ(item->text(), QStringLiteral("画栅栏"));
    auto* draw = qobject_cast<QMenu*>(form_->h1[ToolGroupId::Lines]->parent());
    ASSERT_NE(draw, nullptr);
    EXPECT_EQ(draw->actions().back(), item) << "at the foot of 绘图";
    EXPECT_EQ(form_->h1[ToolGroupId::QuickDraw]->text(), QStringLiteral("快速绘制"));
    EXPECT_EQ(fencePanel(), PanelId::Count) << "the first panel id after the window's own";
    EXPECT_EQ(form_->builtPanel(fencePanel()), nullptr) << "built when first needed";
}

// A shipped panel described by its group keeps the PanelId the logic opens it by, and one
// built with the window is there before anything needed it.
TEST_F(RegisteredGroupWindowTest, TheGuyWirePanelIsQuickDrawingsAndBuiltWithTheWindow) {
    const PanelDescriptor* described = zarn_->Groups.panel(PanelId::GuyWire);
    ASSERT_NE(described, nullptr);
    EXPECT_EQ(described, &zarn_->Groups.group(ToolGroupId::QuickDraw)->panels.at(0));
    FloatingPanel* panel = form_->builtPanel(PanelId::GuyWire);
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->isVisible());
    const auto* caption = panel->findChild<QLabel*>(QStringLiteral("caption"));
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->text(), QStringLiteral("拉线"));
    auto* type = panel->findChild<QComboBox*>(QStringLiteral("Combo18"));
    ASSERT_NE(type, nullptr);
    // Bound by the registered loop: what the group puts in its state shows.
    editing_->groups().quickDraw.guyWirePanel.Label20_0.Caption = QStringLiteral("状态");
    editing_->refresh();
    EXPECT_EQ(panel->findChild<QLabel*>(QStringLiteral("Label20_0"))->text(), QStringLiteral("状态"));
}

// The control after (or before) `w` that Tab reaches. Tab passes over a widget that hands its
// focus to another (an editable list's own edit box).
QWidget* tabNeighbour(QWidget* w, bool forward) {
    for (QWidget* n = forward ? w->nextInFocusChain() : w->previousInFocusChain(); n && n != w;
         n = forward ? n->nextInFocusChain() : n->previousInFocusChain())
        if ((n->focusPolicy() & Qt::TabFocus) && !n->focusProxy()) return n;
    return nullptr;
}

bool inPanel(const FloatingPanel* panel, const QWidget* w) { return panel && w && panel->isAncestorOf(w); }

// The label of `panel` that reads `text`; null when none does.
const QLabel* labelReading(const QWidget* panel, const char* text) {
    for (const QLabel* l : panel->findChildren<QLabel*>())
        if (l->text() == QString::fromUtf8(text)) return l;
    return nullptr;
}

// `caption` stands left of `box`, level with its middle.
::testing::AssertionResult standsBeside(const QLabel* caption, const QWidget* box) {
    if (!caption || !box) return ::testing::AssertionFailure() << "no caption or no box";
    const QRect c = caption->geometry(), b = box->geometry();
    if (c.right() >= b.left()) return ::testing::AssertionFailure() << "the caption reaches into the box";
    if (b.center().y() < c.top() || b.center().y() > c.bottom()) return ::testing::AssertionFailure() << "not level with the box";
    return ::testing::AssertionSuccess();
}

// Built with the quick drawing panel, which "高级" opens it from: its options carry the
// captions its descriptor gives them, Tab reaches them between that panel and the duct panel
// built with both, and a click ticks the group's state.
TEST_F(RegisteredGroupWindowTest, TheCircleTreatmentPanelIsQuickDrawingsAndBuiltWithItsPanel) {
    ASSERT_TRUE(isGroupsPanel(ToolGroupId::QuickDraw, PanelId::CircleTreatment));
    EXPECT_EQ(form_->builtPanel(PanelId::CircleTreatment), nullptr) << "not before the quick drawing panel";

    form_->openPanel(PanelId::QuickDraw);
    FloatingPanel* circle = form_->builtPanel(PanelId::CircleTreatment);
    ASSERT_NE(circle, nullptr) << "built with the quick drawing panel";
    EXPECT_FALSE(circle->isVisible());
    QTest::mouseClick(form_->quickDraw.yclgj, Qt::LeftButton);   // 高级
    QApplication::processEvents();
    ASSERT_TRUE(circle->isVisible());
    EXPECT_EQ(circle->findChild<QLabel*>(QStringLiteral("caption"))->text(), QStringLiteral("圆处理"));

    const char* captions[] = {"不对圆进行处理", "直接对圆进行填充", "圆内添加同心圆", "圆内添加同心圆并填充",
                              "圆内添加矩形",   "圆内添加矩形并填充", "撤消填充"};
    std::vector<QRadioButton*> options;
    for (int i = 0; i < CircleTreatmentPanel::kOptions; ++i) {
        options.push_back(circle->findChild<QRadioButton*>(ControlName("mbycl", i)));
        ASSERT_NE(options.back(), nullptr) << i;
        EXPECT_EQ(options.back()->text(), QString::fromUtf8(captions[i])) << i;
        if (i > 0) {
            EXPECT_GT(options[std::size_t(i)]->y(), options[std::size_t(i - 1)]->y()) << "one under the other";
        }
    }
    auto* back = circle->findChild<QPushButton*>(QStringLiteral("mbclcls"));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->text(), QStringLiteral("返回"));
    EXPECT_GT(back->y(), options.back()->y());

    EXPECT_TRUE(inPanel(form_->builtPanel(PanelId::QuickDraw), tabNeighbour(options.front(), false)));
    EXPECT_TRUE(inPanel(form_->builtPanel(PanelId::Duct), tabNeighbour(back, true)));

    QTest::mouseClick(options[4], Qt::LeftButton);
    EXPECT_TRUE(editing_->groups().quickDraw.circle.mbycl[4].Value) << "the click ticks the group's state";
    EXPECT_EQ(editing_->groups().quickDraw.circle.chosen(), 4);
    editing_->groups().quickDraw.circle.keep(2);
    editing_->refresh();
    EXPECT_TRUE(options[2]->isChecked()) << "the window shows what the group put there";
    EXPECT_FALSE(options[4]->isChecked());
}

// Built with the find panel when the text group's panels are: sub-tool 6 opens it, its
// buttons stand in one row with the tips its descriptor gives, Tab reaches them after the
// find panel's, and what the group puts in its state shows.
TEST_F(RegisteredGroupWindowTest, TheTextFilePanelIsTheTextGroupsAndBuiltWithTheFindPanel) {
    FloatingPanel* files = openedFirstTime(ToolGroupId::Text, 6, PanelId::TextFile, "the sub-tool");
    ASSERT_NE(files, nullptr);
    EXPECT_NE(form_->builtPanel(PanelId::FindText), nullptr) << "built with the find panel";
    EXPECT_EQ(files->findChild<QLabel*>(QStringLiteral("caption"))->text(), QStringLiteral("文本文件"));

    const char* captions[] = {"存盘", "打开", "关闭", "放置"};
    const char* tips[] = {"存盘*.TXT文件", "打开*.TXT文件", "关闭*.TXT文件", "放置*.TXT文件"};
    std::vector<QPushButton*> buttons;
    for (int i = 0; i < 4; ++i) {
        buttons.push_back(files->findChild<QPushButton*>(ControlName("SCM4", i)));
        ASSERT_NE(buttons.back(), nullptr) << i;
        EXPECT_EQ(buttons.back()->text(), QString::fromUtf8(captions[i])) << i;
        EXPECT_EQ(buttons.back()->toolTip(), QString::fromUtf8(tips[i])) << i;
        if (i > 0) {
            EXPECT_EQ(buttons[std::size_t(i)]->y(), buttons.front()->y()) << "one row";
            EXPECT_GT(buttons[std::size_t(i)]->x(), buttons[std::size_t(i - 1)]->x());
        }
    }
    EXPECT_TRUE(inPanel(form_->builtPanel(PanelId::FindText), tabNeighbour(buttons.front(), false)));
    for (int i = 1; i < 4; ++i) EXPECT_EQ(tabNeighbour(buttons[std::size_t(i - 1)], true), buttons[std::size_t(i)]) << i;

    editing_->groups().text.Files.SCM4[2].Enabled = false;
    editing_->refresh();
    EXPECT_FALSE(buttons[2]->isEnabled()) << "the window shows what the group put there";
    EXPECT_TRUE(buttons[1]->isEnabled());
}

// Built with the window after the place panel: quick drawing's renumber sub-tool opens it, its
// caption, narrowed box and 复位 stand in one row, Tab reaches the box after the place panel,
// and what is typed is the text group's next number at once.
TEST_F(RegisteredGroupWindowTest, TheNumberingPanelIsTheTextGroupsAndBuiltWithTheWindow) {
    ASSERT_TRUE(isGroupsPanel(ToolGroupId::Text, PanelId::NumberNext));
    FloatingPanel* numbering = form_->builtPanel(PanelId::NumberNext);
    ASSERT_NE(numbering, nullptr) << "built with the window";
    EXPECT_FALSE(numbering->isVisible());
    auto* label = numbering->findChild<QLabel*>(QStringLiteral("Label23_7"));
    auto* box = numbering->findChild<QLineEdit*>(QStringLiteral("Text11_7"));
    auto* reset = numbering->findChild<QPushButton*>(QStringLiteral("Command22"));
    ASSERT_TRUE(label && box && reset);
    EXPECT_TRUE(inPanel(form_->builtPanel(PanelId::TurnAndScale), tabNeighbour(box, false)));
    EXPECT_EQ(tabNeighbour(box, true), reset);

    group(ToolGroupId::QuickDraw);
    subTool(2);
    QApplication::processEvents();
    ASSERT_TRUE(numbering->isVisible()) << "the renumber sub-tool opened it";
    EXPECT_EQ(numbering->findChild<QLabel*>(QStringLiteral("caption"))->text(), QStringLiteral("设定编号"));
    EXPECT_EQ(label->text(), QStringLiteral("设定编号"));
    EXPECT_EQ(reset->text(), QStringLiteral("复位"));
    EXPECT_EQ(box->text(), QStringLiteral("1"));
    EXPECT_LE(box->width(), 90) << "the box is narrowed";
    EXPECT_LT(label->geometry().right(), box->geometry().left());
    EXPECT_LT(box->geometry().right(), reset->geometry().left());
    EXPECT_TRUE(label->geometry().top() <= box->geometry().center().y() &&
                box->geometry().center().y() <= label->geometry().bottom()) << "one row";

    box->setFocus();
    box->selectAll();
    typeText(box, QStringLiteral("N-7#"));
    EXPECT_EQ(editing_->groups().text.Numbering.Text11_7.Caption, QStringLiteral("N-7#")) << "typed into the group's state";
    QTest::mouseClick(reset, Qt::LeftButton);
    EXPECT_EQ(box->text(), QStringLiteral("N-1#")) << "复位 starts the numbers again";
}

// Built by the window's group of the text panels, which keeps its place in the Tab order:
// sub-tool 3 opens it, its title stands over its boxes, each box right of the caption its
// descriptor gives it, the ticks with their captions in one row, the buttons three a row; Tab
// reaches it after the style panel and before the text-file panel, what is typed is the text
// group's at once, and what the group puts there shows.
TEST_F(RegisteredGroupWindowTest, TheFindPanelIsTheTextGroupsAndBuiltByTheTextPanelsGroup) {
    FloatingPanel* find = openedFirstTime(ToolGroupId::Text, 3, PanelId::FindText, "the sub-tool");
    ASSERT_NE(find, nullptr);
    EXPECT_TRUE(form_->panelsBuilt(PanelGroup::TextPanels)) << "built as the group";
    EXPECT_EQ(find->findChild<QLabel*>(QStringLiteral("caption"))->text(), QStringLiteral("查找替换"));

    auto* title = find->findChild<QLabel*>(QStringLiteral("Label7_0"));
    ASSERT_NE(title, nullptr);
    const char* captions[] = {"查找内容：", "替换内容："};
    const char* ticksCaptions[] = {"全字匹配(F)", "点选替换"};
    std::vector<QLineEdit*> boxes;
    std::vector<QCheckBox*> ticks;
    for (int i = 0; i < 2; ++i) {
        boxes.push_back(find->findChild<QLineEdit*>(ControlName("Text4", i)));
        ticks.push_back(find->findChild<QCheckBox*>(ControlName("Check3", i)));
        ASSERT_TRUE(boxes.back() && ticks.back()) << i;
        EXPECT_GE(boxes.back()->width(), 140) << i;
        EXPECT_GT(boxes.back()->y(), title->y()) << "under the title " << i;
        EXPECT_TRUE(standsBeside(labelReading(find, captions[i]), boxes.back())) << i;
        EXPECT_EQ(ticks.back()->text(), QString::fromUtf8(ticksCaptions[i])) << i;
        EXPECT_GT(ticks.back()->y(), boxes.front()->y()) << i;
    }
    EXPECT_EQ(ticks[1]->y(), ticks[0]->y()) << "one row";
    std::vector<QPushButton*> buttons;
    for (int i = 0; i < 5; ++i) {
        buttons.push_back(find->findChild<QPushButton*>(ControlName("Command1", i)));
        ASSERT_NE(buttons.back(), nullptr) << i;
        EXPECT_GT(buttons.back()->y(), ticks.front()->y()) << "under the ticks " << i;
    }
    EXPECT_EQ(buttons[2]->y(), buttons[0]->y());
    EXPECT_GT(buttons[3]->y(), buttons[0]->y()) << "three a row";
    EXPECT_EQ(buttons[3]->x(), buttons[0]->x());

    EXPECT_TRUE(inPanel(form_->builtPanel(PanelId::TextSettings), tabNeighbour(boxes.front(), false)));
    EXPECT_EQ(tabNeighbour(boxes[0], true), boxes[1]);
    EXPECT_EQ(tabNeighbour(boxes[1], true), ticks[0]);
    EXPECT_EQ(tabNeighbour(ticks[1], true), buttons[0]);
    EXPECT_TRUE(inPanel(form_->builtPanel(PanelId::TextFile), tabNeighbour(buttons.back(), true)));

    boxes[0]->setFocus();
    typeText(boxes[0], QStringLiteral("ab"));
    EXPECT_EQ(editing_->groups().text.Find.Text4[0].Caption, QStringLiteral("ab")) << "typed into the group's state";
    editing_->groups().text.Find.Label7.Caption = QStringLiteral("查找");
    editing_->refresh();
    EXPECT_EQ(title->text(), QStringLiteral("查找")) << "the window shows what the group put there";
}

// Built with the find panel when the text group's panels are, and before it in the Tab order:
// choosing the group opens it, its lists stand one a row with the tips its descriptor gives
// and its ticks, captioned by the descriptor, side by side under them; an entry chosen and a
// tick are the group's state at once, and what the group puts there shows.
TEST_F(RegisteredGroupWindowTest, TheTextStylePanelIsTheTextGroupsAndBuiltBeforeTheFindPanel) {
    FloatingPanel* style = openedFirstTime(ToolGroupId::Text, std::nullopt, PanelId::TextSettings, "choosing the group");
    ASSERT_NE(style, nullptr);
    FloatingPanel* find = form_->builtPanel(PanelId::FindText);
    EXPECT_NE(find, nullptr) << "built with the find panel";
    EXPECT_EQ(style->findChild<QLabel*>(QStringLiteral("caption"))->text(), QStringLiteral("文字设置"));

    const char* tips[] = {"选择字体", "选择字大小（MM）", "选择字体颜色", "选择字宽"};
    const char* letters[] = {"B", "I", "U", "S"};
    std::vector<QComboBox*> lists;
    std::vector<QCheckBox*> ticks;
    for (int i = 0; i < 4; ++i) {
        lists.push_back(style->findChild<QComboBox*>(ControlName("Com2", i)));
        ticks.push_back(style->findChild<QCheckBox*>(ControlName("SSR1", i)));
        ASSERT_TRUE(lists.back() && ticks.back()) << i;
        EXPECT_EQ(lists.back()->toolTip(), QString::fromUtf8(tips[i])) << i;
        EXPECT_EQ(ticks.back()->text(), QString::fromLatin1(letters[i])) << i;
        EXPECT_GE(lists.back()->width(), i == 0 ? 120 : 80) << i;
        if (i > 0) {
            EXPECT_GT(lists[std::size_t(i)]->y(), lists[std::size_t(i - 1)]->y()) << "one a row";
            EXPECT_EQ(ticks[std::size_t(i)]->y(), ticks.front()->y()) << "one row";
            EXPECT_GT(ticks[std::size_t(i)]->x(), ticks[std::size_t(i - 1)]->x());
        }
    }
    EXPECT_GT(ticks.front()->y(), lists.back()->y()) << "the ticks under the lists";
    EXPECT_FALSE(inPanel(find, tabNeighbour(lists.front(), false)));
    for (int i = 1; i < 4; ++i) EXPECT_EQ(tabNeighbour(lists[std::size_t(i - 1)], true), lists[std::size_t(i)]) << i;
    EXPECT_EQ(tabNeighbour(lists.back(), true), ticks.front());
    EXPECT_TRUE(inPanel(find, tabNeighbour(ticks.back(), true))) << "the find panel follows";

    TextStylePanel& state = editing_->groups().text.Style;
    const int ten = lists[1]->findText(QStringLiteral("10"));
    ASSERT_GE(ten, 0) << "the group's size list shows";
    lists[1]->setCurrentIndex(ten);
    emit lists[1]->activated(ten);
    EXPECT_EQ(state.Com2[1].Text, QStringLiteral("10")) << "chosen into the group's state";
    QTest::mouseClick(ticks[0], Qt::LeftButton, {}, QPoint(4, ticks[0]->height() / 2));
    EXPECT_TRUE(state.SSR1[0].Value) << "ticked into the group's state";
    state.SSR1[2].Value = true;
    editing_->refresh();
    EXPECT_TRUE(ticks[2]->isChecked()) << "the window shows what the group put there";
}

// Built with the template find panel, which "查替" opens it beside: each box stands right of
// the caption its descriptor gives it, the buttons two a row under them, Tab reaches it after
// the find panel, and what is typed is the quantities group's at once.
TEST_F(RegisteredGroupWindowTest, TheModelPanelIsTheQuantitiesGroupsAndBuiltWithTheTemplateFindPanel) {
    FloatingPanel* models = openedFirstTime(ToolGroupId::Quantities, 2, PanelId::ModelTexts, "查替");
    ASSERT_NE(models, nullptr);
    FloatingPanel* find = form_->builtPanel(PanelId::TemplateFind);
    EXPECT_NE(find, nullptr) << "built with the template find panel";
    EXPECT_EQ(models->findChild<QLabel*>(QStringLiteral("caption"))->text(), QStringLiteral("查找替换模板中的型号 "));

    const char* names[] = {"Text7_3", "Text7_2", "Text7_4"};
    const char* captions[] = {"模板名称：", "模板型号：", "替换型号："};
    std::vector<QLineEdit*> boxes;
    for (int i = 0; i < 3; ++i) {
        boxes.push_back(models->findChild<QLineEdit*>(QString::fromLatin1(names[i])));
        ASSERT_NE(boxes.back(), nullptr) << i;
        EXPECT_GE(boxes.back()->width(), 150) << i;
        EXPECT_TRUE(standsBeside(labelReading(models, captions[i]), boxes.back())) << i;
        if (i > 0) {
            EXPECT_GT(boxes[std::size_t(i)]->y(), boxes[std::size_t(i - 1)]->y());
            EXPECT_EQ(boxes[std::size_t(i)]->x(), boxes.front()->x()) << "the boxes in one column";
        }
    }
    EXPECT_EQ(boxes.front()->toolTip(), QStringLiteral("模板的全部材料文字"));
    std::vector<QPushButton*> buttons;
    for (int i = 1; i <= 4; ++i) {
        buttons.push_back(models->findChild<QPushButton*>(ControlName("Command7", i)));
        ASSERT_NE(buttons.back(), nullptr) << i;
    }
    EXPECT_EQ(buttons[1]->y(), buttons[0]->y());
    EXPECT_GT(buttons[1]->x(), buttons[0]->x());
    EXPECT_GT(buttons[2]->y(), buttons[0]->y()) << "two a row";
    EXPECT_EQ(buttons[2]->x(), buttons[0]->x());
    EXPECT_GT(buttons[0]->y(), boxes.back()->y()) << "under the boxes";

    EXPECT_TRUE(inPanel(find, tabNeighbour(boxes.front(), false)));
    EXPECT_EQ(tabNeighbour(boxes[0], true), boxes[1]);
    EXPECT_EQ(tabNeighbour(boxes[1], true), boxes[2]);
    EXPECT_EQ(tabNeighbour(boxes[2], true), buttons.front());

    boxes[1]->setFocus();
    typeText(boxes[1], QStringLiteral("Z-12"));
    EXPECT_EQ(editing_->groups().quantities.models.Text7_2.Caption, QStringLiteral("Z-12")) << "typed into the group's state";
    editing_->groups().quantities.models.Text7_4.Caption = QStringLiteral("Z-15");
    editing_->refresh();
    EXPECT_EQ(boxes[2]->text(), QStringLiteral("Z-15")) << "the window shows what the group put there";
}

// "查替" opens it, built by the window's template find group: the find box and the list across
// the grid right of their captions, the range "编号范围 … 至 …" under them, the options with
// the count button "Σ" in a row, the buttons two a row; the list takes a typed name; Tab walks
// it in that order into the model panel; what is typed is the quantities group's, and the
// replace-all caption follows a band's choice of heads.
TEST_F(RegisteredGroupWindowTest, TheTemplateFindPanelIsTheQuantitiesGroupsAndBuiltByItsPanelGroup) {
    FloatingPanel* find = openedFirstTime(ToolGroupId::Quantities, 2, PanelId::TemplateFind, "查替");
    ASSERT_NE(find, nullptr);
    EXPECT_TRUE(form_->panelsBuilt(PanelGroup::TemplateFind)) << "built as the group";
    EXPECT_EQ(find->findChild<QLabel*>(QStringLiteral("caption"))->text(), QStringLiteral("查找替换当前页的模板"));
    auto* name = find->findChild<QLineEdit*>(QStringLiteral("Text4_3"));
    auto* list = find->findChild<QComboBox*>(QStringLiteral("Combo16"));
    auto* from = find->findChild<QLineEdit*>(QStringLiteral("Text4_2"));
    auto* to = find->findChild<QLineEdit*>(QStringLiteral("Text4_4"));
    ASSERT_TRUE(name && list && from && to);
    const char* captions[] = {"查找模板", "替换模板", "编号范围", "至"};
    const QWidget* captioned[] = {name, list, from, to};
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(standsBeside(labelReading(find, captions[i]), captioned[i])) << i;
    EXPECT_EQ(list->x(), name->x());
    EXPECT_EQ(from->x(), name->x()) << "the range begins under the boxes";
    EXPECT_EQ(name->geometry().right(), to->geometry().right()) << "the find box spans the range's cells";
    EXPECT_EQ(list->geometry().right(), to->geometry().right());
    EXPECT_GT(list->y(), name->y());
    EXPECT_GT(from->y(), list->y());
    EXPECT_EQ(to->y(), from->y());
    EXPECT_LE(from->width(), 70);
    EXPECT_EQ(from->toolTip(), QStringLiteral("在图上点选编号；双击清空"));
    EXPECT_EQ(name->toolTip(), QStringLiteral("在图上点选模板；双击清空"));
    EXPECT_TRUE(list->isEditable());
    EXPECT_FALSE(list->isEnabled()) << "usable once a template was picked";

    const char* optionCaptions[] = {"编号", "点选", "框选"};
    std::vector<QRadioButton*> options;
    for (int i = 0; i < 3; ++i) {
        options.push_back(find->findChild<QRadioButton*>(ControlName("Option5", i)));
        ASSERT_NE(options.back(), nullptr) << i;
        EXPECT_EQ(options.back()->text(), QString::fromUtf8(optionCaptions[i]));
        EXPECT_GT(options.back()->y(), from->y()) << i;
        EXPECT_EQ(options.back()->y(), options.front()->y()) << "one row " << i;
    }
    auto* count = find->findChild<QToolButton*>(QStringLiteral("Image3"));
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->text(), QStringLiteral("Σ"));
    EXPECT_GT(count->x(), options.back()->x()) << "after the options";
    std::vector<QPushButton*> buttons;
    for (int i = 6; i <= 9; ++i) {
        buttons.push_back(find->findChild<QPushButton*>(ControlName("Command1", i)));
        ASSERT_NE(buttons.back(), nullptr) << i;
        EXPECT_GT(buttons.back()->y(), options.front()->y()) << i;
    }
    EXPECT_EQ(buttons[0]->text(), QStringLiteral("查    找(C"));
    EXPECT_EQ(buttons[1]->y(), buttons[0]->y());
    EXPECT_GT(buttons[2]->y(), buttons[0]->y()) << "two a row";
    EXPECT_EQ(buttons[2]->x(), buttons[0]->x());

    EXPECT_EQ(tabNeighbour(name, true), list);
    EXPECT_EQ(tabNeighbour(options.back(), true), count);
    EXPECT_EQ(tabNeighbour(count, true), buttons.front());
    EXPECT_TRUE(inPanel(form_->builtPanel(PanelId::ModelTexts), tabNeighbour(buttons.back(), true))) << "the model panel follows";
    buttons.back()->setFocus();
    QTest::keyClick(buttons.back(), Qt::Key_Tab);
    EXPECT_TRUE(inPanel(form_->builtPanel(PanelId::ModelTexts), QApplication::focusWidget())) << "Tab goes on into the model panel";

    name->setFocus();
    typeText(name, QStringLiteral("Z-12"));
    TemplateFindPanel& state = editing_->groups().quantities.panel;
    EXPECT_EQ(state.Text4_3.Caption, QStringLiteral("Z-12")) << "typed into the group's state";
    ElementList page;
    page.append(ElementRecord{});
    page[1].Kind = ElementKind::TemplateHead;
    FindPanelBand(state, page, {1});
    editing_->refresh();
    EXPECT_EQ(buttons[2]->text(), QStringLiteral("框选替换(A")) << "a band chose the heads";
    QTest::mouseClick(options[1], Qt::LeftButton, {}, QPoint(4, options[1]->height() / 2));
    EXPECT_TRUE(state.Option5[1].Value);
    EXPECT_EQ(buttons[2]->text(), QStringLiteral("全部替换(A")) << "点选 gives the plain caption back";
}

// The curves group's sub-tool 7 opens it, built by the window's resize group: the title, then
// each box set into the blanks of its caption ("将 … mm的", and the unit's own caption of the
// new size, which the sub-tool words), then "全部修改"; Tab walks the two boxes and the button;
// what is typed is the curves group's.
TEST_F(RegisteredGroupWindowTest, TheResizePanelIsTheCurvesGroupsAndBuiltByItsPanelGroup) {
    FloatingPanel* resize = openedFirstTime(ToolGroupId::Curves, 7, PanelId::Resize, "the line-width sub-tool");
    ASSERT_NE(resize, nullptr);
    EXPECT_TRUE(form_->panelsBuilt(PanelGroup::Resize)) << "built as the group";
    EXPECT_EQ(resize->findChild<QLabel*>(QStringLiteral("caption"))->text(), QStringLiteral("字、线放缩"));
    auto* title = resize->findChild<QLabel*>(QStringLiteral("Label6_5"));
    auto* newSize = resize->findChild<QLabel*>(QStringLiteral("Label6_6"));
    auto* from = resize->findChild<QLineEdit*>(ControlName("Text7", 0));
    auto* to = resize->findChild<QLineEdit*>(ControlName("Text7", 1));
    auto* all = resize->findChild<QPushButton*>(QStringLiteral("Command7_0"));
    ASSERT_TRUE(title && newSize && from && to && all);
    EXPECT_EQ(title->text(), QStringLiteral("修改线宽"));
    EXPECT_EQ(newSize->text(), QStringLiteral("线放缩到     mm"));
    EXPECT_EQ(all->text(), QStringLiteral("全部修改"));
    const QLabel* fromCaption = labelReading(resize, "将         mm的");
    ASSERT_NE(fromCaption, nullptr);
    // Each box lies over its caption's blanks: inside the caption, after its first words.
    const auto within = [](const QWidget* box, const QLabel* caption) {
        const QRect b(box->mapTo(caption->window(), QPoint()), box->size());
        const QRect c(caption->mapTo(caption->window(), QPoint()), caption->size());
        return c.contains(b) && b.left() > c.left() && b.right() < c.right();
    };
    EXPECT_TRUE(within(from, fromCaption));
    EXPECT_TRUE(within(to, newSize));
    const QFontMetrics fm(newSize->font());
    EXPECT_GE(to->mapTo(resize, QPoint()).x() - newSize->mapTo(resize, QPoint()).x(), fm.horizontalAdvance(QStringLiteral("线放缩到")))
        << "after the caption's four characters";
    EXPECT_GT(from->mapTo(resize, QPoint()).y(), title->mapTo(resize, QPoint()).y());
    EXPECT_GT(to->mapTo(resize, QPoint()).y(), from->mapTo(resize, QPoint()).y());
    EXPECT_GT(all->y(), to->mapTo(resize, QPoint()).y());
    EXPECT_EQ(fromCaption->parentWidget()->x(), title->x()) << "the captions stand at the column's left";

    EXPECT_EQ(tabNeighbour(from, true), to);
    EXPECT_EQ(tabNeighbour(to, true), all);
    to->setFocus();
    to->selectAll();
    typeText(to, QStringLiteral("0.5"));
    EXPECT_EQ(editing_->groups().curves.resize.Text7[1].Caption, QStringLiteral("0.5")) << "typed into the group's state";
    subTool(6);
    QApplication::processEvents();
    EXPECT_EQ(title->text(), QStringLiteral("修改字大小")) << "the text-size sub-tool words the panel";
    EXPECT_TRUE(within(to, newSize));
}

// "绘制梅花管道" opens it, built by the window's quick drawing group after the quick drawing
// panel: its values right of their captions, the outer holes' list holding 5 and 6, the ticks
// and then 确定 and 关闭 side by side; Tab reaches it after the circle-treatment panel; what is
// chosen and typed is quick drawing's, and 关闭 closes it.
TEST_F(RegisteredGroupWindowTest, TheDuctPanelIsQuickDrawingsAndBuiltByItsPanelGroup) {
    EXPECT_TRUE(isGroupsPanel(ToolGroupId::QuickDraw, PanelId::Duct));
    EXPECT_EQ(form_->builtPanel(PanelId::Duct), nullptr) << "built when first needed";
    form_->mhg->trigger();
    QApplication::processEvents();
    FloatingPanel* duct = form_->builtPanel(PanelId::Duct);
    ASSERT_TRUE(duct && duct->isVisible()) << "绘制梅花管道 opened it";
    EXPECT_TRUE(form_->panelsBuilt(PanelGroup::QuickDraw)) << "built as the group";
    EXPECT_EQ(duct->findChild<QLabel*>(QStringLiteral("caption"))->text(), QStringLiteral("梅花管道参数设置"));
    auto* outer = duct->findChild<QComboBox*>(QStringLiteral("wkgs"));
    auto* diameter = duct->findChild<QLineEdit*>(QStringLiteral("Text19_0"));
    ASSERT_TRUE(outer && diameter);
    ASSERT_EQ(outer->count(), 2);
    EXPECT_EQ(outer->itemText(0), QStringLiteral("5"));
    EXPECT_EQ(outer->itemText(1), QStringLiteral("6"));
    EXPECT_EQ(outer->currentText(), QStringLiteral("5"));
    EXPECT_EQ(diameter->text(), QStringLiteral("8"));
    EXPECT_LE(diameter->width(), 60);
    const char* captions[] = {"外围孔的个数", "中心圆直径(3-500)"};
    const QWidget* values[] = {outer, diameter};
    for (int i = 0; i < 2; ++i) EXPECT_TRUE(standsBeside(labelReading(duct, captions[i]), values[i])) << i;
    EXPECT_EQ(diameter->x(), outer->x());
    EXPECT_GT(diameter->y(), outer->y());
    std::vector<QCheckBox*> ticks;
    std::vector<QPushButton*> buttons;
    for (int i = 0; i < 2; ++i) {
        ticks.push_back(duct->findChild<QCheckBox*>(ControlName("kzt", i)));
        buttons.push_back(duct->findChild<QPushButton*>(ControlName("mhok", i)));
        ASSERT_TRUE(ticks.back() && buttons.back()) << i;
        EXPECT_TRUE(ticks.back()->isChecked()) << i;
    }
    EXPECT_EQ(ticks[0]->text(), QStringLiteral("含中间小孔"));
    EXPECT_EQ(ticks[1]->text(), QStringLiteral("含外围保护管道"));
    EXPECT_EQ(ticks[1]->y(), ticks[0]->y());
    EXPECT_GT(ticks[0]->y(), diameter->y());
    EXPECT_EQ(buttons[0]->text(), QStringLiteral("确定"));
    EXPECT_EQ(buttons[1]->y(), buttons[0]->y());
    EXPECT_GT(buttons[0]->y(), ticks[0]->y());

    EXPECT_TRUE(inPanel(form_->builtPanel(PanelId::CircleTreatment), tabNeighbour(outer, false))) << "after the circle-treatment panel";
    EXPECT_EQ(tabNeighbour(outer, true), diameter);
    EXPECT_EQ(tabNeighbour(ticks[1], true), buttons[0]);

    DuctPanel& state = editing_->groups().quickDraw.duct;
    outer->setCurrentIndex(1);
    emit outer->activated(1);
    EXPECT_EQ(state.request().outerChoice, 1) << "six outer holes chosen into the group's state";
    diameter->setFocus();
    diameter->selectAll();
    typeText(diameter, QStringLiteral("120"));
    EXPECT_EQ(state.Text19_0.Caption, QStringLiteral("120"));
    QTest::mouseClick(buttons[1], Qt::LeftButton);
    EXPECT_FALSE(duct->isVisible()) << "关闭 closes it";
}

TEST_F(RegisteredGroupWindowTest, ChosenFromTheMenuItShowsItsSubToolsAndItsPanelReadsBack) {
    form_->h1.back()->trigger();
    QApplication::processEvents();
    EXPECT_EQ(editing_->context().ed.ToolGroup, fenceSlot());
    EXPECT_TRUE(form_->srb1.back()->isChecked());
    const char* tips[] = {"立桩", "拉网", "量长度"};
    for (int s = 0; s < 3; ++s) {
        EXPECT_TRUE(form_->SRB3[std::size_t(s)]->isVisible()) << s;
        EXPECT_EQ(form_->SRB3[std::size_t(s)]->toolTip(), QString::fromUtf8(tips[s])) << s;
    }
    EXPECT_FALSE(form_->SRB3[3]->isVisible());

    FloatingPanel* panel = form_->builtPanel(fencePanel());
    ASSERT_NE(panel, nullptr) << "choosing the group opened its panel";
    EXPECT_TRUE(panel->isVisible());
    auto* caption = panel->findChild<QLabel*>(QStringLiteral("FenceCaption"));
    auto* length = panel->findChild<QLineEdit*>(QStringLiteral("FenceLength"));
    ASSERT_NE(caption, nullptr);
    ASSERT_NE(length, nullptr);
    EXPECT_EQ(caption->text(), QStringLiteral("栅栏长度"));
    EXPECT_EQ(length->text(), QStringLiteral("10"));
    // The row the descriptor names stands side by side.
    EXPECT_LT(caption->geometry().right(), length->geometry().left());
    EXPECT_TRUE(caption->geometry().top() <= length->geometry().center().y() &&
                length->geometry().center().y() <= caption->geometry().bottom());

    length->setFocus();
    length->selectAll();
    typeText(length, QStringLiteral("25"));
    EXPECT_EQ(fence_->panel.FenceLength.Caption, QStringLiteral("25")) << "typed into the group's state at once";

    fence_->panel.FenceLength.Caption = QStringLiteral("40");
    fence_->panel.FenceCaption.Visible = false;
    editing_->refresh();
    EXPECT_EQ(length->text(), QStringLiteral("40")) << "the window shows what the group put there";
    EXPECT_TRUE(caption->isHidden());

    // The shipped group chosen again from its button: the palette still chooses by slot.
    group(ToolGroupId::Lines);
    EXPECT_EQ(editing_->context().ed.ToolGroup, ToolGroupId::Lines);
    EXPECT_EQ(form_->SRB3[0]->toolTip(), zarn_->Tools.SubToolTip(ToolGroupId::Lines, 0));
}

}  // namespace
