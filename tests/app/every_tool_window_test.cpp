// Invariant: every sub-tool of every tool group survives what a user does first with it:
// choose it, move onto the canvas (which arms a new command step), click, drag, double-click
// and press Enter and Esc, with every question cancelled. No fault reaches the error box.
#include "app/editor_binding.h"
#include "window/canvas_panel.h"
#include "window/form1.h"
#include "support/window_fixture.h"

#include <QApplication>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

class EveryToolWindowTest : public WindowFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(openSeededWindowOn(root_.filePath(QStringLiteral("every.tz"))));
        prompts_.lenient = true;
    }
    static bool isErrorBox(const QString& text) {
        for (const char16_t* word : {u",压下,", u",移动,", u",弹起,", u",双击,", u"错误-"})
            if (text.contains(QString::fromUtf16(word))) return true;
        return false;
    }
};

TEST_F(EveryToolWindowTest, FirstStepsOfEverySubToolRaiseNoFault) {
    for (int g = 0; g < ToolGroupId::Count; ++g) {
        QToolButton* group = form_->srb1[std::size_t(g)];
        if (!group || !group->isEnabled()) continue;
        for (int s = 0; s < 12; ++s) {
            QTest::mouseClick(group, Qt::LeftButton);
            QToolButton* sub = form_->SRB3[std::size_t(s)];
            if (!sub->isVisible()) continue;
            QTest::mouseClick(sub, Qt::LeftButton);
            const auto before = prompts_.shown.size();
            send(QEvent::MouseMove, {300, 300}, Qt::NoButton, Qt::NoButton);
            send(QEvent::MouseMove, {320, 330}, Qt::NoButton, Qt::NoButton);
            click({330, 340});
            drag({200, 200}, {400, 300});
            click({420, 320});
            doubleClick({420, 320});
            pic_->setFocus();
            QTest::keyClick(pic_, Qt::Key_Return);
            QTest::keyClick(pic_, Qt::Key_Escape);
            QApplication::processEvents();
            for (auto i = before; i < prompts_.shown.size(); ++i)
                EXPECT_FALSE(isErrorBox(prompts_.shown[i].text))
                    << "group " << g << " sub-tool " << s << ": " << prompts_.shown[i].text.toStdString();
        }
    }
}

// Commands this version lacks are offered disabled; the quick-drawing sub-tools it has are
// offered, and a route click before a quick template is chosen draws nothing and breaks nothing.
TEST_F(EveryToolWindowTest, CommandsNotInThisVersionAreDisabledOrSaySo) {
    EXPECT_TRUE(form_->srb1[std::size_t(ToolGroupId::Templates)]->isEnabled());
    group(ToolGroupId::QuickDraw);
    for (int s : {1, 3, 6, 8, 9, 10, 11}) {
        EXPECT_TRUE(form_->SRB3[std::size_t(s)]->isEnabled()) << s;
        EXPECT_FALSE(form_->SRB3[std::size_t(s)]->toolTip().endsWith(QStringLiteral("（本版本未提供）"))) << s;
    }
    EXPECT_TRUE(form_->SRB3[7]->isEnabled());
    // Every sub-tool of the quantities group is offered.
    group(ToolGroupId::Quantities);
    for (int s = 0; s <= 7; ++s) EXPECT_TRUE(form_->SRB3[std::size_t(s)]->isEnabled()) << s;

    group(ToolGroupId::QuickDraw);
    subTool(1);
    const auto before = prompts_.shown.size();
    const int records = zarn_->Doc.PageCounts[0];
    click({500, 400});
    EXPECT_EQ(prompts_.shown.size(), before) << prompts_.texts().join(u'|').toStdString();
    EXPECT_EQ(zarn_->Doc.PageCounts[0], records);
}

}  // namespace
