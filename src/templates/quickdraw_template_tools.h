// The sub-tools of quick drawing that work with the template library: 0 picks the elements,
// the locating centre and the roles of a quick template step by step (the template
// panel's "下 一  步" moves on), 4 picks the elements and the locating point of a new
// library element (the panel's "确      定" saves it); 5 places the element chosen in the
// library panel with quick drawing's own click, and takes it up again with the moves here.
// Their clicks and moves are added to the quick-drawing group's handlers; every other
// sub-tool keeps the group's own.
#pragma once

#include "editing/editor_context.h"
#include "templates/templates_state.h"

void AddTemplateSubTools(ToolGroupHandlers& quickDraw, TemplatesState& ts);

// The clicks (sub-tools 0 and 4) and moves (0, 4 and 5) themselves; nothing for the others.
void QuickTemplateClick(EditorContext& cx, TemplatesState& ts);
void QuickTemplateMove(EditorContext& cx, TemplatesState& ts);
