// A left click on a placed template opens the adjust form on it: quantities sub-tool 5
// ("模板材料") and the template palette "模型、模板和块" share this click. The pick takes
// composites whole, head first; only a template head (kind 10) whose list holds a "," opens
// the form, and only when the material library is there.
#pragma once

#include "editing/editor_context.h"
#include "templates/templates_state.h"

// The page index of the template head under the cursor (TrackSlot::Cursor), 0 when none.
int TemplateHeadAtCursor(EditorContext& cx);
// The click: the heads highlighted with the picked one apart, then ts.OpenAdjustForm on it
// ("概预算中缺失「通用」材料库!" when the library is missing).
void TemplateMaterialsClick(EditorContext& cx, TemplatesState& ts);
// The adjust form on a template head already picked: refused without the material library.
void OpenTemplateMaterials(EditorContext& cx, TemplatesState& ts, int head);

// The template palette "模型、模板和块" (tool group 9): no sub-tool buttons; its set-up marks
// the templates of the page, a left click on one opens the adjust form, a right click or
// Esc ends like every tool.
ToolGroupHandlers TemplatePaletteGroup(TemplatesState& ts);
