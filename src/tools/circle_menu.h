// The "圆的处理" submenu of the 绘图 menu as the window asks it: whether the submenu and
// each of its items can be chosen, and the command of an item, run on the selection as
// one undo step.
#pragma once

#include "editing/editor_context.h"

// The items in menu order: 填充, 撤消圆填充, 圆内添加同心圆, 圆内添加圆环并填充, 圆内添加内接矩形.
namespace CircleMenuItem {
enum : int { Fill = 0, Unfill = 1, Concentric = 2, RingFill = 3, InscribedSquare = 4 };
constexpr int Count = 5;
}  // namespace CircleMenuItem

// 绘图 opened: the submenu only in the select tool's first sub-tool with a circle selected.
bool CircleMenuEnabled(const EditorContext& cx);
// 圆的处理 opened: 填充 and 圆内添加圆环并填充 only while the first selected record is unfilled.
bool CircleMenuItemEnabled(const EditorContext& cx, int item);
// Runs the item's command on the selection; what it changed or appended is one Ctrl+Z step.
void RunCircleMenuCommand(EditorContext& cx, int item);
