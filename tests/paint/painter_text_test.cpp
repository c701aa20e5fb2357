// Invariant: a text drawn from the painter's layout cache has exactly the pixels that
// drawing it afresh gives, a repaint lays nothing out again, and a new size or style is a
// new layout rather than a stale one.
#include "paint/painter_test_support.h"
#include "support/page_door.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace {

using painter_test::Canvas;

// How many of the laid-out texts the painter keeps have ink runs it may stamp from.
int stampedLayouts(const PainterState& state) {
    int n = 0;
    painter_test::forEachLayout(state, [&](const TextLayoutKey&, const LaidOutText& laidOut) { n += laidOut.stamp.usable ? 1 : 0; });
    return n;
}

struct PainterTextTest : ::testing::Test {
    painter_test::GuiAppScope app;
    Canvas c{QSize(400, 300), 10};
};

TEST_F(PainterTextTest, ACachedTextHasThePixelsOfTheTextDrawnAfresh) {
    c.add(painter_test::text(QStringLiteral("10kV线路Wg"), {200, 2800}, 400, 0, QStringLiteral("宋体")));
    RedrawPage(c.cx);
    const QImage cached = c.image().copy();

    // The same line straight from QPainter: the font of the record, its baseline where the
    // cell's ascent puts it.
    QImage fresh(cached.size(), QImage::Format_RGB32);
    fresh.fill(Qt::white);
    {
        QPainter p(&fresh);
        FontSpec f;
        f.Height = 40;
        f.FaceName = QStringLiteral("宋体");
        p.setFont(MakeFont(f));
        p.setPen(Qt::black);
        const QPoint p1 = c.px({200, 2800});
        p.drawText(QPointF(p1.x(), p1.y() + kCellAscent * 40), QStringLiteral("10kV线路Wg"));
    }
    EXPECT_EQ(cached, fresh);
}

TEST_F(PainterTextTest, ARepaintLaysNothingOutAgainAndDrawsTheSame) {
    for (int i = 0; i < 20; ++i)
        c.add(painter_test::text(QStringLiteral("杆%1").arg(i % 5), {100 + 150 * i, 2500}, 300, i % 2 ? 0.5 : 0,
                                 QStringLiteral("黑体")));
    RedrawPage(c.cx);
    const std::size_t laidOut = painter_test::keptLayouts(c.state);
    EXPECT_EQ(painter_test::laidOutTexts(c.state), 5u) << "one layout per text and font, whatever the angle";
    const QImage first = c.image().copy();
    RedrawPage(c.cx);
    EXPECT_EQ(painter_test::keptLayouts(c.state), laidOut);
    EXPECT_EQ(c.image(), first);
}

// The first paint draws each text glyph by glyph; the repaint stamps the ink it kept from
// the glyphs. Every height from the smallest up, the faces, bold and italic, several lines,
// colours and positions whose baselines fall at every fraction of a pixel must come out
// the same, and texts that reach off the image are drawn afresh.
TEST_F(PainterTextTest, ARepaintFromKeptInkHasThePixelsOfTheGlyphs) {
    Canvas wide{QSize(900, 700), 10};
    const QStringList texts{QStringLiteral("10kV线路12号杆"), QStringLiteral("Wg|j_"), QStringLiteral("两行\r\n第二行y"),
                            QStringLiteral("三\r行\n文字")};
    const QStringList faces{QStringLiteral("宋体"), QStringLiteral("黑体")};
    const int styles[] = {0, TextStyleBits::Bold, TextStyleBits::Italic, TextStyleBits::Underline};
    const std::uint32_t colours[] = {0, 255, 0xFF8000};
    int k = 0;
    for (int height = 10; height <= 400; height += 13) {
        for (const QString& t : texts) {
            const WorldPoint at{(k * 1370) % 9200 - 200, 7100 - (k * 530) % 7300};
            wide.add(painter_test::text(t, at, height, 0, faces[k % 2], styles[k % 4], colours[k % 3]));
            ++k;
        }
    }
    RedrawPage(wide.cx);
    const QImage glyphs = wide.image().copy();
    RedrawPage(wide.cx);
    EXPECT_EQ(wide.image(), glyphs);
    EXPECT_GT(stampedLayouts(wide.state), 50) << "the repaint stamps most texts";
}

// A text larger than its rectangle is clipped to it; the repaint stamps only the kept ink
// inside the rectangle. Rectangles cut narrower, lower or both, down to less than a pixel,
// with the text in several heights and lines, must come out as the clipped glyphs did.
TEST_F(PainterTextTest, ARepaintFromKeptInkClipsATextToItsRectangle) {
    Canvas wide{QSize(900, 700), 10};
    const QStringList texts{QStringLiteral("10kV线路12号杆"), QStringLiteral("两行\r\n第二行y")};
    struct Cut {
        double width, height;
    };
    const Cut cuts[] = {{0.5, 1}, {1, 0.4}, {0.3, 0.3}, {0.02, 1}, {1, 0.02}, {0.7, 0.8}};
    int k = 0;
    for (int height = 10; height <= 400; height += 29) {
        for (const QString& t : texts) {
            for (const Cut& cut : cuts) {
                ElementRecord e = painter_test::text(t, {(k * 1370) % 8600, 7000 - (k * 530) % 6800}, height, 0,
                                                     QStringLiteral("宋体"), 0, k % 2 ? 255 : 0);
                e.Points[5] = {int(e.Points[5].X * cut.width), int(e.Points[5].Y * cut.height)};
                wide.add(e);
                ++k;
            }
        }
    }
    // Each text drawn glyph by glyph: a layout met for the first time is never stamped.
    wide.surface.clear();
    for (int i = 1; i <= k; ++i) {
        wide.state.textLayouts.clear();
        DrawElementRange(wide.cx, i, i);
    }
    const QImage glyphs = wide.image().copy();
    RedrawPage(wide.cx);
    RedrawPage(wide.cx);
    EXPECT_EQ(wide.image(), glyphs);
    EXPECT_GT(stampedLayouts(wide.state), 20) << "the clipped texts are stamped too";
}

TEST_F(PainterTextTest, SizeAndStyleMakeTheirOwnLayouts) {
    ElementRecord t = painter_test::text(QStringLiteral("下划线"), {200, 2800}, 400, 0, QStringLiteral("宋体"));
    const int i = c.add(t);
    RedrawPage(c.cx);
    const QImage plain = c.image().copy();
    TestPageRecords(c.doc)[i].LineStyle = TextStyleBits::Underline;
    RedrawPage(c.cx);
    EXPECT_EQ(painter_test::laidOutTexts(c.state), 2u);
    // The underline is a row of ink below the glyphs that the plain text does not have.
    const QPoint p1 = c.px({200, 2800});
    int newInk = 0;
    for (int y = p1.y(); y < p1.y() + 50; ++y)
        for (int x = p1.x(); x < p1.x() + 120; ++x)
            if (c.at(x, y) == 0 && (plain.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF) ++newInk;
    EXPECT_GT(newInk, 60);
    c.view.UnitsPerPixelX = c.view.UnitsPerPixelY = 5;
    RedrawPage(c.cx);
    EXPECT_EQ(painter_test::laidOutTexts(c.state), 3u);
}

}  // namespace
