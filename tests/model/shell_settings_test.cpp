// Invariant: the settings files of the main window never stop the start: missing or damaged
// files give their defaults, written files read back, and the material library is searched
// in the order program folder, install root, "cl.ini", sibling "QLB20", with the path found
// kept in "cl.ini".
#include "common/database.h"
#include "support/file_bytes.h"
#include "common/gbk.h"
#include "model/shell_settings.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct AdjustCase {
    const char* name;
    // No value means that the file is not created at all, which is a different case from a file
    // with no bytes in it.
    std::optional<QByteArray> content;
    AdjustFormGeometry expected;
};

}  // namespace

TEST(AdjustFormFile, DefaultsForMissingOrDamagedFiles) {
    // The defaults come as a set: "too_short" has two readable numbers, 5000 and 20, yet neither
    // is kept, since a third is missing.
    const AdjustCase cases[] = {
        {"missing", std::nullopt, {11165, 0, 0}},
        {"not_numbers", QByteArray("abc def ghi\r\n"), {11165, 0, 0}},
        {"too_short", QByteArray(" 5000  20 \r\n"), {11165, 0, 0}},
        {"empty", QByteArray(""), {11165, 0, 0}},
        {"valid", QByteArray(" 9000  120 -45 \r\n"), {9000, 120, -45}},
    };
    for (const AdjustCase& c : cases) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("xgmb.txt"));
        if (c.content) WriteFileBytes(path, *c.content);
        EXPECT_EQ(ReadAdjustForm(path, 11520), c.expected) << c.name;
    }
}

TEST(AdjustFormFile, WritesThreeSignedNumbersOnOneLineAndReadsThemBack) {
    // Each number has a sign position in front, a space or a minus, and a space behind it. That is
    // why two spaces stand between 11165 and 0 but one between 0 and -30.
    EXPECT_EQ(EncodeAdjustForm({11165, 0, -30}), QByteArray(" 11165  0 -30 \r\n"));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("xgmb.txt"));
    ASSERT_TRUE(WriteAdjustForm(path, {8000.5, 15, 300}));
    // The second argument differs from the 11520 used above and has no effect, because a valid
    // file supplies all three values. The fraction in 8000.5 survives the trip.
    EXPECT_EQ(ReadAdjustForm(path, 1), (AdjustFormGeometry{8000.5, 15, 300}));
}

// The file holds eight text fields, one per line, followed by the stage as the ninth line.
// LinesRead tells a caller how much of that was present, so a short file is usable and a missing
// one simply counts 0.
TEST(TitleBlockFile, ReadsUpToNineLinesAndWritesNine) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cs.txt"));
    EXPECT_EQ(ReadTitleBlock(path).LinesRead, 0);
    WriteFileBytes(path, toGbk(QStringLiteral("设计院\r\n张三\r\n")));
    TitleBlockData shortFile = ReadTitleBlock(path);
    EXPECT_EQ(shortFile.LinesRead, 2);
    EXPECT_EQ(shortFile.Text8[1], QStringLiteral("张三"));
    std::array<QString, 8> fields;
    for (int i = 0; i < 8; ++i) fields[std::size_t(i)] = QStringLiteral("字段%1").arg(i);
    ASSERT_TRUE(WriteTitleBlock(path, fields, QStringLiteral("施工图设计")));
    // Eight fields and the stage make nine line ends, the last line being ended too.
    EXPECT_EQ(fromGbk(ReadFileBytes(path)).count(QStringLiteral("\r\n")), 9);
    const TitleBlockData back = ReadTitleBlock(path);
    EXPECT_EQ(back.LinesRead, 9);
    EXPECT_EQ(back.Text8, fields);
    EXPECT_EQ(back.Stage, QStringLiteral("施工图设计"));
}

// These readers report no error. The screen correction falls back to a pair of "0" strings, the
// caption to a text of its own, and the circle option to an empty optional, which keeps "no
// setting" apart from any number.
TEST(SmallSettingsFiles, ScreenCaptionAndCircleOptionFallBackToDefaults) {
    QTemporaryDir dir;
    const QString screen = dir.filePath(QStringLiteral("screen.txt"));
    EXPECT_EQ(ReadScreenCorrection(screen), std::pair(QStringLiteral("0"), QStringLiteral("0")));
    // The file is well formed here but its fields are not numbers, which counts as damage just
    // like a missing file.
    WriteFileBytes(screen, "\"x\",\"y\"\r\n");
    EXPECT_EQ(ReadScreenCorrection(screen), std::pair(QStringLiteral("0"), QStringLiteral("0")));
    ASSERT_TRUE(WriteScreenCorrection(screen, QStringLiteral("-20"), QStringLiteral("35")));
    EXPECT_EQ(ReadFileBytes(screen), QByteArray("\"-20\",\"35\"\r\n"));
    EXPECT_EQ(ReadScreenCorrection(screen), std::pair(QStringLiteral("-20"), QStringLiteral("35")));

    const QString caption = dir.filePath(QStringLiteral("题目.ico"));
    WriteFileBytes(caption, toGbk(QStringLiteral("\"a\",\"配网\",\"绘图\",\"d\"\r\n")));
    // The prefix is made of the second and third of the four fields joined together, with four
    // dashes added. The first and last fields do not appear in it.
    EXPECT_EQ(ReadCaptionPrefix(caption), QStringLiteral("配网绘图----"));
    // Without the file there is still a caption. Its wording is left open here; it just must not
    // be empty.
    EXPECT_FALSE(ReadCaptionPrefix(dir.filePath(QStringLiteral("none.ico"))).isEmpty());

    const QString circle = dir.filePath(QStringLiteral("yclcs.txt"));
    EXPECT_EQ(ReadCircleOption(circle), std::nullopt);
    WriteFileBytes(circle, "2\r\n");
    EXPECT_EQ(ReadCircleOption(circle), 2);
    WriteFileBytes(circle, "two\r\n");
    EXPECT_EQ(ReadCircleOption(circle), std::nullopt);
}

// Where 通用.pck lies for each case, relative to a root holding "prog" (AppDir), "install"
// and the sibling "QLB20".
struct SearchCase {
    const char* name;
    QStringList libraries;   // files to create
    bool withClIni;          // cl.ini names "elsewhere/通用.pck"
    const char* expected;    // relative path found, or nullptr
};

TEST(MaterialLibrarySearch, FollowsTheSearchOrderAndKeepsThePathInClIni) {
    // The first three cases create two libraries each, so the result depends on the order of the
    // search and not on what happens to exist. In "nowhere" cl.ini names a file that was not
    // created, so a kept path counts only if the library is really there.
    const SearchCase cases[] = {
        {"program_folder_first", {"prog/通用.pck", "install/常用材料库/通用.pck"}, false, "prog/通用.pck"},
        {"install_root", {"install/常用材料库/通用.pck", "QLB20/常用材料库/通用.pck"}, false,
         "install/常用材料库/通用.pck"},
        {"cl_ini_before_sibling", {"elsewhere/通用.pck", "QLB20/常用材料库/通用.pck"}, true, "elsewhere/通用.pck"},
        {"sibling_folder", {"QLB20/常用材料库/通用.pck"}, false, "QLB20/常用材料库/通用.pck"},
        {"nowhere", {}, true, nullptr},
    };
    for (const SearchCase& c : cases) {
        QTemporaryDir root;
        const QString prog = root.filePath(QStringLiteral("prog"));
        QDir().mkpath(prog);
        // Only "prog" was made above, so WriteFileBytes has to create the other folders on the
        // way.
        for (const QString& lib : c.libraries) WriteFileBytes(root.filePath(lib), "db");
        if (c.withClIni)
            WriteFileBytes(prog + QStringLiteral("/cl.ini"),
                      toGbk(QLatin1Char('"') + root.filePath(QStringLiteral("elsewhere/通用.pck")) + QStringLiteral("\"\r\n")));
        const LibrarySearch r = FindMaterialLibrary(prog, root.filePath(QStringLiteral("install")));
        if (!c.expected) {
            EXPECT_FALSE(r.Found) << c.name;
            continue;
        }
        const QString expected = root.filePath(QString::fromUtf8(c.expected));
        EXPECT_TRUE(r.Found) << c.name;
        EXPECT_EQ(r.MaterialLibraryPath, expected) << c.name;
        // The path is kept wherever the library was found, including the program folder, and any
        // path that cl.ini held before gives way to it.
        EXPECT_EQ(ReadLibraryPathFile(prog + QStringLiteral("/cl.ini")), expected) << c.name;
    }
}

// Two starts in a row: the first finds the sibling library and records it, the second has nothing
// but the record to go by.
TEST(MaterialLibrarySearch, SiblingPathKeptInClIniIsUsedOnTheNextStart) {
    QTemporaryDir root;
    const QString prog = root.filePath(QStringLiteral("prog"));
    QDir().mkpath(prog);
    const QString sibling = root.filePath(QStringLiteral("QLB20/常用材料库/通用.pck"));
    WriteFileBytes(sibling, "db");
    ASSERT_TRUE(FindMaterialLibrary(prog, QString()).Found);
    EXPECT_EQ(ReadFileBytes(prog + QStringLiteral("/cl.ini")), toGbk(QLatin1Char('"') + sibling + QStringLiteral("\"\r\n")));
    // Moved away from the sibling folder: the path in cl.ini is what the next start tries.
    const QString moved = root.filePath(QStringLiteral("kept/通用.pck"));
    WriteFileBytes(moved, "db");
    // With the sibling gone, and no library in the program folder, cl.ini is the one place left
    // that can lead to the moved file.
    QFile::remove(sibling);
    ASSERT_TRUE(WriteLibraryPathFile(prog + QStringLiteral("/cl.ini"), moved));
    EXPECT_EQ(FindMaterialLibrary(prog, QString()).MaterialLibraryPath, moved);
}

// Rewriting identical content would be invisible in the bytes, so the test sets the file's
// modification time three days back and checks whether the next search disturbs it.
TEST(MaterialLibrarySearch, AStartFindingThePathAlreadyKeptLeavesClIniUntouched) {
    QTemporaryDir root;
    const QString prog = root.filePath(QStringLiteral("prog"));
    WriteFileBytes(prog + QStringLiteral("/通用.pck"), "db");
    const QString clIni = prog + QStringLiteral("/cl.ini");
    ASSERT_TRUE(FindMaterialLibrary(prog, QString()).Found);
    const QDateTime old = QDateTime::currentDateTimeUtc().addDays(-3);
    {
        // Setting the time needs an open file, and ReadWrite leaves the content alone, whereas
        // WriteOnly by itself would empty the file and destroy the path that the next search has
        // to recognise.
        QFile f(clIni);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(old, QFileDevice::FileModificationTime));
    }
    ASSERT_TRUE(FindMaterialLibrary(prog, QString()).Found);
    // Compared in whole seconds, because file systems store times with different precision.
    EXPECT_EQ(QFileInfo(clIni).lastModified().toUTC().toSecsSinceEpoch(), old.toSecsSinceEpoch());
    // A different path is written, as before.
    ASSERT_TRUE(WriteLibraryPathFile(clIni, root.filePath(QStringLiteral("kept/通用.pck"))));
    EXPECT_EQ(ReadLibraryPathFile(clIni), root.filePath(QStringLiteral("kept/通用.pck")));
    // This write stamps the current time, so the check also proves that the old time above was not
    // simply stuck.
    EXPECT_GT(QFileInfo(clIni).lastModified().toUTC().toSecsSinceEpoch(), old.toSecsSinceEpoch());
}

TEST(LibraryLookups, SteelStrandsInPxOrderAndFoundationPartsInQueryOrder) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("通用.pck"));
    {
        DatabaseConnection db(path, OpenMode::Create);
        ASSERT_TRUE(db.isOpen());
        ASSERT_TRUE(execStatement(db, QStringLiteral("create table ZCK (BM text, MC text, GG text, px integer)")));
        // GJ-35 is inserted first but has the larger px, so the expected order of the strands can
        // come only from sorting. The row X1 is there to be left out of the foundation parts.
        const QVariantList rows[] = {
            {"G1", "钢绞线", "GJ-35", 2}, {"G2", "钢绞线", "GJ-50", 1}, {"D1", "底盘", "DP-6", 0},
            {"D2", "底盘", "DP-8", 0},    {"K1", "卡盘", "KP-12", 0},   {"U1", "U型卡盘", "U-16", 0},
            {"X1", "拉线棒", "LB-16", 0},
        };
        for (const QVariantList& r : rows)
            ASSERT_TRUE(execStatement(db, QStringLiteral("insert into ZCK values (?, ?, ?, ?)"), r));
    }
    const LibraryLookups look = ReadLibraryLookups(path);
    EXPECT_TRUE(look.Opened);
    EXPECT_EQ(look.SteelStrands, (QStringList{QStringLiteral("GJ-50"), QStringLiteral("GJ-35")}));
    EXPECT_EQ(look.FoundationPartCodes, (QStringList{"D1", "D2", "K1", "U1"}));
    EXPECT_EQ(look.BasePlateCount, 2);
    // U1 is not counted as a chuck although its name contains "卡盘", so the match is on the whole
    // name. It still belongs to the total: 2 base plates, 1 chuck and 1 U-shaped chuck make 4.
    EXPECT_EQ(look.ChuckCount, 1);
    EXPECT_EQ(look.FoundationPartCount, 4);
    EXPECT_FALSE(ReadLibraryLookups(dir.filePath(QStringLiteral("missing.pck"))).Opened);
}

// Read once when first asked for and kept: what the session found first is what it goes on
// with, as a read at start would be; a library set anew is read anew, none gives nothing.
TEST(LibraryLookups, OnDemandReadsTheLibraryOnceUntilSetAgain) {
    QTemporaryDir dir;
    // Calling this again with the same name adds a row to the existing file instead of starting a
    // new one, which is how the test changes a library behind the reader's back.
    const auto library = [&](const char* name, const char* strand) {
        const QString path = dir.filePath(QString::fromUtf8(name));
        DatabaseConnection db(path, OpenMode::Create);
        EXPECT_TRUE(execStatement(db, QStringLiteral("create table if not exists ZCK (BM text, MC text, GG text, px integer)")));
        EXPECT_TRUE(execStatement(db, QStringLiteral("insert into ZCK values ('G', '钢绞线', ?, 1)"), {QString::fromUtf8(strand)}));
        return path;
    };
    const QString first = library("a.pck", "GJ-35");
    LibraryLookupsOnDemand lookups;
    // Asking before a library is set is allowed and gives an unopened result.
    EXPECT_FALSE(lookups.get().Opened) << "no library set";
    lookups.setLibrary(first);
    EXPECT_EQ(lookups.get().SteelStrands, QStringList{QStringLiteral("GJ-35")});
    // The file a.pck now holds both strands, but setLibrary is not called, so the answer must
    // still be the single strand read earlier.
    library("a.pck", "GJ-50");
    EXPECT_EQ(lookups.get().SteelStrands, QStringList{QStringLiteral("GJ-35")}) << "kept from the first read";
    lookups.setLibrary(library("b.pck", "GJ-70"));
    EXPECT_EQ(lookups.get().SteelStrands, QStringList{QStringLiteral("GJ-70")});
    // Taking the library away must also drop what was read from b.pck, or the old strands would
    // outlive it.
    lookups.setLibrary(QString());
    EXPECT_TRUE(lookups.get().SteelStrands.isEmpty());
}
