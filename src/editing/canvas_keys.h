// The keys of the canvas: page turning and scrolling, copy and paste, undo, delete, print,
// Esc, Enter finishing a command, the keyboard mouse (Ctrl presses the left button at the
// pointer, the arrows move it by a pixel), and whatever the panels add. All bindings live in
// one ordered table per key phase; a panel adds its rows with InstallKeyBindings, and the
// first row that matches and ends the handler wins.
#pragma once

#include "editing/editor_context.h"

// Adds rows to the context's table, keeping each phase in order.
void InstallKeyBindings(EditorContext& cx, std::vector<KeyBinding> rows);
// The keys of the editor's core: pages, scrolling, copy, paste, undo, delete, print, Esc,
// Enter, Ctrl+F's panel switch, Ctrl+K and the keyboard mouse.
void InstallCoreKeys(EditorContext& cx);

// The character of a key released on the canvas: keypad digits and signs as the main keys,
// letters upper-case.
QChar KeyCharacter(int keyCode);

// The handlers; each walks its phase's rows. Returns whether a row took the key.
bool Pic1_KeyDown(EditorContext& cx, int KeyCode, int Shift);
bool Pic1_KeyPress(EditorContext& cx, int KeyAscii);
bool Pic1_KeyUp(EditorContext& cx, int KeyCode, int Shift);
