// The dimensions tool group as the editor's core held it: its set-up, the drag of a placed
// annotation, the right press of the leader, and the running-sum text of sub-tool 2.
#pragma once

#include "editing/editor_context.h"

ToolGroupHandlers DimensionsToolGroupRows();
void bbz_7(EditorContext& cx);
