// Qt's keys as the canvas key table knows them: the Windows virtual-key codes, the
// character of a key (0 when it has none), and the modifiers as shift codes.
#pragma once

#include <Qt>

#include <map>

class QKeyEvent;

int VirtualKeyCode(const QKeyEvent& e);
int KeyAscii(const QKeyEvent& e);
int ShiftCodeOf(Qt::KeyboardModifiers m);

// The shift code each key went down with, for its release. X reports a release with the
// modifiers held at that moment: a Ctrl let go before the letter (quick hands, and xdotool's
// "key ctrl+c") would turn Ctrl+C into a plain C, and Ctrl+A typed in a coordinate box into
// the hot key of box A. A key's release is judged by the chord it was typed in.
class KeyChords {
public:
    void pressed(const QKeyEvent& e);
    // The shift code of the key's press (the release's own when its press was not seen),
    // forgotten afterwards.
    int released(const QKeyEvent& e);

private:
    std::map<int, int> down_;   // Qt key -> shift code at its press
};
