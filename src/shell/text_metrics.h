// Fonts of text elements: the creation arguments a text carries (FontSpec), the Qt font
// made from them with the Windows face names mapped to installed CJK fonts, and text
// measurement behind an interface so that tests can pin the metrics.
#pragma once

#include "common/ui_font.h"

#include <QFont>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <cstdint>

struct FontSpec {
    int Height = 0;         // character cell height in pixels
    int Width = 0;          // average character width in pixels, 0 = the font's own
    int Escapement = 0;     // tenths of a degree, counter-clockwise on the device
    int Weight = 100;       // 700 bold; plain texts use 100, as the program always did
    bool Italic = false, Underline = false, StrikeOut = false;
    QString FaceName;
    bool operator==(const FontSpec&) const = default;
};

// The style bits of a text (0..15) taken apart from the top, as the program does.
struct TextStyle {
    bool bold = false, italic = false, underline = false, strikeOut = false;
};
TextStyle DecodeTextStyle(int LineStyle);


// The share of the cell height above the baseline for the mapped faces: glyphs are placed
// as in the original faces, whose cell is one em high.
constexpr double kCellAscent = 0.86;

// Aliased, pixel-sized font for the font arguments (escapement is left to the caller's rotation).
QFont MakeFont(const FontSpec& fontSpec);

class TextMetrics {
public:
    virtual ~TextMetrics() = default;
    // Width and height in pixels of one line of text in the font; the height is the cell.
    virtual QSizeF extent(const FontSpec& fontSpec, const QString& text) = 0;
};

class QtTextMetrics final : public TextMetrics {
public:
    QSizeF extent(const FontSpec& fontSpec, const QString& text) override;
};
