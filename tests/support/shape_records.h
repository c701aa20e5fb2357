// Plain drawing elements for tests, as the drawing tools would commit them: transparent,
// with the given pen width, and the first point repeated as the element's reference point.
#pragma once

#include "common/element_record.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace shapes {

inline ElementRecord line(WorldPoint a, WorldPoint b, int width) {
    ElementRecord r;
    r.Kind = ElementKind::Line;
    r.FillStyle = FillStyleCode::Transparent;
    r.LineWidth = std::int16_t(width);
    r.Points = {a, a, b};
    return r;
}

// A line whose box is already set, as a drawing read from a file holds it.
inline ElementRecord boxedLine(WorldPoint a, WorldPoint b, int width) {
    ElementRecord r = line(a, b, width);
    r.Box = {std::min(a.X, b.X), std::max(a.Y, b.Y), std::max(a.X, b.X), std::min(a.Y, b.Y)};
    return r;
}

inline ElementRecord polyline(std::vector<WorldPoint> pts, int width) {
    ElementRecord r = line(pts[0], pts[1], width);
    pts.insert(pts.begin(), pts[0]);
    r.Points = std::move(pts);
    return r;
}

inline ElementRecord box(WorldPoint a, WorldPoint b, int width) {
    ElementRecord r = polyline({a, {b.X, a.Y}, b, {a.X, b.Y}, a}, width);
    r.Kind = ElementKind::Box;
    r.AuxValue = 1.0;
    return r;
}

inline ElementRecord circle(WorldPoint c, int radius, int width) {
    ElementRecord e;
    e.Kind = ElementKind::Circle;
    e.FillStyle = FillStyleCode::Transparent;
    e.LineWidth = std::int16_t(width);
    e.Points = {c, {c.X - radius, c.Y + radius}, {c.X + radius, c.Y - radius}};
    return e;
}

// A circle whose box is already set, as a drawing read from a file holds it.
inline ElementRecord boxedCircle(WorldPoint c, int radius, int width) {
    ElementRecord e = circle(c, radius, width);
    e.Box = {c.X - radius, c.Y + radius, c.X + radius, c.Y - radius};
    return e;
}

inline ElementRecord arc(WorldPoint c, int radius, WorldPoint start, WorldPoint end, int width) {
    ElementRecord e = circle(c, radius, width);
    e.Kind = ElementKind::Arc;
    e.Points.push_back(start);
    e.Points.push_back(end);
    return e;
}

}  // namespace shapes
