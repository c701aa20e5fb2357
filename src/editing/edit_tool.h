// Tool group 5, the edit tool: one existing element reshaped by its grips. Sub-tool 1 moves
// the vertices of lines, polylines and boxes, 2 resizes a circle by its side grips, 3
// reshapes an arc by its ends and its middle, 4 an ellipse along its two axes, 5 moves the
// points of a curve, 6 hands a text to the text editor, 0 replaces point symbols and 7
// frames a window selection that becomes a new point symbol.
//
// While an element is edited the page keeps the unedited record; the canvas shows the
// record erased, its inverted ghost and red grips. The finish (double-click, Enter) writes
// the edited element back as one undo step, and so do a save, a page turn and choosing
// another tool; a click beside a line's vertices ends its edit the same way.
// Composites (templates, blocks, annotations, point symbols) are never edited piece by piece.
#pragma once

#include "editing/edit_state.h"

// The handlers of group 5 for the one tool-group table; es must outlive the table.
ToolGroupHandlers EditToolGroup(EditState& es);

// The set-up of a sub-tool: a running edit is dropped and the page shown again, then bbz_5
// prepares the chosen sub-tool.
void EditSetUp(EditorContext& cx, EditState& es);
// Sub-tool 0 opens the point library to replace points ("替换点", "单替", "全替"), 6 the
// text editor panel, 7 the template panel at half height on the "点" folder ("点名称").
void bbz_5(EditorContext& cx);
// The group's part of the press: the vertex under the cursor for sub-tools 1 and 5.
void EditPress(EditorContext& cx, EditState& es);
void EditMove(EditorContext& cx, EditState& es);
void EditClick(EditorContext& cx, EditState& es);
// The group's row of FinishCommand: the edited element replaces the page record.
void EditFinish(EditorContext& cx, EditState& es);
// Ctrl+Z before the finish: the grip or vertex edit under way is dropped and the element
// shown as the page holds it. False when no such edit is open.
bool EditDropOpenChange(EditorContext& cx, EditState& es);
// A save, a page turn or another tool: the grip or vertex edit under way is written as the
// finish writes it, and a text being edited in place goes back to its record.
void EditKeepOpenChange(EditorContext& cx, EditState& es);

// Grip editing (edit_grips.cpp). Each Start takes the picked element in WorkElement and
// Selection[0..1], shows its grips and sets DragPhase; each Move follows the cursor.
void StartCircleEdit(EditorContext& cx, EditState& es);
void CircleGripMove(EditorContext& cx, EditState& es);
void StartArcEdit(EditorContext& cx, EditState& es);
void ArcGripMove(EditorContext& cx, EditState& es);
void StartEllipseEdit(EditorContext& cx, EditState& es);
// The ellipse in WorkElement lies with its first axis along x and Selection[1] is it turned
// by AxisAngle; a grip drag rebuilds both (the points tool's ellipse uses it too).
void EllipseGripMove(EditorContext& cx, EditState& es);
// The four axis grips of the axis-parallel ellipse in WorkElement, turned by AxisAngle about
// its box centre: left, right, top, bottom (handles 7, 5, 4, 6). Its Box is recomputed.
std::array<WorldPoint, 4> EllipseAxisGrips(EditorContext& cx, double AxisAngle);

// Vertex editing (vertex_edit.cpp).
void StartVertexEdit(EditorContext& cx, EditState& es);
// The vertex that closes the ring a box's vertex opens (its last vertex for vertex 1; in a
// box of several rings the last vertex of that ring), 0 when the vertex opens no ring.
// Dragging the opening vertex carries the closing one along.
int ClosingVertex(const ElementRecord& box, int vertex);
void VertexMove(EditorContext& cx, EditState& es);
// One step of dragging vertex GrabbedVertex of WorkElement (the curve editors): the first
// move erases the element and shows its ghost (DragPhase 2), later moves carry the vertex
// to TrackSlot::Cursor. Nothing happens without a grabbed vertex.
void BeginVertexDrag(EditorContext& cx, EditMarks& marks);
// Picks a lone curve under the cursor into WorkElement and Selection[0], paints it black
// with red dots on its points and sets DragPhase 1. False when no curve was hit.
bool PickCurveToEdit(EditorContext& cx, EditMarks& marks);
// All points 1..n of an element as grips.
std::vector<WorldPoint> VertexGrips(const ElementRecord& element);
