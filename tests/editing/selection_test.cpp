// Invariant: a window selection takes the records wholly inside the band, composites whole
// and in page order, whatever direction the band was drawn; select all leaves out drawing
// frames (in the select tool) and reserve-length texts; the frame and the bands leave no
// pixels behind once erased.
#include "editing/editing_state.h"
#include "editing/select_group.h"
#include "editing/selection.h"
#include "editing_fixture.h"

namespace {

// Places records on a page, sets the band's corners in ed.TrackPoints or calls select all, and
// compares the chosen page indexes and the frame in ed.Boxes[1] with the expected ones. The
// drawing tests compare canvas pixels instead, to show that a frame, band or ghost disappears once
// it is erased. Page indexes and the selection both count from 1, and members of a composite
// directly follow their head.
struct SelectionTest : EditorFixture {
    // Entry 0 of the index list is skipped, and only as many entries as the selection counts are
    // read, so leftovers behind them do not matter.
    std::vector<int> selected() const {
        return {ed.SelectedIndexes.begin() + 1, ed.SelectedIndexes.begin() + 1 + ed.Selection.Count};
    }
    // Page: a line inside, a line crossing out, a template half inside, a block half inside
    // with one marked member inside.
    void buildPage() {
        // The indexes that result are 1 and 2 for the lines, 3 to 5 for the first template, 6 to 8
        // for the block, and 9 and 10 for the second template.
        add(line({2000, 2000}, {5000, 5000}));
        add(line({2000, 2000}, {30000, 2000}));
        const int t = add(head(ElementKind::TemplateHead, 3));
        add(line({3000, 8000}, {4000, 8000}));
        add(line({3000, 8000}, {25000, 8000}));
        closeGroup(t);
        const int b = add(head(ElementKind::BlockHead, 3));
        ElementRecord marked = line({6000, 6000}, {7000, 7000});
        marked.ObjectCode = ObjectMarker::BlockMemberMark;
        add(marked);
        add(line({6000, 6000}, {35000, 7000}));
        closeGroup(b);
        const int t2 = add(head(ElementKind::TemplateHead, 2));
        add(line({8000, 3000}, {9000, 3500}));
        closeGroup(t2);
    }
};

TEST_F(SelectionTest, BandSelectsTheSameSetInBothDirections) {
    buildPage();
    const WorldPoint corners[][2] = {{{1000, 10000}, {10000, 1000}}, {{10000, 1000}, {1000, 10000}},
                                     {{1000, 1000}, {10000, 10000}}, {{10000, 10000}, {1000, 1000}}};
    for (const auto& c : corners) {
        ed.TrackPoints[1] = c[0];
        ed.TrackPoints[2] = c[1];
        SelectInsideBox(cx);
        EXPECT_EQ(selected(), (std::vector<int>{1, 7, 9, 10})) << c[0].X << "," << c[0].Y;
        // The frame is put in order whichever way the band was drawn: left, top, right, bottom,
        // with the top as the larger Y.
        EXPECT_EQ(ed.Boxes[1], (BoxRect{1000, 10000, 10000, 1000}));
    }
}

TEST_F(SelectionTest, ManholeHeadSetsProfileCandidate) {
    ElementRecord h = head(ElementKind::TemplateHead, 2);
    // This object code on a selected head is what sets the profile candidate, with -1 as its set
    // state.
    h.ObjectCode = 105;
    const int at = add(h);
    add(line({2000, 2000}, {3000, 3000}));
    closeGroup(at);
    ed.TrackPoints[1] = {0, 0};
    ed.TrackPoints[2] = {5000, 5000};
    SelectInsideBox(cx);
    EXPECT_EQ(ed.ProfileCandidate, -1);
    EXPECT_EQ(ed.Selection.Count, 2);
}

TEST_F(SelectionTest, SelectAllLeavesOutFramesAndReserveLengthTexts) {
    add(line({1000, 1000}, {2000, 2000}));
    const int frame = add(head(ElementKind::BlockHead, 2, QStringLiteral("A3图框")));
    add(line({0, 0}, {30000, 0}));
    closeGroup(frame);
    ElementRecord reserve = line({100, 100}, {200, 200});
    reserve.ObjectCode = ObjectMarker::ReserveLengthList;
    add(reserve);
    // The tool group and sub-tool must be set before select all, since drawing frames are left out
    // only in the select tool.
    cx.groups[ToolGroupId::Select] = SelectToolGroup();
    ed.ToolGroup = ToolGroupId::Select;
    ed.SubTool = 1;
    quanxuan(cx);
    EXPECT_EQ(selected(), (std::vector<int>{1}));
    EXPECT_EQ(ed.Boxes[1], (BoxRect{1000, 2000, 2000, 1000}));

    ed.SelectAllForExport = -1;
    quanxuan(cx);
    // The export flag brings the drawing frame back, head and line, but the reserve-length text at
    // 4 stays out.
    EXPECT_EQ(selected(), (std::vector<int>{1, 2, 3}));
}

TEST_F(SelectionTest, SelectAllOnAnEmptyPageGivesAZeroFrame) {
    quanxuan(cx);
    EXPECT_EQ(ed.Selection.Count, 0);
    EXPECT_EQ(ed.Boxes[1], BoxRect{});
}

TEST_F(SelectionTest, OneHorizontalLineGetsAFourPixelFrameUnlessNotWidened) {
    add(line({1000, 5000}, {9000, 5000}));
    quanxuan(cx);
    ComputeSelectionBox(cx, 0);
    // A flat line has a box of no height, so it is widened by 200 units up and down; passing 1
    // keeps the exact box.
    EXPECT_EQ(ed.Boxes[1], (BoxRect{1000, 5200, 9000, 4800}));
    ComputeSelectionBox(cx, 1);
    EXPECT_EQ(ed.Boxes[1], (BoxRect{1000, 5000, 9000, 5000}));
    EXPECT_EQ(ComputeHandles(ed.Boxes[1])[8], (WorldPoint{5000, 5000}));
}

TEST_F(SelectionTest, ErasingAFrameLeavesTheCanvasWhiteAndStyleZero) {
    ed.Boxes[1] = {5000, 30000, 30000, 5000};
    for (int style = 1; style <= 9; ++style) {
        // The style is passed as a variable that the call may change, and erasing sets it to 0, so
        // the loop counter itself is not handed over.
        int drawn = style;
        DrawSelectionFrame(cx, drawn, DrawModeCode::Mask);
        EXPECT_EQ(cx.FrameStyle(), style);
        EXPECT_FALSE(canvasIsWhite()) << style;
        int erase = style + FrameStyleCode::EraseOffset;
        DrawSelectionFrame(cx, erase, DrawModeCode::Mask);
        EXPECT_EQ(erase, 0);
        EXPECT_EQ(cx.FrameStyle(), 0);
        EXPECT_TRUE(canvasIsWhite()) << style;
    }
}

TEST_F(SelectionTest, RubberBandLeavesNoPixelsAfterTheBandEnds) {
    add(line({3000, 3000}, {6000, 6000}));
    RedrawCanvas(cx);
    // A deep copy, so that later drawing on the canvas cannot change the reference picture.
    const QImage page = canvas.constImage().copy();
    ed.TrackPoints[1] = {1000, 1000};
    for (WorldPoint p : {WorldPoint{4000, 4000}, WorldPoint{8000, 9000}, WorldPoint{12000, 7000}}) {
        ed.TrackPoints[0] = p;
        TrackSelectBand(cx);
        // Only the first move has no earlier band to take off; the flag must be cleared before the
        // next one.
        ed.BandFirstMove = 0;
        EXPECT_NE(canvas.constImage(), page);
    }
    EndSelectBand(cx);
    EXPECT_EQ(canvas.constImage(), page);
    EXPECT_EQ(ed.DragPhase, 0);
    EXPECT_EQ(selected(), (std::vector<int>{1}));
}

TEST_F(SelectionTest, AddingAPickAlreadySelectedKeepsTheSelection) {
    add(line({1000, 20000}, {30000, 20000}));
    add(line({1000, 10000}, {30000, 10000}));
    ed.TrackPoints[0] = {10000, 20000};
    EXPECT_EQ(AddPickToSelection(cx, 0), 1);
    ed.TrackPoints[0] = {10000, 10000};
    EXPECT_EQ(AddPickToSelection(cx, 0), 2);
    // The same pick again returns 2 as before: the record is neither added twice nor removed.
    EXPECT_EQ(AddPickToSelection(cx, 0), 2);
    EXPECT_EQ(selected(), (std::vector<int>{1, 2}));
    // Nothing lies at this height, and a miss keeps the selection too.
    ed.TrackPoints[0] = {10000, 30000};
    EXPECT_EQ(AddPickToSelection(cx, 0), 2);
}

TEST_F(SelectionTest, GhostFrameDragLeavesNothingBehind) {
    RedrawCanvas(cx);
    ed.Boxes[1] = {5000, 15000, 15000, 5000};
    ed.DragPhase = 3;
    ed.BandFirstMove = kBandFirstMoveFresh;
    ed.TrackPoints[1] = ed.TrackPoints[9] = {10000, 10000};
    for (WorldPoint p : {WorldPoint{12000, 10000}, WorldPoint{15000, 14000}}) {
        ed.TrackPoints[0] = p;
        DragSelectionGhost(cx);
        ed.BandFirstMove = 0;
    }
    // The work element holds the ghost's last box. Drawing the ghost once more at the same corners
    // takes it off the canvas.
    const BoxRect g = doc.WorkElement.Box;
    GhostBox(cx, {g.Left, g.Top}, {g.Right, g.Bottom});
    EXPECT_TRUE(canvasIsWhite());
}

}  // namespace
