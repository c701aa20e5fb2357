// The quantities tool group: its set-up, the press of the overview, the clicks and drags of
// every sub-tool (quantities_tool.h) and the finish of highlights and bands.
#pragma once

#include "editing/editor_context.h"
#include "quantities/quantities_state.h"

ToolGroupHandlers QuantitiesToolGroupRows(QuantitiesState& state);
void bbz_10(EditorContext& cx, QuantitiesState& state);
