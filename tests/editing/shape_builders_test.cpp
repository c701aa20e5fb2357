// Invariant: the shared shape builders produce the exact records the drawing and editing
// tools store: rectangles as closed polylines, circle boxes, circles turned into ellipses
// with control points pulled in by the cube-root rule, minor arcs that always sweep
// counter-clockwise through at most half a turn, arcs bent only when the bend is sound, and
// the trapezoid and circle grip drags with their read-outs.
#include "editing/add_arc.h"
#include "editing/editing_state.h"
#include "editing/shape_builders.h"
#include "editing_fixture.h"
#include "model/geometry.h"

#include <cmath>

namespace {

using Points = std::vector<WorldPoint>;

// Gives each shape builder a few points and compares the resulting record coordinate by
// coordinate. The simple builders work on a bare record; the others read the work element and the
// track points of the editor, which must be filled before the call, and leave their results in the
// work element, on the page or in the status caption. In boxes, point 1 is the upper left corner
// and point 2 the lower right, with Y growing upwards.
struct ShapeBuildersTest : EditorFixture {};

TEST(ShapeBuilders, RectangleAndBoxCorners) {
    ElementRecord r;
    // Only points 1 and 2 are read as opposite corners; point 0 is a placeholder.
    r.Points = {{}, {100, 500}, {400, 200}};
    BoxToPolyline(r);
    EXPECT_EQ(r.Kind, ElementKind::Line);
    // The first corner appears at 0, at 1 and again at the end, which closes the outline.
    EXPECT_EQ(r.Points, (Points{{100, 500}, {100, 500}, {400, 500}, {400, 200}, {100, 200}, {100, 500}}));
}

TEST(ShapeBuilders, EllipseBoxByRatio) {
    ElementRecord e;
    e.Points.assign(3, WorldPoint{1, 1});
    SetEllipseBox(e, {1000, 2000}, 500, 1);
    EXPECT_EQ(e.Points, (Points{{1000, 2000}, {500, 2500}, {1500, 1500}}));
    SetEllipseBox(e, {0, 0}, 101, 0.5);
    EXPECT_EQ(e.Points[1], (WorldPoint{-101, 50})) << "50.5 rounds half to even";
    EXPECT_EQ(e.Points[2], (WorldPoint{101, -50}));
    e.Points[0] = {9, 9};
    // With a ratio above 1 the 400 is the half height, and the half width is 400 / 2 = 200.
    SetEllipseBox(e, {0, 0}, 400, 2);
    EXPECT_EQ(e.Points, (Points{{9, 9}, {-200, 400}, {200, -400}})) << "a tall box keeps point 0";
}

TEST_F(ShapeBuildersTest, BoxToEllipseBuildsTheEightPoints) {
    ElementRecord& w = doc.WorkElement;
    w.LineWidth = 40;
    w.LineColor = 255;
    w.FillStyle = 0;
    w.Points = {{}, {-1000, 600}, {1000, -600}};
    BoxToEllipse(cx);
    EXPECT_EQ(w.Kind, ElementKind::Ellipse);
    // The pen set above is replaced: width 40 becomes 1, colour 255 becomes 0 and the fill becomes
    // transparent.
    EXPECT_EQ(w.LineWidth, 1);
    EXPECT_EQ(w.LineColor, 0u);
    EXPECT_EQ(w.FillStyle, FillStyleCode::Transparent);
    // The count leaves out point 0, the centre, so eight stored points count as seven.
    EXPECT_EQ(w.PointCount(), 7);
    // Two curves share their end points at left and right. The control points lie at 800 because a
    // cubic curve reaches three quarters of that height in its middle: 0.75 * 800 = 600, the box's
    // half height.
    EXPECT_EQ(w.Points, (Points{{0, 0}, {-1000, 0}, {-977, 800}, {977, 800}, {1000, 0}, {977, -800}, {-977, -800}, {-1000, 0}}));
    EXPECT_EQ(ed.TrackPoints[3], (WorldPoint{0, 0}));
    ElementRecord flipped;
    flipped.Points = {{}, {3000, 1000}, {1000, 2000}};
    EXPECT_EQ(BoxToEllipse(flipped), (WorldPoint{2000, 1500})) << "corners in any order";
    EXPECT_EQ(flipped.Points[1], (WorldPoint{1000, 1500}));
}

// p and q are the ends as passed in; start and end are the order in which they must be stored.
struct ArcCase {
    const char* name;
    WorldPoint p, q, start, end;
};
class AddArcTest : public ShapeBuildersTest, public ::testing::WithParamInterface<ArcCase> {};

TEST_P(AddArcTest, SweepsCounterClockwiseThroughAtMostHalfATurn) {
    const ArcCase& c = GetParam();
    // The new arc takes over whatever the work element holds, so a width and a text are planted
    // there to be found again.
    doc.WorkElement.LineWidth = 30;
    doc.WorkElement.Text = QStringLiteral("kept");
    const int at = AddArc(cx, 1000, {0, 0}, c.p, c.q);
    ASSERT_EQ(at, 1);
    const ElementRecord& r = doc.PageElements[1];
    EXPECT_EQ(r.Kind, ElementKind::Arc);
    EXPECT_EQ(r.FillStyle, FillStyleCode::Transparent);
    EXPECT_EQ(r.Points, (Points{{0, 0}, {-1000, 1000}, {1000, -1000}, c.start, c.end}));
    EXPECT_EQ(r.LineWidth, 30) << "the pen is the caller's";
    EXPECT_EQ(r.Text, QStringLiteral("kept"));
}
// From (0, 1000) counter-clockwise to (1000, 0) is three quarters of a turn, so the ends are
// swapped to leave one quarter. Opposite ends are half a turn apart either way, so they keep their
// order.
INSTANTIATE_TEST_SUITE_P(Arcs, AddArcTest, ::testing::Values(
    ArcCase{"swapped", {0, 1000}, {1000, 0}, {1000, 0}, {0, 1000}},
    ArcCase{"kept", {1000, 0}, {0, 1000}, {1000, 0}, {0, 1000}},
    ArcCase{"across_zero_swapped", {1000, 0}, {0, -1000}, {0, -1000}, {1000, 0}},
    ArcCase{"opposite_keeps_order", {1000, 0}, {-1000, 0}, {1000, 0}, {-1000, 0}},
    ArcCase{"opposite_vertical_keeps_order", {0, -1000}, {0, 1000}, {0, -1000}, {0, 1000}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ShapeBuilders, ArcMiddleAngleFollowsTheCounterClockwiseSweep) {
    ElementRecord arc;
    arc.Kind = ElementKind::Arc;
    arc.Points = {{0, 0}, {-1000, 1000}, {1000, -1000}, {1000, 0}, {0, 1000}};
    EXPECT_NEAR(ArcMiddleAngle(arc), kPi / 4, 1e-9);
    std::swap(arc.Points[3], arc.Points[4]);
    // The swapped arc runs from 90 degrees through 270 degrees of sweep, so its middle lies at 90
    // + 135 = 225 degrees.
    EXPECT_NEAR(ArcMiddleAngle(arc), kPi + kPi / 4, 1e-9) << "the long way round";
    arc.Points[3] = {0, -1000};
    arc.Points[4] = {0, 1000};
    // The sweep from -90 to 90 degrees has its middle at 0, which must come back as a full turn
    // and never as 0.
    EXPECT_EQ(ArcMiddleAngle(arc), kTwoPi) << "a middle on +x reads a full turn, as the bend's check expects";
}

struct FitTest : ShapeBuildersTest {
    // A half circle of radius 1000 about (10000, 10000) from (11000, 10000) to (9000, 10000).
    FitTest() {
        ElementRecord& w = doc.WorkElement;
        w.Kind = ElementKind::Arc;
        w.Points = {{10000, 10000}, {9000, 11000}, {11000, 9000}, {11000, 10000}, {9000, 10000}};
        ed.track(9) = ed.track(16) = {10000, 10000};
    }
};

TEST_F(FitTest, MiddlePointBendsTheArcThroughIt) {
    ed.track(0) = {10000, 10500};
    ASSERT_TRUE(FitCircleTo3Points(cx, kHalfPi, kHalfPi));
    EXPECT_EQ(ed.track(5), (WorldPoint{10000, 10500}));
    // Chord 2000, sagitta 500: R = (1000² + 500²) / 1000 = 1250, the centre 750 below the chord.
    const ElementRecord& w = doc.WorkElement;
    EXPECT_EQ(w.Points[0], (WorldPoint{10000, 9250}));
    EXPECT_EQ(w.Points[1], (WorldPoint{8750, 10500}));
    EXPECT_EQ(w.Points[2], (WorldPoint{11250, 8000}));
    EXPECT_EQ(w.Points[3], (WorldPoint{11000, 10000})) << "the ends stay";
    // The read-out is in hundredths of the world units: 1250 gives 12.5.
    EXPECT_EQ(cx.panels.Status.Label5[0].Caption, QStringLiteral("R=12.5"));
}

TEST_F(FitTest, CollinearOrCrossedMiddleLeavesTheArc) {
    // Kept whole, so that a refused bend can be shown to leave no field half changed.
    const ElementRecord before = doc.WorkElement;
    ed.track(0) = {10000, 10000};
    EXPECT_FALSE(FitCircleTo3Points(cx, kHalfPi, kHalfPi)) << "the handle on the chord";
    EXPECT_EQ(doc.WorkElement, before);
    ed.track(9) = {10000, 11000};
    ed.track(0) = {10000, 12500};
    EXPECT_FALSE(FitCircleTo3Points(cx, kThreeHalfPi, kHalfPi)) << "the handle below the chord";
    EXPECT_EQ(doc.WorkElement, before);
}

TEST_F(ShapeBuildersTest, TrapezoidReadOutHasNothingBetweenItsParts) {
    ElementRecord& w = doc.WorkElement;
    w.Points = {{0, 0}, {0, 0}, {1000, 0}, {2000, 3000}, {-500, 3000}, {0, 0}};
    ed.GrabbedVertex = 1;
    ed.track(0) = {0, 100};
    DragTrapezoidVertex(cx);
    // Dragging vertex 1 up by 100 lifts its partner as well, so the base stays level.
    EXPECT_EQ(w.Points[2], (WorldPoint{1000, 100}));
    EXPECT_EQ(w.Points[5], w.Points[1]);
    // The bases are 1000 and 2000 + 500 = 2500 units long, shown as 10 and 25.
    EXPECT_EQ(cx.panels.Status.Label5[0].Caption, QStringLiteral("底边1=10底边2=25"));
    view.DrawingScale = 2;
    ed.GrabbedVertex = 3;
    ed.track(0) = {2500, 3200};
    DragTrapezoidVertex(cx);
    // Vertex 3 moved right by 500, so vertex 4 moves left by 500. The upper base is now 3500
    // units, which is 35, and the drawing scale of 2 makes it 70 in the read-out.
    EXPECT_EQ(w.Points[4], (WorldPoint{-1000, 3200})) << "the partner mirrors the x movement";
    EXPECT_EQ(cx.panels.Status.Label5[0].Caption, QStringLiteral("底边1=20底边2=70"));
}

struct ShapeGripCase {
    const char* name;
    int grip;
    WorldPoint end;
    bool applied;
    BoxRect box;
    const char* readOut;
};
class DragCircleRadiusTest : public ShapeBuildersTest, public ::testing::WithParamInterface<ShapeGripCase> {};

TEST_P(DragCircleRadiusTest, MovesTheGrippedSideAndItsMirror) {
    const ShapeGripCase& c = GetParam();
    ed.Boxes[1] = {-500, 500, 500, -500};
    ed.HandleUnderCursor = c.grip;
    // Track point 2 is where the drag ends; only its coordinate along the grip's direction counts,
    // so the 50 in the first case has no effect.
    ed.track(2) = c.end;
    doc.WorkElement.Kind = ElementKind::Circle;
    doc.WorkElement.Points = {{0, 0}, {-500, 500}, {500, -500}};
    EXPECT_EQ(DragCircleRadius(cx, {0, 0}), c.applied);
    EXPECT_EQ(ed.Boxes[1], c.box);
    EXPECT_EQ(cx.panels.Status.Label5[0].Caption, QString::fromUtf8(c.readOut));
    if (c.applied) {
        EXPECT_EQ(doc.WorkElement.Points[1], (WorldPoint{c.box.Left, c.box.Top}));
        EXPECT_EQ(doc.WorkElement.Points[2], (WorldPoint{c.box.Right, c.box.Bottom}));
        EXPECT_EQ(doc.WorkElement.Box, c.box);
        EXPECT_FALSE(canvasIsWhite()) << "the ghost is shown";
    } else {
        // A refused drag must draw no ghost, besides leaving the box and the read-out untouched.
        EXPECT_TRUE(canvasIsWhite());
    }
}
// Only the gripped axis changes: pulling the right side to 700 gives -700 to 700 across while top
// and bottom stay at 500. An end on the centre line or beyond it gives no positive radius and is
// refused.
INSTANTIATE_TEST_SUITE_P(Grips, DragCircleRadiusTest, ::testing::Values(
    ShapeGripCase{"right", 5, {700, 50}, true, {-700, 500, 700, -500}, "R=7"},
    ShapeGripCase{"top", 4, {30, 900}, true, {-500, 900, 500, -900}, "R=9"},
    ShapeGripCase{"bottom", 6, {0, -300}, true, {-500, 300, 500, -300}, "R=3"},
    ShapeGripCase{"left", 7, {-1250, 0}, true, {-1250, 500, 1250, -500}, "R=12.5"},
    ShapeGripCase{"top_below_centre", 4, {0, -100}, false, {-500, 500, 500, -500}, ""},
    ShapeGripCase{"right_on_centre", 5, {0, 200}, false, {-500, 500, 500, -500}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
