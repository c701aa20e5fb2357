// Tool group 6 of the palette, trimming: a straight line cut back to its crossing with
// another, lines, polylines and boxes broken at a point, circles and arcs broken and an
// ellipse halved, a line side and a circle side cut against each other, corners chamfered
// and filleted, two lines extended to their crossing, and a circle cut between its
// crossings with another. Records change in place (same index, same group number); a
// second piece is appended with a new group number. Every change is one undo step.
//
// The group has a click handler only: nothing follows the mouse between clicks. The
// first pick of a two-pick command is marked red on the canvas until the command ends.
#pragma once

#include "editing/editor_context.h"
#include "editing/trim_state.h"

// The sub-tools (the index of SRB3).
namespace TrimSubTool {
enum : int {
    TrimAtCrossing = 0, BreakAtPoint = 1, BreakCircle = 2, LineAgainstCircle = 3, Chamfer = 4, Fillet = 5,
    ExtendToCrossing = 6, CircleAgainstCircle = 7,
};
}

// The group's line of the tool-group table: set-up, click and finish. There is no press,
// move or completion: every change is made by the click itself.
ToolGroupHandlers TrimToolGroup(TrimState& ts);

// The group's handlers. The set-up only repaints the page, so that a pick left marked by
// the sub-tool before does not stay red.
void TrimSetUp(EditorContext& cx, TrimState& ts);
// TrimToolClick: the click handler (mouse release) of every sub-tool.
void TrimToolClick(EditorContext& cx, TrimState& ts);
// The group's row of FinishCommand: the command is dropped and the page repainted.
void TrimFinish(EditorContext& cx, TrimState& ts);

// One click of each sub-tool.
void TrimLineAtCrossing(EditorContext& cx, TrimState& ts);     // 0
void BreakAtPoint(EditorContext& cx);           // 1
void BreakCircleOrArc(EditorContext& cx);       // 2
void TrimLineAgainstCircle(EditorContext& cx, TrimState& ts);  // 3 (trim_circles.cpp)
void ChamferOrFillet(EditorContext& cx, TrimState& ts, bool fillet);   // 4 and 5 (trim_fillet.cpp)
void ExtendLinesToCrossing(EditorContext& cx, TrimState& ts);  // 6
void CutCircleAgainstCircle(EditorContext& cx, TrimState& ts); // 7 (trim_circles.cpp)

// Crossings of the segment a-b with a circle or arc: TrimSlot::FirstCrossing and
// SecondCrossing, and their number (they hold a and b when there is none).
int IntersectSegmentCircle(EditorContext& cx, WorldPoint a, WorldPoint b, const ElementRecord& element);
// Crossings of the circle WorkElement2 with the circle Selection(1) (arcs count as their
// circles): TrimSlot::FirstCrossing and SecondCrossing, the centres in TrimSlot::FirstCentre
// and SecondCentre. When they have no two crossings it shows "无交点!" and sets flag to 1;
// otherwise flag is left alone.
void IntersectCircles(EditorContext& cx, int& flag);
