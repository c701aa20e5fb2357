// Invariant: lines, rectangles, polylines and regular polygons typed into the coordinate
// panel go through the lines tool's own moves, click and finish and come out at exactly the
// points typed (the angle step of the mouse never moves a typed point), with the panel's
// read-outs updated and nothing of a band left on the canvas.
#include "editing/canvas_input.h"
#include "editing/commit.h"
#include "editing/coordinate_fixture.h"
#include "editing/coordinate_panel.h"
#include "editing/editing_fixture.h"
#include "editing/editing_state.h"
#include "editing/selection.h"
#include "tools/lines_tool.h"

namespace {

// Types coordinates into the panel's boxes, presses ok() and checks the record the lines tool
// appends. Boxes 0 and 4 hold the start, 1 and 5 the end; boxes 2, 3 and 6 carry measures whose
// meaning changes with the sub-tool, so use() comes before the typing. Typed values are hundreds
// of world units at scale 1, so "10" becomes 1000. The tests share one editor state and panel per
// fixture, and several go on typing into boxes that an earlier ok() has already updated.
struct CoordinateLinesTest : CoordinateFixture {
    LinesState ls;

    CoordinateLinesTest() {
        cx.groups[ToolGroupId::Lines] = LinesToolGroup(ts, ls);
        ed.ToolGroup = ToolGroupId::Lines;
        // A step that would visibly move a typed point: the line from 10, 10 to 30, 20 lies at
        // 26.6 degrees, and rounding to the step would turn it to 30.
        ed.AngleStep = 0.2617994;   // the mouse would round to 15 degrees
        ed.CurrentLineWidth = 0;
        RedrawCanvas(cx);
    }
    // The group is the lines group throughout.
    void use(int subTool) { ed.SubTool = subTool; }
    // Takes x, y pairs although the panel numbers the x boxes 0 and 1 and the y boxes 4 and 5.
    // Nothing is drawn until ok().
    void typePoints(const char* x0, const char* y0, const char* x1, const char* y1) {
        type(0, x0);
        type(4, y0);
        type(1, x1);
        type(5, y1);
    }
    // Nothing but the page's records is on the canvas.
    bool canvasShowsOnlyThePage() {
        // The pixels must be copied before the repaint that they are compared with. The check
        // repaints the canvas itself, so a leftover shows up in the first call after it arises and
        // not in a second one.
        const QImage shown = canvas.constImage().copy();
        RedrawCanvas(cx);
        return shown == canvas.constImage();
    }
};

TEST_F(CoordinateLinesTest, LineBetweenTypedPointsIsExact) {
    use(0);
    typePoints("10", "10", "30", "20");
    ok();
    ASSERT_EQ(count(), 1);
    EXPECT_EQ(rec(1).Kind, ElementKind::Line);
    // Slot 0 repeats the start and the real vertices begin at index 1. The read-outs follow from
    // the 20 by 10 offset: its length is 22.36 and its angle 26.57 degrees, shown as 27.
    EXPECT_EQ(rec(1).Points, (std::vector<WorldPoint>{{1000, 1000}, {1000, 1000}, {3000, 2000}}));
    EXPECT_EQ(panel.Coordinates.TEX[2].Caption, QStringLiteral("22.36")) << "the length read back";
    EXPECT_EQ(panel.Coordinates.TEX[3].Caption, QStringLiteral("27")) << "the angle in whole degrees";
    EXPECT_DOUBLE_EQ(ed.AngleStep, 0.2617994) << "the mouse's angle step is back";
    EXPECT_EQ(ed.DragPhase, 0);
    EXPECT_TRUE(canvasShowsOnlyThePage());
}

TEST_F(CoordinateLinesTest, LineByStartLengthAndAngle) {
    use(0);
    // The end is left at 0, 0 and comes from the length and angle instead: 20 at 90 degrees from
    // 10, 10 gives 10, 30.
    typePoints("10", "10", "0", "0");
    type(2, "20");
    type(3, "90");
    ok();
    ASSERT_EQ(count(), 1);
    EXPECT_EQ(rec(1).Points[2], (WorldPoint{1000, 3000}));
    EXPECT_EQ(panel.Coordinates.TEX[1].Caption, QStringLiteral("10"));
    EXPECT_EQ(panel.Coordinates.TEX[5].Caption, QStringLiteral("30"));
    typePoints("10", "10", "0", "0");
    type(2, "0.5");
    ok();
    EXPECT_EQ(count(), 1) << "a length of 50 units or less draws nothing";
}

TEST_F(CoordinateLinesTest, TypedStartReplacesAPendingSnapStart) {
    use(0);
    ed.SnapStartPending = true;
    // Far from the typed start on purpose: if the pending snap won, the line would begin at 5000,
    // 5000.
    ed.track(13) = {5000, 5000};
    typePoints("10", "10", "20", "10");
    ok();
    ASSERT_EQ(count(), 1);
    EXPECT_EQ(rec(1).Points[1], (WorldPoint{1000, 1000}));
}

TEST_F(CoordinateLinesTest, RectanglesInEveryDirectionAndByWidthAndHeight) {
    use(1);
    typePoints("10", "10", "30", "20");
    ok();
    ASSERT_EQ(count(), 1);
    EXPECT_EQ(rec(1).Kind, ElementKind::Box);
    EXPECT_EQ(panel.Coordinates.TEX[2].Caption, QStringLiteral("20"));
    EXPECT_EQ(panel.Coordinates.TEX[6].Caption, QStringLiteral("10"));
    typePoints("30", "20", "10", "10");
    ok();
    EXPECT_EQ(count(), 2) << "typed towards the lower left";
    // The corners were typed in the opposite order, yet the box has to come out the same as that
    // of the first rectangle.
    EXPECT_EQ(rec(2).Box, rec(1).Box);
    typePoints("10", "10", "0", "0");
    type(2, "20");
    type(6, "10");
    ok();
    ASSERT_EQ(count(), 3);
    EXPECT_EQ(panel.Coordinates.TEX[1].Caption, QStringLiteral("30"));
    EXPECT_EQ(panel.Coordinates.TEX[5].Caption, QStringLiteral("20"));
    EXPECT_EQ(panel.Coordinates.TEX[3].Caption, QStringLiteral("200")) << "the area of 20 by 10";
    EXPECT_TRUE(canvasShowsOnlyThePage());
}

TEST_F(CoordinateLinesTest, PolylineTypedVertexByVertexAndFinishedByClear) {
    use(2);
    typePoints("10", "10", "30", "10");
    type(2, "20");   // left there by another tool: the count starts anew all the same
    ok();
    EXPECT_EQ(ed.DragPhase, 3);
    // The start boxes are locked while the polyline is open, because the next segment begins at
    // the last vertex, which they now show.
    EXPECT_FALSE(panel.Coordinates.TEX[0].Enabled);
    EXPECT_FALSE(panel.Coordinates.TEX[4].Enabled);
    EXPECT_EQ(panel.Coordinates.TEX[0].Caption, QStringLiteral("30"));
    EXPECT_EQ(panel.Coordinates.TEX[4].Caption, QStringLiteral("10"));
    EXPECT_EQ(panel.Coordinates.TEX[2].Caption, QStringLiteral("1"));
    type(1, "33");
    type(5, "11");   // 18.4 degrees: the mouse would have made it 15
    ok();
    EXPECT_EQ(panel.Coordinates.TEX[2].Caption, QStringLiteral("2"));
    type(1, "33");
    type(5, "11");
    ok();
    EXPECT_EQ(panel.Coordinates.TEX[2].Caption, QStringLiteral("2")) << "the same point again adds nothing";
    EXPECT_EQ(count(), 0);
    ed.PressButton = ed.MouseButton = MouseButtonCode::Left;   // the last canvas click
    // Up to here the vertices were not on the page and count() was 0; this click ends the polyline
    // and appends it, without the point that was typed twice.
    SCM7_Click(cx, 0);
    ASSERT_EQ(count(), 1);
    EXPECT_EQ(rec(1).Points, (std::vector<WorldPoint>{{1000, 1000}, {1000, 1000}, {3000, 1000}, {3300, 1100}}));
    EXPECT_TRUE(panel.Coordinates.TEX[0].Enabled);
    EXPECT_EQ(panel.Coordinates.TEX[2].Caption, QStringLiteral("0"));
    EXPECT_EQ(ed.DragPhase, 0);
    EXPECT_TRUE(canvasShowsOnlyThePage());
}

TEST_F(CoordinateLinesTest, PointCountIsNoLengthAtAnyScale) {
    // At scale 2 a typed 60 is 3000 world units, and 3000 reads back as 60. The point count in box
    // 2 must skip that conversion and stay 1, then 2.
    view.DrawingScale = 2;
    use(3);
    typePoints("20", "20", "60", "20");
    ok();
    EXPECT_EQ(panel.Coordinates.TEX[2].Caption, QStringLiteral("1"));
    type(1, "60");
    type(5, "60");
    ok();
    EXPECT_EQ(panel.Coordinates.TEX[2].Caption, QStringLiteral("2"));
    EXPECT_EQ(panel.Coordinates.TEX[0].Caption, QStringLiteral("60")) << "the next start in the drawing's units";
    // Still the open work element: index 1 is the start, 2 the first typed end and 3 this vertex.
    EXPECT_EQ(doc.WorkElement.Points[3], (WorldPoint{3000, 3000}));
}

TEST_F(CoordinateLinesTest, RegularPolygonOnATypedSide) {
    use(4);
    ls.polygonSides = 4;
    typePoints("10", "10", "30", "10");
    ok();
    ASSERT_EQ(count(), 1);
    // Four sides need five points, since the outline is closed by repeating its first corner at
    // index 5.
    EXPECT_EQ(rec(1).PointCount(), 5);
    EXPECT_EQ(rec(1).Points[1], (WorldPoint{1000, 1000}));
    EXPECT_EQ(rec(1).Points[5], (WorldPoint{1000, 1000}));
    EXPECT_TRUE(canvasShowsOnlyThePage());
}

}  // namespace
