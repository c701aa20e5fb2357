// Invariant: the circles tools, driven through the canvas handlers as a user drives them,
// append exactly the circles, rings, arcs, ellipses and tangent lines their sub-tool
// promises, never a circle or arc of radius 0, and leave no ghost on the canvas once a
// command ends; the circle treatment of the quick-drawing route is one undo step.
#include "editing/edit_undo.h"
#include "editing/editing_state.h"
#include "editing/shape_builders.h"
#include "model/geometry.h"
#include "support/shape_records.h"
#include "tools/circles_tool.h"
#include "tools/tool_group_fixture.h"

namespace {

// Drives the circles tool group and reads what it leaves: page records, drag phase, panel captions
// and the canvas. The constructor binds the group to cs, so handlers and tests share that state,
// and a test can look at the ring width or the clicked points between gestures. sub() sets the
// sub-tool before it runs bbz_3; with sub-tool 5 this asks for the ring width, so replies must be
// queued in prompts first. Some tests go through press, drag and release, while others set track
// points or records by hand and call one function directly.
struct CirclesTest : ToolGroupFixture {
    CirclesState cs;
    CirclesTest() {
        install(ToolGroupId::Circles, CirclesToolGroup(cs));
    }
    void sub(int s) {
        ed.SubTool = s;
        bbz_3(cx, cs);
    }
    // Points[0] is the centre; Points[1] and Points[2] are opposite corners of the bounding
    // square, at (X - r, Y + r) and (X + r, Y - r), and the radius is worked out from those two.
    int radiusOf(int i) const { return RadiusFromCorners(rec(i).Points[1], rec(i).Points[2]); }
    int addCircle(WorldPoint c, int r) { return add(shapes::circle(c, r, 10)); }
};

struct BandCase {
    const char* name;
    int subTool;
    WorldPoint from, to;
    WorldPoint centre;
    int radius;
};
class CircleBand : public CirclesTest, public ::testing::WithParamInterface<BandCase> {};

TEST_P(CircleBand, DragGivesTheCircleAndLeavesNoGhost) {
    const BandCase& c = GetParam();
    sub(c.subTool);
    stroke(c.from, c.to);
    ASSERT_EQ(count(), 1);
    EXPECT_EQ(rec(1).Kind, ElementKind::Circle);
    EXPECT_EQ(rec(1).Points[0], c.centre);
    EXPECT_EQ(radiusOf(1), c.radius);
    EXPECT_EQ(rec(1).Points[1], (WorldPoint{c.centre.X - c.radius, c.centre.Y + c.radius}));
    EXPECT_EQ(ed.DragPhase, 0);
    EXPECT_TRUE(canvasMatchesRepaint());
}
// An odd diameter has no whole half. From 10000 to 11001 the half is 500.5: the centre drops the
// fraction and lies at 10500, while the radius comes out as 501. Drawn leftward from 20000 to
// 18999, the centre is 19500, so the fraction is dropped toward the first point, not downward. In
// the last case the offsets 300 and 400 give a radius of 500.
INSTANTIATE_TEST_SUITE_P(
    Cases, CircleBand,
    ::testing::Values(BandCase{"diameter_odd", 1, {10000, 10000}, {11001, 10000}, {10500, 10000}, 501},
                      BandCase{"diameter_truncates_toward_first", 1, {20000, 20000}, {18999, 20000}, {19500, 20000}, 501},
                      BandCase{"centre_and_radius", 0, {10000, 10000}, {10300, 10400}, {10000, 10000}, 500}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CirclesTest, DiameterFromTheOriginAsTheHandlersSeeIt) {
    sub(1);
    // track(1) is the fixed end of the band and track(0) the moving one. The handlers are called
    // without a press, so both ends must be set before the first move.
    ed.track(1) = ed.track(0) = {0, 0};
    CirclesToolMove(cx, cs);
    ed.track(0) = {1001, 0};
    CirclesToolMove(cx, cs);
    // The readout shows units divided by 100 and uses the radius of 501, not the centre's offset
    // of 500.
    EXPECT_EQ(cx.panels.Status.Label5[0].Caption, QStringLiteral("R=5.01"));
    CirclesToolClick(cx, cs);
    ASSERT_EQ(count(), 1);
    EXPECT_EQ(rec(1).Points[0], (WorldPoint{500, 0}));
    EXPECT_EQ(radiusOf(1), 501);
}

class ZeroRadius : public CirclesTest, public ::testing::WithParamInterface<int> {};
TEST_P(ZeroRadius, BandBackAtItsStartAddsNothing) {
    // This reply is for sub-tool 5, which asks for its ring width as soon as sub() selects it.
    prompts.inputs.push_back(QStringLiteral("2"));
    sub(GetParam());
    press({10000, 10000});
    // The band goes out to 600 units first, so that there is a drawn ghost to remove when it
    // returns to a radius of 0.
    drag({10600, 10000});
    drag({10000, 10000});
    release({10000, 10000});
    EXPECT_EQ(count(), 0);
    EXPECT_EQ(ed.DragPhase, 0);
    EXPECT_TRUE(canvasMatchesRepaint()) << "the band's ghost is gone";
}
TEST_P(ZeroRadius, TwoClicksOnOneSnapPointAddNothing) {
    prompts.inputs.push_back(QStringLiteral("2"));
    sub(GetParam());
    addSnapPoint({10000, 10000});
    tap({10000, 10000});
    EXPECT_EQ(ed.DragPhase, 1) << "a click on a snap point starts the band there";
    tap({10000, 10000});
    EXPECT_EQ(count(), 0);
}
INSTANTIATE_TEST_SUITE_P(SubTools, ZeroRadius, ::testing::Values(0, 1, 5));

TEST_F(CirclesTest, TwoSnapPointsGiveCentreAndRadius) {
    sub(0);
    addSnapPoint({10000, 10000});
    addSnapPoint({10000, 12000});
    tap({10000, 10000});
    tap({10000, 12000});
    ASSERT_EQ(count(), 1);
    EXPECT_EQ(rec(1).Points[0], (WorldPoint{10000, 10000}));
    EXPECT_EQ(radiusOf(1), 2000);
}

TEST_F(CirclesTest, RingOfTwoCirclesWithTheirReadout) {
    prompts.inputs.push_back(QStringLiteral("2"));
    sub(5);
    EXPECT_EQ(cs.ringWidth, 200);
    EXPECT_EQ(cx.panels.Coordinates.TEX[5].Caption, QStringLiteral("2"));
    press({10000, 10000});
    drag({10500, 10000});
    drag({11000, 10000});
    // The reply "2" became 200 units, so the inner radius is 1000 - 200 = 800; both radii are
    // shown divided by 100.
    EXPECT_EQ(cx.panels.Status.Label5[0].Caption, QStringLiteral(" 外R=10  内R=8"));
    release({11000, 10000});
    ASSERT_EQ(count(), 2);
    EXPECT_EQ(radiusOf(1), 1000);
    EXPECT_EQ(radiusOf(2), 800);
    EXPECT_EQ(rec(1).FillStyle, FillStyleCode::Transparent);
    EXPECT_EQ(rec(2).FillStyle, FillStyleCode::Transparent);
    EXPECT_TRUE(canvasMatchesRepaint());
}

TEST_F(CirclesTest, RingNotWiderThanItsWidthIsTheOuterCircleAlone) {
    prompts.inputs.push_back(QStringLiteral("2"));
    sub(5);
    press({10000, 10000});
    drag({10050, 10000});
    drag({10150, 10000});
    // At 150 units the inner radius would be 150 - 200 = -50, so the readout and the page both
    // leave the inner circle out.
    EXPECT_EQ(cx.panels.Status.Label5[0].Caption, QStringLiteral(" 外R=1.5"));
    release({10150, 10000});
    ASSERT_EQ(count(), 1);
    EXPECT_EQ(radiusOf(1), 150);
}

TEST_F(CirclesTest, RingWidthIsAskedAgainUntilInRangeAndCancelGoesBack) {
    // Replies are used in order: 0.2 and 60 are turned down and 5 is taken as 500 units, which
    // makes three prompts.
    prompts.inputs = {QStringLiteral("0.2"), QStringLiteral("60"), QStringLiteral("5")};
    sub(5);
    EXPECT_EQ(cs.ringWidth, 500);
    EXPECT_EQ(prompts.shown.size(), 3u);
    EXPECT_FALSE(cx.panels.Coordinates.TEX[5].Enabled);
}

TEST_F(CirclesTest, ThreeClickedPointsGiveTheirCircle) {
    sub(2);
    click({10000, 10000});
    click({11000, 10000});
    EXPECT_EQ(cs.pointsClicked, 2);
    click({10000, 11000});
    ASSERT_EQ(count(), 1);
    // The three points form a right angle at (10000, 10000), so the centre is the middle of the
    // long side, from (11000, 10000) to (10000, 11000).
    EXPECT_EQ(rec(1).Points[0], (WorldPoint{10500, 10500}));
    EXPECT_EQ(cs.pointsClicked, 0);
    click({10000, 10000});
    click({11000, 11000});
    click({12000, 12000});
    EXPECT_EQ(count(), 1) << "three points on one line add nothing";
    EXPECT_EQ(cs.pointsClicked, 0) << "the next click starts a new set";
}

TEST_F(CirclesTest, ArcIsTheHalfCircleBentThroughItsHandle) {
    sub(3);
    press({10000, 10000});
    drag({10500, 10000});
    drag({12000, 10000});
    release({12000, 10000});
    // The first stroke only prepares the arc in doc.WorkElement; phase 2 waits for the handle to
    // be dragged, and the record joins the page when that second drag is released.
    ASSERT_EQ(ed.DragPhase, 2);
    const ElementRecord& w = doc.WorkElement;
    EXPECT_EQ(w.Kind, ElementKind::Arc);
    EXPECT_EQ(w.Points[0], (WorldPoint{11000, 10000}));
    EXPECT_EQ(w.Points[3], (WorldPoint{12000, 10000})) << "from the click";
    EXPECT_EQ(w.Points[4], (WorldPoint{10000, 10000})) << "to the first diameter end";
    EXPECT_EQ(ed.track(5), (WorldPoint{11000, 11000})) << "the handle sits at the arc's middle";
    // Drag the handle halfway down to the chord: a flatter arc through the same ends.
    press({11000, 11000});
    drag({11000, 10900});
    drag({11000, 10500});
    EXPECT_EQ(ed.DragPhase, 3);
    release({11000, 10500});
    ASSERT_EQ(count(), 1);
    const ElementRecord& a = rec(1);
    EXPECT_EQ(a.Points[3], (WorldPoint{12000, 10000}));
    EXPECT_EQ(a.Points[4], (WorldPoint{10000, 10000}));
    // Half the chord is 1000 and the arc rises 500 above it, so R = (1000² + 500²) / (2 x 500) =
    // 1250, and the centre lies at 10500 - 1250 = 9250.
    EXPECT_EQ(a.Points[0], (WorldPoint{11000, 9250})) << "R = 1250 through (10000,10000), (11000,10500), (12000,10000)";
    EXPECT_EQ(RadiusFromCorners(a.Points[1], a.Points[2]), 1250);
    EXPECT_TRUE(canvasMatchesRepaint());
}

TEST_F(CirclesTest, ArcBandUnderTenUnitsIsDropped) {
    sub(3);
    stroke({10000, 10000}, {10008, 10000});
    EXPECT_EQ(count(), 0);
    // The band was 8 units long, so the phase falls back to 0 instead of 2 and no handle is left
    // waiting.
    EXPECT_EQ(ed.DragPhase, 0);
    EXPECT_TRUE(canvasMatchesRepaint());
}

TEST_F(CirclesTest, ArcWhoseMiddlePointsJustBelowAFullTurnStillBends) {
    // Middle direction 2π - 0.0001: the handle's direction rounds to 0, which is the same way.
    ed.SubTool = 3;
    doc.WorkElement.Kind = ElementKind::Arc;
    // A half circle of radius 1000 around the origin, from (0, -1000) to (0, 1000), with its
    // middle on the positive X axis.
    doc.WorkElement.Points = {{0, 0}, {-1000, 1000}, {1000, -1000}, {0, -1000}, {0, 1000}};
    cs.ArcMiddleAngle = cs.ArcMiddleAngleCopy = kTwoPi - 0.0001;
    ed.track(9) = ed.track(16) = {0, 0};
    ed.TrackPoints[0] = {500, 0};
    // Subtracting the two directions plainly gives nearly a full turn although they differ by
    // 0.0001, so the comparison has to wrap around. The handle at 500 then gives R = 1250 as for
    // the bent arc above, with the centre at 500 - 1250 = -750.
    EXPECT_TRUE(FitCircleTo3Points(cx, cs.ArcMiddleAngle, cs.ArcMiddleAngleCopy));
    EXPECT_EQ(doc.WorkElement.Points[0], (WorldPoint{-750, 0}));
    EXPECT_EQ(RadiusFromCorners(doc.WorkElement.Points[1], doc.WorkElement.Points[2]), 1250);
}

TEST_F(CirclesTest, EllipseStretchedBySideHandleThenCommitted) {
    sub(4);
    stroke({10000, 10000}, {10000, 12000});
    // The stroke is a vertical diameter, giving a circle of radius 1000 around (10000, 11000);
    // phase 4 keeps it in the work element with its handles ready.
    ASSERT_EQ(ed.DragPhase, 4);
    EXPECT_EQ(doc.WorkElement.Points[1], (WorldPoint{9000, 12000}));
    // Drag the right side handle out by 1000.
    press({11000, 11000});
    EXPECT_EQ(ed.HandleUnderCursor, 5);
    drag({11500, 11000});
    drag({12000, 11000});
    EXPECT_EQ(ed.Boxes[1].Right, 12000);
    // The opposite side moves too: the centre stays at X 10000, so pulling the right side to 12000
    // puts the left at 8000, and the readout is the half width of 2000.
    EXPECT_EQ(ed.Boxes[1].Left, 8000);
    EXPECT_EQ(cx.panels.Status.Label5[0].Caption, QStringLiteral("R=20"));
    release({12000, 11000});
    ASSERT_EQ(ed.DragPhase, 5);
    EXPECT_EQ(doc.WorkElement.Kind, ElementKind::Ellipse);
    // A click away from the handles is what commits the stretched ellipse.
    click({20000, 20000});
    ASSERT_EQ(count(), 1);
    const ElementRecord& e = rec(1);
    EXPECT_EQ(e.Kind, ElementKind::Ellipse);
    // PointCount() leaves out Points[0], the centre. The other seven are the start point and three
    // more for each of two cubic Bezier halves.
    EXPECT_EQ(e.PointCount(), 7);
    EXPECT_EQ(e.Points[0], (WorldPoint{10000, 11000}));
    EXPECT_EQ(e.Points[1], (WorldPoint{8000, 11000}));
    EXPECT_EQ(e.Points[4], (WorldPoint{12000, 11000}));
    EXPECT_TRUE(canvasMatchesRepaint());
}

TEST_F(CirclesTest, ConcentricSeriesGoesOnAroundTheCentre) {
    sub(6);
    stroke({10000, 10000}, {10500, 10000});
    ASSERT_EQ(count(), 1);
    // The phase does not return to 0, so the next press keeps the first centre: released at
    // (11000, 10000), the second circle has a radius of 1000 from (10000, 10000).
    EXPECT_EQ(ed.DragPhase, 3);
    press({11000, 10000});
    drag({11000, 10000});
    drag({11000, 10000});
    release({11000, 10000});
    ASSERT_EQ(count(), 2);
    EXPECT_EQ(rec(2).Points[0], (WorldPoint{10000, 10000}));
    EXPECT_EQ(radiusOf(2), 1000);
}

TEST_F(CirclesTest, CompletionRefusesARadiusOfZero) {
    // The sub-tool is set without sub(), so no ring width is asked for and the one below is used.
    ed.SubTool = 5;
    cs.ringWidth = 200;
    ed.track(4) = {1000, 1000};
    // track(3) holds an offset from the centre in track(4), not a page point: {300, 0} further
    // down gives a radius of 300 and the corner (1300, 700).
    ed.track(3) = {0, 0};
    EXPECT_EQ(CirclesComplete(cx, cs), Completion::Done);
    EXPECT_EQ(count(), 0) << "not even the outer circle";
    ed.SubTool = 0;
    EXPECT_EQ(CirclesComplete(cx, cs), Completion::Done);
    ed.track(3) = {300, 0};
    EXPECT_EQ(CirclesComplete(cx, cs), Completion::Add);
    EXPECT_EQ(doc.WorkElement.Points[2], (WorldPoint{1300, 700}));
}

// --- tangents ------------------------------------------------------------------------

struct TangentCase {
    const char* name;
    Answer answer;
    bool rightToLeft;
    WorldPoint a1, b1, a2, b2;
};
class Tangents : public CirclesTest, public ::testing::WithParamInterface<TangentCase> {};
// The first circle is passed in WorkElement2 and the second as the first selection entry. Swapping
// them must give the same lines in the same order, each running from the left circle to the right
// one.
TEST_P(Tangents, TwoLinesTouchingBothCircles) {
    const TangentCase& c = GetParam();
    const int left = addCircle({10000, 10000}, 1000), right = addCircle({15000, 10000}, 1000);
    ed.WorkElement2 = rec(c.rightToLeft ? right : left);
    ed.Selection.clear();
    ed.Selection.append(rec(c.rightToLeft ? left : right));
    MakeTangentLines(cx, c.answer);
    ASSERT_EQ(count(), 4);
    EXPECT_EQ(rec(3).Kind, ElementKind::Line);
    // A line record holds its start twice, in Points[0] and Points[1], and its end in Points[2].
    EXPECT_EQ(rec(3).Points, (std::vector<WorldPoint>{c.a1, c.a1, c.b1}));
    EXPECT_EQ(rec(4).Points, (std::vector<WorldPoint>{c.a2, c.a2, c.b2}));
}
// For the inner tangents the cosine is (1000 + 1000) / 5000 = 0.4 and the sine about 0.917, so the
// touch points lie 400 along and 917 across from each centre. The outer ones lie straight above
// and below the centres because the radii are equal.
INSTANTIATE_TEST_SUITE_P(
    Cases, Tangents,
    ::testing::Values(TangentCase{"outer", Answer::Yes, false, {10000, 11000}, {15000, 11000}, {10000, 9000}, {15000, 9000}},
                      TangentCase{"outer_right_to_left", Answer::Yes, true, {10000, 11000}, {15000, 11000}, {10000, 9000}, {15000, 9000}},
                      TangentCase{"inner", Answer::No, false, {10400, 10917}, {14600, 9083}, {10400, 9083}, {14600, 10917}},
                      TangentCase{"inner_right_to_left", Answer::No, true, {10400, 10917}, {14600, 9083}, {10400, 9083}, {14600, 10917}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CirclesTest, TangentsNeedRoomBetweenTheCircles) {
    // The centres are 2100 apart and the radii take 2000, which leaves a gap of 100: too little
    // for inner tangents, enough for outer ones.
    const int a = addCircle({10000, 10000}, 1000), b = addCircle({12100, 10000}, 1000);
    ed.WorkElement2 = rec(a);
    ed.Selection.clear();
    ed.Selection.append(rec(b));
    MakeTangentLines(cx, Answer::No);
    EXPECT_EQ(count(), 2) << "inner tangents need 200 units between the circles";
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("2个圆必须离开距离!")});
    MakeTangentLines(cx, Answer::Yes);
    EXPECT_EQ(count(), 4) << "outer tangents only need the circles apart";
    ed.Selection[1] = rec(a);
    MakeTangentLines(cx, Answer::Yes);
    EXPECT_EQ(count(), 4) << "a circle with itself has no tangents";
}

TEST_F(CirclesTest, TangentsByClickingTwoCircles) {
    addCircle({10000, 10000}, 1000);
    addCircle({15000, 10000}, 1000);
    RedrawCanvas(cx);
    sub(7);
    click({10000, 11000});
    ASSERT_EQ(ed.DragPhase, 1);
    click({10000, 9000});
    EXPECT_EQ(ed.DragPhase, 1) << "the same circle again does nothing";
    prompts.answers.push_back(Answer::Yes);
    click({16000, 10000});
    ASSERT_EQ(count(), 4);
    EXPECT_EQ(prompts.texts().back(), QStringLiteral("选择圆外切(Y),选择圆内切(N)"));
    EXPECT_EQ(rec(3).Points[2], (WorldPoint{15000, 11000}));
}

// --- the circle treatment ----------------------------------------------------------------

TEST_F(CirclesTest, TreatmentFourAddsTheInnerSquare) {
    const int c = addCircle({10000, 10000}, 50);
    // After cx come the flag, the first and last record index, and the treatment number.
    DecorateCircles(cx, 1, 0, count(), 4);
    ASSERT_EQ(count(), 2);
    const ElementRecord& q = rec(2);
    EXPECT_EQ(q.Kind, ElementKind::Box);
    EXPECT_EQ(q.LineWidth, 10);
    EXPECT_EQ(q.PointCount(), 5);
    EXPECT_EQ(q.ParamCount(), 0);
    EXPECT_EQ(q.FillStyle, FillStyleCode::Transparent);
    // h = (100 - 10) x √2 / 4 - 10 = 21.82, rounded to 22; the right and bottom sides keep
    // half the new line width clear.
    const std::vector<WorldPoint> want{{9978, 10022}, {9978, 10022}, {10017, 10022}, {10017, 9983}, {9978, 9983}, {9978, 10022}};
    EXPECT_EQ(q.Points, want);
    EXPECT_EQ(rec(c).Kind, ElementKind::Circle) << "a first index of 0 starts at 1";
}

struct TreatmentCase {
    const char* name;
    int treatment, flag;
    int added;
    std::int16_t fillAfter;
};
class Treatments : public CirclesTest, public ::testing::WithParamInterface<TreatmentCase> {};
TEST_P(Treatments, ActOnTransparentCirclesAndUndoAsOneStep) {
    const TreatmentCase& t = GetParam();
    addCircle({10000, 10000}, 1000);
    addCircle({20000, 10000}, 500);
    const ElementList before = doc.PageElements;
    // count() is read before the call, so the range ends at the two circles and does not take in
    // the records being appended.
    DecorateCircles(cx, t.flag, 1, count(), t.treatment);
    EXPECT_EQ(count(), 2 + t.added);
    EXPECT_EQ(rec(1).FillStyle, t.fillAfter);
    if (t.treatment == 2) {
        EXPECT_EQ(radiusOf(3), 500);
        EXPECT_EQ(rec(3).LineWidth, 1);
    }
    // These cases changed nothing, so there is no step of theirs to take back. The plain fill adds
    // no record either, but its style change still has to be undone.
    if (t.added == 0 && t.fillAfter == FillStyleCode::Transparent) return;
    ASSERT_TRUE(UndoLastEdit(cx));
    EXPECT_EQ(count(), 2);
    EXPECT_EQ(rec(1), before[1]);
    EXPECT_EQ(rec(2), before[2]);
}
// Treatment 4 adds one square per circle with the flag at 1 and nothing with it at 0, while
// treatment 1 fills even with the flag at 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, Treatments,
    ::testing::Values(TreatmentCase{"fill", 1, 0, 0, FillStyleCode::Solid},
                      TreatmentCase{"concentric", 2, 1, 2, FillStyleCode::Transparent},
                      TreatmentCase{"concentric_filled", 3, 1, 2, FillStyleCode::Transparent},
                      TreatmentCase{"square", 4, 1, 2, FillStyleCode::Transparent},
                      TreatmentCase{"needs_flag", 4, 0, 0, FillStyleCode::Transparent},
                      TreatmentCase{"nothing", 0, 1, 0, FillStyleCode::Transparent}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CirclesTest, UnfillRevertsTheFill) {
    addCircle({10000, 10000}, 1000);
    DecorateCircles(cx, 0, 1, 1, 1);
    EXPECT_EQ(rec(1).FillColor, 0u);
    DecorateCircles(cx, 0, 1, 1, 6);
    EXPECT_EQ(rec(1).FillStyle, FillStyleCode::Transparent);
    std::vector<int> entered;
    // The callback gets the index of the appended record, 2, not that of the circle it was made
    // from.
    DecorateCircles(cx, 1, 1, 1, 5, [&](int i) { entered.push_back(i); });
    EXPECT_EQ(entered, std::vector<int>{2}) << "appended records enter the quick-draw history";
    EXPECT_EQ(rec(2).FillStyle, FillStyleCode::Solid);
}

}  // namespace
