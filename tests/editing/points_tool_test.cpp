// Invariant: the points tool builds its shapes only between two different snap points,
// with the exact records the other tools expect (lines, circles on a diameter, half circles
// counter-clockwise from the first point, ellipses shaped by a grip); its snap sub-tools
// fill the snap list without losing earlier points unannounced; snap dots on the canvas
// never make a pick; and nothing of a ghost stays on the canvas once a shape is added.
#include "editing/canvas_input.h"
#include "editing/editing_state.h"
#include "editing/picking.h"
#include "editing/snap_points.h"
#include "model/geometry.h"
#include "tool_group_fixture.h"

#include <cmath>

namespace {

using Points = std::vector<WorldPoint>;

// The sub-tool number chooses the shape: 3 is the line used by default, 4 the circle, 5 the half
// circle, 6 the ellipse and 7 the curve, while 0 places a point symbol and 1 and 2 collect snap
// points. Tests for the others call use again before they click.
struct PointsToolTest : ToolGroupFixture {
    PointsToolTest() { use(ToolGroupId::Points, 3); }
};

// Halves go to the even multiple: 12150 is 121.5 steps and rounds up to 122, 12250 is 122.5 and
// rounds down to 122, and 12251 is past the half and gives 123. With a step of 500, 2.5 steps
// become 2 and 3.5 become 4.
TEST_F(PointsToolTest, StepGridRoundsHalvesToEven) {
    ed.StepSize = 100;
    for (const auto& [x, snapped] : {std::pair{12150, 12200}, {12250, 12200}, {12251, 12300}}) {
        cursor({x, 5000});
        buju_cl(cx);
        EXPECT_EQ(ed.TrackPoints[0].X, snapped) << x;
    }
    ed.StepSize = 500;
    cursor({1250, 1750});
    buju_cl(cx);
    EXPECT_EQ(ed.TrackPoints[0], (WorldPoint{1000, 2000}));
}

// The first click moves DragPhase to 1, where the tool waits for an end point. Clicks that find no
// other snap point leave it waiting, and the one that does adds the line and returns it to 0.
TEST_F(PointsToolTest, LineBetweenTwoSnapPointsThroughTheRealPress) {
    snapAt({{10000, 10000}, {20000, 15000}});
    click({10100, 9900});   // within the pick tolerance of the first snap point
    EXPECT_EQ(ed.DragPhase, 1);
    click({25000, 25000});
    EXPECT_EQ(ed.DragPhase, 1) << "no snap point there: ignored";
    click({10000, 10000});
    EXPECT_EQ(ed.DragPhase, 1) << "the same snap point again: ignored";
    EXPECT_EQ(count(), 0);
    click({19900, 15100});
    ASSERT_EQ(count(), 1);
    EXPECT_EQ(rec(1).Kind, ElementKind::Line);
    // The ends are the snap points themselves, not the clicked positions 100 units away, and slot
    // 0 repeats the start.
    EXPECT_EQ(rec(1).Points, (Points{{10000, 10000}, {10000, 10000}, {20000, 15000}}));
    EXPECT_EQ(rec(1).LineWidth, ed.CurrentLineWidth) << "the current pen";
    EXPECT_EQ(ed.DragPhase, 0);
}

TEST_F(PointsToolTest, ClickAwayFromEverySnapPointStartsNothing) {
    snapAt({{10000, 10000}});
    click({30000, 30000});
    EXPECT_EQ(ed.DragPhase, 0);
}

TEST_F(PointsToolTest, CircleOnTheDiameter) {
    use(ToolGroupId::Points, 4);
    snapAt({{10000, 10000}, {13001, 10000}});
    click({10000, 10000});
    click({13001, 10000});
    ASSERT_EQ(count(), 1);
    EXPECT_EQ(rec(1).Kind, ElementKind::Circle);
    // d = 3001, r = 1500.5 rounds to 1500; the centre 11500.5 rounds to even.
    EXPECT_EQ(rec(1).Points, (Points{{11500, 10000}, {10000, 11500}, {13000, 8500}}));
}

// points lists the centre, the two corners of the full circle's box, and then the arc's start and
// end.
struct HalfCircleCase {
    const char* name;
    WorldPoint first, second;
    Points points;
};
class HalfCircleTest : public PointsToolTest, public ::testing::WithParamInterface<HalfCircleCase> {};

TEST_P(HalfCircleTest, RunsCounterClockwiseFromTheFirstPoint) {
    const HalfCircleCase& c = GetParam();
    use(ToolGroupId::Points, 5);
    view.PickTolerance = 0;   // each click finds exactly its own snap point
    snapAt({c.first, c.second});
    click(c.first);
    click(c.second);
    ASSERT_EQ(count(), 1);
    EXPECT_EQ(rec(1).Kind, ElementKind::Arc);
    // Four, although the record has five slots: slot 0 is not counted.
    EXPECT_EQ(rec(1).PointCount(), 4);
    EXPECT_EQ(rec(1).Points, c.points);
}
// Forward and reverse share centre and box and differ just in the order of the ends, which decides
// the half: counter-clockwise from (0, 0) runs below the diameter, from (2000, 0) above it. One
// unit apart, the radius 0.5 rounds to even, 0, and the centre 5000.5 to 5000, so the box shrinks
// to a point while the ends stay apart.
INSTANTIATE_TEST_SUITE_P(Arcs, HalfCircleTest, ::testing::Values(
    HalfCircleCase{"forward", {0, 0}, {2000, 0}, {{1000, 0}, {0, 1000}, {2000, -1000}, {0, 0}, {2000, 0}}},
    HalfCircleCase{"reverse_other_half", {2000, 0}, {0, 0}, {{1000, 0}, {0, 1000}, {2000, -1000}, {2000, 0}, {0, 0}}},
    HalfCircleCase{"a_unit_apart_radius_0", {5000, 5000}, {5001, 5000}, {{5000, 5000}, {5000, 5000}, {5000, 5000}, {5000, 5000}, {5001, 5000}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The ellipse goes through its phases in the order 3 (one end picked), 2 (grips shown), 1 (a grip
// being dragged) and 0 (added at the release).
TEST_F(PointsToolTest, EllipseOnAnAxisShapedByItsSecondAxisGrip) {
    use(ToolGroupId::Points, 6);
    snapAt({{10000, 20000}, {14000, 20000}});
    click({10000, 20000});
    EXPECT_EQ(ed.DragPhase, 3);
    click({14000, 20000});
    ASSERT_EQ(ed.DragPhase, 2);
    ASSERT_EQ(ed.DivisionCount, 4);
    // A dropped grip becomes a zero point while the count stays 4, so the grips of the second axis
    // keep the indexes 3 and 4.
    EXPECT_EQ(ed.DivisionPoints[1], WorldPoint{}) << "grips on the picked points are dropped";
    EXPECT_EQ(ed.DivisionPoints[2], WorldPoint{});
    const WorldPoint top = ed.DivisionPoints[3];
    EXPECT_NEAR(top.X, 12000, 2);
    EXPECT_NEAR(top.Y, 22000, 2);
    EXPECT_FALSE(canvasIsWhite()) << "the circle and its grips are shown";
    press(top);
    drag({top.X, top.Y - 100});   // the grip is looked up at the first move of the drag
    drag({12000, 21000});
    EXPECT_EQ(ed.DragPhase, 1);
    release({12000, 21000});
    ASSERT_EQ(count(), 1);
    const ElementRecord& e = rec(1);
    EXPECT_EQ(e.Kind, ElementKind::Ellipse);
    EXPECT_EQ(e.PointCount(), 7);
    EXPECT_NEAR(e.Points[1].X, 10000, 3);
    EXPECT_NEAR(e.Points[4].X, 14000, 3);
    // The outline is two cubic curves, from point 1 to 4 and back to 7, with control points
    // between. A cubic whose two controls stand at height h peaks at 0.75 h, so a half axis of
    // 1000 needs controls at 1000 / 0.75, about 1333.
    EXPECT_NEAR(e.Points[2].Y, 20000 + 1000 / 0.75, 3) << "second half axis 1000";
    EXPECT_EQ(e.Points[7], e.Points[1]);
    EXPECT_EQ(ed.DragPhase, 0);
    EXPECT_TRUE(canvasShowsOnlyThePage());
}

TEST_F(PointsToolTest, ObliqueAxisEndsOnItsTwoSnapPoints) {
    use(ToolGroupId::Points, 6);
    snapAt({{10000, 10000}, {13000, 14000}});
    click({10000, 10000});
    click({13000, 14000});
    ASSERT_EQ(ed.DragPhase, 2);
    const WorldPoint grip = ed.DivisionPoints[3];
    // A zero point would mean that the grip had been dropped, and the drag below would have
    // nothing to take hold of.
    ASSERT_NE(grip, WorldPoint{});
    // The second axis stands square on the first, 2500 from the middle (11500, 12000).
    EXPECT_NEAR(PointDistance(grip, {11500, 12000}), 2500, 3);
    press(grip);
    drag(grip);
    // The axis runs along (3, 4), so (-800, 600) is square to it and 1000 units long. The drag
    // changes the second half axis and must leave the picked ends where they are.
    drag({11500 - 800, 12000 + 600});
    release({11500 - 800, 12000 + 600});
    ASSERT_EQ(count(), 1);
    const ElementRecord& e = rec(1);
    EXPECT_NEAR(PointDistance(e.Points[1], {10000, 10000}), 0, 4);
    EXPECT_NEAR(PointDistance(e.Points[4], {13000, 14000}), 0, 4);
}

TEST_F(PointsToolTest, CurveNeedsSnapPointsMoreThan20Apart) {
    use(ToolGroupId::Points, 7);
    int built = 0;
    // The stub stands in for the dialog-free curve builder: it counts its calls and leaves a curve
    // between the two tracked points as the work element.
    ps.MakeBezier = [&](EditorContext& c) {
        ++built;
        c.doc.WorkElement = line(c.ed.track(1), c.ed.track(2));
        c.doc.WorkElement.Kind = ElementKind::Curve;
    };
    snapAt({{10000, 10000}, {10020, 10000}, {16000, 10000}});
    // With the wider tolerance a click at 10020 would also be in reach of the first snap point,
    // and the two could not be told apart.
    view.PickTolerance = 5;
    click({10000, 10000});
    click({10020, 10000});
    EXPECT_EQ(ed.DragPhase, 0) << "20 units apart: nothing built";
    EXPECT_EQ(built, 0);
    // The refusal dropped the first point too, so both ends have to be picked again.
    click({10000, 10000});
    click({16000, 10000});
    EXPECT_EQ(ed.DragPhase, 2);
    EXPECT_EQ(built, 1);
    EXPECT_EQ(ed.TrackPoints[1], (WorldPoint{10000, 10000}));
    // In phase 2 the curve is still open to shaping; it joins the page when the tool is told to
    // finish.
    finish();
    ASSERT_EQ(count(), 1);
    EXPECT_EQ(rec(1).Kind, ElementKind::Curve);
    EXPECT_TRUE(canvasShowsOnlyThePage());
}

TEST_F(PointsToolTest, KeyPointsOfAPickSwitchSnappingOn) {
    use(ToolGroupId::Points, 2);
    add(line({10000, 10000}, {20000, 10000}));
    RedrawCanvas(cx);
    click({15000, 10000});
    EXPECT_EQ(painter.SnapMode, 1);
    ASSERT_EQ(painter.SnapCount, 3);
    EXPECT_EQ(painter.SnapPoints[1], (WorldPoint{10000, 10000}));
    EXPECT_EQ(painter.SnapPoints[2], (WorldPoint{20000, 10000}));
    EXPECT_EQ(pixelAt({20000, 10000}), 0x00FF00u);
}

// The band from (9000, 9000) to (13000, 11000) encloses the first line alone, so the second adds
// no points. The third point is the middle of the enclosed frame, (10000 + 12000) / 2 = 11000.
TEST_F(PointsToolTest, KeyPointsOfAWindowSelection) {
    use(ToolGroupId::Points, 2);
    add(line({10000, 10000}, {12000, 10000}));
    add(line({30000, 30000}, {32000, 30000}));
    RedrawCanvas(cx);
    stroke({9000, 9000}, {13000, 11000});
    EXPECT_EQ(ed.DragPhase, 0);
    ASSERT_EQ(painter.SnapCount, 3) << "the line inside the band and the frame centre";
    EXPECT_EQ(painter.SnapPoints[3], (WorldPoint{11000, 10000}));
}

// The centre comes first, then the parts counter-clockwise from the rightmost point. The click is
// on the outline because the circle has no fill to hit.
TEST_F(PointsToolTest, DivisionPointsOfACircle) {
    use(ToolGroupId::Points, 1);
    ElementRecord c;
    c.Kind = ElementKind::Circle;
    c.FillStyle = FillStyleCode::Transparent;
    c.LineWidth = 10;
    c.Points = {{20000, 20000}, {19000, 21000}, {21000, 19000}};
    add(c);
    RedrawCanvas(cx);
    click({21000, 20000});
    EXPECT_EQ(painter.SnapMode, 1);
    ASSERT_EQ(painter.SnapCount, 5);
    EXPECT_EQ(Points(painter.SnapPoints.begin() + 1, painter.SnapPoints.begin() + 6),
              (Points{{20000, 20000}, {21000, 20000}, {20000, 21000}, {19000, 20000}, {20000, 19000}}));
    // Points already in the list are not merged: the centre is appended a second time, and 5 + 1 +
    // 8 gives 14.
    ps.divideParts = 8;
    click({21000, 20000});
    EXPECT_EQ(painter.SnapCount, 5 + 9) << "the centre and eight parts, appended";
}

TEST_F(PointsToolTest, DivisionPointsThatDoNotFitReplaceTheListAndSaySo) {
    use(ToolGroupId::Points, 1);
    add(line({10000, 10000}, {20000, 10000}));
    RedrawCanvas(cx);
    // Slots 1 to 399 are taken, so the line's two points do not fit. They replace the whole list,
    // and the label has to say so because the earlier points are gone.
    painter.SnapPoints.assign(400, WorldPoint{5, 5});
    painter.SnapCount = 399;
    ps.divideParts = 0;
    click({15000, 10000});
    EXPECT_EQ(painter.SnapCount, 2);
    EXPECT_TRUE(ed.Label22.startsWith(QStringLiteral("捕捉点已满"))) << ed.Label22.toStdString();
}

// The program once found picks by reading pure green from the visible canvas, where the
// snap dots are pure green too. Picks read an image of their own.
TEST_F(PointsToolTest, GreenSnapDotsOnTheCanvasNeverMakeAPick) {
    add(line({10000, 10000}, {30000, 10000}));
    // The first dot is ten pixels above the line, within the margin of the box test, so the pixels
    // decide. The second has no element near it and serves the click at the end.
    snapAt({{20000, 11000}, {25000, 25000}});
    RedrawCanvas(cx);
    ASSERT_EQ(pixelAt({20000, 11000}), 0x00FF00u) << "the dot is on the canvas";
    cursor({20000, 11000});
    PickAtCursor(cx, CursorPickMode::Ordinary);
    EXPECT_EQ(ed.Selection.Count, 0) << "a dot beside the line is not the line";
    cursor({20000, 10000});
    PickAtCursor(cx, CursorPickMode::Ordinary);
    EXPECT_EQ(ed.Selection.Count, 1) << "the line itself still picks";

    use(ToolGroupId::Points, 2);
    const int before = painter.SnapCount;
    click({25000, 25000});
    EXPECT_EQ(ed.Selection.Count, 0);
    EXPECT_EQ(painter.SnapCount, before) << "clicking a lone dot collects nothing";
}

// The buffer holds the file's header in record 1 and the symbol in records 2 and 3. The symbol's
// reference point (1000, 1000) goes to the snap point (20000, 20000), a shift of 19000 that every
// placed record shares, which takes the line's start from 900 to 19900.
TEST_F(PointsToolTest, PointSymbolPlacedOnTheSnapPoint) {
    use(ToolGroupId::Points, 0);
    ElementList& buf = ed.PlaceBuffer;
    ElementRecord fileHead;   // the element file's header record
    buf.append(fileHead);
    ElementRecord symbol = head(ElementKind::PointHead, 2);
    symbol.Points[3] = {1000, 1000};
    symbol.Box = {900, 1100, 1100, 900};
    buf.append(symbol);
    ElementRecord dot = line({900, 1000}, {1100, 1000});
    dot.Box = {900, 1000, 1100, 1000};
    buf.append(dot);
    // These three settings put the tool in the state of holding a symbol: the reference point the
    // shift is measured from, its frame, and the phase in which a click places it.
    ed.track(TrackSlot::DragStart) = {1000, 1000};
    ed.Boxes[1] = {900, 1100, 1100, 900};
    ed.DragPhase = 1;
    snapAt({{20000, 20000}});
    click({20100, 20100});
    ASSERT_EQ(count(), 2) << "the file's header record is never placed";
    EXPECT_EQ(rec(1).Kind, ElementKind::PointHead);
    EXPECT_EQ(rec(1).Points[3], (WorldPoint{20000, 20000}));
    EXPECT_EQ(rec(2).Points[1], (WorldPoint{19900, 20000}));
    EXPECT_EQ(ed.DragPhase, 1) << "ready for the next copy";
}

}  // namespace
