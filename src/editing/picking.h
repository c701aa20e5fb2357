// What lies under the cursor TrackSlot::Cursor: element picks, tested pixel-exactly on an
// offscreen pick image painted with the canvas transform, and the point finders that look
// for handles, vertices, snap points and division points within PickTolerance.
#pragma once

#include "editing/editor_context.h"

namespace CursorPickMode {
enum : int { Ordinary = 0, Text = 5, TwoHits = 10 };
}

// Picks at TrackSlot::Cursor; the results go to Selection, SelectedIndexes, SelectionPage,
// PickHitCount, TrimElement, TrimElementIndex, PickedInComposite and
// PickedCompositePosition. A mode of 10 comes back as 0.
void PickAtCursor(EditorContext& cx, int& mode);
inline void PickAtCursor(EditorContext& cx, int&& mode) { PickAtCursor(cx, mode); }

// Pixel test of list records 1..count at a world point: true on a hit.
bool PickByPixels(EditorContext& cx, const ElementList& list, int count, WorldPoint point);
// Pixel test of the straight segment a-b at a world point: true on a hit.
bool HitSegmentByPixel(EditorContext& cx, WorldPoint a, WorldPoint b, WorldPoint point);
// Pixel test of one record, painted as the canvas shows it, at the single pixel under a world point.
bool HitElementByPixel(EditorContext& cx, const ElementRecord& element, WorldPoint point);
// The first segment i (Points[i]..Points[i + 1]) of a polyline hit at the point; segment
// is left unchanged on a miss.
void FindHitSegment(EditorContext& cx, const ElementRecord& element, WorldPoint point, int& segment);

// True when p lies in the square of PickTolerance around the cursor (bounds included).
bool PointUnderCursor(const EditorContext& cx, WorldPoint p);
void FindHandleAtCursor(EditorContext& cx);
void FindVertexAtCursor(EditorContext& cx);
void FindSnapPointAtCursor(EditorContext& cx);
void FindDivisionPointAtCursor(EditorContext& cx);

// The cursor's pixel on the canvas (column and row rounded half to even).
QPoint CursorPixel(const EditorContext& cx, WorldPoint p);
