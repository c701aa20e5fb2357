// Tool group 1, the points tool: snap points and the shapes built between them. Sub-tool 0
// places the point symbol chosen in the point library ("点") at each click; 1 turns the
// equal-division points of one element into snap points, 2 the key points of picked or
// window-selected elements; 3 to 7 build between two snap points a line, a circle on their
// diameter, a half-circle arc, an ellipse on that axis (its second axis set by a grip drag)
// and a curve shaped by the curves tool. Sub-tools 3 to 7 ignore clicks that are not on a
// snap point, or on the same one twice.
#pragma once

#include "editing/edit_state.h"

// The handlers of group 1 for the one tool-group table; ps must outlive the table.
ToolGroupHandlers PointsToolGroup(PointsState& ps);
// The values the coordinate panel hands to the points sub-tools (points_typed.cpp).
void AddPointsTypedSlots(ToolGroupHandlers& h);

// The set-up of a sub-tool: a running ellipse or curve is dropped and the page shown again,
// then bbz_1 prepares the chosen sub-tool.
void PointsSetUp(EditorContext& cx, PointsState& ps);
// Sub-tool 0 opens the point library ("添加点"), 1 asks for the division count (0..360, else
// 0), 3 to 7 switch to sub-tool 2 while the snap list is empty.
void bbz_1(EditorContext& cx, PointsState& ps);
// The group's part of the press; false when the press ends there (nothing to place).
bool PointsPress(EditorContext& cx, PointsState& ps);
void PointsMove(EditorContext& cx, PointsState& ps);
void PointsClick(EditorContext& cx, PointsState& ps);
// The group's row of FinishCommand: the curve of sub-tool 7 is added.
void PointsFinish(EditorContext& cx, PointsState& ps);

// Sub-tool 1 on the element under the cursor: its own points (ellipses and curves with
// their handles; a circle's centre and four quarter points; an arc's centre, start and end)
// or, with parts above 0, that many equal parts, become snap points.
void AddDivisionSnapPoints(EditorContext& cx, int parts);
