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

// Returns what binds the panels' own widgets (the quick drawing and duct panels), to be run
// once the window has built them; they are bound at once when they are built already.
std::function<void()> ConnectQuickDrawPanel(Form1& window, EditorContext& cx, ToolGroupStates& states, ZarnContext& zarn,
                                            std::function<void()> show);
