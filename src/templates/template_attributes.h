// The attribute panel shzp(PanelId::Attributes) "模板元素处理" of the template shown in the library preview:
// the roles of its lines, circles and texts (which element is centred between two points,
// which line connects them, which text shows the span, the main model, the number), saved
// back into the file; and renaming, copying and pasting template files within the library.
#pragma once

#include "editing/editor_context.h"
#include "templates/templates_state.h"

// "普通" 0, "两点间" 1, "连线" 2, "档距" 3, "主型号" 4, "居中主型号" 5, "编号" 6; anything else 0.
int RoleCodeFromName(const QString& name);
// The name shown for a role code: "普通" for codes outside the list.
QString RoleNameOf(int role);

// A right button release on Pic2 (no shift): the panel for the file the preview shows.
void OpenAttributePanel(EditorContext& cx, TemplatesState& ts);
// EnterCell / SelChange / MouseDown of Grid1: column 1 of a data row (row 0 = first data row)
// shows the role combo over it, showing the row's role; anything else hides it.
void Grid1_EnterCell(TemplatesState& ts, int row, int column);
// Click of sxxz: the role its text names becomes the row's, unless the role does not fit the
// element ("连线" only for lines; "档距", "主型号", "居中主型号", "编号" only for texts).
void sxxz_Click(TemplatesState& ts);
void sxxz_LostFocus(TemplatesState& ts);
// "保存属性", file rename (Image6), "复制-文件", "粘贴-文件".
void Command26_Click(EditorContext& cx, TemplatesState& ts);
void Image6_Click(EditorContext& cx, TemplatesState& ts);
void Command24_Click(EditorContext& cx, TemplatesState& ts);
void Command25_Click(EditorContext& cx, TemplatesState& ts);
