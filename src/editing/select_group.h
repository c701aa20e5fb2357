// The select tool group: picking by click and by window, moving the selection by dragging
// inside its frame, and the sub-tools of the palette (select all, move, delete, array
// copy, scale, rotate, mirror) with their set-ups.
#pragma once

#include "editing/editor_context.h"

ToolGroupHandlers SelectToolGroup();
// The values the coordinate panel hands to the select sub-tools (select_typed.cpp).
void AddSelectTypedSlots(ToolGroupHandlers& h);
// The set-up of each sub-tool.
void bbz_0(EditorContext& cx);
