// The mirror copy of the selection tool (sub-tool 7): the selection reflected about a
// picked straight line or about the frame edge under the cursor, appended as one new group
// while the originals stay where they are.
#pragma once

#include "editing/editor_context.h"

// P reflected about the line through a and b.
WorldPoint ReflectPoint(WorldPoint p, WorldPoint a, WorldPoint b);
// One record reflected about a-b; byLine tells a picked line (circles keep their box
// shape) from a frame edge. Texts keep reading forwards, arcs stay counter-clockwise.
ElementRecord MirrorRecord(const ElementRecord& r, WorldPoint a, WorldPoint b, bool byLine, int sheetExtent);
// The click of sub-tool 7; TransformState::MirrorByFrameEdge mirrors by the frame's edge, otherwise by a picked line.
void MirrorSelectionClick(EditorContext& cx);
