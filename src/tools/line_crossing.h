// Quick-drawing sub-tool 10: a crossing without connection. The user clicks a first
// straight line, then a second line that crosses it; the first line is cut open 100 units
// either side of the crossing and a half-circle hop of radius 100 over the second line
// closes the gap.
#pragma once

#include "editing/editor_context.h"
#include "editing/transform_state.h"

#include <optional>

// The first line while the second is awaited (DragPhase 1).
struct CrossingState {
    ElementRecord first;
    int firstIndex = 0;
};

// The two pieces and the hop that replace `first` where `second` crosses it; nullopt when
// the lines do not cross properly or the crossing lies within 100 units of an end of the
// first line (crosses false for the former).
struct CrossingPieces {
    ElementRecord before, after, hop;
};
std::optional<CrossingPieces> CrossingHop(const ElementRecord& first, const ElementRecord& second, bool& crosses);

// A straight line: a line element of exactly three points (0 = 1, and 2).
bool IsStraightLine(const ElementRecord& r);

// The click at the cursor, TrackSlot::Cursor.
void CrossingClick(EditorContext& cx, TransformState& ts, CrossingState& st);
