// The quick-drawing tool group as the editor's core held it: its set-up, the presses of
// placing, the route pen and the guy-wire pick, the right-button route, and the placing of
// the add-element buffer at the finish.
#pragma once

#include "editing/editor_context.h"

ToolGroupHandlers QuickDrawToolGroupRows();
void bbz_11(EditorContext& cx);
