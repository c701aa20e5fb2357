// The quantities tool group as the editor's core held it: its set-up, the press of the
// material label, the clicks of the running sums and the finish of highlights.
#pragma once

#include "editing/editor_context.h"

ToolGroupHandlers QuantitiesToolGroupRows();
void bbz_10(EditorContext& cx);
