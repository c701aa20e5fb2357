// What the canvas does in quick drawing's route sub-tools: the first click chooses where a
// route starts (on a pole drawn already, the route leaves that pole), and in the route by
// mouse (sub-tool 6) every later click draws one span along the rubber line, snapped to 15
// degrees; "h" typed before a click ends the route with its end pole, "i" starts a branch,
// and the right button draws a plain wire. The rubber line follows the mouse.
#pragma once

#include "editing/editor_context.h"
#include "editing/transform_state.h"
#include "tools/quick_route.h"

// The click of sub-tools 1 and 6 at the cursor (TrackSlot::Cursor) while the quick-drawing panel is up.
// secondsNow is the time of day, compared with the last pick-list click.
void QuickRouteClick(EditorContext& cx, QuickDrawState& qs, QuickRouteSettings& s, const RouteServices& sv,
                     double secondsNow);

// The move of sub-tool 6: the rubber line from the pen to the cursor at 15 degree steps.
void DragRouteMove(EditorContext& cx, TransformState& ts);

// The press of sub-tool 6: a new route starts at the press when none runs, else the rubber
// line starts at the pen.
void DragRoutePress(EditorContext& cx);

// "H)完成" (typed routes): the end pole at the pen, then the route starts afresh. Returns
// the route line logged ("" when none).
QString FinishQuickRoute(EditorContext& cx, QuickDrawState& qs, QuickRouteSettings& s, const RouteServices& sv,
                         const QString& templateFile);

// "放置": the typed route placed from the pen (its start first chosen by a click).
void PlaceTypedRoute(EditorContext& cx, QuickDrawState& qs, QuickRouteSettings& s, const RouteServices& sv);
