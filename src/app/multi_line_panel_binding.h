// The multi-line panel shzp(PanelId::MultiLine) and the road panel shzp(PanelId::Roads) on the main window: their
// buttons, combos, scroll bars and boxes reach the multi-line and road handlers, and the
// label preview Pic2 shows what the editor painted for it.
#pragma once

#include "app/tool_groups.h"
#include "editing/editor_context.h"

#include <functional>

class Form1;

// Connects the panels' controls; `show` runs after each handler, as after every event.
void ConnectMultiLinePanels(Form1& window, EditorContext& cx, ToolGroupStates& states, std::function<void()> show);
