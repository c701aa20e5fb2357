// Which sub-tools of the chosen group this version has. The palette refuses the others
// whoever asks for them; a group stepping back to its start sub-tool asks here which one
// it may land on.
#pragma once

struct EditorContext;

// Whether the chosen group has sub-tool subTool in this version (its button is offered).
bool SubToolOffered(const EditorContext& cx, int subTool);
// wanted when the chosen group has it, else the group's first sub-tool it has (-1: none).
int OfferedSubTool(const EditorContext& cx, int wanted);
