// Builders shared by the canvas tests: a page, a view with a chosen pixel scale, records.
#pragma once

#include "paint/painter.h"

#include <QApplication>
#include <QImage>

#include <memory>
#include <unordered_set>
#include <vector>

namespace painter_test {

// Fonts and widgets need an application object; a test that paints texts or builds widgets
// holds one for its duration unless the test program already runs one.
class GuiAppScope {
public:
    GuiAppScope() {
        if (!QCoreApplication::instance()) app_ = std::make_unique<QApplication>(argc_, argv_);
    }
    // Events still queued (a moved pointer) must not reach the next test's application.
    ~GuiAppScope() {
        if (app_) QCoreApplication::processEvents();
    }
    GuiAppScope(const GuiAppScope&) = delete;
    GuiAppScope& operator=(const GuiAppScope&) = delete;

private:
    int argc_ = 1;
    char name_[16] = "canvas_tests";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QApplication> app_;
};

// A canvas whose world units per pixel are fixed: pixel (0, 0) is world (0, top).
struct Canvas {
    DocumentState doc;
    ViewState view;
    ImageSurface surface;
    PainterState state;
    PaintContext cx{doc, view, surface, state};

    Canvas(QSize pixels, float unitsPerPixel, int zoom = 8) : surface(pixels) {
        view.ZoomFactor = zoom;
        view.UnitsPerPixelX = view.UnitsPerPixelY = unitsPerPixel;
        view.CanvasPixels = pixels;
        view.Window = {0, int(pixels.height() * unitsPerPixel), int(pixels.width() * unitsPerPixel), 0};
        view.PickTolerance = int(std::nearbyint(3 * unitsPerPixel));
        view.DashUnit = int(std::nearbyint(200 / unitsPerPixel));
        view.DashGap = 2 * view.DashUnit;
        surface.transform = view.transform();
    }
    int add(ElementRecord r) {
        doc.WorkElement = std::move(r);
        return AddElementToPage(doc);
    }
    const QImage& image() const { return surface.constImage(); }
    std::uint32_t at(int x, int y) const { return std::uint32_t(pixelRef(surface.constImage(), x, y)); }
    QPoint px(WorldPoint w) const { return view.transform().toPixel(w); }
};

// Visits every text layout the painter keeps: its own and those of the bands it paints
// pages in (a text crossing bands is laid out in each).
template <class Visit>
void forEachLayout(const PainterState& state, Visit visit) {
    for (const auto& [key, laidOut] : state.textLayouts) visit(key, *laidOut);
    for (const auto& band : state.bands.states)
        for (const auto& [key, laidOut] : band->textLayouts) visit(key, *laidOut);
}
// How many layouts the painter keeps, and of how many (text, font) pairs.
inline std::size_t keptLayouts(const PainterState& state) {
    std::size_t n = 0;
    forEachLayout(state, [&](const TextLayoutKey&, const LaidOutText&) { ++n; });
    return n;
}
inline std::size_t laidOutTexts(const PainterState& state) {
    std::unordered_set<TextLayoutKey, TextLayoutKeyHash> keys;
    forEachLayout(state, [&](const TextLayoutKey& key, const LaidOutText&) { keys.insert(key); });
    return keys.size();
}

inline ElementRecord line(std::vector<WorldPoint> pts, std::uint32_t color = 0, int width = 1, int style = 0) {
    ElementRecord e;
    e.Kind = ElementKind::Line;
    e.FillStyle = FillStyleCode::Transparent;
    e.LineColor = color;
    e.LineWidth = std::int16_t(width);
    e.LineStyle = std::int16_t(style);
    e.Points.push_back({});
    for (auto p : pts) e.Points.push_back(p);
    return e;
}

inline ElementRecord circle(WorldPoint c, int r, std::uint32_t color = 0, int fillStyle = 1) {
    ElementRecord e;
    e.Kind = ElementKind::Circle;
    e.FillStyle = std::int16_t(fillStyle);
    e.LineColor = color;
    e.LineWidth = 1;
    e.Points = {c, {c.X - r, c.Y + r}, {c.X + r, c.Y - r}};
    return e;
}

inline ElementRecord box(WorldPoint lt, WorldPoint rb, int fillStyle, std::uint32_t fill, std::uint32_t lineColor = 0) {
    ElementRecord e;
    e.Kind = ElementKind::Box;
    e.FillStyle = std::int16_t(fillStyle);
    e.FillColor = fill;
    e.LineColor = lineColor;
    e.LineWidth = 1;
    e.Points = {lt, lt, {rb.X, lt.Y}, rb, {lt.X, rb.Y}, lt};
    return e;
}

// A text of LineWidth lines at anchor with a character height and angle (radians).
inline ElementRecord text(const QString& s, WorldPoint anchor, int height, double angle, const QString& face,
                          int styleBits = 0, std::uint32_t color = 0) {
    ElementRecord e;
    e.Kind = ElementKind::Text;
    e.Text = s;
    e.AuxValue = face;
    e.FillStyle = FillStyleCode::Transparent;
    e.LineColor = color;
    e.LineStyle = std::int16_t(styleBits);
    e.LineWidth = std::int16_t(s.count(QLatin1Char('\r')) + 1);
    e.Points.assign(10, WorldPoint{});
    const int lines = e.LineWidth;
    // Line length in single-width units: a CJK character counts two.
    int longest = 0;
    for (const QString& l : QString(s).remove(QLatin1Char('\n')).split(QLatin1Char('\r'))) {
        int units = 0;
        for (QChar ch : l) units += ch.unicode() >= 256 ? 2 : 1;
        longest = std::max(longest, units);
    }
    const double w = longest * height / 2.0, h = lines * height + 100.0;
    e.Points[0] = e.Points[1] = anchor;
    const double c = std::cos(angle), sn = std::sin(angle);
    auto turn = [&](double dx, double dy) {
        return WorldPoint{int(std::lround(anchor.X + dx * c - dy * sn)), int(std::lround(anchor.Y + dx * sn + dy * c))};
    };
    e.Points[2] = turn(w, 0);
    e.Points[3] = turn(w, -h);
    e.Points[4] = turn(0, -h);
    e.Points[5] = {int(w), -int(h)};
    e.Points[6] = {int(std::lround(angle * 100000)), 1};
    e.Points[8] = {height, 0};
    e.Points[9] = {int(std::lround(-10 * 180 * angle / 3.1415926535)), 0};
    return e;
}

}  // namespace painter_test
