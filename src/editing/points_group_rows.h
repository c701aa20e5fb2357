// The points tool group as the editor's core held it: its set-up, the vertex search of its
// press, the placement press of a point symbol and the curve finish of sub-tool 7.
#pragma once

#include "editing/editor_context.h"

ToolGroupHandlers PointsToolGroupRows();
void bbz_1(EditorContext& cx);
