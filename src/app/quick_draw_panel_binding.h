// The quick-drawing panel shzp(PanelId::QuickDraw), the type choice of the guy-wire panel
// shzp(PanelId::GuyWire) and the main material pick lists connected to the quick-drawing tools: what the user types and chooses
// goes into the tools' state, a command's result comes back onto the panel.
#pragma once

#include <functional>

class Form1;
struct EditorContext;
struct ToolGroupStates;
struct ZarnContext;

void ConnectQuickDrawPanel(Form1& window, EditorContext& cx, ToolGroupStates& states, ZarnContext& zarn,
                           std::function<void()> show);
