// Tool group 8, the texts: new single-line, vertical and multi-line texts (sub-tools 0..2),
// find and replace (3), turning a text (4), editing texts in place (5), texts from files
// (6) and the substitution list (7). Each sub-tool's set-up, the click and left-drag move
// handlers, and the group's finish. The in-canvas editor is text_editor.h.
#pragma once

#include "editing/editor_context.h"
#include "editing/transform_state.h"
#include "tools/text_state.h"

// The group's sub-tools (SRB3 index).
namespace TextSubTool {
enum : int { Single = 0, Vertical = 1, MultiLine = 2, FindReplace = 3, Rotate = 4, Edit = 5, FromFile = 6, Substitute = 7 };
}

// The set-up of the chosen sub-tool (its share of bbz_8): which panel shows, the search
// reset, the substitution list run.
void TextSetUp(EditorContext& cx, TextState& ts);
void TextToolMove(EditorContext& cx, TransformState& tr, TextState& ts);
void TextToolClick(EditorContext& cx, TransformState& tr, TextState& ts);
// The group's row of FinishCommand: the command is dropped and the canvas repainted.
void TextFinish(EditorContext& cx, TextState& ts);
