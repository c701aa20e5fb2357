// Texts on the canvas: each (text, font) is laid out once into glyph runs and kept in the
// painter's state, so a repaint only places glyphs. Upright texts go into their rectangle
// as DrawTextA put them (left and top aligned, broken at CR LF, CR or LF, clipped to the
// rectangle when they would not fit it); turned texts are drawn line by line, turned about
// each line's origin.
#include "common/colorref.h"
#include "paint/painter.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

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

std::shared_ptr<const LaidOutText> layOut(PainterState& st, const QString& text, const FontSpec& fontSpec,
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

const LaidOutText& cachedLayout(PainterState& st, const QString& text, const FontSpec& fontSpec, bool upright) {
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

}  // namespace

QRect TextInkBounds(PaintContext& cx, const ElementRecord& e) {
    if (e.PointCount() < 9 || e.Points[9].X != 0) return {};
    const auto& pt = e.Points;
    FontSpec fontSpec = TextFontSpec(e, pt[8].X);
    fontSpec.Escapement = 0;
    const LaidOutText& text = cachedLayout(cx.state, e.Text, fontSpec, true);
    const int h = fontSpec.Height;
    const int W = RoundToPixel(pt[5].X * 1.2);
    const QPoint p1(pt[1].X, pt[1].Y);
    const QRect rect = QRect(p1, QPoint(RoundToPixel(p1.x() + 1.5 * W), RoundToPixel(p1.y() - 1.5 * pt[5].Y))).normalized();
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

void DrawTextRecord(PaintContext& cx, QPainter& p, const ElementRecord& e) {
    if (e.PointCount() < 9) return;
    const auto& pt = e.Points;
    FontSpec fontSpec = TextFontSpec(e, pt[8].X);
    fontSpec.Escapement = 0;   // the painter turns the text; the layout is the same at any angle
    const bool upright = pt[9].X == 0;
    const LaidOutText& text = cachedLayout(cx.state, e.Text, fontSpec, upright);
    const QColor colour = colorFromRef(e.LineColor);
    if (p.pen().color() != colour || p.pen().style() != Qt::SolidLine) p.setPen(QPen(colour));
    const int h = fontSpec.Height;
    const int W = RoundToPixel(pt[5].X * 1.2);
    const QPoint p1(pt[1].X, pt[1].Y);
    const double ascent = kCellAscent * h;
    if (upright) {
        const QRect rect = QRect(p1, QPoint(RoundToPixel(p1.x() + 1.5 * W), RoundToPixel(p1.y() - 1.5 * pt[5].Y))).normalized();
        const int n = int(text.lines.size());
        // Clipping costs more than the text: only a text that would cross its rectangle is
        // clipped (a painter that clips already, the mask mixer's, is not clipped again).
        const bool fits = rect.left() + text.width <= rect.right() + 1 &&
                          rect.top() + (n - 1) * h + ascent + text.descent <= rect.bottom() + 1;
        const bool ownClip = !fits && !p.hasClipping();
        if (ownClip) p.setClipRect(rect);
        for (int i = 0; i < n; ++i) {
            const double base = rect.top() + double(i) * h + ascent;
            if (base - ascent > rect.bottom()) break;
            drawLine(p, text.lines[std::size_t(i)], QPointF(rect.left(), base));
        }
        if (ownClip) p.setClipping(false);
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
