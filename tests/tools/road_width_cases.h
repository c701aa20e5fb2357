// The road width box's answers to typed widths, checked the same way on the roads group
// (tools) and on the real window's box (app): each typed text, what the box reads after
// the check, the spacing the lines group keeps and the message shown, if any. In order: a
// refused width keeps the spacing before it.
#pragma once

#include "support/scripted_prompts.h"

#include <QString>

#include <gtest/gtest.h>

struct RoadWidthCase {
    const char* typed;
    const char* after;
    int spacing;
    const char* message;   // nullptr: nothing is shown
};

inline constexpr RoadWidthCase kRoadWidthCases[] = {
    {"0.4", "4", 400, "距离不得小于0.5和大于100"},
    {"101", "4", 400, "距离不得小于0.5和大于100"},
    {"6", "6", 600, nullptr},
    {"abc", "", 600, "参数只能是数字!"},
};

// The box's text and spacing after the check, and what it showed.
inline void ExpectRoadWidthAnswer(const RoadWidthCase& c, const QString& box, int spacing, const ScriptedPrompts& prompts) {
    EXPECT_EQ(box, QString::fromUtf8(c.after)) << c.typed;
    EXPECT_EQ(spacing, c.spacing) << c.typed;
    if (!c.message) {
        EXPECT_TRUE(prompts.shown.empty()) << c.typed;
        return;
    }
    ASSERT_EQ(prompts.shown.size(), 1u) << c.typed;
    EXPECT_EQ(prompts.shown[0].text, QString::fromUtf8(c.message)) << c.typed;
    EXPECT_EQ(prompts.shown[0].title, QStringLiteral("参数错误!")) << c.typed;
}
