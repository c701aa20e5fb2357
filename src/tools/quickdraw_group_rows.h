// The quick-drawing tool group as the editor's core held it: its set-up, the presses of
// placing, the route pen and the guy-wire pick, the right-button route, and the placing of
// the add-element buffer at a click (and at the finish, for a buffer shown by 确定).
#pragma once

#include "editing/editor_context.h"

struct QuickPlacing;

ToolGroupHandlers QuickDrawToolGroupRows(QuickPlacing& placing);
void bbz_11(EditorContext& cx);

// A click of the add-element placing (sub-tool 5, and 1 or 6 with "F)添加元素" ticked): the
// library buffer goes to the click as one new group. A click without the mouse having moved
// since the last placement places nothing.
void PlaceAddElementAtClick(EditorContext& cx, QuickPlacing& placing);
