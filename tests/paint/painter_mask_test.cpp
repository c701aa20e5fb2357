// Invariant: the mask mix inks exactly the pixels plain painting inks, however tall the
// element (its coverage is made in bands), so mixing over white paper shows each element
// as it would be drawn with copy pen.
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

}  // namespace
