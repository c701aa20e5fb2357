// Small shape builders that several tools share: rectangles as polylines, box corners,
// circle boxes, circles turned into ellipses, the bending of an arc through a
// dragged middle point, and the vertex and grip drags of trapezoids and circles. They live
// below the tools so that the edit and points groups and the drawing tools build one shape
// one way.
//
// Layouts (Points index: meaning):
//   circle  (Kind 2)  0 centre, 1 left-top and 2 right-bottom corner of its box
//   arc     (Kind 3)  0 centre, 1 and 2 the full circle's box corners, 3 start, 4 end; the
//                     arc runs counter-clockwise (y up) from 3 to 4
//   ellipse (Kind 4)  0 centre, 1 end of the first axis (-a), 2 and 3 control points of the
//                     upper half, 4 other end (+a), 5 and 6 of the lower half, 7 = 1
#pragma once

#include "editing/editor_context.h"

// Points 1 and 2 (opposite corners A and B) become the closed outline
// A, A, (B.x, A.y), B, (A.x, B.y), A of a line (Kind 1).
void BoxToPolyline(ElementRecord& element);

// The box of a circle or ellipse: half-width r and half-height q * r about centre c when
// q <= 1 (point 0 becomes c), half-width r / q and half-height r when q > 1 (point 0 kept).
// Points 1 and 2 get the corners, rounded half to even.
void SetEllipseBox(ElementRecord& element, WorldPoint centre, double r, double q);
// The same for WorkElement as a circle: centre TrackSlot::Centre, radius TrackSlot::Radius .X.
void SetEllipseBox(EditorContext& cx);

// Points 1..7 of an axis-parallel ellipse about c: half axis a along x, control points d
// from the centre in x and k above and below it (point 0 is left alone).
void SetEllipsePoints(ElementRecord& element, WorldPoint c, double a, double d, double k);
// The box of points 1 and 2 becomes an ellipse (Kind 4, LineWidth 1, LineColor 0, FillStyle
// 1, points 0..7). Returns its centre.
WorldPoint BoxToEllipse(ElementRecord& element);
// BoxToEllipse of WorkElement, its centre into TrackSlot::BuiltCentre.
void BoxToEllipse(EditorContext& cx);

// The direction from an arc's centre to the middle of its counter-clockwise sweep from
// point 3 to point 4, in 0..2π.
double ArcMiddleAngle(const ElementRecord& arc);

// Bends the arc in WorkElement through a middle point: the handle TrackSlot::ArcHandle
// slides along the ray from TrackSlot::ArcBendFrom in the direction middleAngle, as far
// out as the cursor is from ArcBendFrom; the circle through the arc's start, the handle and
// its end gives the new centre (TrackSlot::BuiltCentre) and box; the ends stay. Returns
// false, leaving the arc as it was, when the three points lie on one line or when the
// handle, seen from the chord middle TrackSlot::ArcBendReference, has crossed to the far
// side (more than a quarter turn from referenceAngle). Label5(0) reads "R=" and the new
// radius.
bool FitCircleTo3Points(EditorContext& cx, double middleAngle, double referenceAngle);

// The trapezoid in WorkElement (bases 1-2 and 3-4, point 5 = 1): vertex GrabbedVertex
// (1..4) follows TrackSlot::Cursor; its partner on the same base mirrors the x movement and
// takes the cursor's y, so each base stays horizontal about its middle. The cursor label
// Label5(0) reads "底边1=" and "底边2=" in drawing units.
void DragTrapezoidVertex(EditorContext& cx);

// Side grip HandleUnderCursor (4 top, 5 right, 6 bottom, 7 left) of the frame Boxes[1]
// dragged to TrackSlot::End about the centre: that side moves to the cursor, its opposite
// side mirrors it, the other two stay. A drag that does not stay on the grip's own side of
// the centre changes nothing and returns false. Otherwise WorkElement gets the box corners
// as points 1 and 2 and the frame as its Box, Label5(0) reads "R=" and the ghost of
// WorkElement is painted (inverted).
bool DragCircleRadius(EditorContext& cx, WorldPoint centre);
