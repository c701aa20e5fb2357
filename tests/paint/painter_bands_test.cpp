// Invariant: a page painted in bands of rows on several threads is the page painted on one
// painter, pixel for pixel, whatever it holds: random pages of every record kind, colour,
// pen, fill, text angle and style, mixed and opaque fills switching the mix, at close and
// whole-sheet scales, on canvases of several sizes cut into several counts of bands, painted
// once and again (the second paint stamps its texts), with tiny elements drawn in several
// widths. Broken records are repaired as one
// painter repairs them, and what is drawn after the records sees the mix they left.
#include "model/geometry.h"
#include "paint/painter_test_support.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <random>

namespace {

using painter_test::Canvas;

class RandomPage {
public:
    RandomPage(unsigned seed, const BoxRect& window) : rng_(seed), window_(window) {}

    ElementRecord next() {
        ElementRecord e;
        switch (pick(0, 12)) {
        case 0: e = lineRecord(); break;
        case 1: e = painter_test::circle(point(), size() / 2, colour(), fillStyle()); break;
        case 2: e = arcRecord(); break;
        case 3: e = bezierRecord(ElementKind::Ellipse); break;
        case 4: e = bezierRecord(ElementKind::Curve); break;
        case 5: e = boxRecord(); break;
        case 6: e = regionRecord(); break;
        case 7: e = rectangleRecord(); break;
        case 8:
        case 9: e = textRecord(); break;
        case 10: e = tinyRecord(); break;
        case 11: e = brokenRecord(); break;
        default: e = lineRecord(); break;
        }
        if (e.Kind != ElementKind::Text) {
            e.FillColor = colour();
            if (e.Kind != ElementKind::Line && e.Kind != ElementKind::Fill) e.FillStyle = std::int16_t(fillStyle());
            e.LineStyle = std::int16_t(pick(0, 6) < 4 ? 0 : pick(1, 5));
        }
        if (e.Kind != ElementKind::Deleted && e.Kind <= 100 && e.PointCount() >= 1) e.Box = ComputeElementBox(e, 1 << 20);
        return e;
    }

private:
    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    int width() const { return window_.Right - window_.Left; }
    int height() const { return window_.Top - window_.Bottom; }
    // Anywhere in the window and a little beyond it, so that records cross its edges.
    WorldPoint point() {
        return {window_.Left + pick(-width() / 10, width() * 11 / 10), window_.Bottom + pick(-height() / 10, height() * 11 / 10)};
    }
    int size() { return pick(width() / 200 + 1, width() / 3); }
    WorldPoint near(WorldPoint a) { return {a.X + pick(-size(), size()), a.Y + pick(-size(), size())}; }
    std::uint32_t colour() {
        static const std::uint32_t colours[] = {0, 0xFFFFFF, 255, 0xFF0000, 0x008000, 0xC0E0FF, 0x808080, 0xFF00FF};
        return colours[pick(0, 7)];
    }
    int fillStyle() {
        static const int styles[] = {FillStyleCode::Transparent, FillStyleCode::Transparent, FillStyleCode::Solid,
                                     FillStyleCode::OpaqueSolid, 2, 3, 4, 5, 6, 7, 8};
        return styles[pick(0, 10)];
    }
    int penWidth() { return pick(0, 3) ? 1 : pick(1, width() / 60 + 2); }
    // A record of the kind in a random colour and pen, drawn in that order.
    ElementRecord penned(int kind) {
        ElementRecord e;
        e.Kind = std::int16_t(kind);
        e.LineColor = colour();
        e.LineWidth = std::int16_t(penWidth());
        return e;
    }

    ElementRecord lineRecord() {
        std::vector<WorldPoint> pts{point()};
        for (int n = pick(1, 4); n > 0; --n) pts.push_back(near(pts.back()));
        return painter_test::line(pts, colour(), penWidth(), 0);
    }
    ElementRecord arcRecord() {
        const WorldPoint c = point();
        const int r = size() / 2 + 1;
        ElementRecord e = painter_test::circle(c, r, colour(), 1);
        e.Kind = ElementKind::Arc;
        if (pick(0, 3)) {
            e.Points.push_back(near(c));
            e.Points.push_back(near(c));
        }
        return e;
    }
    ElementRecord bezierRecord(int kind) {
        ElementRecord e = penned(kind);
        e.Points = {{}, point()};
        for (int n = 3 * pick(1, 3); n > 0; --n) e.Points.push_back(near(e.Points.back()));
        return e;
    }
    ElementRecord boxRecord() {
        ElementRecord e = penned(ElementKind::Box);
        e.Points = {{}, point()};
        const int ring = pick(3, 6);
        const int rings = pick(0, 2) ? 1 : 2;
        for (int n = ring * rings - 1; n > 0; --n) e.Points.push_back(near(e.Points.back()));
        if (rings > 1) e.AuxValue = double(ring);
        return e;
    }
    ElementRecord regionRecord() {
        ElementRecord e;
        e.Kind = ElementKind::Fill;
        e.FillStyle = FillStyleCode::Solid;
        e.LineColor = colour();
        e.LineWidth = 1;
        const WorldPoint a = point();
        const int w = size() + 8;
        // An outline with a square, a round or a curved hole.
        const int hole = std::array{1, 2, 4}[std::size_t(pick(0, 2))];
        const int holePoints = hole == 2 ? 2 : hole == 4 ? 7 : 4;
        e.Points = {{2, 2}, {1, 4}, {hole, holePoints}, a, {a.X + w, a.Y}, {a.X + w, a.Y - w}, {a.X, a.Y - w}};
        if (hole == 2) {
            e.Points.push_back({a.X + w / 4, a.Y - w / 4});
            e.Points.push_back({a.X + 3 * w / 4, a.Y - 3 * w / 4});
        } else {
            for (int k = 0; k < holePoints; ++k)
                e.Points.push_back({a.X + w / 4 + pick(0, w / 2), a.Y - w / 4 - pick(0, w / 2)});
        }
        return e;
    }
    ElementRecord rectangleRecord() {
        ElementRecord e = penned(ElementKind::Rectangle);
        const WorldPoint a = point();
        e.Points = {a, a, near(a)};
        return e;
    }
    ElementRecord textRecord() {
        static const char* const texts[] = {"10kV线路", "JKLYJ-10/70 新建", "杆\r\nJ12", "第3基\r\n\r\nGJ-50", "Ág"};
        const int h = pick(height() / 80 + 1, height() / 12 + 2);
        const double angle = pick(0, 2) ? 0.0 : pick(-314, 314) / 100.0;
        return painter_test::text(QString::fromUtf8(texts[pick(0, 4)]) + QString::number(pick(0, 9)), point(), h, angle,
                                  pick(0, 1) ? QStringLiteral("黑体") : QStringLiteral("宋体"), pick(0, 3) ? 0 : pick(1, 15),
                                  colour());
    }
    // Small both ways: drawn as one line in the surface's width below zoom 5.
    ElementRecord tinyRecord() {
        const WorldPoint a = point();
        return painter_test::line({a, {a.X + pick(0, width() / 400 + 1), a.Y + pick(0, height() / 400 + 1)}}, colour());
    }
    // A record the painter marks deleted, or a head it passes over.
    ElementRecord brokenRecord() {
        ElementRecord e = lineRecord();
        switch (pick(0, 2)) {
        case 0: e.Kind = 150; break;
        case 1: e.Points.resize(2); break;
        default: e.Kind = ElementKind::TemplateHead; break;
        }
        e.Box = ComputeElementBox(lineRecord(), 1 << 20);
        return e;
    }

    std::mt19937 rng_;
    BoxRect window_;
};

struct Case {
    QSize pixels;
    float unitsPerPixel;
    int zoom;
    int records;
    std::vector<int> bands;
};

void fill(Canvas& c, unsigned seed, int records) {
    RandomPage page(seed, c.view.Window);
    // Records go in as they are, broken ones too: the painter finds those.
    for (int i = 0; i < records; ++i) AppendToPage(c.doc, page.next());
    // The tiny-element shortcut draws in the surface's width.
    c.surface.DrawWidth = 1 + int(seed % 3);
    c.state.SnapMode = 1;
    c.state.SnapCount = 3;
    c.state.SnapPoints = {{}, {c.view.Window.Left, c.view.Window.Top}, {c.view.Window.Right / 2, c.view.Window.Top / 2},
                          {c.view.Window.Right, c.view.Window.Bottom}};
}

// Rows where two pictures differ, for the message.
std::string differences(const QImage& a, const QImage& b) {
    std::string out;
    int rows = 0;
    for (int y = 0; y < a.height(); ++y)
        if (std::memcmp(a.constScanLine(y), b.constScanLine(y), std::size_t(a.bytesPerLine())) != 0) {
            if (++rows <= 8) out += " " + std::to_string(y);
        }
    return std::to_string(rows) + " rows:" + out;
}

TEST(PainterBands, RandomPagesPaintAsOnOnePainter) {
    painter_test::GuiAppScope app;
    const Case cases[] = {
        {{600, 400}, 10, 8, 400, {2, 3, 4, 7}},
        {{640, 480}, 25, 5, 600, {4, 5}},
        {{333, 517}, 40, 1, 900, {2, 4, 9}},
        {{800, 200}, 60, 2, 700, {3, 4}},
        {{500, 97}, 12, 6, 300, {2, 97}},
        {{300, 300}, 80, 1, kPaintBatchSize + 300, {4}},
    };
    int compared = 0;
    for (const Case& k : cases)
        for (unsigned seed = 1; seed <= 3; ++seed)
            for (int bands : k.bands)
                for (int override : {0, kOverrideDrawGhost}) {
                    const std::string what = std::to_string(k.pixels.width()) + "x" + std::to_string(k.pixels.height()) +
                                             " zoom " + std::to_string(k.zoom) + " seed " + std::to_string(seed) +
                                             " bands " + std::to_string(bands) + " override " + std::to_string(override);
                    Canvas one(k.pixels, k.unitsPerPixel, k.zoom), banded(k.pixels, k.unitsPerPixel, k.zoom);
                    fill(one, seed, k.records);
                    fill(banded, seed, k.records);
                    one.state.Bands = 1;
                    banded.state.Bands = bands;
                    for (int paint = 1; paint <= 2; ++paint) {
                        one.state.OverrideDraw = banded.state.OverrideDraw = override;
                        RedrawPage(one.cx);
                        RedrawPage(banded.cx);
                        ASSERT_EQ(banded.image(), one.image())
                            << what << " paint " << paint << ": " << differences(banded.image(), one.image());
                        ++compared;
                    }
                    EXPECT_EQ(banded.state.bands.states.size(), std::size_t(bands)) << what << ": painted in bands";
                    EXPECT_EQ(banded.state.RepairPending, one.state.RepairPending) << what;
                    const ElementList& a = banded.doc.PageElements;
                    const ElementList& b = one.doc.PageElements;
                    for (int i = 1; i <= a.Count; ++i)
                        ASSERT_TRUE(a[i].Kind == b[i].Kind && a[i].Points == b[i].Points) << what << " record " << i;
                }
    EXPECT_GT(compared, 100);
}

// A canvas resized between paints is cut into other bands; the states kept for the bands
// before (their layouts and stamps) still paint what one painter paints.
TEST(PainterBands, ResizedCanvasKeepsPaintingAsOnOnePainter) {
    painter_test::GuiAppScope app;
    Canvas one({700, 500}, 10, 8), banded({700, 500}, 10, 8);
    fill(one, 11, 500);
    fill(banded, 11, 500);
    one.state.Bands = 1;
    banded.state.Bands = 0;
    for (const QSize size : {QSize(700, 500), QSize(700, 130), QSize(300, 900), QSize(700, 500)}) {
        for (Canvas* c : {&one, &banded}) {
            c->surface.resize(size);
            c->view.CanvasPixels = size;
        }
        for (int paint = 1; paint <= 2; ++paint) {
            RedrawPage(one.cx);
            RedrawPage(banded.cx);
            ASSERT_EQ(banded.image(), one.image())
                << size.width() << "x" << size.height() << ": " << differences(banded.image(), one.image());
        }
    }
}

}  // namespace
