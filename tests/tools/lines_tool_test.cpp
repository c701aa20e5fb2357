// Invariant: the lines tools, driven through the canvas handlers as a user drives them,
// append exactly the records their sub-tool promises (or nothing for a band of 49 units or
// less), their bands and ghosts leave no pixel behind once a command ends, and the panel's
// number boxes put back a default with "参数错误!" whenever a value is out of range.
#include "editing/canvas_input.h"
#include "editing/commit.h"
#include "editing/edit_undo.h"
#include "editing/editing_state.h"
#include "editing_fixture.h"
#include "editing/selection.h"
#include "model/geometry.h"
#include "tools/lines_panel.h"
#include "tools/lines_tool.h"

namespace {

// Runs the lines tools through the canvas handlers with the plainest settings: step 1, no angle
// step, width 0. The strokes change doc, ed and the ls that is shared with the tool group, so a
// test sets its sub-tool and parallel options first, then draws, and finish() ends the commands
// that collect several strokes. The redraw gives the white canvas that the ghost checks compare
// with.
struct LinesTest : EditorFixture {
    LinesState ls;

    LinesTest() {
        cx.groups[ToolGroupId::Lines] = LinesToolGroup(ts, ls);
        ed.ToolGroup = ToolGroupId::Lines;
        ed.StepSize = 1;
        ed.AngleStep = 0;
        ed.CurrentLineWidth = 0;
        ed.RestartArmed = -1;   // the mouse has already moved over the canvas
        RedrawCanvas(cx);
    }
};

TEST_F(LinesTest, LineNeedsMoreThan49UnitsAndLeavesNoGhost) {
    stroke({10000, 10000}, {14900, 14900});
    EXPECT_EQ(count(), 1) << "4900 is more than 49 units";
    // The limit applies to x and y separately: 49 by 49 is about 69 units long and is still
    // dropped.
    stroke({20000, 20000}, {20049, 20049});
    EXPECT_EQ(count(), 1);
    EXPECT_EQ(ed.DragPhase, 0);
    // Emptying the page before the redraw means that any pixel left afterwards comes from the
    // band.
    doc.PageCounts[0] = 0;
    RedrawCanvas(cx);
    stroke({20000, 20000}, {20000, 20000});
    EXPECT_EQ(count(), 0) << "two clicks at one point append nothing";
    EXPECT_TRUE(canvasIsWhite()) << "the dropped band is gone";
}

TEST_F(LinesTest, LineRecordAsAppended) {
    // 50 units along one axis is just over the limit, even with no extent along the other.
    stroke({1000, 1000}, {1050, 1000});
    ASSERT_EQ(count(), 1);
    const ElementRecord& r = rec(1);
    EXPECT_EQ(r.Kind, ElementKind::Line);
    EXPECT_EQ(r.Points, (std::vector<WorldPoint>{{1000, 1000}, {1000, 1000}, {1050, 1000}}));
    EXPECT_EQ(r.FillStyle, FillStyleCode::Transparent);
    EXPECT_EQ(r.AuxValue, AuxVariant(0.0));
}

// Each stroke appends the drawn line and then its parallel, so records 2 and 4 are the parallels.
// World y grows upwards: drawing to the right, side 1 gives 1000 + 200 and side -1 gives 1000 -
// 200.
TEST_F(LinesTest, DoubleLineAddsTheParallelOnTheChosenSide) {
    ed.DoubleLineCrossMode = -1;
    ls.parallel.spacing = 200;
    for (int side : {1, -1}) {
        ls.parallel.side = side;
        stroke({1000, 1000}, {5000, 1000});
    }
    ASSERT_EQ(count(), 4);
    EXPECT_EQ(rec(2).Points[1], (WorldPoint{1000, 1200})) << "left of the drawing direction";
    EXPECT_EQ(rec(2).Points[2], (WorldPoint{5000, 1200}));
    EXPECT_EQ(rec(4).Points[2], (WorldPoint{5000, 800}));
}

TEST_F(LinesTest, SingleRectangleIsAClosedBox) {
    ed.SubTool = 1;
    stroke({1000, 1000}, {4000, 3000});
    ASSERT_EQ(count(), 1);
    EXPECT_EQ(rec(1).Kind, ElementKind::Box);
    EXPECT_EQ(rec(1).AuxValue, AuxVariant(1.0));
    // Six entries for a PointCount of 5: slot 0 repeats the first vertex, and the last entry
    // closes the outline.
    EXPECT_EQ(rec(1).Points, (std::vector<WorldPoint>{{1000, 1000}, {1000, 1000}, {4000, 1000}, {4000, 3000}, {1000, 3000}, {1000, 1000}}));
}

// side 1 puts the second outline inside the drawn rectangle, -1 outside. lastPointCount belongs to
// the last record appended.
struct DoubleRectCase {
    const char* name;
    int side, spacing, fill;
    std::vector<int> kinds;   // kinds appended
    int lastPointCount;
};
class DoubleRectangle : public LinesTest, public ::testing::WithParamInterface<DoubleRectCase> {};

TEST_P(DoubleRectangle, AppendsWhatTheFillAndInsetAllow) {
    const DoubleRectCase& c = GetParam();
    ed.SubTool = 1;
    ed.DoubleLineCrossMode = -1;
    ls.parallel.side = c.side;
    ls.parallel.spacing = c.spacing;
    ed.CurrentFillStyle = c.fill;
    stroke({1000, 1000}, {5000, 3000});
    ASSERT_EQ(count(), int(c.kinds.size()));
    for (int i = 1; i <= count(); ++i) EXPECT_EQ(rec(i).Kind, c.kinds[std::size_t(i - 1)]) << i;
    EXPECT_EQ(rec(count()).PointCount(), c.lastPointCount);
    // The last point closes the outline at its starting corner, so an outset moves its x left by
    // the spacing, for example 1000 - 1000 = 0.
    if (c.side == -1) { EXPECT_EQ(rec(count()).Points[std::size_t(c.lastPointCount)].X, 1000 - c.spacing); }
}
// The stroke is 4000 by 2000, so an inset of 1000 on each side leaves no height and the second
// outline is dropped, while an outset of 1000 has no such limit. With a fill, both outlines go
// into one record, 5 + 5 = 10 points, so that the ring between them can be filled.
INSTANTIATE_TEST_SUITE_P(Lines, DoubleRectangle, ::testing::Values(
    DoubleRectCase{"transparent_two_outlines", 1, 200, FillStyleCode::Transparent, {1, 1}, 5},
    DoubleRectCase{"filled_one_ring_box", 1, 200, FillStyleCode::Solid, {7}, 10},
    DoubleRectCase{"inset_too_wide", 1, 1000, FillStyleCode::Transparent, {1}, 5},
    DoubleRectCase{"outset_always_fits", -1, 1000, FillStyleCode::Transparent, {1, 1}, 5}),
    [](const auto& info) { return std::string(info.param.name); });

// Each stroke starts where the last one ended, and the shared point is stored once: three strokes
// give four vertices. Until finish() they live in WorkElement and the page stays empty.
TEST_F(LinesTest, PolylineCollectsVerticesUntilFinished) {
    ed.SubTool = 2;
    stroke({1000, 1000}, {5000, 1000});
    stroke({5000, 1000}, {5000, 5000});
    stroke({5000, 5000}, {9000, 5000});
    EXPECT_EQ(count(), 0);
    EXPECT_EQ(ed.DragPhase, 3);
    EXPECT_EQ(doc.WorkElement.PointCount(), 4);
    finish();
    ASSERT_EQ(count(), 1);
    EXPECT_EQ(rec(1).Points, (std::vector<WorldPoint>{{1000, 1000}, {1000, 1000}, {5000, 1000}, {5000, 5000}, {9000, 5000}}));
}

TEST_F(LinesTest, FirstStrokeOfASessionStartsItsBandDespiteTheRestart) {
    ed.RestartArmed = 0;   // nothing has moved over the canvas yet: the first move raises the phase
    ed.SubTool = 2;
    stroke({1000, 1000}, {5000, 1000});
    stroke({5000, 1000}, {5000, 5000});
    finish();
    ASSERT_EQ(count(), 1);
    // The restart must neither lose the first vertex nor store it twice.
    EXPECT_EQ(rec(1).Points, (std::vector<WorldPoint>{{1000, 1000}, {1000, 1000}, {5000, 1000}, {5000, 5000}}));
}

TEST_F(LinesTest, DoublePolylineKeepsAMitredParallel) {
    ed.SubTool = 2;
    ed.DoubleLineCrossMode = -1;
    ls.parallel.spacing = 200;
    stroke({1000, 1000}, {5000, 1000});
    stroke({5000, 1000}, {5000, 5000});
    // The parallel grows in its own work element beside the drawn polyline and can be read before
    // the command is finished.
    const ElementRecord& p = ed.WorkElement2;
    ASSERT_EQ(p.PointCount(), 3);
    EXPECT_EQ(p.Points[1], (WorldPoint{1000, 1200}));
    // The parallels of the two legs are y = 1200 and x = 4800; the corner is where they meet, not
    // two separate ends.
    EXPECT_EQ(p.Points[2], (WorldPoint{4800, 1200})) << "mitred corner inside the turn";
    EXPECT_EQ(p.Points[3], (WorldPoint{4800, 5000}));
}

TEST_F(LinesTest, RegularPolygonOnTheBand) {
    ed.SubTool = 4;
    ls.polygonSides = 6;
    stroke({10000, 10000}, {11000, 10000});
    ASSERT_EQ(count(), 1);
    EXPECT_EQ(rec(1).PointCount(), 7);
    // The band is one side of the hexagon and the shape hangs below it. Vertex 4 lies opposite
    // vertex 1, straight under the band's end by 1000 * sqrt 3 = 1732, so y = 10000 - 1732 = 8268.
    EXPECT_EQ(rec(1).Points[4], (WorldPoint{11000, 8268}));
}

// The band grows and then shrinks, so each move has to take away the whole ghost of the one
// before, its parallel included. EraseBand removes the last, and without a release nothing is
// appended that could colour the canvas.
TEST_F(LinesTest, BandGhostsCancelOut) {
    ed.DoubleLineCrossMode = -1;
    for (int s : {0, 1}) {
        ed.SubTool = s;
        press({1000, 1000});
        for (WorldPoint p : {WorldPoint{3000, 2000}, WorldPoint{7000, 9000}, WorldPoint{2500, 6000}}) drag(p);
        EraseBand(cx, ls);
        EXPECT_TRUE(canvasIsWhite()) << "sub-tool " << s;
        // The command was left open, so phase and selection are reset by hand before the next
        // sub-tool.
        ed.DragPhase = 0;
        ClearSelection(ed);
    }
}

TEST_F(LinesTest, ClickOnASnapPointStartsTheBandThere) {
    painter.SnapMode = 1;
    // Snap points count from 1; slot 0 is a filler that SnapCount leaves out.
    painter.SnapPoints = {WorldPoint{}, WorldPoint{2000, 2000}};
    painter.SnapCount = 1;
    ed.TrackPoints[0] = {2050, 2050};
    DispatchToolClick(cx);
    EXPECT_EQ(ed.DragPhase, 1);
    // The band starts at the snap point (2000, 2000), not at the clicked (2050, 2050).
    EXPECT_EQ(ed.TrackPoints[1], (WorldPoint{2000, 2000}));
    EXPECT_TRUE(ed.SnapStartPending);
    ed.TrackPoints[0] = {9000, 9000};
    DispatchToolClick(cx);
    EXPECT_EQ(ed.DragPhase, 1) << "no move and no snap point: nothing";
    EXPECT_EQ(count(), 0);
}

TEST_F(LinesTest, QuadrilateralKeepsItsSides) {
    ed.SubTool = 6;
    stroke({10000, 10000}, {13000, 14000});
    ASSERT_EQ(ed.DragPhase, 2);
    EXPECT_EQ(ls.quadTop, 3000);
    EXPECT_EQ(ls.quadRight, 4000);
    ed.GrabbedVertex = 1;
    ed.TrackPoints[2] = {6000, 14000};    // a + b from vertex 3: no such shape
    // A refused solve must leave the last good shape on screen, so the points are compared with
    // this copy.
    const ElementRecord before = doc.WorkElement;
    SolveQuadrilateral(cx, ls);
    EXPECT_EQ(doc.WorkElement.Points, before.Points);
    // From here to vertex 3 is about 4301, between 4000 - 3000 = 1000 and 4000 + 3000 = 7000, so a
    // triangle with those two sides exists.
    ed.TrackPoints[2] = {10500, 10500};
    ASSERT_TRUE(SolveQuadrilateral(cx, ls));
    // Grabbing vertex 1 builds the triangle on vertex 3 with a = the top side and b = the right side.
    const auto& q = doc.WorkElement.Points;
    // Vertices are rounded to whole units, hence the tolerance of 2.
    EXPECT_NEAR(PointDistance(q[1], q[2]), 4000, 2);
    EXPECT_NEAR(PointDistance(q[2], q[3]), 3000, 2);
    EXPECT_NEAR(PointDistance(q[3], q[4]), 4000, 2);
    EXPECT_EQ(q[3], (WorldPoint{13000, 14000})) << "the opposite vertex stays";
    EXPECT_TRUE(cx.panels.Status.Label5[0].Caption.startsWith(QStringLiteral("对角线=")));
}

TEST_F(LinesTest, ContinueFromAClosedPolylineMarksItsFirstVertex) {
    ElementRecord r = line({10000, 10000}, {20000, 10000});
    // First and last vertex are equal, which closes the polyline; the click lands in the middle of
    // its first side, away from any vertex.
    r.Points = {{10000, 10000}, {10000, 10000}, {20000, 10000}, {20000, 20000}, {10000, 10000}};
    add(r);
    RedrawCanvas(cx);
    ed.SubTool = 9;
    ed.LastMousePoint = {15000, 10000};
    ed.TrackPoints[0] = {15000, 10000};
    DispatchToolClick(cx);
    EXPECT_EQ(ts.SavedHandles[8], (WorldPoint{10000, 10000}));
    EXPECT_EQ(ed.SnappedIndex, -1);
    // Sub-tool 9 only picks the line to continue; after the pick, sub-tool 8 takes over.
    EXPECT_EQ(ed.SubTool, 8);
}

TEST_F(LinesTest, TrapezoidKeepsItsBasesHorizontal) {
    ed.SubTool = 7;
    stroke({10000, 10000}, {14000, 13000});
    ASSERT_EQ(ed.DragPhase, 2);
    ed.GrabbedVertex = 1;
    ed.TrackPoints[0] = {10500, 9800};
    DragTrapezoidVertex(cx);
    const auto& q = doc.WorkElement.Points;
    EXPECT_EQ(q[1], (WorldPoint{10500, 9800}));
    // The axis of the drawn box is x = 12000, so 10500 mirrors to 24000 - 10500 = 13500.
    EXPECT_EQ(q[2], (WorldPoint{13500, 9800})) << "partner mirrors x, takes the cursor's y";
    EXPECT_EQ(q[5], q[1]);
    // 100 units show as 1: the dragged base is 13500 - 10500 = 3000, the other is still 4000.
    EXPECT_EQ(cx.panels.Status.Label5[0].Caption, QStringLiteral("底边1=30底边2=40"));
    release({10500, 9800});
    ASSERT_EQ(count(), 1);
    EXPECT_EQ(rec(1).Kind, ElementKind::Box);
    EXPECT_EQ(rec(1).Points[2], (WorldPoint{13500, 9800}));
}

TEST_F(LinesTest, StretchMovesTheDraggedSideOfABox) {
    ElementRecord box = line({10000, 10000}, {20000, 10000});
    box.Kind = ElementKind::Box;
    box.Points = {{10000, 10000}, {10000, 10000}, {20000, 10000}, {20000, 20000}, {10000, 20000}, {10000, 10000}};
    add(box);
    const ElementRecord drawn = rec(1);
    RedrawCanvas(cx);
    ed.SubTool = 5;
    // A release on the bottom side picks the box and brings up its handles.
    release({15000, 10000});
    ASSERT_EQ(ed.DragPhase, 1);
    press(ed.Handles[4]);
    EXPECT_EQ(ed.HandleUnderCursor, 4);
    drag({15000, 22000});
    drag({15000, 25000});
    release({15000, 25000});
    // The stretch works on a copy in WorkElement; the box on the page keeps its old height until
    // finish() writes it back.
    EXPECT_EQ(doc.WorkElement.Points[3], (WorldPoint{20000, 25000}));
    EXPECT_EQ(doc.WorkElement.Points[1], (WorldPoint{10000, 10000})) << "the bottom side is the anchor";
    EXPECT_EQ(rec(1).Points[3].Y, 20000) << "the page changes only when the edit is finished";
    finish();
    EXPECT_EQ(count(), 1);
    EXPECT_EQ(rec(1).Points[3], (WorldPoint{20000, 25000}));
    EXPECT_EQ(rec(1).Points[4], (WorldPoint{10000, 25000}));
    // Undo has to bring back the whole record as first drawn, not just the moved points.
    ASSERT_TRUE(UndoLastEdit(cx)) << "the finished edit is one Ctrl+Z step";
    EXPECT_EQ(rec(1), drawn);
    EXPECT_EQ(count(), 1);
}

// box is the index into Text3. A null message means that no prompt may appear.
struct PanelCase {
    int box;
    const char* typed;
    const char* putBack;   // nullptr: accepted as typed
    const char* message;
};

TEST_F(LinesTest, NumberBoxesPutDefaultsBack) {
    const PanelCase cases[] = {
        {0, "0.4", "2", "距离不得小于0.5和大于100"}, {7, "0.4", "1", "距离不得小于0.5和大于100"},
        {1, "3", "0.2", "线宽无效"},                 {6, "0", "2", "根数无效"},
        {2, "101", "1", "参数不得小于1和大于100!"},   {3, "0", "1", "参数不得小于1和大于100!"},
        {0, "3", nullptr, nullptr},                  {5, "-9999", nullptr, nullptr},
        {1, "abc", "", nullptr},
    };
    for (const auto& c : cases) {
        // Cleared for each case, so the count of one prompt belongs to this value alone.
        prompts.shown.clear();
        QString& box = cx.panels.CopyLine.Text3[std::size_t(c.box)].Caption;
        box = QString::fromUtf8(c.typed);
        Text3_LostFocus(cx, ts, ls.parallel, c.box);
        EXPECT_EQ(box, QString::fromUtf8(c.putBack ? c.putBack : c.typed)) << c.box << " " << c.typed;
        if (c.message) {
            ASSERT_EQ(prompts.shown.size(), 1u);
            EXPECT_EQ(prompts.shown[0].text, QString::fromUtf8(c.message));
            EXPECT_EQ(prompts.shown[0].title, QStringLiteral("参数错误!"));
        } else {
            EXPECT_TRUE(prompts.shown.empty()) << c.box;
        }
    }
}

// Stored lengths are in units of 0.01 mm, so 3 becomes 300. When a value is refused, the default
// must be stored along with being shown, or the next line would be drawn with something other than
// what the box says.
TEST_F(LinesTest, StoredValuesMatchTheBoxes) {
    QString& spacing = cx.panels.CopyLine.Text3[0].Caption;
    spacing = QStringLiteral("0.4");
    Text3_LostFocus(cx, ts, ls.parallel, 0);
    EXPECT_EQ(ls.parallel.spacing, 200) << "the box shows 2 mm";
    spacing = QStringLiteral("3");
    Text3_LostFocus(cx, ts, ls.parallel, 0);
    EXPECT_EQ(ls.parallel.spacing, 300);
    cx.panels.CopyLine.Text3[1].Caption = QStringLiteral("3");
    Text3_LostFocus(cx, ts, ls.parallel, 1);
    // 3 is out of range for the line width; the box goes back to 0.2, which is stored as 20.
    EXPECT_EQ(ed.CurrentLineWidth, 20);
    cx.panels.CopyLine.Text3[6].Caption = QStringLiteral("0");
    Text3_LostFocus(cx, ts, ls.parallel, 6);
    EXPECT_EQ(ls.parallel.count, 2);

    // The same box has two meanings, chosen by ArrayCopyParams[0]: as an angle 400 is held to 360,
    // as a spacing it stands.
    ts.ArrayCopyParams[0] = 1;   // around a centre: box 4 is the sweep angle
    cx.panels.CopyLine.Text3[4].Caption = QStringLiteral("400");
    Text3_LostFocus(cx, ts, ls.parallel, 4);
    EXPECT_EQ(cx.panels.CopyLine.Text3[4].Caption, QStringLiteral("360"));
    ts.ArrayCopyParams[0] = 0;   // rows and columns: box 4 is a spacing
    cx.panels.CopyLine.Text3[4].Caption = QStringLiteral("400");
    Text3_LostFocus(cx, ts, ls.parallel, 4);
    EXPECT_EQ(cx.panels.CopyLine.Text3[4].Caption, QStringLiteral("400"));
}

TEST_F(LinesTest, SideOptionsAndScrollBars) {
    cx.panels.CopyLine.Option1[0].Value = false;
    Option1_Click(cx, ls.parallel, 1);
    EXPECT_EQ(ls.parallel.side, -1);
    cx.panels.CopyLine.Option1[3].Value = true;
    Option1_Click(cx, ls.parallel, 3);
    EXPECT_EQ(ls.parallel.side, 1);
    // One scroll step is 0.1 mm: position 5 shows 0.5 and sets a width of 50 units.
    VScroll2_Change(cx, ls.parallel, 0, 5);
    EXPECT_EQ(cx.panels.CopyLine.Text3[1].Caption, QStringLiteral("0.5"));
    EXPECT_EQ(ed.CurrentLineWidth, 50);
    Combo9_Change(ls, QStringLiteral("  JKLYJ-10/70 "));
    // A blank choice must not wipe the remembered line type; the earlier one was stored without
    // its outer spaces.
    Combo9_Change(ls, QStringLiteral("   "));
    EXPECT_EQ(ls.LastLineType, QStringLiteral("JKLYJ-10/70"));
}

}  // namespace
