// Keys as the canvas and panel handlers know them, and the keys of the coordinate panel.
//
// The handlers compare the program's own key codes (the VB codes: 13 Enter, 17 Ctrl,
// 65..90 the letters, 96..105 the keypad digits, 109/110 keypad minus and point, 187/189/190
// the "=", "-" and "." keys of the main block) and the shift state 1 Shift, 2 Ctrl, 4 Alt.
// VbKeyCode and VbShift turn a Qt key event into them; KeyCharacter gives the character a
// key stands for, so that keypad and main keys type the same digits, "-" and ".".
//
// The coordinate panel's keys form a small table that the window's key table takes in:
// the letters A..H lead to the boxes they label ("&A起点X:"), from the canvas and from inside
// a box, and Enter in a box presses the panel's default button "确   定".
#pragma once

#include <Qt>
#include <QString>

#include <array>
#include <optional>
#include <span>

struct EditorContext;
struct CoordinatePanelState;

namespace VbKey {
enum : int {
    Backspace = 8, Tab = 9, Enter = 13, Shift = 16, Ctrl = 17, Alt = 18, Esc = 27, Space = 32,
    PageUp = 33, PageDown = 34, End = 35, Home = 36, Left = 37, Up = 38, Right = 39, Down = 40,
    Insert = 45, Delete = 46, Digit0 = 48, A = 65, Z = 90, Keypad0 = 96, Keypad9 = 105,
    KeypadMultiply = 106, KeypadAdd = 107, KeypadSubtract = 109, KeypadDecimal = 110,
    KeypadDivide = 111, F1 = 112, F12 = 123, Semicolon = 186, Equals = 187, Comma = 188,
    Minus = 189, Period = 190, Slash = 191,
};
}

// The key code of a Qt key; the keypad modifier tells keypad digits, minus and point from
// the main keys. 0 for keys the program never looks at.
int VbKeyCode(int qtKey, Qt::KeyboardModifiers modifiers);
// 1 Shift + 2 Ctrl + 4 Alt.
int VbShift(Qt::KeyboardModifiers modifiers);
// The character of a key: "-" for 109 and 189, "." for 110 and 190, the digit for the
// keypad digits 96..105, otherwise the character whose code is the key code (letters come
// upper-case; 33, Page Up, gives "!" as it always did). Empty outside 1..255.
QString KeyCharacter(int keyCode);

enum class KeyPhase { Down, Up };
enum class KeyPlace {
    Canvas,          // Pic1 has the focus and the coordinate panel shzp(13) is shown
    CoordinateBox,   // one of the boxes TEX(i) has the focus
};
enum class PanelKeyAction {
    FocusBox,        // the box gets the focus when it is shown
    LetterToBox,     // the typed letter leaves the box it went into, then FocusBox
    Confirm,         // SCM7(1) "确   定", the panel's default button
};
// shift: the exact shift state the row wants; -1 any state without Ctrl and Alt.
struct PanelKeyRow {
    KeyPhase phase;
    KeyPlace place;
    int keyCode;
    int shift;
    PanelKeyAction action;
    int box;         // FocusBox and LetterToBox: the box the key leads to
};

std::span<const PanelKeyRow> CoordinatePanelKeys();
std::optional<PanelKeyRow> FindPanelKey(KeyPhase phase, KeyPlace place, int keyCode, int shift);

// The box a hot-key letter (A..H, key code 65..72) leads to, or nullopt.
std::optional<int> HotKeyBox(int keyCode);

// Runs a row; fromBox is the box the key was released in (LetterToBox), -1 on the canvas.
void RunPanelKey(EditorContext& cx, CoordinatePanelState& panel, const PanelKeyRow& row, int fromBox);
