// The widgets of the coordinate panel shzp(PanelId::Coordinates) and of the parameter panels shzp(PanelId::Parameters) and
// shzp(PanelId::ParameterPicker) connected to their handlers; after each handler `show` puts what changed of the
// editor's state on the window.
#pragma once

#include <functional>

class Form1;
struct EditorContext;
struct ToolTables;

// The boxes TEX: focus in and out, keys released in them; the buttons SCM7.
void ConnectCoordinatePanel(Form1& window, EditorContext& cx, std::function<void()> show);
// The mode buttons SCM6, the swatches shzp1 and shzp2 and a double click in Textsh(0).
void ConnectParameterPanel(Form1& window, EditorContext& cx, const ToolTables& tables, std::function<void()> show);
