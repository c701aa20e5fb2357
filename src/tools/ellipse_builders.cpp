/*
 * Turns values kept in EditingState (track points, Work6, Boxes[1], the grip under the cursor)
 * into the points of circles and ellipses. Two of the functions write WorkElement; the ellipse
 * conversion rewrites the element it is given. Y grows upwards here, so a circle's Points[1] is
 * the top left corner and Points[2] the bottom right.
 */
#include "tools/ellipse_builders.h"

#include "common/vb_numeric.h"
#include "editing/selection.h"
#include "shell/geometry.h"

#include <cmath>

void SetEllipseBox(EditorContext& cx) {
    EditingState& ed = cx.ed;
    ElementRecord& w = cx.doc.WorkElement;
    if (w.PointCount() < 2) w.setPointCount(2);
    const WorldPoint c = ed.track(4);
    const double r = ed.track(3).X, q = ed.Work6;
    // The radius is the larger half axis either way: r = 100 gives half width 100 and half height
    // 50 at q = 0.5, but 50 and 100 at q = 2.
    double hw = r, hh = q * r;
    if (q <= 1) {
        w.Points[0] = c;
    } else {
        hw = r / q;
        hh = r;
    }
    w.Points[1] = {roundToLong(c.X - hw), roundToLong(c.Y + hh)};
    w.Points[2] = {roundToLong(c.X + hw), roundToLong(c.Y - hh)};
}

void BoxToEllipse(EditorContext& cx, ElementRecord& e) {
    if (e.PointCount() < 2) e.setPointCount(2);
    // Both corners are copied because Points is replaced as a whole below.
    const WorldPoint A = e.Points[1], B = e.Points[2];
    const double a = (double(A.X) - B.X) / 2, b = (double(A.Y) - B.Y) / 2;
    const WorldPoint C{roundToLong(B.X + a), roundToLong(B.Y + b)};
    const double ax = std::abs(a), by = std::abs(b);
    // Control points at this height make each cubic half reach |b| at its middle; they sit a
    // little inside the axis ends so that the quarters meet smoothly.
    const double k = by / 0.75;
    // For ax = 80 the inset is 5 * cbrt(8) = 10, so d = 70.
    const double d = ax - 5 * std::cbrt(ax / 10);
    const auto at = [&](double x, double y) { return WorldPoint{roundToLong(C.X + x), roundToLong(C.Y + y)}; };
    e.Kind = ElementKind::Ellipse;
    e.LineWidth = 1;
    e.LineColor = 0;
    e.FillStyle = FillStyleCode::Transparent;
    e.Points = {C, at(-ax, 0), at(-d, k), at(d, k), at(ax, 0), at(d, -k), at(-d, -k), at(-ax, 0)};
    cx.ed.track(3) = C;
}

void DragCircleRadius(EditorContext& cx, WorldPoint C) {
    EditingState& ed = cx.ed;
    BoxRect& box = ed.Boxes[1];
    const WorldPoint E = ed.track(2);
    // Stays -1 while the cursor is not outward of the grip's side; box and label then keep their
    // values, and the ghost still follows.
    double r = -1;
    switch (ed.HandleUnderCursor) {
    // With C.Y = 100 and E.Y = 130, Top becomes 130, Bottom 70 and r 30; Left and Right stay.
    case 4:
        if (E.Y <= C.Y) break;
        box.Top = E.Y;
        box.Bottom = roundToLong(C.Y - (double(E.Y) - C.Y));
        r = double(E.Y) - C.Y;
        break;
    case 5:
        if (E.X <= C.X) break;
        box.Right = E.X;
        box.Left = roundToLong(C.X - (double(E.X) - C.X));
        r = double(E.X) - C.X;
        break;
    case 6:
        if (E.Y >= C.Y) break;
        box.Bottom = E.Y;
        box.Top = roundToLong(C.Y - (double(E.Y) - C.Y));
        r = double(C.Y) - E.Y;
        break;
    case 7:
        if (E.X >= C.X) break;
        box.Left = E.X;
        box.Right = roundToLong(C.X - (double(E.X) - C.X));
        r = double(C.X) - E.X;
        break;
    default: break;
    }
    if (r >= 0) ed.CursorLabel = QStringLiteral("R=") + numberText(cx.view.DrawingScale * r / 100);
    ElementRecord& w = cx.doc.WorkElement;
    if (w.PointCount() < 2) w.setPointCount(2);
    w.Points[1] = {box.Left, box.Top};
    w.Points[2] = {box.Right, box.Bottom};
    w.Box = box;
    GhostElement(cx, w);
}
