#include "editing/text_element.h"

#include "model/geometry.h"

#include <algorithm>
#include <cmath>

namespace {

bool blankText(const QString& text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c == u' ' || c == u'\r' || c == u'\n'; });
}

// Straight double quotes become “ and ” in turn, starting afresh at every measurement.
QString curlQuotes(const QString& text) {
    QString out = text;
    bool opening = true;
    for (QChar& c : out) {
        if (c != u'"') continue;
        c = opening ? QChar(u'“') : QChar(u'”');
        opening = !opening;
    }
    return out;
}

}  // namespace

void MeasureTextElement(ElementRecord& w, TextMetrics& metrics, const ViewTransform& scale) {
    if (w.PointCount() < 9) w.setPointCount(9);
    if (blankText(w.Text)) w.Text = QStringLiteral("   ");
    w.Text = curlQuotes(w.Text);
    w.LineWidth = std::int16_t(std::min<qsizetype>(w.Text.count(u'\r') + 1, 32767));

    // The original faces give every GBK byte a cell of the same width, so the extent of the
    // first n bytes (n the longest line in bytes) was the longest line's extent. The mapped
    // faces are proportional: measuring each line keeps that meaning.
    const FontSpec font = TextFontSpec(w, scale.pixelsX(w.Points[8].X));
    double widest = 0, cell = font.Height;
    for (const QString& line : TextLines(w.Text)) {
        const QSizeF e = metrics.extent(font, line);
        widest = std::max(widest, e.width());
        cell = e.height();
    }
    const double width = widest * double(scale.UnitsPerPixelX);
    const double h = -cell * double(scale.UnitsPerPixelY);
    w.Points[5] = {roundToLong(width), roundToLong(w.LineWidth * h - 100)};
    const std::int32_t H = std::abs(w.Points[5].Y);
    const WorldPoint p1 = w.Points[1];
    w.Points[0] = p1;
    w.Points[2] = {roundToLong(double(p1.X) + w.Points[5].X), p1.Y};
    w.Points[3] = {w.Points[2].X, roundToLong(double(p1.Y) - H)};
    w.Points[4] = {p1.X, w.Points[3].Y};
    RotatePoints(w, w.Points[0], 1, 4, w.Points[6].X / 100000.0);
    w.Points[6].Y = 1;
}

void MeasureTextElement(EditorContext& cx, TextMetrics& metrics) {
    MeasureTextElement(cx.doc.WorkElement, metrics, cx.view.transform());
}

void MakeText(EditorContext& cx, TextMetrics& metrics, const QString& text, double angle, WorldPoint anchor) {
    ElementRecord& w = cx.doc.WorkElement;
    w.Kind = ElementKind::Text;
    w.Text = text;
    w.AuxValue = QString::fromUtf16(kLabelFace);
    w.FillStyle = FillStyleCode::Transparent;
    w.LineColor = 0;
    w.LineStyle = 0;
    w.Points.assign(10, WorldPoint{});
    w.Points[1] = anchor;
    w.Points[8].X = 300;
    w.Points[9].X = roundToLong(-10.0 * 180.0 * angle / kPi);
    w.Points[6] = {roundToLong(100000.0 * angle), 1};
    MeasureTextElement(w, metrics, cx.view.transform());
    w.Box = ComputeElementBox(w, cx.doc.SheetExtent);
}

