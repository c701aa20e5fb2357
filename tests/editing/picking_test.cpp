// Invariant: a pick returns exactly what the painter draws under the cursor, in page
// order, with composites whole and SelectedIndexes[0] on the member actually hit; the
// canvas is never touched by a pick; the point finders take the first point in tolerance.
#include "editing/editing_state.h"
#include "editing/picking.h"
#include "editing/selection.h"
#include "editing_fixture.h"
#include "support/page_door.h"

namespace {

struct PickingTest : EditorFixture {};

// The first two lines cross under the cursor and the third lies far from it. The ordinary pick
// keeps a, the earlier in page order; the two-hit pick selects b and hands a over as the element
// to trim, both as a record and as an index.
TEST_F(PickingTest, OverlappingLinesOrdinaryPickTakesTheLowerTwoHitPickTheHigher) {
    const int a = add(line({1000, 20000}, {30000, 20000}));
    const int b = add(line({20000, 1000}, {20000, 39000}));
    add(line({1000, 1000}, {2000, 2000}));
    cursor({20000, 20000});
    // A deep copy, so that later painting on the canvas cannot reach the image it is compared
    // with.
    const QImage before = canvas.constImage().copy();

    // The mode is passed in a variable because the two-hit pick writes 0 back into it.
    int mode = CursorPickMode::Ordinary;
    PickAtCursor(cx, mode);
    ASSERT_EQ(ed.Selection.Count, 1);
    EXPECT_EQ(ed.SelectedIndexes[1], a);
    EXPECT_EQ(ed.SelectedIndexes[0], a);
    EXPECT_EQ(ed.PickHitCount, kPickHitSingle);

    mode = CursorPickMode::TwoHits;
    PickAtCursor(cx, mode);
    EXPECT_EQ(mode, 0);
    EXPECT_EQ(ed.PickHitCount, 2);
    ASSERT_EQ(ed.Selection.Count, 1);
    EXPECT_EQ(ed.SelectedIndexes[1], b);
    EXPECT_EQ(ed.TrimElement.Points, doc.PageElements[a].Points);
    EXPECT_EQ(ed.TrimElementIndex, a);
    EXPECT_EQ(canvas.constImage(), before) << "a pick paints only on the pick image";
    EXPECT_EQ(ed.SelectionPage, doc.CurrentPage);
}

// With one element under the cursor the two-hit pick falls back to selecting that one and reports
// a count of 1. With none it reports 0 and empties the selection left by the pick before.
TEST_F(PickingTest, TwoHitPickWithOneOrNoElement) {
    const int a = add(line({1000, 20000}, {30000, 20000}));
    cursor({10000, 20000});
    PickAtCursor(cx, CursorPickMode::TwoHits);
    EXPECT_EQ(ed.PickHitCount, 1);
    ASSERT_EQ(ed.Selection.Count, 1);
    EXPECT_EQ(ed.SelectedIndexes[1], a);

    cursor({10000, 30000});
    PickAtCursor(cx, CursorPickMode::TwoHits);
    EXPECT_EQ(ed.PickHitCount, 0);
    EXPECT_EQ(ed.Selection.Count, 0);
}

// At 100 units to a pixel the line is three pixels long. Its box with the margin lets the first
// click through, so it is the look at the drawn pixels that has to refuse it.
TEST_F(PickingTest, ClickBesideAShortLinePassesTheBoxTestButNotThePixels) {
    add(line({20000, 20000}, {20300, 20000}));
    cursor({20000, 21000});   // 10 pixels above, inside the 15-pixel margin
    PickAtCursor(cx, CursorPickMode::Ordinary);
    EXPECT_EQ(ed.Selection.Count, 0);
    cursor({20100, 20100});   // one pixel off: inside the 7 x 7 window
    PickAtCursor(cx, CursorPickMode::Ordinary);
    EXPECT_EQ(ed.Selection.Count, 1);
}

// The fill has the very colour by which a pick recognises hits. Painted into the pick image as it
// stands, it would make every interior pixel a hit.
TEST_F(PickingTest, PureGreenFilledRectangleIsHitOnlyOnItsOutline) {
    ElementRecord box;
    box.Kind = ElementKind::Box;
    box.FillStyle = FillStyleCode::Solid;
    box.FillColor = kPickColor;
    box.LineWidth = 10;
    // Slot 0 repeats the first corner; the outline itself is slots 1 to 5, the last closing it on
    // the first.
    box.Points = {{10000, 10000}, {10000, 10000}, {30000, 10000}, {30000, 30000}, {10000, 30000}, {10000, 10000}};
    box.AuxValue = 1.0;
    add(box);
    cursor({20000, 20000});
    PickAtCursor(cx, CursorPickMode::Ordinary);
    EXPECT_EQ(ed.Selection.Count, 0) << "the interior must not count";
    cursor({10000, 20000});
    PickAtCursor(cx, CursorPickMode::Ordinary);
    EXPECT_EQ(ed.Selection.Count, 1);
    EXPECT_EQ(doc.PageElements[1].FillColor, kPickColor) << "the page record keeps its colour";
}

// The loose line takes index 1, so the head is 2 and its members 3 and 4. A click on member 4
// selects 2, 3 and 4 in slots 1 to 3, while slot 0 still tells which of them was hit.
TEST_F(PickingTest, TemplateIsPickedWholeWithTheMemberUnderTheCursorInSlotZero) {
    add(line({1000, 1000}, {3000, 1000}));
    const int h = add(head(ElementKind::TemplateHead, 3, QStringLiteral("杆,1")));
    add(line({10000, 10000}, {20000, 10000}));
    const int second = add(line({10000, 15000}, {20000, 15000}));
    closeGroup(h);
    cursor({15000, 15000});
    PickAtCursor(cx, CursorPickMode::Ordinary);
    ASSERT_EQ(ed.Selection.Count, 3);
    EXPECT_EQ(ed.SelectedIndexes[1], h);
    EXPECT_EQ(ed.SelectedIndexes[3], h + 2);
    EXPECT_EQ(ed.SelectedIndexes[0], second);
    EXPECT_EQ(ed.Selection[1].Kind, ElementKind::TemplateHead);
}

TEST_F(PickingTest, HeadWithoutCountGetsOneAndQuantitiesSubToolFiveSkipsBlocks) {
    const int h = add(head(ElementKind::BlockHead, 2));
    add(line({10000, 10000}, {20000, 10000}));
    closeGroup(h);
    // A head keeps the size of its group, itself included, in LineStyle. The pick has to turn this
    // 0 into 1, after which the line no longer belongs to the head and is picked on its own.
    TestPageRecords(doc)[h].LineStyle = 0;
    cursor({15000, 10000});
    PickAtCursor(cx, CursorPickMode::Ordinary);
    EXPECT_EQ(doc.PageElements[h].LineStyle, 1);
    ASSERT_EQ(ed.Selection.Count, 1) << "the member alone is hit once its head counts only itself";
    EXPECT_EQ(ed.SelectedIndexes[1], h + 1);

    // The group is whole again, so the empty result below comes from the sub-tool's flag and not
    // from a damaged head.
    TestPageRecords(doc)[h].LineStyle = 2;
    ed.ToolGroup = ToolGroupId::Quantities;
    ed.SubTool = 5;
    cx.groups[ToolGroupId::Quantities].subTools[5].picksOverBlocks = true;   // as the template materials
    PickAtCursor(cx, CursorPickMode::Ordinary);
    EXPECT_EQ(ed.Selection.Count, 0);
}

// An element kind given in place of a mode looks for that kind alone and does not widen the hit to
// the template around it, so the line is selected without its head. Where nothing matches, as for
// Circle or -3, the earlier selection is cleared.
TEST_F(PickingTest, KindPickFindsMembersOneByOne) {
    const int h = add(head(ElementKind::TemplateHead, 2));
    const int m = add(line({10000, 10000}, {20000, 10000}));
    closeGroup(h);
    cursor({15000, 10000});
    PickAtCursor(cx, ElementKind::Line);
    ASSERT_EQ(ed.Selection.Count, 1);
    EXPECT_EQ(ed.SelectedIndexes[0], m);
    PickAtCursor(cx, ElementKind::Circle);
    EXPECT_EQ(ed.Selection.Count, 0);
    PickAtCursor(cx, -3);
    EXPECT_EQ(ed.Selection.Count, 0);
}

// The cursor lies exactly on the line, so neither the box margin nor the distance can be what
// refuses it.
TEST_F(PickingTest, ElementOutsideTheVisibleWindowIsNeverPicked) {
    add(line({50000, 50000}, {60000, 50000}));
    cursor({55000, 50000});
    PickAtCursor(cx, CursorPickMode::Ordinary);
    EXPECT_EQ(ed.Selection.Count, 0);
}

TEST_F(PickingTest, HandleFinderTakesTheNearestWithinToleranceOrTen) {
    ed.Handles = {WorldPoint{0, 100}, {100, 100}, {100, 0}, {0, 0}, {50, 100}, {100, 50}, {50, 0}, {0, 50}, {50, 50}};
    cursor({5000, 5000});
    FindHandleAtCursor(cx);
    EXPECT_EQ(ed.HandleUnderCursor, kHandleNone);
    cursor({60, 60});
    FindHandleAtCursor(cx);
    EXPECT_EQ(ed.HandleUnderCursor, 8);
    // Handle 2 is at (100, 0), so the distance is 300, the tolerance itself.
    cursor({400, 0});   // exactly PickTolerance from handle 2: bounds included
    FindHandleAtCursor(cx);
    EXPECT_EQ(ed.HandleUnderCursor, 2);
    // The frame of a level line: its right side handle is not shadowed by the corners beside it.
    ed.Handles = ComputeHandles({10000, 10100, 20000, 9900});
    // The frame is just 200 high, which puts both right corners 100 units from this handle and
    // well within the tolerance. Taking the first handle in reach would return a corner; the
    // nearest has to win.
    cursor(ed.Handles[5]);
    FindHandleAtCursor(cx);
    EXPECT_EQ(ed.HandleUnderCursor, 5);
}

TEST_F(PickingTest, VertexSnapAndDivisionFinders) {
    doc.WorkElement.Points = {{0, 0}, {1000, 1000}, {5000, 5000}};
    cursor({5200, 4800});
    FindVertexAtCursor(cx);
    EXPECT_EQ(ed.GrabbedVertex, 2);
    // Snap points count from 1, with slot 0 left unused. The cursor at (5200, 4800) is 100 and 300
    // units from the second point, again right on the bound.
    painter.SnapPoints = {{}, {9000, 9000}, {5100, 5100}};
    painter.SnapCount = 2;
    FindSnapPointAtCursor(cx);
    EXPECT_EQ(ed.SnappedIndex, 2);
    ed.DivisionPoints = {{}, {100, 100}};
    ed.DivisionCount = 1;
    // This finder answers in the same field as the vertex finder, so a miss must overwrite the 2
    // left there with 0.
    FindDivisionPointAtCursor(cx);
    EXPECT_EQ(ed.GrabbedVertex, 0);
}

// Segment n runs from point n to point n + 1: the first along y = 1000, the second up x = 20000,
// where the tested point lies. The point (10000, 10000) is on neither, and the result stays -1.
TEST_F(PickingTest, SegmentPixelTestFindsTheSegmentUnderThePoint) {
    ElementRecord poly = line({1000, 1000}, {20000, 1000});
    poly.Points.push_back({20000, 20000});
    int segment = -1;
    FindHitSegment(cx, poly, {20000, 10000}, segment);
    EXPECT_EQ(segment, 2);
    segment = -1;
    FindHitSegment(cx, poly, {10000, 10000}, segment);
    EXPECT_EQ(segment, -1);
}

}  // namespace
