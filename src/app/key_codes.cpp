/*
 * Turns Qt key events into the numbers the editing code works with: a virtual-key code, a
 * character code and a bit mask of the modifiers. Those three functions keep no state. KeyChords
 * does: it stores the mask of a press under the event's Qt key and hands it out once at the
 * release of that key.
 */
#include "app/key_codes.h"

#include "editing/editing_state.h"
#include "editing/key_binding.h"

#include <QKeyEvent>

int VirtualKeyCode(const QKeyEvent& e) {
    const int k = e.key();
    const bool keypad = e.modifiers() & Qt::KeypadModifier;
    // Qt's digit values equal the virtual-key codes of the main row, so only the keypad needs
    // moving: keypad 7 gives Keypad0 + 7.
    if (k >= Qt::Key_0 && k <= Qt::Key_9) return keypad ? KeyCode::Keypad0 + (k - Qt::Key_0) : k;
    if (k >= Qt::Key_A && k <= Qt::Key_Z) return k;
    // The function keys run on from 112, so F5 gives 112 + 4 = 116.
    if (k >= Qt::Key_F1 && k <= Qt::Key_F12) return 112 + (k - Qt::Key_F1);
    switch (k) {
    case Qt::Key_Backspace: return KeyCode::Backspace;
    case Qt::Key_Tab: return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter: return KeyCode::Enter;
    case Qt::Key_Shift: return KeyCode::Shift;
    case Qt::Key_Control: return KeyCode::Ctrl;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Escape: return KeyCode::Esc;
    case Qt::Key_Space: return KeyCode::Space;
    case Qt::Key_PageUp: return KeyCode::PageUp;
    case Qt::Key_PageDown: return KeyCode::PageDown;
    case Qt::Key_End: return KeyCode::End;
    case Qt::Key_Home: return KeyCode::Home;
    case Qt::Key_Left: return KeyCode::Left;
    case Qt::Key_Up: return KeyCode::Up;
    case Qt::Key_Right: return KeyCode::Right;
    case Qt::Key_Down: return KeyCode::Down;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return KeyCode::Delete;
    case Qt::Key_Plus: return keypad ? 107 : KeyCode::Plus;
    // Plus and Equal share a code, so Shift makes no difference on a key that carries both signs.
    case Qt::Key_Equal: return KeyCode::Plus;
    case Qt::Key_Minus: return keypad ? KeyCode::KeypadMinus : KeyCode::Minus;
    case Qt::Key_Period: return keypad ? KeyCode::KeypadPoint : KeyCode::Point;
    case Qt::Key_Asterisk: return 106;
    case Qt::Key_Slash: return keypad ? 111 : 191;
    case Qt::Key_Comma: return 188;
    default: return 0;
    }
}

int KeyAscii(const QKeyEvent& e) {
    switch (e.key()) {
    case Qt::Key_Escape: return 27;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Backspace: return 8;
    default: break;
    }
    const QString t = e.text();
    // A chord with Ctrl or Alt types no character, and neither does a key whose text is empty or
    // longer than one UTF-16 unit.
    if (t.size() != 1 || (e.modifiers() & (Qt::ControlModifier | Qt::AltModifier))) return 0;
    const char16_t c = t.at(0).unicode();
    return c >= 32 ? int(c) : 0;
}

int ShiftCodeOf(Qt::KeyboardModifiers m) {
    int code = 0;
    if (m & Qt::ShiftModifier) code |= ShiftCode::Shift;
    if (m & Qt::ControlModifier) code |= ShiftCode::Ctrl;
    if (m & Qt::AltModifier) code |= ShiftCode::Alt;
    return code;
}

void KeyChords::pressed(const QKeyEvent& e) { down_[e.key()] = ShiftCodeOf(e.modifiers()); }

int KeyChords::released(const QKeyEvent& e) {
    const auto it = down_.find(e.key());
    if (it == down_.end()) return ShiftCodeOf(e.modifiers());
    const int shift = it->second;
    // Taken out so that a later release without a press cannot pick up this old chord.
    down_.erase(it);
    return shift;
}
