#include "shell/text_metrics.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

TextStyle DecodeTextStyle(int LineStyle) {
    TextStyle s;
    int bits = LineStyle;
    if (bits > 7) { s.strikeOut = true; bits -= 8; }
    if (bits > 3) { s.underline = true; bits -= 4; }
    if (bits > 1) { s.italic = true; bits -= 2; }
    s.bold = bits == 1;
    return s;
}

QFont MakeFont(const FontSpec& fontSpec) {
    QFont f;
    f.setFamilies(FontFamiliesFor(fontSpec.FaceName.isEmpty() ? QStringLiteral("宋体") : fontSpec.FaceName));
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
