// "高级" of the quick-drawing panel and the circle-treatment panel shzp(PanelId::CircleTreatment) it opens: the
// option chosen there is how the routes treat the circles of the poles they place, and it is
// kept in "yclcs.txt" for the next start.
#pragma once

#include <functional>

class Form1;
enum class PanelGroup;
struct EditorContext;
struct QuickDrawToolState;
struct QuickPanelState;
struct ZarnContext;

// Returns what binds the panel's widgets and the quick drawing panel's when the window has
// built their group after the start; they are bound at once when they are built already.
std::function<void(PanelGroup)> ConnectCircleTreatment(Form1& window, EditorContext& cx, QuickDrawToolState& quick,
                                             const QuickPanelState& panel, ZarnContext& zarn, std::function<void()> show);
