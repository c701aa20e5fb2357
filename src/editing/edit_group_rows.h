// The edit tool group as the editor's core held it: its set-up, the vertex search of its
// press and the write-back of an edited record at the finish.
#pragma once

#include "editing/editor_context.h"

ToolGroupHandlers EditToolGroupRows();
void bbz_5(EditorContext& cx);
