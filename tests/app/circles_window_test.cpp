// Invariant: on the real main window, every sub-tool of the circles palette button draws
// what it promises with real mouse events (circles by centre and by diameter, through three
// points, bent arcs, stretched and turned ellipses, rings, concentric series, the tangents of
// two circles), the saved drawing holds exactly those records, and no band or ghost is left
// on the canvas; the "圆的处理" menu is offered only with a circle selected and its commands
// are undone by one Ctrl+Z.
#include "drawing_window_fixture.h"
#include "editing/editing_state.h"
#include "window/swatch.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>

#include <cmath>

namespace {

// Tests here compare records by position: first_ marks where this test's own records begin, so
// whatever the new drawing already holds does not shift the expected indexes.
class CirclesWindowTest : public DrawingWindowTest {
protected:
    void SetUp() override {
        // A fatal failure inside the base SetUp returns from that function alone. The wrapper
        // stops this one too, before form_ is used.
        ASSERT_NO_FATAL_FAILURE(DrawingWindowTest::SetUp());
        form_->panel(PanelId::Coordinates);   // the ring width is read from its box
        first_ = count() + 1;   // the new drawing's frame comes first
        group(ToolGroupId::Circles);
        ASSERT_EQ(ed().ToolGroup, ToolGroupId::Circles);
    }
    // The radius is derived from the two corners in Points[1] and Points[2]; Points[0] is the
    // centre.
    static int radiusOf(const ElementRecord& r) { return RadiusFromCorners(r.Points[1], r.Points[2]); }
    static double distance(WorldPoint a, WorldPoint b) { return PointDistance(a, b); }
    // The records this test drew, as the saved file holds them.
    std::vector<ElementRecord> savedDrawn() {
        // The check goes through the saved file, not the records in memory. The list counts from
        // 1, hence the inclusive loop, while the returned vector counts from 0: drawn[0] is record
        // first_.
        const ElementList saved = saveAndRead();
        EXPECT_EQ(saved.Count, count());
        std::vector<ElementRecord> out;
        for (int i = first_; i <= saved.Count; ++i) out.push_back(saved[i]);
        return out;
    }
    int first_ = 1;
};

TEST_F(CirclesWindowTest, CentreAndRadiusThenDiameter) {
    subTool(0);
    stroke({300, 300}, {360, 380});
    const WorldPoint c = world({300, 300}), onCircle = moved({360, 380});
    subTool(1);
    stroke({500, 300}, {600, 301});
    const WorldPoint a = world({500, 300}), b = moved({600, 301});
    expectNoGhost();
    shoot("circles-01-centre-diameter.png");
    const auto drawn = savedDrawn();
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].Kind, ElementKind::Circle);
    EXPECT_EQ(drawn[0].Points[0], c);
    EXPECT_EQ(radiusOf(drawn[0]), roundToLong(distance(c, onCircle)));
    // The halved difference is added to the first point, so integer division cuts toward that
    // point. From 100 to 103 gives 101, but from 103 to 100 gives 102; (a + b) / 2 would give 101
    // both ways.
    const WorldPoint mid{a.X + (b.X - a.X) / 2, a.Y + (b.Y - a.Y) / 2};
    EXPECT_EQ(drawn[1].Points[0], mid) << "the centre truncated toward the first point";
    // Measured from the truncated centre to the second point, which can differ slightly from half
    // the distance between a and b.
    EXPECT_EQ(radiusOf(drawn[1]), roundToLong(distance(mid, b)));
}

TEST_F(CirclesWindowTest, ANewCircleIsDrawnAndSavedInTheLineColour) {
    // The answer must be queued before the click, because the click is what asks for the colour.
    prompts_.colors.push_back(QColor(255, 0, 0));
    QTest::mouseClick(form_->ParamPanel.shzp1[4], Qt::LeftButton);   // 线条颜色
    // Record colours keep red in the low byte, so pure red is 255 here, while the same red in a
    // canvas pixel below is 0xFF0000.
    ASSERT_EQ(ed().CurrentLineColor, 255u);
    group(ToolGroupId::Circles);
    subTool(0);
    stroke({300, 300}, {360, 300});
    const WorldPoint c = world({300, 300});
    const auto drawn = savedDrawn();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].Kind, ElementKind::Circle);
    EXPECT_EQ(drawn[0].LineColor, 255u) << "red, as the line colour";
    // On the screen too: the outline's pixel at the right of the centre is red.
    const int r = radiusOf(drawn[0]);
    const QPoint onOutline = zarn_->View.transform().toPixel(WorldPoint{c.X + r, c.Y});
    const QImage img = canvasImage();
    int red = 0;
    // Five neighbouring pixels are tried because converting to pixels rounds and may miss the
    // outline by one or two. The mask drops the alpha byte before comparing.
    for (int dx = -2; dx <= 2; ++dx) red += (img.pixel(onOutline + QPoint(dx, 0)) & 0xFFFFFF) == 0xFF0000u ? 1 : 0;
    EXPECT_GT(red, 0) << "no red pixel on the circle's outline";
    shoot("circles-red.png");
}

TEST_F(CirclesWindowTest, ClickWithoutDragAddsNoCircle) {
    subTool(0);
    tap({300, 300});
    subTool(1);
    tap({400, 300});
    // first_ - 1 is the count taken in SetUp, so this says that neither tap added a record.
    EXPECT_EQ(count(), first_ - 1) << "no circle of radius 0";
    expectNoGhost();
}

TEST_F(CirclesWindowTest, ThreeClickedPoints) {
    subTool(2);
    const WorldPoint clicked[] = {world({300, 300}), world({500, 300}), world({400, 400})};
    tap({300, 300});
    tap({500, 300});
    EXPECT_EQ(count(), first_ - 1) << "two points are not a circle yet";
    tap({400, 400});
    expectNoGhost();
    const auto drawn = savedDrawn();
    ASSERT_EQ(drawn.size(), 1u);
    const ElementRecord& r = drawn[0];
    EXPECT_EQ(r.Kind, ElementKind::Circle);
    for (WorldPoint p : clicked)
        EXPECT_NEAR(distance(r.Points[0], p), radiusOf(r), 3) << "the circle runs through every clicked point";
}

TEST_F(CirclesWindowTest, ArcBentThroughItsHandle) {
    subTool(3);
    const WorldPoint left = world({300, 400}), right = world({500, 400});
    stroke({300, 400}, {500, 400});
    ASSERT_EQ(ed().DragPhase, 2) << "the half circle waits for its bend";
    // The handle exists once the first stroke has left the half circle waiting. It is kept in
    // world units and turned into a pixel for the second stroke.
    const QPoint h = px(ed().TrackPoints[5]);
    int red = 0;
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) red += (canvasImage().pixel(h + QPoint(dx, dy)) & 0xFFFFFF) == 0xFF0000u;
    EXPECT_GT(red, 0) << "the handle shows as a red dot";
    stroke(h, h + QPoint(0, 40), 40);   // pressed on the handle, dragged towards the chord
    expectNoGhost();
    shoot("circles-02-arc.png");
    const auto drawn = savedDrawn();
    ASSERT_EQ(drawn.size(), 1u);
    const ElementRecord& arc = drawn[0];
    EXPECT_EQ(arc.Kind, ElementKind::Arc);
    ASSERT_EQ(arc.PointCount(), 4);
    // The ends are stored right before left, the reverse of the order in which they were dragged.
    EXPECT_EQ(arc.Points[3], right) << "the ends stay where the diameter was";
    EXPECT_EQ(arc.Points[4], left);
    // The half circle's radius is half the chord, 100 pixels. With the handle at the top of the
    // arc, moving it 40 pixels down leaves a height of 60, and the circle through the same ends
    // has radius (100² + 60²) / (2 × 60), about 113 pixels.
    EXPECT_GT(radiusOf(arc), roundToLong(distance(left, right) / 2) + 100) << "bent flatter";
    EXPECT_NEAR(distance(arc.Points[0], arc.Points[3]), radiusOf(arc), 3);
}

TEST_F(CirclesWindowTest, EllipseStretchedByItsSideThenTurned) {
    subTool(4);
    const double diameter = distance(world({300, 400}), world({400, 400})), perPixel = zarn_->View.UnitsPerPixelX;
    stroke({300, 400}, {400, 400});
    ASSERT_EQ(ed().DragPhase, 4) << "the circle shows its side handles";
    const QPoint right = px(ed().Handles[5]);
    stroke(right, right + QPoint(60, 0));
    ASSERT_EQ(ed().DragPhase, 5) << "the stretched circle became an ellipse";
    // The handle has moved with the stretch, so its position is read again. In phase 5 dragging
    // the same handle turns the ellipse, where in phase 4 it stretched the circle.
    const QPoint side = px(ed().Handles[5]);
    stroke(side, side + QPoint(-30, -80));
    expectNoGhost();
    shoot("circles-03-ellipse.png");
    const auto drawn = savedDrawn();
    ASSERT_EQ(drawn.size(), 1u);
    const ElementRecord& e = drawn[0];
    EXPECT_EQ(e.Kind, ElementKind::Ellipse);
    ASSERT_EQ(e.PointCount(), 7);
    const double a = distance(e.Points[1], e.Points[4]) / 2;
    // Pulling one side out by 60 pixels lengthens the half axis by the full 60, from 50 to 110, so
    // the centre stays and the opposite side moves as well. The turn must not change this length.
    EXPECT_NEAR(a, diameter / 2 + 60 * perPixel, 60)
        << "the long axis grew with the side";
    // The stretched axis was level, so a height difference between its two ends can come only from
    // the turn.
    EXPECT_GT(std::abs(e.Points[1].Y - e.Points[4].Y), 100) << "and the ellipse was turned";
}

TEST_F(CirclesWindowTest, RingOfTheTypedWidth) {
    // Choosing the sub-tool asks for the width, so the answer has to be waiting before subTool(5).
    prompts_.inputs.push_back(QStringLiteral("2"));
    subTool(5);
    EXPECT_EQ(form_->TEX[5]->text(), QStringLiteral("2")) << "the ring width shows in TEX(5)";
    EXPECT_FALSE(form_->TEX[5]->isEnabled());
    stroke({400, 400}, {480, 400});
    expectNoGhost();
    const auto drawn = savedDrawn();
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].Points[0], drawn[1].Points[0]);
    // The outer circle is stored first. A typed width of 2 stands for 200 world units between the
    // radii.
    EXPECT_EQ(radiusOf(drawn[0]) - radiusOf(drawn[1]), 200);
    EXPECT_EQ(drawn[0].FillStyle, FillStyleCode::Transparent);
    EXPECT_EQ(drawn[1].FillStyle, FillStyleCode::Transparent);
}

TEST_F(CirclesWindowTest, ConcentricSeriesAroundOneCentre) {
    subTool(6);
    const WorldPoint centre = world({400, 400});
    stroke({400, 400}, {440, 400});
    stroke({700, 100}, {700, 140});   // the next circles keep the first centre
    stroke({700, 100}, {760, 140});
    expectNoGhost();
    shoot("circles-04-concentric.png");
    const auto drawn = savedDrawn();
    ASSERT_EQ(drawn.size(), 3u);
    for (const ElementRecord& r : drawn) EXPECT_EQ(r.Points[0], centre);
    // The first two strokes are both 40 pixels long, so the second circle is larger because its
    // radius is not taken from the length of its own stroke.
    EXPECT_LT(radiusOf(drawn[0]), radiusOf(drawn[1]));
}

TEST_F(CirclesWindowTest, OuterAndInnerTangentsOfTwoCircles) {
    subTool(0);
    stroke({300, 400}, {350, 400});
    stroke({600, 420}, {680, 420});
    subTool(7);
    tap({350, 400});
    // The question comes with the tap on the second circle, so its answer is queued between the
    // two taps.
    prompts_.answers.push_back(Answer::Yes);
    tap({680, 420});
    EXPECT_EQ(prompts_.shown.back().text, QStringLiteral("选择圆外切(Y),选择圆内切(N)"));
    // The second pair is picked on the tops of the circles: centre (600, 420) with radius 80 gives
    // (600, 340), and centre (300, 400) with radius 50 gives (300, 350).
    tap({600, 340});
    prompts_.answers.push_back(Answer::No);
    tap({300, 350});   // right to left: the same lines
    expectNoGhost();
    shoot("circles-05-tangents.png");
    const auto drawn = savedDrawn();
    // Two circles, two outer tangents from Yes and two inner ones from No.
    ASSERT_EQ(drawn.size(), 6u);
    const ElementRecord &A = drawn[0], &B = drawn[1];
    for (int k = 2; k < 6; ++k) {
        const ElementRecord& l = drawn[std::size_t(k)];
        ASSERT_EQ(l.Kind, ElementKind::Line);
        // Points[1] lies on the left circle and Points[2] on the right one, whichever circle was
        // picked first.
        const WorldPoint p = l.Points[1], q = l.Points[2];
        EXPECT_NEAR(distance(A.Points[0], p), radiusOf(A), 2) << "line " << k << " touches the left circle";
        EXPECT_NEAR(distance(B.Points[0], q), radiusOf(B), 2) << "and the right one";
        // A tangent is square to the radius at its point.
        const double dot = double(p.X - A.Points[0].X) * (q.X - p.X) + double(p.Y - A.Points[0].Y) * (q.Y - p.Y);
        // Dividing by both lengths turns the dot product into the cosine of the angle, so the
        // limit of 0.01 allows about 0.6 degrees whatever the size of the circles.
        EXPECT_NEAR(dot / (radiusOf(A) * distance(p, q)), 0, 0.01);
    }
}

TEST_F(CirclesWindowTest, TangentsOfCirclesTooCloseAreRefused) {
    subTool(0);
    stroke({300, 400}, {360, 400});
    // The centres are 100 pixels apart and the radii add up to 120, so the circles overlap and
    // have no inner tangents.
    stroke({400, 400}, {460, 400});
    subTool(7);
    tap({360, 400});
    prompts_.answers.push_back(Answer::No);
    tap({460, 400});
    EXPECT_EQ(prompts_.shown.back().text, QStringLiteral("2个圆必须离开距离!"));
    EXPECT_EQ(count(), first_ + 1) << "nothing but the two circles";
}

// --- the 圆的处理 menu ------------------------------------------------------------------

class CircleMenuWindowTest : public CirclesWindowTest {
protected:
    QMenu* drawMenu() { return qobject_cast<QMenu*>(form_->gtggg->parentWidget()); }
    // The 绘图 menu opens, then its 圆的处理 submenu.
    void openMenus() {
        // Emitting the signal runs the handlers that refresh the menu without putting a popup on
        // the screen. The outer menu comes first, as it would for a user.
        emit drawMenu()->aboutToShow();
        emit form_->gtggg->aboutToShow();
    }
};

TEST_F(CircleMenuWindowTest, OfferedWithACircleSelectedAndEachCommandUndoneAtOnce) {
    subTool(0);
    stroke({400, 400}, {480, 400});
    const int circle = count();
    emit drawMenu()->aboutToShow();
    EXPECT_FALSE(form_->gtggg->isEnabled()) << "not with the circles tool";
    group(ToolGroupId::Select);
    // The tap lands on the outline, 80 pixels right of the centre.
    tap({480, 400});
    ASSERT_EQ(ed().Selection.Count, 1);
    openMenus();
    EXPECT_TRUE(form_->gtggg->isEnabled());
    EXPECT_TRUE(form_->gtgggItems[0]->isEnabled()) << "填充 while the circle is unfilled";

    form_->gtgggItems[0]->trigger();   // 填充
    EXPECT_EQ(rec(circle).FillStyle, FillStyleCode::Solid);
    shoot("circles-06-menu-filled.png");
    undo();
    EXPECT_EQ(rec(circle).FillStyle, FillStyleCode::Transparent) << "one Ctrl+Z takes the fill back";

    group(ToolGroupId::Select);
    tap({480, 400});
    form_->gtgggItems[4]->trigger();   // 圆内添加内接矩形
    // New records go after the existing ones, so the index in circle stays valid through the whole
    // test.
    ASSERT_EQ(count(), circle + 1);
    EXPECT_EQ(rec(count()).Kind, ElementKind::Box);
    group(ToolGroupId::Select);
    tap({480, 400});
    form_->gtgggItems[2]->trigger();   // 圆内添加同心圆
    ASSERT_EQ(count(), circle + 2);
    EXPECT_EQ(rec(count()).Points[0], rec(circle).Points[0]);
    expectNoGhost();
    shoot("circles-07-menu-square-concentric.png");
    // Saving here also shows that a save keeps the undo history: both commands are still taken
    // back afterwards, last one first.
    const ElementList saved = saveAndRead();
    EXPECT_EQ(saved.Count, circle + 2);
    undo();
    EXPECT_EQ(count(), circle + 1) << "the concentric circle goes";
    undo();
    EXPECT_EQ(count(), circle) << "then the square";

    group(ToolGroupId::Select);
    tap({480, 400});
    form_->gtgggItems[3]->trigger();   // 圆内添加圆环并填充
    EXPECT_GT(count(), circle);
    group(ToolGroupId::Select);
    tap({480, 400});
    // trigger() does nothing on a disabled action, so the menus are refreshed for the new
    // selection before the command is called.
    openMenus();
    form_->gtgggItems[1]->trigger();   // 撤消圆填充
    EXPECT_EQ(rec(circle).FillStyle, FillStyleCode::Transparent);
}

}  // namespace
