// The labels of a multi-line run: the label style (a template of 元素\8.标注 chosen in
// Combo7) carries the line model (Combo9), its material list and the segment length. A
// label cuts a gap into the last segment of every line, sets the label into the main
// line's gap and a copy into each parallel line's gap, and lets the run go on after it.
#pragma once

#include "editing/editor_context.h"
#include "editing/transform_state.h"
#include "tools/lines_state.h"
#include "tools/multi_line_state.h"

#include <QStringList>

// Set-up of sub-tool 8: the panel shzp(PanelId::MultiLine) with the pen, spacing and line count, the label
// styles of 元素\8.标注 in Combo7 with the first one chosen (Combo7_Click), the branch
// starts sized to the line count, "标注" and "分叉" enabled.
void MultiLineSetUp(EditorContext& cx, LinesState& ls, MultiLineState& ms);

// "标注": the text "50M" of the label (any case) becomes the length Text3(8); the button
// stays disabled until the next move of the run.
void Command9_Click(EditorContext& cx, TransformState& ts, LinesState& ls, MultiLineState& ms);
// "注释": the span text (ElementRole::Span) of the label becomes the length.
void Command23_Click(EditorContext& cx, TransformState& ts, LinesState& ls, MultiLineState& ms);

// The label style chosen in Combo7: loads 元素\8.标注\标注<name>.mx into PlaceBuffer
// without its head, previews it on Pic2, takes its line model as the last one and refills
// Combo9 with the line templates of 元素\2.线路. A missing file shows "文件丢失" with its
// path and changes nothing.
void Combo7_Click(EditorContext& cx, LinesState& ls, MultiLineState& ms);

// The label styles for Combo7: every "标注*.mx" of 元素\8.标注 by name, shown without
// "标注" and ".mx", trimmed, with "／" as "/".
QStringList ListLabelStyles(const QString& appDir);
// The line models for Combo9: every ".mx" of 元素\2.线路 by name, shown without ".mx"
// and with "／" as "/".
QStringList ListLineModels(const QString& appDir);

// Records 1..count of a template drawn black, one pixel wide and unfilled, to fit Pic2
// with a margin of 5 % of the extent; the head's locating points (3 on) as red dots.
void PreviewLabelTemplate(Surface& Pic2, const ElementList& records, int count, const BoxRect& frame);

// What the material list of the template head list[head] says of its line. A list
// beginning with "LGJ-" is a four-wire line when a connecting line thinner than 21 lies
// among the head's members ("3*L" in it becomes "4*L"), else a three-wire one ("4*L"
// becomes "3*L"); another list is a 400 V line when the main-material list says so.
enum class ConductorKind { FourWire, ThreeWire, LowVoltage, Other };
ConductorKind ConductorMark(EditorContext& cx, ElementList& list, int head);
// The SubGroupNo that marks a four-wire or 400 V label or placed line.
constexpr int kFourWireMark = 1000;
