// The selection and its frame: window selection with a rubber band, select all, adding a
// pick, the frame with its nine handles in ten styles, and the ghosts that follow the
// cursor while the left button is held. Bands and ghosts are inverted on the canvas, so
// drawing one twice leaves the canvas as it was; they never enter the page.
#pragma once

#include "editing/editor_context.h"

// The ghost helper: every rubber band, ghost frame and ghost element goes through these.
// They paint in the invert draw mode with width 1 whatever mode the canvas was in.
void GhostBox(EditorContext& cx, WorldPoint a, WorldPoint b);
void GhostLine(EditorContext& cx, WorldPoint a, WorldPoint b);
void GhostElement(EditorContext& cx, const ElementRecord& element);

// Boxes[1] = union of the selected boxes; noWiden 0 widens a frame under 4 pixels by 2
// pixels on both sides. An empty selection leaves the inverted start box.
void ComputeSelectionBox(EditorContext& cx, int noWiden);
std::array<WorldPoint, 9> ComputeHandles(const BoxRect& box);
// Draws the frame of Boxes[1] in red; style above 10 erases style - 10 and sets style to 0.
void DrawSelectionFrame(EditorContext& cx, int& style, int rasterOp);
// The same for a style given by value (the caller's variable is not needed).
void DrawFrameStyle(EditorContext& cx, int style, int rasterOp);

void TrackSelectBand(EditorContext& cx);
void DragSelectBand(EditorContext& cx);
void EndSelectBand(EditorContext& cx);
void SelectInsideBox(EditorContext& cx);
void quanxuan(EditorContext& cx);
int AddPickToSelection(EditorContext& cx, int mode);
void MoveSelectGhost(EditorContext& cx, WorldPoint from, WorldPoint to);
void DragSelectionGhost(EditorContext& cx);

// Appends page records first..last (clamped to the page) to the selection with their indexes.
void AppendPageRange(EditorContext& cx, int first, int last);
// The last page index of the group whose head is at h (its LineStyle counts its records).
int GroupEndFromHead(const EditorContext& cx, int h);
// The group whose head is at h becomes the whole selection, on the current page.
void SelectGroupFromHead(EditorContext& cx, int h);
