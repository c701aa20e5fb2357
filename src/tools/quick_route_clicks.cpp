/*
 * Turns canvas clicks and pointer moves into calls of DrawQuickRoute, with the progress of a route
 * kept in DragPhase and the QuickPen slot. In phase 0 a click goes to startClick, which sets the
 * pen and moves on to phase 1; from there PlaceTypedRoute lays out typed text, or dragStep adds a
 * span for a click in sub-tool 6. The rubber line lives in the Press and End slots: DragRoutePress
 * and DragRouteMove fill them, and dragStep takes the span's length from them.
 */
#include "tools/quick_route_clicks.h"

#include "common/colorref.h"
#include "editing/editing_state.h"
#include "editing/picking.h"
#include "editing/selection.h"
#include "editing/transforms.h"
#include "model/geometry.h"
#include "paint/painter.h"
#include "tools/quick_draw_slots.h"
#include "tools/quick_route_spans.h"

#include <cmath>

namespace {

constexpr double kGridClickPause = 0.3;
const QString kChooseRouteStart = QStringLiteral("选择起点坐标");
const QString kPlacing = QStringLiteral("选定距离,角度,开始放置");

// Both coordinates must be positive, so the (0, 0) of a route that has been reset counts as no
// pen.
bool routePenSet(EditorContext& cx) {
    const WorldPoint p = cx.ed.track(TrackSlot::QuickPen);
    return p.X > 0 && p.Y > 0;
}

// The pole the start click hit: the circle or box under the cursor, also inside a template
// (whose head the pick names first).
int startPole(EditorContext& cx) {
    const EditingState& ed = cx.ed;
    if (ed.Selection.Count < 1 || ed.SelectedIndexes.empty()) return 0;
    auto isPole = [](const ElementRecord& r) { return r.Kind == ElementKind::Circle || r.Kind == ElementKind::Box; };
    // Entry 1 of SelectedIndexes is the page index that goes with record 1 of Selection. Failing
    // that, entry 0 is tried, but only after checking that it lies on the page and is itself a
    // pole; 0 means no pole was hit.
    if (isPole(ed.Selection[1]) && ed.SelectedIndexes.size() > 1) return ed.SelectedIndexes[1];
    const int hit = ed.SelectedIndexes[0];
    return hit >= 1 && hit <= cx.pageCount() && isPole(cx.doc.PageElements[hit]) ? hit : 0;
}

void startClick(EditorContext& cx, QuickDrawState& qs, double secondsNow) {
    EditingState& ed = cx.ed;
    PickAtCursor(cx, CursorPickMode::Ordinary);
    qs.RouteFromPole = false;
    qs.StartPoleGroup = 1;
    WorldPoint& pen = ed.track(TrackSlot::QuickPen);
    if (const int pole = startPole(cx); pole > 0) {
        const ElementRecord& r = cx.doc.PageElements[pole];
        qs.RouteFromPole = true;
        qs.StartPoleGroup = r.GroupNo;
        // The centre is point 0 of a circle and the middle of the box otherwise. The edges are
        // added as doubles, so that large coordinates cannot overflow the sum.
        pen = r.Kind == ElementKind::Circle && r.PointCount() >= 0
                  ? r.Points[0]
                  : WorldPoint{roundToLong((double(r.Box.Left) + r.Box.Right) / 2), roundToLong((double(r.Box.Top) + r.Box.Bottom) / 2)};
    } else {
        pen = ed.track(TrackSlot::Cursor);
    }
    ed.track(QuickDrawSlot::RouteStart) = pen;
    ElementList& a = qs.placing.AssemblyBuffer;
    for (int i = 1; i <= a.Count; ++i)
        if (a[i].FillStyle > 1) a[i].FillStyle = FillStyleCode::Transparent;
    // A click within 0.3 s of a pick-list click sets the pen but does not advance the phase, so
    // the next click chooses the start again.
    if (std::abs(secondsNow - qs.GridClickTime) <= kGridClickPause) return;
    RedrawCanvas(cx);
    DrawDot(cx.canvas, pen, NamedColor::Red);
    cx.services.canvasChanged();
    ed.DragPhase = 1;
    ed.Label22 = kPlacing;
}

// The right button: a plain wire from the pen to the rubber line's end, a step of its own.
void plainWire(EditorContext& cx, QuickDrawState& qs) {
    EditingState& ed = cx.ed;
    const ElementList& a = qs.placing.AssemblyBuffer;
    int wire = 0;
    for (int i = 1; i <= a.Count && wire == 0; ++i)
        if (a[i].Role == ElementRole::ConnectingLine) wire = i;
    if (wire == 0 || a[wire].Kind != ElementKind::Line) return;
    ElementRecord w = a[wire];
    // The wire starts with points 0 and 1 both on the pen and ends at point 2, the layout addWire
    // also relies on. The points must be filled before the next statement moves the pen to End.
    w.Points = {ed.track(TrackSlot::QuickPen), ed.track(TrackSlot::QuickPen), ed.track(TrackSlot::End)};
    ed.track(TrackSlot::QuickPen) = ed.track(TrackSlot::Press) = ed.track(TrackSlot::End);
    cx.doc.WorkElement = w;
    const int at = AddElementToPage(cx.doc);
    ++qs.StepNumber;
    qs.History.push_back({qs.StepNumber, at, ed.track(TrackSlot::QuickPen), cx.doc.PageElements[at]});
    RedrawCanvas(cx);
    ed.DragPhase = 3;
}

void dragStep(EditorContext& cx, QuickDrawState& qs, QuickRouteSettings& s, const RouteServices& sv) {
    EditingState& ed = cx.ed;
    double d = PointDistance(ed.track(TrackSlot::Press), ed.track(TrackSlot::End));
    if (d < 100) return;
    const double a = DirectionAngle(ed.track(TrackSlot::Press), ed.track(TrackSlot::End));
    // Directions from 135 up to 225 degrees become a negative length with the angle turned back by
    // half a turn. A 5000 unit drag to the left at π is drawn as -5000 at angle 0: the end is the
    // same, but the labels do not stand on their heads.
    if (a >= 2.356194490125 && a < 3.926990816875) {
        d = -d;
        ed.BandAngle -= kRoutePi;
    }
    if (ed.MouseButton == MouseButtonCode::Right) {
        plainWire(cx, qs);
        return;
    }
    ed.track(QuickDrawSlot::StepLength).X = roundToLong(d);
    // Only the first span of a route that leaves an existing pole uses mode 2; clearing the flag
    // gives the later spans their start poles.
    if (qs.KeyCommand.isEmpty()) {
        const int mode = qs.RouteFromPole ? 2 : 0;
        qs.RouteFromPole = false;
        DrawQuickRoute(cx, qs, s, sv, mode);
    } else if (qs.KeyCommand == QStringLiteral("h") && routePenSet(cx)) {
        DrawQuickRoute(cx, qs, s, sv, 0);
        DrawQuickRoute(cx, qs, s, sv, 1);
        ResetQuickRoute(cx, qs);
        ed.Label22 = kChooseRouteStart;
    } else if (qs.KeyCommand == QStringLiteral("i")) {
        DrawQuickRoute(cx, qs, s, sv, 2);
        qs.KeyCommand.clear();
    } else {
        return;
    }
    // Phase 3 keeps the next DragRouteMove from repeating a rubber line that belonged to the
    // finished span.
    ed.DragPhase = 3;
}

}  // namespace

void QuickRouteClick(EditorContext& cx, QuickDrawState& qs, QuickRouteSettings& s, const RouteServices& sv,
                     double secondsNow) {
    EditingState& ed = cx.ed;
    if (ed.DragPhase == 0) startClick(cx, qs, secondsNow);
    else if (ed.SubTool == 6) dragStep(cx, qs, s, sv);
}

void DragRouteMove(EditorContext& cx, TransformState& ts) {
    EditingState& ed = cx.ed;
    // Phase 2 means the previous move left a ghost line. It is passed to GhostLine again with its
    // old ends, so this must come before Press and End are overwritten.
    if (ed.DragPhase == 2) GhostLine(cx, ed.track(TrackSlot::Press), ed.track(TrackSlot::End));
    ed.track(TrackSlot::Press) = ed.track(TrackSlot::QuickPen);
    ed.track(TrackSlot::End) = ed.track(TrackSlot::Cursor);
    ed.AngleStep = 0.2617994;
    SnapAngleShowLength(cx, ts);
    GhostLine(cx, ed.track(TrackSlot::Press), ed.track(TrackSlot::End));
    ed.DragPhase = 2;
}

void DragRoutePress(EditorContext& cx) {
    EditingState& ed = cx.ed;
    const WorldPoint pen = ed.track(TrackSlot::QuickPen);
    if (pen == WorldPoint{}) {
        ed.track(TrackSlot::QuickPen) = ed.track(TrackSlot::Press) = ed.track(TrackSlot::End) = ed.track(TrackSlot::Cursor);
    } else if (pen.X != 0 && pen.Y != 0) {
        ed.track(TrackSlot::Press) = ed.track(TrackSlot::End) = pen;
    }
}

QString FinishQuickRoute(EditorContext& cx, QuickDrawState& qs, QuickRouteSettings& s, const RouteServices& sv,
                         const QString& templateFile) {
    EditingState& ed = cx.ed;
    if (!routePenSet(cx)) return {};
    DrawQuickRoute(cx, qs, s, sv, 1);
    ed.Label22 = kChooseRouteStart;
    ed.DragPhase = 0;
    // With the history emptied, "恢复" cannot reach back into the finished route. The pen is not
    // cleared here; phase 0 makes the next click set it anew.
    qs.History.clear();
    qs.StepNumber = 0;
    return FinishTypedRoute(qs.Log, templateFile);
}

void PlaceTypedRoute(EditorContext& cx, QuickDrawState& qs, QuickRouteSettings& s, const RouteServices& sv) {
    EditingState& ed = cx.ed;
    if (ed.DragPhase != 1 && ed.DragPhase != 2) return;
    int mode = 0;
    // Phase 1 is the first placing after the start was chosen; in phase 2 further text continues
    // from the pen, each span with its own start pole.
    if (ed.DragPhase == 1) {
        ed.DragPhase = 2;
        mode = qs.RouteFromPole ? 2 : 0;
        qs.RouteFromPole = false;
    }
    // Only text that was really placed enters the log, so a refused route leaves no trace in it.
    if (DrawQuickRoute(cx, qs, s, sv, mode) == RouteOutcome::Placed) AddPlacedRoute(qs.Log, s.Combo3.Text, s.Text6_2.Caption);
}
