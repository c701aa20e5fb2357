// A row of the canvas key table: in which phase of a key it applies (down, the character,
// up), when, and what it does.
#pragma once

#include <QChar>

#include <functional>

struct EditorContext;

namespace KeyPhase {
enum : int { Down = 0, Press = 1, Up = 2 };
}

// Key codes as the canvas handlers see them (the Windows virtual-key codes).
namespace KeyCode {
enum : int {
    Backspace = 8, Enter = 13, Shift = 16, Ctrl = 17, Esc = 27, Space = 32, PageUp = 33, PageDown = 34, End = 35,
    Home = 36, Left = 37, Up = 38, Right = 39, Down = 40, Delete = 46, A = 65, C = 67, D = 68, F = 70, K = 75,
    P = 80, V = 86, Z = 90, Keypad0 = 96, Keypad6 = 102, Keypad9 = 105, KeypadMinus = 109, KeypadPoint = 110,
    F4 = 115, F5 = 116, Plus = 187, Minus = 189, Point = 190,
};
}

struct KeyEvent {
    int phase = KeyPhase::Down;
    int code = 0;          // Down and Up: the key code; Press: the character code
    int shift = 0;         // ShiftCode bits
    QChar ch;              // Up: the key's character (keypad digits and signs as the main keys)
    bool swallowed = false;
};

struct KeyBinding {
    int phase = KeyPhase::Down;
    int order = 0;         // place in its phase's table: lower runs first
    std::function<bool(const EditorContext&, const KeyEvent&)> matches;
    std::function<void(EditorContext&, KeyEvent&)> run;
    bool endsHandler = true;   // false: the walk goes on after this row
};

