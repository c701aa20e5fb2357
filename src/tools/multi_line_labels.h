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

// "标注": the text "50M" of the label (any case) becomes the length Text3(8); the button
// stays disabled until the next move of the run.
void Command9_Click(EditorContext& cx, TransformState& ts, LinesState& ls, MultiLineState& ms, const LabelLibrary& lib);
// "注释": the span text (ElementRole::Span) of the label becomes the length.
void Command23_Click(EditorContext& cx, TransformState& ts, LinesState& ls, MultiLineState& ms, const LabelLibrary& lib);

// The label style chosen in Combo7: loads 元素\8.标注\标注<name>.mx into PlaceBuffer
// without its head, previews it on Pic2 (when given), takes its line model as the last
// one and refills Combo9 with the line templates of 元素\2.线路. A missing file shows
// "文件丢失" with its path and changes nothing.
void Combo7_Click(EditorContext& cx, LinesState& ls, MultiLineState& ms, const LabelLibrary& lib, Surface* Pic2);

// The label styles for Combo7: every "标注*.mx" of 元素\8.标注 by name, shown without
// "标注" and ".mx", trimmed, with "／" as "/".
QStringList ListLabelStyles(const QString& appDir);
// The line models for Combo9: every ".mx" of 元素\2.线路 by name, shown without ".mx"
// and with "／" as "/".
QStringList ListLineModels(const QString& appDir);

// Records 1..count of a template drawn black, one pixel wide and unfilled, to fit Pic2
// with a margin of 5 % of the extent; the head's locating points (3 on) as red dots.
void PreviewLabelTemplate(Surface& Pic2, const ElementList& records, int count, const BoxRect& frame);

// The conductor and voltage mark of a label whose template head is list[head]: a list
// beginning with "LGJ-" becomes a four-conductor one ("3*L" to "4*L") when a connecting
// line thinner than 21 lies among the head's members, else a three-conductor one ("4*L"
// to "3*L"); other lists are 400 V when the main-material list says so. Returns 1000 for
// a four-conductor or 400 V label, else 0.
int ConductorMark(ElementList& list, int head, const QString& mainMaterialListPath);
