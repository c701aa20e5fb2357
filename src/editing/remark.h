// vh_2: after a repaint, what the active tool is working on is marked again, since a repaint
// of the page paints it plain. Each group says what it marks in its row's `remark` slot
// (the quantities tool's highlighted templates and summed items, the quick-drawing
// selection and placement buffer, the templates group's templates).
#pragma once

#include "editing/editor_context.h"

void RemarkAfterRepaint(EditorContext& cx);

// Paints records first..last of list in red over the canvas, whatever the pen's mode.
void PaintInRed(EditorContext& cx, const ElementList& list, int first, int last);
