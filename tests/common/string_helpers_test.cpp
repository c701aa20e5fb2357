// Invariant: the small text and file helpers behave as the program's callers rely on:
// non-rescanning replacement, file tests that ignore the name's letter case but never match
// folders or patterns, number extraction that sees only ASCII digits, profile look-ups that
// give an empty text for anything missing, and pinyin initials from the GB2312 code order.
#include "common/gbk.h"
#include "common/ini_file.h"
#include "common/string_helpers.h"
#include "support/utf16_text.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

TEST(ReplaceAll, ReplacesLeftToRightWithoutRescanning) {
    const struct { const char16_t *text, *find, *replacement, *result; } cases[] = {
        {u"a/b/c", u"/", u"／", u"a／b／c"},
        {u"aaaa", u"aa", u"a", u"aa"},
        {u"aaa", u"aa", u"b", u"ba"},
        {u"abab", u"ab", u"abab", u"abababab"},
        {u"名称.mx", u".mx", u"", u"名称"},
        {u"aXbx", u"x", u"y", u"aXby"},  // case-sensitive
        {u"abc", u"", u"x", u"abc"},     // an empty find changes nothing
        {u"", u"a", u"b", u""},
    };
    for (const auto& c : cases) EXPECT_EQ(ReplaceAll(u(c.text), u(c.find), u(c.replacement)), u(c.result));
}

TEST(ReplaceAll, SlashAndFullWidthSlashSwapBothWays) {
    EXPECT_EQ(SlashToFullWidth("LGJ-240/30/x"), u(u"LGJ-240／30／x"));
    EXPECT_EQ(FullWidthToSlash(u(u"LGJ-240／30／x")), "LGJ-240/30/x");
    EXPECT_EQ(FullWidthToSlash(SlashToFullWidth("a/b")), u"a/b");
}

TEST(FileExists, FindsNormalFilesIgnoringTheCaseOfTheName) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    writeBytes(dir.filePath(u(u"名称.mx")), "x");
    writeBytes(dir.filePath(".hidden.mx"), "x");
    ASSERT_TRUE(QDir(dir.path()).mkdir(u(u"图标")));
    const QString windowsStyle = QString(dir.path()).replace(u'/', u'\\');

    const struct { QString path; bool exists; } cases[] = {
        {dir.filePath(u(u"名称.mx")), true},
        {dir.filePath(u(u"名称.MX")), true},
        {windowsStyle + u(u"\\名称.MX"), true},
        {dir.filePath("*.mx"), false},
        {dir.filePath(u(u"名称.?x")), false},
        {dir.filePath(u(u"图标")), false},        // a folder is not a file
        {dir.filePath(".hidden.mx"), false},      // hidden files are not found
        {dir.filePath(u(u"名称.tz")), false},
        {dir.path() + "/", false},
        {dir.filePath(u(u"缺少/名称.mx")), false},
        {QString(), false},
    };
    for (const auto& c : cases) EXPECT_EQ(FileExists(c.path), c.exists) << c.path.toStdString();
}

TEST(ExtractFirstNumber, TakesTheFirstRunOfAsciiDigitsAndPoints) {
    const struct { const char16_t *text, *number; } cases[] = {
        {u"L=12.5m", u"12.5"}, {u"长度", u""}, {u"V2.0.1", u"2.0.1"}, {u"", u""},
        {u"JKLYJ-10/70", u"10"}, {u"型号.5", u".5"}, {u"１２3米", u"3"},  // full-width digits are skipped
        {u"42", u"42"},
    };
    for (const auto& c : cases) EXPECT_EQ(ExtractFirstNumber(u(c.text)), u(c.number));
}

TEST(IniFile, ReadsOneValueAndGivesEmptyForAnythingMissing) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    writeBytes(dir.filePath("clgl.ini"), toGbk(u(u"[材料]\r\n单位=米\r\n")));
    const QString path = dir.filePath("clgl.ini");
    EXPECT_EQ(readIniValue(path, u(u"材料"), u(u"单位")), u(u"米"));
    EXPECT_EQ(readIniValue(path, u(u"材料"), u(u"数量")), QString());
    EXPECT_EQ(readIniValue(path, u(u"设备"), u(u"单位")), QString());
    EXPECT_EQ(readIniValue(dir.filePath("missing.ini"), u(u"材料"), u(u"单位")), QString());
}

TEST(PinyinInitials, ReplacesFirstLevelCharactersByTheirInitial) {
    const struct { const char16_t *text, *initials; } cases[] = {
        {u"电力电缆", u"dldl"}, {u"A3图框", u"A3tk"}, {u"迅", u"x"}, {u"压", u"y"},
        {u"钢绞线GJ-35", u"gjxGJ-35"}, {u"", u""}, {u"Ab", u"Ab"},
        {u"Ａ１", u"Ａ１"},        // full-width letters are symbols, not first-level characters
        {u"€😀", u"€😀"},          // outside the two-byte code page range
    };
    for (const auto& c : cases) EXPECT_EQ(PinyinInitials(u(c.text)), u(c.initials)) << QString::fromUtf16(c.text).toStdString();
}

TEST(PinyinInitials, RangeEdgesFollowTheCodeTable) {
    const struct { const char* gbk; QString initial; } cases[] = {
        {"\xB0\xA1", "a"}, {"\xB0\xC4", "a"}, {"\xB0\xC5", "b"}, {"\xB6\xE9", "d"}, {"\xB6\xEA", "e"},
        {"\xC5\xB6", "o"}, {"\xC5\xBD", "o"}, {"\xC5\xBE", "p"}, {"\xC8\xF5", "r"}, {"\xCE\xF3", "w"},
        {"\xD1\xB8", "x"}, {"\xD1\xB9", "y"}, {"\xD7\xF9", "z"},
        {"\xD8\xA1", fromGbk(std::string_view("\xD8\xA1"))},  // second-level: copied unchanged
        {"\xB0\xA0", fromGbk(std::string_view("\xB0\xA0"))},  // GBK extension just below the table
    };
    GbkCodec codec;
    for (const auto& c : cases) EXPECT_EQ(PinyinInitials(codec.decode(c.gbk), codec), c.initial) << c.gbk;
}

}  // namespace
