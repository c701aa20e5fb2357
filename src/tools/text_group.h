// Tool group 8 in the editor's one table of tool groups, the canvas keys of the text tools,
// and the text steps other groups reach: the edit tool's sub-tool 6 opens texts in the
// editor, quick drawing's sub-tool 2 numbers labels. (The curves group's text-size sub-tool
// calls BatchResizeTexts, text_resize.h.)
#pragma once

#include "editing/edit_state.h"
#include "editing/editor_context.h"
#include "editing/transform_state.h"
#include "tools/text_state.h"

// The group's handlers; tr and ts must outlive the table.
ToolGroupHandlers TextToolGroup(TransformState& tr, TextState& ts);

// The text rows of the canvas key table: characters into the editor Text2 while it is shown
// (key press, order 200), the find panel's letters and Enter (key press, 400), digits into
// the numbering box Text11(7) while its panel is up (key press, 800), Ctrl+F and Ctrl +
// keypad 6 switching the find panel (key up, 300), Ctrl+D emptying the editor (key up, 800).
void InstallTextKeys(EditorContext& cx, TextState& ts);

// The click of the edit tool's sub-tool 6: the text under the cursor opens in the editor, a
// text left selected by the commit goes back to the page.
void EditToolTextClick(EditorContext& cx, TextState& ts);
// Lends that click to the edit group.
void LendTextEditor(EditState& edit, TextState& ts);

// Quick drawing's sub-tool 2 (panel shzp(PanelId::NumberNext)): a click picks, and a picked number label gets
// the number of "设定编号" Text11(7), which moves on to the next number.
void LendRenumberSubTool(ToolGroupHandlers& quickDraw, TextState& ts);
