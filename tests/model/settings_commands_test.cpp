// Invariant: the 维护 menu's settings commands change a setting only on the answer that asks
// for it, and the screen correction reaches "screen.txt" only when it is a new value.
#include "model/settings_commands.h"
#include "support/file_bytes.h"
#include "model/shell_settings.h"
#include "support/scripted_prompts.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>

TEST(PrintModeCommand, AsksForTheOtherModeAndTurnsOnlyOnYes) {
    struct Case {
        int mode;
        Answer answer;
        const char* asked;
        int expected;
    };
    const Case cases[] = {
        {7, Answer::Yes, "将WinXP打印模式转换为Win9x打印模式", 6},
        {7, Answer::No, "将WinXP打印模式转换为Win9x打印模式", 7},
        {6, Answer::Yes, "将Win9x打印模式转换为WinXP打印模式", 7},
        {6, Answer::No, "将Win9x打印模式转换为WinXP打印模式", 6},
        // A damaged mode counts as the older one.
        {3, Answer::Yes, "将Win9x打印模式转换为WinXP打印模式", 7},
        {3, Answer::No, "将Win9x打印模式转换为WinXP打印模式", 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " answer " << int(c.answer));
        ShellSettings settings;
        settings.PrintDialogMode = c.mode;
        ScriptedPrompts prompts;
        prompts.answers.push_back(c.answer);
        prnmodechang_Click(settings, prompts);
        ASSERT_EQ(prompts.shown.size(), 1u);
        EXPECT_EQ(prompts.shown[0].text, QString::fromUtf8(c.asked));
        EXPECT_EQ(settings.PrintDialogMode, c.expected);
    }
}

TEST(ScreenCorrectionCommand, KeepsOnlyANewValueOfTheDirectionChosen) {
    struct Case {
        const char* name;
        Answer direction;
        std::optional<QString> typed;
        QString width, height;   // the settings after the command
        QByteArray file;         // "screen.txt" after it; empty: not written
    };
    const Case cases[] = {
        {"new width", Answer::Yes, QStringLiteral("12"), QStringLiteral("12"), QStringLiteral("5"), "\"12\",\"5\"\r\n"},
        {"new height", Answer::No, QStringLiteral("-8"), QStringLiteral("0"), QStringLiteral("-8"), "\"0\",\"-8\"\r\n"},
        {"cancelled", Answer::Yes, std::nullopt, QStringLiteral("0"), QStringLiteral("5"), ""},
        {"empty answer", Answer::No, QString(), QStringLiteral("0"), QStringLiteral("5"), ""},
        {"same value", Answer::No, QStringLiteral("5"), QStringLiteral("0"), QStringLiteral("5"), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("screen.txt"));
        ShellSettings settings;
        settings.ScreenExtraHeight = QStringLiteral("5");
        ScriptedPrompts prompts;
        prompts.answers.push_back(c.direction);
        prompts.inputs.push_back(c.typed);
        Tscreen_Click(settings, prompts, file);
        EXPECT_EQ(settings.ScreenExtraWidth, c.width);
        EXPECT_EQ(settings.ScreenExtraHeight, c.height);
        EXPECT_EQ(ReadFileBytes(file), c.file);
        // The restart notice only when something was kept.
        EXPECT_EQ(prompts.shown.size(), c.file.isEmpty() ? 2u : 3u);
    }
}
