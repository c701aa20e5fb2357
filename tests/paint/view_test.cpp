// Invariant: the view maps the square sheet onto the canvas as the zoom list, buttons, wheel,
// scroll bars and centring define: the visible window, scroll steps, bar values and derived
// per-pixel values are right, the zoom buttons never step the wrong way, the coordinate
// scale is clamped, the scale caption states the true length, and ruler labels fall on the
// tick steps. Degenerate sizes never divide by zero.
#include "paint/rulers.h"
#include "paint/view.h"

#include <gtest/gtest.h>

namespace {

// Checks the numbers that zooming, scrolling and resizing leave in a ViewState, and the functions
// for the zoom list, scale text and rulers. Most view tests start from viewOf, which sets the
// container size and zoom index before ApplyZoom derives the window, scroll steps and units per
// pixel from them. World y grows upwards, so Window.Top is the larger value and scrolling down
// lowers it.
constexpr int kSheet = 122000;

// EXPECT is used because gtest's ASSERT macros return without a value and would not compile in a
// function returning ViewState.
ViewState viewOf(QSize container, int zoomIndex) {
    ViewState v;
    SetContainerPixels(v, container);
    v.ZoomIndex = zoomIndex;
    EXPECT_TRUE(ApplyZoom(v, kSheet));
    return v;
}

TEST(ZoomList, HoldsFortyThreeEntriesInTheirOrder) {
    EXPECT_EQ(ZoomListTexts().size(), kZoomEntryCount);
    EXPECT_EQ(ZoomAtIndex(0), 100);
    EXPECT_EQ(ZoomAtIndex(3), 40);
    EXPECT_EQ(ZoomAtIndex(4), 39);
    EXPECT_EQ(ZoomAtIndex(33), 10);
    EXPECT_EQ(ZoomAtIndex(kStartZoomIndex), 8);
    EXPECT_EQ(ZoomAtIndex(kZoomOneIndex), 1);
    EXPECT_EQ(ZoomAtIndex(43), 0);
    EXPECT_EQ(ZoomListIndexOf(60), 2);
    EXPECT_EQ(ZoomListIndexOf(50), -1);
}

TEST(ApplyZoom, ZoomOneShowsTheWholeSheetWithTheBarsOff) {
    ViewState v = viewOf({900, 600}, kZoomOneIndex);
    EXPECT_EQ(v.Window, (BoxRect{0, kSheet, kSheet, 0}));
    EXPECT_FALSE(v.ScrollBarsEnabled);
    EXPECT_EQ(v.HScrollValue, 0);
    EXPECT_EQ(v.VScrollValue, 0);
    // The sheet is square, so at zoom 1 the 900 x 600 container yields a canvas with the shorter
    // side, 600, both ways.
    EXPECT_EQ(v.CanvasPixels, QSize(600, 600));
    EXPECT_FLOAT_EQ(v.UnitsPerPixelX, kSheet / 600.0f);
    // No horizontal scrolling at zoom 1, even on a wide canvas.
    ScrollHorizontal(v, kSheet, 150);
    EXPECT_EQ(v.Window.Left, 0);
}

TEST(ApplyZoom, ZoomEightOnAWideCanvasGivesTheScrollStepsAndDerivedValues) {
    ViewState v = viewOf({900, 600}, kStartZoomIndex);
    // At zoom 8 the window is 122000 / 8 = 15250 high, leaving 106750 to travel in 300 bar steps.
    // Across, it shows 122000 * 900 / 600 / 8 = 22875, leaving 99125.
    EXPECT_EQ(v.ScrollStepY, 356);   // round(106750 / 300)
    EXPECT_EQ(v.ScrollStepX, 330);   // round(99125 / 300)
    EXPECT_TRUE(v.ScrollBarsEnabled);
    const double upp = kSheet / 8.0 / 600.0;
    EXPECT_NEAR(v.UnitsPerPixelX, upp, 1e-3);
    // At about 25.417 units per pixel, 3 pixels make 76.25, so 76 units; 200 units make 7.87, so 8
    // pixels.
    EXPECT_EQ(v.PickTolerance, int(std::nearbyint(3 * v.UnitsPerPixelX)));
    EXPECT_EQ(v.DashUnit, int(std::nearbyint(200 / v.UnitsPerPixelX)));
    EXPECT_EQ(v.DashGap, 2 * v.DashUnit);
    ScrollVertical(v, kSheet, 10);
    EXPECT_EQ(v.Window.Top, kSheet - 3560);
    EXPECT_EQ(v.Window.Bottom, v.Window.Top - kSheet / 8);
    ScrollHorizontal(v, kSheet, 20);
    EXPECT_EQ(v.Window.Left, 6600);
    EXPECT_EQ(v.Window.Right, 6600 + 183000 / 8);
}

TEST(ScrollToPoint, CornersSetTheBarsToTheirEnds) {
    ViewState v = viewOf({900, 600}, kStartZoomIndex);
    v.ViewCentrePoint = {100, kSheet - 100};
    ScrollToPoint(v, kSheet);
    EXPECT_EQ(v.HScrollValue, 0);
    EXPECT_EQ(v.VScrollValue, 0);
    EXPECT_EQ(v.Window.Top, kSheet);
    v.ViewCentrePoint = {kSheet, 0};
    const QPoint pointer = ScrollToPoint(v, kSheet);
    EXPECT_EQ(v.HScrollValue, 300);
    EXPECT_EQ(v.VScrollValue, 300);
    // The expected Top uses the rounded step: 300 steps of 356 move 106800, not the exact 106750,
    // so Top is 15200.
    EXPECT_EQ(v.Window.Top, kSheet - 356 * 300);
    EXPECT_EQ(pointer, v.transform().toPixel(WorldPoint{kSheet, 0}));
    // Centred when the bars allow: the point lands in the middle of the canvas.
    v.ViewCentrePoint = {61000, 61000};
    const QPoint mid = ScrollToPoint(v, kSheet);
    // The window moves by whole bar steps, 330 units or about 13 pixels across and 356 or about 14
    // down, so the point need not hit (450, 300) exactly.
    EXPECT_NEAR(mid.x(), 450, 12);
    EXPECT_NEAR(mid.y(), 300, 12);
}

TEST(Wheel, StaysWithinTheList) {
    // A positive delta lowers the index, which means a larger zoom; both ends of the list hold
    // their index.
    EXPECT_EQ(WheelZoomIndex(0, 120), 0);
    EXPECT_EQ(WheelZoomIndex(kZoomOneIndex, -120), kZoomOneIndex);
    EXPECT_EQ(WheelZoomIndex(kStartZoomIndex, 120), kStartZoomIndex - 1);
    EXPECT_EQ(WheelZoomIndex(kStartZoomIndex, -120), kStartZoomIndex + 1);
}

TEST(ZoomButtons, StepAlongTheLadderAndNeverTheWrongWay) {
    // A zoom between two rungs goes to the next rung in the asked direction: 12 gives 15 in and 10
    // out. An empty target means the ladder has ended.
    struct Case { int zoom; bool in; std::optional<int> to; };
    const Case cases[] = {
        {1, true, 2}, {2, true, 4}, {7, true, 8}, {35, true, 40}, {40, true, 60}, {60, true, 80},
        {80, true, 100}, {100, true, std::nullopt}, {7, false, 6}, {2, false, 1}, {1, false, std::nullopt},
        {40, false, 30}, {60, false, 40}, {100, false, 80}, {12, false, 10}, {12, true, 15}};
    for (const Case& c : cases) {
        EXPECT_EQ(ZoomButtonTarget(c.zoom, c.in), c.to) << c.zoom << (c.in ? " in" : " out");
        if (c.to) {
            EXPECT_EQ(c.in, *c.to > c.zoom);
        }
    }
}

// The lower limit 0.1 is kept, while 10 already falls back to 1, as does text that is no number.
TEST(DrawingScale, OutOfRangeBecomesOneNegativeTakesItsSize) {
    struct Case { const char* text; double scale; };
    for (const Case& c : {Case{"-2", 2}, Case{"12", 1}, Case{"0.05", 1}, Case{"0.1", 0.1}, Case{"9.99", 9.99},
                          Case{"10", 1}, Case{"abc", 1}})
        EXPECT_DOUBLE_EQ(AcceptDrawingScale(QString::fromUtf8(c.text)), c.scale) << c.text;
}

// The caption multiplies the scale by the unit's own length: unit 5 is 100米, so 2 gives 200米 and
// 1.5 gives 150米.
TEST(ScaleCaption, NamesTheLengthOnePaperMillimetreStandsFor) {
    struct Case { double scale; int unit; const char* caption; };
    for (const Case& c : {Case{2, 5, "比例尺:1MM=200米"}, Case{1, 4, "比例尺:1MM=10米"},
                          Case{1.5, 5, "比例尺:1MM=150米"}, Case{0.7, 4, "比例尺:1MM=7米"},
                          Case{1, 0, "比例尺:1MM=1MM"}, Case{0.5, 6, "比例尺:1MM=0.5KM"},
                          Case{2.5, 3, "比例尺:1MM=2.5M"}})
        EXPECT_EQ(ScaleCaption(c.scale, c.unit), QString::fromUtf8(c.caption));
}

TEST(Rulers, LabelsFollowTheTickStep) {
    ViewState v = viewOf({600, 600}, kZoomOneIndex);
    auto ticks = HorizontalRulerTicks(v);
    ASSERT_GE(ticks.size(), 3u);
    EXPECT_EQ(ticks[0].label, QStringLiteral("0"));
    EXPECT_EQ(ticks[1].label, QStringLiteral("100"));
    EXPECT_EQ(ticks[2].label, QStringLiteral("200"));
    // A label counts 100 world units, so the tick labelled 100 stands at x = 10000; with Left at 0
    // its pixel equals that length.
    EXPECT_EQ(ticks[1].pixel, v.transform().pixelsX(10000));
    v.ZoomIndex = ZoomListIndexOf(5);
    // Centring on the top left corner keeps the window at x = 0, so ticks[1] is one step of 1000
    // units, labelled 10, or 20 at drawing scale 2.
    v.ViewCentrePoint = {0, kSheet};
    ASSERT_TRUE(ApplyZoom(v, kSheet));
    ticks = HorizontalRulerTicks(v);
    EXPECT_EQ(ticks[1].label, QStringLiteral("10"));
    v.DrawingScale = 2;
    EXPECT_EQ(HorizontalRulerTicks(v)[1].label, QStringLiteral("20"));
    const auto vertical = VerticalRulerTicks(v);
    ASSERT_FALSE(vertical.empty());
    // The list starts one step above the window's top: 122000 + 1000 - 0 = 123000.
    EXPECT_EQ(vertical.front().position, kSheet + 1000 - kSheet % 1000);
}

TEST(DegenerateSizes, NeverDivideByZero) {
    ViewState v;
    SetContainerPixels(v, {0, 0});
    v.ZoomIndex = kStartZoomIndex;
    ASSERT_TRUE(ApplyZoom(v, kSheet));
    EXPECT_GT(v.UnitsPerPixelX, 0);
    ViewTransform t;
    // A transform can be built without ApplyZoom, so it must guard against zero units per pixel
    // itself.
    t.UnitsPerPixelX = t.UnitsPerPixelY = 0;
    EXPECT_EQ(t.toPixel(WorldPoint{5, 5}), QPoint());
    EXPECT_EQ(t.pixelsX(100), 0);
    v.ZoomIndex = 43;
    EXPECT_FALSE(ApplyZoom(v, kSheet));
}

}  // namespace
