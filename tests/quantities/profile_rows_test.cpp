// Invariant: the profile rows follow the selected manhole groups, with chainages accumulated
// from the reference points, the pipe of each group's trench and span text, slopes from the
// next manhole's front invert, the three errors reported and stopped on, and a duct trench
// placed on its own describing the pipe it lies along instead of becoming a manhole at
// chainage 0.
#include "quantities/profile_rows.h"

#include "civil_fixture.h"
#include "support/scripted_prompts.h"

#include <gtest/gtest.h>

namespace {

// Checks how CollectManholeRows turns placed manhole and trench groups into profile rows. The
// tests build an ElementList through manholeGroup or civil::place, pass it to the fixture's
// collect, and then read the shared rows or the recorded prompts. The suffix strings carry the
// values: a manhole has six fields (road, rear pipe, front pipe, cover, roof and floor elevation),
// a trench has road surface, soil and an optional thickness, and a question mark opens each field.
// spec knows types 0 to 2 and returns an empty string otherwise, which the collection reports as
// an error.
QString spec(int i) { return i >= 0 && i < 3 ? QStringLiteral("砖砌人孔") + QString::number(i) : QString(); }

// A manhole group: head, drawing, number text, and optionally its leaving trench and span text.
void manholeGroup(ElementList& list, std::int32_t g, WorldPoint ref, const QString& suffix, const QString& number,
                  const QString& span = {}, const QString& trenchSuffix = "?柏油路面?普通土?0.4") {
    // The last argument matches the number of member records that follow the head, here the line
    // and the number text, so it has to change with them.
    std::vector<ElementRecord> r{civil::manhole(1, {}, suffix, ref, 2), civil::line(), civil::text(number)};
    // Without a span text the group gets no trench either, which leaves the pipe to the next
    // manhole without a length.
    if (!span.isEmpty()) {
        r.push_back(civil::trench(0, {{6, 1.2}}, trenchSuffix, ref, 1));
        r.push_back(civil::text(span, ElementRole::Span));
    }
    civil::place(list, g, r);
}

struct RowsTest : ::testing::Test {
    ScriptedPrompts prompts;
    std::vector<ProfileRow> rows;
    // Prompts outlive a call, so a test that collects several times sees the messages of all its
    // calls in order.
    bool collect(const ElementList& l) { return CollectManholeRows(l, l.Count, spec, rows, prompts); }
};

TEST_F(RowsTest, OneManholeGivesOneRowWithoutPipe) {
    ElementList l;
    // The group has a trench and a 60 span, but no manhole follows, so pipe length and thickness
    // stay 0 while the road surface is still taken from the trench.
    manholeGroup(l, 1, {2500, 700}, "?12.5?10.1?10.2?12.6?12.3?9.8", "3#", "60");
    ASSERT_TRUE(collect(l));
    ASSERT_EQ(rows.size(), 1u);
    const ProfileRow& r = rows[0];
    EXPECT_EQ(r.ManholeLabel, "3#");
    EXPECT_EQ(r.SpecName, "砖砌人孔1");
    // The first row starts at the X of its reference point, not at 0.
    EXPECT_EQ(r.Chainage, 2500);
    EXPECT_EQ(r.BaseY, 700);
    EXPECT_FLOAT_EQ(r.RoadElevation, 12.5f);
    EXPECT_FLOAT_EQ(r.RearPipeElevation, 10.1f);
    EXPECT_FLOAT_EQ(r.FrontPipeElevation, 10.2f);
    EXPECT_FLOAT_EQ(r.CoverElevation, 12.6f);
    EXPECT_FLOAT_EQ(r.RoofElevation, 12.3f);
    EXPECT_FLOAT_EQ(r.FloorElevation, 9.8f);
    EXPECT_EQ(r.PipeLength, 0.0f);
    EXPECT_EQ(r.OutPipeThickness, 0.0f);
    EXPECT_EQ(r.PipeSlope, 0.0f);
    EXPECT_EQ(r.RoadSurface, "柏油路面");
}

TEST_F(RowsTest, ChainagesAccumulateTheDistancesAndSlopesFollowTheNextFrontInvert) {
    ElementList l;
    // The 10.0 is the second field, the rear invert, and the 9.7 below is the third, the front
    // invert: (9.7 - 10.0) / 60 = -0.005. The span text "60m" is read as 60.
    manholeGroup(l, 1, {0, 0}, "??10.0????", "1#", "60m");
    manholeGroup(l, 10, {3000, 4000}, "???9.7???", "2#", "50");
    manholeGroup(l, 20, {6000, 8000}, "??????", "3#");
    ASSERT_TRUE(collect(l));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].Chainage, 0);
    // The step is the straight distance between reference points, sqrt(3000² + 4000²) = 5000; the
    // next equal step gives 10000.
    EXPECT_EQ(rows[1].Chainage, 5000);
    EXPECT_EQ(rows[2].Chainage, 10000);
    EXPECT_NEAR(rows[0].PipeSlope, -0.005, 1e-6) << "0.3 m over 60 m, in single precision";
    EXPECT_FLOAT_EQ(rows[0].OutPipeThickness, 0.4f);
    EXPECT_FLOAT_EQ(rows[1].InPipeThickness, 0.4f);
    EXPECT_EQ(rows[2].PipeLength, 0.0f) << "the last row has no pipe";
    EXPECT_EQ(rows[2].OutPipeThickness, 0.0f);
}

struct FailureCase {
    const char* name;
    const char* message;
};

TEST_F(RowsTest, TheThreeErrorsStopTheCollection) {
    ElementList noSpan;
    // Only a pipe between two manholes needs a length, so the second group is what makes the
    // missing span an error.
    manholeGroup(noSpan, 1, {0, 0}, "??????", "1#");
    manholeGroup(noSpan, 10, {3000, 0}, "??????", "2#");
    EXPECT_FALSE(collect(noSpan));

    ElementList missingType;
    // Type 9 lies outside the range spec knows.
    civil::place(missingType, 1, {civil::manhole(9, {}, "??????", {}, 0)});
    EXPECT_FALSE(collect(missingType));

    ElementList malformed;
    // Two fields instead of six make the manhole suffix malformed.
    civil::place(malformed, 1, {civil::manhole(0, {}, "?1?2", {}, 0)});
    EXPECT_FALSE(collect(malformed));

    ElementList oneQuestionMark;
    // The manhole is valid here; its trench suffix has one field, and at least road surface and
    // soil are needed.
    manholeGroup(oneQuestionMark, 1, {0, 0}, "??????", "1#", "60", "?only");
    EXPECT_FALSE(collect(oneQuestionMark));

    ASSERT_EQ(prompts.shown.size(), 4u);
    EXPECT_EQ(prompts.shown[0].text, "管道长度不能为0");
    EXPECT_EQ(prompts.shown[0].title, "错误提示");
    EXPECT_EQ(prompts.shown[1].text, "文件有丢失");
    EXPECT_EQ(prompts.shown[2].text, "参数错误！");
    EXPECT_EQ(prompts.shown[3].text, "参数错误！");
}

TEST_F(RowsTest, ATrenchWithoutThicknessUsesItsDepth) {
    ElementList l;
    // The suffix ends after the soil, so the thickness falls back to the 1.2 that manholeGroup
    // gives the trench as its depth.
    manholeGroup(l, 1, {0, 0}, "??????", "1#", "60", "?柏油路面?硬土");
    manholeGroup(l, 10, {3000, 0}, "??????", "2#");
    ASSERT_TRUE(collect(l));
    EXPECT_FLOAT_EQ(rows[0].OutPipeThickness, 1.2f);
    EXPECT_EQ(rows[0].Soil, "硬土");
}

TEST_F(RowsTest, ANumberTextNeedsANumberOrNothingBeforeItsHash) {
    ElementList l;
    // Neither "A#", with a letter before the hash, nor the later text with the Number role
    // displaces "12#".
    civil::place(l, 1, {civil::manhole(0, {}, "??????", {}, 3), civil::text("12#"), civil::text("A#"),
                        civil::text("3#", ElementRole::Number)});
    ASSERT_TRUE(collect(l));
    EXPECT_EQ(rows[0].ManholeLabel, "12#");
}

TEST_F(RowsTest, ATrenchPlacedOnItsOwnDescribesThePipeItLiesAlongAndIsNoManhole) {
    ElementList l;
    manholeGroup(l, 1, {0, 0}, "?12?10.0????", "1#");
    manholeGroup(l, 10, {6000, 0}, "???9.7???", "2#");
    manholeGroup(l, 20, {6000, 9000}, "??????", "3#");
    // Placed last, between the first two manholes.
    civil::place(l, 30, {civil::trench(0, {}, "?混凝土路面?普通土?0.6", {3000, 0}, 2), civil::line(),
                         civil::text("60", ElementRole::Span)});
    // The first trench lies halfway along the pipe from (0, 0) to (6000, 0) and serves only that
    // one.
    ASSERT_FALSE(collect(l)) << "the pipe to the third manhole still has no length";
    civil::place(l, 40, {civil::trench(0, {}, "?柏油路面?硬土?0.5", {6000, 4500}, 2), civil::line(),
                         civil::text("45", ElementRole::Span)});
    ASSERT_TRUE(collect(l));
    // The same rows vector was used by the failed call, so a size of 3 also shows that nothing
    // from it is left over and that neither trench became a row.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].Chainage, 0);
    EXPECT_FLOAT_EQ(rows[0].PipeLength, 60.0f);
    EXPECT_EQ(rows[0].RoadSurface, "混凝土路面");
    EXPECT_FLOAT_EQ(rows[0].OutPipeThickness, 0.6f);
    EXPECT_NEAR(rows[0].PipeSlope, -0.005, 1e-6) << "0.3 m over 60 m, in single precision";
    EXPECT_FLOAT_EQ(rows[1].PipeLength, 45.0f);
    EXPECT_EQ(rows[1].Soil, "硬土");
    EXPECT_FLOAT_EQ(rows[2].InPipeThickness, 0.5f);
}

TEST_F(RowsTest, OtherHeadsAndTheirGroupsArePassedOver) {
    ElementList l;
    ElementRecord block;
    block.Kind = ElementKind::BlockHead;
    block.LineStyle = 2;
    civil::place(l, 1, {block, civil::manhole(0, {}, "??????", {}, 0)});   // a manhole inside a block
    manholeGroup(l, 5, {100, 200}, "??????", "7#");
    ASSERT_TRUE(collect(l));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].ManholeLabel, "7#");
}

}  // namespace
