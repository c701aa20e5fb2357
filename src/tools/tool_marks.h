// Marks the drawing tools put straight on the canvas in the copy pen, whatever draw mode
// the dispatcher left: dots on points (red to show, white to take away) and a record
// painted through scratch slot 0, in its own colours or in one colour.
#pragma once

#include "editing/editor_context.h"

#include <cstdint>
#include <optional>

void MarkDot(EditorContext& cx, WorldPoint p, std::uint32_t colour);
void PaintRecord(EditorContext& cx, const ElementRecord& r, std::optional<std::uint32_t> colour = std::nullopt);

// Marks painted straight on the canvas do not tell the window themselves: the group's
// set-up, move, click and finish, those it has, are each made to show what they left.
void ShowCanvasAfterHandlers(ToolGroupHandlers& h);
