// Invariant: a fillet joins two edges that meet at a corner with a tangent arc and a
// chamfer with a bevel, both cutting the edges back, as one undo step; every refusal (edges
// that do not form a corner, sizes the corner cannot take, a cancelled box) shows the
// tool's message and leaves the page as it was.
#include "editing/editing_state.h"
#include "editing/trim_fixture.h"
#include "model/geometry.h"

#include <cmath>
#include <cstdlib>

namespace {

// Drives the corner commands of the trim group from end to end: lines or a box go onto the page, a
// subtool is chosen, answers for the size boxes are queued, and two clicks pick the edges. The
// second click runs the whole command, so the queue has to be filled before it. The checks then
// read the stored records, the boxes shown, the remembered defaults and DragPhase, and several
// tests take the step back and compare the page with an earlier copy. World units are 100 to the
// millimetre, and this point is the corner the two-line tests share.
const WorldPoint kCorner{10000, 10000};

struct CornerTest : TrimFixture {
    // The first edge runs right from the corner, the second at `degrees` from it.
    void twoLines(double degrees, std::uint32_t firstColor = 0) {
        // Both edges are 10000 units long, which is what makes a typed 101 (10100 units) too long
        // in the refusal cases.
        add(line(kCorner, {20000, 10000}, firstColor));
        add(line(kCorner, towards(degrees, 10000)));
    }
    // The result is rounded to whole world units: 170 degrees and length 5000 give (5076, 10868),
    // a hair off the nominal direction.
    static WorldPoint towards(double degrees, double length) {
        const double a = degrees * kPi / 180;
        return {roundToLong(kCorner.X + length * std::cos(a)), roundToLong(kCorner.Y + length * std::sin(a))};
    }
    // Clicks halfway along both edges, well away from their ends. The order counts: the edge
    // clicked first lends its colour to the arc and takes the typed side length of a chamfer.
    void pickBoth(double degrees) {
        click({15000, 10000});
        click(towards(degrees, 5000));
    }
    // A red pixel within one pixel of p.
    bool redNear(QPoint p) const {
        // The mask drops the alpha byte. A pixel is 0xRRGGBB while a stored LineColor has red in
        // its low byte, so a line coloured 255 is looked for as 0xFF0000.
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                if ((canvas.constImage().pixel(p + QPoint(dx, dy)) & 0xFFFFFF) == 0xFF0000u) return true;
        return false;
    }
    // The boxes take these in order. An empty string counts as typed text, while nullopt cancels
    // the box.
    void answer(std::initializer_list<std::optional<QString>> typed) {
        for (const auto& t : typed) prompts.inputs.push_back(t);
    }
};

TEST_F(CornerTest, FilletOfARightAngleWithTenMillimetres) {
    twoLines(90, 255);
    const auto before = page();
    use(TrimSubTool::Fillet);
    answer({QStringLiteral("10")});
    pickBoth(90);
    ASSERT_EQ(count(), 3);
    const ElementRecord& arc = rec(3);
    EXPECT_EQ(arc.Kind, ElementKind::Arc);
    // At 90 degrees the radius equals the typed distance, 1000 * tan(45°) = 1000. At other angles
    // they differ, because the number sets how far the tangent points lie from the corner.
    EXPECT_EQ(RadiusFromCorners(arc.Points[1], arc.Points[2]), 1000);
    EXPECT_EQ(arc.Points[0], (WorldPoint{11000, 11000}));
    EXPECT_EQ(arc.Points[3], (WorldPoint{10000, 11000})) << "counter-clockwise, the short way";
    EXPECT_EQ(arc.Points[4], (WorldPoint{11000, 10000}));
    EXPECT_EQ(arc.LineColor, 255u) << "the arc carries the first edge's pen";
    EXPECT_TRUE(arc.Text.isEmpty());
    EXPECT_EQ(rec(1).Points, (std::vector<WorldPoint>{{10800, 10000}, {10800, 10000}, {20000, 10000}}))
        << "cut two pixels (200 units) short of the tangent point";
    EXPECT_EQ(rec(2).Points, (std::vector<WorldPoint>{{10000, 10800}, {10000, 10800}, {10000, 20000}}));
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].text, QStringLiteral("半径要小于线长!半径(MM):"));
    EXPECT_EQ(prompts.shown[0].title, QStringLiteral("请确定圆角半径!"));
    // An accepted answer becomes the default for the next time the box opens.
    EXPECT_EQ(defaults[3], QStringLiteral("10"));
    EXPECT_EQ(ed.DragPhase, 0);
    // On the canvas the arc bends into the corner: its middle is drawn, the far side of its
    // circle is not.
    const QPoint inCorner = view.transform().toPixel({10293, 10293});
    const QPoint farSide = view.transform().toPixel({11707, 11707});
    if (const char* png = std::getenv("ZARN_TRIM_PNG")) canvas.constImage().save(QString::fromLocal8Bit(png));
    EXPECT_TRUE(redNear(inCorner));
    EXPECT_FALSE(redNear(farSide));
    // One undo has to remove the arc and restore both shortened edges together.
    EXPECT_TRUE(undoneTo(before));
}

TEST_F(CornerTest, ChamferOfTwoLinesTenMillimetresFortyFiveDegrees) {
    twoLines(90);
    const auto before = page();
    use(TrimSubTool::Chamfer);
    // The first answer is the side along the first edge, the second the angle between that edge
    // and the bevel.
    answer({QStringLiteral("10"), QStringLiteral("45")});
    pickBoth(90);
    ASSERT_EQ(count(), 3);
    const ElementRecord& bevel = rec(3);
    EXPECT_EQ(bevel.Kind, ElementKind::Line);
    EXPECT_EQ(bevel.LineWidth, 10);
    EXPECT_EQ(bevel.LineColor, 0u);
    EXPECT_EQ(bevel.LineStyle, 0);
    EXPECT_EQ(bevel.FillStyle, FillStyleCode::Transparent);
    EXPECT_EQ(bevel.Points, (std::vector<WorldPoint>{{11000, 10000}, {11000, 10000}, {10000, 10999}}))
        << "45 degrees is 0.785 rad: the second side is 999.2 units";
    EXPECT_EQ(rec(1).Points, (std::vector<WorldPoint>{{11000, 10000}, {11000, 10000}, {20000, 10000}}));
    EXPECT_EQ(rec(2).Points, (std::vector<WorldPoint>{{10000, 10999}, {10000, 10999}, {10000, 20000}}));
    ASSERT_EQ(prompts.shown.size(), 2u);
    EXPECT_EQ(prompts.shown[0].text, QStringLiteral("斜角边边长(MM):"));
    EXPECT_EQ(prompts.shown[0].title, QStringLiteral("请确定斜角边的边长!"));
    EXPECT_EQ(prompts.shown[1].text, QStringLiteral("斜角的角度必须在5-85度之间!\n斜角边角度:"));
    EXPECT_EQ(prompts.shown[1].title, QStringLiteral("请确定斜角的角度!"));
    EXPECT_TRUE(undoneTo(before));
}

// The typed answers must be exactly those the command uses up before it refuses, since the test
// checks that none is left over.
struct Refusal {
    const char* name;
    int subTool;
    double degrees;
    std::vector<QString> typed;
    const char* message;
    const char* title;
};
class CornerRefusalTest : public CornerTest, public ::testing::WithParamInterface<Refusal> {};
TEST_P(CornerRefusalTest, MessageAndNothingChanged) {
    const Refusal& c = GetParam();
    twoLines(c.degrees);
    const auto before = page();
    use(c.subTool);
    for (const QString& t : c.typed) prompts.inputs.push_back(t);
    pickBoth(c.degrees);
    EXPECT_EQ(page(), before);
    EXPECT_EQ(ed.DragPhase, 0);
    ASSERT_FALSE(prompts.shown.empty());
    EXPECT_EQ(prompts.shown.back().text, QString::fromUtf8(c.message));
    EXPECT_EQ(prompts.shown.back().title, QString::fromUtf8(c.title));
    // Even a corner that is too wide is refused after its size has been asked for, so the queue is
    // empty in these cases too.
    EXPECT_TRUE(prompts.inputs.empty());
    // Putting the lines on the page records no undo step, so an undo that succeeded here would
    // come from the refused command.
    EXPECT_FALSE(UndoLastEdit(cx));
}
// A 10 degree corner with 1 mm gives a radius of 100 * tan(5°), about 9 units, far below 1 mm. For
// chamfers the bevel's third angle is 180 minus corner minus typed angle: 95 and 85 leave about 0,
// 120 and 85 leave -25.
INSTANTIATE_TEST_SUITE_P(
    Cases, CornerRefusalTest,
    ::testing::Values(
        Refusal{"fillet_wider_than_160", TrimSubTool::Fillet, 170, {QStringLiteral("10")}, "角度小于5度或者大于160度!", "错误!"},
        Refusal{"fillet_longer_than_edge", TrimSubTool::Fillet, 90, {QStringLiteral("101")}, "线长小于半径!", "错误!"},
        Refusal{"fillet_radius_under_1mm", TrimSubTool::Fillet, 10, {QStringLiteral("1")}, "圆角半径小于1MM,请加大半径!", "错误!"},
        Refusal{"chamfer_sine_near_zero", TrimSubTool::Chamfer, 95, {QStringLiteral("10"), QStringLiteral("85")}, "边长小于斜边!", "错误!"},
        Refusal{"chamfer_sine_negative", TrimSubTool::Chamfer, 120, {QStringLiteral("10"), QStringLiteral("85")}, "边长小于斜边!", "错误!"},
        Refusal{"chamfer_side_too_long", TrimSubTool::Chamfer, 90, {QStringLiteral("101"), QStringLiteral("45")}, "边长小于斜边!", "错误!"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CornerTest, UnacceptedSizesAreAskedAgainAndResetTheDefault) {
    twoLines(90);
    use(TrimSubTool::Fillet);
    // The box itself turns down the first four and asks again, hence five boxes. This differs from
    // 101 in the refusal cases, which the box accepts and the corner then refuses.
    answer({QStringLiteral("0"), QStringLiteral("1201"), QStringLiteral("abc"), QString(), QStringLiteral("10")});
    pickBoth(90);
    EXPECT_EQ(prompts.shown.size(), 5u);
    EXPECT_EQ(count(), 3);
    EXPECT_EQ(defaults[3], QStringLiteral("10"));
}

TEST_F(CornerTest, CancelEndsTheCommandWithTheDefaultReset) {
    twoLines(90);
    const auto before = page();
    use(TrimSubTool::Fillet);
    answer({QStringLiteral("0"), std::nullopt});
    pickBoth(90);
    EXPECT_EQ(page(), before);
    EXPECT_EQ(defaults[3], QStringLiteral("1")) << "the refused 0 put the default back";
    use(TrimSubTool::Chamfer);
    // The side of 10 is accepted and stays as the default although the command is cancelled later;
    // 86 lies outside 5 to 85, so the angle's default goes back to 45.
    answer({QStringLiteral("10"), QStringLiteral("86"), std::nullopt});
    pickBoth(90);
    EXPECT_EQ(page(), before);
    EXPECT_EQ(defaults[1], QStringLiteral("10"));
    EXPECT_EQ(defaults[0], QStringLiteral("45"));
    EXPECT_EQ(ed.DragPhase, 0);
}

TEST_F(CornerTest, EdgesMustMeetAtOneCorner) {
    // Three pairs of lines: ends 29 units apart, ends 30 units apart, and two lines on one
    // straight line with a gap of 10.
    add(line(kCorner, {20000, 10000}));
    add(line({10029, 10029}, {10029, 20000}));
    add(line({10000, 30000}, {20000, 30000}));
    add(line({10030, 30030}, {10030, 39000}));
    add(line({1000, 5000}, {9000, 5000}));
    add(line({9010, 5000}, {15000, 5000}));
    use(TrimSubTool::Fillet);
    // Cancelling the size box ends the first pair without an edit, so the later clicks find the
    // lines as they were added.
    answer({std::nullopt});
    click({15000, 10000});
    click({10029, 15000});
    EXPECT_EQ(prompts.shown.back().title, QStringLiteral("请确定圆角半径!")) << "29 units apart still meet";
    click({15000, 30000});
    click({10030, 35000});
    EXPECT_EQ(prompts.shown.back().text, QStringLiteral("2条线不是1个角的2条边!"));
    EXPECT_EQ(prompts.shown.back().title, QStringLiteral("错误!"));
    click({5000, 5000});
    click({12000, 5000});
    EXPECT_EQ(prompts.shown.back().text, QStringLiteral("2条线平行!"));
    EXPECT_EQ(prompts.shown.back().title, QString());
    click({5000, 5000});
    click({6000, 5000});
    EXPECT_EQ(prompts.shown.back().text, QStringLiteral("同1条边,重选!"));
    EXPECT_EQ(ed.DragPhase, 1) << "the first edge stays chosen";
}

TEST_F(CornerTest, AGroupIsNeverTakenAsAnEdge) {
    add(head(ElementKind::TemplateHead, 2));
    add(line(kCorner, {20000, 10000}));
    closeGroup(1);
    use(TrimSubTool::Fillet);
    click({15000, 10000});
    EXPECT_EQ(ed.DragPhase, 0);
}

TEST_F(CornerTest, BoxFilletedAtItsClosingCornerOpensIntoOnePolyline) {
    add(box(kCorner, {20000, 20000}));
    const auto before = page();
    use(TrimSubTool::Fillet);
    answer({QStringLiteral("10")});
    click({15000, 10000});
    click({10000, 15000});
    ASSERT_EQ(count(), 2);
    EXPECT_EQ(rec(1).Kind, ElementKind::Line);
    EXPECT_EQ(rec(1).FillStyle, FillStyleCode::Transparent);
    // The outline starts and ends at the filleted corner, so cutting there leaves one open run
    // from (10800, 10000) round to (10000, 10800). Being open, it becomes a transparent Line.
    EXPECT_EQ(rec(1).Points, (std::vector<WorldPoint>{{10800, 10000}, {10800, 10000}, {20000, 10000}, {20000, 20000}, {10000, 20000}, {10000, 10800}}));
    EXPECT_EQ(rec(2).Kind, ElementKind::Arc);
    EXPECT_TRUE(undoneTo(before));
}

TEST_F(CornerTest, BoxFilletedAtAnInnerCornerSplitsInTwo) {
    add(box(kCorner, {20000, 20000}));
    use(TrimSubTool::Fillet);
    answer({QStringLiteral("10")});
    click({15000, 10000});
    click({20000, 15000});
    ASSERT_EQ(count(), 3);
    // The cut falls between sides 1 and 2, in the middle of the outline, so two open pieces
    // remain, and the box's own start point now ends the second piece.
    EXPECT_EQ(rec(1).Points, (std::vector<WorldPoint>{kCorner, kCorner, {19200, 10000}}));
    EXPECT_EQ(rec(3).Points, (std::vector<WorldPoint>{{20000, 10800}, {20000, 10800}, {20000, 20000}, {10000, 20000}, kCorner}));
}

TEST_F(CornerTest, BoxChamferedStaysABoxWithOneMorePoint) {
    add(box(kCorner, {20000, 20000}));
    const auto before = page();
    use(TrimSubTool::Chamfer);
    answer({QStringLiteral("10"), QStringLiteral("45")});
    click({15000, 10000});
    click({20000, 15000});
    ASSERT_EQ(count(), 1);
    EXPECT_EQ(rec(1).Kind, ElementKind::Box);
    // The corner (20000, 10000) gives way to the two bevel points. The outline stays closed, so no
    // separate bevel line is added and the count remains 1.
    EXPECT_EQ(rec(1).Points, (std::vector<WorldPoint>{kCorner, kCorner, {19000, 10000}, {20000, 10999}, {20000, 20000}, {10000, 20000}, kCorner}));
    EXPECT_TRUE(undoneTo(before));
}

}  // namespace
