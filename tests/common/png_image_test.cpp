#include "common/png_image.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>

namespace {

QColor colourOf(int i) { return QColor::fromHsv((i * 37) % 360, 200, 50 + i % 200); }

void writePng(const QString& path, int i) {
    QImage image(2 + i % 5, 3, QImage::Format_RGB32);
    image.fill(colourOf(i));
    ASSERT_TRUE(image.save(path, "PNG"));
}

::testing::AssertionResult shows(const QImage& image, int i) {
    if (image.isNull()) return ::testing::AssertionFailure() << "no picture for file " << i;
    if (image.width() != 2 + i % 5 || image.pixelColor(1, 1).rgb() != colourOf(i).rgb())
        return ::testing::AssertionFailure() << "file " << i << " came back as another picture";
    return ::testing::AssertionSuccess();
}

}  // namespace

// The window takes icons from the front while the thread reads from the back, so they meet
// somewhere different on every run: each file must come back as itself whichever side read it.
TEST(PngReadAhead, EachFileComesBackAsItselfWhicheverSideReadIt) {
    QTemporaryDir dir;
    const int count = 40;
    auto path = [&](int i) { return dir.filePath(QStringLiteral("icon%1.png").arg(i, 2, 10, QLatin1Char('0'))); };
    for (int i = 0; i < count; ++i) writePng(path(i), i);
    for (int round = 0; round < 25; ++round) {
        PngReadAhead ahead(dir.path());
        for (int i = 0; i < count; ++i) ASSERT_TRUE(shows(ahead.read(path(i)), i)) << "round " << round;
        // A picture asked for again is read from its file, not handed over empty.
        ASSERT_TRUE(shows(ahead.read(path(round % count)), round % count));
    }
}

TEST(PngReadAhead, ReadsTheFileItselfOnceFinishedOrAskedAgainOrOutsideTheFolder) {
    QTemporaryDir dir, other;
    const QString a = dir.filePath(QStringLiteral("a.png")), b = dir.filePath(QStringLiteral("b.png"));
    const QString outside = other.filePath(QStringLiteral("c.png"));
    writePng(a, 1);
    writePng(b, 2);
    writePng(outside, 3);
    PngReadAhead ahead(dir.path());
    EXPECT_TRUE(shows(ahead.read(a), 1));
    // Changed after it was handed over: the next read shows the change.
    writePng(a, 4);
    EXPECT_TRUE(shows(ahead.read(a), 4));
    EXPECT_TRUE(shows(ahead.read(outside), 3));
    EXPECT_TRUE(ahead.read(dir.filePath(QStringLiteral("missing.png"))).isNull());
    // Never asked for before the start ended: dropped, and read as the file now is.
    ahead.finish();
    writePng(b, 5);
    EXPECT_TRUE(shows(ahead.read(b), 5));
    // Nothing read ahead at all, and a folder that is not there.
    EXPECT_TRUE(shows(PngReadAhead().read(b), 5));
    PngReadAhead none(dir.filePath(QStringLiteral("nowhere")));
    EXPECT_TRUE(shows(none.read(b), 5));
}
