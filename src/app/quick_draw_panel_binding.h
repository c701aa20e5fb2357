// The quick-drawing panel shzp(PanelId::QuickDraw), the guy-wire panel shzp(PanelId::GuyWire) and the main
// material pick lists connected to the quick-drawing tools beyond the panel's units (the
// route values QuickRouteSettings, the type boxes QuickPanelState, the options
// QuickDrawOptions, the guy-wire panel GuyWirePanel): its buttons, the type boxes' swaps,
// Enter and the arrow keys in its boxes.
#pragma once

#include <functional>

class Form1;
enum class PanelGroup;
struct EditorContext;
struct ToolGroupStates;
struct ZarnContext;

// Returns what binds the widgets of a group of panels the window built after the start (the
// quick drawing and duct panels, the pick lists); those built already are bound at once.
std::function<void(PanelGroup)> ConnectQuickDrawPanel(Form1& window, EditorContext& cx, ToolGroupStates& states,
                                                      ZarnContext& zarn, std::function<void()> show);
