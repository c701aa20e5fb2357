// Copies added to the current page: the array copy of the selection (rows and columns,
// around a circle, along a path), the placement of PlaceBuffer at the cursor and its
// preview, and the panel that turns or scales the buffer while it is being placed. Each
// copy is appended after the page's last record as one new group.
//
// The library panel and quick drawing fill PlaceBuffer (a template file's records, head
// record of kind 0 first, reference point in TrackSlot::DragStart and extent in Boxes[1]) and
// then call DragPlaceBuffer / PlaceBufferCopy; nothing here reads the library itself.
#pragma once

#include "editing/editor_context.h"
#include "editing/transform_state.h"

namespace ArrayCopyMode {
enum : int { RowsColumns = 0, Circle = 1, Path = 2 };
}

// The copy panel shzp(PanelId::ArrayCopy): mode buttons SRB6(index) and OK (0) / quit (1) SCM5(index).
void SRB6_Click(EditorContext& cx, TransformState& ts, int index);
void SCM5_Click(EditorContext& cx, TransformState& ts, int index);

// The click of the selection tool's array sub-tool while DragPhase is not 0: the array at
// the cursor (or the snap point under it). Mode 2 picks the path under the cursor. The
// copies show their progress; a stop part-way leaves the page as it was.
void ArrayCopyClick(EditorContext& cx, TransformState& ts);
// The copies along an already picked path record, from base point B; the selection is the
// source. Returns the number of copies added; whole, when given, is set false when the user
// stopped the copies part-way (the caller takes back those made).
int ArrayCopyAlongPath(EditorContext& cx, TransformState& ts, const ElementRecord& path, WorldPoint B,
                       bool* whole = nullptr);

// Appends Selection as one group (GroupNo = page count before); mode 2 recomputes boxes.
// Each appended record's selection entry is reset from PlaceBuffer.
void AppendSelectionToPage(EditorContext& cx, int mode);

void PlaceBufferCopy(EditorContext& cx);
void DragPlaceBuffer(EditorContext& cx);
// Command6(index): 0/1 turn by +/-15 degrees, 2/3 scale by 1.1/0.9 (1.01/0.99 while the
// window caption names a drawing frame, frameCaption).
void Command6_Click(EditorContext& cx, int index, bool frameCaption);
