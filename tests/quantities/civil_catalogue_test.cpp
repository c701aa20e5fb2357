// Invariant: a civil catalogue is read by position, whole: every line that is not a whole
// record is reported with its file and line, a blank line never hides the types after it and
// a short line keeps its place so that later types keep their indexes; a type name's bracket
// label and size text are cut as the panels and the profile use them.
#include "quantities/civil_catalogue.h"

#include "common/gbk.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QByteArray gbk(const char* utf8) { return toGbk(QString::fromUtf8(utf8)); }

const char* kThreeManholes =
    "1,\"砖砌人孔[小号]\",5.1,7.9,2.4,1.8,1.6,2.4,0.33,1.2,1.2,0,0\r\n"
    "2,\"砖砌人孔[中号]\",6.5,10.6,3.1,2,1.9,2.8,0.33,1.3,1.3,0,0\r\n"
    "2,\"砖砌手孔\",2.2,2.1,0.6,1,1.1,1.1,0.25,0.6,0.6,0,0\r\n";

TEST(CivilCatalogue, ReadsEveryRecordByPositionAndTwoEqualNumbersAreTwoTypes) {
    const CivilCatalogue c = ParseCivilCatalogue(gbk(kThreeManholes), CivilCatalogueKind::Manholes, "人孔参数.txt");
    ASSERT_TRUE(c.problems.isEmpty()) << c.problems.join('\n').toStdString();
    ASSERT_EQ(c.records.size(), 3u);
    EXPECT_EQ(c.names(), (QStringList{"砖砌人孔[小号]", "砖砌人孔[中号]", "砖砌手孔"}));
    // Loading type index 1 gives items 3..11 of the second record.
    ASSERT_NE(c.at(1), nullptr);
    EXPECT_EQ(c.at(1)->quantities, (QStringList{"6.5", "10.6", "3.1", "2", "1.9", "2.8", "0.33", "1.3", "1.3"}));
    EXPECT_EQ(c.at(3), nullptr);
    EXPECT_EQ(c.at(-1), nullptr);
}

struct BadLineCase {
    const char* name;
    const char* file;
    std::size_t records;
    int line;                 // the line the message names
    const char* secondName;   // the name at index 1
};

class CivilCatalogueBadLines : public ::testing::TestWithParam<BadLineCase> {};

TEST_P(CivilCatalogueBadLines, AreReportedWithFileAndLineAndNothingBehindThemIsLost) {
    const BadLineCase& t = GetParam();
    const CivilCatalogue c = ParseCivilCatalogue(gbk(t.file), CivilCatalogueKind::Manholes, "定额手册附录\\人孔参数.txt");
    ASSERT_EQ(c.records.size(), t.records);
    ASSERT_EQ(c.problems.size(), 1) << c.problems.join('\n').toStdString();
    EXPECT_TRUE(c.problems[0].contains(QStringLiteral("定额手册附录\\人孔参数.txt"))) << c.problems[0].toStdString();
    EXPECT_TRUE(c.problems[0].contains(QStringLiteral("第%1行").arg(t.line))) << c.problems[0].toStdString();
    EXPECT_EQ(c.records[1].name, QString::fromUtf8(t.secondName));
}

INSTANTIATE_TEST_SUITE_P(
    Lines, CivilCatalogueBadLines,
    ::testing::Values(
        // A blank third line: the record after it is still listed.
        BadLineCase{"blank_line", "1,\"A\",1,2,3,4,5,6,7,8,9,0,0\r\n2,\"B\",1,2,3,4,5,6,7,8,9,0,0\r\n\r\n"
                                  "3,\"C\",1,2,3,4,5,6,7,8,9,0,0\r\n",
                    3, 3, "B"},
        // A short line keeps its place; the record after it keeps index 2.
        BadLineCase{"short_line", "1,\"A\",1,2,3,4,5,6,7,8,9,0,0\r\n2,\"B\",1,2,3\r\n3,\"C\",1,2,3,4,5,6,7,8,9,0,0\r\n",
                    3, 2, "B"},
        BadLineCase{"long_line", "1,\"A\",1,2,3,4,5,6,7,8,9,0,0,99\r\n2,\"B\",1,2,3,4,5,6,7,8,9,0,0\r\n", 2, 1, "B"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CivilCatalogue, AShortRecordReadsItsMissingQuantitiesAsEmptyAndTrailingBlankLinesAreNoProblem) {
    const CivilCatalogue c = ParseCivilCatalogue(gbk("1,\"A\",1,2\r\n\r\n\r\n"), CivilCatalogueKind::Trenches, "t");
    ASSERT_EQ(c.records.size(), 1u);
    EXPECT_EQ(c.problems.size(), 1);
    ASSERT_EQ(c.records[0].quantities.size(), 14);
    EXPECT_EQ(c.records[0].quantities[1], "2");
    EXPECT_TRUE(c.records[0].quantities[2].isEmpty());
}

TEST(CivilCatalogue, AMissingFileIsNotOpenedAndListsNothing) {
    QTemporaryDir dir;
    const CivilCatalogue c = ReadCivilCatalogue(dir.path(), CivilCatalogueKind::Trenches);
    EXPECT_FALSE(c.opened);
    EXPECT_TRUE(c.records.empty());
    EXPECT_TRUE(CatalogueMissingMessage(CivilCatalogueKind::Trenches).contains(QStringLiteral("管道沟参数.txt")));

    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("定额手册附录")));
    QFile f(dir.filePath(QStringLiteral("定额手册附录/管道沟参数.txt")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(gbk("1,\"排管[4孔]\",154.2,137.52,24,1.2,0.75,100,0.33,0.75,0.1,7.5,0.1,0.8,0.6,5.8,0,0\r\n"));
    f.close();
    const CivilCatalogue read = ReadCivilCatalogue(dir.path(), CivilCatalogueKind::Trenches);
    EXPECT_TRUE(read.opened);
    ASSERT_EQ(read.records.size(), 1u);
    EXPECT_EQ(read.records[0].quantities.value(13), "5.8");
}

struct NameCase {
    const char* name;
    const char* label;
    const char* sizeText;
};

class CivilTypeNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(CivilTypeNames, GiveTheLabelAfterTheBracketAndTheSizeTextBeforeIt) {
    const QString name = QString::fromUtf8(GetParam().name);
    EXPECT_EQ(CivilTypeLabel(name), QString::fromUtf8(GetParam().label));
    EXPECT_EQ(CivilTypeSize(name), QString::fromUtf8(GetParam().sizeText));
}

INSTANTIATE_TEST_SUITE_P(Names, CivilTypeNames,
                         ::testing::Values(NameCase{"砖砌人孔[小号]", "小号", "砖砌人孔"},
                                           NameCase{"砖砌人孔", "砖砌人孔", "砖砌人孔"},
                                           NameCase{"工作井[1.5×3.0]", "1.5×3.0", "工作井"},
                                           NameCase{"A[b]c]", "bc", "A"}, NameCase{"", "", ""}));

}  // namespace
