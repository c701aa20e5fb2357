// The snap list: up to 400 world points (PainterState::SnapPoints 1..SnapCount) taken from
// the key points or the division points of chosen elements and shown as green dots. While
// snapping is on, presses and clicks take the snap point under the cursor in place of the
// cursor. The points are not tied to their elements: they stay where they were until the
// list is emptied (snap button, page turn, template save).
#pragma once

#include "editing/editor_context.h"

#include <vector>

constexpr std::uint32_t kSnapColor = 65280;   // green dots, four pixels wide

// The key points one record offers, in the order they join the list: line and box vertices
// 1..n; a circle's centre, left, bottom, right and top (handles 8, 7, 6, 5, 4 of its box);
// an arc's end, start and centre; every third point of an ellipse or curve from point 1 (the
// anchors); a text's four corners; a point symbol's reference point (its point 3). Fills,
// other heads and other kinds offer nothing.
std::vector<WorldPoint> KeyPointsOf(const ElementRecord& element);

// The key points of Selection records first..last (a point symbol's members skipped) and
// the centre of the frame Boxes[1] last, merged into the list, which is then painted.
void CollectSnapPoints(EditorContext& cx, int first, int last);
// The same for the whole selection.
void CollectSnapPoints(EditorContext& cx);

// New points join the list by the one merge rule (MergeSnapPoints, bound 400). Whatever
// that drops, the old points or new ones beyond 400, is said in the message line Label22.
void AddToSnapList(EditorContext& cx, const std::vector<WorldPoint>& points);

// Snapping on (the snap button Command3(1) shows it pressed while PainterState::SnapMode is 1).
void SwitchSnappingOn(EditorContext& cx);
// The whole list in green on the canvas.
void PaintSnapPoints(EditorContext& cx);
// The snap point under the cursor, when SnappedIndex names one.
bool SnapPointUnderCursor(const EditorContext& cx, WorldPoint& point);
// The drawing tools' test: SnappedIndex names a slot of the list, counted or not, and the
// point in that slot.
bool Snapped(const EditorContext& cx);
WorldPoint SnappedPoint(const EditorContext& cx);
