// vh_2: after a repaint, what the active tool is working on is marked again (highlighted
// templates and blocks of the quantities tool, its summed items, the quick-drawing
// selection and placement buffer), since a repaint of the page paints them plain.
#pragma once

#include "editing/editor_context.h"

void RemarkAfterRepaint(EditorContext& cx);
