// The lines group's typed coordinates: a line by its ends or by start, length and angle, a
// rectangle, and the vertices of a polyline or polygon typed one after the other.
#include "common/vb_numeric.h"
#include "editing/coordinate_panel.h"
#include "editing/editing_state.h"
#include "editing/typed_values.h"
#include "model/geometry.h"
#include "tools/lines_tool.h"

#include <cmath>

namespace {

// The end of every typed line: a band from (a0, a4) to (a1, a5) and the click that commits
// it, exactly as two moves and a click of the mouse.
void lineTail(TypedValues& o) {
    EditingState& ed = o.ed();
    AngleStepHeld exact(ed);
    ed.DragPhase = 0;
    ed.SnapStartPending = false;   // the typed start replaces a start point a snap left pending
    TypedToolMove(o.cx);
    ed.track(TrackSlot::Cursor) = TypedPoint(o.a[1], o.a[5]);
    TypedToolMove(o.cx);
    ed.track(TrackSlot::End) = ed.track(TrackSlot::Cursor);
    ed.SnapStartPending = false;
    TypedToolClick(o.cx);
}

void lineByPoints(TypedValues& o) {
    EditingState& ed = o.ed();
    auto& a = o.a;
    if (a[0] > 0 && a[1] > 0 && a[4] > 0 && a[5] > 0) {
        const WorldPoint p = TypedPoint(o.abs(0), o.abs(4)), q = TypedPoint(o.abs(1), o.abs(5));
        ed.track(TrackSlot::Press) = p;
        ed.track(TrackSlot::End) = q;
        const double angle = DirectionAngle(p, q);
        a[2] = PointDistance(p, q);
        o.show(2, double(vbRound(a[2])));
        SetBoxText(o.panels(), 3, vbNumberText(double(vbRound(angle * 180 / kPi))));
    } else if (a[0] > 0 && a[4] > 0 && a[1] == 0 && a[5] == 0 && a[2] > 0) {
        a[1] = double(vbRound(a[0] + std::cos(TypedRadians(a[3])) * a[2]));
        a[5] = double(vbRound(a[4] + std::sin(TypedRadians(a[3])) * a[2]));
        o.show(1, a[1]);
        o.show(5, a[5]);
    }
    if (a[2] <= 50) return;
    ed.track(TrackSlot::Press) = TypedPoint(a[0], a[4]);
    lineTail(o);
}

void rectangle(TypedValues& o) {
    EditingState& ed = o.ed();
    auto& a = o.a;
    for (const int i : {0, 1, 4, 5}) a[std::size_t(i)] = o.abs(i);
    const double s = o.cx.view.DrawingScale;
    if (a[0] > 0 && a[1] > 0 && a[4] > 0 && a[5] > 0) {
        a[2] = a[1] - a[0];
        a[6] = a[5] - a[4];
        o.show(2, a[2]);
        o.show(6, a[6]);
    } else if (a[0] > 0 && a[4] > 0 && a[1] == 0 && a[5] == 0 && a[2] != 0 && a[6] != 0) {
        a[1] = a[0] + a[2];
        a[5] = a[4] + a[6];
        o.show(1, a[1]);
        o.show(5, a[5]);
        // The area as the width and height boxes read: their product.
        SetBoxText(o.panels(), 3, vbNumberText(std::fabs(s * a[2] / 100 * s * a[6] / 100)));
    }
    // A rectangle typed towards the left or downwards is as good as any other.
    if (std::fabs(a[2]) < 50 && std::fabs(a[6]) < 50) return;
    ed.track(TrackSlot::SnapStart) = ed.track(TrackSlot::Press) = TypedPoint(a[0], a[4]);
    lineTail(o);
}

void polylineVertex(TypedValues& o) {
    EditingState& ed = o.ed();
    auto& a = o.a;
    if (a[0] == a[1] && a[4] == a[5]) return;
    for (const int i : {0, 1, 4, 5}) a[std::size_t(i)] = o.abs(i);
    AngleStepHeld exact(ed);
    if (ed.DragPhase == 1) ed.DragPhase = 0;
    if (ed.DragPhase == 0) {
        ed.SnapStartPending = false;
        ed.track(TrackSlot::Press) = TypedPoint(a[0], a[4]);
        TypedToolMove(o.cx);
        ed.track(TrackSlot::Cursor) = TypedPoint(a[1], a[5]);
        TypedToolMove(o.cx);
        ed.track(TrackSlot::End) = ed.track(TrackSlot::Cursor);
        ed.SnapStartPending = false;
        TypedToolClick(o.cx);
        o.panels().Coordinates.TEX[0].Enabled = o.panels().Coordinates.TEX[4].Enabled = false;
        SetBoxText(o.panels(), 2, QStringLiteral("0"));
        // The count starts with this point, whatever an earlier tool left in the box.
        o.typed[2] = 0;
    } else if (ed.DragPhase == 3) {
        TypedToolMove(o.cx);
        ed.track(TrackSlot::Cursor) = TypedPoint(a[1], a[5]);
        ed.SnapStartPending = false;
        TypedToolMove(o.cx);
        TypedToolClick(o.cx);
    }
    o.show(0, a[1]);
    o.show(4, a[5]);
    // Box 2 counts the points typed: the count as typed, whatever the drawing's scale.
    SetBoxText(o.panels(), 2, vbNumberText(std::fabs(o.typed[2]) + 1));
}

}  // namespace

void AddLinesTypedSlots(ToolGroupHandlers& h) {
    SetTypedSlots(h, {{0, lineByPoints}, {1, rectangle}, {2, polylineVertex}, {3, polylineVertex}, {4, lineByPoints}});
    h.subTools[2].typedRun = h.subTools[3].typedRun = true;
}
