// Invariant: the painter puts pixels where the drawing rules say: its own dash patterns keep
// their paper lengths, a plain solid fill lets the lines below show while an opaque one
// covers them, page lines fall on the sheet rows, culled and tiny elements follow the box
// rules, large pages paint in batches, and a damaged record is repaired without running the
// page check inside the paint.
#include "painter_test_support.h"
#include "support/page_door.h"

#include <gtest/gtest.h>

#include <QGuiApplication>

using namespace painter_test;

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF;

// Lengths of the alternating on/off runs of non-white pixels along row y, from x0 on.
std::vector<int> runsAlongRow(const Canvas& c, int y, int x0, int x1) {
    std::vector<int> runs;
    bool on = c.at(x0, y) != kWhite;
    int len = 0;
    for (int x = x0; x <= x1; ++x) {
        const bool now = c.at(x, y) != kWhite;
        if (now != on) { runs.push_back(on ? len : -len); len = 0; on = now; }
        ++len;
    }
    runs.push_back(on ? len : -len);
    return runs;
}

struct DashCase { int style; std::vector<int> period; };   // on > 0, off < 0, in pixels

class DashLengths : public ::testing::TestWithParam<DashCase> {};

// One world unit per pixel makes DashUnit 200 pixels: 2 mm of paper per unit.
TEST_P(DashLengths, PeriodsKeepTheirPaperLengthsAtDashUnit200) {
    const DashCase& dc = GetParam();
    Canvas c({3200, 40}, 1.0f);
    ASSERT_EQ(c.view.DashUnit, 200);
    c.add(line({{0, 20}, {3000, 20}}, 0, 1, dc.style));
    RedrawPage(c.cx);
    const std::vector<int> runs = runsAlongRow(c, 20, 0, 3000);
    ASSERT_GE(runs.size(), dc.period.size());
    for (std::size_t i = 0; i < dc.period.size(); ++i) {
        // A dash covers both its end pixels: an on-run is one pixel longer, an off-run one shorter.
        const int expected = dc.period[i] + 1;
        EXPECT_NEAR(runs[i], expected, 1) << "style " << dc.style << " run " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Styles, DashLengths, ::testing::Values(
    DashCase{1, {400, -200, 400, -200}},                       // 4 mm dash, 2 mm gap
    DashCase{2, {200, -200, 200, -200}},                       // 2 mm dot, 2 mm gap
    DashCase{3, {400, -200, 200, -200, 400}},                  // dash-dot
    DashCase{4, {400, -200, 200, -200, 200, -200, 400}}));     // dash-dot-dot

TEST(DashSegments, TenPeriodsGiveTenDashesAndAClosingStretchShortLinesAreSolid) {
    const auto periods = ComputeDashPeriods(10, 20);
    ASSERT_EQ(periods[0], 30);
    auto segments = DashSegments({{0, 0}, {300, 0}}, 1, 1, periods);
    ASSERT_EQ(segments.size(), 11u);
    EXPECT_EQ(segments[0], QLine(0, 0, 20, 0));
    EXPECT_EQ(segments[9], QLine(270, 0, 290, 0));
    EXPECT_EQ(segments[10], QLine(300, 0, 300, 0));
    segments = DashSegments({{5, 5}, {25, 5}}, 1, 1, periods);
    ASSERT_EQ(segments.size(), 1u);
    EXPECT_EQ(segments[0], QLine(5, 5, 25, 5));
    // Wide lines shorten the dashes to leave the round caps room.
    segments = DashSegments({{0, 0}, {300, 0}}, 1, 80, periods);
    EXPECT_EQ(segments[0], QLine(0, 0, 16, 0));
    // A zero dash unit never divides by zero: the line comes out as segments along itself.
    EXPECT_FALSE(DashSegments({{0, 0}, {7, 0}}, 2, 1, ComputeDashPeriods(0, 0)).empty());
}

TEST(MaskMix, SolidFillLeavesLinesVisibleOpaqueFillHidesThem) {
    for (int fillStyle : {0, 10}) {
        Canvas c({200, 200}, 10.0f);
        c.add(line({{100, 1000}, {1900, 1000}}, 0, 1));
        c.add(box({500, 1500}, {1500, 500}, fillStyle, 0x00FFFF /* yellow */, 0xFF0000));
        RedrawPage(c.cx);
        const QPoint onLine = c.px({1000, 1000});
        const QPoint offLine = c.px({1000, 1200});
        EXPECT_EQ(c.at(offLine.x(), offLine.y()), 0x00FFFFu) << "fill style " << fillStyle;
        EXPECT_EQ(c.at(onLine.x(), onLine.y()), fillStyle == 0 ? 0u : 0x00FFFFu) << "fill style " << fillStyle;
    }
}

TEST(PageLines, FallOnTheSheetRowsAndColumnsOfAnA3Sheet) {
    Canvas c({610, 610}, 200.0f, 1);
    c.view.SheetHeight = 29700;
    c.view.SheetWidth = 42000;
    RedrawPage(c.cx);
    const QPoint between = c.px({21000, 0});
    for (int y : {122000, 92300, 62600, 32900, 3200}) {
        const QPoint p = c.px({21000, y});
        EXPECT_EQ(c.at(between.x(), p.y()), kPageLineColor) << "y " << y;
    }
    for (int y : {107150, 77450, 47750, 18050}) EXPECT_EQ(c.at(between.x(), c.px({21000, y}).y()), kWhite) << y;
    const int row = c.px({0, 50000}).y();
    for (int x : {0, 42000, 84000}) EXPECT_EQ(c.at(std::max(c.px({x, 0}).x(), 1), row), kPageLineColor) << x;
    for (int x : {21000, 63000, 105000, 120000}) EXPECT_EQ(c.at(c.px({x, 0}).x(), row), kWhite) << x;
    EXPECT_EQ(c.surface.DrawWidth, 1);
    // No sheet width: rows only, no division by zero.
    c.view.SheetWidth = 0;
    RedrawPage(c.cx);
    EXPECT_EQ(c.at(c.px({42000, 0}).x(), row), kWhite);
}

TEST(Culling, ElementsWhollyOutsideAreSkippedStraddlingOnesPainted) {
    Canvas c({100, 100}, 10.0f);
    c.view.Window = {200, 1000, 1200, 0};
    // The box is what culls: this record's box claims it lies left of the window although
    // its points are inside, so it must not paint.
    ElementRecord hidden = line({{300, 500}, {900, 500}}, 0);
    c.add(hidden);
    TestPageRecords(c.doc)[1].Box = {0, 600, 150, 400};
    c.add(line({{100, 300}, {900, 300}}, 0));   // straddles the left edge
    ElementRecord damaged;
    damaged.Kind = 200;
    damaged.Box = {0, 600, 199, 400};           // culled: never repaired
    c.doc.WorkElement = damaged;
    TestPageRecords(c.doc).append(damaged);
    c.doc.PageCounts[0] = c.doc.PageElements.Count;
    RedrawPage(c.cx);
    EXPECT_EQ(c.at(c.px({500, 500}).x(), c.px({500, 500}).y()), kWhite);
    EXPECT_EQ(c.at(c.px({500, 300}).x(), c.px({500, 300}).y()), 0u);
    EXPECT_EQ(c.doc.PageElements[3].Kind, 200);
    EXPECT_FALSE(c.state.RepairPending);
}

TEST(TinyElements, AnAxisParallelLineKeepsItsColourAndWidthAtEveryZoom) {
    for (int zoom : {4, 5}) {
        Canvas c({200, 100}, 10.0f, zoom);
        c.surface.ForeColor = 0;
        c.add(line({{500, 500}, {700, 500}}, 255, 50));
        RedrawPage(c.cx);
        const QPoint mid = c.px({600, 500});
        EXPECT_EQ(c.at(mid.x(), mid.y()), 255u) << "red, not the surface's black, at zoom " << zoom;
        EXPECT_EQ(c.at(mid.x(), mid.y() + 2), 255u) << "its own width at zoom " << zoom;
    }
}

TEST(TinyElements, BelowZoom5WhatIsSmallBothWaysIsAThinLineInItsOwnColour) {
    Canvas c({200, 100}, 10.0f, 4);
    c.surface.ForeColor = 0;
    c.add(line({{500, 500}, {520, 510}}, 255, 50));   // under the 3-pixel tolerance both ways
    RedrawPage(c.cx);
    const QPoint a = c.px({500, 510});
    EXPECT_EQ(c.at(a.x(), a.y()), 255u) << "drawn across its box in red";
    EXPECT_EQ(c.at(a.x(), a.y() + 3), kWhite) << "one pixel wide, not its own width";
}

class CountingSurface : public ImageSurface {
public:
    using ImageSurface::ImageSurface;
    void refresh() override { ++refreshes; }
    int refreshes = 0;
};

TEST(Batches, LargePagesPaintInBatchesOf5000BelowZoom3) {
    using Ranges = std::vector<std::pair<int, int>>;
    EXPECT_EQ(PaintBatches(12000, 2), (Ranges{{1, 5000}, {5001, 10000}, {10001, 12000}}));
    EXPECT_EQ(PaintBatches(12000, 3), (Ranges{{1, 12000}}));
    EXPECT_EQ(PaintBatches(10000, 1), (Ranges{{1, 5000}, {5001, 10000}}));
    EXPECT_EQ(PaintBatches(5000, 1), (Ranges{{1, 5000}}));
    EXPECT_TRUE(PaintBatches(0, 1).empty());
    for (int zoom : {2, 3}) {
        DocumentState doc;
        ViewState view;
        view.ZoomFactor = zoom;
        view.UnitsPerPixelX = view.UnitsPerPixelY = 200;
        view.Window = {0, 122000, 122000, 0};
        CountingSurface s({610, 610});
        PainterState st;
        PaintContext cx{doc, view, s, st};
        for (int i = 0; i < 12000; ++i) {
            doc.WorkElement = line({{i * 10, 1000}, {i * 10 + 5, 1000}});
            AddElementToPage(doc);
        }
        RedrawPage(cx);
        EXPECT_EQ(s.refreshes, zoom == 2 ? 2 : 0);
    }
}

TEST(Repair, DamagedRecordsBecomeDeletedAndTheCheckIsLeftToTheCaller) {
    Canvas c({100, 100}, 10.0f);
    c.add(line({{100, 100}, {800, 800}}));
    ElementRecord bad = line({{200, 200}});
    bad.Kind = ElementKind::Deleted;
    c.doc.WorkElement = bad;
    AddElementToPage(c.doc);
    TestPageRecords(c.doc)[2].Box = {100, 900, 900, 100};
    RedrawPage(c.cx);
    EXPECT_TRUE(c.state.RepairPending);
    EXPECT_EQ(c.doc.PageCounts[0], 2);
    const ElementRecord& r = c.doc.PageElements[2];
    EXPECT_EQ(r.Kind, ElementKind::Deleted);
    EXPECT_EQ(r.PointCount(), 2);
    EXPECT_EQ(r.Points[1], WorldPoint{});
}

TEST(Ghosts, InvertGhostDrawnTwiceVanishesAndOverrideDrawIsReset) {
    Canvas c({200, 200}, 10.0f);
    c.add(line({{0, 1000}, {2000, 1000}}, 0));
    RedrawPage(c.cx);
    const QImage before = c.image().copy();
    c.surface.DrawMode = DrawModeCode::Invert;
    const ElementRecord ghost = box({300, 1500}, {1500, 300}, 0, 0xFF);
    DrawElementInColor(c.cx, ghost, 255);
    EXPECT_NE(c.image(), before);
    EXPECT_EQ(c.state.OverrideDraw, 0);
    DrawElementInColor(c.cx, ghost, 255);
    EXPECT_EQ(c.image(), before);
}

TEST(Hatches, ForwardDiagonalRunsDownToTheRight) {
    Canvas c({100, 100}, 10.0f);
    c.add(box({100, 900}, {900, 100}, FillStyleCode::UpwardDiagonal, 0xFF0000));
    RedrawPage(c.cx);
    int pairs = 0, hits = 0;
    for (int y = 20; y < 70; ++y)
        for (int x = 20; x < 70; ++x)
            if (c.at(x, y) == 0xFF0000u) { ++hits; pairs += c.at(x + 1, y + 1) == 0xFF0000u; }
    ASSERT_GT(hits, 50);
    EXPECT_EQ(pairs, hits);
}

TEST(Texts, StyleBitsAndRotation) {
    GuiAppScope app;
    EXPECT_TRUE(DecodeTextStyle(5).bold && DecodeTextStyle(5).underline);
    EXPECT_FALSE(DecodeTextStyle(5).italic || DecodeTextStyle(5).strikeOut);
    const TextStyle none = DecodeTextStyle(0);
    EXPECT_FALSE(none.bold || none.italic || none.underline || none.strikeOut);
    EXPECT_EQ(MakeFont(FontSpec{20, 0, 0, 100, false, false, false, QStringLiteral("宋体")}).weight(), QFont::Thin);
    EXPECT_EQ(MakeFont(FontSpec{20, 0, 0, 700, false, false, false, QStringLiteral("黑体")}).weight(), QFont::Bold);
    // Upright text grows to the right of its anchor; at 90 degrees it grows upward.
    for (double angle : {0.0, 1.57079632675}) {
        Canvas c({300, 300}, 10.0f);
        c.add(text(QStringLiteral("电力线路"), {1500, 1500}, 300, angle, QStringLiteral("宋体"), 0, 255));
        RedrawPage(c.cx);
        QRect ink;
        for (int y = 0; y < 300; ++y)
            for (int x = 0; x < 300; ++x)
                if (c.at(x, y) == 255u) ink |= QRect(x, y, 1, 1);
        ASSERT_FALSE(ink.isEmpty()) << angle;
        if (angle == 0.0) {
            EXPECT_GE(ink.left(), 148);
            EXPECT_GT(ink.width(), ink.height() * 2);
        } else {
            EXPECT_LE(ink.bottom(), 152);
            EXPECT_GT(ink.height(), ink.width() * 2);
        }
    }
}

}  // namespace

namespace {

TEST(Highlights, TemplateMembersTurnGreenWhenAdjustedRedOtherwise) {
    for (int adjusted : {1, 0}) {
        Canvas c({200, 100}, 10.0f);
        ElementRecord head;
        head.Kind = ElementKind::TemplateHead;
        head.LineStyle = 2;
        head.Points.assign(3, WorldPoint{});
        const int h = c.add(head);
        c.add(line({{100, 500}, {1900, 500}}, 0));
        TestPageRecords(c.doc)[h].Box = TestPageRecords(c.doc)[h + 1].Box;
        HighlightComposites(c.cx, ElementKind::TemplateHead, adjusted);
        const QPoint mid = c.px({1000, 500});
        EXPECT_EQ(c.at(mid.x(), mid.y()), adjusted == h ? 0xFE00u : 255u);
        EXPECT_EQ(c.state.OverrideDraw, 0);
    }
}

}  // namespace

namespace {

TEST(SurfaceMethods, XorAndInvertMarksVanishWhenDrawnTwice) {
    Canvas c({200, 100}, 10.0f);
    c.add(box({200, 800}, {1800, 200}, 10, 0x00C0FF));
    RedrawPage(c.cx);
    const QImage before = c.image().copy();
    c.surface.xorLine({0, 0}, {2000, 1000}, 0x00FF00);
    EXPECT_NE(c.image(), before);
    c.surface.xorLine({0, 0}, {2000, 1000}, 0x00FF00);
    EXPECT_EQ(c.image(), before);
    c.surface.DrawMode = DrawModeCode::Invert;
    DrawDot(c.surface, {1000, 500}, 0);
    EXPECT_EQ(c.surface.DrawWidth, 1);
    DrawDot(c.surface, {1000, 500}, 0);
    EXPECT_EQ(c.image(), before);
    EXPECT_EQ(DrawRubberBox(c.surface, {0, 0}, {1500, 250}, 0, 2), QStringLiteral("宽=30 高=5"));
}

// A canvas of 4 MB or more lies in memory of its own, a smaller one in the heap: either starts
// white, takes what is painted, leaves a picture handed out before untouched, and keeps that
// picture alive after a resize.
TEST(SurfaceMethods, ALargeCanvasStartsWhiteAndLeavesThePicturesHandedOutAlone) {
    for (const QSize size : {QSize(1200, 900), QSize(818, 664), QSize(2048, 1024)}) {
        SCOPED_TRACE(size.width());
        Canvas c(size, 10.0f);
        QImage white(size, QImage::Format_RGB32);
        white.fill(Qt::white);
        EXPECT_EQ(c.image(), white);
        c.add(box({200, 800}, {1800, 200}, 10, 0x00C0FF));
        RedrawPage(c.cx);
        const QPoint inside = c.px({200, 500});
        EXPECT_NE(c.at(inside.x(), inside.y()), kWhite);
        EXPECT_EQ(c.at(size.width() - 1, size.height() - 1), kWhite);
        const QImage handed = c.image();
        const QImage painted = handed.copy();
        c.surface.xorLine({0, 0}, {2000, 1000}, 0x00FF00);
        EXPECT_NE(c.image(), painted);
        EXPECT_EQ(handed, painted);
        c.surface.resize(size + QSize(64, 32));
        white = QImage(size + QSize(64, 32), QImage::Format_RGB32);
        white.fill(Qt::white);
        EXPECT_EQ(c.image(), white);
        EXPECT_EQ(handed, painted);
    }
}

}  // namespace
