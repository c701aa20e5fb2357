// Moving, turning and scaling records of any list (the selection, the placement buffer, a
// template), optionally writing each changed record back to the current page through the
// page indexes; the handle-drag scale and the one-axis stretch of an edited box; the
// feedback of a rotation drag; and the angle snapping of a rubber-band line.
//
// A range that is exactly one composite (head plus members) turns and scales about the
// head's reference point, point 3, so that a template keeps its anchor where it was.
#pragma once

#include "editing/editor_context.h"
#include "editing/transform_state.h"
#include "model/geometry.h"

#include <vector>

class EditStep;

// Text angle after turning by angle: the stored angle (point 6 X, radians * 100000) plus
// angle, brought back once into (-2π, 2π).
double TurnedTextAngle(double angle, const ElementRecord& text);

// True when list[first..last] is exactly one composite.
bool IsLoneComposite(const ElementList& list, int first, int last);

// One record moved by d: its box and the points that hold coordinates (a text's corners,
// a fill from its first outline point). What MoveElements does to each record of its range.
void ShiftElement(ElementRecord& r, WorldPoint d);
// The transforms change list[first..last]. Given the command's open step (`writeBack`), they
// also write each record back to its page index (`indexes`) when the list is the selection
// of the current page; without one they change the list alone.
void MoveElements(EditorContext& cx, EditStep* writeBack, ElementList& list, int first, int last,
                  const std::vector<int>& indexes, WorldPoint from, WorldPoint to);
void RotateElements(EditorContext& cx, EditStep* writeBack, ElementList& list, int first, int last,
                    const std::vector<int>& indexes, double angle, WorldPoint& centre);
// How a scale applies: to the records uniformly, to the frame Boxes[1] alone (the preview
// of a handle drag, "ppp"), or measured along one axis only ("x", "y").
enum class ScaleMode { Uniform, FrameOnly, XOnly, YOnly };
void ScaleElements(EditorContext& cx, EditStep* writeBack, ElementList& list, int first, int last,
                   const std::vector<int>& indexes, double& factor, WorldPoint& centre, ScaleMode mode);
// The scale of a corner or side handle drag about fixedPoint, written back through the step.
// A frame of zero width or height (for the factor the mode needs) scales nothing and returns 1.
void ScaleByHandleDrag(EditorContext& cx, EditStep* writeBack, ElementList& list, int first, int last, const std::vector<int>& indexes,
                       double& outFactor, WorldPoint fixedPoint, WorldPoint cursor, ScaleMode mode);
// Stretches WorkElement and Boxes[1] while side handle HandleUnderCursor (4..7) is dragged
// to TrackSlot::End. A frame of zero height (top/bottom) or width (left/right) does nothing.
void StretchShape(EditorContext& cx, TransformState& ts);
void TrackRotateAngle(EditorContext& cx, TransformState& ts);
void DrawRotateHandles(EditorContext& cx, std::uint32_t colour);
// Snaps the band TrackSlot::Press-End to AngleStep and shows "角:" and "线长:".
void SnapAngleShowLength(EditorContext& cx, TransformState& ts);
// "角:45": the angle of a direction in degrees, two decimals at most.
QString AngleReadout(double radians);

// Both corners of a box scaled about c (per axis factors).
BoxRect ScaledBox(const BoxRect& b, WorldPoint c, double fx, double fy);

// The hooks the dispatcher and key handlers call for the selection (rotate and scale
// about a centre, with write-back to the page as one edit step).
// The centre actually used (a lone composite's anchor) is written back to `centre`.
void RotateSelection(EditorContext& cx, double angle, WorldPoint& centre);
void ScaleSelection(EditorContext& cx, double factor, WorldPoint& centre);
