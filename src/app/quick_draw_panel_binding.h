// The quick-drawing panel shzp(PanelId::QuickDraw), the guy-wire panel shzp(PanelId::GuyWire) and the main
// material pick lists connected to the quick-drawing tools beyond the panel's units (the
// route values QuickRouteSettings, the type boxes QuickPanelState, the options
// QuickDrawOptions, the guy-wire panel GuyWirePanel): its buttons, the type boxes' swaps,
// Enter and the arrow keys in its boxes.
#pragma once

#include <functional>

class Form1;
struct EditorContext;
struct ToolGroupStates;
struct ZarnContext;

void ConnectQuickDrawPanel(Form1& window, EditorContext& cx, ToolGroupStates& states, ZarnContext& zarn,
                           std::function<void()> show);
