// Fonts of text elements: the creation arguments a text carries (FontSpec), the Qt font
// made from them with the Windows face names mapped to installed CJK fonts, and text
// measurement behind an interface so that tests can pin the metrics.
#pragma once

#include "common/element_record.h"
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

// The font a text record asks for when its character height is pixelHeight pixels: the
// measurement's CurrentFont and the painter's font are this one spec. The escapement is
// point 9's x as the record holds it; the face is AuxValue.
FontSpec TextFontSpec(const ElementRecord& text, int pixelHeight);

// The lines of a text as it is measured and drawn: split at each CR, the LF right after a
// CR dropped. A lone LF stays inside its line, as it never started a new one.
QStringList TextLines(const QString& text);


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
