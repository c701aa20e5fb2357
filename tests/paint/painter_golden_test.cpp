// Invariant: what the painter inks for a page of every record kind in every colour stays as
// it is: the page is painted at a close and a whole-sheet scale and compared pixel for pixel
// with pictures painted before the mask mix was drawn with raster operations. The records
// overlap so that every mix (mask over colours, opaque covers, black and white) shows.
// ZARN_WRITE_GOLDEN=1 paints the pictures anew instead of comparing.
#include "model/geometry.h"
#include "paint/painter_test_support.h"

#include <gtest/gtest.h>

namespace {

using painter_test::Canvas;

ElementRecord withBox(ElementRecord e) {
    e.Box = ComputeElementBox(e, 6000);
    return e;
}

ElementRecord arc(WorldPoint c, int r, std::uint32_t color, int fillStyle) {
    ElementRecord e = painter_test::circle(c, r, color, fillStyle);
    e.Kind = ElementKind::Arc;
    e.FillColor = color;
    e.Points.push_back({c.X + r, c.Y});
    e.Points.push_back({c.X - r / 2, c.Y - r});
    return e;
}

ElementRecord bezier(int kind, WorldPoint a, int w, std::uint32_t color, int fillStyle, std::uint32_t fill) {
    ElementRecord e;
    e.Kind = std::int16_t(kind);
    e.LineColor = color;
    e.FillColor = fill;
    e.FillStyle = std::int16_t(fillStyle);
    e.LineWidth = 1;
    e.Points = {{}, a, {a.X + w / 3, a.Y + w / 2}, {a.X + 2 * w / 3, a.Y - w / 2}, {a.X + w, a.Y},
                {a.X + w, a.Y - w / 2}, {a.X + w / 2, a.Y - w}, a};
    return e;
}

ElementRecord region(WorldPoint a, int w, std::uint32_t fill) {
    ElementRecord e;
    e.Kind = ElementKind::Fill;
    e.FillColor = fill;
    e.LineColor = fill;
    e.FillStyle = FillStyleCode::Solid;
    e.LineWidth = 1;
    // Two rings: the outline and a square hole.
    e.Points = {{2, 2}, {1, 4}, {1, 4},
                a, {a.X + w, a.Y}, {a.X + w, a.Y - w}, {a.X, a.Y - w},
                {a.X + w / 4, a.Y - w / 4}, {a.X + 3 * w / 4, a.Y - w / 4},
                {a.X + 3 * w / 4, a.Y - 3 * w / 4}, {a.X + w / 4, a.Y - 3 * w / 4}};
    return e;
}

ElementRecord rectangle(WorldPoint a, WorldPoint b, std::uint32_t color) {
    ElementRecord e;
    e.Kind = ElementKind::Rectangle;
    e.LineColor = color;
    e.FillStyle = FillStyleCode::Transparent;
    e.LineWidth = 1;
    e.Points = {a, a, b};
    return e;
}

// One row of records per colour, every kind and fill style, overlapping their neighbours.
std::vector<ElementRecord> everyKind() {
    const std::uint32_t colours[] = {0, 0xFFFFFF, 255, 0xFF0000, 0x008000, 0xC0E0FF, 0x808080, 0xFF00FF};
    std::vector<ElementRecord> out;
    int row = 0;
    for (std::uint32_t c : colours) {
        const int y = 5800 - row * 700;
        const int fill = 2 + row % 8;   // hatches 2..7, then the half-tone
        out.push_back(painter_test::line({{100, y}, {900, y - 500}, {1300, y}}, c, row % 2 ? 40 : 1, row % 5));
        out.push_back(painter_test::circle({1400, y - 250}, 300, c, row % 3 == 0 ? 0 : 1));
        out.back().FillColor = 0xFFFFFF - c;
        out.push_back(arc({1900, y - 250}, 300, c, row % 2 ? 0 : 1));
        out.push_back(bezier(ElementKind::Ellipse, {2100, y - 300}, 600, c, 0, c));
        out.push_back(bezier(ElementKind::Curve, {2600, y - 300}, 600, c, row % 2 ? 1 : 0, 0x00FFFF));
        out.push_back(painter_test::box({3100, y}, {3700, y - 600}, fill, c, 0xFFFFFF - c));
        out.push_back(painter_test::box({3400, y - 100}, {3900, y - 500}, row % 2 ? 0 : 8, c, c));
        out.push_back(region({3800, y}, 600, c));
        out.push_back(rectangle({4300, y}, {4800, y - 500}, c));
        out.push_back(painter_test::text(QStringLiteral("10kV线路%1").arg(row), {4400, y - 50}, 250, 0,
                                         row % 2 ? QStringLiteral("黑体") : QStringLiteral("宋体"), row % 4, c));
        out.push_back(painter_test::text(QStringLiteral("杆\r\nJ%1").arg(row), {5200, y - 100}, 200, 0.5,
                                         QStringLiteral("宋体"), 0, c));
        ++row;
    }
    return out;
}

QString goldenPath(const QString& name) {
    return QStringLiteral(ZARN_TEST_DATA_DIR "/painter_golden/") + name + QStringLiteral(".png");
}

TEST(PainterGolden, EveryKindAndColourPaintsAsBefore) {
    painter_test::GuiAppScope app;
    const bool write = qEnvironmentVariableIntValue("ZARN_WRITE_GOLDEN") == 1;
    struct Scale { const char* name; float unitsPerPixel; int zoom; };
    for (const Scale& s : {Scale{"close", 10, 8}, Scale{"sheet", 40, 1}}) {
        Canvas canvas({600, 600}, s.unitsPerPixel, s.zoom);
        for (const ElementRecord& e : everyKind()) canvas.add(withBox(e));
        RedrawPage(canvas.cx);
        const QImage painted = canvas.image().convertToFormat(QImage::Format_RGB32);
        const QString path = goldenPath(QString::fromLatin1(s.name));
        if (write) {
            ASSERT_TRUE(painted.save(path)) << path.toStdString();
            continue;
        }
        const QImage golden = QImage(path).convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(golden.size(), painted.size()) << s.name;
        int differ = 0, inked = 0;
        for (int y = 0; y < golden.height(); ++y)
            for (int x = 0; x < golden.width(); ++x) {
                if (painted.pixel(x, y) != golden.pixel(x, y)) ++differ;
                if (painted.pixel(x, y) != 0xFFFFFFFFu) ++inked;
            }
        EXPECT_GT(inked, 3000) << s.name;
        EXPECT_EQ(differ, 0) << s.name;
    }
}

}  // namespace
