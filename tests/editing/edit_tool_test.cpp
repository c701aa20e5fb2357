// Invariant: every kind the edit tool reshapes ends up, after the finish, as exactly the
// record its grips promise, with its own fill style and a fresh box, written back as one
// undo step that Ctrl+Z takes back whole; the canvas then shows only the page. Composite
// heads are never edited piece by piece, and nothing is written over a record that changed
// while it was being edited.
#include "editing/edit_undo.h"
#include "editing/editing_state.h"
#include "editing/shape_builders.h"
#include "model/geometry.h"
#include "tool_group_fixture.h"
#include "support/page_door.h"

#include <cmath>

namespace {

using Points = std::vector<WorldPoint>;

// Builds a bare record for the cases below. Points[0] is a leading entry that PointCount() leaves
// out, so path vertices start at index 1, and a line from a to b is passed as {a, a, b}. The
// default AuxValue of a box, 1.0, marks a single ring; a box of several rings needs it overwritten
// with the number of points in each ring.
ElementRecord shape(int kind, Points pts, std::int16_t fill = FillStyleCode::Transparent) {
    ElementRecord r;
    r.Kind = std::int16_t(kind);
    r.FillStyle = fill;
    r.LineWidth = 10;
    r.Points = std::move(pts);
    r.AuxValue = kind == ElementKind::Box ? AuxVariant(1.0) : AuxVariant(0.0);
    return r;
}

// Centre (20000, 20000), radius 2000. Points 1 and 2 are the corners of the full circle's square,
// 3 and 4 the two ends of the arc. The middle of the arc lies 2000 * 0.7071 = 1414 from the centre
// on each axis, which is where the tests pick it: (21414, 21414).
ElementRecord quarterArc() {
    return shape(ElementKind::Arc, {{20000, 20000}, {18000, 22000}, {22000, 18000}, {22000, 20000}, {20000, 22000}});
}

// Starts from two opposite corners and lets BoxToEllipse turn them into the eight-entry form that
// the ellipse cases expect, with the centre in entry 0. The line width is set after the
// conversion, so it is 10 whatever the conversion leaves there.
ElementRecord ellipse() {
    ElementRecord e = shape(ElementKind::Ellipse, {{}, {16000, 22000}, {24000, 18000}});
    BoxToEllipse(e);
    e.LineWidth = 10;
    return e;
}

// One reshaping: click pickAt to open the element, press grip, follow dragTo, release at its last
// point, finish. dragTo must not be empty, because the release reads its back(). expected lists
// the whole Points vector, entry 0 included, and tolerance is the allowed error per coordinate in
// world units, 0 meaning exact.
struct GripCase {
    const char* name;
    ElementRecord element;
    int subTool;
    WorldPoint pickAt, grip;
    std::vector<WorldPoint> dragTo;   // the first move stays near the grip, as a real drag does
    Points expected;
    int tolerance = 0;
};

class EditGripsTest : public ToolGroupFixture, public ::testing::WithParamInterface<GripCase> {};

TEST_P(EditGripsTest, FinishWritesTheReshapedRecordAsOneUndoStep) {
    const GripCase& c = GetParam();
    const int at = add(c.element);
    // The box is filled in before the original is copied, by the same function that checks the
    // result later, so the comparison after undo covers a valid box too.
    TestPageRecords(doc)[at].Box = ComputeElementBox(TestPageRecords(doc)[at], doc.SheetExtent);
    // A copy, not a reference: the finish rewrites this slot, and the undo check needs the old
    // contents.
    const ElementRecord original = doc.PageElements[at];
    RedrawCanvas(cx);
    use(ToolGroupId::Edit, c.subTool);
    click(c.pickAt);
    ASSERT_NE(ed.DragPhase, 0) << "the element is open for editing";
    EXPECT_EQ(rec(at), original) << "the page keeps the unedited record while editing";
    press(c.grip);
    for (const WorldPoint& p : c.dragTo) drag(p);
    release(c.dragTo.back());
    finish();

    const ElementRecord& r = rec(at);
    // Fatal on a mismatch, because the loop below indexes r.Points by the expected size.
    // PointCount() is one less than the vector's size, hence the - 1.
    ASSERT_EQ(r.PointCount(), int(c.expected.size()) - 1);
    for (std::size_t i = 0; i < c.expected.size(); ++i) {
        EXPECT_NEAR(r.Points[i].X, c.expected[i].X, c.tolerance) << "point " << i;
        EXPECT_NEAR(r.Points[i].Y, c.expected[i].Y, c.tolerance) << "point " << i;
    }
    EXPECT_EQ(r.Kind, original.Kind);
    EXPECT_EQ(r.FillStyle, original.FillStyle) << "the element's own fill comes back";
    EXPECT_EQ(r.Box, ComputeElementBox(r, doc.SheetExtent));
    EXPECT_EQ(count(), 1);
    EXPECT_EQ(ed.DragPhase, 0);
    EXPECT_TRUE(canvasShowsOnlyThePage()) << "no ghost or grip is left";

    ASSERT_EQ(ed.EditSteps.size(), 1u);
    ASSERT_TRUE(UndoLastEdit(cx));
    EXPECT_EQ(rec(at), original);
    EXPECT_TRUE(ed.EditSteps.empty());
}

// The expected points follow from the last drag point. The circle dragged to (20000, 17500) is
// 2500 from its centre, so its corners go to the centre plus and minus 2500. The arc end dragged
// to (17000, 20000) lands on the unchanged radius at (18000, 20000). The first ellipse axis grows
// to 5000 while the other stays 2000, and the control points lie 4/3 of that off the centre, 20000
// + 2667 = 22667. In the closed shapes entry 0 keeps its old value even when vertex 1 moves.
INSTANTIATE_TEST_SUITE_P(EveryKind, EditGripsTest, ::testing::Values(
    GripCase{"line_end", shape(1, {{10000, 10000}, {10000, 10000}, {20000, 10000}}), 1, {15000, 10000}, {20000, 10000},
             {{20000, 10100}, {22000, 14000}}, {{10000, 10000}, {10000, 10000}, {22000, 14000}}},
    GripCase{"closed_polyline_first_vertex_keeps_its_last",
             shape(1, {{10000, 10000}, {10000, 10000}, {20000, 10000}, {15000, 18000}, {10000, 10000}}), 1,
             {15000, 10000}, {10000, 10000}, {{10000, 9900}, {9000, 9000}},
             {{10000, 10000}, {9000, 9000}, {20000, 10000}, {15000, 18000}, {10000, 10000}}},
    GripCase{"box_first_vertex_moves_its_last",
             shape(7, {{10000, 10000}, {10000, 10000}, {20000, 10000}, {15000, 18000}, {10000, 10000}}, 0), 1,
             {15000, 10000}, {10000, 10000}, {{10000, 9900}, {9000, 9000}},
             {{10000, 10000}, {9000, 9000}, {20000, 10000}, {15000, 18000}, {9000, 9000}}},
    GripCase{"circle_right_grip", shape(2, {{20000, 20000}, {18000, 22000}, {22000, 18000}}, 0), 2, {22000, 20000},
             {22000, 20000}, {{22100, 20000}, {23000, 20000}}, {{20000, 20000}, {17000, 23000}, {23000, 17000}}},
    GripCase{"circle_follows_the_distance_from_any_side", shape(2, {{20000, 20000}, {18000, 22000}, {22000, 18000}}), 2,
             {22000, 20000}, {22000, 20000}, {{22000, 19900}, {20000, 17500}}, {{20000, 20000}, {17500, 22500}, {22500, 17500}}},
    GripCase{"arc_end_grip", quarterArc(), 3, {21414, 21414}, {20000, 22000}, {{20000, 21950}, {17000, 20000}},
             {{20000, 20000}, {18000, 22000}, {22000, 18000}, {22000, 20000}, {18000, 20000}}},
    GripCase{"arc_middle_grip_bends_it", quarterArc(), 3, {21414, 21414}, {21414, 21414}, {{21414, 21414}, {21707, 21707}},
             // Sagitta 1000 on the chord of 2828 gives radius 1500; the handle slides from the
             // centre the grab move found, a few units off the ideal one.
             {{20646, 20646}, {19146, 22146}, {22146, 19146}, {22000, 20000}, {20000, 22000}}, 8},
    GripCase{"ellipse_first_axis", ellipse(), 4, {24000, 20000}, {24000, 20000}, {{23950, 20000}, {25000, 20000}},
             {{20000, 20000}, {15000, 20000}, {15063, 22667}, {24937, 22667}, {25000, 20000}, {24937, 17333}, {15063, 17333}, {15000, 20000}}, 1},
    GripCase{"ellipse_second_axis", ellipse(), 4, {24000, 20000}, {20000, 22000}, {{20000, 22050}, {20000, 23000}},
             {{20000, 20000}, {16000, 20000}, {16037, 24000}, {23963, 24000}, {24000, 20000}, {23963, 16000}, {16037, 16000}, {16000, 20000}}, 1},
    GripCase{"curve_control_point", shape(6, {{10000, 10000}, {10000, 10000}, {13000, 14000}, {17000, 14000}, {20000, 10000}}), 5,
             {15000, 13000}, {13000, 14000}, {{13000, 14100}, {13000, 16000}},
             {{10000, 10000}, {10000, 10000}, {13000, 16000}, {17000, 14000}, {20000, 10000}}}),
    [](const auto& info) { return std::string(info.param.name); });

struct EditToolTest : ToolGroupFixture {};

TEST_F(EditToolTest, ACompositeIsNeverEditedPieceByPiece) {
    // The count of 2 includes the head itself, so the group is the head and the one line added
    // after it; closeGroup then takes the head's box from that line.
    const int h = add(head(ElementKind::TemplateHead, 2, QStringLiteral("杆,1")));
    add(line({10000, 10000}, {20000, 10000}));
    closeGroup(h);
    const ElementList before = doc.PageElements;
    RedrawCanvas(cx);
    // A deep copy, so later painting on the canvas cannot change the picture it is compared with.
    const QImage shown = canvas.constImage().copy();
    use(ToolGroupId::Edit, 1);
    click({15000, 10000});
    EXPECT_EQ(ed.DragPhase, 0);
    EXPECT_EQ(canvas.constImage(), shown) << "nothing erased, no grips";
    // This is the line's own end, where a grip would be if the click had opened it. The whole
    // gesture and the finish must then pass without effect.
    press({10000, 10000});
    drag({10000, 10100});
    drag({5000, 5000});
    release({5000, 5000});
    finish();
    for (int i = 1; i <= 2; ++i) EXPECT_EQ(rec(i), before[i]) << i;
    EXPECT_TRUE(ed.EditSteps.empty());
}

TEST_F(EditToolTest, NothingIsWrittenOverARecordThatChangedDuringTheEdit) {
    add(line({10000, 10000}, {20000, 10000}));
    RedrawCanvas(cx);
    use(ToolGroupId::Edit, 1);
    click({15000, 10000});
    ASSERT_EQ(ed.DragPhase, 1);
    press({20000, 10000});
    drag({20000, 10100});
    drag({25000, 12000});
    release({25000, 12000});
    // The new line takes the same index and kind, so the finish can tell only from the record's
    // contents that the page has moved on.
    TestPageRecords(doc)[1] = line({30000, 30000}, {31000, 30000});   // replaced meanwhile
    const ElementRecord other = doc.PageElements[1];
    finish();
    EXPECT_EQ(rec(1), other);
    EXPECT_TRUE(ed.EditSteps.empty());
}

TEST_F(EditToolTest, ReleaseOnASnapPointPutsTheVertexOnIt) {
    add(line({10000, 10000}, {20000, 10000}));
    snapAt({{25000, 15000}});
    RedrawCanvas(cx);
    use(ToolGroupId::Edit, 1);
    click({15000, 10000});
    press({20000, 10000});
    drag({20000, 10100});
    // The pointer stops 150 units right of the snap point and 100 below it in Y, so an exact match
    // in the end proves the vertex was moved onto the point.
    drag({25150, 14900});
    release({25150, 14900});
    finish();
    EXPECT_EQ(rec(1).Points[2], (WorldPoint{25000, 15000}));
}

TEST_F(EditToolTest, ArcMiddleGripPastTheChordLeavesTheArc) {
    add(quarterArc());
    RedrawCanvas(cx);
    use(ToolGroupId::Edit, 3);
    click({21414, 21414});
    press({21414, 21414});
    drag({21414, 21414});
    ASSERT_EQ(ed.DragPhase, 1);
    // Taken after the first move, since grabbing the middle grip already recomputes the arc and
    // may shift its points by a few units from those on the page.
    const ElementRecord grabbed = doc.WorkElement;
    drag({20500, 20500});   // between the centre and the chord: the arc would flip
    EXPECT_EQ(doc.WorkElement.Points, grabbed.Points);
    release({20500, 20500});
    EXPECT_EQ(ed.DragPhase, 2) << "ready for the next grip";
}

TEST_F(EditToolTest, KindsOutsideTheSubToolAreLeftAlone) {
    add(shape(ElementKind::Circle, {{20000, 20000}, {18000, 22000}, {22000, 18000}}));
    RedrawCanvas(cx);
    const QImage shown = canvas.constImage().copy();
    use(ToolGroupId::Edit, 1);
    // The point lies exactly on the circle, and the circle cases above open one there with
    // sub-tool 2, so it is the kind that is refused here and not a missed pick.
    click({22000, 20000});
    EXPECT_EQ(ed.DragPhase, 0);
    EXPECT_EQ(canvas.constImage(), shown);
}

TEST_F(EditToolTest, ChoosingAnotherSubToolDropsTheEditAndShowsThePage) {
    add(line({10000, 10000}, {20000, 10000}));
    RedrawCanvas(cx);
    use(ToolGroupId::Edit, 1);
    click({15000, 10000});
    press({20000, 10000});
    drag({20000, 10100});
    drag({25000, 12000});
    // Called in mid-drag, with no release or finish before it. The page record still has its old
    // end because the drag reshapes only the work element.
    EditSetUp(cx, es);
    EXPECT_TRUE(canvasShowsOnlyThePage());
    EXPECT_EQ(rec(1).Points[2], (WorldPoint{20000, 10000}));
}

TEST_F(EditToolTest, NewPointSymbolFramesAWindowSelection) {
    add(line({10000, 10000}, {12000, 10000}));
    add(line({10000, 12000}, {12000, 12000}));
    RedrawCanvas(cx);
    use(ToolGroupId::Edit, 7);
    // The window encloses both lines completely. Window and lines share the centre (11000, 11000),
    // and the caption shows it in units of 100: 11000 / 100 = 110.
    stroke({9000, 9000}, {13000, 13000});
    EXPECT_EQ(ed.DragPhase, 0);
    ASSERT_EQ(ed.Selection.Count, 2);
    EXPECT_EQ(ed.TrackPoints[9], (WorldPoint{11000, 11000}));
    EXPECT_EQ(ed.TrackPoints[13], (WorldPoint{11000, 11000}));
    EXPECT_EQ(cx.panels.Library.Label6[4].Caption, QStringLiteral("x:110 y:110"));
}

TEST_F(EditToolTest, ReplaceHandsTheSymbolUnderTheCursorToTheLibrary) {
    add(line({1000, 1000}, {2000, 1000}));
    const int h = add(head(ElementKind::PointHead, 2));
    add(line({20000, 20000}, {22000, 20000}));
    closeGroup(h);
    RedrawCanvas(cx);
    std::vector<std::pair<int, int>> replaced;
    // The callback only records its arguments in the local vector, so the symbol itself stays on
    // the page and can be clicked again.
    es.ReplaceSymbols = [&](EditorContext&, int first, int last) { replaced.emplace_back(first, last); };
    use(ToolGroupId::Edit, 0);
    click({21000, 20000});
    EXPECT_TRUE(replaced.empty()) << "not armed by the library panel yet";
    // Set by hand in place of the library panel; phase 2 is what lets a click reach the callback.
    ed.DragPhase = 2;
    click({1500, 1000});
    EXPECT_TRUE(replaced.empty()) << "a plain line is no symbol";
    click({21000, 20000});
    ASSERT_EQ(replaced.size(), 1u);
    // The plain line is record 1, the head record 2 and its member record 3. The second number, 2,
    // is therefore the head's record count and not the index of the last member.
    EXPECT_EQ(replaced[0], (std::pair<int, int>{h, 2}));
    EXPECT_EQ(ed.DragPhase, 2) << "armed for the next symbol";
}

}  // namespace

namespace {

// perRing is the box's AuxValue, points its vertex count without entry 0, and closing the index of
// the vertex that must move along with vertex, or 0 when there is none.
struct RingCase {
    const char* name;
    AuxVariant perRing;
    int points, vertex, closing;
};
class ClosingVertexTest : public ::testing::TestWithParam<RingCase> {};

TEST_P(ClosingVertexTest, EachRingClosesOnItsOwnLastVertex) {
    const RingCase& c = GetParam();
    // One entry more than the vertex count, for entry 0. All the points coincide, so the answer
    // can come only from the indices and the ring size, not from comparing coordinates.
    ElementRecord box = shape(ElementKind::Box, Points(std::size_t(c.points) + 1, WorldPoint{}));
    box.AuxValue = c.perRing;
    EXPECT_EQ(ClosingVertex(box, c.vertex), c.closing);
}
// With 5 points per ring, 10 points make rings 1..5 and 6..10: vertex 1 closes on 5 and vertex 6
// on 10. A value of 1.0 or an empty one makes the whole record a single ring. A middle vertex, or
// the closing one itself, gives 0.
INSTANTIATE_TEST_SUITE_P(Boxes, ClosingVertexTest, ::testing::Values(
    RingCase{"rectangle_first", 1.0, 5, 1, 5},
    RingCase{"rectangle_middle", 1.0, 5, 3, 0},
    RingCase{"no_ring_count", AuxVariant{}, 5, 1, 5},
    RingCase{"double_rectangle_outer", 5.0, 10, 1, 5},
    RingCase{"double_rectangle_inner", 5.0, 10, 6, 10},
    RingCase{"double_rectangle_inner_closing_itself", 5.0, 10, 10, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// A filled double-line rectangle is one box of two rings; dragging the outer corner must not
// pull the inner ring's last point out to it.
TEST_F(EditToolTest, DoubleRectangleKeepsItsInnerRingClosed) {
    // Entry 0 leads, entries 1 to 5 are the outer ring and 6 to 10 the inner one, each ending on
    // its own first point.
    ElementRecord box = shape(ElementKind::Box,
                              {{10000, 20000}, {10000, 20000}, {20000, 20000}, {20000, 10000}, {10000, 10000}, {10000, 20000},
                               {10400, 19600}, {19600, 19600}, {19600, 10400}, {10400, 10400}, {10400, 19600}}, 0);
    box.AuxValue = 5.0;
    add(box);
    RedrawCanvas(cx);
    use(ToolGroupId::Edit, 1);
    click({15000, 20000});
    ASSERT_EQ(ed.DragPhase, 1);
    press({10000, 20000});
    drag({10000, 20100});
    drag({9000, 21000});
    release({9000, 21000});
    finish();
    EXPECT_EQ(rec(1).Points[1], (WorldPoint{9000, 21000}));
    EXPECT_EQ(rec(1).Points[5], (WorldPoint{9000, 21000}));
    // Entry 10 is the last of the record but closes the inner ring, so it must stay on entry 6
    // while entry 5 follows the dragged corner.
    EXPECT_EQ(rec(1).Points[10], (WorldPoint{10400, 19600}));
}

}  // namespace
