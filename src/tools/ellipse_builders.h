// The box of a circle under construction, a circle turned into an ellipse, and the side
// grip that stretches a circle's box about its centre: the shape builders the circle tool
// shares with the points and edit tools.
#pragma once

#include "editing/editor_context.h"

// WorkElement's Points[1], [2] from the centre TrackPoints[4], the radius TrackPoints[3].X
// and the height-to-width ratio Work6; Points[0] = the centre while Work6 <= 1.
void SetEllipseBox(EditorContext& cx);
// The element's box (Points[1], [2]) becomes an ellipse of four Bezier quarters: Kind 4,
// points 0..7, LineWidth 1, LineColor 0, FillStyle 1. The centre goes to TrackPoints[3].
void BoxToEllipse(EditorContext& cx, ElementRecord& element);
// Side grip HandleUnderCursor (4..7) of Boxes[1] follows TrackPoints[2] symmetrically about
// the centre (only outward of it); WorkElement takes the box and its ghost is inverted on
// the canvas. Label5(0) reads "R=" and the grip's distance in drawing units.
void DragCircleRadius(EditorContext& cx, WorldPoint centre);
