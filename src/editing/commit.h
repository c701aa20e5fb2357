// Ending a drawing command: the pen for a new element, the completion of the element the
// tool built (each group completes its own), its addition to the page, and the finish
// action of a double-click, Enter or the coordinate panel's confirm. Also two
// constructions the groups share: regular polygons and circles through three points.
#pragma once

#include "editing/editor_context.h"

#include <array>
#include <optional>
#include <vector>

void ApplyPenToNewElement(EditorContext& cx);
// Completes WorkElement through the active group's completion, adds it to the page,
// repaints and ends the command (DragPhase 0). A work element of kind 0 is refused with
// "元素类型=0".
void CommitElement(EditorContext& cx);
// The finish of a double-click, Enter or the coordinate panel's confirm: the pan tool's
// way out, then the active group's finish.
void FinishCommand(EditorContext& cx);
// Before a save, a page turn or a tool change: the active group writes the change it has
// under way (its keepOpenChange), as one Ctrl+Z step.
void KeepOpenChange(EditorContext& cx);

// What the groups' finishes share: the empty work element, the edited record written back
// to its page slot with its box recomputed, and the end of a command that leaves nothing.
void ResetWorkElement(ElementRecord& w);
void WriteBackEditedElement(EditorContext& cx, std::int16_t fill);
void CancelToIdle(EditorContext& cx);

// The vertices of the regular polygon on the side p1-p2: points 0..n + 1 of the outline.
std::vector<WorldPoint> RegularPolygonPoints(WorldPoint p1, WorldPoint p2, int n);
// The circle through three points as points 0 (centre), 1 and 2 (box corners); nullopt
// when the points lie on one line, coincide, or give a radius of 49 units or less.
std::optional<std::array<WorldPoint, 3>> CircleThroughThreePoints(WorldPoint p3, WorldPoint p4, WorldPoint p5);
