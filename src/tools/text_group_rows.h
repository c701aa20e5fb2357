// The text tool group as the editor's core held it: its set-up, the Ctrl+click of the
// in-place editor, and a finish that leaves nothing.
#pragma once

#include "editing/editor_context.h"

ToolGroupHandlers TextToolGroupRows();
void bbz_8(EditorContext& cx);
