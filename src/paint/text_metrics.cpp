/*
 * Builds the fonts of text elements in two stages, so that measuring and drawing can share one
 * description. TextFontSpec turns a record into a FontSpec in pixels, and MakeFont turns that into
 * a QFont, which QtTextMetrics also measures with. TextLines supplies the single lines that extent
 * expects.
 */
#include "paint/text_metrics.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

// Each test relies on the larger values having been subtracted already, so the order matters: 13
// is 8 + 4 + 1, giving strike-out, underline and bold.
TextStyle DecodeTextStyle(int LineStyle) {
    TextStyle s;
    int bits = LineStyle;
    if (bits > 7) { s.strikeOut = true; bits -= 8; }
    if (bits > 3) { s.underline = true; bits -= 4; }
    if (bits > 1) { s.italic = true; bits -= 2; }
    s.bold = bits == 1;
    return s;
}

FontSpec TextFontSpec(const ElementRecord& text, int pixelHeight) {
    FontSpec f;
    f.Height = std::max(pixelHeight, 2);
    // The width is a percentage of the height: 50 at height 20 gives 10. Without the point it is
    // 0, and MakeFont then sets no stretch.
    const double widthPercent = text.PointCount() >= 8 ? text.Points[8].Y : 0;
    f.Width = int(std::nearbyint(f.Height * widthPercent / 100.0));
    f.Escapement = text.PointCount() >= 9 ? text.Points[9].X : 0;
    const TextStyle style = DecodeTextStyle(text.LineStyle);
    f.Weight = style.bold ? 700 : 100;
    f.Italic = style.italic;
    f.Underline = style.underline;
    f.StrikeOut = style.strikeOut;
    if (const QString* face = std::get_if<QString>(&text.AuxValue)) f.FaceName = *face;
    else if (const double* d = std::get_if<double>(&text.AuxValue)) f.FaceName = QString::number(*d);
    return f;
}

QStringList TextLines(const QString& text) {
    QStringList lines = text.split(QLatin1Char('\r'));
    // Starts at 1 because an LF that opens the first line follows no CR and must stay.
    for (qsizetype i = 1; i < lines.size(); ++i)
        if (lines[i].startsWith(QLatin1Char('\n'))) lines[i].remove(0, 1);
    return lines;
}

QFont MakeFont(const FontSpec& fontSpec) {
    QFont f;
    f.setFamilies(FontFamiliesFor(fontSpec.FaceName.isEmpty() ? QStringLiteral("宋体") : fontSpec.FaceName));
    // The same floor of 2 as in extent; it also keeps the division below from dividing by zero.
    // Height 20 and width 5 give a stretch of 50. The lower clamp matters because Qt reads a
    // stretch of 0 as "any".
    const int height = std::max(fontSpec.Height, 2);
    f.setPixelSize(height);
    // The original faces are half an em wide per single-width character, so a width of
    // half the height is the font's own; other widths stretch the glyphs.
    if (fontSpec.Width > 0) f.setStretch(std::clamp(int(std::lround(200.0 * fontSpec.Width / height)), 1, 4000));
    f.setWeight(fontSpec.Weight >= 700 ? QFont::Bold : QFont::Thin);
    f.setItalic(fontSpec.Italic);
    f.setUnderline(fontSpec.Underline);
    f.setStrikeOut(fontSpec.StrikeOut);
    f.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::PreferMatch));
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

QSizeF QtTextMetrics::extent(const FontSpec& fontSpec, const QString& text) {
    const QFontMetricsF fm(MakeFont(fontSpec));
    return {fm.horizontalAdvance(text), double(std::max(fontSpec.Height, 2))};
}
