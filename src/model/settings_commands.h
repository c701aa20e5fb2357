// The 维护 menu's commands on the window's own settings: the print dialog's mode and the
// screen correction. They ask through the prompts only; what they change is the settings,
// and the correction its file too.
#pragma once

#include <QString>

class Prompts;
struct ShellSettings;

// "打印模式转换": asks to turn the print mode from one kind to the other (6 the older, 7 the
// newer; any other mode counts as 6) and turns it when the user answers Yes.
void prnmodechang_Click(ShellSettings& settings, Prompts& prompts);

// "调整屏幕有效尺寸": asks for the direction, then the new correction for it. An empty answer,
// a cancel or the value it had changes nothing; a new one is kept and written to
// `screenFile` ("screen.txt"), after the user is told it shows at the next start.
void Tscreen_Click(ShellSettings& settings, Prompts& prompts, const QString& screenFile);
