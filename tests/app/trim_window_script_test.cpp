// Invariant: on the real main window, lines drawn with the lines tool and a circle from an
// opened drawing are trimmed, broken, extended, filleted, chamfered and the circle cut at a
// line, all with the palette, the sub-tool buttons and clicks on the canvas; the saved
// drawing holds exactly those changes, and Ctrl+Z on the canvas takes them back one step
// at a time until the saved drawing is the one drawn. Screenshots of every step go to
// $ZARN_SCREENSHOT_DIR when it is set.
#include "editing/editing_state.h"
#include "trim_window_fixture.h"

#include "model/geometry.h"

#include <cmath>

namespace {

using Points = std::vector<WorldPoint>;

class TrimWindowScriptTest : public TrimWindowFixture {
protected:
    // A straight line with the lines tool: one drag, or a second one when the first press
    // only started the band.
    void drawLine(WorldPoint a, WorldPoint b) {
        const int before = zarn_->Doc.PageCounts[0];
        ASSERT_TRUE(pic_->rect().contains(px(a)) && pic_->rect().contains(px(b))) << "on the canvas shown";
        drag(px(a), px(b));
        if (zarn_->Doc.PageCounts[0] == before) drag(px(b), px(b));
        ASSERT_EQ(zarn_->Doc.PageCounts[0], before + 1) << "the lines tool added the line";
    }
    // The canvas must equal a fresh repaint once a command has ended.
    void expectNoMarks() {
        const QImage now = canvasImage();
        form_->Canvas->RedrawPage();
        EXPECT_EQ(now, canvasImage());
    }
    static WorldPoint start(const ElementRecord& r) { return r.Points[1]; }
    static WorldPoint end(const ElementRecord& r) { return r.Points[r.Points.size() - 1]; }
};

TEST_F(TrimWindowScriptTest, DrawTrimBreakExtendFilletChamferCutThenUndoEachStep) {
    const WorldPoint centre{60000, 60000};
    const int radius = 2000;
    openPrepared(QStringLiteral("script"), {circle(centre, radius)});
    // Everything is laid out about the middle of the canvas as the opened drawing shows it.
    const WorldPoint O = world(QPoint(pic_->width() / 2, pic_->height() / 2));
    const auto at = [&](int dx, int dy) { return WorldPoint{O.X + dx, O.Y + dy}; };

    group(ToolGroupId::Lines);
    subTool(0);
    ASSERT_NO_FATAL_FAILURE(drawLine(at(-10000, 5000), at(-4000, 5000)));   // 2: crosses 3
    ASSERT_NO_FATAL_FAILURE(drawLine(at(-7000, 2500), at(-7000, 7000)));    // 3
    ASSERT_NO_FATAL_FAILURE(drawLine(at(-2000, 5000), at(4000, 5000)));     // 4: crosses 5
    ASSERT_NO_FATAL_FAILURE(drawLine(at(1000, 2500), at(1000, 7000)));      // 5
    ASSERT_NO_FATAL_FAILURE(drawLine(at(-10000, -6000), at(-6000, -6000))); // 6: meets 7 when both grow
    ASSERT_NO_FATAL_FAILURE(drawLine(at(-3500, -4000), at(-3500, -1000)));  // 7
    ASSERT_NO_FATAL_FAILURE(drawLine({centre.X - 2800, centre.Y}, {centre.X + 5000, centre.Y}));   // 8: through the circle
    expectNoMarks();
    shoot("script-01-drawn.png");
    const auto drawn = saveAndRead();
    ASSERT_EQ(drawn.size(), 8u);
    for (int i = 1; i < 8; ++i) ASSERT_EQ(drawn[std::size_t(i)].PointCount(), 2) << i;
    ASSERT_EQ(start(drawn[1]).Y, end(drawn[1]).Y) << "level lines";
    ASSERT_EQ(start(drawn[2]).X, end(drawn[2]).X) << "upright lines";
    ASSERT_EQ(start(drawn[3]).Y, end(drawn[3]).Y);
    ASSERT_EQ(start(drawn[4]).X, end(drawn[4]).X);
    ASSERT_EQ(start(drawn[5]).Y, end(drawn[5]).Y);
    ASSERT_EQ(start(drawn[6]).X, end(drawn[6]).X);
    ASSERT_EQ(start(drawn[7]).Y, end(drawn[7]).Y);
    const int y2 = start(drawn[1]).Y, x3 = start(drawn[2]).X, y4 = start(drawn[3]).Y, x5 = start(drawn[4]).X;
    const int y6 = start(drawn[5]).Y, x7 = start(drawn[6]).X, y8 = start(drawn[7]).Y;
    std::vector<std::vector<ElementRecord>> before;   // the page before each step

    // Trim: line 2 loses its piece right of line 3.
    before.push_back(page());
    ASSERT_NO_FATAL_FAILURE(chooseTrim(0));
    clickAt({at(-9000, 0).X, y2});
    clickAt({x3, at(0, 6500).Y});
    clickAt({at(-5000, 0).X, y2});
    ASSERT_EQ(ed().DragPhase, 0);
    expectNoMarks();
    shoot("script-02-trimmed.png");

    // Break lines 4 and 5 at their crossing.
    before.push_back(page());
    ASSERT_NO_FATAL_FAILURE(chooseTrim(1));
    clickAt({x5, y4});
    shoot("script-03-broken.png");
    ASSERT_EQ(zarn_->Doc.PageCounts[0], 10);

    // Extend lines 6 and 7 to their crossing, then fillet that corner.
    before.push_back(page());
    ASSERT_NO_FATAL_FAILURE(chooseTrim(6));
    clickAt({at(-9000, 0).X, y6});
    clickAt({x7, at(0, -2500).Y});
    expectNoMarks();
    shoot("script-04-extended.png");
    before.push_back(page());
    ASSERT_NO_FATAL_FAILURE(chooseTrim(5));
    clickAt({at(-8000, 0).X, y6});
    prompts_.inputs = {QStringLiteral("10")};
    clickAt({x7, at(0, -2500).Y});
    shoot("script-05-filleted.png");

    // Chamfer the corner the break left between the left piece of line 4 and the upper piece of 5.
    before.push_back(page());
    ASSERT_NO_FATAL_FAILURE(chooseTrim(4));
    clickAt({at(-1000, 0).X, y4});
    prompts_.inputs = {QStringLiteral("10"), QStringLiteral("45")};
    clickAt({x5, at(0, 6500).Y});
    shoot("script-06-chamfered.png");

    // Cut the circle at line 8: the lower piece goes.
    before.push_back(page());
    ASSERT_NO_FATAL_FAILURE(chooseTrim(3));
    clickAt({centre.X - 2500, y8});
    clickAt({centre.X, centre.Y + radius});
    clickAt({centre.X, centre.Y - radius});
    ASSERT_EQ(ed().DragPhase, 0);
    shoot("script-07-circle-cut.png");
    EXPECT_TRUE(prompts_.inputs.empty());
    EXPECT_EQ(prompts_.texts(), (QStringList{QStringLiteral("半径要小于线长!半径(MM):"), QStringLiteral("斜角边边长(MM):"),
                                             QStringLiteral("斜角的角度必须在5-85度之间!\n斜角边角度:")}));

    const auto edited = saveAndRead();
    ASSERT_EQ(edited.size(), 12u) << "two pieces from the break, the fillet arc, the bevel";
    const WorldPoint X1{x3, y2}, X2{x5, y4}, X3{x7, y6};
    // The circle is the arc over line 8.
    const ElementRecord& cut = edited[0];
    EXPECT_EQ(cut.Kind, ElementKind::Arc);
    EXPECT_EQ(cut.Points[0], centre);
    for (int k : {3, 4}) {
        EXPECT_LE(std::abs(cut.Points[std::size_t(k)].Y - y8), 1) << k;
        EXPECT_LE(std::fabs(PointDistance(cut.Points[std::size_t(k)], centre) - radius), 1.0) << k;
    }
    EXPECT_GT(cut.Points[3].X, centre.X) << "counter-clockwise over the top";
    EXPECT_LT(cut.Points[4].X, centre.X);
    // Trimmed line 2, line 3 as drawn.
    EXPECT_EQ(edited[1].Points, (Points{start(drawn[1]), start(drawn[1]), X1}));
    EXPECT_EQ(edited[2], drawn[2]);
    // Lines 4 and 5 broken at X2; the left piece of 4 and the upper piece of 5 chamfered.
    const WorldPoint P1{X2.X - 1000, X2.Y}, P2{X2.X, X2.Y + 999};
    EXPECT_EQ(edited[3].Points, (Points{P1, P1, start(drawn[3])})) << "cut point first, far end last";
    EXPECT_EQ(edited[4].Points, (Points{start(drawn[4]), start(drawn[4]), X2}));
    EXPECT_EQ(edited[8].Points, (Points{X2, X2, end(drawn[3])})) << "right piece of 4, starting at the cut";
    EXPECT_EQ(edited[9].Points, (Points{P2, P2, end(drawn[4])})) << "upper piece of 5";
    EXPECT_EQ(edited[11].Points, (Points{P1, P1, P2})) << "the bevel";
    // Lines 6 and 7 extended to X3 and filleted there with radius 1000.
    const double upp = zarn_->View.UnitsPerPixelX;
    const int cutAt = int(std::lround(1000 - 2 * upp));
    EXPECT_EQ(edited[5].Points, (Points{{X3.X - cutAt, X3.Y}, {X3.X - cutAt, X3.Y}, start(drawn[5])}));
    EXPECT_EQ(edited[6].Points, (Points{{X3.X, X3.Y + cutAt}, {X3.X, X3.Y + cutAt}, end(drawn[6])}));
    const ElementRecord& arc = edited[10];
    EXPECT_EQ(arc.Kind, ElementKind::Arc);
    EXPECT_EQ(arc.Points[0], (WorldPoint{X3.X - 1000, X3.Y + 1000}));
    EXPECT_EQ(RadiusFromCorners(arc.Points[1], arc.Points[2]), 1000);
    EXPECT_EQ(arc.Points[3], (WorldPoint{X3.X - 1000, X3.Y}));
    EXPECT_EQ(arc.Points[4], (WorldPoint{X3.X, X3.Y + 1000}));
    EXPECT_EQ(edited[7], drawn[7]);

    // Ctrl+Z on the canvas takes the steps back, newest first.
    const char* shots[] = {"script-08-undo-cut.png", "script-09-undo-chamfer.png", "script-10-undo-fillet.png",
                           "script-11-undo-extend.png", "script-12-undo-break.png", "script-13-undo-trim.png"};
    for (int k = 0; k < 6; ++k) {
        undoKey();
        EXPECT_EQ(page(), before[before.size() - 1 - std::size_t(k)]) << "after undo " << k + 1;
        expectNoMarks();
        shoot(shots[k]);
    }
    EXPECT_EQ(saveAndRead(), drawn);
}

}  // namespace
