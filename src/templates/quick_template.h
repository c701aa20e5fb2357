// Quick template mode: the library panel on the "自动" root, where a quick template is an
// assembly of a pole template, the line templates that leave it, their labels and the
// connecting line. Choosing one sets up the quick-drawing panel (model combos, pick-grid
// tab, AssemblyBuffer and QuickLineMidX for the route interpreter); the current assembly
// can be collected into "自动/2.常用"; the quick templates of a sub-folder can be refreshed
// from the material lists of the library standards.
#pragma once

#include "editing/editor_context.h"
#include "templates/templates_state.h"

void EnterQuickTemplateMode(EditorContext& cx, TemplatesState& ts);
// The confirm in quick-drawing sub-tools 1 and 6 without "F)添加元素": the quick-drawing
// panel from the quick template in PlaceBuffer.
void SetUpQuickPanel(EditorContext& cx, TemplatesState& ts);
// Image2: collects AssemblyBuffer as "自动/2.常用/<pole>-<line>-<line2>.mx".
void CollectAssembly(EditorContext& cx, TemplatesState& ts);
// The right button on File2 while the panel shows "自动": every quick template of the
// sub-folder gets the current material lists of the templates it holds.
void RefreshQuickTemplates(EditorContext& cx, TemplatesState& ts);

// The name of a collected assembly from the panel's combos (empty when there is none).
QString CollectedAssemblyName(const QuickPanelState& quick);
