#include "common/png_image.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLibraryInfo>
#include <QTemporaryDir>

#include <link.h>

#include <chrono>
#include <thread>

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

// How many of Qt's image-format plugins this process has loaded.
int loadedImagePlugins() {
    const QByteArray folder = QDir(QLibraryInfo::path(QLibraryInfo::PluginsPath)).filePath(QStringLiteral("imageformats")).toLocal8Bit() + '/';
    struct Count {
        QByteArray folder;
        int n = 0;
    } count{folder};
    dl_iterate_phdr([](dl_phdr_info* info, size_t, void* data) {
        auto* c = static_cast<Count*>(data);
        if (info->dlpi_name && QByteArray(info->dlpi_name).startsWith(c->folder)) ++c->n;
        return 0;
    }, &count);
    return count.n;
}

}  // namespace

// The window takes icons from the front while the thread reads from the back, or first the
// ones it was told the window asks for first, so they meet somewhere different on every run:
// each file must come back as itself whichever side read it.
TEST(PngReadAhead, EachFileComesBackAsItselfWhicheverSideReadIt) {
    QTemporaryDir dir;
    const int count = 40;
    auto name = [](int i) { return QStringLiteral("icon%1.png").arg(i, 2, 10, QLatin1Char('0')); };
    auto path = [&](int i) { return dir.filePath(name(i)); };
    for (int i = 0; i < count; ++i) writePng(path(i), i);
    // Named first, out of the listing's order, one twice and one not in the folder.
    const QStringList first{name(0), name(7), name(3), name(7), QStringLiteral("missing.png"), name(39)};
    for (int round = 0; round < 25; ++round) {
        PngReadAhead ahead(dir.path(), round % 2 ? first : QStringList());
        for (int i = 0; i < count; ++i) ASSERT_TRUE(shows(ahead.read(path(i)), i)) << "round " << round;
        // A picture asked for again is read from its file, not handed over empty.
        ASSERT_TRUE(shows(ahead.read(path(round % count)), round % count));
    }
}

// Told to leave the others, the thread reads only the files named first: every other file is
// read when it is asked for, as it then is, though the named one was handed over before.
TEST(PngReadAhead, LeftOthersAreReadWhenAskedForAsTheyThenAre) {
    QTemporaryDir dir;
    const int count = 40, named = 30;
    auto path = [&](int i) { return dir.filePath(QStringLiteral("icon%1.png").arg(i, 2, 10, QLatin1Char('0'))); };
    for (int i = 0; i < count; ++i) writePng(path(i), i);
    PngReadAhead ahead(dir.path(), {QFileInfo(path(named)).fileName()}, PngReadAhead::Others::Left);
    EXPECT_TRUE(shows(ahead.read(path(named)), named));
    for (int i = 0; i < count; ++i)
        if (i != named) writePng(path(i), 100 + i);
    for (int i = 0; i < count; ++i) {
        if (i == named) continue;
        EXPECT_TRUE(shows(ahead.read(path(i)), 100 + i)) << "read ahead though not named";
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

// The menu bar's own arrow is read by asking every image-format plugin about it: the thread
// loads them once its files are read, so the window's thread does not. Reading a PNG alone
// loads none, and neither does writing this one (Qt's writer would load them all).
TEST(PngReadAhead, OnceItsFilesAreReadTheThreadLoadsTheImagePlugins) {
    static const char redSquare[] =
        "\x89PNG\r\n\x1a\n\x00\x00\x00\x0dIHDR\x00\x00\x00\x02\x00\x00\x00\x02\x08\x02\x00\x00\x00\xfd\xd4\x9a"
        "\x73\x00\x00\x00\x10IDAT\x78\x9c\x63\x38\x21\x27\x07\x44\x0c\x10\x0a\x00\x1f\x26\x04\x11\xa2\x8f\x22"
        "\xaf\x00\x00\x00\x00IEND\xae\x42\x60\x82";
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.png"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(redSquare, sizeof redSquare - 1);
    file.close();
    const QImage direct = ReadPngImage(path);
    ASSERT_EQ(direct.size(), QSize(2, 2));
    EXPECT_EQ(direct.pixelColor(1, 1), QColor(200, 30, 30));
    ASSERT_EQ(loadedImagePlugins(), 0) << "reading a PNG loaded the plugins";

    const QDir plugins(QDir(QLibraryInfo::path(QLibraryInfo::PluginsPath)).filePath(QStringLiteral("imageformats")));
    const qsizetype shipped = plugins.entryList({QStringLiteral("*.so")}, QDir::Files).size();
    ASSERT_GT(shipped, 0) << "Qt ships its image-format plugins";
    PngReadAhead ahead(dir.path());
    EXPECT_EQ(ahead.read(path).size(), QSize(2, 2));
    for (int waited = 0; loadedImagePlugins() < shipped && waited < 10000; waited += 10)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(loadedImagePlugins(), shipped);
}
