// Tool group 7, dimensions and leaders: linear dimensions stretched from a template of the
// annotation library, radius and diameter dimensions, angle dimensions of two lines or of
// an arc, straight and arc leaders, the wave-and-leaf mark, and the annotation symbols.
// Each dimension is appended as one group with a new group number; all but leaders and the
// mark are led by an annotation head (kind 30) naming the dimension.
#pragma once

#include "editing/editor_context.h"
#include "tools/dimensions_state.h"

// The folder of the linear dimension templates, from the program folder.
inline const QString kLengthFolder = QStringLiteral("标注/平直标注/");

// The group's handlers for the one tool-group table; ds must outlive the table.
ToolGroupHandlers DimensionsToolGroup(DimensionsState& ds);

// The set-up of SubTool. Sub-tools 0..2 open the library panel on their folder and
// load its first template into PlaceBuffer.
void bbz_7(EditorContext& cx, DimensionsState& ds);
void DimensionsToolMove(EditorContext& cx, DimensionsState& ds);
void DimensionsToolClick(EditorContext& cx, DimensionsState& ds);

// An arrowhead 200 long and 100 wide into element: its tip at tip, its body in the direction
// angle from the tip (Kind 7, solid black).
void MakeArrowHead(double angle, WorldPoint tip, ElementRecord& element);
// Selection = the leader line start -> end and its arrowheads: one at the start unless
// ds.arrowStyle is 6 with ds.leaderMode off (a chained segment), one more at
// DimensionSlot::LeaderEnd for mode 7.
void MakeLeaderLine(EditorContext& cx, DimensionsState& ds, WorldPoint end, WorldPoint start, int mode);
// Selection = the arc and arrowheads at its ends: mode 76 one (at the start when point is
// within 3 x PickTolerance of it, else at the end), 77 both. An arc of radius 100 or less
// has no room for an arrowhead and gets none.
void MakeArcArrows(EditorContext& cx, const ElementRecord& arc, WorldPoint point, int mode);
// The template file to switch to for a length: the "c" variant below 500 units, the plain
// one from 500 on; empty when the template in use is already the right one. headName is
// the head's Text, the template's file name with or without ".mx".
QString DimensionTemplateVariant(const QString& headName, int length);
// Stretches the template in PlaceBuffer to length at DimensionSlot::Anchor, offset from the
// measured points, turned by angle, fills in its value text and appends it as one group.
void BuildLinearDimension(EditorContext& cx, DimensionsState& ds, double angle, int offset, int length);
// Appends Selection as one group (the page's record count as its number, ObjectCode 0),
// repaints and ends the dimension.
void AppendDimensionGroup(EditorContext& cx);

// Sub-tools 3 and 4 (dimensions_angle.cpp).
void RadiusDimensionClick(EditorContext& cx, DimensionsState& ds);
void RadiusDimensionMove(EditorContext& cx, DimensionsState& ds);
void AngleDimensionClick(EditorContext& cx, DimensionsState& ds);
// The value text of a sweep: degrees to two decimals, then "°".
QString AngleValueText(double sweep);
