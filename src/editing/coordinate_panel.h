// The coordinate-input panel shzp(13) ("输入参数"): instead of clicking, the user types the
// points and sizes of the current command into the boxes TEX(0..11), captioned Lab(0..11)
// from the tool tables. Each box takes a number or a short expression ("100/4"); OK
// (SCM7(1) "确   定") turns the values into world units and feeds them to the same tool
// handlers and commits a mouse click would reach, "清除参数" (SCM7(0)) clears the boxes or
// finishes a polyline typed in.
//
// The panel's values live here, typed; the window shows them and reports the user's edits,
// focus changes and keys back through the handlers below.
#pragma once

#include "editing/editor_context.h"

#include <QString>

#include <array>
#include <optional>

struct ToolTables;

inline constexpr int kCoordinateBoxes = 12;

struct CoordinatePanelState {
    std::array<QString, kCoordinateBoxes> Lab{QStringLiteral("&A起点X:")};   // captions Lab(i)
    std::array<QString, kCoordinateBoxes> TEX{
        QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
        QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
        QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")};
    std::array<bool, kCoordinateBoxes> TEXEnabled{true, true, true, true, true, true,
                                                  true, true, true, true, true, true};
    std::array<bool, kCoordinateBoxes> TEXVisible{true, true, true, true, true, true,
                                                  true, true, true, true, true, true};
    // True once the user has typed into the box, until code sets its text again: a focus
    // never replaces such a value.
    std::array<bool, kCoordinateBoxes> TEXTyped{};
    QString SCM7Caption0 = QStringLiteral("清除参数");   // "完成折线" / "完成多边形" in the line runs
    // The box that must take the focus now (a refused value, a hot key); the window gives
    // the focus and clears this.
    std::optional<int> FocusRequest;
    // The factor of the selection tool's typed scale, kept in single precision.
    float TypedScaleFactor = 0.9f;
};

// The numeric test of the boxes: a plain decimal number with "." as the point, optionally
// signed, blanks around it allowed. Exponents, separators and "inf" are not numbers here.
std::optional<double> PanelNumber(const QString& text);

// The value of an expression typed into a box. After an error its message box is shown
// ("没有数字!", "表达式错误!", "符号错误!", "数字错误!") and nullopt comes back; the text is
// never changed. The error is not kept in Work5: that value belongs to the running tool.
std::optional<double> EvalExpression(Prompts& prompts, const QString& value);

// The largest value a coordinate box takes: DrawingScale x SheetExtent / 100.
double CoordinateBoxMaximum(const EditorContext& cx);

// Captions Lab(i) from the tool tables for the tool group and sub-tool, each box shown
// when its caption is not empty. Returns true when any box is shown (the panel is wanted).
bool DressCoordinatePanel(CoordinatePanelState& panel, const ToolTables& tables, int group, int subTool);
// The panel part of choosing a sub-tool: every box enabled again, "清除参数" on SCM7(0),
// and the captions of the new sub-tool.
bool ResetCoordinatePanel(CoordinatePanelState& panel, const ToolTables& tables, int group, int subTool);

// Code sets a box (a result shown, a snap point read out): the box counts as untyped.
void SetBoxText(CoordinatePanelState& panel, int index, const QString& text);
// A value shown in a box: world units back to the drawing's units.
void ShowWorldValue(const EditorContext& cx, CoordinatePanelState& panel, int index, double worldUnits);

// The box handlers. TEX_Change is called for the user's own edits only.
void TEX_Change(CoordinatePanelState& panel, int index, const QString& text);
void TEX_GotFocus(CoordinatePanelState& panel, int index);
void TEX_LostFocus(EditorContext& cx, CoordinatePanelState& panel, int index);
// Removes the first upper-case and the first lower-case occurrence of letter from box index.
void TEX_SC(CoordinatePanelState& panel, int index, QChar letter);
// The box takes the focus when it is shown.
void GoToBox(CoordinatePanelState& panel, int box);
// A key released in box index (VB key code and shift state 1 Shift, 2 Ctrl, 4 Alt).
void TEX_KeyUp(CoordinatePanelState& panel, int index, int keyCode, int shift);

// OK: every box 0..7 read (a number, an expression, an empty box as 0) and turned into
// world units, then the row of the current tool group and sub-tool acts on them, as a
// click or a commit of that tool would. A refused value ends it with the panel's message.
void ConfirmCoordinates(EditorContext& cx, CoordinatePanelState& panel);
// "清除参数": every box back to "0"; in the polyline and polygon entry it finishes the run.
void ClearCoordinates(EditorContext& cx, CoordinatePanelState& panel);
// SCM7(index): 1 OK, 0 clear (or finish the polyline typed in).
void SCM7_Click(EditorContext& cx, CoordinatePanelState& panel, int index);
