// Invariant: the mask mix inks exactly the pixels plain painting inks, however tall the
// element (its coverage is made in bands), so mixing over white paper shows each element
// as it would be drawn with copy pen; over a coloured ground an outline ANDs its colour into
// every pixel it inks and leaves every other one alone, whatever the shape of its edges.
#include "paint/painter_test_support.h"

#include <gtest/gtest.h>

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

TEST(MaskMixBands, TallElementsMixedOverWhiteMatchPlainPainting) {
    painter_test::GuiAppScope app;
    int k = 0;
    for (const ElementRecord& e : tallElements()) {
        Canvas plain({500, 400}, 10);
        Canvas mixed({500, 400}, 10);
        // A white solid fill switches the canvas to the mask mix and inks nothing itself.
        mixed.add(painter_test::box({4800, 300}, {4900, 200}, 0, 0xFFFFFF, 0xFFFFFF));
        plain.add(e);
        mixed.add(e);
        RedrawPage(plain.cx);
        RedrawPage(mixed.cx);
        int inked = 0, differ = 0;
        for (int y = 0; y < 400; ++y)
            for (int x = 0; x < 500; ++x) {
                if (plain.at(x, y) != 0xFFFFFFu) ++inked;
                if (plain.at(x, y) != mixed.at(x, y)) ++differ;
            }
        EXPECT_GT(inked, 100) << "element " << k;
        EXPECT_EQ(differ, 0) << "element " << k;
        ++k;
    }
}

// Long thin outlines whose edges cross a large box: zigzags, wide and dashed pens, a box of
// two rings, rectangles given from any corner, a line running off the canvas.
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
    return out;
}

TEST(MaskMixBands, SpreadOutlinesOverColourAndOnlyWhereTheyInk) {
    painter_test::GuiAppScope app;
    const std::uint32_t ground = 0x70C0E0;
    int k = 0;
    for (const ElementRecord& e : spreadOutlines()) {
        Canvas plain({500, 400}, 10);
        Canvas mixed({500, 400}, 10);
        // A solid fill over the whole canvas colours the ground and switches to the mask mix.
        mixed.add(painter_test::box({0, 4000}, {5000, 0}, 0, ground, ground));
        plain.add(e);
        mixed.add(e);
        RedrawPage(plain.cx);
        RedrawPage(mixed.cx);
        int inked = 0, differ = 0;
        for (int y = 0; y < 400; ++y)
            for (int x = 0; x < 500; ++x) {
                const std::uint32_t ink = plain.at(x, y);
                if (ink != 0xFFFFFFu) ++inked;
                const std::uint32_t want = ink != 0xFFFFFFu ? (ground & ink) : ground;
                if (mixed.at(x, y) != want) ++differ;
            }
        EXPECT_GT(inked, 150) << "outline " << k;
        EXPECT_EQ(differ, 0) << "outline " << k;
        ++k;
    }
}

}  // namespace
