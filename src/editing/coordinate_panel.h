// The coordinate-input panel shzp(PanelId::Coordinates) ("输入参数"): instead of clicking, the user types the
// points and sizes of the current command into the boxes TEX(0..11), captioned Lab(0..11)
// from the tool tables. Each box takes a number or a short expression ("100/4"); OK
// (SCM7(1) "确   定") turns the values into world units and feeds them to the same tool
// handlers and commits a mouse click would reach, "清除参数" (SCM7(0)) clears the boxes or
// finishes a polyline typed in.
//
// The panel's values live in EditorPanels::Coordinates (TEX, Lab, SCM7, TEXTyped, TEXFocus); the palette
// dresses the captions for each sub-tool. The window shows them and reports the user's
// edits, focus changes and keys back through the handlers below.
#pragma once

#include "editing/editor_context.h"

#include <QString>

#include <optional>

inline constexpr int kCoordinateBoxes = 12;

// The numeric test of the boxes: a plain decimal number with "." as the point, optionally
// signed, blanks around it allowed. Exponents, separators and "inf" are not numbers here.
std::optional<double> PanelNumber(const QString& text);

// The value of an expression typed into a box. After an error its message box is shown
// ("没有数字!", "表达式错误!", "符号错误!", "数字错误!") and nullopt comes back; the text is
// never changed. The error is not kept in the running tool's values.
std::optional<double> EvalExpression(Prompts& prompts, const QString& value);

// The largest value a coordinate box takes: DrawingScale x SheetExtent / 100.
double CoordinateBoxMaximum(const EditorContext& cx);

// Code sets a box (a result shown, a snap point read out): the box counts as untyped.
void SetBoxText(EditorPanels& panels, int index, const QString& text);
// A value shown in a box: world units back to the drawing's units.
void ShowWorldValue(EditorContext& cx, int index, double worldUnits);

// The box handlers. TEX_Change is called for the user's own edits only.
void TEX_Change(EditorPanels& panels, int index, const QString& text);
void TEX_GotFocus(EditorPanels& panels, int index);
void TEX_LostFocus(EditorContext& cx, int index);
// Removes the first upper-case and the first lower-case occurrence of letter from box index.
void TEX_SC(EditorPanels& panels, int index, QChar letter);
// The box takes the focus when it is shown.
void GoToBox(EditorPanels& panels, int box);
// The box a hot-key letter A..H (key code 65..72, the letter of its caption) leads to.
std::optional<int> HotKeyBox(int keyCode);
// A key released in box index (key code and shift state 1 Shift, 2 Ctrl, 4 Alt): a letter
// A..H leaves the box it was typed into and leads to its own box. With Ctrl or Alt the
// letters keep their editing meaning (Ctrl+C copies, Ctrl+A selects the text).
void TEX_KeyUp(EditorPanels& panels, int index, int keyCode, int shift);

// OK: every box 0..7 read (a number, an expression, an empty box as 0) and turned into
// world units, then the row of the current tool group and sub-tool acts on them, as a
// click or a commit of that tool would. A refused value ends it with the panel's message.
void ConfirmCoordinates(EditorContext& cx);
// "清除参数": every box back to "0"; in the polyline and polygon entry it finishes the run.
void ClearCoordinates(EditorContext& cx);
// SCM7(index): 1 OK, 0 clear (or finish the polyline typed in).
void SCM7_Click(EditorContext& cx, int index);

// The canvas keys of the panel: while it is shown, the letters a..h released on the canvas
// lead to the boxes they label. Every other key but Ctrl (the keyboard mouse's release) does
// nothing then.
void InstallCoordinatePanelKeys(EditorContext& cx);
