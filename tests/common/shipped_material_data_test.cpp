// Invariant: the material library, the quota database and the main-material list that ship
// in data/ build and read as the programs expect: every code unique, the columns the forms
// and companions rely on filled, photos that decode, the start-up reads non-empty, and every
// main-material row five clean fields of the known types and voltages.
#include "common/database.h"
#include "common/main_material_list.h"
#include "common/material_library.h"
#include "common/material_list.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Checks the shipped data at two levels. Three of the tests create a BuiltData, which copies the
// SQL sources out of kData, builds the databases from them in a temporary folder and hands over
// the paths of the results; the tests then query those files directly and through the library's
// own read functions. The main-material list needs no build, so its test reads it straight from
// kData.
const QString kData = QStringLiteral(ZARN_SOURCE_DATA_DIR);

// Copies the shipped SQL sources into a fresh folder and builds them there.
struct BuiltData {
    // Removes the folder when the struct is destroyed. The tests declare their BuiltData before
    // the DatabaseConnection, so the connection goes first and the files outlive it.
    QTemporaryDir dir;
    QString library, quota;

    // The checks here are EXPECT because gtest's ASSERT macros return from the function, which a
    // constructor does not allow. A failed copy or build is therefore reported and the test goes
    // on.
    BuiltData() {
        const QString rel[] = {QStringLiteral("常用材料库/通用.pck.sql"),
                               QStringLiteral("DEK/国家能源局2009预算/dek.mdb.sql")};
        for (const QString& r : rel) {
            // QFile::copy does not create missing folders, so each source's subfolder is made
            // first. The relative paths stay as in data/ because the build and the look-ups are
            // given only the new root.
            QDir().mkpath(QFileInfo(dir.filePath(r)).absolutePath());
            EXPECT_TRUE(QFile::copy(kData + u'/' + r, dir.filePath(r))) << r.toStdString();
        }
        EXPECT_EQ(ensureDatabases(dir.path()), QStringList());
        const LibraryLocations loc = locateMaterialLibrary(dir.path(), "");
        library = loc.MaterialLibraryPath;
        // Takes the installed library path found above, not the temporary root.
        quota = quotaDatabasePath(loc.InstalledLibraryPath);
    }
};

TEST(ShippedMaterialData, LibraryRowsAreCompleteAndCodesUnique) {
    BuiltData d;
    DatabaseConnection c(d.library);
    const QueryResult all = runQuery(c, "SELECT BM, MC, DW, YSFL, ZJF, PX, DH, SCJG, CLYT FROM ZCK ORDER BY PX");
    ASSERT_TRUE(all.ok) << all.error.toStdString();
    EXPECT_GE(all.rowCount(), 200);
    QSet<QString> codes;
    // EXPECT lets the loop run on, so one pass reports each faulty row by its code.
    for (int i = 0; i < all.rowCount(); ++i) {
        const QString bm = all.value(i, "BM").toString();
        EXPECT_FALSE(codes.contains(bm)) << bm.toStdString();
        codes.insert(bm);
        // A NULL column turns into an empty text as well, so it fails like a blank one.
        for (const char* col : {"MC", "DW", "YSFL", "ZJF", "DH", "CLYT"})
            EXPECT_FALSE(all.value(i, col).toString().isEmpty()) << bm.toStdString() << " " << col;
        EXPECT_GT(all.value(i, "SCJG").toDouble(), 0.0) << bm.toStdString();
        EXPECT_TRUE(isValidMaterialListValue(bm)) << bm.toStdString();
    }
    // The companions convert these steel-cored conductors from metres to tonnes.
    for (const char* gg : {"LGJ-50/8", "LGJ-95/20", "LGJ-120/20", "LGJ-185/30", "LGJ-240/30"}) {
        const QueryResult r = runQuery(c, "SELECT DW FROM ZCK WHERE MC = ? AND GG = ?",
                                       {QStringLiteral("钢芯铝绞线"), QString::fromUtf8(gg)});
        // Exactly one row: none would leave value(0) nothing to read, two would make the unit
        // ambiguous.
        ASSERT_EQ(r.rowCount(), 1) << gg;
        EXPECT_EQ(r.value(0, "DW").toString(), QStringLiteral("吨"));
    }
    EXPECT_GT(materialsOfClass(d.library, QStringLiteral("砼杆")).rows.size(), 5u);
    // Lower case, with a space where models such as JKLYJ-10/120 have a hyphen: the search has to
    // find rows despite both.
    EXPECT_FALSE(searchMaterials(d.library, "jklyj 10/240").rows.empty());
}

TEST(ShippedMaterialData, PhotosDecodeAndPoleRowsCarryPitDepth) {
    BuiltData d;
    DatabaseConnection c(d.library);
    const QueryResult photos = runQuery(c, "SELECT BM, TP FROM ZCK WHERE TP IS NOT NULL");
    // The minimum keeps the loop below from passing on an empty result.
    ASSERT_GE(photos.rowCount(), 3);
    for (int i = 0; i < photos.rowCount(); ++i) {
        const QImage img = QImage::fromData(photos.value(i, "TP").toByteArray(), "JPG");
        EXPECT_FALSE(img.isNull()) << photos.value(i, "BM").toString().toStdString();
    }
    const QueryResult poles = runQuery(c, "SELECT BM, Ini FROM ZCK WHERE ppbz > 1");
    ASSERT_GT(poles.rowCount(), 5);
    for (int i = 0; i < poles.rowCount(); ++i)
        EXPECT_TRUE(poles.value(i, "Ini").toString().contains(QStringLiteral("坑深="))) << i;
}

TEST(ShippedMaterialData, StartupReadsAndQuotaLookUpsFindRows) {
    BuiltData d;
    const StartupLibraryData s = readStartupLibraryData(d.library);
    ASSERT_TRUE(s.ok) << s.error.toStdString();
    EXPECT_TRUE(s.strandSpecs.contains("GJ-35"));
    EXPECT_TRUE(s.strandSpecs.contains("GJ-50"));
    EXPECT_GT(s.basePlateCount, 0);
    EXPECT_GT(s.chuckCount, 0);
    // The list has to hold codes beyond base plates and chucks: with 3 plates and 2 chucks, at
    // least 6.
    EXPECT_GT(s.FoundationPartCodes.size(), s.basePlateCount + s.chuckCount);

    EXPECT_GE(quotaList(d.quota).rows.size(), 50u);
    for (const QuotaRow& q : quotaList(d.quota).rows) EXPECT_TRUE(isValidMaterialListValue(q.BH)) << q.BH.toStdString();
}

TEST(ShippedMaterialData, MainMaterialListRowsAreClean) {
    const auto rows = readMainMaterialList(mainMaterialListPath(kData));
    // Has to stop the test here, since the optional is dereferenced from the next line on.
    ASSERT_TRUE(rows.has_value());
    ASSERT_GE(rows->size(), 20u);
    int defaults = 0;
    for (const MainMaterialRow& r : *rows) {
        EXPECT_TRUE(r.type == QStringLiteral("杆塔") || r.type == QStringLiteral("缆线")) << r.type.toStdString();
        EXPECT_TRUE(r.voltage == "10kV" || r.voltage == "400V") << r.voltage.toStdString();
        EXPECT_FALSE(r.name.isEmpty());
        EXPECT_FALSE(r.model.isEmpty());
        if (r.flag == "1") ++defaults;
    }
    // Two types times two voltages make four lists. The loop only counts flags, so this compares
    // the total.
    EXPECT_EQ(defaults, 4) << "one default per pick list";
    const QString path = mainMaterialListPath(kData);
    // The text passed is a whole comma-separated entry, one field of it empty, not a bare pole
    // name.
    EXPECT_TRUE(IsPoleMaterial(QStringLiteral("10kV直线杆Z-12,普通土,,GT007,1G,0"), path));
    // The full-width slash is the form SlashToFullWidth writes. The answer is the number 400,
    // where the rows hold the text 400V.
    QString name = QStringLiteral("JKLYJ-1／70");
    EXPECT_EQ(MainMaterialLines::read(path).voltage(name), 400);
}

}  // namespace
