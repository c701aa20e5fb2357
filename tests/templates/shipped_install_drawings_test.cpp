// Invariant: every shipped installation drawing and part drawing reads whole and draws in the
// viewer, every part drawing an installation drawing's number table names is shipped, and
// every installation drawing has its bill in Tolm.mdb's source.
#include "../paint/painter_test_support.h"

#include "common/string_helpers.h"
#include "common/template_file.h"
#include "templates/install_view.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// Checks the shipped drawings by reading and painting them as the viewer does. InstallDrawingNames
// gives the names, InstallDrawingFile turns a name into a path, and InstallView reads and paints
// it. The numbers found in its records must then be names of part drawings. The second test
// searches the SQL source as plain text, so it builds no database.
QString shipped() { return QStringLiteral(ZARN_SOURCE_DATA_DIR); }

TEST(ShippedInstallDrawings, ReadDrawAndNameOnlyShippedPartDrawings) {
    // Qt needs a GUI application object before it can draw text, so it is made ahead of the views.
    painter_test::GuiAppScope app;
    const QString out = qEnvironmentVariable("ZARN_PREVIEW_DIR");
    const QStringList drawings = InstallDrawingNames(shipped(), false), parts = InstallDrawingNames(shipped(), true);
    ASSERT_GE(drawings.size(), 10);
    ASSERT_GE(parts.size(), 10);
    int tables = 0;
    for (const bool part : {false, true}) {
        for (const QString& name : part ? parts : drawings) {
            // Starts as the wrong answer, so a lookup that leaves the flag untouched fails the
            // check below.
            bool foundAsPart = !part;
            const auto path = InstallDrawingFile(shipped(), name, &foundAsPart);
            ASSERT_TRUE(path) << name.toStdString();
            EXPECT_EQ(foundAsPart, part) << name.toStdString();
            InstallView view;
            view.setAreaPixels(QSize(700, 500));
            ASSERT_TRUE(view.read(*path)) << name.toStdString();
            const QImage& img = view.surface().constImage();
            int inked = 0;
            // Samples every second pixel both ways; the mask drops alpha, so anything but pure
            // white counts as ink.
            for (int y = 0; y < img.height(); y += 2)
                for (int x = 0; x < img.width(); x += 2) inked += (img.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
            EXPECT_GT(inked, 100) << name.toStdString();
            for (const QString& number : RelatedDrawingNumbers(view.records())) {
                ++tables;
                EXPECT_TRUE(parts.contains(number)) << name.toStdString() << " names " << number.toStdString();
            }
            if (!out.isEmpty()) {
                QDir().mkpath(out);
                img.save(QDir(out).filePath((part ? QStringLiteral("部件-") : QStringLiteral("安装-")) +
                                            SlashToFullWidth(name) + QStringLiteral(".png")));
            }
        }
    }
    // Without this the name check would also pass if no number were found at all.
    EXPECT_GT(tables, 10);
}

TEST(ShippedInstallDrawings, EveryInstallationDrawingHasItsBill) {
    QFile sql(shipped() + QStringLiteral("/Tolm.mdb.sql"));
    ASSERT_TRUE(sql.open(QIODevice::ReadOnly)) << sql.fileName().toStdString();
    const QString text = QString::fromUtf8(sql.readAll());
    // The quotes around the name keep it from matching a longer name that merely contains it.
    for (const QString& name : InstallDrawingNames(shipped(), false))
        EXPECT_TRUE(text.contains(QStringLiteral("VALUES('") + name + QStringLiteral("',1,"))) << name.toStdString();
}

}  // namespace
