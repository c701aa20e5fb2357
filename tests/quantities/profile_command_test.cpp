// Invariant: the profile command draws only from a selection with a manhole, a usable scale
// and a catalogue that names its types; every refusal says why in its own message and yields
// nothing to append; the factor file scales the heights; group numbers start after every one
// the page uses.
#include "quantities/profile_command.h"

#include "civil_fixture.h"
#include "common/gbk.h"
#include "support/scripted_prompts.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Fixed extents keep the results independent of the fonts installed.
struct FixedCommandMeasure final : ProfileTextMeasure {
    double width(const QString& t) override { return 100.0 * double(t.size()); }
    double height(const QString&) override { return 300.0; }
};

// The text is given as UTF-8 but stored as GBK. ASSERT_TRUE needs a function returning void, and
// on failure it leaves this helper only, so the calling test still runs on.
void write(const QString& path, const char* utf8) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(toGbk(QString::fromUtf8(utf8)));
}

struct ProfileCommandTest : ::testing::Test {
    QTemporaryDir dir;
    ScriptedPrompts prompts;
    FixedCommandMeasure m;
    ElementList route;

    // The catalogue gets a single type. The records are numbered from 1 in the order placed, so
    // route[1] is the first manhole's head, which the refusal cases alter. No factor file is
    // written here, so the default factor holds unless a test adds one.
    void SetUp() override {
        write(dir.filePath("定额手册附录/人孔参数.txt"), "1,\"砖砌人孔[直线中号]\",1,2,3,4,5,6,7,8,9,0,0\r\n");
        civil::place(route, 1, {civil::manhole(0, {}, "?12.5?10.1?10.2?12.6?12.3?9.8", {0, 0}, 3), civil::line(),
                                civil::text("1#"), civil::text("60", ElementRole::Span)});
        civil::place(route, 5, {civil::manhole(0, {}, "?12.4?9.7?9.8?12.5?12.2?9.5", {6000, 0}, 2), civil::line(),
                                civil::text("2#")});
    }
    std::vector<ElementRecord> make(const ElementList& l, const QString& scale = "3000") {
        return MakeElevationProfile(l, l.Count, 100, scale, dir.path(), m, prompts);
    }
};

TEST_F(ProfileCommandTest, DrawsARouteOfTwoManholesWithItsTable) {
    const std::vector<ElementRecord> out = make(route);
    EXPECT_TRUE(prompts.shown.empty()) << prompts.texts().join('\n').toStdString();
    // Top 14, Bot 9: 6 x 5 + 23 x 2 + 29 + 1.
    ASSERT_EQ(out.size(), 106u);
    // The title joins the manhole's label 1# with the catalogue name, leaving out the bracketed
    // part of that name.
    const auto title = std::find_if(out.begin(), out.end(), [](const ElementRecord& r) { return r.Text == "1#砖砌人孔"; });
    EXPECT_NE(title, out.end());
}

TEST_F(ProfileCommandTest, TheFactorFileFlattensTheProfile) {
    const std::vector<ElementRecord> normal = make(route);
    write(dir.filePath("Zarnbl.txt"), "10\r\n");
    const std::vector<ElementRecord> flat = make(route);
    // The factor changes heights and not the number of metres shown, so both drawings have equally
    // many records.
    ASSERT_EQ(normal.size(), flat.size());
    // The grid's first two lines: one 0.2 m step apart.
    EXPECT_EQ(normal[0].Points[0].Y - normal[1].Points[0].Y, 133);
    // Factor 10 is half the default 20, so the step of 133.3 units becomes 66.7, which is 67 in
    // whole units.
    EXPECT_EQ(flat[0].Points[0].Y - flat[1].Points[0].Y, 67);
}

TEST_F(ProfileCommandTest, EveryRefusalSaysWhyAndYieldsNothing) {
    ElementList trenchOnly;
    civil::place(trenchOnly, 1, {civil::trench(0, {}, "???", {}, 0)});
    EXPECT_TRUE(make(trenchOnly).empty());
    EXPECT_TRUE(make(route, "0").empty());
    // Each bad case alters its own copy, so one fault can't hide behind another.
    ElementList unknownType = route;
    unknownType[1].Params[0] = 4;
    EXPECT_TRUE(make(unknownType).empty());
    ElementList wild = route;
    // The fourth of the six values is 9999 in place of 12.6.
    wild[1].Text = "人孔?12.5?10.1?10.2?9999?12.3?9.8";
    EXPECT_TRUE(make(wild).empty());
    // Four calls leave five prompts, so one refusal shows two messages. The indexes below depend
    // on the order of the calls above.
    ASSERT_EQ(prompts.shown.size(), 5u);
    EXPECT_EQ(prompts.shown[0].text, "请选择人孔和管道");
    EXPECT_EQ(prompts.shown[0].title, "选择错误");
    EXPECT_EQ(prompts.shown[1].title, "错误提示") << "the reason is the text, not the title";
    EXPECT_TRUE(prompts.shown[1].text.contains("0"));
    EXPECT_EQ(prompts.shown[2].text, "文件有丢失");
    EXPECT_EQ(prompts.shown[3].text, "参数有错");
    EXPECT_TRUE(prompts.shown[4].text.contains("超出高程图的范围"));
}

// Unlike the refusals, this prompt doesn't stop the drawing: the same 106 records come back. The
// empty first line is the bad one, and the message names it by its number counted from 1.
TEST_F(ProfileCommandTest, ACatalogueWithABadLineIsReportedAndStillNamesItsTypes) {
    write(dir.filePath("定额手册附录/人孔参数.txt"), "\r\n1,\"砖砌人孔[直线中号]\",1,2,3,4,5,6,7,8,9,0,0\r\n");
    // The type is now the second line's record, still at index 0.
    EXPECT_EQ(make(route).size(), 106u);
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_TRUE(prompts.shown[0].text.contains("第1行"));
}

// The larger number is placed first, so taking the last record's group would give 8 and not 41. An
// empty page starts at 1.
TEST(ProfileGroups, StartAfterTheLargestGroupNumberOfThePage) {
    ElementList page;
    civil::place(page, 40, {civil::line()});
    civil::place(page, 7, {civil::line()});
    EXPECT_EQ(NextFreeGroupNo(page, page.Count), 41);
    EXPECT_EQ(NextFreeGroupNo(ElementList{}, 0), 1);
}

}  // namespace
