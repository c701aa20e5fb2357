// Invariant: on the real main window, every reachable sub-tool of the dimensions palette
// button annotates with real mouse events and the answers of its boxes: linear dimensions
// stretched from the shipped length templates (the short variant below 5 mm), radius and
// diameter dimensions, angle dimensions of two lines and of an arc, single, double and arc
// leaders, and the wave-and-leaf mark; each is saved as one group with one new group number
// and ObjectCode 0, led by a head naming it, and no preview is left on the canvas.
#include "drawing_window_fixture.h"

#include "common/vb_numeric.h"
#include "editing/editing_state.h"

#include <cmath>

namespace {

// Tests here address records by their offset from frame_, because the new drawing is not assumed
// to start empty. Record indices run from 1, and the group number expected for a mark is the index
// of its first record minus one: a mark starting at record frame_ + 2 carries number frame_ + 1.
class DimensionsWindowTest : public DrawingWindowTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(DrawingWindowTest::SetUp());
        // Taken after the base SetUp has opened the drawing, so whatever it already holds is
        // counted out of every later expectation.
        frame_ = count();
    }
    // Sub-tool 5 is not pressed because the palette already starts on it, and pressing it asks two
    // arrow questions that would need scripted answers.
    void dimensions(int sub) {
        group(ToolGroupId::Dimensions);
        if (sub != 5) subTool(sub);
    }
    // The records the drawing holds after the frame and what the test drew itself, as saved.
    std::vector<ElementRecord> savedFrom(int first) {
        // Saves through the window and reads the file back, so the checks see what was written
        // rather than what is in memory. The list counts from 1, while the returned vector starts
        // at 0 with record `first`.
        const ElementList saved = saveAndRead();
        EXPECT_EQ(saved.Count, count());
        std::vector<ElementRecord> out;
        for (int i = first; i <= saved.Count; ++i) out.push_back(saved[i]);
        return out;
    }
    // An empty group passes without a single check, so callers also need to pin the number of
    // records or look at one of them.
    static void expectOneGroup(const std::vector<ElementRecord>& g, int groupNo) {
        for (const ElementRecord& r : g) {
            EXPECT_EQ(r.GroupNo, groupNo);
            EXPECT_EQ(r.ObjectCode, 0);
        }
    }
    static QStringList textsOf(const std::vector<ElementRecord>& g) {
        QStringList t;
        for (const ElementRecord& r : g)
            if (r.Kind == ElementKind::Text) t << r.Text;
        return t;
    }
    static int countKind(const std::vector<ElementRecord>& g, int kind) {
        return int(std::count_if(g.begin(), g.end(), [kind](const ElementRecord& r) { return r.Kind == kind; }));
    }
    // A world unit is a hundredth of a millimetre on the sheet, so dividing by 100 gives
    // millimetres and the scale turns them into real size. With a DrawingScale of 500, 1000 units
    // are 10 mm and read 5000.
    QString scaled(double units) const { return numberText(zarn_->View.DrawingScale * units / 100); }
    int frame_ = 0;
};

TEST_F(DimensionsWindowTest, LengthFromTheShippedTemplateLongAndShort) {
    drawLine({200, 500}, {700, 500});
    const ElementRecord line = rec(count());
    dimensions(2);
    // Seven records in the template explain the later counts: each length dimension adds seven,
    // its head included.
    ASSERT_EQ(ed().PlaceBuffer.Count, 7) << "the length templates' first file is loaded";
    prompts_.inputs.push_back(QStringLiteral("8"));
    // The expected ends go to pixels and back, since a click can only name a whole pixel and the
    // result may differ slightly from the line's own points.
    const QPoint p1 = px(line.Points[1]), p2 = px(line.Points[2]);
    const WorldPoint e1 = world(p1), e2 = world(p2);
    tap(p1);
    tap(p2);
    EXPECT_EQ(prompts_.shown.back().title, QStringLiteral("请确定标注与选择的元素距离!"));
    // The drawn line is record frame_ + 1, so the dimension's head follows at frame_ + 2 and its
    // seven records end at first + 6.
    const int first = frame_ + 2;
    ASSERT_EQ(count(), first + 6);
    // A short one: under 5 mm the "c" template with its arrowheads outside.
    const WorldPoint a = world({300, 650}), b = world({317, 650});
    prompts_.inputs.push_back(QStringLiteral("5"));
    tap({300, 650});
    tap({317, 650});
    ASSERT_EQ(count(), first + 13);
    // The check repaints the page after comparing, so it has to come before anything else that
    // redraws; the screenshot that follows shows the repainted page.
    expectNoGhost();
    shoot("dimensions-01-length.png");

    const auto saved = savedFrom(first);
    // The first seven records are the long dimension and the other seven the short one.
    const std::vector<ElementRecord> longOne(saved.begin(), saved.begin() + 7), shortOne(saved.begin() + 7, saved.end());
    expectOneGroup(longOne, first - 1);
    expectOneGroup(shortOne, first + 6);
    EXPECT_EQ(longOne[0].Kind, ElementKind::AnnotationHead);
    EXPECT_EQ(longOne[0].Text, QStringLiteral("尺寸标注"));
    EXPECT_EQ(longOne[0].AuxValue, AuxVariant(QStringLiteral("长")));
    EXPECT_EQ(longOne[0].LineStyle, 7);
    EXPECT_EQ(longOne[0].Points[3], e1) << "from the first clicked point";
    EXPECT_EQ(longOne[0].Points[4], e2) << "to the second";
    // The distance is rounded to whole world units before it is scaled; scaling first could give a
    // different text.
    EXPECT_EQ(textsOf(longOne), QStringList{scaled(roundToLong(PointDistance(e1, e2)))});
    EXPECT_EQ(shortOne[0].Text, QStringLiteral("尺寸标注c"));
    EXPECT_EQ(shortOne[0].AuxValue, AuxVariant(QStringLiteral("长")));
    EXPECT_EQ(textsOf(shortOne), QStringList{scaled(roundToLong(PointDistance(a, b)))});
}

TEST_F(DimensionsWindowTest, CancelledDistanceAddsNothing) {
    drawLine({200, 500}, {700, 500});
    dimensions(2);
    // An empty optional plays the user cancelling the distance box.
    prompts_.inputs.push_back(std::nullopt);
    tap({200, 500});
    tap({700, 500});
    // Only the line drawn at the start has been added.
    EXPECT_EQ(count(), frame_ + 1);
    EXPECT_EQ(zarn_->Settings.InputDefaults[4], QStringLiteral("5")) << "the stored distance starts again at 5";
    expectNoGhost();
}

TEST_F(DimensionsWindowTest, WidthAndHeightOfASelectedRectangle) {
    drawRectangle({300, 300}, {600, 450});
    const BoxRect box = rec(count()).Box;
    dimensions(1);
    // Answers to questions and texts for input boxes wait in separate queues, so both are filled
    // before the click that uses them.
    prompts_.answers.push_back(Answer::Yes);
    prompts_.inputs.push_back(QStringLiteral("5"));
    tap(px({(box.Left + box.Right) / 2, box.Top}));
    // The width-or-height question comes before the distance box, which makes it the last but one
    // prompt shown.
    EXPECT_EQ(prompts_.shown[prompts_.shown.size() - 2].text, QStringLiteral("选择水平标注(Y),垂直标注(N)"));
    const int widthHead = frame_ + 2;
    ASSERT_GT(count(), widthHead);
    prompts_.answers.push_back(Answer::No);
    prompts_.inputs.push_back(QStringLiteral("5"));
    tap(px({box.Right, (box.Top + box.Bottom) / 2}));   // the rectangle's angle-snapped corner decides where it is
    expectNoGhost();
    shoot("dimensions-02-width-height.png");
    const auto saved = savedFrom(widthHead);
    ASSERT_EQ(saved.size(), 14u);
    EXPECT_EQ(saved[0].AuxValue, AuxVariant(QStringLiteral("宽")));
    EXPECT_EQ(textsOf({saved.begin(), saved.begin() + 7}), QStringList{scaled(box.Right - box.Left)});
    EXPECT_EQ(saved[7].AuxValue, AuxVariant(QStringLiteral("高")));
    // World Y grows upwards, so the height is Top minus Bottom.
    EXPECT_EQ(textsOf({saved.begin() + 7, saved.end()}), QStringList{scaled(box.Top - box.Bottom)});
}

TEST_F(DimensionsWindowTest, RadiusFromOutsideAndDiameterFromInside) {
    group(ToolGroupId::Circles);
    subTool(0);
    stroke({400, 400}, {500, 400});
    const ElementRecord circle = rec(count());
    const int r = RadiusFromCorners(circle.Points[1], circle.Points[2]);
    // Arrowheads follow the leader's style: double arrows.
    dimensions(7);
    // No and then Yes select double straight arrows, arrowStyle 7. Both answers must be queued
    // before sub-tool 5 is pressed, as that press asks for them.
    prompts_.answers.push_back(Answer::No);    // 双箭头
    prompts_.answers.push_back(Answer::Yes);   // 直线箭头
    subTool(5);
    subTool(3);
    prompts_.answers.push_back(Answer::Yes);
    tap({500, 400});
    EXPECT_EQ(prompts_.shown.back().text, QStringLiteral("选择半径(Y),选择直径(N)"));
    // The circle has its centre at pixel (400, 400) and a radius of 100 pixels. This stroke starts
    // about 126 pixels from the centre, outside it; the diameter's stroke below starts 20 pixels
    // from the centre, inside.
    stroke({520, 360}, {560, 330});
    // Noted between the two marks, because the number of records in a radius dimension is not
    // fixed here.
    const int diameterFirst = count() + 1;
    prompts_.answers.push_back(Answer::No);
    tap({300, 400});
    stroke({420, 400}, {440, 420});
    expectNoGhost();
    shoot("dimensions-03-radius-diameter.png");
    const auto saved = savedFrom(frame_ + 2);
    // saved[0] is record frame_ + 2, so the split lies at diameterFirst - frame_ - 2. With frame_
    // 10 and diameterFirst 16, the radius takes the first four entries.
    const std::vector<ElementRecord> radius(saved.begin(), saved.begin() + (diameterFirst - frame_ - 2));
    const std::vector<ElementRecord> diameter(saved.begin() + (diameterFirst - frame_ - 2), saved.end());
    EXPECT_EQ(radius[0].Kind, ElementKind::AnnotationHead);
    EXPECT_EQ(radius[0].Text, QStringLiteral("R"));
    EXPECT_EQ(textsOf(radius), QStringList{QStringLiteral("R") + scaled(r)});
    expectOneGroup(radius, frame_ + 1);
    EXPECT_EQ(diameter[0].Text, QStringLiteral("Φ"));
    EXPECT_EQ(textsOf(diameter), QStringList{QStringLiteral("Φ") + scaled(2 * r)});
    EXPECT_EQ(countKind(diameter, ElementKind::Box), 2) << "a diameter from inside has both arrowheads";
    const ElementRecord& through = diameter[1];
    // A chord reaches the length of 2r only through the centre, so its length alone proves the
    // position; 3 units are left for rounding.
    EXPECT_NEAR(PointDistance(through.Points[1], through.Points[2]), 2 * r, 3) << "the line runs through the centre";
    expectOneGroup(diameter, diameterFirst - 1);
}

TEST_F(DimensionsWindowTest, AngleOfTwoLinesAndOfAnArc) {
    drawLine({300, 600}, {700, 600});
    drawLine({300, 600}, {300, 250});
    dimensions(4);
    prompts_.inputs.push_back(QStringLiteral("10"));
    tap({600, 600});
    tap({300, 350});
    EXPECT_EQ(prompts_.shown.back().text, QStringLiteral("距离为-时,为选择大角\n距离(MM):"));
    const int second = count() + 1;
    // The same two lines with a negative distance give the reflex angle, 360 - 90 = 270 degrees.
    prompts_.inputs.push_back(QStringLiteral("-10"));
    tap({650, 600});
    tap({300, 300});
    drawLine({800, 200}, {900, 200});
    drawLine({800, 250}, {900, 250});
    dimensions(4);
    prompts_.inputs.push_back(QStringLiteral("10"));
    tap({850, 200});
    tap({850, 250});
    EXPECT_EQ(prompts_.shown.back().text, QStringLiteral("平行线，无角"));
    // Counts the two parallel lines but no dimension, so the large angle's last record is
    // parallelEnd - 2.
    const int parallelEnd = count();
    group(ToolGroupId::Circles);
    subTool(3);
    stroke({800, 600}, {1000, 600});
    tap({900, 900 - 400});   // the half circle as it is
    const int arcAngle = count() + 1;
    dimensions(4);
    prompts_.inputs.push_back(QStringLiteral("5"));
    // The arc is still the last record, as choosing the tool adds none. The click goes one pixel
    // above one of its end points.
    tap(px(rec(count()).Points[3]) + QPoint(0, -1));
    expectNoGhost();
    shoot("dimensions-04-angles.png");

    // Two lines were drawn first, so saved[0] is record frame_ + 3.
    const auto saved = savedFrom(frame_ + 3);
    const std::vector<ElementRecord> right(saved.begin(), saved.begin() + (second - frame_ - 3));
    EXPECT_EQ(right[0].Text, QStringLiteral("角"));
    // The head's LineStyle holds the number of records in its group, the head included.
    EXPECT_EQ(right[0].LineStyle, int(right.size()));
    EXPECT_EQ(textsOf(right), QStringList{QStringLiteral("90°")});
    const ElementRecord& arc = right[1];
    EXPECT_EQ(arc.Kind, ElementKind::Arc);
    // The 10 mm typed into the distance box becomes the arc's radius, 1000 world units.
    EXPECT_EQ(RadiusFromCorners(arc.Points[1], arc.Points[2]), 1000);
    EXPECT_EQ(countKind(right, ElementKind::Box), 2) << "arrowheads at both ends";
    // The end is one past record parallelEnd - 2. With frame_ 10, second 20 and parallelEnd 28,
    // entries 7 to 13 are taken, which are records 20 to 26.
    const std::vector<ElementRecord> large(saved.begin() + (second - frame_ - 3), saved.begin() + (parallelEnd - 2 - frame_ - 2));
    EXPECT_EQ(textsOf(large), QStringList{QStringLiteral("270°")});
    const std::vector<ElementRecord> ofArc(saved.begin() + (arcAngle - frame_ - 3), saved.end());
    ASSERT_FALSE(ofArc.empty());
    EXPECT_EQ(ofArc[0].Text, QStringLiteral("角"));
    ASSERT_EQ(textsOf(ofArc).size(), 1);
    EXPECT_TRUE(textsOf(ofArc)[0].startsWith(QStringLiteral("180"))) << "the half circle's sweep";
    EXPECT_TRUE(textsOf(ofArc)[0].endsWith(QStringLiteral("°")));
}

TEST_F(DimensionsWindowTest, SingleDoubleAndArcLeaders) {
    dimensions(5);
    EXPECT_EQ(editing_->groups().dimensions.arrowStyle, 6) << "the palette starts on the single arrow without asking";
    const WorldPoint s = world({300, 300});
    // The end lies 10 pixels higher over a run of 200, close enough to level for the leader to be
    // straightened to the start's Y.
    stroke({300, 300}, {500, 290});
    const int single = count();
    ASSERT_EQ(single, frame_ + 2);
    EXPECT_EQ(rec(single - 1).Points[2].Y, s.Y) << "a leader near the level is made level";
    subTool(7);
    prompts_.answers.push_back(Answer::No);    // 双箭头
    prompts_.answers.push_back(Answer::Yes);   // 直线箭头
    subTool(5);
    EXPECT_EQ(editing_->groups().dimensions.arrowStyle, 7);
    stroke({300, 400}, {300, 550});
    ASSERT_EQ(count(), single + 3) << "a line and its two arrowheads";
    subTool(7);
    prompts_.answers.push_back(Answer::Yes);   // 单箭头
    prompts_.answers.push_back(Answer::No);    // 圆弧箭头
    subTool(5);
    EXPECT_EQ(editing_->groups().dimensions.arrowStyle, 76);
    // The stroke sets the two ends of the arc leader and the tap then sets its bend.
    stroke({600, 500}, {800, 500});
    tap({700, 300});
    expectNoGhost();
    shoot("dimensions-05-leaders.png");
    const auto saved = savedFrom(frame_ + 1);
    // The single leader is a line and one arrowhead, the double a line and two, the arc leader an
    // arc and one; the entries therefore start at 0, 2 and 5.
    ASSERT_EQ(saved.size(), 2u + 3u + 2u);
    EXPECT_EQ(saved[0].Kind, ElementKind::Line);
    EXPECT_EQ(saved[1].Kind, ElementKind::Box);
    EXPECT_EQ(saved[1].FillStyle, FillStyleCode::Solid);
    EXPECT_EQ(saved[1].Points[1], s) << "the arrowhead's tip at the start";
    expectOneGroup({saved.begin(), saved.begin() + 2}, frame_);
    EXPECT_EQ(countKind({saved.begin() + 2, saved.begin() + 5}, ElementKind::Box), 2);
    EXPECT_EQ(saved[5].Kind, ElementKind::Arc);
    EXPECT_EQ(saved[6].Kind, ElementKind::Box);
}

TEST_F(DimensionsWindowTest, WaveAndLeafMark) {
    dimensions(7);
    tap({300, 400});
    tap({600, 400});
    expectNoGhost();
    shoot("dimensions-06-wave-leaf.png");
    // Nothing was drawn beforehand, so the mark itself begins at frame_ + 1.
    const auto saved = savedFrom(frame_ + 1);
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(saved[0].Kind, ElementKind::Curve);
    EXPECT_EQ(saved[0].Points[1], world({300, 400}));
    EXPECT_EQ(saved[1].Kind, ElementKind::Ellipse);
    EXPECT_EQ(saved[1].FillStyle, 4);
    EXPECT_NE(saved[0].GroupNo, saved[1].GroupNo) << "two groups";
}

}  // namespace
