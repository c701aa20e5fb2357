/*
 * Turns boxes, centres and cursor positions into the point layouts of outlines, ellipses, arcs and
 * trapezoids. The overloads that take an EditorContext work on WorkElement and exchange centres,
 * radii and handles with the tools through track slots, while the others touch just the record
 * they are given. The drag functions expect the cursor or end slot to be set first, and they also
 * write the radius or base lengths into the cursor label.
 */
#include "editing/shape_builders.h"

#include "common/vb_numeric.h"
#include "editing/editing_state.h"
#include "editing/selection.h"
#include "model/geometry.h"

#include <cmath>

namespace {

// Grows the list as far as index i, so a builder can write into a record that is still short. A
// later growth may move the storage, so the reference is for immediate use.
WorldPoint& at(ElementRecord& e, int i) {
    if (i > e.PointCount()) e.setPointCount(i);
    return e.Points[std::size_t(i)];
}

QString radiusText(const EditorContext& cx, double r) {
    return QStringLiteral("R=") + numberText(cx.view.DrawingScale * r / 100);
}

}  // namespace

void BoxToPolyline(ElementRecord& e) {
    // Both corners are copied out before Points is replaced. With no second point the outline
    // collapses onto the first one.
    const WorldPoint a = e.PointCount() >= 1 ? e.Points[1] : WorldPoint{};
    const WorldPoint b = e.PointCount() >= 2 ? e.Points[2] : a;
    e.Kind = ElementKind::Line;
    e.Points = {a, a, {b.X, a.Y}, b, {a.X, b.Y}, a};
}


void SetEllipseBox(ElementRecord& e, WorldPoint c, double r, double q) {
    // The longer half axis equals r in both branches: r = 100 gives 100 by 50 for q = 0.5 and 50
    // by 100 for q = 2.
    double hw = r, hh = q * r;
    if (q <= 1) {
        at(e, 0) = c;
    } else {
        hw = r / q;
        hh = r;
    }
    at(e, 1) = roundedPoint(c.X - hw, c.Y + hh);
    at(e, 2) = roundedPoint(c.X + hw, c.Y - hh);
}

void SetEllipseBox(EditorContext& cx) {
    SetEllipseBox(cx.doc.WorkElement, cx.ed.track(TrackSlot::Centre), cx.ed.track(TrackSlot::Radius).X, 1);
}

void SetEllipsePoints(ElementRecord& e, WorldPoint c, double a, double d, double k) {
    // Called for its growth alone: the plain indexing below needs slots up to 7.
    at(e, 7);
    e.Points[1] = roundedPoint(c.X - a, c.Y);
    e.Points[2] = roundedPoint(c.X - d, c.Y + k);
    e.Points[3] = roundedPoint(c.X + d, c.Y + k);
    e.Points[4] = roundedPoint(c.X + a, c.Y);
    e.Points[5] = roundedPoint(c.X + d, c.Y - k);
    e.Points[6] = roundedPoint(c.X - d, c.Y - k);
    e.Points[7] = e.Points[1];
}

WorldPoint BoxToEllipse(ElementRecord& e) {
    // Copies, because points 1 and 2 are overwritten below. The half differences keep their sign,
    // so the centre comes out right whichever opposite corners A and B are.
    const WorldPoint A = at(e, 1), B = at(e, 2);
    const double a = (double(A.X) - B.X) / 2, b = (double(A.Y) - B.Y) / 2;
    const WorldPoint c = roundedPoint(B.X + a, B.Y + b);
    const double ha = std::fabs(a), hb = std::fabs(b);
    // Control points at this height bring each cubic half to |b| at its middle.
    const double k = hb / 0.75;
    // Pulls the control points in from the ends of the axis: ha = 80 gives 80 - 5 * 2 = 70.
    const double d = ha - 5 * std::cbrt(ha / 10);
    e.Kind = ElementKind::Ellipse;
    e.LineWidth = 1;
    e.LineColor = 0;
    e.FillStyle = FillStyleCode::Transparent;
    e.setPointCount(7);
    e.Points[0] = c;
    SetEllipsePoints(e, c, ha, d, k);
    return c;
}

void BoxToEllipse(EditorContext& cx) { cx.ed.track(TrackSlot::BuiltCentre) = BoxToEllipse(cx.doc.WorkElement); }

double ArcMiddleAngle(const ElementRecord& arc) {
    if (arc.PointCount() < 4) return 0;
    const double s = DirectionAngle(arc.Points[0], arc.Points[3]);
    const double e = DirectionAngle(arc.Points[0], arc.Points[4]);
    // An end direction below the start means the sweep passes 0. From 5.5 to 1 it is about 1.78,
    // so the middle is 6.39, brought back to about 0.11.
    const double sweep = e >= s ? e - s : e + kTwoPi - s;
    double m = s + sweep / 2;
    if (m > kTwoPi) m -= kTwoPi;
    return m;
}

bool FitCircleTo3Points(EditorContext& cx, double middleAngle, double referenceAngle) {
    EditingState& ed = cx.ed;
    ElementRecord& w = cx.doc.WorkElement;
    if (w.PointCount() < 4) return false;
    const WorldPoint from = ed.track(TrackSlot::ArcBendFrom);
    const double reach = PointDistance(from, ed.track(TrackSlot::Cursor));
    const WorldPoint handle = roundedPoint(from.X + reach * std::cos(middleAngle), from.Y + reach * std::sin(middleAngle));
    // This slot, and BuiltCentre further down, are already written when a later test returns
    // false; WorkElement is not.
    ed.track(TrackSlot::ArcHandle) = handle;
    const WorldPoint start = w.Points[3], end = w.Points[4];
    const double a = PointDistance(handle, end), b = PointDistance(end, start), c = PointDistance(handle, start);
    const double s = (a + b + c) / 2;
    // Heron's formula for the squared area, from which R = abc / (4 * area). Sides 3, 4 and 5 give
    // s = 6, square = 36 and R = 60 / 24 = 2.5.
    const double square = s * (s - a) * (s - b) * (s - c);
    // Points on one line have no circle through them (rounding can even make this negative).
    if (!(square > 0)) return false;
    const double R = a * b * c / (4 * std::sqrt(square));
    // The centre lies R back from the handle, against middleAngle. This fits the circle as long as
    // that direction is perpendicular to the chord.
    const WorldPoint centre = roundedPoint(handle.X + R * std::cos(middleAngle + kPi), handle.Y + R * std::sin(middleAngle + kPi));
    ed.track(TrackSlot::BuiltCentre) = centre;
    double phi = DirectionAngle(ed.track(TrackSlot::ArcBendReference), handle);
    if (referenceAngle == kTwoPi && phi == 0) phi = kTwoPi;
    // Directions are compared round the circle: a middle just below 2π and a handle whose
    // rounded direction is just above 0 point the same way.
    double turn = std::fmod(std::fabs(referenceAngle - phi), kTwoPi);
    if (turn > kPi) turn = kTwoPi - turn;
    if (turn > kHalfPi) return false;
    w.Points[0] = centre;
    w.Points[1] = roundedPoint(centre.X - R, centre.Y + R);
    w.Points[2] = roundedPoint(centre.X + R, centre.Y - R);
    cx.panels.Status.Label5[0].Caption = radiusText(cx, double(vbRound(R)));
    return true;
}

void DragTrapezoidVertex(EditorContext& cx) {
    EditingState& ed = cx.ed;
    ElementRecord& w = cx.doc.WorkElement;
    const int g = ed.GrabbedVertex;
    if (g < 1 || g > 4 || w.PointCount() < 5) return;
    const int partner = g == 1 ? 2 : g == 2 ? 1 : g == 3 ? 4 : 3;
    const WorldPoint c = ed.track(TrackSlot::Cursor);
    WorldPoint& pg = w.Points[std::size_t(g)];
    WorldPoint& pp = w.Points[std::size_t(partner)];
    // Must run before pg takes the cursor, since it needs the old x. Grabbed at 20, partner at
    // 100, cursor at 10: the partner goes to 110 and the middle stays 60.
    pp.X = roundToLong(double(pp.X) + pg.X - c.X);
    pp.Y = c.Y;
    pg = c;
    // Vertices 1 and 2 are partners, so dragging either one moves point 1, and its duplicates 0
    // and 5 have to follow to keep the outline closed.
    if (g <= 2) w.Points[5] = w.Points[0] = w.Points[1];
    const double s = cx.view.DrawingScale;
    cx.panels.Status.Label5[0].Caption = QStringLiteral("底边1=") + numberText(s * std::abs(double(w.Points[2].X) - w.Points[1].X) / 100) +
                     QStringLiteral("底边2=") + numberText(s * std::abs(double(w.Points[4].X) - w.Points[3].X) / 100);
}

bool DragCircleRadius(EditorContext& cx, WorldPoint C) {
    EditingState& ed = cx.ed;
    BoxRect& box = ed.Boxes[1];
    const WorldPoint E = ed.track(TrackSlot::End);
    double r = 0;
    // The strict comparisons also reject a cursor level with the centre, so r stays above 0. In
    // case 4, C.Y = 50 and E.Y = 80 give Top 80, Bottom 20 and r = 30.
    switch (ed.HandleUnderCursor) {
    case 4:
        if (!(E.Y > C.Y)) return false;
        box.Top = E.Y;
        box.Bottom = roundToLong(double(C.Y) - (double(E.Y) - C.Y));
        r = std::fabs(double(E.Y) - C.Y);
        break;
    case 5:
        if (!(E.X > C.X)) return false;
        box.Right = E.X;
        box.Left = roundToLong(double(C.X) - (double(E.X) - C.X));
        r = std::fabs(double(E.X) - C.X);
        break;
    case 6:
        if (!(E.Y < C.Y)) return false;
        box.Bottom = E.Y;
        box.Top = roundToLong(double(C.Y) - (double(E.Y) - C.Y));
        r = std::fabs(double(E.Y) - C.Y);
        break;
    case 7:
        if (!(E.X < C.X)) return false;
        box.Left = E.X;
        box.Right = roundToLong(double(C.X) - (double(E.X) - C.X));
        r = std::fabs(double(E.X) - C.X);
        break;
    default: return false;
    }
    cx.panels.Status.Label5[0].Caption = radiusText(cx, r);
    ElementRecord& w = cx.doc.WorkElement;
    at(w, 1) = {box.Left, box.Top};
    at(w, 2) = {box.Right, box.Bottom};
    w.Box = box;
    GhostElement(cx, w);
    return true;
}
