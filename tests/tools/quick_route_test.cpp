// Invariant: a quick route places one pole and one wire per span at the drawing scale,
// turned to the span's angle, numbered and marked with its status, moves the pen to the
// span's end, and is all or nothing: a failure leaves page, template, counters and history
// as they were; "K)恢复" takes back one step, never records changed since.
#include "editing/edit_undo.h"
#include "editing/editing_state.h"
#include "tools/quick_route_fixture.h"
#include "tools/quick_route_spans.h"

namespace {

using QuickRouteTest = QuickRouteFixture;

TEST_F(QuickRouteTest, OneSpanMovesThePenBySpanOverScale) {
    startAt({10000, 10000});
    ASSERT_EQ(route(QStringLiteral("50")), RouteOutcome::Placed);
    // At scale 3000 a span of 50 is 50 * 100000 / 3000 = 1666.7 units on the page, rounded to 1667
    // and added to the start at 10000.
    EXPECT_EQ(ed.track(8), (WorldPoint{11667, 10000}));
    EXPECT_EQ(count(), 8);   // pole group of four, line group of four
    const std::vector<int> wires = find(ElementKind::Line, ElementRole::ConnectingLine);
    ASSERT_EQ(wires.size(), 1u);
    // The wire runs from the pole's edge to the next pole's edge (radius 150).
    EXPECT_EQ(page()[wires[0]].Points[1], (WorldPoint{10150, 10000}));
    EXPECT_EQ(page()[wires[0]].Points[2], (WorldPoint{11517, 10000}));
    // The first span on an empty page has group number 0, so 0 here is a real group;
    // PolesAreNumberedOnFromTheCounter shows a later one.
    for (int i = 1; i <= count(); ++i) EXPECT_EQ(page()[i].GroupNo, 0) << i;
    EXPECT_EQ(ed.Label22, QStringLiteral("选定距离,角度,开始放置"));
}

TEST_F(QuickRouteTest, AnAngleTurnsTheSpan) {
    startAt({10000, 10000});
    route(QStringLiteral("50[90"));
    // An angle of 90 raises Y by the same 1667, and the wire is shortened by the pole radius of
    // 150 at both ends just as on a level span.
    EXPECT_EQ(ed.track(8), (WorldPoint{10000, 11667}));
    const int wire = find(ElementKind::Line, ElementRole::ConnectingLine).at(0);
    EXPECT_EQ(page()[wire].Points[1], (WorldPoint{10000, 10150}));
    EXPECT_EQ(page()[wire].Points[2], (WorldPoint{10000, 11517}));
    // The labels turn with the span.
    const int label = find(ElementKind::Text, ElementRole::CentredMainModel).at(0);
    // Points[9].X holds the text's rotation in tenths of a degree with the sign reversed, so 90 is
    // stored as -900.
    EXPECT_EQ(page()[label].Points[9].X, -900);
}

TEST_F(QuickRouteTest, SpanLabelSaysTheSpanAndSitsInTheMiddle) {
    startAt({10000, 10000});
    route(QStringLiteral("45,60"));
    const std::vector<int> spans = find(ElementKind::Text, ElementRole::Span);
    ASSERT_EQ(spans.size(), 2u);
    EXPECT_EQ(page()[spans[0]].Text, QStringLiteral("45"));
    EXPECT_EQ(page()[spans[1]].Text, QStringLiteral("60"));
    const BoxRect& b = page()[spans[0]].Box;
    // The span of 45 covers 1500 units, so its label must be centred near 10750. The tolerance of
    // 1 allows for whole-number coordinates.
    EXPECT_NEAR((b.Left + b.Right) / 2.0, 10000 + 45 * 100000.0 / 3000 / 2, 1);
}

TEST_F(QuickRouteTest, PolesAreNumberedOnFromTheCounter) {
    startAt({10000, 10000});
    route(QStringLiteral("50*3"));
    const std::vector<int> numbers = find(ElementKind::Text, ElementRole::Number);
    ASSERT_EQ(numbers.size(), 3u);
    EXPECT_EQ(page()[numbers[0]].Text, QStringLiteral("1#"));
    EXPECT_EQ(page()[numbers[2]].Text, QStringLiteral("3#"));
    // The counter starts at 0 and is raised once per pole, so it ends at the last number given
    // out.
    EXPECT_EQ(qs.QuickDrawSteps, 3);
    // Each span is its own group and its own step of the history.
    EXPECT_EQ(page()[count()].GroupNo, 16);
    // A span puts down eight records, so the third span's group is 16, the number of records
    // before it, and three steps hold 24 records in the history.
    EXPECT_EQ(qs.StepNumber, 3);
    EXPECT_EQ(qs.History.size(), 24u);
}

// The refusal comes before anything is drawn: the user is told, the scale box goes back to 3000
// and the page stays empty.
TEST_F(QuickRouteTest, ScaleBelowOneHundredIsRefusedAndReset) {
    startAt({10000, 10000});
    settings.Text6_0.Caption = QStringLiteral("99");
    EXPECT_EQ(route(QStringLiteral("50")), RouteOutcome::ScaleTooSmall);
    EXPECT_EQ(settings.Text6_0.Caption, QStringLiteral("3000"));
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("比例太小!")});
    EXPECT_EQ(count(), 0);
}

// The pole it leaves from keeps its own number: the first new pole takes the next one, with
// no number left out between the line and its branch.
TEST_F(QuickRouteTest, RouteFromAPoleDrawsNoPoleAtItsStartAndTakesTheNextNumber) {
    startAt({10000, 10000});
    // Mode 2 below starts at an existing pole. Its group 41 comes back negated in the head's
    // FillStyle, and a counter of 16 makes the first new pole 17#.
    qs.StartPoleGroup = 41;
    qs.QuickDrawSteps = 16;
    route(QStringLiteral("50,50"), 2);
    // Two spans leave one new circle, since the pole at the route's start is already standing.
    EXPECT_EQ(find(ElementKind::Circle, ElementRole::Ordinary).size(), 1u);
    EXPECT_EQ(page()[find(ElementKind::Text, ElementRole::Number).at(0)].Text, QStringLiteral("17#"));
    // The branch's heads carry the pole they leave from.
    EXPECT_EQ(page()[1].Kind, ElementKind::TemplateHead);
    EXPECT_EQ(page()[1].FillStyle, -41);
}

TEST_F(QuickRouteTest, EndPoleStandsAtThePenAndThePenStays) {
    startAt({10000, 10000});
    route(QStringLiteral("50"));
    const WorldPoint pen = ed.track(8);
    // Mode 1 closes the line: it adds a pole at the pen but no wire, so there are two circles and
    // still one wire, and the span text does not move the pen.
    route(QStringLiteral("50"), 1);
    EXPECT_EQ(ed.track(8), pen);
    const std::vector<int> circles = find(ElementKind::Circle, ElementRole::Ordinary);
    ASSERT_EQ(circles.size(), 2u);
    EXPECT_EQ(page()[circles[1]].Points[0], pen);
    EXPECT_EQ(find(ElementKind::Line, ElementRole::ConnectingLine).size(), 1u);
}

TEST_F(QuickRouteTest, ZeroSpanPutsAPoleBesideThePrevious) {
    startAt({10000, 10000});
    // The empty place between the commas reads as a span of 0, and the last comma adds no third
    // pole. The second pole stands at the first span's end, and the pen moves 300, twice the
    // radius of 150.
    route(QStringLiteral("50,,"));
    const std::vector<int> circles = find(ElementKind::Circle, ElementRole::Ordinary);
    ASSERT_EQ(circles.size(), 2u);
    EXPECT_EQ(page()[circles[1]].Points[0], (WorldPoint{11667, 10000}));
    EXPECT_EQ(ed.track(8), (WorldPoint{11967, 10000}));   // moved on by the pole's width
}

// What one status must leave on the page: the last two digits of every ObjectCode, the colour and
// width of the pole's circle, and the line style of its number.
struct StatusCase {
    const char* status;
    int code;
    std::uint32_t colour;
    int width;
    int textStyle;
};
class RouteStatusTest : public QuickRouteFixture, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(RouteStatusTest, EveryRecordCarriesTheStatus) {
    const StatusCase& c = GetParam();
    startAt({10000, 10000});
    settings.Combo8.Text = QString::fromUtf8(c.status);
    route(QStringLiteral("50"));
    // Only the last two digits carry the status, so the rest of the code is cut off before
    // comparing.
    for (int i = 1; i <= count(); ++i) EXPECT_EQ(page()[i].ObjectCode % 100, c.code) << i;
    const ElementRecord& circle = page()[find(ElementKind::Circle, ElementRole::Ordinary).at(0)];
    EXPECT_EQ(circle.LineWidth, c.width);
    EXPECT_EQ(circle.LineColor, c.colour);
    EXPECT_EQ(page()[find(ElementKind::Text, ElementRole::Number).at(0)].LineStyle, c.textStyle);
    if (c.width == 10) {
        EXPECT_EQ(circle.Text, QStringLiteral("20"));
    }
}

INSTANTIATE_TEST_SUITE_P(Statuses, RouteStatusTest,
                         ::testing::Values(StatusCase{"新建", 12, 0, 20, 0}, StatusCase{"拆除", 11, 16744448, 10, 4},
                                           StatusCase{"原有", 15, 4227200, 10, 2}));

TEST_F(QuickRouteTest, RemovedAndExistingListsAreReMarked) {
    startAt({10000, 10000});
    settings.Combo8.Text = QStringLiteral("拆除");
    route(QStringLiteral("50"));
    // Record 1 heads the pole group and record 5 the line group, as each group has four records.
    // TJ001 is the foundation code the fixture supplies.
    EXPECT_TRUE(page()[1].Text.contains(QStringLiteral(",C1G,0,TJ001[C1G"))) << page()[1].Text.toStdString();
    EXPECT_TRUE(page()[5].Text.contains(QStringLiteral(",C3*LK,"))) << page()[5].Text.toStdString();
}

// A 400 V line keeps its four-wire mark whatever its status.
class FourWireTest : public QuickRouteFixture, public ::testing::WithParamInterface<const char*> {};
TEST_P(FourWireTest, LowVoltageLineHeadsAreMarked) {
    // The template must be swapped before the route is drawn, because the route copies its records
    // from the placing buffer.
    useTemplate(quickTemplate(QStringLiteral("3.400V线路/400V直线杆Z4-10-JKLYJ-1／70.mx")));
    startAt({10000, 10000});
    settings.Combo8.Text = QString::fromUtf8(GetParam());
    route(QStringLiteral("40"));
    const std::vector<int> heads = find(ElementKind::TemplateHead, ElementRole::BetweenPoints);
    ASSERT_EQ(heads.size(), 1u);
    // The mark shows as a SubGroupNo of 1000 or more. Only the lower bound is checked, so the rest
    // of the number may differ.
    EXPECT_GE(page()[heads[0]].SubGroupNo, 1000);
}
INSTANTIATE_TEST_SUITE_P(Statuses, FourWireTest, ::testing::Values("新建", "拆除", "原有"));

TEST_F(QuickRouteTest, MarksAtTheStartOnRequest) {
    startAt({10000, 10000});
    settings.MarkAngle = settings.MarkBranch = true;
    route(QStringLiteral("50[30,50"));
    QStringList texts;
    // Marks are plain texts with role 0, which keeps the pole numbers and span labels out of the
    // list. Two spans give two ▲ but a single ∠30°.
    for (int i = 1; i <= count(); ++i)
        if (page()[i].Role == 0 && page()[i].Kind == ElementKind::Text) texts << page()[i].Text;
    EXPECT_EQ(texts.count(QStringLiteral("∠30°")), 1);
    EXPECT_EQ(texts.count(QStringLiteral("▲")), 2);
}

TEST_F(QuickRouteTest, AFailureMidwayLeavesEverythingAsItWas) {
    startAt({10000, 10000});
    route(QStringLiteral("50"));
    const ElementList pageBefore = page();
    const int countBefore = count();
    const ElementList templateBefore = qs.placing.AssemblyBuffer;
    const auto historyBefore = qs.History.size();
    const int stepsBefore = qs.QuickDrawSteps;
    const WorldPoint pen = ed.track(8);
    // The measure count runs on from the first route, so the failing call is set relative to it.
    // Two spans are already worked out when it throws, which makes the rollback do real work.
    failAtMeasure = measures + 3;   // the third span's label
    EXPECT_EQ(route(QStringLiteral("50,50,50")), RouteOutcome::Failed);
    EXPECT_EQ(count(), countBefore);
    for (int i = 1; i <= countBefore; ++i) EXPECT_EQ(page()[i], pageBefore[i]) << i;
    // A template left half changed would spoil the next route, so it is compared as well as the
    // page.
    EXPECT_EQ(qs.placing.AssemblyBuffer.Items, templateBefore.Items);
    EXPECT_EQ(qs.History.size(), historyBefore);
    EXPECT_EQ(qs.QuickDrawSteps, stepsBefore);
    EXPECT_EQ(ed.track(8), pen);
}

TEST_F(QuickRouteTest, TooManyConnectingLinesAreRefused) {
    ElementRecord wire = qs.placing.AssemblyBuffer[6];
    // Together with the line the template already has, 100 copies make 101.
    for (int i = 0; i < 100; ++i) qs.placing.AssemblyBuffer.append(wire);
    startAt({10000, 10000});
    EXPECT_EQ(route(QStringLiteral("50")), RouteOutcome::Refused);
    EXPECT_EQ(count(), 0);
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_TRUE(prompts.shown[0].text.contains(QStringLiteral("100")));
}

TEST_F(QuickRouteTest, UndoTakesBackOneStepAndFinallyTheRoute) {
    startAt({10000, 10000});
    route(QStringLiteral("50,60"));
    const WorldPoint afterFirst{11667, 10000};
    // The first undo removes the second span's eight records and puts the pen back at the end of
    // the first.
    ASSERT_TRUE(UndoQuickDrawStep(cx, qs));
    EXPECT_EQ(count(), 8);
    EXPECT_EQ(ed.track(8), afterFirst);
    EXPECT_EQ(qs.QuickDrawSteps, 1);
    ASSERT_TRUE(UndoQuickDrawStep(cx, qs));
    EXPECT_EQ(count(), 0);
    // Taking back the last step ends the route itself: the pen is cleared, the drag phase returns
    // to 0, the prompt asks for a start point again and the view centres on the old start. A
    // further undo finds nothing and returns false.
    EXPECT_EQ(ed.track(8), WorldPoint{});
    EXPECT_EQ(ed.DragPhase, 0);
    EXPECT_EQ(ed.Label22, QStringLiteral("选择起点坐标"));
    EXPECT_EQ(view.ViewCentrePoint, (WorldPoint{10000, 10000}));
    EXPECT_FALSE(UndoQuickDrawStep(cx, qs));
}

TEST_F(QuickRouteTest, UndoNeverRemovesRecordsChangedSince) {
    startAt({10000, 10000});
    route(QStringLiteral("50"));
    page()[count()].Text = QStringLiteral("55");   // the user edited the span label
    // The page record no longer equals the one kept in the history, so the whole step is refused
    // and all eight records stay.
    EXPECT_FALSE(UndoQuickDrawStep(cx, qs));
    EXPECT_EQ(count(), 8);
}

TEST_F(QuickRouteTest, OneRouteIsOneEditStep) {
    startAt({10000, 10000});
    route(QStringLiteral("50,50,50"));
    ASSERT_EQ(count(), 24);
    // The editor's own undo sees the route as one edit and removes all 24 records, where the
    // quick-drawing undo would go span by span.
    ASSERT_TRUE(UndoLastEdit(cx));
    EXPECT_EQ(count(), 0);
}

TEST_F(QuickRouteTest, CircleTreatmentFillsThePoles) {
    startAt({10000, 10000});
    settings.CircleTreatment = 1;
    route(QStringLiteral("50"));
    EXPECT_EQ(page()[find(ElementKind::Circle, ElementRole::Ordinary).at(0)].FillStyle, FillStyleCode::Solid);
}

TEST_F(QuickRouteTest, ConnectingLineHeightsComeFromTheTemplate) {
    // One height is listed because the template has one connecting line. An empty refusal text
    // means the template can be used.
    EXPECT_EQ(ConnectingLineHeights(qs.placing.AssemblyBuffer), std::vector<int>{121500});
    EXPECT_TRUE(SpanTemplateRefusal(qs.placing.AssemblyBuffer).isEmpty());
    EXPECT_FALSE(SpanTemplateRefusal(ElementList{}).isEmpty());
}

}  // namespace
