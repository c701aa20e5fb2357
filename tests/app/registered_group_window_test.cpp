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
#include "support/window_fixture.h"
#include "window/floating_panel.h"
#include "window/form1.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <memory>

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
