/*
 * Switches the save reminder on and off and counts its ticks, all in the AutoSaveState the caller
 * passes. Timer2_Timer does not look at `running`, so the caller must send ticks only while
 * zdcp_Click has left it set.
 */
#include "model/auto_save.h"

#include "common/vb_numeric.h"

#include <QLocale>
#include <cmath>

int AutoSaveMinutesFromInput(const QString& answer) {
    bool numeric = false;
    const double v = QLocale::c().toDouble(answer.trimmed(), &numeric);
    if (!numeric || !std::isfinite(v)) return 5;
    // The sign goes before the limits apply: "-12.4" gives 12, "2" gives 5 and "90" gives 60.
    const double minutes = double(vbRound(std::fabs(v)));
    return int(std::clamp(minutes, 5.0, 60.0));
}

void zdcp_Click(AutoSaveState& state, Prompts& prompts) {
    const QString title = QStringLiteral("自动存盘设置");
    if (state.running) {
        if (prompts.ask(QStringLiteral("取消自动存盘(Yes)"), title, AskButtons::OkCancel, Icon::Question) == Answer::Ok)
            state.running = false;
        return;
    }
    if (prompts.ask(QStringLiteral("设置自动存盘"), title, AskButtons::OkCancel, Icon::Question) != Answer::Ok) return;
    auto answer = prompts.inputText(QStringLiteral("输入自动存盘间隔时间（5—60分钟，单位：分钟）"),
                                    QStringLiteral("自动存盘时间设置"), QStringLiteral("5"));
    // A cancelled box answers nothing, which like any other non-number gives 5 minutes: the
    // user asked for automatic saving with the question before.
    state.AutoSaveMinutes = AutoSaveMinutesFromInput(answer.value_or(QString()));
    state.running = true;
}

bool Timer2_Timer(AutoSaveState& state, Prompts& prompts, bool previewOrPrinting) {
    ++state.tickCounter;
    // A fresh state holds 0 minutes, which would divide by zero in the next step.
    if (state.AutoSaveMinutes < 5 || state.AutoSaveMinutes > 60) state.AutoSaveMinutes = 5;
    // With 5 minutes the fifth tick is due; the sixth makes 6 % 5 = 1, so the tenth is due again.
    // This also brings the counter back into range after the interval was shortened.
    if (state.tickCounter > state.AutoSaveMinutes) state.tickCounter %= state.AutoSaveMinutes;
    // A tick that falls due during preview or printing is skipped, not postponed: the next
    // question comes a full interval later.
    if (state.tickCounter != state.AutoSaveMinutes || previewOrPrinting) return false;
    return prompts.ask(QStringLiteral("当前工程是否存盘"), QStringLiteral("自动存盘提示"), AskButtons::OkCancel,
                       Icon::Question) == Answer::Ok;
}
