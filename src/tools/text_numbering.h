// Automatic numbering of number labels (texts of role 6 in templates): the last run of
// digits of a label is replaced, keeping what stands before and after it and the run's
// width; quick drawing's "设定编号" box Text11(7) numbers clicked labels one after another;
// "复位" sets it back to 1; "转换文字为可自动排序" marks a numeric text as renumberable.
#pragma once

#include "editing/editor_context.h"
#include "tools/text_state.h"

// text with its last run of digits replaced by n (0: the run's own value plus one), at
// least as many digits as the run had. An empty text gives "1"; a text without digits
// counts as a run as wide as itself whose value is 0.
QString ReplaceLabelNumber(const QString& text, int n);

// Quick drawing sub-tool 2, after the click picked: the selected number label gets the
// number in Text11_7 (keeping its centre) and the box advances to the next number; with an
// empty box the box takes the label's number plus one.
void RenumberLabel(EditorContext& cx, TextState& ts, QString& Text11_7);

// "复位": the box's number becomes 1; the quick drawing counter 0.
void Command22_Click(QString& Text11_7, int& QuickDrawSteps);

// True for a text that reads as a number: optional sign, digits, one decimal point.
bool IsNumericText(const QString& text);
// Menu zhwzpx "转换文字为可自动排序".
void zhwzpx_Click(EditorContext& cx);
