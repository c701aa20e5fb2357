// Tool group 4, curves and fills: poly-Bezier curves built drag by drag, freehand lines,
// the fill of a closed region around a click, editing a curve's control points, turning a
// polyline into a curve, one-segment arches, and the text-size and line-width commands of
// the resize panel. Previews are inverted on the canvas and never enter the page; changes
// of records already on the page are one undo step each.
#pragma once

#include "editing/edit_state.h"
#include "editing/editor_context.h"
#include "tools/curves_state.h"

// The group's handlers for the one tool-group table; cs must outlive the table.
ToolGroupHandlers CurvesToolGroup(CurvesState& cs);

// The set-up of SubTool. Sub-tool 2 refuses a transparent fill with "填充类型错,
// 请选择其他填充类型!" and returns false after sending the user back to sub-tool 0.
bool bbz_4(EditorContext& cx, CurvesState& cs);
// What the group adds to DispatchToolPress: the vertex under the cursor in sub-tool 0, and
// in sub-tool 3 while a curve is open for editing.
void CurvesToolPress(EditorContext& cx, CurvesState& cs);
void CurvesToolMove(EditorContext& cx, CurvesState& cs);
void CurvesToolClick(EditorContext& cx, CurvesState& cs);
// The group's row of FinishCommand: commits the Bezier curve or the freehand line, or
// writes the edited curve back to the page.
void CurvesFinish(EditorContext& cx, CurvesState& cs);
// The group's part of CommitElement.
Completion CurvesComplete(EditorContext& cx, CurvesState& cs);

// WorkElement becomes the straight one-segment curve TrackSlot::Press -> TrackSlot::End, its
// control points at the thirds (whole units, truncated toward the start).
void MakeBezier(EditorContext& cx);
// The arch handles of the one-segment curve in WorkElement from a towards b.
void InitCurveHandles(EditorContext& cx, WorldPoint a, WorldPoint b);
// Points 4..6 of WorkElement2 from the last point of WorkElement towards TrackSlot::End.
void PreviewCurveHandles(EditorContext& cx);
// For the points tool's curve between two snap points: WorkElement holds the straight curve
// MakeBezier built; it is inverted on the canvas here, as this group's preview, and the
// next drags (CurvesToolMove with SubTool 0, DragPhase 2) bend it and add segments as the
// curve tool does. The caller paints no ghost of it itself.
void AdoptStraightCurve(EditorContext& cx, CurvesState& cs);
// The points group's sub-tool 7 builds its curve between two snap points with this group:
// the straight curve, the drag of its handles and the release that adds a segment.
void LendCurveToPoints(PointsState& points, CurvesState& cs);

// Sub-tool 2: fills the closed white region around TrackSlot::Cursor ("已经填充!" when the
// point is on an outline or inside a filled shape). Returns true when a fill was appended.
bool FillRegionAtCursor(EditorContext& cx);
// Sub-tool 4: the line or box under the cursor becomes a curve through the same points.
void PolylineToCurve(EditorContext& cx);
// Sub-tools 6 and 7 on the resize panel.
void ResizeTextsClick(EditorContext& cx, CurvesState& cs);
void LineWidthClick(EditorContext& cx, CurvesState& cs);
// "全部修改" (Command7(0)) in sub-tool 7: every line of the page, outside groups, as wide as
// the first box's millimetres gets the second box's; a 0 counts as 0.1 mm.
void AllLineWidthsClick(EditorContext& cx, CurvesState& cs);
