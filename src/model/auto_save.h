// The auto-save reminder: once every AutoSaveMinutes minutes the window asks whether to save.
// The timer itself (Timer2, one tick a minute) lives in the window; the minute rules are here.
#pragma once

#include "common/prompts.h"

#include <QString>
#include <optional>

struct AutoSaveState {
    bool running = false;      // Timer2 ticks (interval 60000 ms) only while this is set
    int AutoSaveMinutes = 0;
    int tickCounter = 0;
};

constexpr int kAutoSaveTickMs = 60000;

// The interval typed into the input box: a number's absolute value rounded to a whole number
// and held to 5..60; anything else gives 5.
int AutoSaveMinutesFromInput(const QString& answer);

// The menu item "自动存盘设置" (zdcp): turns the reminder off, or asks for the interval and
// turns it on. Cancelling either question changes nothing.
void zdcp_Click(AutoSaveState& state, Prompts& prompts);

// One timer tick. True when the reminder is due now and the user answered OK to "当前工程是否存盘":
// the caller then selects tool group 0 and presses the save button. While the print preview or
// printing runs the reminder stays silent, since a save then would store the moved preview page.
bool Timer2_Timer(AutoSaveState& state, Prompts& prompts, bool previewOrPrinting);
