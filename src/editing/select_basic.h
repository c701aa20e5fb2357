// A plain selection tool for the select group's first sub-tool: a click picks what lies
// under the cursor, a drag with the left button selects with a window; the frame is drawn
// with all its handles. The full selection tool group replaces it when it is installed.
#pragma once

#include "editing/editor_context.h"

void InstallBasicSelectTool(EditorContext& cx);
