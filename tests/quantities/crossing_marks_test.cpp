// Invariant: a crossing template that a conductor crosses learns the pole numbers of that
// span and joins its sub-group without losing its soil class; the reserve-length list names
// every conductor once with its voltage and conductor count, and keeps what the user typed.
#include "quantities/crossing_marks.h"

#include "common/material_list.h"
#include "quantities_fixture.h"

#include <gtest/gtest.h>

namespace {

using qfix::PageBuilder;

// These tests lay out small drawing pages with PageBuilder, take a ScanCopy of the finished page
// and run the crossing or reserve-length functions on it. CollectCrossings reads the copy, writes
// pole numbers and sub-groups into the page and returns the summary text. RewriteReserveList
// changes the page too, while ReserveListText just returns the list. The order in which records
// are added matters, because groups and the labels after them are found by their place on the
// page, so a test finishes its page before copying it.
const QString kRoad = QStringLiteral("交叉跨越,坚土,,导线跨越公路,D1,0");

ScanCopy copyOf(const PageBuilder& p) {
    ScanCopy c;
    // Records count from 1, and each one is copied together with its page index, which ties a find
    // in the copy to the record to change on the page.
    for (int i = 1; i <= p.count; ++i) c.append(p.page[i], i);
    return c;
}

// A crossing template whose box spans (x - 200, y + 200) .. (x + 200, y - 200).
int crossing(PageBuilder& p, int group, WorldPoint at, const QString& list = kRoad) {
    const int h = p.head(list, group, 2, 12, 7);
    // The Y axis points up, so the top edge has the larger value. The box is 400 wide and high,
    // and a conductor has to pass through it to count as crossing.
    p.page[h].Box = {at.X - 200, at.Y + 200, at.X + 200, at.Y - 200};
    const int t = p.text(group, QStringLiteral("跨越"), 0, {at.X - 100, at.Y + 100});
    // Sub-group 7 differs from the 3 given to a conductor later, so joining that conductor's
    // sub-group is visible.
    p.page[t].SubGroupNo = 7;
    return h;
}

TEST(CrossingMarks, SameCodesCountTogetherAndTheWordsAreSaidOnce) {
    PageBuilder p;
    crossing(p, 5, {1000, 1000});
    crossing(p, 6, {3000, 1000});
    // All three lists carry D1, so the differing words in field 3 are what splits the count into
    // two roads and one railway.
    crossing(p, 7, {5000, 1000}, QStringLiteral("交叉跨越,普通土,,导线跨越铁路,D1,0"));
    ScanCopy c = copyOf(p);
    EXPECT_EQ(CollectCrossings(c, p.page), QStringLiteral("导线跨越公路2处,铁路1处"));
}

TEST(CrossingMarks, NoCrossingGivesNoText) {
    PageBuilder p;
    p.head(QStringLiteral("交叉跨越,坚土,,导线跨越公路,1,0"), 5, 1);   // not a quota item
    ScanCopy c = copyOf(p);
    EXPECT_TRUE(CollectCrossings(c, p.page).isEmpty());
}

TEST(CrossingMarks, ACrossedTemplateLearnsItsSpanAndKeepsItsSoil) {
    PageBuilder p;
    p.pole(QStringLiteral("Z-12,普通土,,GT007,1G,0"), 10, {1000, 50000}, QStringLiteral("5#"));
    // span returns the index of its head and the line record comes right after it, hence the added
    // 1.
    const int line = p.span(QStringLiteral("JKLYJ-10/70,普通土,,DX010,3*L,0"), 10, {1000, 50000}, {9000, 50000},
                            QStringLiteral("80")) + 1;
    p.page[line].SubGroupNo = 3;
    p.pole(QStringLiteral("Z-12,普通土,,GT007,1G,0"), 20, {9000, 50000}, QStringLiteral("6#"));
    const int h = crossing(p, 30, {5000, 50000});
    ScanCopy c = copyOf(p);
    CollectCrossings(c, p.page);
    // Field 2, empty before, receives both pole numbers joined by a tilde; the soil class in field
    // 1 stays.
    EXPECT_EQ(p.page[h].Text, QStringLiteral("交叉跨越,坚土,5#~6#,导线跨越公路,D1,0"));
    EXPECT_EQ(CrossingPoleNumbers(p.page[h].Text.split(u',')), std::make_pair(QStringLiteral("5#"), QStringLiteral("6#")));
    EXPECT_EQ(p.page[h].SubGroupNo, 3);
    // The template's text has to move together with its head, or the template would be split over
    // two sub-groups.
    EXPECT_EQ(p.page[h + 1].SubGroupNo, 3);
}

TEST(CrossingMarks, ALineRunningUpToTheRightIsFoundToo) {
    PageBuilder p;
    p.span(QStringLiteral("JKLYJ-10/70,普通土,,DX010,3*L,0"), 10, {1000, 1000}, {9000, 9000}, QStringLiteral("80"));
    // At x = 5000 the diagonal is at y = 5000, the middle of the box.
    const int h = crossing(p, 30, {5000, 5000});
    ScanCopy c = copyOf(p);
    CollectCrossings(c, p.page);
    // No number label anywhere: no pole is named rather than a pole that is not there.
    EXPECT_EQ(p.page[h].Text.split(u',')[2], QStringLiteral("~"));
}

TEST(CrossingMarks, ALineBesideTheTemplateLeavesItsList) {
    PageBuilder p;
    p.span(QStringLiteral("JKLYJ-10/70,普通土,,DX010,3*L,0"), 10, {1000, 1000}, {9000, 1000}, QStringLiteral("80"));
    // The box reaches from y = 2800 to 3200 while the line runs at 1000. Field 2 must then stay
    // empty and not become a lone tilde, which would mean a crossing without known poles.
    const int h = crossing(p, 30, {5000, 3000});
    ScanCopy c = copyOf(p);
    CollectCrossings(c, p.page);
    EXPECT_EQ(p.page[h].Text, kRoad);
}

struct SpanCase {
    const char* name;
    bool labelInRun;          // the run holds the label "5#"
    int after;                // 0 nothing after the run, 1 a number label "6#", 2 another record then "6#"
    const char* expected;
};
class SpanNumberTest : public ::testing::TestWithParam<SpanCase> {};

TEST_P(SpanNumberTest, WalksTheRunAndWhatFollows) {
    const SpanCase& c = GetParam();
    PageBuilder p;
    const int h = crossing(p, 30, {5000, 1000});
    // This line has no template head and no pole, so the numbers must come from the record order:
    // the run is the records of group 10, and what follows is group 20.
    p.line(10, {1000, 1000}, {9000, 1000});
    if (c.labelInRun) p.text(10, QStringLiteral("5#"), ElementRole::Number);
    // The circle stands between the run and the label, so the search has to step past a record
    // that is no number.
    if (c.after == 2) p.circle(20, {9000, 1000});
    if (c.after >= 1) p.text(20, QStringLiteral("6#"), ElementRole::Number);
    ScanCopy copy = copyOf(p);
    CollectCrossings(copy, p.page);
    EXPECT_EQ(p.page[h].Text.split(u',')[2], QString::fromUtf8(c.expected));
}

// The left number comes from inside the run and the right one from the first number label after
// it. A side without a label stays empty, but the tilde remains, so the two sides cannot be
// confused.
INSTANTIATE_TEST_SUITE_P(CrossingMarks, SpanNumberTest,
                         ::testing::Values(SpanCase{"label_and_next_label", true, 2, "5#~6#"},
                                           SpanCase{"no_label_in_run", false, 2, "~6#"},
                                           SpanCase{"label_right_after_run", true, 1, "5#~6#"},
                                           SpanCase{"run_reaches_the_end", true, 0, "5#~"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A route as quick drawing lays it out: each span one group holding its wire, its span label
// and then its start pole; the route's end pole a group alone. A branch's first span starts at
// a pole already standing: its group holds no pole and its head names that pole's group by a
// fill style of minus the group. Main line 1#..10# (groups 1..10) along y = 50000, a branch
// from 3# down to 11# and 12# (groups 20..22), a 400 V line D1#-D2# drawn thin (groups 30, 31).
const QString kPoleList = QStringLiteral("Z-12,普通土,,GT007,1G,0");
const QString kWireList = QStringLiteral("JKLYJ-10/70,普通土,,DX010,3*L,0");

void routeSpan(PageBuilder& p, int group, const QString& number, WorldPoint a, WorldPoint b, int startGroup,
               int width = 35) {
    const int s = p.span(kWireList, group, a, b, QStringLiteral("50"), width);
    // The minus sign marks the value as a group reference, and the cast fits it into the 16-bit
    // field.
    p.page[s].FillStyle = std::int16_t(-startGroup);
    // The pole goes in after its span and shares its group. An empty number means that the span
    // starts at a pole already standing, so none is added.
    if (!number.isEmpty()) p.page[p.pole(kPoleList, group, a, number)].FillStyle = std::int16_t(-startGroup);
}

PageBuilder routePage() {
    PageBuilder p;
    for (int k = 1; k <= 9; ++k)
        routeSpan(p, k, QStringLiteral("%1#").arg(k), {(k - 1) * 10000, 50000}, {k * 10000, 50000}, 1);
    p.pole(kPoleList, 10, {90000, 50000}, QStringLiteral("10#"));
    // Group 20 has no pole of its own, so its reference to group 3 is the link to pole 3#. Group
    // 21 also refers to 3, but it starts at its own pole 11#: the reference must not override a
    // pole inside the group.
    routeSpan(p, 20, QString(), {20000, 50000}, {20000, 40000}, 3);
    routeSpan(p, 21, QStringLiteral("11#"), {20000, 40000}, {20000, 30000}, 3);
    p.pole(kPoleList, 22, {20000, 30000}, QStringLiteral("12#"));
    // This line refers to group 1 although it starts at D1#, so following the reference blindly
    // would name 1#. The width 20 makes it thinner than the main line's 35.
    routeSpan(p, 30, QStringLiteral("D1#"), {1000, 10000}, {11000, 10000}, 1, 20);
    p.pole(kPoleList, 31, {11000, 10000}, QStringLiteral("D2#"));
    return p;
}

struct RouteCrossingCase {
    const char* name;
    WorldPoint at;   // the middle of the crossed span
    const char* poles;
};
class RouteCrossingTest : public ::testing::TestWithParam<RouteCrossingCase> {};

TEST_P(RouteCrossingTest, NamesThePolesAtBothEndsOfTheCrossedSpan) {
    PageBuilder p = routePage();
    // The template is added after the whole route, so its own place on the page says nothing about
    // which span it crosses.
    const int h = crossing(p, 50, GetParam().at);
    ScanCopy c = copyOf(p);
    EXPECT_EQ(CollectCrossings(c, p.page), QStringLiteral("导线跨越公路1处"));
    EXPECT_EQ(CrossingPoleNumbers(p.page[h].Text.split(u',')),
              std::make_pair(QString::fromUtf8(GetParam().poles).section(u'~', 0, 0),
                             QString::fromUtf8(GetParam().poles).section(u'~', 1, 1)));
    EXPECT_EQ(p.page[h].Text.split(u',')[1], QStringLiteral("坚土")) << "the soil class stays";
}

// Span 3 to 4 finds 3# in its own group 3 and 4# in the next. The branch span in group 20 finds 3#
// through its reference and 11# in group 21, where going by the records alone would leave the left
// side empty.
INSTANTIATE_TEST_SUITE_P(CrossingMarks, RouteCrossingTest,
                         ::testing::Values(RouteCrossingCase{"span_1_to_2", {5000, 50000}, "1#~2#"},
                                           RouteCrossingCase{"span_2_to_3", {15000, 50000}, "2#~3#"},
                                           RouteCrossingCase{"span_3_to_4", {25000, 50000}, "3#~4#"},
                                           RouteCrossingCase{"span_9_to_10", {85000, 50000}, "9#~10#"},
                                           RouteCrossingCase{"branch_from_3_to_11", {20000, 45000}, "3#~11#"},
                                           RouteCrossingCase{"branch_11_to_12", {20000, 35000}, "11#~12#"},
                                           RouteCrossingCase{"low_voltage_span", {6000, 10000}, "D1#~D2#"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CrossingNumbers, OldListsCarryTheNumbersInFieldsOneAndTwo) {
    // In this older layout field 1 holds a pole number where newer lists hold the soil class, and
    // field 2 holds one number without a tilde.
    EXPECT_EQ(CrossingPoleNumbers(QStringLiteral("交叉跨越,5#,6#,导线跨越公路,D1,0").split(u',')),
              std::make_pair(QStringLiteral("5#"), QStringLiteral("6#")));
}

// ---- The reserve-length list ----

const MainMaterialLines kMains({QStringLiteral("\"缆线\",\"400V\",\"JKLYJ-1/70\",\"JKLYJ-1/70\",1"),
                                QStringLiteral("\"缆线\",\"10kV\",\"JKLYJ-10/240\",\"JKLYJ-10/240\",1")});

// A line template head, its connecting line and its conductor label.
void conductor(PageBuilder& p, const QString& headList, const QString& label, int width, int group) {
    // The 3 matches the size of the group: head, label and line.
    p.head(headList, group, 3);
    p.text(group, label, ElementRole::CentredMainModel);
    p.line(group, {1000, 1000}, {5000, 1000}, width);
}

struct ReserveCase {
    const char* name;
    const char* headList;
    const char* label;
    int width;
    const char* expected;
};
class ReserveItemTest : public ::testing::TestWithParam<ReserveCase> {};

TEST_P(ReserveItemTest, NamesVoltageAndConductorCount) {
    const ReserveCase& c = GetParam();
    PageBuilder p;
    conductor(p, QString::fromUtf8(c.headList), QString::fromUtf8(c.label), c.width, 10);
    EXPECT_EQ(ReserveListText(copyOf(p), kMains), QString::fromUtf8(c.expected));
}

// A listed conductor takes its voltage from the material list, so JKLYJ-1/70 is 400V even at width
// 35. For the unlisted LGJ the width decides: 20 gives 400V and four conductors, 21 gives 10kV and
// three. A quantity such as 3*L in the head sets the count, and the 4 in the name YJV22-4×120 does
// not.
INSTANTIATE_TEST_SUITE_P(
    ReserveList, ReserveItemTest,
    ::testing::Values(
        ReserveCase{"ten_kv_from_main_quantity", "JKLYJ-10/240,普通土,,DX1,3*L,0", "JKLYJ-10/240", 35,
                    "预留：JKLYJ-10/240[10kV] 0m*3"},
        ReserveCase{"listed_400v", "JKLYJ-1/70,普通土,,DX2,4*L,0", "JKLYJ-1/70", 35, "预留：JKLYJ-1/70[400V] 0m*4"},
        ReserveCase{"bare_lgj_thin", "LGJ-70/10,普通土,,DX3", "LGJ-70/10", 20, "预留：LGJ-70/10[400V] 0m*4"},
        ReserveCase{"bare_lgj_thick", "LGJ-70/10,普通土,,DX3", "LGJ-70/10", 21, "预留：LGJ-70/10[10kV] 0m*3"},
        ReserveCase{"cable_is_one", "YJV22,普通土,,DX4,1*", "YJV22-4×120", 35, "预留：YJV22-4×120[10kV] 0m*1"},
        ReserveCase{"cable_with_main_count", "YJV22,普通土,,DX4,3*L,0", "YJV22-4×120", 35,
                    "预留：YJV22-4×120[10kV] 0m*3"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReserveList, ValuesTypedByTheUserSurviveAndGoneConductorsDropOut) {
    PageBuilder p;
    conductor(p, QStringLiteral("JKLYJ-10/240,普通土,,DX1,3*L,0"), QStringLiteral("JKLYJ-10/240"), 35, 10);
    conductor(p, QStringLiteral("JKLYJ-1/70,普通土,,DX2,4*L,0"), QStringLiteral("JKLYJ-1/70"), 20, 20);
    // A second run of the first conductor must not give it a second entry in the list.
    conductor(p, QStringLiteral("JKLYJ-10/240,普通土,,DX1,3*L,0"), QStringLiteral("JKLYJ-10/240"), 35, 30);
    const int list = p.text(40, QStringLiteral("预留：JKLYJ-10/240[10kV] 30m*3,LGJ-35[400V] 20m*4"), 0);
    p.page[list].ObjectCode = ObjectMarker::ReserveLengthList;
    int count = p.count;
    // The list already on the page is rewritten where it stands, so the placement can be empty and
    // the record count must not grow.
    EXPECT_EQ(RewriteReserveList(copyOf(p), p.page, count, kMains, {}), list);
    EXPECT_EQ(count, p.count);
    // The 30m typed for JKLYJ-10/240 stays, LGJ-35 is no longer on the page and goes, and the new
    // JKLYJ-1/70 starts at 0m.
    EXPECT_EQ(p.page[list].Text, QStringLiteral("预留：JKLYJ-10/240[10kV] 30m*3,JKLYJ-1/70[400V] 0m*4"));
}

TEST(ReserveList, ALabelWithoutItsLineIsNotListed) {
    PageBuilder p;
    p.head(QStringLiteral("JKLYJ-1/70,普通土,,DX2,4*L,0"), 10, 2);
    p.text(10, QStringLiteral("JKLYJ-1/70"), ElementRole::CentredMainModel);
    // The next group does have a line directly after the label, but it belongs to a pole template
    // and must not complete group 10.
    p.head(QStringLiteral("Z-12,普通土,,GT007,1G,0"), 11, 2);
    p.line(11, {0, 0}, {10, 0});
    EXPECT_EQ(ReserveListText(copyOf(p), kMains), QStringLiteral("预留："));
}

TEST(ReserveList, APageWithoutListOrOverviewGetsAGreyListAtTheClick) {
    PageBuilder p;
    int count = p.count;
    bool measured = false;
    ReserveListPlacement placement{std::nullopt, {7000, 9000}, [&](ElementRecord& r) {
                                       measured = true;
                                       // The callback gives the new text a box 300 wide and 400
                                       // high, hanging down from its anchor. The width is expected
                                       // again in Points[8].X, so measuring has to come before
                                       // that value is stored.
                                       r.Box = {r.Points[1].X, r.Points[1].Y, r.Points[1].X + 300, r.Points[1].Y - 400};
                                   }};
    const int index = RewriteReserveList(copyOf(p), p.page, count, kMains, placement);
    ASSERT_EQ(index, 1);
    const ElementRecord& r = p.page[1];
    EXPECT_EQ(r.Text, QStringLiteral("预留："));
    EXPECT_EQ(r.ObjectCode, ObjectMarker::ReserveLengthList);
    EXPECT_EQ(r.LineColor, kGreyColor);
    EXPECT_EQ(r.Kind, ElementKind::Text);
    EXPECT_EQ(r.Points[1], (WorldPoint{7000, 9000}));
    EXPECT_EQ(r.Points[8].X, 300);
    EXPECT_TRUE(measured);
}

TEST(ReserveList, ANewListStandsJustAboveTheOverview) {
    PageBuilder p;
    int count = p.count;
    ElementRecord overview = LabelTextRecord(QStringLiteral("工程概况"), {3600, 5000});
    overview.Box = {3600, 5000, 9000, 3000};
    ReserveListPlacement placement{overview, {0, 0}, [](ElementRecord& r) {
                                       r.Box = {r.Points[1].X, r.Points[1].Y, r.Points[1].X + 300, r.Points[1].Y - 400};
                                   }};
    RewriteReserveList(copyOf(p), p.page, count, kMains, placement);
    // The list is 400 high and its top lies 500 above the overview's top at 5000, so it spans 5500
    // to 5100 and leaves a gap of 100. The click position is not used when an overview is given.
    EXPECT_EQ(p.page[1].Points[1], (WorldPoint{3600, 5500}));
    EXPECT_EQ(p.page[1].Box.Bottom, 5000 - 400 + 500);
}

}  // namespace
