// The multi-line tool: sub-tool 8 of the lines group and the only sub-tool of the roads.
// A run is a main line drawn with the mouse and up to 999 parallel lines beside it at
// multiples of the parallels' spacing on their side, mitred at every vertex. "结束" and the
// double-click finish commit the run, "分叉" commits it and starts the next run from its
// second-last vertex, and the labels (multi_line_labels.h) cut a gap into the last
// segment, set a label template into it and continue the run after it.
//
// The run's ghost (the band and the parallel lines' open segments) is drawn inverted; the
// state remembers what is on the canvas, so that erasing always draws exactly that again.
#pragma once

#include "editing/editor_context.h"
#include "editing/transform_state.h"
#include "tools/lines_state.h"
#include "tools/multi_line_state.h"

// The handlers behind LinesState::multiLineMove and multiLineClick: LinesToolMove and
// LinesToolClick run them for sub-tool 8 after the lines group's common click part.
void MultiLineMove(EditorContext& cx, TransformState& ts, MultiLineState& ms);
void MultiLineClick(EditorContext& cx, MultiLineState& ms);

// Shows the band TrackSlot::Press-End and every parallel line's open segments for it,
// erasing what the previous call showed; recomputes the mitred corners once a vertex has
// been committed (MultiLineState::CornerSet) and the band is at least 80 units long in x or y.
void PreviewParallelLines(EditorContext& cx, MultiLineState& ms);
// Removes the run's ghost from the canvas.
void EraseParallelPreview(EditorContext& cx, MultiLineState& ms);
// After a repaint of the page: the run drawn so far is shown again (inverted), and the
// parallel lines' open segments become the ghost.
void RedrawRunGhost(EditorContext& cx, MultiLineState& ms);

// Adapts the run to a changed line count (LineParallels::count). New lines start at the vertex where they were
// added; lines taken away are appended to the page at once, ending at the last vertex, so
// nothing drawn is ever thrown away (a line with nothing committed yet simply goes).
void SetParallelLineCount(EditorContext& cx, MultiLineState& ms);

// The double-click (or Enter in the roads, or the coordinate panel) finish of sub-tool 8:
// when the main line has a segment (a last point the double-click repeated not counting)
// the main line and then the parallel lines from the highest down are appended, SubGroupNo 0 for the main line and i for parallel line i, all with
// GroupNo = the page index of the first of them, which also becomes NextGroupNo.
void MultiLineFinish(EditorContext& cx, MultiLineState& ms);
// "结束": commits the run; every record keeps the group AddElementToPage gave it.
void Command21_Click(EditorContext& cx, TransformState& ts, MultiLineState& ms);
// "分叉": commits the run, marks the branch point and the parallel lines' branch starts
// with node dots, and prepares the next run to start there; every record appended since the
// run began (or since its last label) gets GroupNo = NextGroupNo as it was at the click.
void Command12_Click(EditorContext& cx, TransformState& ts, MultiLineState& ms);

// The + (delta 1) and - (delta -1) keys: the line count box Text3(6) steps from its value,
// kept within 1..1000; the parallels' count follows.
void StepParallelCount(EditorContext& cx, LineParallels& parallel, int delta);
// The space bar: empties Combo9, or puts the last line model back into it.
void MultiLineSpaceKey(MultiLineState& ms, const LinesState& ls);

// Used by the labels. Appends a record as it is and returns its index.
int AppendAsIs(EditorContext& cx, const ElementRecord& r);
// Appends a line with the current pen (as CommitElement does) and
// returns its index.
int AppendRunRecord(EditorContext& cx, const ElementRecord& r);
// Parallel line i with point count n and its unset points filled backwards: point n from
// ParallelEnds(i) when unset, every other unset point from the nearest set point after it.
ElementRecord FilledParallelLine(const MultiLineState& ms, int i, int n);
// True when the main line has a segment (n >= 2 points) and the outermost parallel line
// (with parallel lines) has its points n - 1 and n - 2 set.
bool OutermostLineReady(const MultiLineState& ms, int count, int n);
// True when a run's point is set (not (0, 0)).
inline bool IsSet(WorldPoint p) { return p.X != 0 || p.Y != 0; }
// The run ended: idle, no points, no ghost.
void ResetRun(EditorContext& cx, MultiLineState& ms);
// A node dot of radius 50 at centre: a filled circle (Kind 2, FillStyle 0).
ElementRecord NodeDot(const EditorContext& cx, WorldPoint centre);
// The parallels' count within 1..1000 and OldParallelCount caught up with it (lines taken away
// are appended first).
int SyncParallelCount(EditorContext& cx, MultiLineState& ms);
