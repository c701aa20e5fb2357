// How the multi-line tool joins the editor: it takes over sub-tool 8 of the lines group
// through the lines group's seams, the roads group is the lines group with the road set-up
// and a finish that splits and trims the road, and the multi-line panel adds its keys to
// the canvas key table.
#pragma once

#include "editing/editor_context.h"
#include "editing/transform_state.h"
#include "tools/lines_state.h"
#include "tools/multi_line_state.h"

// Plugs the multi-line set-up, move, click and finish into the lines group's sub-tool 8.
// The states must outlive the tool table.
void PlugMultiLineTool(TransformState& ts, LinesState& ls, MultiLineState& ms);

// Tool group 12: the lines group's handlers (its sub-tool 8 being the multi-line tool) with
// the road set-up, and a finish that runs the lines finish, then splits and trims the road.
ToolGroupHandlers RoadsToolGroup(TransformState& ts, LinesState& ls, MultiLineState& ms);

// The keys of the multi-line panel shzp(PanelId::MultiLine) while it is shown: after a left press, "+" and
// "-" step the line count and the space bar empties or refills the line model (and the key
// goes on to the key-code table); Enter presses the default button "标注"; the characters
// "." "/" and digits start a new length in Text3(8), which takes the focus.
void InstallMultiLineKeys(EditorContext& cx, TransformState& ts, LinesState& ls, MultiLineState& ms);
