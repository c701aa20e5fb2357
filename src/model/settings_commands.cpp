/*
 * Two menu commands that ask through the prompts and change the settings passed in. The print mode
 * changes in memory only, while the screen correction also goes to its file.
 */
#include "model/settings_commands.h"

#include "common/prompts.h"
#include "model/shell_settings.h"

void prnmodechang_Click(ShellSettings& settings, Prompts& prompts) {
    int& mode = settings.PrintDialogMode;
    // Done before the question, so a mode other than 6 or 7 becomes 6 even when the answer is No.
    if (mode != 7) mode = 6;
    const QString title = QStringLiteral("打印模式转换");
    if (mode == 6) {
        if (prompts.ask(QStringLiteral("将Win9x打印模式转换为WinXP打印模式"), title) == Answer::Yes) mode = 7;
    } else if (prompts.ask(QStringLiteral("将WinXP打印模式转换为Win9x打印模式"), title) == Answer::Yes) {
        mode = 6;
    }
}

void Tscreen_Click(ShellSettings& settings, Prompts& prompts, const QString& screenFile) {
    const bool horizontal = prompts.ask(QStringLiteral("横向调整——Yes,纵向调整——No"), QStringLiteral("请选择")) ==
                            Answer::Yes;
    // A reference, so the comparison and the assignment below act on the chosen direction's
    // setting.
    QString& value = horizontal ? settings.ScreenExtraWidth : settings.ScreenExtraHeight;
    const auto answer = prompts.inputText(
        QStringLiteral("一般在-50~100 之间"),
        horizontal ? QStringLiteral("请确定横向误差修正系数") : QStringLiteral("请确定纵向误差修正系数"), value);
    if (!answer || answer->isEmpty() || *answer == value) return;
    value = *answer;
    prompts.showMessage(QStringLiteral("请退出系统，再次进入观察调整结果"), QString());
    // The file holds both corrections, so the unchanged one is written along with the new one.
    WriteScreenCorrection(screenFile, settings.ScreenExtraWidth, settings.ScreenExtraHeight);
}
