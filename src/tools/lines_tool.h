// Tool group 2, the lines: straight lines, rectangles, polylines, polygons, regular
// polygons, box stretching, quadrilaterals and trapezoids edited by their vertices, and
// continuing a multi-line run from a line end. Tool group 12 (roads) runs the same
// handlers. Bands and ghosts are drawn inverted, so drawing one twice removes it; every
// committed element goes through CommitElement or FinishCommand.
#pragma once

#include "editing/editor_context.h"
#include "editing/shape_builders.h"
#include "editing/transform_state.h"
#include "tools/lines_state.h"

// The handlers of groups 2 and 12; ts and ls must outlive the table they go into.
ToolGroupHandlers LinesToolGroup(TransformState& ts, LinesState& ls);
// The values the coordinate panel hands to the lines sub-tools (lines_typed.cpp).
void AddLinesTypedSlots(ToolGroupHandlers& h);

void LinesToolPress(EditorContext& cx, TransformState& ts, LinesState& ls);
void LinesToolMove(EditorContext& cx, TransformState& ts, LinesState& ls);
void LinesToolClick(EditorContext& cx, TransformState& ts, LinesState& ls);
// The group's part of CommitElement (straight lines, regular polygons) and its finish
// (polylines, polygons and their double-line forms, a stretched box).
Completion LinesToolComplete(EditorContext& cx, LinesState& ls);
void LinesToolFinish(EditorContext& cx, LinesState& ls);
// Toggles the band (and in double-line mode its parallel or second rectangle).
void PreviewDoubleLines(EditorContext& cx, LinesState& ls);
// Removes whatever of the band is on the canvas (a dropped band).
void EraseBand(EditorContext& cx, LinesState& ls);

// The second rectangle of a double-line rectangle, or nothing when the inset would not fit.
bool SecondRectangle(WorldPoint a, WorldPoint b, int ParallelSide, int LineSpacing, WorldPoint& c, WorldPoint& d);

// Sub-tools 5..7 and 9 (lines_shapes.cpp).
void StretchBoxClick(EditorContext& cx, TransformState& ts, LinesState& ls);
void StretchBoxMove(EditorContext& cx, TransformState& ts, LinesState& ls);
void QuadMove(EditorContext& cx, LinesState& ls);
void QuadClick(EditorContext& cx, LinesState& ls);
void ContinueFromLineEnd(EditorContext& cx, TransformState& ts);
// The quadrilateral step of sub-tool 6 with the cursor at TrackSlot::End; false when the
// last shape stays.
bool SolveQuadrilateral(EditorContext& cx, LinesState& ls);

// The set-up of each sub-tool (groups 2 and 12).
void bbz_2(EditorContext& cx, LinesState& ls);
