// A page with every element kind, laid out like a small distribution-line drawing: used by
// the fixture render and the canvas panel test.
#pragma once

#include "painter_test_support.h"
#include "support/page_door.h"

namespace painter_test {

inline ElementRecord ellipse(WorldPoint c, int rx, int ry, std::uint32_t color, int fillStyle = 1,
                             std::uint32_t fill = 0) {
    ElementRecord e;
    e.Kind = ElementKind::Ellipse;
    e.LineColor = color;
    e.LineWidth = 1;
    e.FillStyle = std::int16_t(fillStyle);
    e.FillColor = fill;
    const int k = ry * 4 / 3;
    e.Points = {c, {c.X + rx, c.Y}, {c.X + rx, c.Y + k}, {c.X - rx, c.Y + k}, {c.X - rx, c.Y},
                {c.X - rx, c.Y - k}, {c.X + rx, c.Y - k}, {c.X + rx, c.Y}};
    return e;
}

inline ElementRecord arc(WorldPoint c, int r, WorldPoint from, WorldPoint to, std::uint32_t color, int fillStyle,
                         std::uint32_t fill = 0) {
    ElementRecord e = circle(c, r, color, fillStyle);
    e.Kind = ElementKind::Arc;
    e.FillColor = fill;
    e.Points.push_back(from);
    e.Points.push_back(to);
    return e;
}

inline ElementRecord curve(std::vector<WorldPoint> pts, std::uint32_t color, int fillStyle, std::uint32_t fill = 0) {
    ElementRecord e = line(std::move(pts), color, 1);
    e.Kind = ElementKind::Curve;
    e.FillStyle = std::int16_t(fillStyle);
    e.FillColor = fill;
    return e;
}

inline ElementRecord rectangle(WorldPoint a, WorldPoint b, std::uint32_t color) {
    ElementRecord e = line({a, b}, color, 1);
    e.Kind = ElementKind::Rectangle;
    e.Box = {std::min(a.X, b.X), std::max(a.Y, b.Y), std::max(a.X, b.X), std::min(a.Y, b.Y)};
    return e;
}

// A square frame: an outer and an inner ring of five points each, the inner one a hole.
inline ElementRecord ringBox(WorldPoint c, int outer, int inner, std::uint32_t color, std::uint32_t fill) {
    ElementRecord e = box({c.X - outer, c.Y + outer}, {c.X + outer, c.Y - outer}, 0, fill, color);
    const WorldPoint a{c.X - inner, c.Y + inner}, b{c.X + inner, c.Y - inner};
    for (WorldPoint p : {a, WorldPoint{b.X, a.Y}, b, WorldPoint{a.X, b.Y}, a}) e.Points.push_back(p);
    e.AuxValue = 5.0;
    return e;
}

// A fill: a pentagon outline with an elliptic and a square hole.
inline ElementRecord fillWithHoles(WorldPoint c, int r, std::uint32_t fill, int fillStyle) {
    ElementRecord e;
    e.Kind = ElementKind::Fill;
    e.FillStyle = std::int16_t(fillStyle);
    e.FillColor = fill;
    e.LineColor = 0xFFFFFF;
    e.LineWidth = 1;
    std::vector<WorldPoint> outline;
    for (int k = 0; k <= 5; ++k) {
        const double a = 1.57079632675 + k * 6.283185307 / 5;
        outline.push_back({c.X + int(r * std::cos(a)), c.Y + int(r * std::sin(a))});
    }
    const int q = r / 4;
    const std::vector<WorldPoint> ellipseHole{{c.X - 2 * q, c.Y + q}, {c.X - q / 2, c.Y - q}};
    const std::vector<WorldPoint> squareHole{{c.X + q / 2, c.Y + q}, {c.X + 2 * q, c.Y + q}, {c.X + 2 * q, c.Y - q},
                                             {c.X + q / 2, c.Y - q}, {c.X + q / 2, c.Y + q}};
    e.Points = {{3, 4}, {1, int(outline.size())}, {2, 2}, {7, 5}, {c.X - r, c.Y + r}, {c.X + r, c.Y - r}};
    e.Points.insert(e.Points.end(), outline.begin(), outline.end());
    e.Points.insert(e.Points.end(), ellipseHole.begin(), ellipseHole.end());
    e.Points.insert(e.Points.end(), squareHole.begin(), squareHole.end());
    return e;
}

// A pole template: head, pole circle, its number text and a cross-arm line.
inline void addTemplate(Canvas& c, WorldPoint at, const QString& number) {
    ElementRecord head;
    head.Kind = ElementKind::TemplateHead;
    head.LineStyle = 4;
    head.Text = QStringLiteral("Φ190×12m");
    head.Points.assign(3, at);
    c.add(head);
    c.add(circle(at, 300, 0x000000, 0));
    c.add(line({{at.X - 700, at.Y}, {at.X + 700, at.Y}}, 0, 30));
    c.add(text(number, {at.X + 400, at.Y + 900}, 350, 0, QStringLiteral("宋体")));
    TestPageRecords(c.doc)[TestPageRecords(c.doc).Count - 3].Box = {at.X - 700, at.Y + 1250, at.X + 1500, at.Y - 300};
}

// The page, laid out in a 42000 x 29700 sheet (A3) with its origin at (0, 0).
inline void buildFixturePage(Canvas& c) {
    const std::uint32_t blue = 0xFF0000, red = 0x0000FF, green = 0x008000, brown = 0x004080, grey = 0x808080;
    c.add(rectangle({500, 29200}, {41500, 500}, 0));
    c.add(rectangle({700, 29000}, {41300, 700}, 0));
    // Lines in the five styles at three widths.
    for (int s = 0; s <= 4; ++s)
        for (int w = 0; w < 3; ++w) {
            const int y = 27500 - s * 1200 - w * 350;
            c.add(line({{1500, y}, {13500, y}}, w == 2 ? red : 0, w == 0 ? 1 : w * 40, s));
        }
    c.add(line({{1500, 20500}, {5000, 22500}, {8500, 20500}, {13500, 21800}}, blue, 25, 3));
    // Circles, arcs and ellipses.
    c.add(circle({16500, 26000}, 1500, 0, 1));
    ElementRecord solidCircle = circle({20500, 26000}, 1500, blue, 0);
    solidCircle.FillColor = 0xFFE0C0;
    c.add(solidCircle);
    c.add(circle({24500, 26000}, 1500, red, 6));
    TestPageRecords(c.doc)[TestPageRecords(c.doc).Count].FillColor = red;
    c.add(arc({28500, 26000}, 1500, {30000, 26000}, {28500, 27500}, green, 1));
    c.add(arc({32500, 26000}, 1500, {32500, 27500}, {34000, 26000}, brown, 0, 0x80FFFF));
    c.add(ellipse({37500, 26000}, 2500, 1200, blue));
    c.add(ellipse({37500, 22500}, 2500, 1200, red, 4, red));
    // Curves: one open, one closed and filled.
    c.add(curve({{15000, 21000}, {16500, 24000}, {19500, 18500}, {21000, 22000}}, green, 1));
    c.add(curve({{23000, 21000}, {24000, 24500}, {28000, 24500}, {29000, 21000}, {28000, 18500}, {24000, 18500},
                 {23000, 21000}}, brown, 0, 0xC0FFC0));
    // Boxes: plain, solid over a line, opaque, hatched, and one with a hole.
    c.add(line({{30000, 19500}, {41000, 19500}}, 0, 1));
    c.add(box({30500, 21000}, {33000, 18000}, 0, 0xA0E0FF, 0));
    c.add(box({34000, 21000}, {36500, 18000}, 10, 0xA0E0FF, 0));
    c.add(box({37500, 21000}, {40500, 18000}, 7, blue, blue));
    c.add(ringBox({4000, 14000}, 2200, 1100, 0, 0xFFC0C0));
    // Fills with holes, solid and hatched.
    c.add(fillWithHoles({10500, 14000}, 2800, 0x80C0FF, 0));
    c.add(fillWithHoles({17000, 14000}, 2800, green, 3));
    // Texts: several lines, rotated, in both faces and with style bits.
    c.add(text(QStringLiteral("10kV 线路工程\r\n施工图设计"), {21500, 16500}, 600, 0, QStringLiteral("宋体"), 0));
    c.add(text(QStringLiteral("JKLYJ-10/70\r\n新建架空线路"), {21500, 13500}, 450, 0, QStringLiteral("黑体"), 1));
    c.add(text(QStringLiteral("斜体下划线"), {21500, 11000}, 450, 0, QStringLiteral("宋体"), 2 + 4, red));
    c.add(text(QStringLiteral("旋转文字\r\n第二行"), {33000, 11000}, 500, 0.5235987756, QStringLiteral("黑体"), 0, blue));
    c.add(text(QStringLiteral("竖排90度"), {40000, 9000}, 500, 1.57079632675, QStringLiteral("宋体"), 1, brown));
    // A template group: a small run of poles with a span between them.
    for (int k = 0; k < 4; ++k) addTemplate(c, {3000 + k * 5500, 6000}, QStringLiteral("N%1").arg(k + 1));
    c.add(line({{3300, 6000}, {19200, 6000}}, grey, 20));
    c.add(rectangle({28000, 7500}, {41000, 1200}, 0));
    c.add(text(QStringLiteral("某某供电公司\r\n配电网改造工程"), {28500, 7000}, 550, 0, QStringLiteral("黑体"), 1));
}

}  // namespace painter_test
