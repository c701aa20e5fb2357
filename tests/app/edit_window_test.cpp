// Invariant: every grip and vertex edit of the edit tool group that the window offers is
// reached with the mouse, shows its grips, writes the reshaped element back at the finish
// (Enter or a double-click) so that the saved drawing holds it, and is taken back whole by
// one Ctrl+Z. A composite is never edited piece by piece.
#include "points_edit_window_fixture.h"

#include <QLabel>

namespace {

class EditWindow : public PointsEditWindow {
protected:
    // Snap points at both ends of a line drawn between two pixels; returns the line.
    ElementRecord snapLine(QPoint a, QPoint b) {
        group(ToolGroupId::Lines);
        drag(a, b);
        const ElementRecord line = last();
        group(ToolGroupId::Points);
        subTool(2);
        clickAt(MidPoint(line.Points[1], line.Points[2]));
        return line;
    }
    // A points-tool shape (sub-tool 4 circle, 5 half circle) on the diameter a..b.
    ElementRecord shapeOn(int subToolIndex, WorldPoint a, WorldPoint b) {
        subTool(subToolIndex);
        clickAt(a);
        clickAt(b);
        return last();
    }
    // A red grip dot at p (dots are a few pixels wide; a pixel either side is allowed).
    bool isRed(WorldPoint p) {
        const QImage img = canvasImage();
        const QPoint at = px(p);
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if ((img.pixel(at + QPoint(dx, dy)) & 0xFFFFFF) == 0xFF0000u) return true;
        return false;
    }
};

TEST_F(EditWindow, CircleFollowsItsSideGripAndOneUndoTakesItBack) {
    clearCanvas();
    const ElementRecord line = snapLine({200, 60}, {200, 260});
    const ElementRecord circle = shapeOn(4, line.Points[1], line.Points[2]);
    ASSERT_EQ(circle.Kind, ElementKind::Circle);
    snapButton();   // snapping off: the circle's side points are no snap points any more
    group(ToolGroupId::Edit);
    subTool(2);
    const WorldPoint c = circle.Points[0];
    const int r = (circle.Points[2].X - circle.Points[1].X) / 2;
    clickAt({c.X - r, c.Y});   // on the circle's left
    EXPECT_TRUE(isRed({c.X + r, c.Y})) << "the side grips are shown";
    shoot("18-edit-01-circle-grips.png");
    const QPoint to = px({c.X + r, c.Y}) + QPoint(40, 0);
    fineDrag(px({c.X + r, c.Y}), to, [this] {
        EXPECT_TRUE(form_->Label5[0]->text().startsWith(QStringLiteral("R="))) << form_->Label5[0]->text().toStdString();
    });
    doubleClick({700, 300});   // the finish, away from every element
    const std::vector<ElementRecord> file = saved();
    ASSERT_EQ(file.size(), std::size_t(2));
    const ElementRecord& grown = file[1];
    EXPECT_EQ(grown.Points[0], c) << "the centre stays";
    EXPECT_NEAR((grown.Points[2].X - grown.Points[1].X) / 2.0, PointDistance(c, world(to)), 15);
    EXPECT_EQ(grown.Points[1].Y - grown.Points[2].Y, grown.Points[2].X - grown.Points[1].X) << "still round";
    EXPECT_TRUE(onlyThePageShown());
    shoot("18-edit-02-circle-grown.png");
    undo();
    EXPECT_EQ(page()[2], circle);
    EXPECT_EQ(count(), 2);
}

TEST_F(EditWindow, ArcEndAndMiddleGripsReshapeItAsOneStep) {
    clearCanvas();
    const ElementRecord line = snapLine({150, 230}, {450, 230});
    const ElementRecord arc = shapeOn(5, line.Points[2], line.Points[1]);   // the upper half
    ASSERT_EQ(arc.Kind, ElementKind::Arc);
    snapButton();
    group(ToolGroupId::Edit);
    subTool(3);
    const WorldPoint c = arc.Points[0];
    const int r = (arc.Points[2].X - arc.Points[1].X) / 2;
    clickAt({c.X, c.Y + r});   // the top of the arc
    EXPECT_TRUE(isRed(arc.Points[3]));
    EXPECT_TRUE(isRed(arc.Points[4]));
    EXPECT_TRUE(isRed({c.X, c.Y + r})) << "the middle grip";
    shoot("18-edit-03-arc-grips.png");
    // The end grip at the left end walks a quarter turn down along the circle.
    const QPoint endTo = px({c.X, c.Y - r});
    fineDrag(px(arc.Points[4]), endTo);
    shoot("18-edit-04-arc-end-moved.png");
    const ElementRecord afterEnd = editing_->context().doc.WorkElement;
    EXPECT_LE(PointDistance(afterEnd.Points[4], {c.X, c.Y - r}), 2 * zarn_->View.UnitsPerPixelX);
    enter();
    std::vector<ElementRecord> file = saved();
    ASSERT_EQ(file.size(), std::size_t(2));
    EXPECT_EQ(file[1].Points[3], arc.Points[3]) << "the start stays";
    EXPECT_NEAR(PointDistance(file[1].Points[4], {c.X, c.Y - r}), 0, 3 * zarn_->View.UnitsPerPixelX);
    EXPECT_NEAR(PointDistance(file[1].Points[0], file[1].Points[4]), r, 3) << "on the same circle";
    shoot("18-edit-05-arc-three-quarters.png");
    undo();
    EXPECT_EQ(page()[2], arc);

    // The middle grip pulled towards the chord flattens the arc; its ends stay.
    group(ToolGroupId::Edit);
    subTool(3);
    clickAt({c.X, c.Y + r});
    fineDrag(px({c.X, c.Y + r}), px({c.X, c.Y + r}) + QPoint(0, 60), [this] {
        EXPECT_TRUE(form_->Label5[0]->text().startsWith(QStringLiteral("R="))) << form_->Label5[0]->text().toStdString();
    });
    enter();
    file = saved();
    const ElementRecord& flat = file[1];
    EXPECT_EQ(flat.Points[3], arc.Points[3]);
    EXPECT_EQ(flat.Points[4], arc.Points[4]);
    EXPECT_GT(PointDistance(flat.Points[0], flat.Points[3]), r + 10) << "a larger radius";
    EXPECT_LT(flat.Points[0].Y, c.Y) << "its centre moved away from the bend";
    EXPECT_TRUE(onlyThePageShown());
    shoot("18-edit-06-arc-flattened.png");
    undo();
    EXPECT_EQ(page()[2], arc);
}

TEST_F(EditWindow, BoxCarriesItsClosingVertexAClosedPolylineDoesNot) {
    clearCanvas();
    // Inside the view an opened drawing shows.
    const WorldPoint a{52000, 66000}, b{56000, 62000};
    ElementRecord box;
    box.Kind = ElementKind::Box;
    box.LineWidth = 10;
    box.FillStyle = FillStyleCode::Transparent;
    box.Points = {a, a, {b.X, a.Y}, b, {a.X, b.Y}, a};
    const WorldPoint p{60000, 66000}, q{64000, 66000}, t{64000, 62000};
    ElementRecord polyline = box;
    polyline.Kind = ElementKind::Line;
    polyline.Points = {p, p, q, t, p};
    ASSERT_NO_FATAL_FAILURE(openDrawingWith({box, polyline}));
    box = page()[1];
    polyline = page()[2];

    group(ToolGroupId::Edit);
    clickAt(MidPoint(box.Points[1], box.Points[2]));
    shoot("18-edit-07-box-vertices.png");
    const QPoint boxTo = px(a) + QPoint(-30, -20);
    fineDrag(px(a), boxTo);
    enter();
    clickAt(MidPoint(p, q));
    const QPoint lineTo = px(p) + QPoint(-30, -20);
    fineDrag(px(p), lineTo);
    enter();
    const std::vector<ElementRecord> file = saved();
    ASSERT_EQ(file.size(), std::size_t(2));
    EXPECT_LE(PointDistance(file[0].Points[1], world(boxTo)), 10);
    EXPECT_EQ(file[0].Points[5], file[0].Points[1]) << "the box stays closed";
    EXPECT_LE(PointDistance(file[1].Points[1], world(lineTo)), 10);
    EXPECT_EQ(file[1].Points[4], p) << "the polyline's last vertex stays";
    EXPECT_TRUE(onlyThePageShown());
    shoot("18-edit-08-box-and-polyline.png");
    undo();
    EXPECT_EQ(page()[2], polyline);
    undo();
    EXPECT_EQ(page()[1], box);
}

// A curve of two cubic pieces: anchors 1, 4, 7 with their control points between.
ElementRecord curveThrough(WorldPoint a, WorldPoint b, WorldPoint c) {
    ElementRecord r;
    r.Kind = ElementKind::Curve;
    r.LineWidth = 10;
    r.FillStyle = FillStyleCode::Transparent;
    const auto third = [](WorldPoint p, WorldPoint q, int k) {
        return WorldPoint{p.X + (q.X - p.X) * k / 3, p.Y + (q.Y - p.Y) * k / 3};
    };
    r.Points = {a, a, third(a, b, 1), third(a, b, 2), b, third(b, c, 1), third(b, c, 2), c};
    return r;
}

TEST_F(EditWindow, CurvePointsFollowTheDragAndComeBackWithOneUndo) {
    clearCanvas();
    const WorldPoint a{52000, 58000}, b{57000, 64000}, c{62000, 58000};
    ASSERT_NO_FATAL_FAILURE(openDrawingWith({curveThrough(a, b, c)}));
    const ElementRecord curve = page()[1];
    group(ToolGroupId::Edit);
    subTool(5);
    clickAt(curve.Points[4]);
    EXPECT_TRUE(isRed(curve.Points[7])) << "its points are marked";
    shoot("18-edit-09-curve-points.png");
    const QPoint to = px(b) + QPoint(0, -60);
    fineDrag(px(b), to);
    shoot("18-edit-10-curve-dragged.png");
    enter();
    const std::vector<ElementRecord> file = saved();
    ASSERT_EQ(file.size(), std::size_t(1));
    EXPECT_LE(PointDistance(file[0].Points[4], world(to)), 10);
    for (int i : {1, 2, 3, 5, 6, 7}) EXPECT_EQ(file[0].Points[std::size_t(i)], curve.Points[std::size_t(i)]);
    EXPECT_TRUE(onlyThePageShown());
    undo();
    EXPECT_EQ(page()[1], curve);
}

TEST_F(EditWindow, ACompositeIsNeverEditedPieceByPiece) {
    clearCanvas();
    const WorldPoint a{52000, 62000}, b{60000, 62000};
    ElementRecord head;
    head.Kind = ElementKind::TemplateHead;
    head.Text = QStringLiteral("杆,");
    head.LineStyle = 2;
    head.Points = {a, a, b};
    head.Box = {a.X, a.Y, b.X, b.Y};
    ElementRecord member;
    member.Kind = ElementKind::Line;
    member.LineWidth = 10;
    member.FillStyle = FillStyleCode::Transparent;
    member.Points = {a, a, b};
    ASSERT_NO_FATAL_FAILURE(openDrawingWith({head, member}));
    const std::vector<ElementRecord> before = onPage();
    group(ToolGroupId::Edit);
    clickAt(MidPoint(a, b));
    fineDrag(px(a), px(a) + QPoint(0, 50));
    enter();
    EXPECT_EQ(saved(), before);
    EXPECT_TRUE(onlyThePageShown());
}

TEST_F(EditWindow, NewPointSymbolFramesTheWindowItTakes) {
    clearCanvas();
    group(ToolGroupId::Lines);
    drag({200, 100}, {400, 100});
    drag({200, 200}, {400, 200});
    const ElementRecord L1 = page()[1], L2 = page()[2];
    group(ToolGroupId::Edit);
    subTool(7);
    drag({450, 250}, {150, 50});
    const WorldPoint leftMiddle{L1.Points[1].X, (L1.Points[1].Y + L2.Points[1].Y) / 2};
    EXPECT_EQ(pixel(leftMiddle), 0xFF0000u) << "the frame of what the window took";
    shoot("18-edit-11-point-symbol-frame.png");
}

}  // namespace
