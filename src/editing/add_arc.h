// The minor arc between two points of a circle, as the fillet joins its tangent points.
#pragma once

#include "editing/editor_context.h"

// Makes `arc` the arc about `centre` of the given radius running counter-clockwise from p
// to q or from q to p, whichever sweeps at most a half turn (a sweep of exactly a half turn
// keeps p first): Kind 3, FillStyle 1, points 0 centre, 1 and 2 the box corners, 3 the
// start, 4 the end. Its pen, colours and texts stay as they were.
void MakeMinorArc(ElementRecord& arc, double radius, WorldPoint centre, WorldPoint p, WorldPoint q);

// Builds the minor arc in WorkElement and appends it to the current page; returns its index.
int AddArc(EditorContext& cx, double radius, WorldPoint centre, WorldPoint p, WorldPoint q);
