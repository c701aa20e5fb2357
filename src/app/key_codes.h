// Qt's keys as the canvas key table knows them: the Windows virtual-key codes, the
// character of a key (0 when it has none), and the modifiers as shift codes.
#pragma once

#include <Qt>

class QKeyEvent;

int VirtualKeyCode(const QKeyEvent& e);
int KeyAscii(const QKeyEvent& e);
int ShiftCodeOf(Qt::KeyboardModifiers m);
