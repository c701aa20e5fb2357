// Invariant: a library preview painted in bands of rows on the painter's threads is the
// preview painted on one painter, pixel for pixel: backups and templates of every record
// kind, colour, pen and fill, upright and turned texts, records across the band edges and
// beyond the frame, in pictures of several sizes cut into several counts of bands, painted
// once and again (the second paint reuses the texts laid out by the first).
#include "templates/library_preview.h"

#include "model/geometry.h"
#include "paint/painter_test_support.h"
#include "templates_fixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

namespace {

class RandomBackup {
public:
    RandomBackup(unsigned seed, const BoxRect& frame) : rng_(seed), frame_(frame) {}

    ElementRecord next() {
        ElementRecord e;
        const std::uint32_t colour = colours_[std::size_t(pick(0, 5))];
        switch (pick(0, 11)) {
        case 0:
        case 1: {
            std::vector<WorldPoint> pts{point()};
            for (int n = pick(1, 5); n > 0; --n) pts.push_back(near(pts.back()));
            e = painter_test::line(pts, colour, pick(1, 40), pick(0, 6) < 4 ? 0 : pick(1, 4));
            break;
        }
        case 2: e = painter_test::circle(point(), size() / 2 + 1, colour, pick(0, 1)); break;
        case 3: {
            const WorldPoint c = point();
            e = painter_test::circle(c, size() / 2 + 1, colour, 1);
            e.Kind = ElementKind::Arc;
            e.Points.push_back(near(c));
            e.Points.push_back(near(c));
            break;
        }
        case 4: {
            const WorldPoint a = point();
            e = painter_test::box(a, near(a), pick(0, 1) ? FillStyleCode::Transparent : FillStyleCode::Solid, colour, colour);
            break;
        }
        case 5:
        case 6: {
            static const char* const texts[] = {"JKLYJ-10/70 新建", "杆\r\nJ12", "10kV线路", "第3基"};
            const int h = pick(frameHeight() / 60 + 1, frameHeight() / 10 + 2);
            const double angle = pick(0, 3) ? 0.0 : pick(-314, 314) / 100.0;
            e = painter_test::text(QString::fromUtf8(texts[pick(0, 3)]) + QString::number(pick(0, 9)), point(), h, angle,
                                   QStringLiteral("宋体"), 0, colour);
            break;
        }
        case 7:
        case 8: {
            e.Kind = pick(0, 1) ? ElementKind::Curve : ElementKind::Ellipse;
            e.LineColor = colour;
            e.FillStyle = std::int16_t(pick(0, 1) ? FillStyleCode::Transparent : FillStyleCode::Solid);
            e.Points = {{}, point()};
            for (int n = 3 * pick(1, 2); n > 0; --n) e.Points.push_back(near(e.Points.back()));
            break;
        }
        case 9: {
            e.Kind = ElementKind::Rectangle;
            e.LineColor = colour;
            const WorldPoint a = point();
            e.Points = {a, a, near(a)};
            break;
        }
        case 10: {
            // Small both ways, as most records of a whole page are in a preview.
            const WorldPoint a = point();
            e = painter_test::line({a, {a.X + pick(0, frameWidth() / 300 + 1), a.Y + pick(0, frameHeight() / 300 + 1)}}, colour);
            break;
        }
        default:
            // Left out of every preview: a fill, a group head.
            e = painter_test::box(point(), point(), FillStyleCode::Solid, colour);
            e.Kind = pick(0, 1) ? ElementKind::Fill : ElementKind::BlockHead;
            break;
        }
        if (e.Kind != ElementKind::Text && e.PointCount() >= 1) e.Box = ComputeElementBox(e, 1 << 20);
        return e;
    }

private:
    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    int frameWidth() const { return frame_.Right - frame_.Left; }
    int frameHeight() const { return frame_.Top - frame_.Bottom; }
    // Anywhere in the frame and a little beyond it.
    WorldPoint point() {
        return {frame_.Left + pick(-frameWidth() / 10, frameWidth() * 11 / 10),
                frame_.Bottom + pick(-frameHeight() / 10, frameHeight() * 11 / 10)};
    }
    int size() { return pick(frameWidth() / 200 + 1, frameWidth() / 4); }
    WorldPoint near(WorldPoint a) { return {a.X + pick(-size(), size()), a.Y + pick(-size(), size())}; }

    std::mt19937 rng_;
    BoxRect frame_;
    const std::uint32_t colours_[6] = {0, 255, 0xFF0000, 0x008000, 0xC0E0FF, 0xFFFFFF};
};

struct Case {
    QSize picture;
    BoxRect frame;
    int records;
    std::vector<int> bands;
};

TEST(LibraryPreviewBands, PaintsWhatOnePainterPaints) {
    painter_test::GuiAppScope app;
    const Case cases[] = {
        {{240, 180}, {0, 80000, 122000, 0}, 3000, {2, 3, 4}},   // the panel's picture, a whole page deleted
        {{240, 180}, {0, 4000, 6000, 0}, 400, {3, 7}},          // a template, its records a few pixels to many
        {{333, 517}, {-5000, 9000, 3000, -2000}, 800, {2, 5}},
        {{500, 97}, {0, 1000, 90000, 0}, 600, {2, 97}},
    };
    int compared = 0;
    for (const Case& c : cases)
        for (unsigned seed = 1; seed <= 3; ++seed) {
            RandomBackup backup(seed, c.frame);
            std::vector<ElementRecord> records;
            for (int i = 0; i < c.records; ++i) records.push_back(backup.next());
            const ElementList list = TemplatesFixture::templateList(QStringLiteral("删除"), records, c.frame,
                                                                    {c.frame.Left, c.frame.Top});
            for (int bands : c.bands) {
                const std::string what = std::to_string(c.picture.width()) + "x" + std::to_string(c.picture.height()) +
                                         " seed " + std::to_string(seed) + " bands " + std::to_string(bands);
                ImageSurface one(c.picture), banded(c.picture);
                PainterState oneState, bandedState;
                oneState.Bands = 1;
                bandedState.Bands = bands;
                for (int paint = 1; paint <= 2; ++paint) {
                    PaintLibraryPreview(one, oneState, list, list.Count, c.frame);
                    PaintLibraryPreview(banded, bandedState, list, list.Count, c.frame);
                    ASSERT_EQ(banded.constImage(), one.constImage()) << what << " paint " << paint;
                    ++compared;
                }
                EXPECT_EQ(bandedState.bands.states.size(), std::size_t(bands)) << what << ": painted in bands";
                // Something was drawn: a blank picture would pass the comparison too.
                const QImage& img = one.constImage();
                int inked = 0;
                for (int y = 0; y < img.height(); ++y)
                    for (int x = 0; x < img.width(); ++x) inked += pixelRef(img, x, y) != 0xFFFFFF;
                EXPECT_GT(inked, img.width()) << what;
            }
        }
    EXPECT_GT(compared, 40);
}

}  // namespace
