// Saving templates from the canvas on the template-parameter panel shzp(PanelId::TemplateParameters): the template
// writer zucheng_moban (point symbols, annotations, elements with a material or block head,
// quick templates), the panel's save button, and the seven steps that give the elements of
// a quick template their roles.
#pragma once

#include "editing/editor_context.h"
#include "templates/templates_state.h"

// Fills Com1(0) with the sub-folders of the panel's root (SubLibraryFolder, a path ending
// in "/") and empties the name list ma1(0).
void ListTemplatePanelFolders(TemplatesState& ts, const QString& subLibraryFolder);
// Choosing a sub-folder: ma1(0) lists the names in it and "ma1" is offered; the civil
// options show for "添加元素" (Label6(0)) in a pipeline ("管道") sub-folder.
void Com1_0_Click(EditorContext& cx, TemplatesState& ts, int index);
// Quick-draw sub-tool 4: the panel for a new library element on the root of the chosen
// sele button: "元素" ("添加元素"), "符号" ("添加图形符号", with the "块" box, at half
// height) or "定额" ("添加定额"); the first sub-folder chosen; the civil options only for a
// pipeline sub-folder of "元素".
void SetUpElementTemplatePanel(EditorContext& cx, TemplatesState& ts);

// Writes the working selection (Selection with SelectedIndexes, frame Boxes[1], locating
// points from TemplateSlot::LocatingPoints on, as many as the template panel's
// LocatingPointCount) as a template file: head kind aa (0 elements and quick templates, 30
// annotations, 40 point symbols), mc the category word of the overwrite question. Returns true when a file was written.
bool zucheng_moban(EditorContext& cx, TemplatesState& ts, TemplateServices& services, int aa, QString mc);

// Command2(0) "确      定": saves by the active tool (edit 7 points, dimensions 6
// annotations, quick draw 4 elements).
void Command2_0_Click(EditorContext& cx, TemplatesState& ts, TemplateServices& services);
// Command2(3) "下 一  步": the next of the seven steps of a quick template.
void Command2_3_Click(EditorContext& cx, TemplatesState& ts, TemplateServices& services);

// Puts a head in front of list (and a 0 in front of indexes, keeping them parallel): a copy
// of the first record with LineStyle = the new count, LineWidth 1, the frame Boxes[1] and
// the locating points from TemplateSlot::LocatingPoints on (the template panel's
// LocatingPointCount of them). Boxes[3] keeps the frame.
void InsertTemplateHead(EditorContext& cx, ElementList& list, std::vector<int>& indexes);
