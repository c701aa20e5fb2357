// The curves tool group as the editor's core held it: its set-up, the vertex search of its
// press, the width of a fill outline and the finish of curves and edited curves.
#pragma once

#include "editing/editor_context.h"

ToolGroupHandlers CurvesToolGroupRows();
void bbz_4(EditorContext& cx);
