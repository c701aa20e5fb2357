// The text group's style: the style panel shzp(PanelId::TextSettings) that new texts take
// their face, size, colour, width and B/I/U/S from, and the sizes of strings in the canvas
// font that the in-canvas editor is sized with. Measuring and building label texts is the
// editor's (editing/text_element.h).
#pragma once

#include "editing/editor_context.h"
#include "editing/text_element.h"
#include "paint/text_metrics.h"
#include "tools/text_state.h"

#include <QSizeF>
#include <QStringList>

// The editor box's own font: 宋体 at 10 points, in canvas pixels.
constexpr int kEditorFontPixels = 13;

// Copies the style panel into WorkElement (face, size, width ratio, colour, style bits),
// makes the canvas font from it and sizes the editor box around the text it holds.
void ApplyTextStyle(EditorContext& cx, TextState& ts, TextMetrics& metrics);

// Fills the style panel at start-up: the faces (the Windows faces drawings name first,
// then the installed families), sizes, colours and widths, with 宋体, 5 mm, black and the
// face's own width chosen.
void wenben_shezhi(TextState& ts, const QStringList& installedFamilies);

// Width and height in world units of a string in a canvas font (pixels) at the canvas view;
// the height counts every line of the string.
QSizeF CanvasTextExtent(const EditorContext& cx, TextMetrics& metrics, const FontSpec& font, const QString& text);
