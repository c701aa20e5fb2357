// Invariant: the pipeline take-off sums every civil head of the page (a trench by the length
// its span text gives), reads the page without changing a record, and writes its report with
// the CR LF line break of every text element.
#include "quantities/pipeline_quantities.h"

#include "civil_fixture.h"

#include <gtest/gtest.h>

namespace {

// The worked example: one manhole and one trench whose span text "2X50" makes 100 m.
ElementList workedExample() {
    ElementList page;
    civil::place(page, 1, {civil::manhole(0, {2.3, 10.6, 4.2}, "??????", {}, 1), civil::line()});
    civil::place(page, 3, {civil::trench(0, {{3, 1}, {4, 5}, {5, 2}, {16, 0.7}}, "???", {}, 2), civil::line(),
                           civil::text("2X50", ElementRole::Span)});
    return page;
}

TEST(PipelineQuantities, TheWorkedExampleReportsItsFiveSums) {
    const ElementList page = workedExample();
    const PipelineTakeOff t = TakeOffPipelineQuantities(page, page.Count);
    ASSERT_TRUE(t.found());
    const QString report = PipelineReportText(t.sums);
    EXPECT_EQ(report, QStringLiteral("挖土方: 16\r\n破路面: 3\r\n回填土: 9\r\n运余土: 6\r\n包封砼用量: 1\r\n"));
    EXPECT_EQ(PipelineQuestionText(report), report + QStringLiteral("确定数据有效按 是(Y)\r\n修改数据按 否(N)"));
    ASSERT_EQ(t.counted.size(), 2u);
    EXPECT_EQ(t.counted[0].head, 1);
    EXPECT_EQ(t.counted[0].lastMember, 2);
    EXPECT_EQ(t.counted[1].head, 3);
    EXPECT_EQ(t.counted[1].lastMember, 5);
}

TEST(PipelineQuantities, TakingOffChangesNoRecordOfThePage) {
    const ElementList page = workedExample();
    ElementList copy = page;
    TakeOffPipelineQuantities(copy, copy.Count);
    EXPECT_EQ(copy.Items, page.Items);
}

TEST(PipelineQuantities, APageWithoutCivilHeadsFindsNothing) {
    ElementList page;
    ElementRecord pole = civil::head(0, {}, "10kV直线杆Z-12,普通土,,GT007,1G,0");
    civil::place(page, 1, {pole, civil::line()});
    EXPECT_FALSE(TakeOffPipelineQuantities(page, page.Count).found());
}

// A trench's concrete foundation (Params(12)) displaces soil as its duct bank (Params(5))
// does: 100 m of a trench digging 50 m³ with a 20 m³ bank on a 4 m³ foundation carries 24 m³
// away and backfills 26 m³, as the trench templates' own quotas count.
TEST(PipelineQuantities, ATrenchCarriesAwayItsBankAndItsFoundation) {
    ElementList page;
    civil::place(page, 1, {civil::trench(0, {{3, 10}, {4, 50}, {5, 20}, {12, 4}, {16, 7}}, "???", {}, 2), civil::line(),
                           civil::text("100", ElementRole::Span)});
    const PipelineTakeOff t = TakeOffPipelineQuantities(page, page.Count);
    EXPECT_DOUBLE_EQ(t.sums.surplusSoil, 24.0);
    EXPECT_EQ(PipelineReportText(t.sums), QStringLiteral("挖土方: 50\r\n破路面: 10\r\n回填土: 26\r\n运余土: 24\r\n包封砼用量: 7\r\n"));
}

struct FactorCase {
    const char* span;
    double factor;
};

class SpanFactor : public ::testing::TestWithParam<FactorCase> {};

TEST_P(SpanFactor, IsTheLengthInHundredsOfMetres) {
    EXPECT_DOUBLE_EQ(SpanTextFactor(QString::fromUtf8(GetParam().span)), GetParam().factor);
}

INSTANTIATE_TEST_SUITE_P(Spans, SpanFactor,
                         ::testing::Values(FactorCase{"150", 1.5}, FactorCase{"2X50", 1.0}, FactorCase{"60m", 0.6},
                                           FactorCase{"2x50", 0.02}, FactorCase{"", 0.0}));

TEST(PipelineQuantities, ATrenchWithoutSpanTextCountsNothingButIsCounted) {
    ElementList page;
    civil::place(page, 1, {civil::trench(0, {{3, 10}, {4, 50}, {5, 20}, {16, 7}}, "???", {}, 1), civil::line()});
    const PipelineTakeOff t = TakeOffPipelineQuantities(page, page.Count);
    ASSERT_TRUE(t.found());
    EXPECT_EQ(t.sums.excavation, 0.0);
    EXPECT_EQ(t.sums.concrete, 0.0);
    EXPECT_EQ(TrenchFactor(page, 1, page.Count), 0.0);
}

TEST(PipelineQuantities, BackfillIsTheWholePartOfThePlainDifference) {
    PipelineSums s;
    s.excavation = 10.6;
    s.surplusSoil = 4.4;   // rounded separately 11 - 4 = 7; the difference itself is 6.2
    EXPECT_TRUE(PipelineReportText(s).contains(QStringLiteral("回填土: 6\r\n")));
    s.surplusSoil = 12;    // more soil carried away than dug: the backfill goes below zero
    EXPECT_TRUE(PipelineReportText(s).contains(QStringLiteral("回填土: -2\r\n")));
}

}  // namespace
