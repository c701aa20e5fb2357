// Texts on the canvas: each (text, font) is laid out once into glyph runs and kept in the
// painter's state, so a repaint only places glyphs. Upright texts go into their rectangle
// as DrawTextA put them (left and top aligned, broken at CR LF, CR or LF, clipped to the
// rectangle when they would not fit it); turned texts are drawn line by line, turned about
// each line's origin.
#include "common/colorref.h"
#include "paint/painter.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPaintEngine>
#include <QTextLayout>

#include <algorithm>
#include <climits>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

std::size_t TextLayoutKeyHash::operator()(const TextLayoutKey& k) const {
    return qHash(k.text) ^ (FontKeyHash{}(FontKey{k.fontSpec}) * 31u) ^ std::size_t(k.breakAtLineFeed);
}

namespace {

// The lines DrawTextA makes of a text: a CR LF pair, a CR or an LF ends a line.
QStringList uprightLines(const QString& text) {
    QStringList out;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n') continue;
        out << text.mid(start, i - start);
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
        start = i + 1;
    }
    out << text.mid(start);
    return out;
}

// Control characters have no glyph of their own.
QString printable(const QString& line) {
    QString out = line;
    out.removeIf([](QChar c) { return c.unicode() < 0x20; });
    return out;
}

const CachedFont& cachedFont(PainterState& st, const FontSpec& fontSpec) {
    auto it = st.fonts.find(FontKey{fontSpec});
    if (it == st.fonts.end()) {
        if (st.fonts.size() >= kFontCacheSize) st.fonts.clear();
        CachedFont made{MakeFont(fontSpec), 0};
        made.descent = QFontMetricsF(made.font).descent();
        it = st.fonts.emplace(FontKey{fontSpec}, std::move(made)).first;
    }
    return it->second;
}

std::shared_ptr<LaidOutText> layOut(PainterState& st, const QString& text, const FontSpec& fontSpec,
                                          bool breakAtLineFeed) {
    auto out = std::make_shared<LaidOutText>();
    // Fonts exist only in a GUI application; a program without one has no glyphs to show.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return out;
    const CachedFont& cached = cachedFont(st, fontSpec);
    const QFont& font = cached.font;
    out->descent = cached.descent;
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    for (const QString& raw : breakAtLineFeed ? uprightLines(text) : TextLines(text)) {
        LaidOutLine line;
        const QString shown = printable(raw);
        if (!shown.isEmpty()) {
            QTextLayout layout(shown, font);
            layout.setTextOption(option);
            layout.beginLayout();
            QTextLine l = layout.createLine();
            l.setPosition(QPointF(0, 0));
            layout.endLayout();
            line.runs = layout.glyphRuns();
            line.ascent = l.ascent();
            line.width = l.naturalTextWidth();
            line.glyphBox = QRectF(0, 0, line.width, line.ascent + out->descent);
            for (const QGlyphRun& run : line.runs) line.glyphBox |= run.boundingRect();
        }
        out->width = std::max(out->width, line.width);
        out->lines.push_back(std::move(line));
    }
    return out;
}

LaidOutText& cachedLayout(PainterState& st, const QString& text, const FontSpec& fontSpec, bool upright) {
    const bool breakAtLineFeed = upright && text.contains(u'\n');
    TextLayoutKey key{text, fontSpec, breakAtLineFeed};
    auto it = st.textLayouts.find(key);
    if (it == st.textLayouts.end()) {
        if (st.textLayouts.size() >= kTextLayoutCacheSize) st.textLayouts.clear();
        it = st.textLayouts.emplace(std::move(key), layOut(st, text, fontSpec, breakAtLineFeed)).first;
    }
    return *it->second;
}

// One laid-out line with its baseline at `baseline`.
void drawLine(QPainter& p, const LaidOutLine& line, QPointF baseline) {
    const QPointF topLeft(baseline.x(), baseline.y() - line.ascent);
    for (const QGlyphRun& run : line.runs) p.drawGlyphRun(topLeft, run);
}

// Stamps of texts larger than this many pixels a side are not made: big glyphs are few on
// a page, and drawing them costs little next to their many pixels.
constexpr int kLargestStamp = 512;

// The image a stamp may write into: an RGB32 picture (the canvas's and the previews'
// format, the one stamps are made in) that the painter paints with the raster engine
// without smoothing, in the plain mix at full opacity, without clip (but a band's) or transform, in an
// opaque solid pen, where only the glyphs' shape decides the pixels (no underline or
// strike-out line). Not one shared with another image: writing would part it from the
// painter's.
QImage* stampTarget(const QPainter& p, const FontSpec& fontSpec, const QRect& band, bool clippedBefore) {
    const QPaintEngine* engine = p.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster || !p.device() || p.device()->devType() != QInternal::Image)
        return nullptr;
    // A band's painter is clipped to the band, which the runs are cut to.
    const bool clipped = band.isNull() ? p.hasClipping() : clippedBefore;
    if (p.testRenderHint(QPainter::Antialiasing) || p.testRenderHint(QPainter::TextAntialiasing) ||
        p.compositionMode() != QPainter::CompositionMode_SourceOver || clipped ||
        p.combinedTransform().type() != QTransform::TxNone || p.opacity() != 1.0 ||
        p.pen().brush().style() != Qt::SolidPattern || p.pen().color().alpha() != 255 || fontSpec.Underline ||
        fontSpec.StrikeOut)
        return nullptr;
    auto* image = static_cast<QImage*>(p.device());
    if (image->format() != QImage::Format_RGB32) return nullptr;
    return image->isDetached() ? image : nullptr;
}

// Paints the text's lines as DrawTextRecord does, in black on white in an RGB32 image a
// margin from the rectangle's corner, and keeps the black pixels as runs.
// Anything but black or white (smoothed glyphs) or ink at the edge of the image (glyphs
// reaching past the margin) leaves the stamp unusable.
void makeStamp(LaidOutText& text, int h, double ascent) {
    TextStamp& stamp = text.stamp;
    stamp.made = true;
    const int n = int(text.lines.size());
    const int margin = 2 * h + 8;
    const double width = std::ceil(text.width) + 2 * margin, height = n * double(h) + 2 * margin;
    if (n == 0 || width > kLargestStamp || height > kLargestStamp) return;
    QImage ink(int(width), int(height), QImage::Format_RGB32);
    ink.fill(Qt::white);
    {
        QPainter q(&ink);
        q.setRenderHint(QPainter::Antialiasing, false);
        q.setRenderHint(QPainter::TextAntialiasing, false);
        q.setPen(QPen(Qt::black));
        for (int i = 0; i < n; ++i)
            drawLine(q, text.lines[std::size_t(i)], QPointF(margin, margin + double(i) * h + ascent));
    }
    std::vector<TextStampRun> runs;
    QRect box;
    // The sizes and rows are read once: the image's own accessors are calls, one per pixel.
    const int inkWidth = ink.width(), inkHeight = ink.height();
    const uchar* bits = ink.constBits();
    const qsizetype stride = ink.bytesPerLine();
    for (int y = 0; y < inkHeight; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(bits + y * stride);
        for (int x = 0; x < inkWidth;) {
#if defined(__SSE2__)
            // Four white pixels at a time: most of the picture is the margin round the glyphs.
            if (x + 4 <= inkWidth &&
                _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x)),
                                                  _mm_set1_epi32(-1))) == 0xFFFF) {
                x += 4;
                continue;
            }
#endif
            const QRgb c = row[x] & 0xFFFFFFu;
            if (c == 0xFFFFFFu) {
                ++x;
                continue;
            }
            if (c != 0 || x == 0 || y == 0 || y == inkHeight - 1) return;
            int end = x;
            while (end < inkWidth && (row[end] & 0xFFFFFFu) == 0) ++end;
            if (end == inkWidth) return;
            runs.push_back({x - margin, y - margin, end - x});
            box |= QRect(x - margin, y - margin, end - x, 1);
            x = end;
        }
    }
    // The runs of a stamp never overlap and share one colour, so they may be written in any
    // order. Kept by length, most fills of a repaint are as long as the one before: the
    // processor then foresees where each ends, which costs more than the writing when
    // lengths come in no order.
    std::stable_sort(runs.begin(), runs.end(),
                     [](const TextStampRun& a, const TextStampRun& b) { return a.length < b.length; });
    stamp.runs = std::move(runs);
    stamp.box = box;
    stamp.usable = true;
}

// The text's stamp, made at its second draw; null while the glyphs are to be drawn.
const TextStamp* readyStamp(LaidOutText& text, int h, double ascent) {
    TextStamp& stamp = text.stamp;
    if (stamp.made && !stamp.usable) return nullptr;
    if (!stamp.made) {
        // A text drawn once is never stamped: making the stamp costs more than one draw.
        if (++stamp.uprightDraws < 2) return nullptr;
        makeStamp(text, h, ascent);
        if (!stamp.usable) return nullptr;
    }
    return &stamp;
}

// Whether DrawTextRecord's loop draws every one of lines lines in rect: the stamp holds them
// all, so only then may it stand in. Worked out as the loop does: in a rectangle one pixel
// high, rounding may leave out even the first line.
bool drawsEveryLine(const QRect& rect, int lines, int h, double ascent) {
    return rect.top() + double(lines - 1) * h + ascent - ascent <= rect.bottom();
}

// Draws the text with its stamp when the stamp can stand in for the glyphs; false when the
// glyphs are to be drawn. A clipped text keeps the ink inside its rectangle, as the glyphs
// drawn under that clip do.
bool drawStamp(QPainter& p, LaidOutText& text, const FontSpec& fontSpec, const QRect& rect, double ascent,
               bool clipped, const QRect& band, bool clippedBefore) {
    if (text.stamp.made && !text.stamp.usable) return false;
    QImage* target = stampTarget(p, fontSpec, band, clippedBefore);
    if (!target) return false;
    const TextStamp* ready = readyStamp(text, fontSpec.Height, ascent);
    if (!ready) return false;
    const TextStamp& stamp = *ready;
    QRect ink = stamp.box.translated(rect.topLeft());
    if (clipped) ink &= rect;
    // Glyphs without ink, or none of it inside the clip, leave every pixel as it was.
    if (ink.isEmpty()) return true;
    // The image does not clip the stamp: one reaching off the image is drawn glyph by glyph.
    if (!target->rect().contains(ink)) return false;
    // An opaque pen over anything leaves its own colour, as the glyphs' blit does; the
    // painter writes straight into the image too, so nothing of its own is passed over.
    const QRgb colour = p.pen().color().rgba();
    uchar* bits = target->bits();
    const qsizetype stride = target->bytesPerLine();
    const int x0 = rect.left(), y0 = rect.top();
    // Runs wholly inside the band need no test of their own.
    if (!clipped && (band.isNull() || band.contains(ink))) {
        for (const TextStampRun& r : stamp.runs)
            std::fill_n(reinterpret_cast<QRgb*>(bits + (y0 + r.y) * stride) + x0 + r.x, r.length, colour);
        return true;
    }
    // Runs relative to the rectangle's top-left: the clip (the rectangle, the band or both)
    // likewise.
    QRect clip = clipped ? rect : ink;
    if (!band.isNull()) clip &= band;
    clip.translate(-x0, -y0);
    const int left = clip.left(), right = clip.right() + 1, top = clip.top(), bottom = clip.bottom();
    for (const TextStampRun& r : stamp.runs) {
        if (r.y < top || r.y > bottom) continue;
        const int from = std::max(r.x, left), to = std::min(r.x + r.length, right);
        if (from < to) std::fill_n(reinterpret_cast<QRgb*>(bits + (y0 + r.y) * stride) + x0 + from, to - from, colour);
    }
    return true;
}

// The font a text record is laid out in: the painter turns the text, and the layout is the
// same at any angle.
FontSpec layoutFontSpec(const ElementRecord& e) {
    FontSpec fontSpec = TextFontSpec(e, e.Points[8].X);
    fontSpec.Escapement = 0;
    return fontSpec;
}

// The rectangle in device pixels an upright text record's lines are laid out from.
QRect uprightTextRect(const ElementRecord& e) {
    const auto& pt = e.Points;
    const int W = RoundToPixel(pt[5].X * 1.2);
    const QPoint p1(pt[1].X, pt[1].Y);
    return QRect(p1, QPoint(RoundToPixel(p1.x() + 1.5 * W), RoundToPixel(p1.y() - 1.5 * pt[5].Y))).normalized();
}

}  // namespace

QRect TextInkBounds(PaintContext& cx, const ElementRecord& e) {
    if (e.PointCount() < 9 || e.Points[9].X != 0) return {};
    const FontSpec fontSpec = layoutFontSpec(e);
    const LaidOutText& text = cachedLayout(cx.state, e.Text, fontSpec, true);
    const int h = fontSpec.Height;
    const QRect rect = uprightTextRect(e);
    const double ascent = kCellAscent * h;
    // A glyph's bitmap may stand out of its metrics by a pixel or two, a slanted face's by
    // a fifth of the height; underlines and strike-outs lie within the line's height.
    const double grow = 3 + h / 3.0;
    QRectF ink;
    for (std::size_t i = 0; i < text.lines.size(); ++i) {
        const LaidOutLine& line = text.lines[i];
        if (line.runs.isEmpty()) continue;
        const QPointF topLeft(rect.left(), rect.top() + double(i) * h + ascent - line.ascent);
        ink |= line.glyphBox.translated(topLeft).adjusted(-grow, -grow, grow, grow);
    }
    return ink.toAlignedRect();
}

void TextRows(int p1y, int heightPx, int fontPx, const QString& text, int& top, int& bottom) {
    const long long h = std::max(fontPx, 2);
    // The rows of uprightTextRect's rectangle.
    const long long y2 = RoundToPixel(p1y - 1.5 * heightPx);
    const long long rectTop = std::min<long long>(p1y, y2), rectBottom = std::max<long long>(p1y, y2);
    long long lines = 1;
    for (QChar c : text)
        if (c == u'\r' || c == u'\n') ++lines;
    // Lines start no lower than the rectangle's bottom; a glyph stands out of its line by
    // far less than twice its height (a stamp's margin).
    const long long lastTop = std::min(rectBottom, rectTop + (lines - 1) * h);
    const long long room = 2 * h + 8;
    top = int(std::clamp<long long>(rectTop - room, INT_MIN, INT_MAX));
    bottom = int(std::clamp<long long>(lastTop + h + room, INT_MIN, INT_MAX));
}

bool MaskTextFromStamp(PaintContext& cx, const QPainter& p, const ElementRecord& e, QImage& target, const QRect& clip,
                       std::uint32_t mask) {
    if (e.PointCount() < 9 || e.Points[9].X != 0 || target.format() != QImage::Format_RGB32) return false;
    // What stampTarget asks of a painter, but for its mix and its clip, which the runs
    // stand in for here.
    const QPaintEngine* engine = p.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster || p.device() != &target ||
        p.testRenderHint(QPainter::Antialiasing) || p.testRenderHint(QPainter::TextAntialiasing) ||
        p.combinedTransform().type() != QTransform::TxNone || p.opacity() != 1.0)
        return false;
    const FontSpec fontSpec = layoutFontSpec(e);
    if (fontSpec.Underline || fontSpec.StrikeOut) return false;
    LaidOutText& text = cachedLayout(cx.state, e.Text, fontSpec, true);
    const int h = fontSpec.Height;
    const QRect rect = uprightTextRect(e);
    const double ascent = kCellAscent * h;
    if (!drawsEveryLine(rect, int(text.lines.size()), h, ascent)) return false;
    const TextStamp* ready = readyStamp(text, h, ascent);
    if (!ready) return false;
    const TextStamp& stamp = *ready;
    const QRect box = stamp.box.translated(rect.topLeft()) & clip & target.rect();
    if (box.isEmpty()) return true;
    uchar* bits = target.bits();
    const qsizetype stride = target.bytesPerLine();
    const int x0 = rect.left(), y0 = rect.top();
    for (const TextStampRun& r : stamp.runs) {
        const int y = y0 + r.y;
        if (y < box.top() || y > box.bottom()) continue;
        const int left = std::max(x0 + r.x, box.left()), right = std::min(x0 + r.x + r.length - 1, box.right());
        QRgb* row = reinterpret_cast<QRgb*>(bits + y * stride);
        for (int x = left; x <= right; ++x) row[x] &= mask;
    }
    return true;
}

void DrawTextRecord(PaintContext& cx, QPainter& p, const ElementRecord& e) {
    if (e.PointCount() < 9) return;
    const auto& pt = e.Points;
    const FontSpec fontSpec = layoutFontSpec(e);
    const bool upright = pt[9].X == 0;
    LaidOutText& text = cachedLayout(cx.state, e.Text, fontSpec, upright);
    const QColor colour = colorFromRef(e.LineColor);
    if (p.pen().color() != colour || p.pen().style() != Qt::SolidLine) p.setPen(QPen(colour));
    const int h = fontSpec.Height;
    const QPoint p1(pt[1].X, pt[1].Y);
    const double ascent = kCellAscent * h;
    if (upright) {
        const QRect rect = uprightTextRect(e);
        const int n = int(text.lines.size());
        // Clipping costs more than the text: only a text that would cross its rectangle is
        // clipped (a painter that clips already, the mask mixer's, is not clipped again).
        const bool fits = rect.left() + text.width <= rect.right() + 1 &&
                          rect.top() + (n - 1) * h + ascent + text.descent <= rect.bottom() + 1;
        // A band's painter is clipped to its band already: that clip is not the mixer's.
        const QRect& band = cx.surface.band;
        const bool clippedBefore =
            band.isNull() ? p.hasClipping() : cx.state.mixerClip || p.clipBoundingRect() != QRectF(band);
        const bool ownClip = !fits && !clippedBefore;
        if (drawsEveryLine(rect, n, h, ascent) && (fits || ownClip) &&
            drawStamp(p, text, fontSpec, rect, ascent, !fits, band, clippedBefore))
            return;
        if (ownClip) p.setClipRect(band.isNull() ? rect : rect & band);
        for (int i = 0; i < n; ++i) {
            const double base = rect.top() + double(i) * h + ascent;
            if (base - ascent > rect.bottom()) break;
            drawLine(p, text.lines[std::size_t(i)], QPointF(rect.left(), base));
        }
        if (ownClip && band.isNull()) p.setClipping(false);
        else if (ownClip) p.setClipRect(band);
        return;
    }
    const double a = pt[6].X / 100000.0;
    const double s = pt[6].Y;
    const double degrees = -pt[9].X / 10.0;
    const QTransform base = p.worldTransform();
    for (int i = 0; i < e.LineWidth && i < int(text.lines.size()); ++i) {
        const LaidOutLine& line = text.lines[std::size_t(i)];
        if (line.runs.isEmpty()) continue;
        const double x = p1.x() + i * h * std::sin(a);
        const double y = p1.y() - s * i * h * std::cos(a);
        p.setWorldTransform(QTransform().translate(RoundToPixel(x), RoundToPixel(y)).rotate(degrees) * base);
        drawLine(p, line, QPointF(0, ascent));
    }
    p.setWorldTransform(base);
}
