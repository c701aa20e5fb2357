// Invariant: the main-material tests answer from the raw lines of "主材.txt" (name before
// the first comma, quoted or followed by "（", category word anywhere on the line), read the
// file afresh on every call and give false/0 when it is missing; the list is read alike by
// every reader and written through a temporary file, never half-written.
#include "common/main_material_list.h"

#include "common/gbk.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Five fields per row: category, voltage word, name, a second name and a flag. The rows overlap on
// purpose: "Z-12" also has a form with a remark, "Z-1-2" begins like "Z-1", the third row quotes
// its flag, and the sixth is a 400V row whose name contains "10kV".
const QString kList = QStringLiteral(
    "\"杆塔\",\"10kV\",\"Φ190\",\"10kV直线杆Z-12\",1\r\n"
    "\"杆塔\",\"10kV\",\"Z-12（水泥杆）\",\"Z-12\",0\r\n"
    "\"杆塔\",\"400V\",\"Z-1-2\",\"Z4-10\",\"1\"\r\n"
    "\"缆线\",\"10kV\",\"JKLYJ-10/240\",\"JKLYJ-10/240\",1\r\n"
    "\"缆线\",\"400V\",\"JKLYJ-1/120\",\"JKLYJ-1/120\",1\r\n"
    "\"缆线\",\"400V\",\"绝缘线10kV型\",\"BLV-95\",0\r\n"
    "\"缆线\",\"10kV\",\"LGJ-70/10\",\"LGJ-70/10\",0\r\n");

// Each call writes the same "list.txt" as GBK, so a second call in one folder replaces the first
// list. The file is closed when f goes out of scope, so the text is on disk before a caller reads
// it.
QString writeList(const QTemporaryDir& dir, const QString& text) {
    const QString path = dir.filePath("list.txt");
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(toGbk(text));
    return path;
}

TEST(MainMaterialTests, NameBeforeFirstCommaQuotedOrWithRemark) {
    QTemporaryDir dir;
    const QString path = writeList(dir, kList);
    struct Case {
        const char* text;
        bool pole, kv10, v400;
    };
    // A match needs the opening quote before the text and a closing quote or "（" after it, which
    // is why "Φ19" fails against "Φ190". The match is not tied to the third field: "BLV-95" and
    // "Z4-10" stand only in the fourth. "BLV-95" answers true for both voltages because its 400V
    // row also contains "10kV" in the name.
    const Case cases[] = {
        {"Φ190", true, true, false},
        {"Φ19", false, false, false},
        {"Φ190,普通土,,GT001,1G,0", true, true, false},
        {"Z-12", true, true, false},  // name with a remark
        {"Z-1", false, false, false}, // "Z-1-2" merely begins with it
        {"JKLYJ-10/240,普通土,,B001,3*L,0", false, true, false},
        {"JKLYJ-1/120", false, false, true},
        {"BLV-95", false, true, true},   // its row holds "10kV" in the name field
        {"绝缘线10kV型", false, true, true},  // "10kV" inside the name counts
        {"Z4-10", true, false, true},
        {"", false, false, false},
    };
    for (const Case& c : cases) {
        const QString t = QString::fromUtf8(c.text);
        EXPECT_EQ(IsPoleMaterial(t, path), c.pole) << c.text;
        EXPECT_EQ(Is10kVMaterial(t, path), c.kv10) << c.text;
        EXPECT_EQ(Is400VMaterial(t, path), c.v400) << c.text;
    }
}

TEST(MainMaterialTests, VoltageOfAListedMaterial) {
    QTemporaryDir dir;
    const QString path = writeList(dir, kList);
    struct Case {
        const char* name;
        int voltage;
        const char* after;
    };
    // "after" is what the name must hold once voltage() returns. "JKLYJ-1／120" with a full-width
    // slash is found as 400 and rewritten with "/", while "LGJ-70／10" gives 0 and keeps its slash.
    // The "LGJ-70/10" row says 10kV but ends in 0, and the expected voltage is 0.
    const Case cases[] = {
        {"JKLYJ-10/240", 10, "JKLYJ-10/240"},
        {"JKLYJ-1／120", 400, "JKLYJ-1/120"},
        {"LGJ-70/10", 0, "LGJ-70/10"},
        {"LGJ-70／10", 0, "LGJ-70／10"},
        {"Φ190", 10, "Φ190"},
        {"none", 0, "none"},
    };
    for (const Case& c : cases) {
        // A fresh, modifiable string for each case, since voltage() may change its argument.
        QString name = QString::fromUtf8(c.name);
        EXPECT_EQ(MainMaterialLines::read(path).voltage(name), c.voltage) << c.name;
        EXPECT_EQ(name, QString::fromUtf8(c.after)) << c.name;
    }
}

TEST(MainMaterialTests, MissingFileAndEditsBetweenCalls) {
    QTemporaryDir dir;
    const QString path = dir.filePath("missing.txt");
    EXPECT_FALSE(IsPoleMaterial("Φ190", path));
    QString name = "JKLYJ-10/240";
    EXPECT_EQ(MainMaterialLines::read(path).voltage(name), 0);

    const QString real = writeList(dir, kList);
    EXPECT_TRUE(IsPoleMaterial("Φ190", real));
    // Same path as before, but "Φ190" is now listed under "缆线", so an answer remembered from the
    // first call would still be true.
    writeList(dir, QStringLiteral("\"缆线\",\"10kV\",\"Φ190\",\"x\",1\r\n"));
    EXPECT_FALSE(IsPoleMaterial("Φ190", real)) << "the file is read again at every call";
}

TEST(MainMaterialList, ReadersTakeBareAndQuotedFlagsAlike) {
    const MainMaterialRow bare = parseMainMaterialLine(QStringLiteral("\"杆塔\",\"10kV\",\"A\",\"B\",1"));
    const MainMaterialRow quoted = parseMainMaterialLine(QStringLiteral("\"杆塔\",\"10kV\",\"A\",\"B\",\"1\""));
    EXPECT_EQ(bare, quoted);
    EXPECT_EQ(bare, (MainMaterialRow{QStringLiteral("杆塔"), "10kV", "A", "B", "1"}));
    // This splitter does not separate a bare flag: the last of the four expected fields is "B,1"
    // once replaceInStrings has removed the quote.
    EXPECT_EQ(splitMainMaterialLineQuoted(QStringLiteral("\"杆塔\",\"10kV\",\"A\",\"B\",1")),
              (QStringList{QStringLiteral("杆塔"), "10kV", "A", "B\",1"}.replaceInStrings("\"", "")));
    // A line with too few fields still gives a row, with the rest empty.
    EXPECT_EQ(parseMainMaterialLine("\"x\""), (MainMaterialRow{"x", "", "", "", ""}));
}

TEST(MainMaterialList, WritesTrimmedRowsInEitherFlagStyleThroughATemporaryFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath("主材.txt");
    // The padded "  A " must be written trimmed, and the empty flag of the second row comes out as
    // "" when quoted but as 0 when bare.
    const std::vector<MainMaterialRow> rows = {{QStringLiteral("杆塔"), "10kV", "  A ", "B", "1"},
                                               {QStringLiteral("缆线"), "400V", "C", "D", ""}};
    ASSERT_TRUE(writeMainMaterialList(path, rows, FlagStyle::Quoted));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(fromGbk(f.readAll()), QStringLiteral("\"杆塔\",\"10kV\",\"A\",\"B\",\"1\"\r\n"
                                                   "\"缆线\",\"400V\",\"C\",\"D\",\"\"\r\n"));
    f.close();
    EXPECT_EQ(mainMaterialLine(rows[1], FlagStyle::Bare), QStringLiteral("\"缆线\",\"400V\",\"C\",\"D\",0"));
    const auto back = readMainMaterialList(path);
    // Stops the test here on failure, because the next line dereferences the optional.
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->at(0).name, "A");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("主材.txt")});

    // A folder in the way: the write fails and says so, and nothing is left behind.
    QString error;
    // The parent folders do not exist, so no file can be created there.
    EXPECT_FALSE(writeMainMaterialList(dir.filePath("no/such/dir/x.txt"), rows, FlagStyle::Quoted, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(readMainMaterialList(dir.filePath("none.txt")).has_value());
}

// Comma and quote delimit the fields of a line, so a value holding either could not be read back
// as one field; full-width brackets are allowed.
TEST(MainMaterialList, CommasAndQuotesAreRefused) {
    EXPECT_TRUE(isValidMainMaterialValue(QStringLiteral("Φ190×12m（水泥杆）")));
    EXPECT_FALSE(isValidMainMaterialValue("a,b"));
    EXPECT_FALSE(isValidMainMaterialValue("a\"b"));
    EXPECT_FALSE(invalidMainMaterialValueMessage().isEmpty());
}

}  // namespace
