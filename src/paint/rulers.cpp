/*
 * Turns the visible window of a ViewState into ruler ticks and paints them as two strips. The tick
 * functions take a step from the zoom, walk the window in multiples of it and convert world
 * positions to pixels through the view's transform. The paint functions call prepare first,
 * because they draw with the pen and font it sets, and take lines and labels from one tick list so
 * that the two agree.
 */
#include "paint/rulers.h"

#include "common/colorref.h"
#include "common/vb_numeric.h"

#include <QFont>
#include <QLine>

#include <cmath>

int RulerStep(int ZoomFactor) { return ZoomFactor <= 4 ? 10000 : 1000; }

namespace {

QString tickLabel(int position, double DrawingScale) {
    // Rounding to six decimals drops binary residue before the number becomes text; position 10000
    // at scale 1.5 gives 150.
    return numberText(std::nearbyint(position * DrawingScale / 100.0 * 1e6) / 1e6);
}

// Ticks are bounded so that a broken window can never make the loop run away.
constexpr int kMaxTicks = 2000;

}  // namespace

std::vector<RulerTick> HorizontalRulerTicks(const ViewState& v) {
    std::vector<RulerTick> out;
    const int t = RulerStep(v.ZoomFactor);
    const ViewTransform tr = v.transform();
    // With Left 12345, Right 47000 and step 10000 the ticks run from 10000 to 50000. The one left
    // of the window is kept because its label or half-step tick can still reach into view.
    const std::int64_t from = t * vbIntDiv(v.Window.Left, t).value_or(0);
    const std::int64_t to = t * (vbIntDiv(v.Window.Right, t).value_or(0) + 1);
    for (std::int64_t p = from; p <= to && int(out.size()) < kMaxTicks; p += t)
        out.push_back({int(p), tr.pixelsX(double(p) - tr.Left), tr.pixelsX(double(p) + t / 2.0 - tr.Left),
                       tickLabel(int(p), v.DrawingScale)});
    return out;
}

std::vector<RulerTick> VerticalRulerTicks(const ViewState& v) {
    std::vector<RulerTick> out;
    const int t = RulerStep(v.ZoomFactor);
    const ViewTransform tr = v.transform();
    // Runs downwards from a step above the top: Top 47000, Bottom 12345 and step 10000 give 50000
    // down to 0. A minor tick lies half a step above its major one here.
    const std::int64_t from = t * (vbIntDiv(v.Window.Top, t).value_or(0) + 1);
    const std::int64_t to = t * (vbIntDiv(v.Window.Bottom, t).value_or(0) - 1);
    for (std::int64_t p = from; p >= to && int(out.size()) < kMaxTicks; p -= t)
        out.push_back({int(p), tr.pixelsY(tr.Top - double(p)), tr.pixelsY(tr.Top - (double(p) + t / 2.0)),
                       tickLabel(int(p), v.DrawingScale)});
    return out;
}

namespace {

// The painter's pen and font stay changed after the call; nothing here saves or restores them.
void prepare(QPainter& p, QSize size, const QColor& background) {
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(QRect(QPoint(0, 0), size), background);
    p.setPen(colorFromRef(kRulerColor));
    QFont f = p.font();
    f.setPixelSize(10);
    p.setFont(f);
}

}  // namespace

void PaintHorizontalRuler(QPainter& p, const ViewState& v, QSize size, const QColor& background) {
    prepare(p, size, background);
    std::vector<QLine> lines;
    const auto ticks = HorizontalRulerTicks(v);
    for (const RulerTick& k : ticks) {
        lines.emplace_back(k.pixel, 0, k.pixel, 15);
        lines.emplace_back(k.minorPixel, 0, k.minorPixel, 8);
    }
    p.drawLines(lines.data(), int(lines.size()));
    for (const RulerTick& k : ticks)
        p.drawText(QRect(k.pixel + 1, 2, 40, 20), Qt::AlignLeft | Qt::AlignTop, k.label);
}

void PaintVerticalRuler(QPainter& p, const ViewState& v, QSize size, const QColor& background) {
    prepare(p, size, background);
    std::vector<QLine> lines;
    const auto ticks = VerticalRulerTicks(v);
    for (const RulerTick& k : ticks) {
        lines.emplace_back(15, k.pixel, 26, k.pixel);
        lines.emplace_back(20, k.minorPixel, 26, k.minorPixel);
    }
    p.drawLines(lines.data(), int(lines.size()));
    for (const RulerTick& k : ticks) p.drawText(QRect(3, k.pixel, 40, 20), Qt::AlignLeft | Qt::AlignTop, k.label);
}
