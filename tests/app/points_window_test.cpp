// Invariant: every command of the points tool group that the window offers works from the
// palette with the mouse: equal-division and key points (picked or in a window) become
// green snap points and light the snap button, lines and half circles are built between two
// snap points and saved as such, clicks off the snap points or on the same one twice build
// nothing, the snap button empties the list, and a list that would overflow says so in the
// message line.
#include "points_edit_window_fixture.h"

#include <QLabel>

namespace {

WorldPoint along(WorldPoint a, WorldPoint b, double t) {
    return {roundToLong(a.X + t * (double(b.X) - a.X)), roundToLong(a.Y + t * (double(b.Y) - a.Y))};
}

class PointsWindow : public PointsEditWindow {
protected:
    // A straight line drawn with the lines tool between two canvas pixels.
    ElementRecord lineAt(QPoint a, QPoint b) {
        group(ToolGroupId::Lines);
        subTool(0);
        const int before = count();
        drag(a, b);
        EXPECT_EQ(count(), before + 1);
        return last();
    }
    bool isGreen(WorldPoint p) { return pixel(p) == 0x00FF00u; }
};

TEST_F(PointsWindow, DivisionPointsThenALineBetweenTwoOfThem) {
    clearCanvas();
    const ElementRecord L = lineAt({100, 100}, {500, 100});
    group(ToolGroupId::Points);
    prompts_.inputs.push_back(QStringLiteral("4"));
    subTool(1);
    ASSERT_TRUE(prompts_.texts().contains(QStringLiteral("等分份数在 0-360 之间,不能有小数")));
    clickAt(along(L.Points[1], L.Points[2], 0.5));
    EXPECT_TRUE(snapButtonPressed());
    for (double t : {0.0, 0.25, 0.5, 0.75, 1.0}) EXPECT_TRUE(isGreen(along(L.Points[1], L.Points[2], t))) << t;
    EXPECT_FALSE(isGreen(along(L.Points[1], L.Points[2], 0.375)));
    shoot("18-points-01-divided.png");

    subTool(3);
    const int before = count();
    clickAt(along(L.Points[1], L.Points[2], 0.25));
    clickAt(along(L.Points[1], L.Points[2], 0.25));   // the same snap point again: ignored
    click({300, 300});                                  // no snap point: ignored
    EXPECT_EQ(count(), before);
    clickAt(along(L.Points[1], L.Points[2], 0.75));
    ASSERT_EQ(count(), before + 1);
    EXPECT_TRUE(onlyThePageShown());
    const std::vector<ElementRecord> file = saved();
    ASSERT_EQ(int(file.size()), before + 1);
    const ElementRecord& between = file.back();
    EXPECT_EQ(between.Kind, ElementKind::Line);
    ASSERT_EQ(between.PointCount(), 2);
    EXPECT_LE(PointDistance(between.Points[1], along(L.Points[1], L.Points[2], 0.25)), 1);
    EXPECT_LE(PointDistance(between.Points[2], along(L.Points[1], L.Points[2], 0.75)), 1);
    shoot("18-points-02-line-between.png");
}

TEST_F(PointsWindow, HalfCirclesRunCounterClockwiseFromTheFirstSnapPoint) {
    clearCanvas();
    const ElementRecord L = lineAt({150, 160}, {450, 160});
    group(ToolGroupId::Points);
    subTool(2);
    clickAt(along(L.Points[1], L.Points[2], 0.3));
    ASSERT_TRUE(snapButtonPressed());
    subTool(5);
    const WorldPoint a = L.Points[1], b = L.Points[2], c = MidPoint(a, b);
    clickAt(a);
    clickAt(b);
    clickAt(b);
    clickAt(a);
    ASSERT_EQ(count(), 3);
    const std::vector<ElementRecord> file = saved();
    ASSERT_EQ(file.size(), std::size_t(3));
    const int r = int(vbRound(double(roundToLong(PointDistance(a, b))) / 2));
    for (int k : {1, 2}) {
        const ElementRecord& arc = file[std::size_t(k)];
        EXPECT_EQ(arc.Kind, ElementKind::Arc);
        ASSERT_EQ(arc.PointCount(), 4);
        EXPECT_EQ(arc.Points[0], c);
        EXPECT_EQ(arc.Points[1], (WorldPoint{c.X - r, c.Y + r}));
        EXPECT_EQ(arc.Points[2], (WorldPoint{c.X + r, c.Y - r}));
    }
    EXPECT_EQ(file[1].Points[3], a) << "from the first point picked";
    EXPECT_EQ(file[1].Points[4], b);
    EXPECT_EQ(file[2].Points[3], b) << "picked the other way round: the other half";
    EXPECT_EQ(file[2].Points[4], a);
    EXPECT_TRUE(onlyThePageShown());
    shoot("18-points-03-half-circles.png");
}

TEST_F(PointsWindow, KeyPointsOfAWindowAndTheSnapButtonEmptiesThem) {
    clearCanvas();
    const ElementRecord L1 = lineAt({100, 60}, {400, 60});
    const ElementRecord L2 = lineAt({100, 220}, {400, 220});
    group(ToolGroupId::Points);
    subTool(2);
    drag({500, 300}, {60, 20});   // a window around both lines
    EXPECT_TRUE(snapButtonPressed());
    for (WorldPoint p : {L1.Points[1], L1.Points[2], L2.Points[1], L2.Points[2]}) EXPECT_TRUE(isGreen(p));
    EXPECT_TRUE(isGreen(MidPoint(L1.Points[1], L2.Points[2]))) << "the window's centre";
    EXPECT_TRUE(onlyThePageShown()) << "no band left";
    shoot("18-points-04-window-key-points.png");

    snapButton();
    EXPECT_FALSE(snapButtonPressed());
    EXPECT_FALSE(isGreen(MidPoint(L1.Points[1], L2.Points[2])));
    EXPECT_FALSE(isGreen(L1.Points[2]));
    // Shapes between snap points need snap points: with none the palette collects some first.
    subTool(3);
    EXPECT_TRUE(form_->SRB3[2]->isChecked());
    shoot("18-points-05-snap-off.png");
}

TEST_F(PointsWindow, AnOverflowingSnapListIsSaidInTheMessageLine) {
    clearCanvas();
    const ElementRecord L1 = lineAt({100, 60}, {500, 60});
    const ElementRecord L2 = lineAt({100, 220}, {500, 220});
    group(ToolGroupId::Points);
    prompts_.inputs.push_back(QStringLiteral("360"));
    subTool(1);
    clickAt(along(L1.Points[1], L1.Points[2], 0.5));
    EXPECT_TRUE(form_->Label22->text().isEmpty() || !form_->Label22->text().startsWith(QStringLiteral("捕捉点已满")));
    prompts_.inputs.push_back(QStringLiteral("50"));
    subTool(2);
    subTool(1);
    clickAt(along(L2.Points[1], L2.Points[2], 0.5));
    EXPECT_EQ(form_->Label22->text(), QStringLiteral("捕捉点已满400个:原有的361个捕捉点已清除,现为新的51个"));
    EXPECT_FALSE(isGreen(along(L1.Points[1], L1.Points[2], 0.5))) << "the old points are gone from the canvas too";
    EXPECT_TRUE(isGreen(along(L2.Points[1], L2.Points[2], 0.5)));
    shoot("18-points-06-overflow.png");
}

}  // namespace
