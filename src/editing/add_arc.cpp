/*
 * Orders two points on a circle by their direction angles, fills an arc record from them, and can
 * append that record to the page through the shared WorkElement.
 */
#include "editing/add_arc.h"

#include "model/geometry.h"

#include <utility>

void MakeMinorArc(ElementRecord& arc, double radius, WorldPoint centre, WorldPoint p, WorldPoint q) {
    const double a1 = DirectionAngle(centre, p), a2 = DirectionAngle(centre, q);
    // Angles worth 90 and 0 degrees swap; 350 and 20 stay, because their difference of 330 already
    // means a 30 degree sweep across zero.
    if ((a1 > a2 && a1 - a2 < kPi) || (a2 > a1 && a2 - a1 > kPi)) std::swap(p, q);
    arc.Kind = ElementKind::Arc;
    arc.FillStyle = FillStyleCode::Transparent;
    arc.setPointCount(4);
    arc.Points[0] = centre;
    arc.Points[1] = {roundToLong(centre.X - radius), roundToLong(centre.Y + radius)};
    arc.Points[2] = {roundToLong(centre.X + radius), roundToLong(centre.Y - radius)};
    arc.Points[3] = p;
    arc.Points[4] = q;
}

int AddArc(EditorContext& cx, double radius, WorldPoint centre, WorldPoint p, WorldPoint q) {
    MakeMinorArc(cx.doc.WorkElement, radius, centre, p, q);
    return AddElementToPage(cx.doc);
}
