// Invariant: the scripted session on the real main window keeps what the user made and
// takes it back in turn. Snap points at the ends of two lines, a circle on the diameter
// between two of them, an ellipse on another diameter with its second axis set by a grip,
// a rectangle's corner dragged and the ellipse's axis dragged: the saved drawing holds
// exactly these records, no ghost or grip is left on the canvas, and Ctrl+Z takes back
// each step, newest first, down to the two lines. Screenshots go to $ZARN_SCREENSHOT_DIR.
#include "points_edit_window_fixture.h"

#include "editing/tool_palette.h"

namespace {

WorldPoint midway(WorldPoint a, WorldPoint b) { return MidPoint(a, b); }

TEST_F(PointsEditWindow, SnapCircleEllipseCornerAndAxisThenUndoEachStep) {
    clearCanvas();
    group(ToolGroupId::Lines);
    drag({100, 40}, {400, 40});
    drag({100, 240}, {400, 240});
    ASSERT_EQ(count(), 2);
    const ElementRecord L1 = page()[1], L2 = page()[2];
    const std::vector<ElementRecord> twoLines = onPage();
    shoot("18-01-two-lines.png");

    // The key points of both lines become snap points; the snap button shows snapping on.
    group(ToolGroupId::Points);
    subTool(2);
    EXPECT_FALSE(snapButtonPressed());
    clickAt(midway(L1.Points[1], L1.Points[2]));
    clickAt(midway(L2.Points[1], L2.Points[2]));
    EXPECT_TRUE(snapButtonPressed());
    for (WorldPoint end : {L1.Points[1], L1.Points[2], L2.Points[1], L2.Points[2]})
        EXPECT_EQ(pixel(end), 0x00FF00u) << "a green snap dot at each end";
    shoot("18-02-snap-points.png");

    // A circle on the diameter from the right end of one line to the right end of the other.
    subTool(4);
    clickAt(L1.Points[2]);
    clickAt(L2.Points[2]);
    ASSERT_EQ(count(), 3);
    const ElementRecord circle = last();
    const WorldPoint centre = midway(L1.Points[2], L2.Points[2]);
    const int r = int(vbRound(double(roundToLong(PointDistance(L1.Points[2], L2.Points[2]))) / 2));
    EXPECT_EQ(circle.Kind, ElementKind::Circle);
    EXPECT_EQ(circle.Points[0], centre);
    EXPECT_EQ(circle.Points[1], (WorldPoint{centre.X - r, centre.Y + r}));
    EXPECT_EQ(circle.Points[2], (WorldPoint{centre.X + r, centre.Y - r}));
    EXPECT_TRUE(onlyThePageShown());
    shoot("18-03-circle-on-diameter.png");

    // An ellipse on the diameter between the left ends; its second axis pulled in by a grip.
    subTool(6);
    clickAt(L1.Points[1]);
    clickAt(L2.Points[1]);
    const WorldPoint e0 = midway(L1.Points[1], L2.Points[1]);
    const double h = PointDistance(L1.Points[1], L2.Points[1]) / 2;
    const QPoint sideGrip = px({roundToLong(e0.X + h), e0.Y});
    EXPECT_EQ(canvasImage().pixel(sideGrip) & 0xFFFFFF, 0xFF0000u) << "a red grip on the second axis";
    shoot("18-04-ellipse-grips.png");
    const QPoint narrowed = px({roundToLong(e0.X + 0.6 * h), e0.Y});
    fineDrag(sideGrip, narrowed);
    ASSERT_EQ(count(), 4);
    const ElementRecord ellipse = last();
    EXPECT_EQ(ellipse.Kind, ElementKind::Ellipse);
    EXPECT_LE(PointDistance(ellipse.Points[1], L1.Points[1]), 2) << "the first axis joins the two snap points";
    EXPECT_LE(PointDistance(ellipse.Points[4], L2.Points[1]), 2);
    EXPECT_NEAR(ellipse.Box.Right - e0.X, world(narrowed).X - e0.X, 40) << "the second axis follows the grip";
    EXPECT_TRUE(onlyThePageShown());
    shoot("18-05-ellipse.png");

    // A rectangle, then its corner dragged with the vertex edit and finished with Enter.
    group(ToolGroupId::Lines);
    subTool(1);
    drag({600, 60}, {800, 260});
    ASSERT_EQ(count(), 5);
    const ElementRecord rectangle = last();
    ASSERT_GE(rectangle.PointCount(), 5);
    group(ToolGroupId::Edit);
    clickAt(midway(rectangle.Points[1], rectangle.Points[2]));
    shoot("18-06-rectangle-vertices.png");
    const QPoint cornerTo = px(rectangle.Points[3]) + QPoint(60, 40);
    fineDrag(px(rectangle.Points[3]), cornerTo);
    shoot("18-07-corner-dragged.png");
    enter();
    const ElementRecord reshaped = page()[5];
    EXPECT_LE(PointDistance(reshaped.Points[3], world(cornerTo)), 10) << "the corner went where it was dragged";
    for (int i : {1, 2, 4, 5}) EXPECT_EQ(reshaped.Points[std::size_t(i)], rectangle.Points[std::size_t(i)]);
    EXPECT_TRUE(onlyThePageShown());
    shoot("18-08-corner-written-back.png");

    // The ellipse's first axis dragged longer by the grip at its lower end.
    subTool(4);
    clickAt({roundToLong(e0.X + (ellipse.Box.Right - e0.X)), e0.Y});
    shoot("18-09-ellipse-axis-grips.png");
    const QPoint axisEnd = px(ellipse.Points[4]);
    const QPoint axisTo = axisEnd + QPoint(0, 40);
    fineDrag(axisEnd, axisTo);
    enter();
    const ElementRecord stretched = page()[4];
    EXPECT_NEAR(PointDistance(stretched.Points[0], stretched.Points[4]), PointDistance(e0, world(axisTo)), 40)
        << "the first axis reaches the dragged grip";
    EXPECT_NEAR(stretched.Box.Right - stretched.Points[0].X, ellipse.Box.Right - e0.X, 40) << "the second axis stays";
    EXPECT_TRUE(onlyThePageShown());
    shoot("18-10-axis-written-back.png");

    std::vector<ElementRecord> expected = twoLines;
    expected.insert(expected.end(), {circle, stretched, reshaped});
    EXPECT_EQ(saved(), expected);

    // Ctrl+Z, newest first: the axis, the corner, the rectangle, the ellipse, the circle.
    undo();
    EXPECT_EQ(page()[4], ellipse);
    shoot("18-11-undo-axis.png");
    undo();
    EXPECT_EQ(page()[5], rectangle);
    shoot("18-12-undo-corner.png");
    undo();
    EXPECT_EQ(count(), 4);
    undo();
    EXPECT_EQ(count(), 3);
    undo();
    EXPECT_EQ(count(), 2);
    EXPECT_TRUE(onlyThePageShown());
    shoot("18-13-undo-to-two-lines.png");
    EXPECT_EQ(saved(), twoLines);
}

}  // namespace
