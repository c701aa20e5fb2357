// Invariant: every library, quota and bill look-up selects exactly the rows its key names,
// with user text bound as a value (no injection, "%" and "_" literal); the quota database is
// found from the install root; a missing or damaged database is reported and nothing
// crashes; a photo is written to Temp.jpg byte for byte, or cleared, or reported missing.
#include "common/material_library.h"

#include "common/database.h"
#include "common/registry.h"
#include "support/scripted_prompts.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Encodes a small picture in memory. The fixture stores the result as the photo of GT001 and the
// photo test calls this again for the expected bytes, so the comparison relies on the same picture
// and quality encoding to the same bytes twice in one run.
QByteArray jpegBytes() {
    QImage img(16, 12, QImage::Format_RGB32);
    img.fill(QColor(200, 60, 40));
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "JPG", 80);
    return bytes;
}

// Builds three small databases in a temporary folder that is removed with the fixture. dir is
// declared first, so it exists before the paths are derived from it. Each database is filled
// inside its own block, which ends the writing connection before a test opens the file through the
// library functions.
struct Fixture {
    QTemporaryDir dir;
    QString library, quota, companion;

    Fixture() {
        // The folder and file names under dir follow the layout the path functions look for, so
        // dir itself can stand for an install root. Renaming either path here breaks the location
        // test.
        library = dir.filePath(QStringLiteral("常用材料库/通用.pck"));
        quota = dir.filePath(QStringLiteral("DEK/国家能源局2009预算/dek.mdb"));
        companion = dir.filePath("Tolm.mdb");
        // The library and quota files lie in subfolders that must exist before the databases can
        // be created; the companion lies directly in dir and needs none.
        QDir().mkpath(QFileInfo(library).absolutePath());
        QDir().mkpath(QFileInfo(quota).absolutePath());
        {
            DatabaseConnection c(library, OpenMode::Create);
            c.database().transaction();  // one commit instead of one disk sync per row
            execStatement(c, "CREATE TABLE ZCK (ID INTEGER, BM TEXT, MC TEXT, GG TEXT, DW TEXT, YSFL TEXT, ZJF TEXT, "
                             "TP BLOB, PX REAL)");
            const QString ins = "INSERT INTO ZCK (ID, BM, MC, GG, DW, YSFL, ZJF, TP, PX) VALUES (?,?,?,?,?,?,?,?,?)";
            // The rows are chosen to tell look-ups apart. GT001 holds a photo, GT002 an empty one,
            // the others null. Rows 4 and 5 carry a literal "%" and "_" in code and ZJF. LX002 is
            // inserted before LX001 but has the larger PX (7 against 6), so insertion order and
            // sort order give different lists.
            const QVariantList rows[] = {
                {1, "GT001", QStringLiteral("水泥杆"), QStringLiteral("Φ190×12m"), QStringLiteral("根"),
                 QStringLiteral("砼杆"), "sngφ190×12m", jpegBytes(), 1},
                {2, "GT002", QStringLiteral("水泥杆"), QStringLiteral("Φ190×15m"), QStringLiteral("根"),
                 QStringLiteral("砼杆"), "sngφ190×15m", QByteArray(), 2},
                {3, "DX001", QStringLiteral("绝缘导线"), "JKLYJ-10/70", QStringLiteral("千米"), QStringLiteral("线材"),
                 "jydxjklyj-10/70", QVariant(), 3},
                {4, "JJ%01", QStringLiteral("百分号"), "", QStringLiteral("个"), "", "bf%h", QVariant(), 4},
                {5, "JJ_01", QStringLiteral("下划线"), "", QStringLiteral("个"), "", "xh_x", QVariant(), 5},
                {6, "LX002", QStringLiteral("钢绞线"), "GJ-50", QStringLiteral("吨"), QStringLiteral("线材"), "gjxgj-50",
                 QVariant(), 7},
                {7, "LX001", QStringLiteral("钢绞线"), "GJ-35", QStringLiteral("吨"), QStringLiteral("线材"), "gjxgj-35",
                 QVariant(), 6},
                {8, "JC001", QStringLiteral("底盘"), "DP-6", QStringLiteral("块"), QStringLiteral("基础"), "dpdp-6",
                 QVariant(), 8},
                {9, "JC011", QStringLiteral("卡盘"), "KP-12", QStringLiteral("块"), QStringLiteral("基础"), "kpkp-12",
                 QVariant(), 9},
                {10, "JC021", QStringLiteral("U型卡盘抱箍"), "U16", QStringLiteral("副"), QStringLiteral("基础"),
                 "uxkpbgu16", QVariant(), 10},
            };
            // A fixture constructor cannot use the fatal ASSERT macros, so a failed insert is
            // recorded here and the test body still runs.
            for (const QVariantList& r : rows) EXPECT_TRUE(execStatement(c, ins, r).ok);
            c.database().commit();
        }
        {
            DatabaseConnection c(quota, OpenMode::Create);
            c.database().transaction();
            // The ZJF texts overlap on purpose: "ab" occurs in YX3-12 and YX5-2, "cd ef" in YX5-1
            // and YX5-2, so a search that needs both words can match just YX5-2.
            execStatement(c, "CREATE TABLE deb (BH TEXT, XM TEXT, DW TEXT, ZJF TEXT)");
            execStatement(c, "INSERT INTO deb VALUES ('YX3-12', ?, '基', 'hntgdg ab')", {QStringLiteral("混凝土杆单杆")});
            execStatement(c, "INSERT INTO deb VALUES ('YX5-1', ?, 'km', 'dxjs cd ef')", {QStringLiteral("导线架设")});
            execStatement(c, "INSERT INTO deb VALUES ('YX5-2', ?, 'km', 'cd ef ab')", {QStringLiteral("导线架设二")});
            c.database().commit();
        }
        {
            DatabaseConnection c(companion, OpenMode::Create);
            c.database().transaction();
            // AZ-1 has two parts and AZ-2 one, so a bill that ignored the BH key would come out a
            // row too long. The quantities 1 and 2.5 show how whole and fractional REAL values are
            // turned into text.
            execStatement(c, "CREATE TABLE CLB (BH TEXT, XH INTEGER, MC TEXT, GG TEXT, DW TEXT, SL REAL)");
            execStatement(c, "INSERT INTO CLB VALUES ('AZ-1', 1, ?, '∠63×6×1500', ?, 1)",
                          {QStringLiteral("横担"), QStringLiteral("根")});
            execStatement(c, "INSERT INTO CLB VALUES ('AZ-1', 2, ?, 'U16-190', ?, 2.5)",
                          {QStringLiteral("U形抱箍"), QStringLiteral("副")});
            execStatement(c, "INSERT INTO CLB VALUES ('AZ-2', 1, 'x', 'y', 'z', 3)");
            c.database().commit();
        }
    }
};

// Reduces a result to its codes in the order returned, so comparing with a list checks the row
// order as well as the selection.
QStringList codes(const MaterialLookup& r) {
    QStringList out;
    for (const MaterialRow& m : r.rows) out << m.BM;
    return out;
}

TEST(MaterialLibrary, LocationsAndQuotaPathComeFromTheInstallRoot) {
    EXPECT_EQ(quotaDatabasePath(QStringLiteral("/opt/q/常用材料库/通用.pck")),
              QStringLiteral("/opt/q/DEK/国家能源局2009预算/dek.mdb"));
    // A path that does not follow the expected library layout gives an empty quota path instead of
    // a guessed one.
    EXPECT_EQ(quotaDatabasePath("/opt/q/lib/tongyong.pck"), "");

    Fixture f;
    // With no stored root, the program folder passed first serves as the install root.
    const LibraryLocations unset = locateMaterialLibrary(f.dir.path(), "");
    EXPECT_EQ(unset.MaterialLibraryPath, f.library);
    EXPECT_EQ(unset.InstalledLibraryPath, f.library);
    EXPECT_EQ(quotaDatabasePath(unset.InstalledLibraryPath), f.quota);

    QTemporaryDir emptyApp;
    // The program folder holds no library here, so the search has to go on to the stored root
    // given as second argument.
    const LibraryLocations elsewhere = locateMaterialLibrary(emptyApp.path(), f.dir.path());
    EXPECT_EQ(elsewhere.MaterialLibraryPath, f.library);

    const LibraryLocations missing = locateMaterialLibrary(emptyApp.path(), "");
    EXPECT_FALSE(QFile::exists(missing.MaterialLibraryPath));

    // The install root stored in the registry file decides where the quota database is.
    QTemporaryDir config;
    // Writes the root and reads it back through the registry functions, using a separate folder
    // for the registry file. The assertion is fatal because the look-ups below depend on the
    // stored value.
    ASSERT_TRUE(writeInstallRoot(f.dir.path(), config.path()));
    const LibraryLocations stored = locateMaterialLibrary(emptyApp.path(), readInstallRoot(config.path()));
    EXPECT_EQ(quotaDatabasePath(stored.InstalledLibraryPath), f.quota);
    EXPECT_TRUE(quotaList(quotaDatabasePath(stored.InstalledLibraryPath)).ok);
}

// The rest after the first blank stays one word, blanks included, and letters are lowered to match
// the lower-case ZJF texts. Empty input gives one empty word, not an empty list.
TEST(MaterialLibrary, SearchWordsSplitAtTheFirstBlankOnly) {
    EXPECT_EQ(splitSearchWords("ab cd ef"), (QStringList{"ab", "cd ef"}));
    EXPECT_EQ(splitSearchWords("AbC"), QStringList{"abc"});
    EXPECT_EQ(splitSearchWords(""), QStringList{""});
}

TEST(MaterialLibrary, LookUpsSelectTheRowsTheirKeyNames) {
    Fixture f;
    EXPECT_EQ(codes(materialByCode(f.library, "GT001")), QStringList{"GT001"});
    EXPECT_EQ(materialByCode(f.library, "GT001").rows[0].GG, QStringLiteral("Φ190×12m"));
    // An unknown code is a successful look-up with no rows; ok turns false when the database
    // itself cannot be read.
    EXPECT_TRUE(materialByCode(f.library, "X9").ok);
    EXPECT_TRUE(materialByCode(f.library, "X9").rows.empty());
    EXPECT_TRUE(materialByCode(f.library, "x' OR '1'='1").rows.empty());
    EXPECT_EQ(classOfCode(f.library, "DX001").rows[0].YSFL, QStringLiteral("线材"));
    EXPECT_EQ(codes(materialsOfName(f.library, QStringLiteral("水泥杆"))), (QStringList{"GT001", "GT002"}));
    // The class list comes back in insertion order, LX002 before LX001, unlike the strand list of
    // the startup data, which follows PX.
    EXPECT_EQ(codes(materialsOfClass(f.library, QStringLiteral("线材"))), (QStringList{"DX001", "LX002", "LX001"}));
    // An empty class name means no filter, so the ten fixture rows come back.
    EXPECT_EQ(materialsOfClass(f.library, "").rows.size(), 10u);

    EXPECT_EQ(codes(searchMaterials(f.library, "SNG")), (QStringList{"GT001", "GT002"}));
    // Both words must occur in the same row: "sng" matches GT001 and GT002, and "15" leaves just
    // GT002.
    EXPECT_EQ(codes(searchMaterials(f.library, "sng 15")), QStringList{"GT002"});
    // Taken as a LIKE wildcard, "%" or "_" would match far more than the one row whose text
    // contains that character.
    EXPECT_EQ(codes(searchMaterials(f.library, "%")), QStringList{"JJ%01"});
    EXPECT_EQ(codes(searchMaterials(f.library, "_")), QStringList{"JJ_01"});
    EXPECT_TRUE(searchMaterials(f.library, "' OR 1=1 --").rows.empty());

    EXPECT_EQ(quotaList(f.quota).rows.size(), 3u);
    const QuotaLookup q = searchQuota(f.quota, "ab cd ef");  // "ab" and "cd ef" must both occur
    ASSERT_EQ(q.rows.size(), 1u);
    EXPECT_EQ(q.rows[0].BH, "YX5-2");
    // Splits into "cd" and "ef", which both occur in YX5-1 and YX5-2.
    EXPECT_EQ(searchQuota(f.quota, "cd ef").rows.size(), 2u);
}

// The caption counts as a row, so a bill with n parts has n + 1 rows and the parts start at index
// 1. AZ-1 has two parts and gives three rows.
TEST(MaterialLibrary, InstallationBillStartsWithTheCaptionRow) {
    Fixture f;
    const LookupResult<BillRow> bill = installationBill(f.companion, "AZ-1");
    ASSERT_TRUE(bill.ok);
    ASSERT_EQ(bill.rows.size(), 3u);
    EXPECT_EQ(bill.rows[0], (BillRow{QStringLiteral("序号"), QStringLiteral("名称"), QStringLiteral("规格"),
                                     QStringLiteral("单位"), QStringLiteral("数量")}));
    // Cells are text: XH 1 and the REAL quantity 1 both read "1", with no decimal point added.
    EXPECT_EQ(bill.rows[1], (BillRow{"1", QStringLiteral("横担"), QStringLiteral("∠63×6×1500"), QStringLiteral("根"), "1"}));
    EXPECT_EQ(bill.rows[2][4], "2.5");
    // An unknown code still succeeds and gives the caption alone, so callers must not take a
    // non-empty bill as proof that parts were found.
    EXPECT_EQ(installationBill(f.companion, "none").rows.size(), 1u);
}

TEST(MaterialLibrary, StartupDataListsStrandsInSortOrderAndFoundationPartsByGroup) {
    Fixture f;
    const StartupLibraryData d = readStartupLibraryData(f.library);
    ASSERT_TRUE(d.ok) << d.error.toStdString();
    // GJ-35 has PX 6 and GJ-50 has PX 7, so the order is the reverse of their insertion.
    EXPECT_EQ(d.strandSpecs, (QStringList{"GJ-35", "GJ-50"}));
    EXPECT_EQ(d.FoundationPartCodes, (QStringList{"JC001", "JC011", "JC021"}));
    // The counts cover two of the three foundation codes: one 底盘 and one 卡盘. JC021 is named U型卡盘抱箍
    // and contains 卡盘, yet it must not raise chuckCount to 2.
    EXPECT_EQ(d.basePlateCount, 1);
    EXPECT_EQ(d.chuckCount, 1);
    EXPECT_EQ(strandCode(f.library, "GJ-50").rows, std::vector<QString>{"LX002"});
    EXPECT_TRUE(strandCode(f.library, "GJ-70").rows.empty());
}

TEST(MaterialLibrary, MissingOrDamagedDatabasesAreReportedNotFatal) {
    QTemporaryDir dir;
    const QString missing = dir.filePath("none.pck");
    EXPECT_FALSE(materialByCode(missing, "A").ok);
    EXPECT_FALSE(searchQuota(missing, "a").ok);
    EXPECT_FALSE(readStartupLibraryData(missing).ok);
    // This file exists but holds 2048 equal bytes that form no database, so the error has to come
    // from opening or querying it, not from a check that the file is there.
    QFile bad(dir.filePath("bad.pck"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write(QByteArray(2048, '\x7f'));
    // Closing flushes the bytes to disk before the look-up opens the same file.
    bad.close();
    const MaterialLookup r = materialsOfClass(bad.fileName(), "");
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.isEmpty());

    ScriptedPrompts prompts;
    // A photo look-up on an unreadable library returns Failed and also shows one prompt, whose
    // text must name the file so the user can tell which database is concerned.
    const MaterialPhoto p = showMaterialPhoto(missing, "GT001", dir.path(), prompts);
    EXPECT_EQ(p.outcome, PhotoOutcome::Failed);
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_TRUE(prompts.shown[0].text.contains("none.pck"));
}

TEST(MaterialLibrary, PhotoIsWrittenToTempJpgClearedOrReportedMissing) {
    Fixture f;
    // One prompt recorder serves the three calls below, so its count is cumulative: still zero
    // after Shown and Cleared, and one after NotFound.
    ScriptedPrompts prompts;
    const MaterialPhoto shown = showMaterialPhoto(f.library, "GT001", f.dir.path(), prompts);
    ASSERT_EQ(shown.outcome, PhotoOutcome::Shown);
    EXPECT_EQ(shown.photoPath, f.dir.filePath("Temp.jpg"));
    QFile written(shown.photoPath);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), jpegBytes());
    EXPECT_EQ(shown.image.size(), QSize(16, 12));

    // GT002 exists but its photo is empty, which is a normal state: the image comes back null and
    // nothing is prompted.
    const MaterialPhoto cleared = showMaterialPhoto(f.library, "GT002", f.dir.path(), prompts);
    EXPECT_EQ(cleared.outcome, PhotoOutcome::Cleared);
    EXPECT_TRUE(cleared.image.isNull());
    EXPECT_TRUE(prompts.shown.empty());

    // Here the row itself is absent, which is told apart from an empty photo by its own outcome
    // and by a prompt naming the code.
    const MaterialPhoto none = showMaterialPhoto(f.library, "X9", f.dir.path(), prompts);
    EXPECT_EQ(none.outcome, PhotoOutcome::NotFound);
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].text, QStringLiteral("编码为：X9--不存在！"));
}

}  // namespace
