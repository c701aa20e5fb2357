// The tool palette srb1 and the sub-tool buttons SRB3: choosing either ends the running
// command, dresses the sub-tool buttons and the coordinate panel, and runs the set-up of
// the chosen sub-tool (the group's bbz_N). Set-ups that cannot run fall back to sub-tool 0.
#pragma once

#include "editing/editor_context.h"

void SRb1_Click(EditorContext& cx, int Index);
void SRb3_Click(EditorContext& cx, int Index);
// Selecting a sub-tool button from code: runs SRb3_Click unless the button is already chosen.
void SelectSubToolButton(EditorContext& cx, int Index);
// Esc, on the canvas or anywhere else in the window: the running command ends and the
// select tool is chosen, and the message line says why the tool changed.
void EscapeToSelectTool(EditorContext& cx);
void qingchu_pingmu(EditorContext& cx);

// Adds a group after the registered ones and returns its index, the index SRb1_Click chooses
// it by. Everything the palette, the canvas and the coordinate panel know of a group is in
// its row, so a group needs nothing else to be chosen and run.
int AddToolGroup(EditorContext& cx, ToolGroupHandlers group);
