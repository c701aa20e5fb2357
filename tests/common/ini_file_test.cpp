// Invariant: profile files are read with the Windows profile rules over GBK bytes, and a
// write changes only the one value it sets: every other byte of the file stays as it was,
// and the file on disk is replaced only by a complete new text.
#include "common/gbk.h"
#include "common/ini_file.h"
#include "support/utf16_text.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

QByteArray iniBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A character whose second GBK byte is "]" (0x5D): bracket handling must not split it.
const QString kTrailBracket = fromGbk(std::string_view("\x81\x5D"));

const QByteArray kProfile = toGbk(u(u"; 注释=不是键\r\n"
                                    u"[General]\r\n"
                                    u"  Name  =  值 有空格  \r\n"
                                    u"name=second wins never\r\n"
                                    u"Formula=a=b+c\r\n"
                                    u"Quoted=\" padded \"\r\n"
                                    u"Half=\"open\r\n"
                                    u"Inline=5 ; kept\r\n"
                                    u"Empty=\r\n"
                                    u";Commented=1\r\n"
                                    u"no equals sign\r\n"
                                    u"\r\n"
                                    u"[ 材料 ]\r\n"
                                    u"单位=米\r\n"
                                    u"[general]\r\n"
                                    u"Later=in a repeated section\r\n"
                                    u"[段") + kTrailBracket + u(u"]\n"
                                    u"键=LF 结尾"));

TEST(IniRead, FollowsTheProfileRules) {
    const struct { const char16_t *section, *key; std::optional<QString> value; } cases[] = {
        {u"General", u"Name", u(u"值 有空格")},
        {u"GENERAL", u"NAME", u(u"值 有空格")},   // names ignore case; the first key wins
        {u"General", u"Formula", u(u"a=b+c")},
        {u"General", u"Quoted", u(u" padded ")},
        {u"General", u"Half", u(u"\"open")},
        {u"General", u"Inline", u(u"5 ; kept")},
        {u"General", u"Empty", QString()},
        {u"General", u"Commented", std::nullopt},
        {u"General", u"no equals sign", std::nullopt},
        {u"General", u"Later", std::nullopt},    // only the first section of a name counts
        {u"材料", u"单位", u(u"米")},
        {u" 材料 ", u" 单位 ", u(u"米")},
        {u"材料", u"Name", std::nullopt},
        {u"Missing", u"Name", std::nullopt},
        {u"General", u"", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(findIniValue(kProfile, u(c.section), u(c.key)), c.value)
            << QString::fromUtf16(c.section).toStdString() << "/" << QString::fromUtf16(c.key).toStdString();
    EXPECT_EQ(findIniValue(kProfile, u(u"段") + kTrailBracket, u(u"键")), u(u"LF 结尾"));
}

TEST(IniRead, MissingFileGivesTheDefault) {
    QTemporaryDir dir;
    EXPECT_EQ(readIniValue(dir.filePath("none.ini"), "a", "b"), QString());
    EXPECT_EQ(readIniValue(dir.filePath("none.ini"), "a", "b", "fallback"), "fallback");
    EXPECT_EQ(readIniValue(dir.path(), "a", "b", "fallback"), "fallback");  // a folder is no file
}

TEST(IniWrite, ChangesOnlyTheValueItSets) {
    // Bytes that are not valid GBK must survive untouched in lines the write does not touch.
    const QByteArray original = QByteArray("; \xFF\xFE raw\r\n[A]\r\nk = old\r\nother=1\r\n\r\n[B]\r\nx=2\r\n");
    const auto changed = withIniValue(original, "a", "K", u(u"新值"));
    ASSERT_TRUE(changed);
    EXPECT_EQ(*changed, QByteArray("; \xFF\xFE raw\r\n[A]\r\nk=") + toGbk(u(u"新值")) + "\r\nother=1\r\n\r\n[B]\r\nx=2\r\n");

    const auto added = withIniValue(original, "A", "new", "v");
    ASSERT_TRUE(added);
    EXPECT_EQ(*added, QByteArray("; \xFF\xFE raw\r\n[A]\r\nk = old\r\nother=1\r\nnew=v\r\n\r\n[B]\r\nx=2\r\n"));

    const auto section = withIniValue(original, u(u"材料"), u(u"单位"), u(u"米"));
    ASSERT_TRUE(section);
    EXPECT_EQ(*section, original + toGbk(u(u"[材料]\r\n单位=米\r\n")));
}

TEST(IniWrite, KeepsTheFileLineEndsAndRefusesBrokenInput) {
    EXPECT_EQ(withIniValue("[A]\nk=1", "A", "j", "2"), QByteArray("[A]\nk=1\nj=2\n"));
    EXPECT_EQ(withIniValue("[A]\nk=1", "B", "j", "2"), QByteArray("[A]\nk=1\n[B]\nj=2\n"));
    EXPECT_EQ(withIniValue("", "A", "k", "1"), QByteArray("[A]\r\nk=1\r\n"));
    EXPECT_EQ(withIniValue("[A]", "A", "k", "1"), QByteArray("[A]\r\nk=1\r\n"));
    // A last line that ends in a lone CR: the added key gets a line of its own and reads back.
    EXPECT_EQ(withIniValue("[A]\nx=1\r", "A", "k", "2"), QByteArray("[A]\nx=1\r\nk=2\n"));
    EXPECT_EQ(findIniValue(*withIniValue("[A]\nx=1\r", "A", "k", "2"), "A", "k"), QStringLiteral("2"));
    EXPECT_EQ(withIniValue("[A]\r\nx=1\r", "B", "k", "2"), QByteArray("[A]\r\nx=1\r\n[B]\r\nk=2\r\n"));
    EXPECT_EQ(withIniValue("[A]\r\n", "A", "k", "two\nlines"), std::nullopt);
    EXPECT_EQ(withIniValue("[A]\r\n", "", "k", "1"), std::nullopt);
    EXPECT_EQ(withIniValue("[A]\r\n", "A", " ", "1"), std::nullopt);
}

TEST(IniWrite, WritesGbkFilesThatReadBack) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(u(u"设置.ini"));
    const QString section = u(u"段") + kTrailBracket;
    ASSERT_TRUE(WriteIniValue(section, u(u"路径"), u(u"/home/用户/工程"), path));
    ASSERT_TRUE(WriteIniValue(section, u(u"路径"), u(u"/home/用户/新工程"), path));
    ASSERT_TRUE(WriteIniValue("Other", "n", "1", path));
    EXPECT_EQ(readIniValue(path, section, u(u"路径")), u(u"/home/用户/新工程"));
    EXPECT_EQ(iniBytes(path), toGbk(u(u"[") + section + u(u"]\r\n路径=/home/用户/新工程\r\n[Other]\r\nn=1\r\n")));
    // Only the file itself is left behind: no temporary copies.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
    EXPECT_FALSE(WriteIniValue("A", "k", "v", dir.filePath("no such folder/x.ini")));
    EXPECT_FALSE(WriteIniValue("A", "k", "v\r", path));
    EXPECT_EQ(readIniValue(path, section, u(u"路径")), u(u"/home/用户/新工程"));
}

}  // namespace
