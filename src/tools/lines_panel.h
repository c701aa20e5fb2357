// The small panels that feed the line tools: the double-line side and spacing, the
// multi-line spacing, width and count, the road side. Number boxes are checked when they
// lose the focus; a bad value puts a default back and says why under "参数错误!". The side,
// spacing and count go to the lines group's parallels (LinesState::parallel).
#pragma once

#include "editing/editor_context.h"
#include "editing/transform_state.h"
#include "tools/lines_state.h"
#include "tools/road_panel.h"

// Option1(i): i 0/1 the double-line panel, 2/3 the multi-line panel. The option buttons'
// states are PanelState::checked["Option1(i)"], set before the call as a click leaves them.
void Option1_Click(EditorContext& cx, LineParallels& parallel, int index);
// Option3(i) of the road panel: the side its state ticks is the side of the parallel line.
void Option3_Click(LineParallels& parallel, const RoadPanel& road);
void VScroll2_Change(EditorContext& cx, LineParallels& parallel, int index, int value);
void Combo9_Change(LinesState& ls, const QString& text);
// Checks Text3(index) (PanelState::captions["Text3(i)"]).
void Text3_LostFocus(EditorContext& cx, const TransformState& ts, LineParallels& parallel, int index);
