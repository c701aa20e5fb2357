// The quick-drawing panel shzp(PanelId::QuickDraw), the guy-wire/status combo of shzp(PanelId::GuyWire) and the main
// material pick lists connected to the quick-drawing tools beyond the panel's units (the
// route values QuickRouteSettings, the type boxes QuickPanelState, the options
// QuickDrawOptions): its buttons, the type boxes' swaps, Enter and the arrow keys in its
// boxes, and the lists of its combos.
#pragma once

#include <functional>

class Form1;
struct EditorContext;
struct ToolGroupStates;
struct ZarnContext;

// Returns what shows the combos' lists again (after any editor event).
std::function<void()> ConnectQuickDrawPanel(Form1& window, EditorContext& cx, ToolGroupStates& states,
                                            ZarnContext& zarn, std::function<void()> show);
