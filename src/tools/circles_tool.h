// Tool group 3, circles, arcs and ellipses: circles by centre, by diameter and through three
// points, half-circle arcs bent through a handle, ellipses stretched by their side handles
// and turned, rings, series of concentric circles, and the common tangents of two circles.
// Bands and ghosts are inverted on the canvas and never enter the page; every element is
// appended through CommitElement, and no circle or arc of radius 0 is ever appended.
#pragma once

#include "common/prompts.h"
#include "editing/editor_context.h"
#include "tools/circles_state.h"

#include <functional>

// The group's handlers for the one tool-group table; cs must outlive the table.
ToolGroupHandlers CirclesToolGroup(CirclesState& cs);
// The values the coordinate panel hands to the circles sub-tools (circles_typed.cpp).
void AddCirclesTypedSlots(ToolGroupHandlers& h);

// The set-up of SubTool: sub-tool 2 starts counting clicks, sub-tool 5 disables
// TEX(5), asks the ring width ("圆环环宽在 0.3-50 之间") into CirclesState::ringWidth (x 100) and shows it in
// TEX(5). Returns false when an empty answer sent the user back to sub-tool 0.
bool bbz_3(EditorContext& cx, CirclesState& cs);
void CirclesToolMove(EditorContext& cx, CirclesState& cs);
void CirclesToolClick(EditorContext& cx, CirclesState& cs);
// The group's row of FinishCommand: an arc or an ellipse under construction is committed.
void CirclesFinish(EditorContext& cx, CirclesState& cs);
// The group's part of CommitElement, after the pen is applied: circles from the centre
// TrackSlot::Centre and radius TrackSlot::Radius (.X), the circle through CircleSlot::FirstPoint,
// SecondPoint and ThirdPoint, the ring (its outer circle is appended here, the inner one is
// WorkElement on Add).
Completion CirclesComplete(EditorContext& cx, CirclesState& cs);

// TrackSlot::Centre = the middle of TrackSlot::Press and End, TrackSlot::Radius (.X) = the
// radius; the half circle's angles run from the direction Press -> End half a turn on.
void CircleFromDiameter(EditorContext& cx, CirclesState& cs);

// The outer (Answer::Yes) or inner (Answer::No) common tangents of the circles in
// WorkElement2 and Selection[1], appended as two lines with the current pen.
// "2个圆必须离开距离!" when the circles are too close for them.
void MakeTangentLines(EditorContext& cx, Answer answer);

// The circle treatment of the quick-drawing route (0..6) on the page's circles
// first..last (0 counts as 1). Treatments 2..5 act only when flag is 1. Each appended
// record's page index goes to enterStep (the quick-draw history). The whole treatment is
// one undo step.
void DecorateCircles(EditorContext& cx, int flag, int first, int last, int treatment,
                     const std::function<void(int pageIndex)>& enterStep = {});

// The arc band shared with the dimension tool's arc arrows (the circles' sub-tool 3): the
// move, and the click at DragPhase 1 that turns the band into the arc under edit. The
// click returns false when the band was too small and the command ended.
void ArcToolMove(EditorContext& cx, CirclesState& cs);
bool ArcBandClick(EditorContext& cx, CirclesState& cs);
// Removes the arc's ghost and its handle dot (the arc stays in WorkElement).
void EraseArcGhost(EditorContext& cx, CirclesState& cs);
