// Invariant: on the real main window, every sub-tool of the curves palette button does what
// it promises with real mouse and key events (Bezier curves drag by drag, freehand lines,
// the fill of a closed region, a curve opened for editing, a polyline turned into a curve,
// arches, and the resize panel's text-size and line-width commands), the saved drawing holds
// exactly those records, changes of existing records are undone by one Ctrl+Z, and no
// preview is left on the canvas.
#include "built_panel_widgets.h"
#include "drawing_window_fixture.h"
#include "editing/editing_state.h"

#include <QLabel>
#include <QLineEdit>

namespace {

// Runs the curves sub-tools with mouse and key events on the canvas, then compares the records in
// memory and in the saved drawing with points worked out from the same pixel positions. A test
// chooses a sub-tool with curves(), drags or taps, and often checks DragPhase between steps, since
// the same gesture means something else in another phase. Sub-tools that change something need a
// drawn line, curve or rectangle first, and the tests undo afterwards to see the earlier state
// return. Points in a record count from 1.
class CurvesWindowTest : public DrawingWindowTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(DrawingWindowTest::SetUp());
        // The new drawing already holds its title block, so tests find their first own record at
        // first_ and not at 1.
        first_ = count() + 1;
    }
    void curves(int sub) {
        // The sub-tool buttons are shared between tool groups, so the group has to be chosen first
        // for the number to mean a curves sub-tool.
        group(ToolGroupId::Curves);
        subTool(sub);
    }
    // Types into a box of the resize panel as the user does: all of it replaced.
    void type(QLineEdit* box, const QString& text) {
        box->setFocus();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, text);
    }
    int first_ = 1;
};

TEST_F(CurvesWindowTest, BezierBuiltDragByDragAndFinishedByADoubleClick) {
    curves(0);
    const WorldPoint start = world({200, 400}), end = moved({600, 380});
    stroke({200, 400}, {350, 250});
    // Phase 2 means a first segment exists and the next drag will add another one to the same
    // curve.
    ASSERT_EQ(ed().DragPhase, 2) << "the first drag gives the straight curve";
    stroke({350, 250}, {450, 500});
    stroke({450, 500}, {600, 380});
    EXPECT_EQ(count(), first_ - 1) << "nothing is added before the finish";
    // The double click falls on the end already reached, so it finishes the curve without adding a
    // fourth segment.
    doubleClick({600, 380});
    expectNoGhost();
    shoot("curves-01-bezier.png");
    const ElementList saved = saveAndRead();
    ASSERT_EQ(saved.Count, first_);
    const ElementRecord& c = saved[first_];
    EXPECT_EQ(c.Kind, ElementKind::Curve);
    // Each segment adds two control points and an end to the starting point: 1 + 3 * 3 = 10.
    EXPECT_EQ(c.PointCount(), 10) << "three segments";
    EXPECT_EQ(c.Points[1], start);
    EXPECT_EQ(c.Points[10], end);
}

TEST_F(CurvesWindowTest, OneDragIsTheStraightCurveWithItsThirds) {
    curves(0);
    const WorldPoint s = world({200, 400}), e = moved({500, 400});
    stroke({200, 400}, {500, 400});
    doubleClick({500, 400});
    ASSERT_EQ(count(), first_);
    const ElementRecord& c = last();
    // Integer division drops the remainder, and the second control point is twice this shortened
    // third. For a distance of 1001 they lie at 333 and 666, whereas 2 * 1001 / 3 would give 667,
    // so the expected value must be built in the same order.
    const WorldPoint third{(e.X - s.X) / 3, (e.Y - s.Y) / 3};
    EXPECT_EQ(c.Points, (std::vector<WorldPoint>{s, s, {s.X + third.X, s.Y + third.Y},
                                                 {s.X + 2 * third.X, s.Y + 2 * third.Y}, e}));
}

TEST_F(CurvesWindowTest, FreehandLineKeepsPointsAtLeastTwentyApart) {
    curves(1);
    stroke({200, 300}, {500, 500}, 60);
    expectNoGhost();
    const ElementList saved = saveAndRead();
    ASSERT_EQ(saved.Count, first_);
    const ElementRecord& l = saved[first_];
    EXPECT_EQ(l.Kind, ElementKind::Line);
    EXPECT_GT(l.PointCount(), 20);
    EXPECT_EQ(l.LineColor, 0u) << "committed in the current pen, not the red of the sketch";
    // Compares neighbours from points 2 and 3 up to the last pair; the distance between points 1
    // and 2 is left out. Index i + 1 reaches PointCount() itself, which is valid because the
    // points start at slot 1.
    for (int i = 2; i < l.PointCount(); ++i) EXPECT_GE(PointDistance(l.Points[i], l.Points[i + 1]), 20) << i;
}

TEST_F(CurvesWindowTest, FillNeedsAFillStyleThenFillsTheClosedRegionOnce) {
    // No fill style is set yet, so choosing the sub-tool is refused at once and the tool falls
    // back to sub-tool 0.
    curves(2);
    const QString refusal = prompts_.shown.back().text;
    EXPECT_TRUE(refusal.startsWith(QStringLiteral("填充类型错,请选择其他填充类型!"))) << refusal.toStdString();
    EXPECT_TRUE(refusal.contains(QStringLiteral("「绘图参数」")) && refusal.contains(QStringLiteral("「填充」")))
        << "it says where a fill type is chosen";
    EXPECT_TRUE(form_->panel(PanelId::Parameters)->isVisible()) << "and that panel is up";
    EXPECT_EQ(ed().SubTool, 0);
    EXPECT_TRUE(form_->SRB3[0]->isChecked()) << "back on the first sub-tool";

    drawRectangle({300, 300}, {600, 500});
    const int box = count();
    fillStyle(FillStyleCode::DiagonalCross);
    ASSERT_EQ(ed().CurrentFillStyle, FillStyleCode::DiagonalCross);
    // Chosen again after the style is set, because the earlier refusal left sub-tool 0 active and
    // a tap would not fill.
    curves(2);
    ASSERT_EQ(ed().SubTool, 2);
    tap({450, 400});
    ASSERT_EQ(count(), box + 1);
    EXPECT_EQ(last().Kind, ElementKind::Fill);
    EXPECT_EQ(last().FillStyle, FillStyleCode::DiagonalCross);
    EXPECT_EQ(last().LineColor, 0xFFFFFFu);
    // The square holds 100 * 100 = 10000 pixels and lies well inside the rectangle, clear of its
    // border. An empty region would give about 0 dark pixels and a solid one about 10000, so the
    // limits of 300 and 5000 tell a hatch from both.
    const int hatch = darkPixels(QRect(400, 350, 100, 100));
    EXPECT_GT(hatch, 300) << "the hatch shows inside the rectangle";
    EXPECT_LT(hatch, 5000) << "with white between its lines";
    shoot("curves-02-fill.png");

    tap({450, 400});
    EXPECT_EQ(prompts_.shown.back().text, QStringLiteral("已经填充!"));
    EXPECT_EQ(prompts_.shown.back().title, QStringLiteral("填充错误!"));
    EXPECT_EQ(count(), box + 1) << "a filled region is not filled twice";
    expectNoGhost();
    const ElementList saved = saveAndRead();
    EXPECT_EQ(saved[box + 1].Kind, ElementKind::Fill);
    undo();
    EXPECT_EQ(count(), box) << "one Ctrl+Z takes the fill back";
}

TEST_F(CurvesWindowTest, CurvePointDraggedWhileOpenForEditing) {
    curves(0);
    stroke({200, 400}, {500, 300});
    stroke({500, 300}, {700, 400});
    doubleClick({700, 400});
    const int at = count();
    // A copy taken before editing, needed both to find the points on screen and to compare the
    // whole record after the undo.
    const ElementRecord before = last();
    curves(3);
    // Two segments give seven points, and point 4 is where they join, so it lies on the curve.
    // Point 2 is a control point, which the curve need not pass through, so a tap there might not
    // hit it.
    tap(px(before.Points[4]));   // a point on the curve itself
    ASSERT_EQ(ed().DragPhase, 1) << "the curve is open for editing";
    const QPoint grip = px(before.Points[2]);
    // The mask drops the alpha byte of the Qt pixel, leaving red, green and blue from high to low.
    EXPECT_EQ(canvasImage().pixel(grip) & 0xFFFFFF, 0xFF0000u) << "its points are marked red";
    stroke(grip, grip + QPoint(0, 120), 24);   // a control point dragged down
    EXPECT_EQ(ed().DragPhase, 1) << "ready for the next point";
    shoot("curves-03-curve-edit.png");
    // A double click away from the curve closes the editing; until then the phase stays 1 and
    // further points could be dragged.
    doubleClick({900, 650});
    EXPECT_EQ(ed().DragPhase, 0);
    expectNoGhost();
    const ElementList saved = saveAndRead();
    ASSERT_EQ(saved.Count, at);
    EXPECT_EQ(saved[at].Points[2], moved(grip + QPoint(0, 120)));
    EXPECT_EQ(saved[at].Points[1], before.Points[1]) << "the other points stay";
    EXPECT_EQ(saved[at].Box, ComputeElementBox(saved[at], zarn_->Doc.SheetExtent)) << "its box follows";
    // Pixels grow downwards but drawing coordinates upwards, so dragging the point 120 pixels down
    // makes the bottom of the box smaller.
    EXPECT_LT(saved[at].Box.Bottom, before.Box.Bottom);
    undo();
    EXPECT_EQ(rec(at), before) << "one Ctrl+Z puts the curve back";
}

TEST_F(CurvesWindowTest, PointsToolCurveBetweenTwoSnapPointsGoesOnWithTheCurveTool) {
    drawLine({200, 500}, {600, 500});
    const ElementRecord line = last();
    group(ToolGroupId::Points);
    subTool(2);   // the line's key points become snap points
    tap({400, 500});
    // The curve needs two separate snap points, so a single one would not be enough to go on.
    ASSERT_GT(editing_->context().painter.SnapCount, 1);
    subTool(7);
    ASSERT_EQ(ed().SubTool, 7);
    tap(px(line.Points[1]));
    tap(px(line.Points[2]));
    // Two taps lead to the same phase as the first drag of the curves tool, which is why the next
    // stroke adds a segment.
    ASSERT_EQ(ed().DragPhase, 2) << "a straight curve between the two snap points";
    const QPoint end = px(line.Points[2]), to = end + QPoint(120, -150);
    stroke(end, to, 16);   // the next segment, dragged as with the curves tool
    doubleClick(to);
    expectNoGhost();
    shoot("curves-06-points-curve.png");
    const ElementList saved = saveAndRead();
    // The line and whatever else the drawing held come earlier, so the curve is the last record.
    const ElementRecord& c = saved[saved.Count];
    ASSERT_EQ(c.Kind, ElementKind::Curve);
    ASSERT_EQ(c.PointCount(), 7) << "the straight part and the dragged segment";
    EXPECT_EQ(c.Points[1], line.Points[1]);
    EXPECT_EQ(c.Points[7], moved(to));
}

TEST_F(CurvesWindowTest, PolylineTurnedIntoACurveAndBack) {
    drawLine({200, 400}, {600, 400});
    const int line = count();
    const ElementRecord straight = rec(line);
    ASSERT_EQ(straight.Kind, ElementKind::Line);
    curves(4);
    tap({400, 400});
    ASSERT_EQ(rec(line).Kind, ElementKind::Curve);
    const WorldPoint a = straight.Points[1], b = straight.Points[2];
    const WorldPoint mid{a.X + (b.X - a.X) / 2, a.Y + (b.Y - a.Y) / 2};
    // Both control points sit at the halfway point, unlike the thirds of a dragged curve, and slot
    // 0 is zero instead of a copy of the start.
    EXPECT_EQ(rec(line).Points, (std::vector<WorldPoint>{{0, 0}, a, mid, mid, b})) << "control points at the middle";
    const ElementList saved = saveAndRead();
    EXPECT_EQ(saved[line].Kind, ElementKind::Curve);
    EXPECT_EQ(saved[line].Box, ComputeElementBox(saved[line], zarn_->Doc.SheetExtent)) << "its own box";
    undo();
    EXPECT_EQ(rec(line), straight) << "one Ctrl+Z gives the line back";
}

TEST_F(CurvesWindowTest, ArchRisesToTheCursor) {
    curves(5);
    const WorldPoint a = world({200, 500}), c = moved({500, 300});
    stroke({200, 500}, {500, 300});
    expectNoGhost();
    shoot("curves-03-arch.png");
    const ElementList saved = saveAndRead();
    ASSERT_EQ(saved.Count, first_);
    const ElementRecord& arch = saved[first_];
    EXPECT_EQ(arch.Kind, ElementKind::Curve);
    ASSERT_EQ(arch.PointCount(), 4);
    EXPECT_EQ(arch.Points[1], a);
    // The first control point lies halfway across at the cursor's height, and the end returns to
    // the height of the start. The half is taken in floating point and then rounded, so the
    // expected value follows that and not an integer division.
    EXPECT_EQ(arch.Points[2], (WorldPoint{roundToLong((double(c.X) - a.X) / 2 + a.X), c.Y}));
    EXPECT_EQ(arch.Points[4], (WorldPoint{c.X, a.Y}));
}

TEST_F(CurvesWindowTest, LineWidthFromTheResizePanel) {
    drawLine({200, 400}, {600, 400});
    const int line = count();
    curves(7);
    FloatingPanel* panel = form_->panel(PanelId::Resize);
    ASSERT_TRUE(panel->isVisible());
    EXPECT_TRUE(form_->Pic0->rect().contains(panel->geometry())) << "inside the canvas frame";
    EXPECT_EQ(ResizePanelOf(*form_).Label6_5->text(), QStringLiteral("修改线宽"));
    EXPECT_EQ(ResizePanelOf(*form_).Label6_6->text(), QStringLiteral("线放缩到     mm"));
    EXPECT_EQ(ResizePanelOf(*form_).Text7[1]->text(), QStringLiteral("0.1"));
    shoot("curves-04-resize-panel.png");
    // With the left box empty this tap only reads: it shows 0.2 and leaves the width at 20,
    // although the other box already holds 0.1.
    tap({400, 400});
    EXPECT_EQ(ResizePanelOf(*form_).Text7[0]->text(), QStringLiteral("0.2")) << "an empty box shows the line's width";
    EXPECT_EQ(rec(line).LineWidth, 20);
    type(ResizePanelOf(*form_).Text7[1], QStringLiteral("0.5"));
    tap({400, 400});
    // Widths are stored in hundredths of a millimetre, so 0.5 becomes 50.
    EXPECT_EQ(rec(line).LineWidth, 50);
    type(ResizePanelOf(*form_).Text7[1], QStringLiteral("0"));
    tap({400, 400});
    // A typed 0 gives the smallest width, 0.1 mm or 10, and not a line without width.
    EXPECT_EQ(rec(line).LineWidth, 10);
    EXPECT_EQ(ResizePanelOf(*form_).Text7[0]->text(), QStringLiteral("0.1"));
    EXPECT_EQ(saveAndRead()[line].LineWidth, 10);
    undo();
    // The undo returns to 50, the width before the last tap, and not to the original 20.
    EXPECT_EQ(rec(line).LineWidth, 50) << "one Ctrl+Z per change";
    curves(0);
    EXPECT_FALSE(panel->isVisible()) << "the panel goes with its sub-tool";
}

TEST_F(CurvesWindowTest, TextSizeBoxTakesTheHeightOfAClickedText) {
    // The title block of the new drawing holds 3.5 mm texts: show it.
    for (int i = 0; i < 3; ++i) QTest::mouseClick(form_->Canvas->Command19[1], Qt::LeftButton);
    // Records count from 1, so 0 can stand for not found; the loop stops at the first match.
    int text = 0;
    for (int i = 1; i <= count() && !text; ++i)
        if (rec(i).Kind == ElementKind::Text && rec(i).Text == QStringLiteral("设计单位")) text = i;
    ASSERT_NE(text, 0);
    curves(6);
    EXPECT_EQ(ResizePanelOf(*form_).Label6_5->text(), QStringLiteral("修改字大小"));
    EXPECT_EQ(ResizePanelOf(*form_).Text7[0]->text(), QStringLiteral("<="));
    EXPECT_EQ(ResizePanelOf(*form_).Text7[1]->text(), QStringLiteral("2"));
    const BoxRect b = rec(text).Box;
    // Taps the middle of the text's box. The height found there is added to the "<=" already in
    // the left box, while the right box is for the new size.
    tap(px({(b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2}));
    EXPECT_EQ(ResizePanelOf(*form_).Text7[0]->text(), QStringLiteral("<=3.5"));
    shoot("curves-05-text-size.png");
}

}  // namespace
