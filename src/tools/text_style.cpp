/*
 * Fills the style panel's lists and carries the chosen values into the text being made.
 * wenben_shezhi must run first, because ApplyTextStyle reads the values stored with the list
 * entries. ApplyTextStyle writes them to WorkElement, derives the canvas font from that record and
 * then sizes the editor box with CanvasTextExtent.
 */
#include "tools/text_style.h"

#include "model/geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

constexpr int kTextSizesMm[] = {2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 14, 16, 18, 20, 25,
                                30, 35, 40, 45, 50, 55, 60, 65, 70, 75, 80, 85, 90, 95, 100};
constexpr int kDefaultSizeEntry = 3;   // the fourth entry, 5 mm

struct NamedValue {
    const char16_t* name;
    std::int64_t value;
};
// Red is the lowest byte of a colour: 255 is red, 65280 light green and 16711680 blue.
constexpr NamedValue kTextColours[] = {
    {u"黑", 0},           {u"红", 255},       {u"浅红", 16711935}, {u"绿", 9474048},  {u"浅绿", 65280},
    {u"蓝", 16711680},    {u"浅篮", 14737408}, {u"桔", 128},        {u"棕", 20672},    {u"浅灰", 12632256},
    {u"深灰", 8421504},   {u"浅黄", 65535},    {u"深黄", 32896},    {u"紫", 5242960},
};
// Width as a percentage of the height, where 0 leaves the face's own width.
constexpr NamedValue kTextWidths[] = {
    {u"默认宽", 0}, {u"宽高比0.4", 40}, {u"宽高比0.8", 80}, {u"宽高比1.2", 120}, {u"宽高比1.6", 160}, {u"宽高比2.0", 200},
};
// The faces the program's drawings name; each maps to an installed family (ui_font.h).
constexpr const char16_t* kWindowsFaces[] = {u"宋体", u"新宋体", u"黑体", u"仿宋_GB2312", u"楷体_GB2312"};

}  // namespace

QSizeF CanvasTextExtent(const EditorContext& cx, TextMetrics& metrics, const FontSpec& font, const QString& text) {
    const ViewTransform t = cx.view.transform();
    const QStringList lines = TextLines(text);
    double widest = 0, cell = std::max(font.Height, 2);
    for (const QString& line : lines) {
        const QSizeF e = metrics.extent(font, line);
        widest = std::max(widest, e.width());
        cell = e.height();
    }
    return {widest * double(t.UnitsPerPixelX), cell * double(lines.size()) * double(t.UnitsPerPixelY)};
}

void ApplyTextStyle(EditorContext& cx, TextState& ts, TextMetrics& metrics) {
    ElementRecord& w = cx.doc.WorkElement;
    if (w.PointCount() < 9) w.setPointCount(9);
    const QString kept = ts.Text2.Text;
    ts.Text2.Text.clear();
    w.AuxValue = ts.Style.Com2[0].Text;
    // Millimetres to world units: 5 mm is stored as 500.
    w.Points[8].X = std::int32_t(100 * ts.Style.Com2[1].data());
    w.Points[8].Y = std::int32_t(ts.Style.Com2[3].data());
    w.LineColor = std::uint32_t(ts.Style.Com2[2].data());
    ts.Text2.ForeColor = w.LineColor;
    // In a text LineStyle holds the style bits, not a count as in a composite's head: bold 1,
    // italic 2, underline 4, strike-out 8, so bold with underline is 5.
    w.LineStyle = 0;
    for (int bit = 0; bit < 4; ++bit)
        if (ts.Style.SSR1[std::size_t(bit)].Value) w.LineStyle = std::int16_t(w.LineStyle + (1 << bit));

    // The canvas font has the face, the size and the style bits, not the width ratio.
    ElementRecord plain = w;
    // Cleared on a copy so that WorkElement keeps its width ratio.
    plain.Points[8].Y = 0;
    plain.Points[9].X = 0;
    ts.CanvasFont = TextFontSpec(plain, cx.view.transform().pixelsX(w.Points[8].X));
    ts.Text2.Font = ts.CanvasFont;
    const double a = CanvasTextExtent(cx, metrics, ts.CanvasFont, QStringLiteral("a")).width();
    // Leaves room for four more characters: six typed characters give ten widths of "a".
    ts.Text2.Width = roundToLong(a * (4 + kept.size()));
    // An empty editor is measured as "a", so that it is still one line high.
    const QString sized = kept.isEmpty() ? QStringLiteral("a") : kept;
    ts.Text2.Height = roundToLong(std::abs(CanvasTextExtent(cx, metrics, ts.CanvasFont, sized).height()));
    ts.Text2.Text = kept;
}

void wenben_shezhi(TextState& ts, const QStringList& installedFamilies) {
    // Each list is built afresh and then assigned whole, so another call replaces the entries
    // instead of adding to them. An installed family already listed is not added twice.
    ComboModel faces;
    for (const char16_t* f : kWindowsFaces) faces.add(QString::fromUtf16(f));
    for (const QString& family : installedFamilies)
        if (!faces.List.contains(family)) faces.add(family);
    faces.choose(int(faces.List.indexOf(QString::fromUtf16(kLabelFace))));
    ts.Style.Com2[0] = faces;

    ComboModel sizes;
    for (int mm : kTextSizesMm) sizes.add(QString::number(mm), mm);
    sizes.choose(kDefaultSizeEntry);
    ts.Style.Com2[1] = sizes;

    ComboModel colours;
    for (const NamedValue& c : kTextColours) colours.add(QString::fromUtf16(c.name), c.value);
    colours.choose(0);
    ts.Style.Com2[2] = colours;

    ComboModel widths;
    for (const NamedValue& c : kTextWidths) widths.add(QString::fromUtf16(c.name), c.value);
    widths.choose(0);
    ts.Style.Com2[3] = widths;
}
