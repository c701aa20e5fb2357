// Invariant: the curves tools, driven through the canvas handlers as a user drives them,
// append the curve, arch, freehand line or fill their sub-tool promises and nothing for a
// stroke that never left its start; their previews leave no pixel once a command ends; and
// every change of a record already on the page (a fill, a conversion to a curve, a line
// width, an edited curve) gets its recomputed box and is taken back by one Ctrl+Z step.
#include "editing/edit_undo.h"
#include "editing/editing_state.h"
#include "editing/selection.h"
#include "model/geometry.h"
#include "tools/curves_tool.h"
#include "editing/text_element.h"
#include "tools/tool_group_fixture.h"
#include "support/page_door.h"

namespace {

// Sends presses, drags and releases to the curves tool group and checks the records that result.
// sub() selects the sub-tool, the mouse helpers move the drag phase on, and for the multi-drag and
// edited curves finishCurve() ends the command. The work in progress lives in doc.WorkElement, the
// previews in cs, and the phase in ed, so a test that skips a step finds the next one in the wrong
// phase. Where a record on the page is changed, the test also undoes it.
struct CurvesTest : ToolGroupFixture {
    CurvesState cs;
    CurvesTest() {
        install(ToolGroupId::Curves, CurvesToolGroup(cs));
    }
    // The sub-tool has to be in ed before bbz_4, which is not given it as an argument. The result
    // is false when the sub-tool is refused, as a fill without a fill style is.
    bool sub(int s) {
        ed.SubTool = s;
        return bbz_4(cx, cs);
    }
    // A curve stays open after a release so that another drag can extend it; tests that want the
    // record call this.
    void finishCurve() {
        ed.PressButton = MouseButtonCode::None;
        CurvesFinish(cx, cs);
    }
    // Builds a closed outline of five points behind the repeated slot 0, running from a through
    // the corner level with it to b and back. The fill test relies on that closure.
    static ElementRecord box(WorldPoint a, WorldPoint b) {
        ElementRecord r;
        r.Kind = ElementKind::Box;
        r.FillStyle = FillStyleCode::Transparent;
        r.LineWidth = 10;
        r.AuxValue = 1.0;
        r.Points = {a, a, {b.X, a.Y}, b, {a.X, b.Y}, a};
        return r;
    }
};

// The expected points have five entries: the repeated slot 0, the start, two control points and
// the end.
struct BezierCase {
    const char* name;
    WorldPoint from, to;
    std::vector<WorldPoint> points;
};
class MakeBezierTest : public CurvesTest, public ::testing::WithParamInterface<BezierCase> {};
TEST_P(MakeBezierTest, ControlPointsAtTheTruncatedThirds) {
    const BezierCase& c = GetParam();
    // MakeBezier takes its two ends from track points 1 and 2 and leaves the curve in
    // doc.WorkElement; it is not on the page until someone adds it.
    ed.TrackPoints[1] = c.from;
    ed.TrackPoints[2] = c.to;
    MakeBezier(cx);
    EXPECT_EQ(doc.WorkElement.Kind, ElementKind::Curve);
    EXPECT_EQ(doc.WorkElement.Points, c.points);
}
// Thirds are cut towards zero, and the second control point is twice the cut third. From 0 to 302
// the third is 100 and the second point 200, where cutting two thirds directly would give 201.
// From 0 to -301 the first point is -100, where rounding down would give -101.
INSTANTIATE_TEST_SUITE_P(
    Cases, MakeBezierTest,
    ::testing::Values(BezierCase{"one_drag", {0, 0}, {300, 0}, {{0, 0}, {0, 0}, {100, 0}, {200, 0}, {300, 0}}},
                      BezierCase{"minus_one", {0, 0}, {-1, 0}, {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {-1, 0}}},
                      BezierCase{"negative_thirds", {0, 0}, {-301, 302}, {{0, 0}, {0, 0}, {-100, 100}, {-200, 200}, {-301, 302}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CurvesTest, OneDragGivesTheStraightCurve) {
    sub(0);
    stroke({10000, 10000}, {10300, 10000});
    // Phase 2 means one segment is drawn and the curve is still open.
    EXPECT_EQ(ed.DragPhase, 2);
    finishCurve();
    ASSERT_EQ(count(), 1);
    EXPECT_EQ(rec(1).Kind, ElementKind::Curve);
    EXPECT_EQ(rec(1).PointCount(), 4);
    EXPECT_EQ(rec(1).Points,
              (std::vector<WorldPoint>{{10000, 10000}, {10000, 10000}, {10100, 10000}, {10200, 10000}, {10300, 10000}}));
    EXPECT_TRUE(canvasMatchesRepaint());
}

TEST_F(CurvesTest, EachDragAddsASegmentAndThePreviewIsTheResult) {
    sub(0);
    stroke({10000, 10000}, {13000, 10000});
    stroke({13000, 10000}, {13000, 13000});
    stroke({13000, 13000}, {16000, 13000});
    // What the canvas shows before the finish is exactly the curve the finish appends.
    ElementRecord shown = cs.shown.at(0);
    finishCurve();
    ASSERT_EQ(count(), 1);
    const std::vector<WorldPoint> want{{10000, 10000}, {10000, 10000}, {11000, 10000}, {13000, 10000}, {13000, 11000}, {13000, 11500},
                                       {13000, 13000}, {14000, 13000}, {14500, 13000}, {13100, 13000}, {16000, 13000}};
    // Three segments take 3 x 3 + 1 = 10 points after slot 0. The corners where the drags met,
    // 13000, 10000 and 13000, 13000, stand at indices 3 and 6, so later drags have also moved
    // points of the segments before them.
    EXPECT_EQ(rec(1).Points, want);
    EXPECT_EQ(shown.Points, want);
    EXPECT_TRUE(canvasMatchesRepaint());
}

TEST_F(CurvesTest, ReleaseWithoutMovingAddsNoSegment) {
    sub(0);
    stroke({10000, 10000}, {13000, 10000});
    // Pressing on the curve's end and dragging to the same spot enters phase 3, but without
    // movement the release must not go on to phase 4.
    press({13000, 10000});
    drag({13000, 10000});
    EXPECT_EQ(ed.DragPhase, 3);
    release({13000, 10000});
    EXPECT_EQ(ed.DragPhase, 3) << "no segment was drawn in this drag";
    finishCurve();
    ASSERT_EQ(count(), 1);
    EXPECT_EQ(rec(1).PointCount(), 4);
}

TEST_F(CurvesTest, CurveThatNeverLeftItsStartIsNotAppended) {
    sub(0);
    addSnapPoint({10000, 10000});
    // Both taps fall on the snap point, so start and end coincide. The phase still reaches 2 as
    // after a real drag, so the phase alone does not tell that there is a curve to append.
    tap({10000, 10000});
    tap({10000, 10000});
    EXPECT_EQ(ed.DragPhase, 2);
    EXPECT_EQ(CurvesComplete(cx, cs), Completion::Done);
}

TEST_F(CurvesTest, ArchRisesToTheCursor) {
    sub(5);
    stroke({10000, 10000}, {12000, 11000});
    ASSERT_EQ(count(), 1);
    // The far end takes the cursor's x but the start's y, and both control points sit at the
    // middle x, 11000, and the cursor's height, 11000. No finishCurve() is needed: the release
    // appends the arch.
    EXPECT_EQ(rec(1).Points,
              (std::vector<WorldPoint>{{10000, 10000}, {10000, 10000}, {11000, 11000}, {11000, 11000}, {12000, 10000}}));
    EXPECT_TRUE(canvasMatchesRepaint());
}

TEST_F(CurvesTest, FreehandKeepsPointsTwentyUnitsApart) {
    sub(1);
    press({10000, 10000});
    // The first drag position, not the press, becomes the start. Distances count from the last
    // point kept: 10015 is 5 away and dropped, 10040 is 30 away and kept, 10045, 10010 is about 11
    // from that and dropped, and 10100 is 60 away and kept.
    drag({10010, 10000});
    drag({10015, 10000});
    drag({10040, 10000});
    drag({10045, 10010});
    drag({10100, 10000});
    release({10100, 10000});
    ASSERT_EQ(count(), 1);
    EXPECT_EQ(rec(1).Kind, ElementKind::Line);
    EXPECT_EQ(rec(1).Points, (std::vector<WorldPoint>{{10010, 10000}, {10010, 10000}, {10040, 10000}, {10100, 10000}}));
    press({20000, 20000});
    drag({20005, 20000});
    release({20005, 20000});
    EXPECT_EQ(count(), 1) << "a single point is discarded";
    EXPECT_EQ(doc.WorkElement.PointCount(), 0);
}

TEST_F(CurvesTest, PolylineBecomesACurveWithItsOwnBoxAndUndoes) {
    ElementRecord l = line({10000, 10000}, {11000, 10000});
    l.Points.push_back({11000, 12000});
    const int at = add(l);
    TestPageRecords(doc)[at].Box = {0, 40000, 40000, 0};   // a box that is not the record's own
    // Copied after the box was replaced, so the undo must bring back that foreign box too and not
    // a recomputed one.
    const ElementRecord before = rec(at);
    RedrawCanvas(cx);
    sub(4);
    click({10500, 10000});
    const ElementRecord& c = rec(at);
    EXPECT_EQ(c.Kind, ElementKind::Curve);
    EXPECT_EQ(c.FillStyle, FillStyleCode::Transparent);
    // Two sides become two segments with 3 x 2 + 1 = 7 points. Each side's midpoint serves as both
    // of its control points, which keeps the sides straight; the old vertices are at indices 1, 4
    // and 7.
    const std::vector<WorldPoint> want{{0, 0},        {10000, 10000}, {10500, 10000}, {10500, 10000},
                                       {11000, 10000}, {11000, 11000}, {11000, 11000}, {11000, 12000}};
    EXPECT_EQ(c.Points, want);
    EXPECT_EQ(c.Box, (BoxRect{10000, 12000, 11000, 10000}));
    EXPECT_EQ(c.Box, ComputeElementBox(c, doc.SheetExtent));
    ASSERT_TRUE(UndoLastEdit(cx));
    EXPECT_EQ(rec(at), before);
}

TEST_F(CurvesTest, FillOfAClosedRectangleThenRefusedInside) {
    add(box({10000, 20000}, {20000, 10000}));
    RedrawCanvas(cx);
    ed.CurrentFillStyle = FillStyleCode::Horizontal;
    ed.CurrentFillColor = 255;
    // The style is set before the sub-tool is chosen, because choosing it with a transparent style
    // is refused.
    ASSERT_TRUE(sub(2));
    click({15000, 15000});
    ASSERT_EQ(count(), 2);
    const ElementRecord& f = rec(2);
    EXPECT_EQ(f.Kind, ElementKind::Fill);
    EXPECT_EQ(f.LineColor, 16777215u);
    EXPECT_EQ(f.FillStyle, FillStyleCode::Horizontal);
    EXPECT_EQ(f.FillColor, 255u);
    // The edges are compared within 200 units and not exactly.
    EXPECT_NEAR(f.Box.Left, 10000, 200);
    EXPECT_NEAR(f.Box.Top, 20000, 200);
    click({15000, 15000});
    EXPECT_EQ(count(), 2) << "inside a fill, hatched or not";
    ASSERT_FALSE(prompts.shown.empty());
    EXPECT_EQ(prompts.shown.back().text, QStringLiteral("已经填充!"));
    EXPECT_EQ(prompts.shown.back().title, QStringLiteral("填充错误!"));
    EXPECT_TRUE(canvasMatchesRepaint());
    // One undo has to remove the fill, so the refused second click must not have left a step of
    // its own.
    ASSERT_TRUE(UndoLastEdit(cx));
    EXPECT_EQ(count(), 1) << "Ctrl+Z takes the fill back";
}

TEST_F(CurvesTest, FillNeedsAFillStyle) {
    ed.CurrentFillStyle = FillStyleCode::Transparent;
    cx.panels.SelectedSubToolButton = 2;   // the user pressed the fill button
    EXPECT_FALSE(sub(2));
    ASSERT_EQ(prompts.texts().size(), 1);
    EXPECT_TRUE(prompts.texts()[0].startsWith(QStringLiteral("填充类型错,请选择其他填充类型!")));
    EXPECT_TRUE(cx.panels.shzp[PanelId::Parameters]) << "the parameter panel, where the fill type is chosen, is up";
    // The refusal puts the sub-tool back to 0, although sub() had just set it to 2.
    EXPECT_EQ(ed.SubTool, 0);
}

TEST_F(CurvesTest, LineWidthFromThePanelAndUndo) {
    const int at = add(line({10000, 10000}, {20000, 10000}));
    ElementRecord t = line({10000, 12000}, {20000, 12000});
    t.Kind = ElementKind::Fill;
    RedrawCanvas(cx);
    sub(7);
    EXPECT_TRUE(cx.panels.shzp[PanelId::Resize]);
    EXPECT_EQ(cs.resize.Label6_5.Caption, QStringLiteral("修改线宽"));
    click({15000, 10000});
    EXPECT_EQ(cs.resize.Text7[0].Caption, QStringLiteral("0.1")) << "an empty box shows the picked width";
    // Box 1 holds the new width and box 0 the shown one, both in hundreds of units: 0.5 is stored
    // as 50.
    cs.resize.Text7[1].Caption = QStringLiteral("0.5");
    click({15000, 10000});
    EXPECT_EQ(rec(at).LineWidth, 50);
    // Neither box gives a usable width now. The line gets 10, which is 0.1, instead of keeping its
    // 50.
    cs.resize.Text7[1].Caption = QStringLiteral("0");
    cs.resize.Text7[0].Caption = QStringLiteral("x");
    click({15000, 10000});
    EXPECT_EQ(rec(at).LineWidth, 10);
    EXPECT_EQ(cs.resize.Text7[0].Caption, QStringLiteral("0.1"));
    ASSERT_TRUE(UndoLastEdit(cx));
    EXPECT_EQ(rec(at).LineWidth, 50);
    // 400 would be 40000 units; the record stays at the 50 that the undo restored.
    cs.resize.Text7[1].Caption = QStringLiteral("400");
    click({15000, 10000});
    EXPECT_EQ(rec(at).LineWidth, 50) << "a width the record cannot hold changes nothing";
}

TEST_F(CurvesTest, TextSizeBoxIsFilledFromATextThenResizes) {
    QtTextMetrics metrics;
    MakeText(cx, metrics, QStringLiteral("标注文字"), 0, {10000, 10500});
    add(doc.WorkElement);
    RedrawCanvas(cx);
    sub(6);
    // The condition box starts with the comparison sign alone. The first click on a text only
    // completes it with that text's size, and the second click runs the resize.
    EXPECT_EQ(cs.resize.Text7[0].Caption, QStringLiteral("<="));
    QStringList resized;
    // Records the arguments and changes no text, so the list shows both when the resize is called
    // and with what.
    cs.BatchResizeTexts = [&](EditorContext&, int scope, const QString& condition, const QString& size) {
        resized << QStringLiteral("%1 %2 %3").arg(scope).arg(condition, size);
    };
    const BoxRect b = rec(1).Box;
    const WorldPoint inside{(b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2};
    click(inside);
    EXPECT_EQ(cs.resize.Text7[0].Caption, QStringLiteral("<=3"));
    EXPECT_TRUE(resized.empty());
    click(inside);
    EXPECT_EQ(resized, QStringList{QStringLiteral("100 <=3 2")}) << "the selection, with the panel's boxes";
}

TEST_F(CurvesTest, EditedCurveIsWrittenBackWithItsBox) {
    ed.TrackPoints[1] = {10000, 10000};
    ed.TrackPoints[2] = {13000, 10000};
    MakeBezier(cx);
    const int at = add(doc.WorkElement);
    RedrawCanvas(cx);
    sub(3);
    // Picks the curve on its straight run between the control points at 11000 and 12000. Only
    // after that, in phase 1, does a press grab a vertex.
    click({11500, 10000});
    ASSERT_EQ(ed.DragPhase, 1);
    press({11000, 10000});
    EXPECT_EQ(ed.GrabbedVertex, 2);
    drag({11000, 11000});
    drag({11000, 12000});
    release({11000, 12000});
    // The release goes back to phase 1, ready for another vertex; finishCurve() then ends the
    // edit, before the record is checked.
    EXPECT_EQ(ed.DragPhase, 1);
    finishCurve();
    EXPECT_TRUE(canvasMatchesRepaint()) << "no ghost or dot of the edit is left";
    EXPECT_EQ(rec(at).Points[2], (WorldPoint{11000, 12000}));
    EXPECT_EQ(rec(at).Box, ComputeElementBox(rec(at), doc.SheetExtent));
    EXPECT_GT(rec(at).Box.Top, 10000);
    ASSERT_TRUE(UndoLastEdit(cx));
    EXPECT_EQ(rec(at).Points[2], (WorldPoint{11000, 10000}));
}

TEST_F(CurvesTest, PointsToolCurveGoesOnWithTheCurveToolsDrags) {
    // The points tool's sub-tool 7: a straight curve between two snap points.
    ed.SubTool = 0;
    ed.TrackPoints[1] = {10000, 10000};
    ed.TrackPoints[2] = {13000, 10000};
    MakeBezier(cx);
    const QImage before = canvas.constImage().copy();
    AdoptStraightCurve(cx, cs);
    EXPECT_NE(canvas.constImage(), before) << "the straight curve shows as this group's preview";
    // Puts the tool where it stands after a first drag, so the stroke adds a second segment: 3 x 2
    // + 1 = 7 points.
    ed.DragPhase = 2;
    stroke({13000, 10000}, {13000, 13000});
    EXPECT_EQ(ed.DragPhase, 4);
    finishCurve();
    ASSERT_EQ(count(), 1);
    EXPECT_EQ(rec(1).PointCount(), 7);
    EXPECT_EQ(rec(1).Points[7], (WorldPoint{13000, 13000}));
    EXPECT_TRUE(canvasMatchesRepaint()) << "the straight curve's ghost was erased by the first drag";
}

}  // namespace
