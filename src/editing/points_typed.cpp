// The points group's typed coordinates: the point a copy is placed at, a line between two
// points and a circle on a diameter.
#include "common/vb_numeric.h"
#include "editing/commit.h"
#include "editing/copy_array.h"
#include "editing/editing_state.h"
#include "editing/points_tool.h"
#include "editing/typed_values.h"
#include "model/geometry.h"

namespace {

void placeCopy(TypedValues& o) {
    o.ed().DragPhase = 2;
    // PlaceBufferCopy is handed no point, so the phase and the typed position are put into the
    // editing state before the call.
    o.ed().track(TrackSlot::Cursor) = TypedPoint(o.abs(0), o.abs(4));
    PlaceBufferCopy(o.cx);
}

void pointsLine(TypedValues& o) {
    const WorldPoint p = TypedPoint(o.abs(0), o.abs(4)), q = TypedPoint(o.abs(1), o.abs(5));
    // Ends less than 50 units apart add nothing; the test comes before the work element is
    // touched.
    if (PointDistance(p, q) < 50) return;
    ElementRecord& w = o.cx.doc.WorkElement;
    w.Kind = ElementKind::Line;
    // Slot 0 repeats the first end, as in the clicked line; the ends proper are slots 1 and 2.
    w.Points = {p, p, q};
    CommitElement(o.cx);
}

void circleBox(ElementRecord& w, WorldPoint c, std::int32_t r) {
    // Centre, then two opposite box corners: centre (1000, 1000) with radius 300 gives (700, 1300)
    // and (1300, 700). The sums are made in double, so they cannot overflow 32 bits here.
    w.Points = {c, TypedPoint(double(c.X) - r, double(c.Y) + r), TypedPoint(double(c.X) + r, double(c.Y) - r)};
}

void diameterCircle(TypedValues& o) {
    const WorldPoint p = TypedPoint(o.abs(0), o.abs(4)), q = TypedPoint(o.abs(1), o.abs(5));
    const double d = PointDistance(p, q);
    if (d < 50) return;
    EditingState& ed = o.ed();
    ed.track(TrackSlot::Radius).X = roundToLong(d / 2);
    ed.track(TrackSlot::Centre) = MidPoint(p, q);
    ElementRecord& w = o.cx.doc.WorkElement;
    w.Kind = ElementKind::Circle;
    circleBox(w, ed.track(TrackSlot::Centre), ed.track(TrackSlot::Radius).X);
    CommitElement(o.cx);
}

}  // namespace

void AddPointsTypedSlots(ToolGroupHandlers& h) {
    // The keys are sub-tool numbers.
    SetTypedSlots(h, {{0, placeCopy}, {3, pointsLine}, {4, diameterCircle}});
}
