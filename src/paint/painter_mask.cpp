// The mask mix: a record drawn as a plain copy, then the pixels it changed ANDed with its
// colour from a copy of what was there before.
#include "paint/painter_mask.h"

#include "common/colorref.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Pixel bounds of a converted record's points (a Bezier lies within its control points;
// a text within its corners and the rectangle its first line is laid out in).
QRect pointBounds(const ElementRecord& e) {
    const bool isText = e.Kind == ElementKind::Text;
    const int first = e.Kind == ElementKind::Fill ? std::clamp(e.Points[0].Y, 1, e.PointCount() + 1) : 1;
    const int last = isText ? std::min(4, e.PointCount()) : e.PointCount();
    int l = INT_MAX, t = INT_MAX, r = INT_MIN, b = INT_MIN;
    for (int i = first; i <= last; ++i) {
        const WorldPoint& q = e.Points[std::size_t(i)];
        l = std::min(l, q.X);
        r = std::max(r, q.X);
        t = std::min(t, q.Y);
        b = std::max(b, q.Y);
    }
    if (l > r) return {};
    QRect out(QPoint(l, t), QPoint(r, b));
    if (isText && e.PointCount() >= 9) {
        const int h = std::max(e.Points[8].X, 2);
        const QPoint p1(e.Points[1].X, e.Points[1].Y);
        // An upright text is clipped to its layout rectangle; a turned one may overhang its
        // corners by about a character.
        if (e.Points[9].X == 0) {
            const QPoint far(int(std::nearbyint(p1.x() + 1.5 * std::nearbyint(e.Points[5].X * 1.2))),
                             int(std::nearbyint(p1.y() - 1.5 * e.Points[5].Y)));
            return QRect(p1, far).normalized();
        }
        out.adjust(-h, -h, h, h);
    }
    return out;
}

// Qt hands a raster-operation run of more spans than this to its thread pool.
constexpr int kSerialSpans = 95;
// The length in pixels of the chords a circle's outline is followed along for the mask mix.
constexpr double kEdgePiece = 16;
// What listing, copying and mixing one more box costs, in pixels copied and mixed: a
// slanting edge's boxes are as tall as balances that against the width a row more adds.
constexpr double kBoxCost = 32;

int boxRing(const ElementRecord& e) {
    if (const double* d = std::get_if<double>(&e.AuxValue); d && std::isfinite(*d) && std::fabs(*d) < 1.0e9)
        return int(std::nearbyint(*d));
    return 1;
}

// A solid fill without outline of a shape that crosses a row at most a few times makes
// no more spans than its rows times half its edges that are not level: one of few rows
// is mixed at once.
bool serialFill(const ElementRecord& e, const QBrush& brush, const QRect& area) {
    if (brush.style() != Qt::SolidPattern) return false;
    int spansPerRow = 0;
    if (e.Kind == ElementKind::Rectangle || e.Kind == ElementKind::Circle) spansPerRow = 1;
    else if (e.Kind == ElementKind::Box && boxRing(e) < 2) {
        // A row crosses each edge that is not level at most once, and an odd-even fill
        // spans from one crossing to the next: boxes drawn square make one span a row.
        const int n = e.PointCount();
        int slanting = 0;
        for (int i = 1; i <= n; ++i)
            if (e.Points[std::size_t(i)].Y != e.Points[std::size_t(i % n + 1)].Y) ++slanting;
        spansPerRow = std::max(1, slanting / 2);
    }
    return spansPerRow > 0 && (long long)area.height() * spansPerRow <= kSerialSpans;
}

// A solid outline one pixel wide inks no more pixels than its edges are long, counted the
// longer way, and one at each end of every edge. An outline as short as that makes too few
// spans for the thread pool.
bool serialOutline(const ElementRecord& e, const QPen& pen, const QBrush& brush) {
    if (brush.style() != Qt::NoBrush || pen.style() != Qt::SolidLine || pen.width() > 1) return false;
    const int n = e.PointCount();
    long long pixels = 0;
    auto edge = [&](const WorldPoint& a, const WorldPoint& b) {
        pixels += std::max(std::llabs((long long)b.X - a.X), std::llabs((long long)b.Y - a.Y)) + 2;
    };
    if (e.Kind == ElementKind::Line || (e.Kind == ElementKind::Box && boxRing(e) < 2)) {
        for (int i = 2; i <= n; ++i) edge(e.Points[std::size_t(i - 1)], e.Points[std::size_t(i)]);
        if (e.Kind == ElementKind::Box && n >= 2) edge(e.Points[std::size_t(n)], e.Points[1]);
    } else if (e.Kind == ElementKind::Rectangle && n >= 2) {
        const WorldPoint a = e.Points[1], c = e.Points[2];
        edge(a, {c.X, a.Y});
        edge({c.X, a.Y}, c);
        edge(c, {a.X, c.Y});
        edge({a.X, c.Y}, a);
    } else {
        return false;
    }
    return n >= 2 && pixels <= kSerialSpans;
}

}  // namespace

void MaskMixer::draw() {
    const ElementRecord& e = cx_.state.PaintElement;
    const bool text = e.Kind == ElementKind::Text;
    const QPen pen = p_.pen();
    const QBrush brush = p_.brush();
    if (!text && brush.style() != Qt::NoBrush) pass(Qt::NoPen, brush, e.FillColor);
    if (text || pen.style() != Qt::NoPen) pass(pen, Qt::NoBrush, e.LineColor);
    p_.setPen(pen);
    p_.setBrush(brush);
}

void MaskMixer::pass(const QPen& pen, const QBrush& brush, std::uint32_t color) {
    if (color == 0xFFFFFF) return;
    p_.setPen(pen);
    p_.setBrush(brush);
    if (color == 0) {
        DrawElement(cx_, p_);
        return;
    }
    const ElementRecord& e = cx_.state.PaintElement;
    const bool uprightText = e.Kind == ElementKind::Text && e.PointCount() >= 9 && e.Points[9].X == 0;
    // A pen reaches half its width beyond the points (round caps and joins); a pixel
    // more covers the rounding.
    const int margin = uprightText ? 0 : pen.style() == Qt::NoPen ? 1 : pen.width() / 2 + 1;
    const QRect area = pointBounds(e).adjusted(-margin, -margin, margin, margin) & target_.rect();
    if (area.isEmpty()) return;
    // An area of fewer pixels than Qt's threshold cannot make a long run: the raster
    // operation does the mix at once (not for hatches, whose gaps it would blacken).
    if ((area.width() * area.height() <= kSerialSpans && e.Kind != ElementKind::Text &&
         (brush.style() == Qt::NoBrush || brush.style() == Qt::SolidPattern)) ||
        serialFill(e, brush, area) || serialOutline(e, pen, brush)) {
        applyDrawMode(p_, DrawModeCode::Mask);
        DrawElement(cx_, p_);
        applyDrawMode(p_, DrawModeCode::CopyPen);
        return;
    }
    // A plain outline touches only the pixels along its edges: the copy and the mix
    // cover the box of each edge, grown by the pen's reach, when those are smaller than
    // the whole area. Boxes that overlap mix a pixel twice, which gives the same colour.
    if (brush.style() == Qt::NoBrush) edgeAreas(e, margin, area);
    // A text inks only its glyphs: a short one leaves most of its rectangle alone.
    const QRgb mask = colorFromRef(color).rgb() | 0xFF000000u;
    // A band of a picture painted on several threads mixes only its own rows: the others
    // may be changing meanwhile.
    const QRect band = cx_.surface.band;
    const QRect within = band.isNull() ? area : area & band;
    if (uprightText) {
        // A text drawn before in this layout has its ink kept as runs of pixels: those
        // are mixed straight away, with no copy and no glyphs.
        if (MaskTextFromStamp(cx_, p_, e, target_, within, mask)) return;
        const QRect ink = TextInkBounds(cx_, e) & area;
        if (ink.isEmpty()) return;
        areas_.push_back(ink);
    }
    if (!band.isNull()) {
        // Boxes that all miss the band hold all the ink: none of it falls in the band.
        const bool boxes = !areas_.empty();
        std::erase_if(areas_, [&](QRect& r) { return (r &= band).isEmpty(); });
        if ((boxes && areas_.empty()) || within.isEmpty()) {
            areas_.clear();
            return;
        }
    }
    if (areas_.empty()) areas_.push_back(within);
    std::size_t at = 0;
    for (const QRect& r : areas_) at += std::size_t(r.width()) * std::size_t(r.height());
    // The copy only grows: what it held before is written over before it is read.
    if (kept_.size() < at) kept_.resize(at);
    // Rows are reached from the first one: a scan line asked for per row would check for
    // a shared image every time.
    pixels_ = target_.bits();
    stride_ = target_.bytesPerLine();
    at = 0;
    for (const QRect& r : areas_) at = copyArea(r, at);
    // Shapes lie within their points' bounds and the pen's reach; a text is clipped to
    // the area the copy covers (one that would overrun its rectangle is cut there, as
    // the painter cuts it elsewhere).
    const bool text = e.Kind == ElementKind::Text;
    if (text) p_.setClipRect(within);
    cx_.state.mixerClip = text;
    DrawElement(cx_, p_);
    cx_.state.mixerClip = false;
    if (text && band.isNull()) p_.setClipping(false);
    else if (text) p_.setClipRect(band);
    at = 0;
    for (const QRect& r : areas_) at = mixArea(r, at, mask);
    areas_.clear();
}

// The boxes of the edges of a line, box or rectangle outline, grown by margin, in
// areas_ when together they hold fewer pixels than the whole area; otherwise nothing.
void MaskMixer::edgeAreas(const ElementRecord& e, int margin, const QRect& area) {
    const long long whole = (long long)area.width() * area.height();
    long long sum = 0;
    // A pen inks no pixel further from its edge than half its width and the pixel's own
    // half diagonal; margin is half the width and a pixel, so half a pixel more leaves
    // room for the rounding. A pen of one pixel reaches a diagonal pixel past its ends.
    // The program's own dashes end on whole pixels, up to half a diagonal off the edge.
    const bool ownDashes = e.Kind == ElementKind::Line && e.LineStyle >= 1 && e.LineStyle <= 4;
    const bool thin = cx_.state.LinePen.width() <= 1 || e.LineWidth <= 1;
    const double reach = margin + (ownDashes ? 1.5 : thin ? 1.0 : 0.5);
    const QRect image = target_.rect();
    auto keep = [&](const QRect& r) {
        if (r.isEmpty()) return;
        sum += (long long)r.width() * r.height();
        areas_.push_back(r);
    };
    // The pixels within reach of an edge, either way: a level or upright edge is one box
    // (its points are whole pixels, so its rows are exact);
    // a slanting one is a box for every few rows (the flatter, the fewer), as wide as the
    // band within reach of the edge's line is on those rows, and no wider than the edge's
    // box grown by reach.
    auto edgeRows = [&](double x0, double y0, double x1, double y1) {
        const auto c = [](double v) { return std::clamp(v, -1.0e8, 1.0e8); };
        x0 = c(x0), y0 = c(y0), x1 = c(x1), y1 = c(y1);
        if (y0 > y1) {
            std::swap(x0, x1);
            std::swap(y0, y1);
        }
        // A level or upright edge between whole pixels inks no further from it, either way,
        // than half its pen's width: margin leaves a pixel to spare.
        if (x0 == x1 || y0 == y1) {
            keep(QRect(QPoint(int(std::floor(std::min(x0, x1))) - margin, int(std::floor(y0)) - margin),
                       QPoint(int(std::ceil(std::max(x0, x1))) + margin, int(std::ceil(y1)) + margin)) &
                 image);
            return;
        }
        const int top = int(std::floor(y0 - reach)), bottom = int(std::ceil(y1 + reach));
        const int left = int(std::floor(std::min(x0, x1) - reach)), right = int(std::ceil(std::max(x0, x1) + reach));
        const double slope = (x1 - x0) / (y1 - y0);
        const double halfWidth = reach * std::sqrt(1 + slope * slope);
        const int first = std::max(top, image.top()), last = std::min(bottom, image.bottom());
        const int leftmost = std::max(left, image.left()), rightmost = std::min(right, image.right());
        const int rows = std::clamp(int(std::lround(std::sqrt(kBoxCost / std::fabs(slope)))), 1, 16);
        for (int y = first; y <= last; y += rows) {
            const int y2 = std::min(y + rows - 1, last);
            const double xa = x0 + slope * (y - y0), xb = x0 + slope * (y2 - y0);
            const int l = std::max(int(std::floor(std::min(xa, xb) - halfWidth)), leftmost);
            const int r = std::min(int(std::ceil(std::max(xa, xb) + halfWidth)), rightmost);
            if (l > r) continue;
            sum += (long long)(r - l + 1) * (y2 - y + 1);
            areas_.emplace_back(l, y, r - l + 1, y2 - y + 1);
        }
    };
    // An ellipse is followed along chords of its own, a box for every few rows as wide as
    // the chord is on the rows within reach (a row further on, for the rounding), grown by
    // reach: Qt's outline of a flat ellipse strays from the true curve, so these keep the
    // reach found safe for it.
    auto chordRows = [&](double x0, double y0, double x1, double y1, int reach) {
        constexpr int kChordRows = 4;
        if (y0 > y1) {
            std::swap(x0, x1);
            std::swap(y0, y1);
        }
        const int top = int(std::floor(y0)) - reach, bottom = int(std::ceil(y1)) + reach;
        if (x0 == x1 || y0 == y1) {
            keep(QRect(QPoint(int(std::floor(std::min(x0, x1))) - reach, top),
                       QPoint(int(std::ceil(std::max(x0, x1))) + reach, bottom)) &
                 image);
            return;
        }
        const double slope = (x1 - x0) / (y1 - y0);
        const int first = std::max(top, image.top()), last = std::min(bottom, image.bottom());
        for (int y = first; y <= last; y += kChordRows) {
            const int y2 = std::min(y + kChordRows - 1, last);
            const double ya = std::clamp(double(y - reach - 1), y0, y1), yb = std::clamp(double(y2 + reach + 1), y0, y1);
            const double xa = x0 + slope * (ya - y0), xb = x0 + slope * (yb - y0);
            const int l = std::max(int(std::floor(std::min(xa, xb))) - reach, image.left());
            const int r = std::min(int(std::ceil(std::max(xa, xb))) + reach, image.right());
            if (l > r) continue;
            sum += (long long)(r - l + 1) * (y2 - y + 1);
            areas_.emplace_back(l, y, r - l + 1, y2 - y + 1);
        }
    };
    auto edge = [&](const WorldPoint& a, const WorldPoint& b) { edgeRows(a.X, a.Y, b.X, b.Y); };
    const int n = e.PointCount();
    if (e.Kind == ElementKind::Line) {
        for (int i = 2; i <= n; ++i) edge(e.Points[std::size_t(i - 1)], e.Points[std::size_t(i)]);
    } else if (e.Kind == ElementKind::Box) {
        // Every ring closes on its first point; an edge from the last point to the first
        // covers the single ring, and the edges between rings are spare, never missing.
        for (int i = 2; i <= n; ++i) edge(e.Points[std::size_t(i - 1)], e.Points[std::size_t(i)]);
        if (n >= 2) edge(e.Points[std::size_t(n)], e.Points[1]);
        if (const int ring = boxRing(e); ring >= 2)
            for (int first = 1; first + ring - 1 <= n; first += ring)
                edge(e.Points[std::size_t(first + ring - 1)], e.Points[std::size_t(first)]);
    } else if (e.Kind == ElementKind::Rectangle && n >= 2) {
        const WorldPoint a = e.Points[1], c = e.Points[2], b{c.X, a.Y}, d{a.X, c.Y};
        edge(a, b);
        edge(b, c);
        edge(c, d);
        edge(d, a);
    } else if ((e.Kind == ElementKind::Circle || (e.Kind == ElementKind::Arc && e.FillStyle == FillStyleCode::Transparent)) &&
               n >= 2) {
        // An ellipse (an arc is part of one) lies along the chords of a polygon drawn in it,
        // no further from them than their sagitta.
        const QRectF box(QRect(QPoint(e.Points[1].X, e.Points[1].Y), QPoint(e.Points[2].X, e.Points[2].Y)).normalized());
        const double rx = box.width() / 2, ry = box.height() / 2, r = std::max(rx, ry);
        constexpr double kPi = 3.14159265358979323846;
        const int sides = std::clamp(int(std::ceil(2 * kPi * r / kEdgePiece)), 8, 1024);
        const int chordReach = margin + 2 + int(std::ceil(r * (1 - std::cos(kPi / sides))));
        const QPointF c = box.center();
        QPointF from(c.x() + rx, c.y());
        for (int k = 1; k <= sides; ++k) {
            const double a = 2 * kPi * k / sides;
            const QPointF to(c.x() + rx * std::cos(a), c.y() + ry * std::sin(a));
            chordRows(from.x(), from.y(), to.x(), to.y(), chordReach);
            from = to;
        }
    } else {
        return;
    }
    if (sum >= whole) areas_.clear();
}


// Rows are done four pixels at a time (most are a few pixels wide: a call to copy each
// would cost more than the copy); a row's last four end at its end, over pixels done
// already, which doing again leaves as they are.
std::size_t MaskMixer::copyArea(const QRect& r, std::size_t at) {
    const int w = r.width();
    for (int y = r.top(); y <= r.bottom(); ++y, at += std::size_t(w)) {
        const QRgb* from = row(y) + r.left();
        QRgb* to = &kept_[at];
#if defined(__SSE2__)
        if (w >= 4) {
            auto four = [&](int x) {
                _mm_storeu_si128(reinterpret_cast<__m128i*>(to + x),
                                 _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + x)));
            };
            for (int x = 0; x + 4 <= w; x += 4) four(x);
            if (w % 4) four(w - 4);
            continue;
        }
#endif
        for (int x = 0; x < w; ++x) to[x] = from[x];
    }
    return at;
}

// A pixel the drawing changed becomes what was there AND the colour.
std::size_t MaskMixer::mixArea(const QRect& r, std::size_t at, QRgb mask) {
    const int w = r.width();
    for (int y = r.top(); y <= r.bottom(); ++y, at += std::size_t(w)) {
        QRgb* now = row(y) + r.left();
        const QRgb* was = &kept_[at];
#if defined(__SSE2__)
        if (w >= 4) {
            const __m128i m = _mm_set1_epi32(int(mask));
            auto four = [&](int x) {
                const __m128i drawn = _mm_loadu_si128(reinterpret_cast<const __m128i*>(now + x));
                const __m128i before = _mm_loadu_si128(reinterpret_cast<const __m128i*>(was + x));
                const __m128i same = _mm_cmpeq_epi32(drawn, before);
                // Most of the area is pixels the drawing left alone.
                if (_mm_movemask_epi8(same) == 0xFFFF) return;
                const __m128i mixed = _mm_and_si128(before, m);
                _mm_storeu_si128(reinterpret_cast<__m128i*>(now + x),
                                 _mm_or_si128(_mm_and_si128(same, drawn), _mm_andnot_si128(same, mixed)));
            };
            for (int x = 0; x + 4 <= w; x += 4) four(x);
            if (w % 4) four(w - 4);
            continue;
        }
#endif
        for (int x = 0; x < w; ++x) now[x] = now[x] != was[x] ? (was[x] & mask) : now[x];
    }
    return at;
}
