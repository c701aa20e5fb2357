/*
 * Qt key events are translated here into key codes and shift bits, and those are matched against
 * one fixed table of rows that drive the coordinate panel. A caller converts the event with
 * VbKeyCode and VbShift, looks the result up with FindPanelKey and hands the row found to
 * RunPanelKey. The lookups share that constant table and keep no state; only RunPanelKey acts on
 * the panel.
 */
#include "editing/panel_keys.h"

#include "editing/coordinate_panel.h"

namespace {

// Keys of the main block typed with Shift on the keyboards in use: the key underneath.
struct ShiftedKey {
    int qtKey;
    int keyCode;
};
// Qt reports the shifted character, so Shift+1 arrives as Key_Exclam and still yields 49, the code
// of the 1 key. The asterisk is absent because VbKeyCode settles it earlier, where the keypad
// matters.
constexpr ShiftedKey kShiftedKeys[] = {
    {Qt::Key_ParenRight, 48}, {Qt::Key_Exclam, 49},     {Qt::Key_At, 50},         {Qt::Key_NumberSign, 51},
    {Qt::Key_Dollar, 52},     {Qt::Key_Percent, 53},    {Qt::Key_AsciiCircum, 54}, {Qt::Key_Ampersand, 55},
    {Qt::Key_ParenLeft, 57},  {Qt::Key_Underscore, VbKey::Minus}, {Qt::Key_Greater, VbKey::Period},
    {Qt::Key_Less, VbKey::Comma}, {Qt::Key_Question, VbKey::Slash}, {Qt::Key_Colon, VbKey::Semicolon},
};

// Keys whose code is the same with or without the keypad modifier; both Return and Enter give 13,
// so one Confirm row serves them.
struct PlainKey {
    int qtKey;
    int keyCode;
};
constexpr PlainKey kPlainKeys[] = {
    {Qt::Key_Backspace, VbKey::Backspace}, {Qt::Key_Tab, VbKey::Tab},         {Qt::Key_Return, VbKey::Enter},
    {Qt::Key_Enter, VbKey::Enter},         {Qt::Key_Shift, VbKey::Shift},     {Qt::Key_Control, VbKey::Ctrl},
    {Qt::Key_Alt, VbKey::Alt},             {Qt::Key_Escape, VbKey::Esc},      {Qt::Key_Space, VbKey::Space},
    {Qt::Key_PageUp, VbKey::PageUp},       {Qt::Key_PageDown, VbKey::PageDown}, {Qt::Key_End, VbKey::End},
    {Qt::Key_Home, VbKey::Home},           {Qt::Key_Left, VbKey::Left},       {Qt::Key_Up, VbKey::Up},
    {Qt::Key_Right, VbKey::Right},         {Qt::Key_Down, VbKey::Down},       {Qt::Key_Insert, VbKey::Insert},
    {Qt::Key_Delete, VbKey::Delete},       {Qt::Key_Semicolon, VbKey::Semicolon}, {Qt::Key_Equal, VbKey::Equals},
    {Qt::Key_Comma, VbKey::Comma},
};

using enum KeyPhase;
using enum KeyPlace;
using enum PanelKeyAction;

// The letters carry their box in the captions: A first x, B first y, C second x, D second
// y, E length or third x, F height or third y, G angle, H second angle.
constexpr PanelKeyRow kRows[] = {
    {Up, Canvas, 'A', 0, FocusBox, 0},           {Up, Canvas, 'B', 0, FocusBox, 4},
    {Up, Canvas, 'C', 0, FocusBox, 1},           {Up, Canvas, 'D', 0, FocusBox, 5},
    {Up, Canvas, 'E', 0, FocusBox, 2},           {Up, Canvas, 'F', 0, FocusBox, 6},
    {Up, Canvas, 'G', 0, FocusBox, 3},           {Up, Canvas, 'H', 0, FocusBox, 7},
    // Inside a box either case leads on; with Ctrl or Alt the letters keep their editing
    // meaning (Ctrl+C copies, Ctrl+A selects the text).
    {Up, CoordinateBox, 'A', -1, LetterToBox, 0}, {Up, CoordinateBox, 'B', -1, LetterToBox, 4},
    {Up, CoordinateBox, 'C', -1, LetterToBox, 1}, {Up, CoordinateBox, 'D', -1, LetterToBox, 5},
    {Up, CoordinateBox, 'E', -1, LetterToBox, 2}, {Up, CoordinateBox, 'F', -1, LetterToBox, 6},
    {Up, CoordinateBox, 'G', -1, LetterToBox, 3}, {Up, CoordinateBox, 'H', -1, LetterToBox, 7},
    {Down, CoordinateBox, VbKey::Enter, 0, Confirm, -1},
};

// A want of 0 or more must match exactly. A negative one masks out Shift: state 1 passes, while 3
// (Shift+Ctrl) leaves bit 2 set and fails.
bool shiftMatches(int want, int shift) {
    if (want >= 0) return want == shift;
    return (shift & (2 | 4)) == 0;
}

}  // namespace

int VbKeyCode(int qtKey, Qt::KeyboardModifiers modifiers) {
    const bool keypad = modifiers.testFlag(Qt::KeypadModifier);
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return VbKey::A + (qtKey - Qt::Key_A);
    // Keypad 5 gives 96 + 5 = 101, the main 5 gives 48 + 5 = 53.
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return (keypad ? VbKey::Keypad0 : VbKey::Digit0) + (qtKey - Qt::Key_0);
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12) return VbKey::F1 + (qtKey - Qt::Key_F1);
    // These keys exist in both blocks, so they are decided before the tables, which ignore the
    // modifier.
    switch (qtKey) {
    case Qt::Key_Minus: return keypad ? VbKey::KeypadSubtract : VbKey::Minus;
    case Qt::Key_Period: return keypad ? VbKey::KeypadDecimal : VbKey::Period;
    case Qt::Key_Plus: return keypad ? VbKey::KeypadAdd : VbKey::Equals;
    // On the main block the asterisk is Shift+8, hence 48 + 8 = 56.
    case Qt::Key_Asterisk: return keypad ? VbKey::KeypadMultiply : 56;
    case Qt::Key_Slash: return keypad ? VbKey::KeypadDivide : VbKey::Slash;
    default: break;
    }
    for (const PlainKey& k : kPlainKeys)
        if (k.qtKey == qtKey) return k.keyCode;
    for (const ShiftedKey& k : kShiftedKeys)
        if (k.qtKey == qtKey) return k.keyCode;
    return 0;
}

int VbShift(Qt::KeyboardModifiers modifiers) {
    return (modifiers.testFlag(Qt::ShiftModifier) ? 1 : 0) | (modifiers.testFlag(Qt::ControlModifier) ? 2 : 0) |
           (modifiers.testFlag(Qt::AltModifier) ? 4 : 0);
}

QString KeyCharacter(int k) {
    if (k == VbKey::KeypadSubtract || k == VbKey::Minus) return QStringLiteral("-");
    if (k == VbKey::KeypadDecimal || k == VbKey::Period) return QStringLiteral(".");
    // This must precede the general range below: keypad 7 is 103, which would otherwise come out
    // as the letter "g".
    if (k >= VbKey::Keypad0 && k <= VbKey::Keypad9) return QString::number(k - VbKey::Keypad0);
    if (k > 0 && k < 256) return QString(QChar(k));
    return {};
}

// The span views the static table, so it stays valid for the whole run.
std::span<const PanelKeyRow> CoordinatePanelKeys() { return kRows; }

// Returns a copy of the first match; no two rows share phase, place and key code, so row order
// does not affect the result.
std::optional<PanelKeyRow> FindPanelKey(KeyPhase phase, KeyPlace place, int keyCode, int shift) {
    for (const PanelKeyRow& r : kRows)
        if (r.phase == phase && r.place == place && r.keyCode == keyCode && shiftMatches(r.shift, shift)) return r;
    return std::nullopt;
}

std::optional<int> HotKeyBox(int keyCode) {
    // Only canvas rows count, and phase and shift are not compared: 67 (C) gives box 1.
    for (const PanelKeyRow& r : kRows)
        if (r.place == Canvas && r.action == FocusBox && r.keyCode == keyCode) return r.box;
    return std::nullopt;
}

void RunPanelKey(EditorContext& cx, CoordinatePanelState& panel, const PanelKeyRow& row, int fromBox) {
    switch (row.action) {
    case LetterToBox:
        // The letter rows fire on key release, when the character is already in the box, so it is
        // dealt with before the focus moves on. A fromBox outside the range skips this step but
        // still changes box.
        if (fromBox >= 0 && fromBox < kCoordinateBoxes) TEX_SC(panel, fromBox, QChar(row.keyCode));
        GoToBox(panel, row.box);
        break;
    case FocusBox: GoToBox(panel, row.box); break;
    case Confirm: SCM7_Click(cx, panel, 1); break;
    }
}
