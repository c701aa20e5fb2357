// Grip editing of circles (side grips of their frame), arcs (end grips and the middle grip)
// and ellipses (the four ends of their axes).
#include "common/vb_numeric.h"
#include "editing/edit_tool.h"
#include "editing/editing_state.h"
#include "editing/picking.h"
#include "editing/selection.h"
#include "editing/shape_builders.h"
#include "model/geometry.h"

#include <cmath>

namespace {

// GripsShown means the grips are drawn but none is held, GripDragging that one is. A circle starts
// at GripDragging at once; arcs and ellipses start at GripsShown and move on in grabGrip.
enum GripPhase : int { GripIdle = 0, GripDragging = 1, GripsShown = 2 };
// Grips 3 and 4 share their numbers with the arc's end points, so one index serves both
// DivisionPoints and the record. Grip 5 is derived from the middle angle. Slots 1 and 2 stay zero
// points, which are not drawn.
constexpr int kArcGrips = 5, kStartGrip = 3, kEndGrip = 4, kMiddleGrip = 5;
constexpr int kAxisGrips = 4;

WorldPoint onCircle(WorldPoint c, double r, double angle) {
    return roundedPoint(c.X + r * std::cos(angle), c.Y + r * std::sin(angle));
}

// Selection[0] is the record as it was before the edit; the edited shape goes to Selection[1].
void eraseUnedited(EditorContext& cx, EditState& es) {
    PaintInColor(cx, cx.ed.Selection[0], kEraseColor);
    es.erased = true;
}

// One slot more than count, because grips are numbered from 1; that leaves GrabbedVertex 0 free to
// mean that none is held.
void setGrips(EditingState& ed, int count) {
    ed.DivisionCount = count;
    ed.DivisionPoints.assign(std::size_t(count) + 1, WorldPoint{});
}

std::vector<WorldPoint> grips(const EditingState& ed) { return GripList(ed.DivisionPoints, ed.DivisionCount); }

// Arc and ellipse moves look for the grip under the cursor when a drag begins.
bool grabGrip(EditorContext& cx) {
    EditingState& ed = cx.ed;
    // The search runs only while no grip is held, so a held grip stays held when the cursor leaves
    // it. A miss keeps the phase, and the next move searches again.
    if (ed.DragPhase == GripsShown) {
        FindDivisionPointAtCursor(cx);
        if (ed.GrabbedVertex == 0) return false;
        ed.DragPhase = GripDragging;
    }
    return ed.DragPhase == GripDragging && ed.GrabbedVertex > 0;
}

// RotatePoints works on a record, so the point travels in a record of its own with the index range
// 0 to 0.
void turn(WorldPoint& p, WorldPoint c, double angle) {
    ElementRecord one;
    one.Points = {p};
    RotatePoints(one, c, 0, 0, angle);
    p = one.Points[0];
}

}  // namespace

void StartCircleEdit(EditorContext& cx, EditState& es) {
    EditingState& ed = cx.ed;
    ed.DragPhase = GripDragging;
    ComputeSelectionBox(cx, 0);
    eraseUnedited(cx, es);
    // The fill is dropped on a copy, so Selection[1] keeps its own.
    ElementRecord ghost = ed.Selection[1];
    ghost.FillStyle = FillStyleCode::Transparent;
    ShowGhost(cx, es.marks, ghost);
    int style = FrameStyleCode::SidesOnly;
    DrawSelectionFrame(cx, style, DrawModeCode::Mask);
}

void CircleGripMove(EditorContext& cx, EditState& es) {
    EditingState& ed = cx.ed;
    // Only handles 4 to 7 resize the circle; a move with another handle changes nothing.
    if (ed.DragPhase == GripIdle || ed.HandleUnderCursor < 4 || ed.HandleUnderCursor > 7) return;
    const WorldPoint centreHandle = ed.Handles[8];
    if (ed.BandFirstMove == kBandFirstMoveFresh) {
        // The view scrolled and the page was repainted: nothing of the edit is on the canvas.
        ForgetMarks(es.marks);
        eraseUnedited(cx, es);
    }
    // The old ghost and frame come off before the radius changes. After ForgetMarks no ghost is
    // remembered, and this does nothing.
    HideGhost(cx, es.marks);
    if (cx.FrameStyle() != 0) {
        int erase = cx.FrameStyle() + FrameStyleCode::EraseOffset;
        DrawSelectionFrame(cx, erase, DrawModeCode::Mask);
    }
    ElementRecord& w = cx.doc.WorkElement;
    const std::int32_t r = roundToLong(PointDistance(centreHandle, ed.track(TrackSlot::Cursor)));
    ed.track(TrackSlot::Radius).X = r;
    // PointCount is the index of the last point, not how many there are, so 0 already means that
    // Points[0] exists.
    ed.track(TrackSlot::Centre) = ed.Selection[0].PointCount() >= 0 ? ed.Selection[0].Points[0] : WorldPoint{};
    SetEllipseBox(cx);
    w.Box = ComputeElementBox(w, cx.doc.SheetExtent);
    ed.Selection[1] = w;
    ComputeSelectionBox(cx, 0);
    int style = FrameStyleCode::SidesOnly;
    DrawSelectionFrame(cx, style, DrawModeCode::Mask);
    ShowGhost(cx, es.marks, w);
    // With a DrawingScale of 2 and r = 250 the label reads R=5.
    cx.panels.Status.Label5[0].Caption = QStringLiteral("R=") + numberText(cx.view.DrawingScale * r / 100);
}

void StartArcEdit(EditorContext& cx, EditState& es) {
    EditingState& ed = cx.ed;
    const ElementRecord& w = cx.doc.WorkElement;
    if (w.PointCount() < 4) return;
    ed.DragPhase = GripsShown;
    setGrips(ed, kArcGrips);
    // LoopIndex holds the arc's radius, half the width between corner points 1 and 2: X values 100
    // and 500 give 200. Converting to double first keeps the subtraction from overflowing.
    es.LoopIndex = roundToLong(std::fabs(double(w.Points[1].X) - w.Points[2].X) / 2);
    ed.DivisionPoints[kStartGrip] = w.Points[3];
    ed.DivisionPoints[kEndGrip] = w.Points[4];
    ed.track(TrackSlot::ArcBendFrom) = ed.track(TrackSlot::ArcBendReference) = MidPoint(w.Points[3], w.Points[4]);
    es.ArcMiddleAngle = ArcMiddleAngle(w);
    ed.DivisionPoints[kMiddleGrip] = onCircle(w.Points[0], es.LoopIndex, es.ArcMiddleAngle);
    eraseUnedited(cx, es);
    Remark(cx, es.marks, w, grips(ed));
}

void ArcGripMove(EditorContext& cx, EditState& es) {
    EditingState& ed = cx.ed;
    ElementRecord& w = cx.doc.WorkElement;
    if (w.PointCount() < 4 || !grabGrip(cx)) return;
    const int g = ed.GrabbedVertex;
    if (g == kStartGrip || g == kEndGrip) {
        const WorldPoint c = w.Points[0];
        // Only the cursor's direction counts: on an arc of radius 200, a cursor 350 from the
        // centre still puts the end 200 out.
        const double a = DirectionAngle(c, ed.track(TrackSlot::Cursor));
        const double r = RadiusFromCorners(w.Points[1], w.Points[2]);
        w.Points[std::size_t(g)] = ed.DivisionPoints[std::size_t(g)] = onCircle(c, r, a);
        // The middle angle, the chord's midpoint and the middle grip all depend on the end just
        // moved, so they are renewed after it.
        es.ArcMiddleAngle = ArcMiddleAngle(w);
        ed.track(TrackSlot::ArcBendReference) = MidPoint(w.Points[3], w.Points[4]);
        ed.DivisionPoints[kMiddleGrip] = onCircle(c, r, es.ArcMiddleAngle);
    } else if (g == kMiddleGrip) {
        // A bend that would flip the arc or has no circle leaves it as it was.
        if (FitCircleTo3Points(cx, es.ArcMiddleAngle, es.ArcMiddleAngle)) {
            // The fit leaves its results in the BuiltCentre and ArcHandle tracks, which are read
            // only when it succeeds.
            ed.track(TrackSlot::ArcBendFrom) = ed.track(TrackSlot::BuiltCentre);
            ed.DivisionPoints[kMiddleGrip] = ed.track(TrackSlot::ArcHandle);
        }
    } else {
        return;
    }
    w.Box = ComputeElementBox(w, cx.doc.SheetExtent);
    ed.Selection[1] = w;
    Remark(cx, es.marks, w, grips(ed));
}

// Expects WorkElement unturned: only then are the side handles of its box the ends of the axes.
// Grips 1 and 2 end the horizontal axis, 3 and 4 the vertical one, before all are turned about the
// box centre. WorkElement's box is renewed on the way.
std::array<WorldPoint, 4> EllipseAxisGrips(EditorContext& cx, double AxisAngle) {
    ElementRecord& w = cx.doc.WorkElement;
    w.Box = ComputeElementBox(w, cx.doc.SheetExtent);
    const auto h = ComputeHandles(w.Box);
    std::array<WorldPoint, 4> g{h[7], h[5], h[4], h[6]};
    for (WorldPoint& p : g) turn(p, h[8], AxisAngle);
    return g;
}

void StartEllipseEdit(EditorContext& cx, EditState& es) {
    EditingState& ed = cx.ed;
    ElementRecord& w = cx.doc.WorkElement;
    if (w.PointCount() < 7) return;
    ed.DragPhase = GripsShown;
    es.AxisAngle = DirectionAngle(w.Points[1], w.Points[4]);
    setGrips(ed, kAxisGrips);
    // WorkElement lies level from here on, so that its axes can be read from its box; AxisAngle
    // keeps the turn to be put back.
    RotatePoints(w, w.Points[0], 0, 7, -es.AxisAngle);
    const auto g = EllipseAxisGrips(cx, es.AxisAngle);
    // Grows WorkElement2 when index 4 would not exist, but never shortens it.
    ed.WorkElement2.setPointCount(std::max(ed.WorkElement2.PointCount(), kAxisGrips));
    for (int k = 0; k < kAxisGrips; ++k)
        ed.WorkElement2.Points[std::size_t(k) + 1] = ed.DivisionPoints[std::size_t(k) + 1] = g[std::size_t(k)];
    eraseUnedited(cx, es);
    // This changes Selection[1] itself; the finish takes the fill from Selection[0], which still
    // has it.
    ed.Selection[1].FillStyle = FillStyleCode::Transparent;
    Remark(cx, es.marks, ed.Selection[1], grips(ed));
}

void EllipseGripMove(EditorContext& cx, EditState& es) {
    EditingState& ed = cx.ed;
    ElementRecord& w = cx.doc.WorkElement;
    if (w.PointCount() < 7 || !grabGrip(cx)) return;
    const int g = ed.GrabbedVertex;
    if (g < 1 || g > kAxisGrips) return;
    w.Box = ComputeElementBox(w, cx.doc.SheetExtent);
    const auto h = ComputeHandles(w.Box);
    const WorldPoint C = h[8];
    // A distance has no sign, so pulling either end of an axis resizes both halves and the centre
    // stays put.
    const double t = PointDistance(C, ed.track(TrackSlot::Cursor));
    double a = 0, b = 0, d = 0;
    // The two axes pull their control points in by different amounts, as the program
    // always drew them.
    if (g <= 2) {
        // The dragged axis takes the cursor's distance and the other keeps its half length from
        // the box. For a = 160 the cube root is 2, so d = 140.
        a = t;
        b = double(h[0].Y) - C.Y;
        d = a - 10 * std::cbrt(a / 20);
    } else {
        b = t;
        a = double(C.X) - h[0].X;
        d = a - 5 * std::cbrt(a / 10);
    }
    // A cubic curve whose two control points lie at height H peaks at 0.75 H, so b = 75 needs them
    // at 100.
    SetEllipsePoints(w, C, a, d, b / 0.75);
    const auto grip = EllipseAxisGrips(cx, es.AxisAngle);
    // Only the copy is turned; WorkElement stays level for the next move to measure.
    ElementRecord turned = w;
    RotatePoints(turned, ComputeHandles(w.Box)[8], 0, 7, es.AxisAngle);
    turned.Box = ComputeElementBox(turned, cx.doc.SheetExtent);
    ed.Selection[1] = turned;
    for (int k = 0; k < kAxisGrips; ++k) ed.DivisionPoints[std::size_t(k) + 1] = grip[std::size_t(k)];
    Remark(cx, es.marks, turned, grips(ed));
}
