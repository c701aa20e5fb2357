// Invariant: every command of the trim tool group is reached from the main window with real
// mouse and key events (the palette, the sub-tool buttons, clicks on the canvas, the input
// boxes, double-click, Enter and Ctrl+Z): what it changed is in the drawing saved through the
// save button, what it refused leaves the saved drawing as it was, and each change is taken
// back by one Ctrl+Z.
#include "editing/editing_state.h"
#include "trim_window_fixture.h"

#include "model/geometry.h"
#include "window/swatch.h"

#include <QLabel>

#include <cmath>

namespace {

using Points = std::vector<WorldPoint>;

// Counts the paint events of a widget: what a tool paints on the back buffer reaches the
// screen only through one.
struct PaintCounter : QObject {
    // Counts from the moment the filter is installed; it is not reset by anything else.
    int paints = 0;
    // Returning false passes the event on, so the canvas still paints while it is being watched.
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++paints;
        return false;
    }
};

// The usual course of a test is to open a prepared drawing, save and read it back as the baseline,
// pick a sub-tool, click, save and read again, then undo and compare. The baseline comes from the
// file rather than from `drawn`, so both sides of the comparison went through the same save and
// read. Clicks land on whole pixels: points that follow from the geometry are compared exactly,
// points that follow from a click get a tolerance.
class TrimWindowTest : public TrimWindowFixture {
protected:
    // True when a pixel of the colour lies within two pixels of the point.
    bool colourNear(WorldPoint p, QRgb colour) {
        // The image is taken once and searched in a square of 5 by 5 pixels, leaving out those
        // beyond its edge. The mask drops the alpha byte, without which an opaque pixel would
        // never equal a plain RGB value.
        const QImage img = canvasImage();
        const QPoint c = px(p);
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                if (img.valid(c + QPoint(dx, dy)) && (img.pixel(c + QPoint(dx, dy)) & 0xFFFFFF) == colour) return true;
        return false;
    }
    // Screen colours are in Qt's order with red in the high byte, unlike the colours of the
    // records, where red is 255.
    bool redNear(WorldPoint p) { return colourNear(p, 0xFF0000); }
    // The button's state is read from its background colour property, so this depends on the
    // window painting a pressed button with kPressedColor.
    bool snapButtonPressed() const { return form_->Command3[1]->property("backColor").toUInt() == kPressedColor; }
    // Where the fillet cuts an edge: two pixels of the current view short of the tangent point.
    int cutDistance(int R) const { return int(std::lround(R - 2 * double(zarn_->View.UnitsPerPixelX))); }
    // The world point a click at p reaches, after the pixel rounding of the canvas.
    WorldPoint clicked(WorldPoint p) const { return world(px(p)); }
    // True when p lies on the circle of centre c and radius r, to a unit.
    static bool onCircle(WorldPoint p, WorldPoint c, int r) { return std::fabs(PointDistance(p, c) - r) <= 1.0; }
};

TEST_F(TrimWindowTest, PaletteShowsEightSubToolsThatSayWhatToClick) {
    openPrepared(QStringLiteral("palette"), {line({55000, 60000}, {65000, 60000})});
    group(ToolGroupId::Trim);
    EXPECT_EQ(ed().ToolGroup, ToolGroupId::Trim);
    EXPECT_EQ(ed().SubTool, 1) << "the group starts at breaking";
    EXPECT_TRUE(form_->SRB3[1]->isChecked());
    // The palette has twelve sub-tool buttons that the groups share; this group must show the
    // first eight and hide the other four.
    for (int s = 0; s < 12; ++s) EXPECT_EQ(form_->SRB3[std::size_t(s)]->isVisible(), s < 8) << s;
    // The position in this list is the sub-tool number chooseTrim takes: 0 trims, 1 breaks lines,
    // 2 breaks circles and arcs, 3 cuts line against circle, 4 chamfers, 5 fillets, 6 extends, 7
    // cuts circle against circle.
    const char* names[] = {"剪切直线", "打断线", "打断圆或圆弧", "线与圆互剪", "倒角", "圆角", "延伸两线至交点", "两圆互剪"};
    for (int s = 0; s < 8; ++s) {
        QToolButton* b = form_->SRB3[std::size_t(s)];
        EXPECT_TRUE(b->toolTip().startsWith(QString::fromUtf8(names[s]))) << s;
        EXPECT_TRUE(b->toolTip().contains(QStringLiteral("单击"))) << "says what to click: " << s;
        QTest::mouseClick(b, Qt::LeftButton);
        EXPECT_EQ(ed().SubTool, s);
        EXPECT_TRUE(form_->Label5[2]->text().contains(QStringLiteral("单击"))) << "the hint line: " << s;
    }
    shoot("trim-palette.png");
}

TEST_F(TrimWindowTest, TrimCutsTheClickedPieceAtTheCrossing) {
    const std::vector<ElementRecord> drawn{line({55000, 60000}, {65000, 60000}), line({60000, 56000}, {60000, 64000})};
    openPrepared(QStringLiteral("trim"), drawn);
    const auto saved = saveAndRead();
    ASSERT_NO_FATAL_FAILURE(chooseTrim(0));
    QApplication::processEvents();   // the repaint of the set-up is done
    // The filter goes in after pending events are handled; a repaint left over from the set-up
    // would otherwise be counted and could hide that the mark caused none.
    PaintCounter counter;
    pic_->installEventFilter(&counter);
    // Trimming takes three clicks: the line to shorten, the line that cuts it, then the piece to
    // remove.
    clickAt({57000, 60000});
    QApplication::processEvents();
    pic_->removeEventFilter(&counter);
    EXPECT_GT(counter.paints, 0) << "the mark is shown on the screen, not only in the back buffer";
    // Looks 1000 units away from the click, so a dot at the click alone would not pass.
    EXPECT_TRUE(redNear({56000, 60000})) << "the first line is marked";
    clickAt({60000, 62000});
    EXPECT_EQ(ed().DragPhase, 3);
    EXPECT_TRUE(redNear({60000, 60000})) << "a dot at the crossing";
    clickAt({63000, 60000});
    EXPECT_EQ(ed().DragPhase, 0);
    EXPECT_FALSE(redNear({63000, 60000}));
    shoot("trim-0-trimmed.png");
    const auto trimmed = saveAndRead();
    ASSERT_EQ(trimmed.size(), 2u);
    // A line record holds its start twice, as points 0 and 1, then its end. The piece from 60000
    // to 65000 is gone.
    EXPECT_EQ(trimmed[0].Points, (Points{{55000, 60000}, {55000, 60000}, {60000, 60000}}));
    EXPECT_EQ(trimmed[0].GroupNo, saved[0].GroupNo) << "changed in place";
    EXPECT_EQ(trimmed[1], saved[1]);
    undoKey();
    EXPECT_EQ(saveAndRead(), saved) << "Ctrl+Z takes the trim back";
}

TEST_F(TrimWindowTest, TrimAndExtendRefuseWithTheirMessages) {
    const std::vector<ElementRecord> drawn{
        line({55000, 60000}, {65000, 60000}), line({55000, 62000}, {65000, 62000}),   // parallel
        line({55000, 64000}, {65000, 64100}),                                         // meets line 2 far off the sheet
        polyline({{55000, 57000}, {58000, 57000}, {58000, 55000}})};
    openPrepared(QStringLiteral("messages"), drawn);
    const auto saved = saveAndRead();
    ASSERT_NO_FATAL_FAILURE(chooseTrim(0));
    // This hits the polyline, which is refused as a first pick, so the next click is a first pick
    // again.
    clickAt({56500, 57000});
    clickAt({57000, 60000});
    clickAt({58000, 60000});
    clickAt({57000, 60000});
    clickAt({57000, 62000});
    EXPECT_FALSE(redNear({56000, 60000})) << "the first line is shown in its own colours again";
    ASSERT_NO_FATAL_FAILURE(chooseTrim(6));
    clickAt({57000, 60000});
    clickAt({57000, 62000});
    clickAt({57000, 62000});
    clickAt({57000, 64020});
    // The list runs across both sub-tools, three messages from trimming and two from extending,
    // since the prompts are not cleared in between.
    EXPECT_EQ(prompts_.texts(), (QStringList{QStringLiteral("选择的不是直线!"), QStringLiteral("同1条线,不能剪!"),
                                             QStringLiteral("2线不交叉,不能剪!"), QStringLiteral("没有交点"),
                                             QStringLiteral("交点出边界!")}))
        << prompts_.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(ed().DragPhase, 0);
    EXPECT_EQ(saveAndRead(), saved);
}

TEST_F(TrimWindowTest, BreakSplitsBothCrossingLinesAndABox) {
    const std::vector<ElementRecord> drawn{line({55000, 60000}, {63000, 60000}), line({59000, 56000}, {59000, 64000}),
                                           box({65000, 62000}, {70000, 57000})};
    openPrepared(QStringLiteral("break"), drawn);
    const auto saved = saveAndRead();
    group(ToolGroupId::Trim);   // starts at breaking
    // A click on a crossing breaks both lines at once.
    clickAt({59000, 60000});
    EXPECT_TRUE(redNear({59000, 60000})) << "a dot at the break point";
    clickAt({67000, 62000});
    shoot("trim-1-broken.png");
    const auto broken = saveAndRead();
    // First pieces stay in the place of the old record and second pieces are appended: 0 to 2 are
    // the first pieces of the two lines and the box, 3 to 5 their second pieces in the same order.
    ASSERT_EQ(broken.size(), 6u);
    EXPECT_EQ(broken[0].Points, (Points{{55000, 60000}, {55000, 60000}, {59000, 60000}}));
    EXPECT_EQ(broken[1].Points, (Points{{59000, 56000}, {59000, 56000}, {59000, 60000}}));
    // The box breaks where the click is, moved onto its side.
    const WorldPoint B = broken[2].Points[2];
    EXPECT_EQ(B.Y, 62000);
    // The click is rounded to a pixel before it is moved onto the side, so it is compared with the
    // rounded click and not with 67000.
    EXPECT_LE(std::abs(B.X - clicked({67000, 62000}).X), 1);
    EXPECT_EQ(broken[2].Kind, ElementKind::Line) << "the box opens";
    EXPECT_EQ(broken[2].Points, (Points{{65000, 62000}, {65000, 62000}, B}));
    // A second piece starts at the cut: its point 0 is its point 1, as in every line record.
    EXPECT_EQ(broken[3].Points, (Points{{59000, 60000}, {59000, 60000}, {63000, 60000}}));
    EXPECT_EQ(broken[4].Points, (Points{{59000, 60000}, {59000, 60000}, {59000, 64000}}));
    EXPECT_EQ(broken[5].Kind, ElementKind::Line);
    // The rest of the box goes round from the cut through the other three corners and ends at the
    // corner where the first piece starts.
    EXPECT_EQ(broken[5].Points, (Points{B, B, {70000, 62000}, {70000, 57000}, {65000, 57000}, {65000, 62000}}));
    EXPECT_NE(broken[3].GroupNo, broken[0].GroupNo) << "the second piece is a group of its own";
    // Two undos for two clicks: breaking both crossing lines is a single step.
    undoKey();
    undoKey();
    EXPECT_EQ(saveAndRead(), saved);
}

TEST_F(TrimWindowTest, BreakCircleArcAndHalveEllipse) {
    const std::vector<ElementRecord> drawn{circle({56000, 60000}, 2000),
                                           arc({63000, 60000}, 2000, {65000, 60000}, {61000, 60000}),
                                           ellipse({68000, 60000}, 2000, 1500)};
    openPrepared(QStringLiteral("circles"), drawn);
    const auto saved = saveAndRead();
    ASSERT_NO_FATAL_FAILURE(chooseTrim(2));
    // One click for a shape: the right end of the circle, the top of the arc and the bottom of the
    // ellipse, 60000 - 1500 = 58500.
    clickAt({58000, 60000});
    clickAt({63000, 62000});
    clickAt({68000, 58500});
    shoot("trim-2-broken.png");
    const auto broken = saveAndRead();
    // Only the arc gains a record. The circle becomes one arc and the ellipse one curve, both in
    // place.
    ASSERT_EQ(broken.size(), 4u);
    // The break point is the click moved radially onto the circle.
    EXPECT_EQ(broken[0].Kind, ElementKind::Arc);
    const WorldPoint T = broken[0].Points[3];
    // In an arc record points 3 and 4 are start and end; when they are equal the arc goes all the
    // way round and is not empty.
    EXPECT_EQ(broken[0].Points[4], T) << "a full turn";
    EXPECT_TRUE(onCircle(T, {56000, 60000}, 2000));
    EXPECT_LE(PointDistance(T, clicked({58000, 60000})), double(zarn_->View.UnitsPerPixelX));
    const WorldPoint U = broken[1].Points[4];
    EXPECT_EQ(broken[1].Points[3], (WorldPoint{65000, 60000})) << "the first piece keeps the start";
    EXPECT_TRUE(onCircle(U, {63000, 60000}, 2000));
    // Moving the click onto the circle may shift it by no more than one pixel, expressed in
    // drawing units.
    EXPECT_LE(PointDistance(U, clicked({63000, 62000})), double(zarn_->View.UnitsPerPixelX));
    EXPECT_EQ(broken[3].Kind, ElementKind::Arc);
    EXPECT_EQ(broken[3].Points[3], U) << "the second piece starts where the first ends";
    EXPECT_EQ(broken[3].Points[4], (WorldPoint{61000, 60000}));
    EXPECT_EQ(broken[2].Kind, ElementKind::Curve) << "the lower half of the ellipse stays";
    // The centre stays as point 0, followed by the lower curve from right to left. Its control
    // points lie 1500 * 4 / 3 = 2000 below the centre, at 58000.
    EXPECT_EQ(broken[2].Points,
              (Points{{68000, 60000}, {70000, 60000}, {70000, 58000}, {66000, 58000}, {66000, 60000}}));
    undoKey();
    undoKey();
    undoKey();
    EXPECT_EQ(saveAndRead(), saved);
}

TEST_F(TrimWindowTest, LineAgainstCircleCutsTheCircleThenTheLine) {
    // The line runs through the centre, so the crossings lie one radius to either side: 60000 -
    // 3000 = 57000 and 60000 + 3000 = 63000.
    const std::vector<ElementRecord> drawn{circle({60000, 60000}, 3000), line({55000, 60000}, {65000, 60000})};
    openPrepared(QStringLiteral("line-circle"), drawn);
    const auto saved = saveAndRead();
    ASSERT_NO_FATAL_FAILURE(chooseTrim(3));
    // The button has to be up beforehand, or finding it pressed after the second click would prove
    // nothing.
    ASSERT_FALSE(snapButtonPressed());
    clickAt({56000, 60000});
    clickAt({60000, 63000});
    EXPECT_EQ(ed().DragPhase, 3);
    EXPECT_TRUE(snapButtonPressed()) << "the crossings are snap points now";
    EXPECT_TRUE(redNear({57000, 60000}));
    EXPECT_TRUE(redNear({63000, 60000}));
    shoot("trim-3-crossings.png");
    // The third click decides what is cut. Here it is the bottom of the circle, so what remains
    // runs counter-clockwise from 63000 over the top to 57000.
    clickAt({60000, 57000});
    const auto cut = saveAndRead();
    ASSERT_EQ(cut.size(), 2u);
    EXPECT_EQ(cut[0].Kind, ElementKind::Arc) << "the clicked piece of the circle goes";
    EXPECT_EQ(cut[0].Points[3], (WorldPoint{63000, 60000}));
    EXPECT_EQ(cut[0].Points[4], (WorldPoint{57000, 60000}));

    ASSERT_NO_FATAL_FAILURE(chooseTrim(3));
    clickAt({56000, 60000});
    clickAt({60000, 63000});
    // The same two picks, but the third click is on the line between the crossings: its middle
    // goes, the left piece stays in place and the right one is appended as a new record.
    clickAt({60000, 60000});
    shoot("trim-3-line-cut.png");
    const auto lineCut = saveAndRead();
    ASSERT_EQ(lineCut.size(), 3u);
    EXPECT_EQ(lineCut[1].Points, (Points{{55000, 60000}, {55000, 60000}, {57000, 60000}}));
    EXPECT_EQ(lineCut[2].Points, (Points{{63000, 60000}, {63000, 60000}, {65000, 60000}}));

    // The snap mode outlasts the command that switched it on, so it is turned off through its
    // button.
    QTest::mouseClick(form_->Command3[1], Qt::LeftButton);
    EXPECT_FALSE(snapButtonPressed());
    EXPECT_EQ(editing_->context().painter.SnapMode, 0);
    // Two undos take back the two cuts; switching the snap button in between took no undo step.
    undoKey();
    undoKey();
    EXPECT_EQ(saveAndRead(), saved);
}

TEST_F(TrimWindowTest, ChamferTenMillimetresAtFortyFiveDegrees) {
    const std::vector<ElementRecord> drawn{line({60000, 58000}, {66000, 58000}), line({60000, 58000}, {60000, 64000})};
    openPrepared(QStringLiteral("chamfer"), drawn);
    const auto saved = saveAndRead();
    ASSERT_NO_FATAL_FAILURE(chooseTrim(4));
    clickAt({63000, 58000});
    EXPECT_TRUE(redNear({64000, 58000})) << "the first edge is marked";
    // The length and angle boxes open during the second pick, so their answers must be queued
    // before that click.
    prompts_.inputs = {QStringLiteral("10"), QStringLiteral("45")};
    clickAt({60000, 61000});
    EXPECT_EQ(prompts_.texts(), (QStringList{QStringLiteral("斜角边边长(MM):"),
                                             QStringLiteral("斜角的角度必须在5-85度之间!\n斜角边角度:")}));
    shoot("trim-4-chamfer.png");
    const auto bevelled = saveAndRead();
    ASSERT_EQ(bevelled.size(), 3u);
    // 10 mm is 1000 units, measured along the edge picked first: the corner at 60000 moves to
    // 61000.
    EXPECT_EQ(bevelled[0].Points, (Points{{61000, 58000}, {61000, 58000}, {66000, 58000}}));
    // The second edge is cut 999 units from the corner at 45 degrees, not 1000. The bevel must end
    // on exactly this point, or a gap of one unit would open.
    EXPECT_EQ(bevelled[1].Points, (Points{{60000, 58999}, {60000, 58999}, {60000, 64000}}));
    EXPECT_EQ(bevelled[2].Points, (Points{{61000, 58000}, {61000, 58000}, {60000, 58999}})) << "the bevel";
    undoKey();
    EXPECT_EQ(saveAndRead(), saved);
}

TEST_F(TrimWindowTest, TheBevelBetweenTwoLinesTakesTheLineColour) {
    const std::vector<ElementRecord> drawn{line({60000, 58000}, {66000, 58000}), line({60000, 58000}, {60000, 64000})};
    openPrepared(QStringLiteral("chamfer-red"), drawn);
    // The answer for the colour box that the next click opens.
    prompts_.colors.push_back(QColor(255, 0, 0));
    QTest::mouseClick(form_->ParamPanel.shzp1[4], Qt::LeftButton);   // 线条颜色
    // Records keep red in the low byte, so QColor(255, 0, 0) arrives as 255.
    ASSERT_EQ(ed().CurrentLineColor, 255u);
    ASSERT_NO_FATAL_FAILURE(chooseTrim(4));
    clickAt({63000, 58000});
    prompts_.inputs = {QStringLiteral("10"), QStringLiteral("45")};
    clickAt({60000, 61000});
    const auto bevelled = saveAndRead();
    ASSERT_EQ(bevelled.size(), 3u);
    EXPECT_EQ(bevelled[2].Points, (Points{{61000, 58000}, {61000, 58000}, {60000, 58999}})) << "the bevel";
    EXPECT_EQ(bevelled[2].LineColor, 255u) << "red, as the line colour";
    // The point is the middle of the bevel, halfway between (61000, 58000) and (60000, 58999) and
    // clear of both edges.
    EXPECT_TRUE(redNear({60500, 58500})) << "and red on the screen";
}

TEST_F(TrimWindowTest, FilletTenMillimetresGivesAnArcOfRadiusThousand) {
    const std::vector<ElementRecord> drawn{line({60000, 58000}, {70000, 58000}), line({60000, 58000}, {60000, 68000})};
    openPrepared(QStringLiteral("fillet"), drawn);
    const auto saved = saveAndRead();
    ASSERT_NO_FATAL_FAILURE(chooseTrim(5));
    clickAt({65000, 58000});
    // Both entries are used up by the second pick, which is why the same question appears twice
    // below.
    prompts_.inputs = {QStringLiteral("0"), QStringLiteral("10")};   // 0 mm is refused and asked again
    clickAt({60000, 63000});
    EXPECT_EQ(prompts_.texts(),
              (QStringList{QStringLiteral("半径要小于线长!半径(MM):"), QStringLiteral("半径要小于线长!半径(MM):")}));
    EXPECT_EQ(zarn_->Settings.InputDefaults[3], QStringLiteral("10")) << "remembered for the next fillet";
    shoot("trim-5-fillet.png");
    const auto rounded = saveAndRead();
    ASSERT_EQ(rounded.size(), 3u);
    const ElementRecord& arc = rounded[2];
    EXPECT_EQ(arc.Kind, ElementKind::Arc);
    EXPECT_EQ(RadiusFromCorners(arc.Points[1], arc.Points[2]), 1000);
    // With radius 1000 in the right angle at (60000, 58000), the centre lies 1000 from both edges,
    // at (61000, 59000), and the arc meets the edges at (60000, 59000) and (61000, 58000). It runs
    // counter-clockwise, so the point on the upright edge comes first.
    EXPECT_EQ(arc.Points[0], (WorldPoint{61000, 59000}));
    EXPECT_EQ(arc.Points[3], (WorldPoint{60000, 59000}));
    EXPECT_EQ(arc.Points[4], (WorldPoint{61000, 58000}));
    // The edges reach two pixels past the tangent points towards the corner, so the cut depends on
    // the zoom. At 5 units to the pixel, for example, it would be 1000 - 10 = 990. The view must
    // not change between the fillet and this call.
    const int cut = cutDistance(1000);
    EXPECT_EQ(rounded[0].Points, (Points{{60000 + cut, 58000}, {60000 + cut, 58000}, {70000, 58000}}));
    EXPECT_EQ(rounded[1].Points, (Points{{60000, 58000 + cut}, {60000, 58000 + cut}, {60000, 68000}}));
    undoKey();
    EXPECT_EQ(saveAndRead(), saved);
}

TEST_F(TrimWindowTest, FilletRefusesTheSameEdgeAndAWideCorner) {
    // The second line leaves the corner by 6000 to the left and 600 up, about 5.7 degrees off a
    // straight continuation. The corner is thus about 174 degrees, over the limit of 160.
    const std::vector<ElementRecord> drawn{line({60000, 60000}, {66000, 60000}), line({60000, 60000}, {54000, 60600})};
    openPrepared(QStringLiteral("wide"), drawn);
    const auto saved = saveAndRead();
    ASSERT_NO_FATAL_FAILURE(chooseTrim(5));
    clickAt({63000, 60000});
    clickAt({64000, 60000});
    // Unlike trimming, which drops its first pick when the same line is clicked again, the fillet
    // keeps the first edge.
    EXPECT_EQ(ed().DragPhase, 1) << "the same edge again: pick the second one";
    prompts_.inputs = {QStringLiteral("10")};
    clickAt({57000, 60300});
    // The box between the two messages is the radius question: the radius is asked before the
    // angle is refused.
    ASSERT_EQ(prompts_.shown.size(), 3u);
    EXPECT_EQ(prompts_.shown[0].text, QStringLiteral("同1条边,重选!"));
    EXPECT_EQ(prompts_.shown[2].text, QStringLiteral("角度小于5度或者大于160度!"));
    EXPECT_EQ(prompts_.shown[2].title, QStringLiteral("错误!"));
    EXPECT_EQ(ed().DragPhase, 0);
    EXPECT_EQ(saveAndRead(), saved);
}

TEST_F(TrimWindowTest, ExtendBringsTwoLinesToTheirCrossing) {
    const std::vector<ElementRecord> drawn{line({55000, 56000}, {58000, 56000}), line({62000, 59000}, {62000, 64000})};
    openPrepared(QStringLiteral("extend"), drawn);
    const auto saved = saveAndRead();
    ASSERT_NO_FATAL_FAILURE(chooseTrim(6));
    clickAt({56500, 56000});
    EXPECT_TRUE(redNear({57000, 56000}));
    clickAt({62000, 62000});
    shoot("trim-6-extended.png");
    const auto extended = saveAndRead();
    ASSERT_EQ(extended.size(), 2u);
    // The end nearer the crossing (62000, 56000) moves there and the far end stays: the level line
    // gets a new end, the upright one a new start.
    EXPECT_EQ(extended[0].Points, (Points{{55000, 56000}, {55000, 56000}, {62000, 56000}}));
    EXPECT_EQ(extended[1].Points, (Points{{62000, 56000}, {62000, 56000}, {62000, 64000}}));
    undoKey();
    EXPECT_EQ(saveAndRead(), saved);
}

TEST_F(TrimWindowTest, TheFirstMoveOverTheCanvasIsNoFirstPick) {
    // The first long move after start starts no step of any tool (nothing has armed a
    // restart), so the next click is the trim group's first pick.
    openPrepared(QStringLiteral("first-move"),
                 {line({55000, 56000}, {58000, 56000}), line({62000, 59000}, {62000, 64000})});
    ASSERT_NO_FATAL_FAILURE(chooseTrim(6));
    // A move with no button held, ending far from both lines. Were it taken as a step, the phase
    // would leave 0 and the click below would count as the second pick.
    send(QEvent::MouseMove, px({66000, 66000}), Qt::NoButton, Qt::NoButton);
    ASSERT_EQ(ed().DragPhase, 0);
    clickAt({56500, 56000});
    EXPECT_EQ(ed().DragPhase, 1);
    EXPECT_TRUE(redNear({57000, 56000}));
    clickAt({62000, 62000});
    const auto extended = saveAndRead();
    ASSERT_EQ(extended.size(), 2u);
    EXPECT_EQ(extended[0].Points, (Points{{55000, 56000}, {55000, 56000}, {62000, 56000}}));
    EXPECT_EQ(extended[1].Points, (Points{{62000, 56000}, {62000, 56000}, {62000, 64000}}));
}

TEST_F(TrimWindowTest, CircleAgainstCircleKeepsTheClickedArc) {
    const std::vector<ElementRecord> drawn{circle({60000, 60000}, 1000), circle({60000, 61000}, 1000),
                                           arc({66000, 60000}, 1000, {67000, 60000}, {65000, 60000}),
                                           arc({66000, 61000}, 1000, {65000, 61000}, {67000, 61000})};
    openPrepared(QStringLiteral("circle-circle"), drawn);
    const auto saved = saveAndRead();
    ASSERT_NO_FATAL_FAILURE(chooseTrim(7));
    clickAt({60000, 59000});
    clickAt({60000, 62000});
    EXPECT_EQ(ed().DragPhase, 2);
    // The centres are 1000 apart, so the circles cross halfway, at Y 60500. The offset to either
    // side is the root of 1000² - 500², about 866, which gives X 59134 and 60866.
    EXPECT_TRUE(redNear({59134, 60500}));
    EXPECT_TRUE(redNear({60866, 60500}));
    shoot("trim-7-crossings.png");
    // Here the third click names the piece to keep, the reverse of line against circle, where the
    // clicked piece goes. The bottom of the first circle is kept, and the second circle is not
    // touched.
    clickAt({60000, 59000});
    const auto cut = saveAndRead();
    ASSERT_EQ(cut.size(), 4u);
    EXPECT_EQ(cut[0].Kind, ElementKind::Arc) << "the piece holding the click stays";
    EXPECT_EQ(cut[0].Points[3], (WorldPoint{59134, 60500}));
    EXPECT_EQ(cut[0].Points[4], (WorldPoint{60866, 60500}));
    EXPECT_EQ(cut[1], saved[1]);

    // Two arcs crossing twice are not cut: their crossings become snap points.
    ASSERT_NO_FATAL_FAILURE(chooseTrim(7));
    // Cutting two circles leaves the snap button up, so finding it pressed below is the work of
    // the two arcs.
    ASSERT_FALSE(snapButtonPressed());
    // The upper half of one circle and the lower half of another, again 1000 apart: the clicks hit
    // the top of the first and the bottom of the second, and the crossings lie at 66000 - 866 =
    // 65134 and 66866.
    clickAt({66000, 61000});
    clickAt({66000, 60000});
    EXPECT_EQ(prompts_.texts().back(), QStringLiteral("弧用编辑元素修改弧,不能剪断"));
    EXPECT_TRUE(snapButtonPressed());
    EXPECT_TRUE(colourNear({65134, 60500}, 0x00FF00)) << "shown as snap points";
    EXPECT_EQ(ed().DragPhase, 0);
    shoot("trim-7-arcs.png");
    // One undo is enough although two commands ran: the refused one left no step behind.
    undoKey();
    EXPECT_EQ(saveAndRead(), saved);
}

TEST_F(TrimWindowTest, DoubleClickAndEnterDropACommandAndItsMark) {
    const std::vector<ElementRecord> drawn{line({55000, 60000}, {65000, 60000}), line({60000, 56000}, {60000, 64000})};
    openPrepared(QStringLiteral("finish"), drawn);
    const auto saved = saveAndRead();
    ASSERT_NO_FATAL_FAILURE(chooseTrim(6));
    clickAt({57000, 60000});
    ASSERT_TRUE(redNear({56000, 60000}));
    // The place is far from both lines, so neither this click nor the double-click can serve as
    // the second pick.
    click(px({66000, 66000}));
    doubleClick(px({66000, 66000}));
    EXPECT_EQ(ed().DragPhase, 0);
    EXPECT_FALSE(redNear({56000, 60000}));

    // The same check with Enter in another sub-tool, again with one line picked and marked.
    ASSERT_NO_FATAL_FAILURE(chooseTrim(0));
    clickAt({57000, 60000});
    ASSERT_EQ(ed().DragPhase, 1);
    ASSERT_TRUE(redNear({56000, 60000}));
    key(Qt::Key_Return);
    EXPECT_EQ(ed().DragPhase, 0);
    EXPECT_FALSE(redNear({56000, 60000}));
    // The next click starts afresh: it is a first pick, not the second line.
    clickAt({60000, 62000});
    // Had the first line survived Enter, this click on the crossing line would have been the
    // second pick and taken the phase to 3.
    EXPECT_EQ(ed().DragPhase, 1);
    EXPECT_TRUE(prompts_.shown.empty());
    // Dropped commands changed nothing, so the drawing equals the baseline without an undo.
    EXPECT_EQ(saveAndRead(), saved);
}

}  // namespace
