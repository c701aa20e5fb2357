// The circles group's typed coordinates: a circle by centre and radius or diameter, by
// three points, an arc, an ellipse, a ring and concentric circles.
#include "common/vb_numeric.h"
#include "editing/commit.h"
#include "editing/editing_state.h"
#include "editing/typed_values.h"
#include "model/geometry.h"
#include "tools/circles_tool.h"

#include <cmath>

namespace {

// Serves sub-tools 0 and 1. Radius 40 or less in sub-tool 0, or diameter 40 or less in sub-tool 1,
// leaves everything unchanged.
void circle(TypedValues& o) {
    EditingState& ed = o.ed();
    if (o.a[1] <= 40) return;
    ed.track(TrackSlot::Press) = ed.track(TrackSlot::Centre) = TypedPoint(o.abs(0), o.abs(4));
    // With o.abs(1) at 300 the radius is 300 in sub-tool 0 and 150 in sub-tool 1, where the box
    // holds a diameter.
    ed.track(TrackSlot::Radius).X = ed.SubTool == 0 ? roundToLong(o.abs(1)) : roundToLong(o.abs(1) / 2);
    CommitElement(o.cx);
}

void threePointCircle(TypedValues& o) {
    const auto& a = o.a;
    const WorldPoint p = TypedPoint(a[0], a[4]), q = TypedPoint(a[1], a[5]), r = TypedPoint(a[2], a[6]);
    // Three identical points define no circle, so nothing is stored or committed.
    if (p == q && q == r) return;
    o.ed().track(CircleSlot::FirstPoint) = p;
    o.ed().track(CircleSlot::SecondPoint) = q;
    o.ed().track(CircleSlot::ThirdPoint) = r;
    CommitElement(o.cx);
}

void arc(TypedValues& o) {
    EditingState& ed = o.ed();
    const auto& a = o.a;
    // The two angles must differ by at least 2 and the radius must exceed 50.
    if (std::fabs(a[3] - a[7]) < 2 || a[1] <= 50) return;
    const WorldPoint c = TypedPoint(o.abs(0), o.abs(4));
    const double r = o.abs(1);
    // Each end is the centre plus r along its angle: for centre (1000, 1000), r 500 and 0 radians
    // it is (1500, 1000).
    ed.track(CircleSlot::TypedArcStart) = TypedPoint(c.X + r * std::cos(TypedRadians(a[3])), c.Y + r * std::sin(TypedRadians(a[3])));
    ed.track(CircleSlot::TypedArcEnd) = TypedPoint(c.X + r * std::cos(TypedRadians(a[7])), c.Y + r * std::sin(TypedRadians(a[7])));
    ElementRecord& w = o.cx.doc.WorkElement;
    w.Kind = ElementKind::Arc;
    w.LineWidth = 1;
    // Order matters: centre, two opposite corners of the full circle's square, then the start and
    // the end.
    w.Points = {c, TypedPoint(c.X - r, c.Y + r), TypedPoint(c.X + r, c.Y - r), ed.track(CircleSlot::TypedArcStart),
                ed.track(CircleSlot::TypedArcEnd)};
    CommitElement(o.cx);
}

void ellipse(TypedValues& o) {
    const auto& a = o.a;
    if (a[1] <= 50 || a[5] <= 50) return;
    const WorldPoint c = TypedPoint(o.abs(0), o.abs(4));
    // A cubic starting and ending on the axis peaks at three quarters of its control height, hence
    // the division: b 300 puts the controls at 400. For ax 800 the cube root is 2, so k is 790.
    const double ax = o.abs(1), b = o.abs(5);
    // Two cubic Bezier halves: the control points sit k across and h above or below.
    const double k = ax - 5 * std::cbrt(ax / 100), h = b / 0.75;
    ElementRecord& w = o.cx.doc.WorkElement;
    w.Kind = ElementKind::Ellipse;
    // Points 1 to 4 form one half and 4 to 7 the other; point 7 repeats point 1 to close the
    // outline.
    w.Points = {c,
                TypedPoint(c.X - ax, c.Y),
                TypedPoint(c.X - k, c.Y + h),
                TypedPoint(c.X + k, c.Y + h),
                TypedPoint(c.X + ax, c.Y),
                TypedPoint(c.X + k, c.Y - h),
                TypedPoint(c.X - k, c.Y - h),
                TypedPoint(c.X - ax, c.Y)};
    // The turn comes before the box is computed, because the box must enclose the rotated points.
    RotatePoints(w, c, 0, 7, TypedRadians(a[3]));
    w.Box = ComputeElementBox(w, o.cx.doc.SheetExtent);
    CommitElement(o.cx);
}

void ring(TypedValues& o) {
    EditingState& ed = o.ed();
    // The ring width is not typed here: bbz_3 asked for it during set-up.
    if (o.a[1] < 5) return;
    ed.track(TrackSlot::Press) = ed.track(TrackSlot::Centre) = TypedPoint(o.a[0], o.a[4]);
    ed.track(TrackSlot::Radius).X = roundToLong(o.a[1]);
    CommitElement(o.cx);
}

void concentric(TypedValues& o) {
    EditingState& ed = o.ed();
    auto& a = o.a;
    // Box 5 holds the diameter: with no radius typed, the radius comes from it.
    if (a[1] == 0 && a[5] > 0) {
        // Writing the radius back into a lets the checks below use it: diameter 300 gives radius
        // 150.
        a[1] = double(vbRound(a[5] / 2));
        o.show(1, a[1]);
    }
    // The diameter is shown even for a radius refused next, such as 40, which shows 80.
    if (a[1] > 0) o.show(5, 2 * o.abs(1));
    if (a[1] <= 50) return;
    // Locking both centre boxes keeps the centre fixed while further radii are typed.
    o.panels().Coordinates.TEX[0].Enabled = o.panels().Coordinates.TEX[4].Enabled = false;
    ed.DragPhase = 1;
    ed.track(TrackSlot::Press) = ed.track(TrackSlot::Centre) = TypedPoint(o.abs(0), o.abs(4));
    ed.track(TrackSlot::Radius).X = roundToLong(o.abs(1));
    CommitElement(o.cx);
}

}  // namespace

void AddCirclesTypedSlots(ToolGroupHandlers& h) {
    // The keys are SubTool numbers; circle is listed twice and tells its two uses apart itself.
    SetTypedSlots(h, {{0, circle}, {1, circle}, {2, threePointCircle}, {3, arc}, {4, ellipse}, {5, ring}, {6, concentric}});
}
