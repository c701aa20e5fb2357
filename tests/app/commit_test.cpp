// Invariant: a committed element is completed as its tool demands (regular polygon on the
// dragged side, circle through three points, ring) and appended once; refused elements add
// nothing and keep or end the command as the tool expects.
#include "editing/commit.h"
#include "editing/editing_state.h"
#include "registered_editor_fixture.h"
#include "support/page_door.h"

namespace {

// Points[0] of a circle record is its centre, and Points[1] and Points[2] are opposite corners of
// its box with the left one first. Half the X difference is therefore the radius and comes out
// positive.
struct CommitTest : RegisteredEditorFixture {
    int radiusOf(int i) const { return (doc.PageElements[i].Points[2].X - doc.PageElements[i].Points[1].X) / 2; }
};

// The expected list has eight entries: slot 0, which is not part of the outline, six corners from
// index 1, and the first corner again to close it. With a side of 1000 the corners rise by 866 and
// then 1732, towards negative Y. The dragged side (0,0)-(1000,0) is the closing one, between the
// last two entries.
TEST(RegularPolygon, HexagonOnTheDraggedSide) {
    const std::vector<WorldPoint> want{{0, 0}, {0, 0}, {-500, -866}, {0, -1732}, {1000, -1732}, {1500, -866}, {1000, 0}, {0, 0}};
    EXPECT_EQ(RegularPolygonPoints({0, 0}, {1000, 0}, 6), want);
}

TEST_F(CommitTest, RegularPolygonIsAddedAsAClosedOutline) {
    ed.ToolGroup = ToolGroupId::Lines;
    ed.SubTool = 4;
    states.lines.polygonSides = 6;
    ed.DragPhase = 1;
    // TrackPoints[1] and TrackPoints[2] are the ends of the dragged side, as in the direct call
    // tested above.
    ed.TrackPoints[1] = {0, 0};
    ed.TrackPoints[2] = {1000, 0};
    doc.WorkElement.Kind = ElementKind::Line;
    CommitElement(cx);
    ASSERT_EQ(doc.PageCounts[0], 1);
    // Six corners plus the repeated first one. PointCount leaves out slot 0, so valid indexes run
    // from 1 to PointCount().
    EXPECT_EQ(doc.PageElements[1].PointCount(), 7);
    EXPECT_EQ(doc.PageElements[1].Points[4], (WorldPoint{1000, -1732}));
    EXPECT_EQ(doc.PageElements[1].Kind, ElementKind::Line) << "transparent pen: a closed polyline";
    EXPECT_EQ(ed.DragPhase, 0);
    EXPECT_EQ(doc.WorkElement.PointCount(), 0);
}

// The fill style decides the shape of the result: with a transparent fill the outline and its
// parallel are two records, with a fill they are merged into one box record holding both rings.
TEST_F(CommitTest, RegularPolygonInDoubleLineModeAddsItsParallelToo) {
    for (const bool filled : {false, true}) {
        // Both passes share one fixture, so the page is emptied first; otherwise the absolute
        // counts and indexes below would include the first pass's records.
        ResetTestDocument(doc);
        ed.ToolGroup = ToolGroupId::Lines;
        ed.SubTool = 4;
        states.lines.polygonSides = 4;
        // -1 switches double line mode on.
        ed.DoubleLineCrossMode = -1;
        states.lines.parallel.side = 1;
        states.lines.parallel.spacing = 100;
        ed.CurrentFillStyle = filled ? 0 : FillStyleCode::Transparent;
        ed.DragPhase = 1;
        ed.TrackPoints[1] = {0, 0};
        ed.TrackPoints[2] = {1000, 0};
        doc.WorkElement.Kind = ElementKind::Line;
        CommitElement(cx);
        if (!filled) {
            ASSERT_EQ(doc.PageCounts[0], 2) << "the outline and its parallel";
            const ElementRecord& inner = doc.PageElements[2];
            EXPECT_EQ(inner.PointCount(), 5);
            EXPECT_EQ(inner.Points[1], inner.Points[5]) << "the parallel is closed";
            // The square (0,0)-(1000,0)-(1000,-1000)-(0,-1000) and its parallel 100 inside it.
            EXPECT_EQ(inner.Points[1], (WorldPoint{100, -100}));
            // Points[3] is the corner opposite Points[1]: (1000,-1000) moved in by the spacing of
            // 100 on both axes.
            EXPECT_EQ(inner.Points[3], (WorldPoint{900, -900}));
        } else {
            ASSERT_EQ(doc.PageCounts[0], 1) << "one box of two rings";
            const ElementRecord& box = doc.PageElements[1];
            EXPECT_EQ(box.Kind, ElementKind::Box);
            // Each ring is four corners plus its closing point, 5 + 5. The outline takes indexes 1
            // to 5, so the parallel starts at Points[6].
            EXPECT_EQ(box.PointCount(), 10);
            EXPECT_EQ(std::get<double>(box.AuxValue), 5.0);
            EXPECT_EQ(box.Points[6], (WorldPoint{100, -100}));
        }
    }
}

struct ThreePointCase {
    const char* name;
    WorldPoint a, b, c;
    // Centre, then the box corner with the smaller X and larger Y, then the opposite one; nullopt
    // when the circle is refused.
    std::optional<std::array<WorldPoint, 3>> want;
};
class ThreePointCircle : public ::testing::TestWithParam<ThreePointCase> {};
TEST_P(ThreePointCircle, CentreAndBoxOrRefusal) {
    const auto& p = GetParam();
    EXPECT_EQ(CircleThroughThreePoints(p.a, p.b, p.c), p.want);
}
// For right_angle the centre is the middle of the hypotenuse (1000,0)-(0,1000), which is
// (500,500), and the radius is 707, giving 500 - 707 = -207 and 500 + 707 = 1207. The radius_50
// and radius_49 cases pin the smallest accepted size from both sides. Points on one line, or two
// equal points, define no circle.
INSTANTIATE_TEST_SUITE_P(
    Cases, ThreePointCircle,
    ::testing::Values(
        ThreePointCase{"right_angle", {0, 0}, {1000, 0}, {0, 1000},
                       std::array<WorldPoint, 3>{WorldPoint{500, 500}, {-207, 1207}, {1207, -207}}},
        ThreePointCase{"radius_50", {0, 0}, {100, 0}, {50, 50},
                       std::array<WorldPoint, 3>{WorldPoint{50, 0}, {0, 50}, {100, -50}}},
        ThreePointCase{"radius_49", {0, 0}, {98, 0}, {49, 49}, std::nullopt},
        ThreePointCase{"collinear", {0, 0}, {1000, 1000}, {2000, 2000}, std::nullopt},
        ThreePointCase{"coinciding", {0, 0}, {0, 0}, {2000, 2000}, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CommitTest, RefusedThreePointCircleKeepsTheCommandOpen) {
    ed.ToolGroup = ToolGroupId::Circles;
    ed.SubTool = 2;
    ed.DragPhase = 3;
    // The three points of the circle are read from TrackPoints[3] to TrackPoints[5]; these lie on
    // one line, so the first commit is refused.
    ed.TrackPoints[3] = {0, 0};
    ed.TrackPoints[4] = {1000, 1000};
    ed.TrackPoints[5] = {2000, 2000};
    doc.WorkElement.Kind = ElementKind::Circle;
    CommitElement(cx);
    EXPECT_EQ(doc.PageCounts[0], 0);
    EXPECT_EQ(ed.DragPhase, 3);
    // Since the refusal left DragPhase at 3, replacing the last point alone is enough for the next
    // commit. The right angle is now at (0,1000), so the centre is the middle of
    // (0,0)-(1000,1000).
    ed.TrackPoints[5] = {0, 1000};
    CommitElement(cx);
    ASSERT_EQ(doc.PageCounts[0], 1);
    EXPECT_EQ(doc.PageElements[1].Points[0], (WorldPoint{500, 500}));
    EXPECT_EQ(ed.DragPhase, 0);
}

TEST_F(CommitTest, RingAddsOuterAndInnerCircleOrOuterAlone) {
    // The inner radius is the outer one less the ring width: 500 - 200 = 300. A width of 600 would
    // give -100, so the inner circle is left out.
    for (const auto& [width, radii] : std::vector<std::pair<int, std::vector<int>>>{{200, {500, 300}}, {600, {500}}}) {
        ResetTestDocument(doc);
        ed.ToolGroup = ToolGroupId::Circles;
        ed.SubTool = 5;
        states.circles.ringWidth = width;
        ed.TrackPoints[4] = {5000, 5000};
        // This is an offset from the centre in TrackPoints[4], not a page position: it yields
        // radius 500 around (5000,5000).
        ed.TrackPoints[3] = {500, 0};
        doc.WorkElement.Kind = ElementKind::Circle;
        CommitElement(cx);
        ASSERT_EQ(doc.PageCounts[0], int(radii.size())) << width;
        for (std::size_t k = 0; k < radii.size(); ++k) {
            EXPECT_EQ(radiusOf(int(k) + 1), radii[k]);
            EXPECT_EQ(doc.PageElements[int(k) + 1].Points[0], (WorldPoint{5000, 5000}));
            EXPECT_EQ(doc.PageElements[int(k) + 1].FillStyle, FillStyleCode::Transparent);
        }
    }
}

// Unlike the refused three-point circle, this refusal ends the command: DragPhase goes from 2 to
// 0, and the user is told through one message box.
TEST_F(CommitTest, KindZeroIsRefusedWithItsBox) {
    doc.WorkElement = line({0, 0}, {100, 100});
    doc.WorkElement.Kind = 0;
    ed.DragPhase = 2;
    CommitElement(cx);
    EXPECT_EQ(doc.PageCounts[0], 0);
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].text, QStringLiteral("元素类型=0"));
    EXPECT_EQ(prompts.shown[0].title, QStringLiteral("元素类型错误"));
    EXPECT_EQ(ed.DragPhase, 0);
}

TEST_F(CommitTest, FinishingRunsOfLines) {
    ed.ToolGroup = ToolGroupId::Lines;
    ed.PressButton = MouseButtonCode::Left;
    ed.MouseButton = MouseButtonCode::None;
    // A polyline whose last two points coincide loses the repeat.
    ed.SubTool = 2;
    ed.DragPhase = 1;
    doc.WorkElement = line({0, 0}, {1000, 0});
    doc.WorkElement.Points.push_back({1000, 1000});
    doc.WorkElement.Points.push_back({1000, 1000});
    FinishCommand(cx);
    ASSERT_EQ(doc.PageCounts[0], 1);
    // Four points went in and the repeated one was dropped.
    EXPECT_EQ(doc.PageElements[1].PointCount(), 3);
    // A polygon is closed back to its first point.
    ed.SubTool = 3;
    ed.DragPhase = 3;
    doc.WorkElement = line({0, 0}, {1000, 0});
    doc.WorkElement.Points.push_back({1000, 1000});
    FinishCommand(cx);
    ASSERT_EQ(doc.PageCounts[0], 2);
    const ElementRecord& poly = doc.PageElements[2];
    EXPECT_EQ(poly.Kind, ElementKind::Box);
    // The outline starts at index 1, so the closing point is compared with Points[1] and not with
    // the front of the vector.
    EXPECT_EQ(poly.Points.back(), poly.Points[1]);
    EXPECT_EQ(ed.DragPhase, 0);
}

TEST_F(CommitTest, DoubleLinePolygonOfTwoClicksBecomesOneClosedBand) {
    ed.ToolGroup = ToolGroupId::Lines;
    ed.SubTool = 3;
    ed.DragPhase = 1;
    ed.DoubleLineCrossMode = -1;
    ed.PressButton = MouseButtonCode::Left;
    doc.WorkElement = line({0, 0}, {1000, 0});
    // Both lines end in a repeated point, which must not survive into the band.
    doc.WorkElement.Points.push_back({1000, 0});
    ed.WorkElement2 = line({0, 200}, {1000, 200});
    ed.WorkElement2.Points.push_back({1000, 200});
    ed.TrackPoints[16] = {1000, 200};
    FinishCommand(cx);
    ASSERT_EQ(doc.PageCounts[0], 1);
    const ElementRecord& band = doc.PageElements[1];
    EXPECT_EQ(band.PointCount(), 5);
    // The band runs forward along the first line and back along the second, then closes on its
    // start. Slot 0 is skipped by begin() + 1.
    EXPECT_EQ(std::vector<WorldPoint>(band.Points.begin() + 1, band.Points.end()),
              (std::vector<WorldPoint>{{0, 0}, {1000, 0}, {1000, 200}, {0, 200}, {0, 0}}));
    EXPECT_EQ(band.AuxValue, AuxVariant(1.0));
}

// Three button states are tried in turn: pressed Left and still Left is ignored, pressed Left and
// now None finishes, and pressed Right leaves the selection alone.
TEST_F(CommitTest, FinishRightAfterALeftClickDoesNothing) {
    add(line({0, 0}, {100, 100}));
    ed.Selection.append(doc.PageElements[1]);
    ed.PressButton = ed.MouseButton = MouseButtonCode::Left;
    FinishCommand(cx);
    EXPECT_EQ(ed.Selection.Count, 1);
    ed.MouseButton = MouseButtonCode::None;
    FinishCommand(cx);
    EXPECT_EQ(ed.Selection.Count, 0) << "the select tool's finish empties the selection";
    ed.PressButton = MouseButtonCode::Right;
    // The previous finish emptied the selection, so its count is put back to make a wrong clearing
    // visible.
    ed.Selection.Count = 1;
    FinishCommand(cx);
    EXPECT_EQ(ed.Selection.Count, 1);
}

TEST_F(CommitTest, RotateSubToolTurnsTheSelectionOnlyInsideTheFrame) {
    add(line({1000, 1000}, {3000, 3000}));
    ed.Selection.append(doc.PageElements[1]);
    ed.SelectedIndexes = {1, 1};
    // The frame spans 1000 to 3000 on both axes, so the pointer at (2000,2000) is inside it and
    // the later one at (9000,9000) is outside.
    ed.Boxes[1] = {1000, 3000, 3000, 1000};
    ed.ToolGroup = ToolGroupId::Select;
    ed.SubTool = 6;
    cx.panels.SelectedSubToolButton = 6;
    ed.PressButton = MouseButtonCode::Left;
    ed.TrackPoints[0] = {2000, 2000};
    ed.RotationCentre = {2000, 2000};
    FinishCommand(cx);
    // The end point (3000,3000) lies (1000,1000) from the centre; the turn makes that
    // (-1000,1000), hence (1000,3000).
    EXPECT_EQ(doc.PageElements[1].Points[2], (WorldPoint{1000, 3000})) << "a quarter turn about the centre";
    EXPECT_EQ(cx.FrameStyle(), FrameStyleCode::Sides);
    ed.TrackPoints[0] = {9000, 9000};
    FinishCommand(cx);
    EXPECT_EQ(doc.PageElements[1].Points[2], (WorldPoint{1000, 3000})) << "outside the frame: no turn";
    // A finish outside the frame also leaves the rotate sub-tool and drops the selection, besides
    // not turning anything.
    EXPECT_EQ(ed.SubTool, 0);
    EXPECT_EQ(ed.Selection.Count, 0);
}

TEST_F(CommitTest, AddElementPlacementMarksConductorsAndRewritesTheWireCount) {
    // The two widths sit on either side of the case tested: a connecting line of width 20 changes
    // the head's first count from 3 to 4 and its SubGroupNo to 1000, while at 21 the second count
    // drops from 4 to 3 and SubGroupNo stays 7.
    for (const int width : {20, 21}) {
        ResetTestDocument(doc);
        ed.ToolGroup = ToolGroupId::QuickDraw;
        ed.SubTool = 5;
        ed.RestartArmed = -1;
        ed.PressButton = MouseButtonCode::Left;
        // ResetTestDocument is given doc and not states, so what the first pass left here has to
        // be cleared separately.
        states.quickDraw.route.placing.LastPlacedAt.reset();   // a buffer just picked from the library
        ed.PlaceBuffer.clear();
        // Record 1 is a leading head that stays in the buffer; the three records therefore add two
        // to the page.
        ed.PlaceBuffer.append(head(0, 3));
        ElementRecord h = head(ElementKind::TemplateHead, 2, QStringLiteral("LGJ-70,3*L,4*L"));
        h.SubGroupNo = 7;
        ed.PlaceBuffer.append(h);
        ElementRecord member = line({0, 0}, {1000, 0});
        member.Role = ElementRole::ConnectingLine;
        member.LineWidth = std::int16_t(width);
        ed.PlaceBuffer.append(member);
        doc.NextGroupNo = 42;
        ed.DragPhase = 3;   // shown at its place, as the confirm or a turn of the buffer leaves it
        FinishCommand(cx);
        ASSERT_EQ(doc.PageCounts[0], 2) << "record 1 of the buffer is not placed";
        const ElementRecord& placed = doc.PageElements[1];
        if (width == 20) {
            EXPECT_EQ(placed.Text, QStringLiteral("LGJ-70,4*L,4*L"));
            EXPECT_EQ(placed.SubGroupNo, 1000);
        } else {
            EXPECT_EQ(placed.Text, QStringLiteral("LGJ-70,3*L,3*L"));
            EXPECT_EQ(placed.SubGroupNo, 7);
        }
        // Head and member both take the number set in NextGroupNo, which ties them together as one
        // group.
        EXPECT_EQ(doc.PageElements[1].GroupNo, 42);
        EXPECT_EQ(doc.PageElements[2].GroupNo, 42);
        // Placing takes RestartArmed from -1 to 0, and in that state the next finish adds nothing.
        EXPECT_EQ(ed.RestartArmed, 0);
        FinishCommand(cx);
        EXPECT_EQ(doc.PageCounts[0], 2) << "placed once until the mouse moves on";
        // The mouse moving on re-arms; still, Enter never puts a copy on top of this one.
        ed.RestartArmed = -1;
        FinishCommand(cx);
        EXPECT_EQ(doc.PageCounts[0], 2) << "no second copy on the first";
    }
}

}  // namespace
