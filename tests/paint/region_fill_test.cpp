// Invariant: a region fill either appends exactly one fill record built from the traced
// outline and its holes, or shows the one message that names the failure and adds nothing;
// either way the canvas is repainted with no red, black or green marks left. The circle
// commands change or append the records the menu promises.
#include "painter_test_support.h"
#include "paint/region_fill.h"
#include "support/scripted_prompts.h"

#include "common/colorref.h"
#include "support/page_door.h"

#include <gtest/gtest.h>

using namespace painter_test;

namespace {

// World units map ten to a pixel with Y upwards, so pixel (100, 50) is (1000, 2500) on this 400 by
// 300 canvas. The rig should stay where it is built, since cx is made from its other members.
struct FillRig {
    Canvas canvas{QSize(400, 300), 10.0f};
    ScriptedPrompts prompts;
    ElementList selection, placeBuffer;
    // Starts with a placeholder at 0, because selected records count from 1 like the records of a
    // page.
    std::vector<int> selectedIndexes{0};
    // Declared last because it is initialised from the members above, which must exist by then.
    RegionFillContext cx{canvas.cx, prompts, selection, selectedIndexes, placeBuffer};

    FillRig() {
        // Red and blue are equal here, so the value reads the same in either byte order and can be
        // compared directly with a painted pixel.
        cx.CurrentFillColor = 0x00FF00FF;
        // Something already on the page, so a repaint is recognisable.
        canvas.add(line({{100, 100}, {2900, 100}}, 0x804000));
    }
    QImage cleanRedraw() {
        RedrawPage(canvas.cx);
        // The copy is deep, so painting on the canvas afterwards cannot alter the reference
        // picture.
        return canvas.image().copy();
    }
    // The caller's preparation: plain white with the boundary in red.
};

// Paints straight onto the surface and not through page records, so the boundary exists only as
// pixels. The default colour 255 is pure red, as the low byte holds red. Lines are one pixel wide
// and not antialiased, leaving no mixed colours for the trace to meet.
void redLines(FillRig& rig, const std::vector<QLine>& lines, std::uint32_t color = 255) {
    QImage& img = *rig.canvas.surface.image();
    img.fill(Qt::white);
    QPainter p(&img);
    p.setPen(QPen(colorFromRef(color), 1));
    for (const QLine& l : lines) p.drawLine(l);
}

struct FailCase {
    const char* name;
    std::vector<QLine> lines;
    // Given in pixels like the lines and converted to world units before the call.
    QPoint seedPx;
    const char* message;
    const char* title;
};

class RegionFillFailures : public ::testing::TestWithParam<FailCase> {};

TEST_P(RegionFillFailures, ShowTheirMessageAddNothingAndLeaveNoMarks) {
    const FailCase& c = GetParam();
    FillRig rig;
    // Taken before the boundary is drawn, so it shows what the page alone looks like.
    const QImage clean = rig.cleanRedraw();
    redLines(rig, c.lines);
    if (std::string(c.name) == "open_side") {
        // The fourth side is blue: the flood stops there but the trace cannot follow it.
        QPainter p(rig.canvas.surface.image());
        p.setPen(QPen(QColor(0, 0, 255), 1));
        p.drawLine(100, 50, 100, 150);
    }
    const WorldPoint seed = rig.canvas.view.transform().toWorld(c.seedPx);
    EXPECT_FALSE(FillRegion(rig.cx, seed));
    ASSERT_EQ(rig.prompts.shown.size(), 1u);
    EXPECT_EQ(rig.prompts.shown[0].text, QString::fromUtf8(c.message));
    EXPECT_EQ(rig.prompts.shown[0].title, QString::fromUtf8(c.title));
    // The one record is the rig's own line, so nothing was appended. The picture check below also
    // catches a flood or trace mark left in a single pixel.
    EXPECT_EQ(rig.canvas.doc.PageCounts[0], 1);
    EXPECT_EQ(rig.canvas.state.OverrideDraw, 0);
    EXPECT_EQ(rig.canvas.image(), clean);
}

// Each row breaks one condition. A lone line lets the flood run round it. Two shapes borrow a
// canvas edge as their missing side, the top edge in out_of_bounds and the left edge in
// off_screen, and get different messages. In no_boundary the square is closed, but the seed at y
// 320 lies below the 300-pixel canvas. In open_side the missing side is added in blue by the test
// body.
INSTANTIATE_TEST_SUITE_P(Table, RegionFillFailures, ::testing::Values(
    FailCase{"not_closed", {{50, 100, 250, 100}}, {150, 50}, "不是封闭的边界!", "填充错误!"},
    FailCase{"out_of_bounds", {{100, 0, 100, 120}, {200, 0, 200, 120}, {100, 120, 200, 120}}, {150, 60},
             "边界出界!", ""},
    FailCase{"no_boundary", {{100, 50, 200, 50}, {200, 50, 200, 150}, {200, 150, 100, 150}, {100, 150, 100, 50}},
             {150, 320}, "没有找到边界!", ""},
    FailCase{"off_screen", {{0, 50, 200, 50}, {200, 50, 200, 150}, {200, 150, 0, 150}}, {150, 100},
             "填充区域超出屏幕!", "填充错误!"},
    FailCase{"open_side", {{100, 50, 200, 50}, {200, 50, 200, 150}, {200, 150, 100, 150}}, {150, 100},
             "无法填充!", "填充错误!"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RegionFill, RectangleBoundaryGivesACornerOutlineAndAFillRecord) {
    FillRig rig;
    redLines(rig, {{100, 50, 200, 50}, {200, 50, 200, 150}, {200, 150, 100, 150}, {100, 150, 100, 50}});
    const WorldPoint seed = rig.canvas.view.transform().toWorld({150, 100});
    ASSERT_TRUE(FillRegion(rig.cx, seed));
    EXPECT_TRUE(rig.prompts.shown.empty());
    ASSERT_EQ(rig.canvas.doc.PageCounts[0], 2);
    const ElementRecord& f = rig.canvas.doc.PageElements[2];
    EXPECT_EQ(f.Kind, ElementKind::Fill);
    // Points[0].X is the number of closed figures and Y one more: {1, 2} for a lone outline, {2,
    // 3} once a ring adds a hole. Points[1].Y is the outline's length n, from which the positions
    // behind it follow.
    EXPECT_EQ(f.Points[0], (WorldPoint{1, 2}));
    EXPECT_EQ(f.Points[1].X, 1);
    const int n = f.Points[1].Y;
    EXPECT_EQ(f.PointCount(), n + 3);
    // Straight runs shrink to their ends: the corners and their neighbours, a few points in all.
    EXPECT_LE(n, 12);
    for (WorldPoint corner : {WorldPoint{2000, 2500}, WorldPoint{2000, 1500}, WorldPoint{1000, 1500},
                              WorldPoint{1000, 2500}})
        EXPECT_TRUE(std::find(f.Points.begin() + 4, f.Points.end(), corner) != f.Points.end()) << corner.X;
    EXPECT_EQ(f.FillColor, 0x00FF00FFu);
    EXPECT_EQ(f.LineColor, 0xFFFFFFu);
    // The outline runs along the red square (pixels 100..200).
    EXPECT_EQ(f.Box, (BoxRect{1000, 2500, 2000, 1500}));
    // (150, 50) is the boundary pixel straight above the seed at (150, 100), on the square's top
    // side.
    EXPECT_EQ(rig.cx.GeoX2, 150);
    EXPECT_EQ(rig.cx.GeoY2, 50);
    EXPECT_EQ(rig.selection.Count, 0);
    // The fill is painted now, and nothing else was left behind.
    const QPoint in = rig.canvas.px({1500, 2000});
    EXPECT_EQ(rig.canvas.at(in.x(), in.y()), 0x00FF00FFu);
    EXPECT_EQ(rig.canvas.at(10, 10), 0xFFFFFFu);
}

TEST(RegionFill, SimplificationPassesKeepCornersOfStraightRuns) {
    // The path walks a 20 by 10 rectangle pixel by pixel, 60 points, without repeating the start.
    std::vector<QPoint> path;
    for (int x = 0; x <= 20; ++x) path.emplace_back(x, 0);
    for (int y = 1; y <= 10; ++y) path.emplace_back(20, y);
    for (int x = 19; x >= 0; --x) path.emplace_back(x, 10);
    for (int y = 9; y >= 1; --y) path.emplace_back(0, y);
    const auto runs = StraightRuns(path);
    // Each run keeps its first and last point: the top edge gives (0, 0) and (20, 0), the next run
    // starts at (20, 1). The last run closes on (0, 0), so 60 points become 8 and the outline ends
    // where it began.
    EXPECT_EQ(runs, (std::vector<QPoint>{{0, 0}, {20, 0}, {20, 1}, {20, 10}, {19, 10}, {0, 10}, {0, 9}, {0, 0}}));
    const auto thin = ThinOutline(runs);
    // Thinning may drop more points but must keep the outline closed and its true corners.
    EXPECT_EQ(thin.front(), thin.back());
    EXPECT_TRUE(std::find(thin.begin(), thin.end(), QPoint(20, 10)) != thin.end());
}

// Puts one circle on the page and selects it. The selection holds a copy and selectedIndexes the
// page index at the same position; both must be extended together, or a write-back would hit
// another record.
struct CircleRig : FillRig {
    int circleIndex = 0;
    explicit CircleRig(ElementRecord c) {
        circleIndex = canvas.add(std::move(c));
        selection.append(canvas.doc.PageElements[circleIndex]);
        selectedIndexes.push_back(circleIndex);
        // As the command's edit step takes the records it kept.
        cx.WriteBack = [this](int at, const ElementRecord& r) { TestPageRecords(canvas.doc)[at] = r; };
    }
};

TEST(CircleMenu, RingFillAppendsTheInnerCircleAndAFillWithItAsAHole) {
    const WorldPoint c{3000, 2000};
    CircleRig rig(circle(c, 2000, 0));   // diameter 4000, 200 pixels across
    // The circle spans 1000 to 5000 across and 0 to 4000 up, too large for the default view. This
    // window is 8000 by 6000, which at 20 units a pixel fills the 400 by 300 canvas exactly and
    // leaves room around the circle.
    rig.canvas.view.Window = {-1000, 5000, 7000, -1000};
    rig.canvas.view.UnitsPerPixelX = rig.canvas.view.UnitsPerPixelY = 20.0f;
    // Transparent is chosen on purpose: the ring must still come out solid, and the user's current
    // style must be unchanged afterwards.
    rig.cx.CurrentFillStyle = FillStyleCode::Transparent;
    AddRingFill(rig.cx);
    ASSERT_TRUE(rig.prompts.shown.empty()) << rig.prompts.texts().join(QLatin1Char(',')).toStdString();
    // The rig's line and circle, then the inner circle and the fill, in that order.
    ASSERT_EQ(rig.canvas.doc.PageCounts[0], 4);
    const ElementRecord& inner = rig.canvas.doc.PageElements[3];
    EXPECT_EQ(inner.Kind, ElementKind::Circle);
    // A circle is stored by two opposite corners of its bounding square. The inner radius is half
    // of 2000, so they lie 1000 from the centre.
    EXPECT_EQ(inner.Points[1], (WorldPoint{c.X - 1000, c.Y + 1000}));
    EXPECT_EQ(inner.Points[2], (WorldPoint{c.X + 1000, c.Y - 1000}));
    const ElementRecord& f = rig.canvas.doc.PageElements[4];
    EXPECT_EQ(f.Kind, ElementKind::Fill);
    EXPECT_EQ(f.Points[0], (WorldPoint{2, 3}));
    EXPECT_EQ(f.Points[1].X, 1);
    // The hole has its own header {2, 2}: two points, stored at the end of the record. That one
    // header and those two points make the count n + 6, against n + 3 for a fill without a hole.
    EXPECT_EQ(f.Points[2], (WorldPoint{2, 2}));
    const int n = f.Points[1].Y;
    EXPECT_EQ(f.PointCount(), n + 6);
    EXPECT_EQ(f.Points[std::size_t(n + 5)], inner.Points[1]);
    EXPECT_EQ(f.Points[std::size_t(n + 6)], inner.Points[2]);
    EXPECT_EQ(f.FillStyle, FillStyleCode::Solid);
    EXPECT_EQ(rig.cx.CurrentFillStyle, FillStyleCode::Transparent);
    EXPECT_EQ(rig.selection.Count, 0);
    EXPECT_EQ(rig.placeBuffer.Count, 0);
    const QImage after = rig.canvas.image().copy();
    // The picture on screen must equal a fresh redraw, so no tracing marks survive.
    EXPECT_EQ(after, rig.cleanRedraw());
}

TEST(CircleMenu, InscribedSquareAndConcentricCircleValues) {
    ElementRecord c = circle({10000, 20000}, 2000, 0);
    c.LineWidth = 50;
    c.Box = {8000, 22000, 12000, 18000};
    const ElementRecord sq = InscribedRectangleOf(c);
    EXPECT_EQ(sq.Kind, ElementKind::Box);
    EXPECT_EQ(sq.PointCount(), 5);
    EXPECT_EQ(sq.FillStyle, FillStyleCode::Transparent);
    EXPECT_EQ(sq.ParamCount(), 0);
    // The half side agrees with (2000 - 50) / √2, about 1379: the line width is taken off the
    // radius first, so the square sits inside the stroke.
    EXPECT_EQ(sq.Points[0], (WorldPoint{10000 - 1379, 20000 + 1379}));
    // Points 1 to 5 go round the square and return to the start, with the top-left corner repeated
    // at index 0.
    EXPECT_EQ(sq.Points[1], sq.Points[0]);
    EXPECT_EQ(sq.Points[5], sq.Points[0]);
    EXPECT_EQ(sq.Points[3], (WorldPoint{10000 + 1379, 20000 - 1379}));
    EXPECT_EQ(sq.LineWidth, 50);
    const ElementRecord half = ConcentricCircleOf(c);
    EXPECT_EQ(half.Points[1], (WorldPoint{9000, 21000}));
    EXPECT_EQ(half.Box, (BoxRect{9000, 21000, 11000, 19000}));
    // A zero-size circle gives zero-size results, never a division.
    ElementRecord dot = circle({0, 0}, 0, 0);
    EXPECT_EQ(ConcentricCircleOf(dot).Points[1], WorldPoint{});
}

TEST(CircleMenu, FillAndUnfillFollowTheCurrentStyle) {
    struct Case { int current; int expected; };
    // Current styles 10 and 1 give the circle style 0, while 4 and 7 are taken over as they are.
    // The fill colour is applied in every case.
    for (const Case k : {Case{10, 0}, Case{4, 4}, Case{1, 0}, Case{7, 7}}) {
        CircleRig rig(circle({1500, 1000}, 500, 0));
        rig.cx.CurrentFillStyle = k.current;
        CircleFill(rig.cx);
        EXPECT_EQ(rig.canvas.doc.PageElements[rig.circleIndex].FillStyle, k.expected) << k.current;
        EXPECT_EQ(rig.canvas.doc.PageElements[rig.circleIndex].FillColor, 0x00FF00FFu);
    }
    // Unfilling turns style 0 into 1 but leaves 3 alone.
    for (int style : {0, 3}) {
        CircleRig rig(circle({1500, 1000}, 500, 0, style));
        CircleUnfill(rig.cx);
        EXPECT_EQ(rig.canvas.doc.PageElements[rig.circleIndex].FillStyle, style == 0 ? 1 : 3);
    }
}

}  // namespace
