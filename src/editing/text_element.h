// Text elements: the measurement that turns a text's font and characters into world-unit
// corners, and MakeText, the one builder of label texts the groups call. The tool groups
// beside one another all write label texts, so the writer lives below them.
//
// Record layout of a text (Kind 5, nine points): 0 the rotation centre (= 1), 1 the anchor
// (top-left of the unrotated box), 2..4 the other corners turned about 0, 5 the extent
// (width, minus the height), 6 (angle x 100000, 1), 8 (height in world units, width in
// percent of the height), 9.x minus ten times the angle in degrees. LineWidth is the number
// of lines, LineStyle the style bits, AuxValue the face name.
#pragma once

#include "editing/editor_context.h"
#include "paint/text_metrics.h"

#include <QString>

// The face every label text gets.
inline constexpr char16_t kLabelFace[] = u"宋体";

// Measures a text at the scale of a view: a text of nothing but blanks, CR and LF becomes
// three blanks, straight double quotes become “ and ” in turn, LineWidth = 1 + the number
// of CRs, and points 0, 2..5 and 6.Y are set. The width is the widest line's extent, the
// height LineWidth cells plus 100 units.
void MeasureTextElement(ElementRecord& WorkElement, TextMetrics& metrics, const ViewTransform& scale);
// The same for the editor's WorkElement at the canvas view.
void MeasureTextElement(EditorContext& cx, TextMetrics& metrics);

// Builds a 3 mm 宋体 text in WorkElement (angle in radians, counter-clockwise; anchor the
// top-left corner before turning), measures it and computes its box. Callers that used to
// pass a line count or size as a fourth value drop it: measurement sets LineWidth from the
// text, and label texts are always 3 mm.
void MakeText(EditorContext& cx, TextMetrics& metrics, const QString& text, double angle, WorldPoint anchor);
