// Taking back a change of records that were already on the page (a trim, a grip edit, a
// fill, a resize) as one Ctrl+Z step. Deleting the last drawn group is the other undo; the
// two share the key, the newer change going first.
//
// A command calls BeginEditStep before it changes anything, KeepForUndo for each existing
// record before it changes that record, and CommitEditStep when it is done. Records the
// command appended are removed by the undo; records it changed get their kept form back. A
// command that takes records out keeps every record from the first one taken to the end of
// the page, so that the undo can put them all back in their places.
// A step whose records have been changed since, by anything, is stale and is never applied:
// it would overwrite the user's later work.
#pragma once

#include "editing/editor_context.h"

#include <functional>

void BeginEditStep(EditorContext& cx);
// Keeps the current form of page record `index` (1..count) the first time it is named in
// the open step. Without an open step it does nothing.
void KeepForUndo(EditorContext& cx, int index);
// Keeps every record from `first` to the end of the page: a command about to take records
// out shifts all that follow, and the undo must put each back in its place.
void KeepRestForUndo(EditorContext& cx, int first);
// Closes the open step; a step that changed nothing is dropped.
void CommitEditStep(EditorContext& cx);
// Drops the open step without keeping it (the command changed nothing after all).
void CancelEditStep(EditorContext& cx);
// Puts back what the open step kept, drops what it appended and closes it unkept: a command
// that failed midway leaves the page as it found it.
void RollBackEditStep(EditorContext& cx);

// True when the newest kept step belongs to the current page and is still what the page
// shows; UndoLastEdit then applies it.
// A display mark (a colour swap the file never keeps) is laid on or taken off page records.
// The kept steps follow it, so that a mark neither makes a step stale nor comes back with
// its undo. FollowMarkLaid: `unmarked` is the page before the mark; what a step left is
// marked where the page was. FollowMarkLifted: `lift` takes the mark off one record and is
// run over every record the steps hold.
void FollowMarkLaid(EditorContext& cx, const ElementList& unmarked);
void FollowMarkLifted(EditorContext& cx, const std::function<void(ElementRecord&)>& lift);

bool EditStepApplies(const EditorContext& cx);
// Applies the newest step: returns false (and drops stale steps) when none applies.
bool UndoLastEdit(EditorContext& cx);
