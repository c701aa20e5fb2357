#include "editing/shape_builders.h"

#include "common/vb_numeric.h"
#include "shell/geometry.h"

#include <cmath>

void BoxToPolyline(ElementRecord& e) {
    const WorldPoint a = e.PointCount() >= 1 ? e.Points[1] : WorldPoint{};
    const WorldPoint b = e.PointCount() >= 2 ? e.Points[2] : a;
    e.Kind = ElementKind::Line;
    e.Points = {a, a, {b.X, a.Y}, b, {a.X, b.Y}, a};
}

void DragTrapezoidVertex(EditorContext& cx) {
    EditingState& ed = cx.ed;
    ElementRecord& w = cx.doc.WorkElement;
    const int g = ed.GrabbedVertex;
    if (g < 1 || g > 4 || w.PointCount() < 5) return;
    const int partner = g == 1 ? 2 : g == 2 ? 1 : g == 3 ? 4 : 3;
    const WorldPoint c = ed.track(0);
    WorldPoint& pg = w.Points[std::size_t(g)];
    WorldPoint& pp = w.Points[std::size_t(partner)];
    pp.X = roundToLong(double(pp.X) + pg.X - c.X);
    pp.Y = c.Y;
    pg = c;
    if (g <= 2) w.Points[5] = w.Points[0] = w.Points[1];
    const double s = cx.view.DrawingScale;
    ed.CursorLabel = QStringLiteral("底边1=") + numberText(s * std::abs(double(w.Points[2].X) - w.Points[1].X) / 100) +
                     QStringLiteral(" 底边2=") + numberText(s * std::abs(double(w.Points[4].X) - w.Points[3].X) / 100);
}
