// The circles tool group as the editor's core held it: its set-up, and the completion of
// circles by centre and radius, by diameter and by three points, of rings, and the finish.
#pragma once

#include "editing/editor_context.h"

Completion CirclesComplete(EditorContext& cx);
void CirclesFinish(EditorContext& cx);
ToolGroupHandlers CirclesToolGroupRows();
void bbz_3(EditorContext& cx);
