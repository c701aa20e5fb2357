// Small shape builders that several tools share: rectangles as polylines, circle boxes,
// circles turned into ellipses, minor arcs, and the vertex and grip drags of trapezoids and
// circles. They live below the tools so that the edit and points groups and the drawing
// tools build one shape one way.
#pragma once

#include "editing/editor_context.h"

// Points 1 and 2 (opposite corners A and B) become the closed outline
// A, A, (B.x, A.y), B, (A.x, B.y), A of a line (Kind 1).
void BoxToPolyline(ElementRecord& element);
// The trapezoid in WorkElement (bases 1-2 and 3-4, point 5 = 1): vertex GrabbedVertex
// (1..4) follows TrackPoints[0]; its partner on the same base mirrors the x movement and
// takes the cursor's y, so each base stays horizontal about its middle. Label5(0) (the
// CursorLabel) reads "底边1=" and "底边2=" in drawing units.
void DragTrapezoidVertex(EditorContext& cx);
