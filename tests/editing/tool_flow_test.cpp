// Invariant: a command driven through the canvas handlers leaves only its result: after a
// window selection or a two-click line, the canvas equals a fresh repaint of the page (no
// band or ghost pixels) and the scratch slot never becomes a page record.
#include "editing/canvas_input.h"
#include "editing/commit.h"
#include "editing/editing_state.h"
#include "editing/selection.h"
#include "editing_fixture.h"

namespace {

// Runs a band selection and a two-click line through the Pic1 mouse handlers, then compares the
// canvas with a repaint on a separate surface. Each test first puts its move and click handlers
// into cx.groups, the table through which a command is reached. The line tool works on shared
// track points: TrackPoints[0] is the current position, [1] the first click and [2] the end of the
// ghost last drawn.
struct ToolFlowTest : EditorFixture {
    // A PainterState of its own keeps the editor's painter state out of the reference image. The
    // surface must be as large as the canvas, because QImage equality also compares sizes.
    QImage freshRepaint() {
        ImageSurface other(QSize(400, 400));
        PainterState st;
        PaintContext pc{doc, view, other, st};
        RedrawPage(pc);
        return other.constImage().copy();
    }
    void installBandTool() {
        cx.groups[ToolGroupId::Select].move = [](EditorContext& c) { TrackSelectBand(c); };
        cx.groups[ToolGroupId::Select].click = [](EditorContext& c) {
            if (c.ed.DragPhase == 1) EndSelectBand(c);
        };
    }
    void installLineTool() {
        cx.groups[ToolGroupId::Lines].move = [](EditorContext& c) {
            EditingState& e = c.ed;
            if (e.DragPhase != 1) return;
            // Drawing the ghost again at its old end takes it off the canvas. Until BandFirstMove
            // is 0 there is no earlier ghost to take off.
            if (e.BandFirstMove == 0) GhostLine(c, e.TrackPoints[1], e.TrackPoints[2]);
            e.TrackPoints[2] = e.TrackPoints[0];
            GhostLine(c, e.TrackPoints[1], e.TrackPoints[2]);
        };
        cx.groups[ToolGroupId::Lines].click = [](EditorContext& c) {
            EditingState& e = c.ed;
            if (e.DragPhase == 0) {
                e.TrackPoints[1] = e.TrackPoints[0];
                e.DragPhase = 1;
                e.BandFirstMove = kBandFirstMoveFresh;
                return;
            }
            GhostLine(c, e.TrackPoints[1], e.TrackPoints[2]);
            c.doc.WorkElement.Points = {e.TrackPoints[1], e.TrackPoints[1], e.TrackPoints[0]};
            c.doc.WorkElement.Kind = ElementKind::Line;
            CommitElement(c);
        };
    }
};

TEST_F(ToolFlowTest, WindowSelectionByDragLeavesNoBand) {
    installBandTool();
    add(line({3000, 3000}, {6000, 6000}));
    add(line({3000, 30000}, {6000, 36000}));
    RedrawCanvas(cx);
    ed.RestartArmed = -1;
    Pic1_MouseDown(cx, 1, 0, 10000, 1000);
    // The last step, (2000, 7000), is also the release point. The final window spans x 2000 to
    // 10000 and y 1000 to 7000, so it holds the first line only.
    for (double x : {9000.0, 6000.0, 3000.0, 2000.0}) Pic1_MouseMove(cx, 1, 0, x, x + 5000);
    EXPECT_EQ(ed.DragPhase, 1);
    Pic1_MouseUp(cx, 1, 0, 2000, 7000);
    EXPECT_EQ(ed.DragPhase, 0);
    ASSERT_EQ(ed.Selection.Count, 1);
    EXPECT_EQ(ed.SelectedIndexes[1], 1);
    EXPECT_EQ(doc.PageCounts[0], 2);
    EXPECT_EQ(canvas.constImage(), freshRepaint());
}

TEST_F(ToolFlowTest, TwoClickLineCommitsAndLeavesNoGhost) {
    installLineTool();
    ed.ToolGroup = ToolGroupId::Lines;
    ed.RestartArmed = -1;
    RedrawCanvas(cx);
    Pic1_MouseDown(cx, 1, 0, 5000, 5000);
    Pic1_MouseUp(cx, 1, 0, 5000, 5000);
    EXPECT_EQ(ed.DragPhase, 1);
    // Rubber lines follow only while a button is held.
    for (double x : {8000.0, 12000.0, 20000.0}) Pic1_MouseMove(cx, 1, 0, x, 9000);
    Pic1_MouseDown(cx, 1, 0, 20000, 9000);
    Pic1_MouseUp(cx, 1, 0, 20000, 9000);
    EXPECT_EQ(ed.DragPhase, 0);
    ASSERT_EQ(doc.PageCounts[0], 1);
    EXPECT_EQ(doc.PageElements[1].Points[2], (WorldPoint{20000, 9000}));
    EXPECT_EQ(doc.PageElements[1].LineWidth, ed.CurrentLineWidth) << "the current pen";
    EXPECT_EQ(canvas.constImage(), freshRepaint());
}

}  // namespace
