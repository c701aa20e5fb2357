// The hint line of the status bar says what the chosen tool does now: every group and every
// sub-tool with a button has a hint of its own, and a hint names only controls the user sees.
#include "app/editor_binding.h"
#include "editing/editing_state.h"
#include "window/form1.h"
#include "support/window_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <map>

namespace {

class ToolHintsWindowTest : public WindowFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(openSeededWindowOn(root_.filePath(QStringLiteral("hints.tz"))));
        prompts_.lenient = true;
    }
    QString hint() const { return form_->Label5[2]->text(); }
    // A number asked by a sub-tool's set-up (sides, parts, arrow type) is given, so that the
    // sub-tool stays chosen rather than falling back to its first one.
    void choose(QAbstractButton* b) {
        prompts_.inputs.assign(4, QStringLiteral("5"));
        QTest::mouseClick(b, Qt::LeftButton);
        QApplication::processEvents();
        prompts_.inputs.clear();
    }
    // The "X)名称" controls a hint names (the run of words after "X)" begins with the
    // caption): a button, check box or label of that caption on screen.
    bool controlShown(const QString& named) const {
        auto names = [&](const QString& caption) {
            return caption.size() > 2 && caption[1] == u')' && named.startsWith(caption);
        };
        for (QAbstractButton* b : form_->findChildren<QAbstractButton*>())
            if (b->isVisible() && names(b->text())) return true;
        for (QLabel* l : form_->findChildren<QLabel*>())
            if (l->isVisible() && names(l->text())) return true;
        return false;
    }
};

TEST_F(ToolHintsWindowTest, EveryGroupAndSubToolHasAHintOfItsOwnNamingOnlyShownControls) {
    static const QRegularExpression named(QStringLiteral("(?<![A-Za-z])[A-Z]\\)[\\x{4e00}-\\x{9fff}]+"));
    int groupsSeen = 0;
    for (int g = 0; g < ToolGroupId::Count; ++g) {
        QToolButton* group = form_->srb1[std::size_t(g)];
        if (!group || !group->isEnabled()) continue;
        ++groupsSeen;
        choose(group);
        std::map<QString, int> seen;   // hint -> the sub-tool that showed it first
        auto check = [&](int s, const QString& h) {
            EXPECT_FALSE(h.trimmed().isEmpty()) << "group " << g << " sub-tool " << s;
            const auto [at, fresh] = seen.emplace(h, s);
            EXPECT_TRUE(fresh) << "group " << g << " sub-tools " << at->second << " and " << s << " share: "
                               << h.toStdString();
            for (auto m = named.globalMatch(h); m.hasNext();) {
                const QString caption = m.next().captured();
                EXPECT_TRUE(controlShown(caption)) << "group " << g << " sub-tool " << s << " names "
                                                   << caption.toStdString() << ", not on screen";
            }
        };
        int buttons = 0;
        for (int s = 0; s < 12; ++s) {
            QToolButton* sub = form_->SRB3[std::size_t(s)];
            choose(group);
            if (!sub->isVisible() || !sub->isEnabled()) continue;
            ++buttons;
            choose(sub);
            // A one-shot command (全部选择, 统计) runs and hands back to its group's start: its
            // hint is the one of the table, the line shows the start's again.
            check(s, sub->isChecked() || (g == ToolGroupId::Points && form_->SRB3[2]->isChecked())
                         ? hint()
                         : zarn_->Tools.ToolHint(g, s));
        }
        // A group without sub-tool buttons (the roads, the template library) still tells
        // what to do once chosen.
        if (buttons == 0) {
            choose(group);
            check(-1, hint());
        }
    }
    EXPECT_GE(groupsSeen, 12);
}

// Choosing a shape between snap points before any snap point is collected moves to the key
// points sub-tool, and the hint says so together with what the chosen shape will do.
TEST_F(ToolHintsWindowTest, ShapeBetweenSnapPointsWithoutSnapsSaysToCollectThemFirst) {
    choose(form_->srb1[std::size_t(ToolGroupId::Points)]);
    choose(form_->SRB3[4]);
    EXPECT_TRUE(form_->SRB3[2]->isChecked());
    EXPECT_TRUE(hint().contains(QStringLiteral("先单击或窗选元素取得关键点"))) << hint().toStdString();
    EXPECT_TRUE(hint().contains(zarn_->Tools.ToolHint(ToolGroupId::Points, 4))) << hint().toStdString();
}

}  // namespace
