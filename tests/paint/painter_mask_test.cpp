// Invariant: the mask mix inks exactly the pixels plain painting inks, however tall the
// element (its coverage is made in bands), so mixing over white paper shows each element
// as it would be drawn with copy pen; over a coloured ground an outline ANDs its colour into
// every pixel it inks and leaves every other one alone, whatever the shape of its edges.
#include "paint/painter_test_support.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using painter_test::Canvas;

// Tall elements (taller than a band) in colours other than black and white, which are not
// mixed through coverage; each is compared on its own.
std::vector<ElementRecord> tallElements() {
    std::vector<ElementRecord> out;
    out.push_back(painter_test::circle({1500, 2000}, 1200, 255));
    out.back().LineWidth = 30;
    // Fill and outline in one colour: where an outline crosses its own hatch the mix ANDs
    // the two colours, which copy pen would not.
    out.push_back(painter_test::box({300, 3700}, {1100, 300}, 5, 0xFF0000, 0xFF0000));
    out.push_back(painter_test::line({{2800, 3800}, {3100, 200}, {3700, 3600}}, 0xFF00FF, 1, 1));
    out.push_back(painter_test::text(QStringLiteral("高\r\n压\r\n线"), {3900, 3700}, 900, 0, QStringLiteral("宋体"), 0, 0x0080FF));
    out.push_back(painter_test::text(QStringLiteral("10kV线路"), {1200, 3900}, 500, 1.2, QStringLiteral("黑体"), 0, 0x808000));
    return out;
}

// Paints e alone with copy pen, and again after a solid fill in the ground colour over the
// whole canvas (which switches to the mask mix); counts the pixels the plain painting inks
// and those of the mixed one that are not the ground ANDed with that ink.
// Paints are repeated when asked: a text painted again mixes the ink it kept (stamped).
struct MixCount {
    int inked = 0, differ = 0;
    bool stamped = false;
};
MixCount mixOverGround(const ElementRecord& e, std::uint32_t ground, int paints = 1) {
    Canvas plain({500, 400}, 10);
    Canvas mixed({500, 400}, 10);
    mixed.add(painter_test::box({0, 4000}, {5000, 0}, 0, ground, ground));
    plain.add(e);
    mixed.add(e);
    for (int i = 0; i < paints; ++i) {
        RedrawPage(plain.cx);
        RedrawPage(mixed.cx);
    }
    MixCount n;
    painter_test::forEachLayout(mixed.state, [&](const TextLayoutKey&, const LaidOutText& laidOut) {
        n.stamped = n.stamped || laidOut.stamp.usable;
    });
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 500; ++x) {
            const std::uint32_t ink = plain.at(x, y);
            if (ink != 0xFFFFFFu) ++n.inked;
            if (mixed.at(x, y) != (ink != 0xFFFFFFu ? (ground & ink) : ground)) ++n.differ;
        }
    return n;
}

// Each element, mixed over ground, inks more than minInked pixels, each as ground AND ink.
void expectEachMixesAsGroundAndInk(const std::vector<ElementRecord>& elements, std::uint32_t ground, int minInked) {
    int k = 0;
    for (const ElementRecord& e : elements) {
        const MixCount n = mixOverGround(e, ground);
        EXPECT_GT(n.inked, minInked) << "element " << k;
        EXPECT_EQ(n.differ, 0) << "element " << k;
        ++k;
    }
}

TEST(MaskMixBands, TallElementsMixedOverWhiteMatchPlainPainting) {
    painter_test::GuiAppScope app;
    // A white ground inks nothing: the mix must show the element as plain painting does.
    expectEachMixesAsGroundAndInk(tallElements(), 0xFFFFFF, 100);
}

// Long thin outlines whose edges cross a large box: zigzags, wide and dashed pens, a box of
// two rings, rectangles given from any corner, a line running off the canvas, circles, an
// ellipse and an arc; and solid fills of few rows and of many.
std::vector<ElementRecord> spreadOutlines() {
    std::vector<ElementRecord> out;
    out.push_back(painter_test::line({{100, 3900}, {4800, 3700}, {200, 2600}, {4700, 2200}}, 255, 1, 0));
    out.push_back(painter_test::line({{300, 300}, {4600, 3500}, {4900, 500}}, 0xFF0000, 60, 0));
    for (int style = 1; style <= 4; ++style)
        out.push_back(painter_test::line({{200, 400 + 300 * style}, {4700, 1800 - 200 * style}}, 0x00C000, 1, style));
    ElementRecord rings = painter_test::box({600, 3400}, {4400, 600}, 1, 0, 0xFF00FF);
    rings.AuxValue = 4.0;
    rings.Points = {{}, {600, 3400}, {4400, 3400}, {4400, 600}, {600, 600},
                    {1600, 2600}, {3400, 2600}, {3400, 1400}, {1600, 1400}};
    out.push_back(rings);
    ElementRecord one = painter_test::box({900, 3100}, {4000, 900}, 1, 0, 0x0080FF);
    one.LineWidth = 30;
    out.push_back(one);
    for (const auto& [a, b] : {std::pair<WorldPoint, WorldPoint>{{500, 3600}, {4500, 800}},
                               std::pair<WorldPoint, WorldPoint>{{4300, 700}, {700, 3300}}}) {
        ElementRecord r;
        r.Kind = ElementKind::Rectangle;
        r.FillStyle = FillStyleCode::Transparent;
        r.LineColor = 0x808000;
        r.LineWidth = 1;
        r.Points = {a, a, b};
        out.push_back(r);
    }
    out.push_back(painter_test::line({{-2000, 3000}, {2500, 100}, {9000, 2500}}, 0x0000FF, 40, 0));
    out.push_back(painter_test::circle({2500, 2000}, 1900, 0x00A0FF, FillStyleCode::Transparent));
    out.push_back(painter_test::circle({2000, 1800}, 2600, 0xA000FF, FillStyleCode::Transparent));
    out.back().LineWidth = 50;
    ElementRecord flat = painter_test::circle({2500, 2000}, 2000, 0x40FF40, FillStyleCode::Transparent);
    flat.Points[1].Y = 2700;
    flat.Points[2].Y = 1300;
    out.push_back(flat);
    ElementRecord arc = painter_test::circle({2500, 2000}, 1700, 0xFF4040, FillStyleCode::Transparent);
    arc.Kind = ElementKind::Arc;
    arc.Points.push_back({4200, 2000});
    arc.Points.push_back({1000, 800});
    out.push_back(arc);
    // Solid fills in their outline's colour, of few rows and of many.
    for (int tall : {800, 3000}) {
        out.push_back(painter_test::box({300, 3800}, {4600, 3800 - tall}, FillStyleCode::Solid, 0xC06030, 0xC06030));
        out.push_back(painter_test::circle({2500, 200 + tall / 2}, tall / 2, 0x3060C0, FillStyleCode::Solid));
        out.back().FillColor = 0x3060C0;
    }
    return out;
}

TEST(MaskMixBands, SpreadOutlinesOverColourAndOnlyWhereTheyInk) {
    painter_test::GuiAppScope app;
    int k = 0;
    for (const ElementRecord& e : spreadOutlines()) {
        const MixCount n = mixOverGround(e, 0x70C0E0);
        EXPECT_GT(n.inked, 150) << "outline " << k;
        EXPECT_EQ(n.differ, 0) << "outline " << k;
        ++k;
    }
}

// Short edges at every slope in pens of one to nine pixels, solid, with Qt's dashes and
// with the program's own, whose mix follows each edge closely; and short upright texts in
// several heights and styles, whose mix keeps to their lines' glyphs.
std::vector<ElementRecord> closeMixes() {
    std::vector<ElementRecord> out;
    constexpr double kPi = 3.14159265358979323846;
    int k = 0;
    for (int degrees = 0; degrees < 360; degrees += 13, ++k) {
        const double a = degrees * kPi / 180;
        const WorldPoint c{2500 + 37 * (k % 3), 2000 - 23 * (k % 5)};
        const WorldPoint end{c.X + int(std::lround(1700 * std::cos(a))), c.Y + int(std::lround(1400 * std::sin(a)))};
        const WorldPoint bend{end.X - int(std::lround(600 * std::sin(a))), end.Y + int(std::lround(500 * std::cos(a)))};
        const int widths[5] = {1, 20, 30, 50, 90};
        out.push_back(painter_test::line({c, end, bend}, 0x2040FF, widths[k % 5], k % 4 == 3 ? 1 + k % 4 : 0));
    }
    int style = 0;
    for (int height : {90, 130, 200}) {
        for (const QString& face : {QStringLiteral("宋体"), QStringLiteral("黑体")}) {
            out.push_back(painter_test::text(QStringLiteral("JKLYJ-10/70 新建%1").arg(height), {400, 3000}, height, 0, face,
                                             style, 0x0060C0));
            style = (style + 1) % 8;
        }
    }
    return out;
}

TEST(MaskMixBands, CloseMixesInkEveryPixelTheyShouldAndNoOther) {
    painter_test::GuiAppScope app;
    expectEachMixesAsGroundAndInk(closeMixes(), 0x70C0E0, 20);
}

// Upright texts painted a second time, which mix the ink kept from the first: whole ones,
// one cut by a rectangle too narrow for it, one cut by the canvas's corner, and one with
// more lines than its rectangle holds, whose glyphs are drawn and mixed again.
TEST(MaskMixBands, RepaintedTextsMixTheirKeptInkAsTheirGlyphs) {
    painter_test::GuiAppScope app;
    const QString song = QStringLiteral("宋体"), hei = QStringLiteral("黑体");
    ElementRecord narrow = painter_test::text(QStringLiteral("10kV线路 新建"), {500, 1500}, 300, 0, song, 0, 0xFF4000);
    narrow.Points[5].X /= 3;
    ElementRecord low = painter_test::text(QStringLiteral("第1基\r\n第2基\r\n第3基"), {2000, 1000}, 300, 0, song, 0, 0x00A040);
    low.Points[5].Y /= 3;
    const struct {
        ElementRecord e;
        bool stamped;
    } cases[] = {
        {painter_test::text(QStringLiteral("JKLYJ-10/70 新建"), {400, 3000}, 200, 0, song, 0, 0x0060C0), true},
        {painter_test::text(QStringLiteral("高\r\n压\r\n线"), {3900, 3700}, 600, 0, hei, 0, 0x0080FF), true},
        {narrow, true},
        {painter_test::text(QStringLiteral("JKLYJ-10/70"), {4300, 4100}, 300, 0, hei, 0, 0x8000FF), true},
        {low, false},
    };
    int k = 0;
    for (const auto& c : cases) {
        const MixCount n = mixOverGround(c.e, 0x70C0E0, 2);
        EXPECT_GT(n.inked, 20) << "text " << k;
        EXPECT_EQ(n.differ, 0) << "text " << k;
        EXPECT_TRUE(n.stamped || !c.stamped) << "text " << k;
        ++k;
    }
}

}  // namespace
