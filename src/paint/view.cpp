/*
 * Computes the view state from a zoom entry, the container size and a centre point, and converts
 * between world units and pixels. ApplyZoom is the main path: it sets the zoom, scroll steps and
 * units per pixel, lets ScrollToPoint place the window, then derives the pick tolerance and dash
 * lengths. The scroll functions later move that window using the stored steps, so they depend on
 * ApplyZoom having run for the current container and sheet extent.
 */
#include "paint/view.h"

#include "common/vb_numeric.h"
#include "model/document.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Rounds to a whole pixel or world unit; out-of-range or NaN inputs give 0 rather than garbage.
int roundInt(double v) {
    // The 2.0e9 limit keeps the result inside the int range, where the cast below is defined.
    if (!std::isfinite(v) || std::fabs(v) > 2.0e9) return 0;
    // std::nearbyint is a library call, made for every point painted. Below 2^51, adding
    // and taking away 1.5 * 2^52 rounds alike: the sum has no bits below the units, so the
    // addition rounds v in the current mode, and the subtraction is exact.
    constexpr double kRoundingShift = 6755399441055744.0;
    // Halves go to the even neighbour in the default rounding mode: 2.5 gives 2, 3.5 gives 4. The
    // two operations must stay in this order; if the compiler were allowed to reassociate them,
    // they would cancel and the cast would truncate.
    return int((v + kRoundingShift) - kRoundingShift);
}

constexpr std::array<int, 13> kButtonLadder{1, 2, 4, 6, 8, 10, 15, 20, 30, 40, 60, 80, 100};

}  // namespace

int ZoomAtIndex(int index) {
    if (index < 0 || index >= kZoomEntryCount) return 0;
    if (index < 4) return std::array<int, 4>{100, 80, 60, 40}[std::size_t(index)];
    // From index 4 on the zoom falls by one per entry: index 35 gives 39 - 31 = 8, index 42 gives
    // 1.
    return 39 - (index - 4);
}

int ZoomListIndexOf(int zoom) {
    for (int i = 0; i < kZoomEntryCount; ++i)
        if (ZoomAtIndex(i) == zoom) return i;
    return -1;
}

QStringList ZoomListTexts() {
    QStringList out;
    for (int i = 0; i < kZoomEntryCount; ++i) out << QString::number(ZoomAtIndex(i));
    return out;
}

QStringList RulerRatioTexts() { return {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}; }

QStringList UnitTexts() {
    return {QStringLiteral("MM"), QStringLiteral("CM"), QStringLiteral("DM"), QStringLiteral("M"),
            QStringLiteral("10M"), QStringLiteral("100M"), QStringLiteral("KM")};
}

QPoint ViewTransform::toPixel(WorldPoint p) const { return toPixel(double(p.X), double(p.Y)); }

QPoint ViewTransform::toPixel(double x, double y) const {
    // A scale that is zero or negative yields pixel (0, 0) instead of a division by zero or a
    // mirrored picture.
    if (UnitsPerPixelX <= 0 || UnitsPerPixelY <= 0) return {};
    return {roundInt((x - Left) / double(UnitsPerPixelX)), roundInt((Top - y) / double(UnitsPerPixelY))};
}

WorldPoint ViewTransform::toWorld(QPoint px) const {
    return {roundInt(px.x() * double(UnitsPerPixelX) + Left), roundInt(Top - px.y() * double(UnitsPerPixelY))};
}

int ViewTransform::pixelsX(double units) const {
    return UnitsPerPixelX > 0 ? roundInt(units / double(UnitsPerPixelX)) : 0;
}

int ViewTransform::pixelsY(double units) const {
    return UnitsPerPixelY > 0 ? roundInt(units / double(UnitsPerPixelY)) : 0;
}

ViewTransform ViewState::transform() const {
    return {double(Window.Left), double(Window.Top), UnitsPerPixelX, UnitsPerPixelY};
}

void SetContainerPixels(ViewState& v, QSize container) {
    // Sides of at least 1 keep the aspect below, and the divisions by width and height in
    // ApplyZoom, away from zero.
    v.ContainerPixels = QSize(std::max(container.width(), 1), std::max(container.height(), 1));
    v.SheetAspect = double(v.ContainerPixels.width()) / double(v.ContainerPixels.height());
}

int SheetExtentForRatioIndex(int index) {
    return roundInt(double(std::clamp(index, 0, 2) + 1) * kSheetSide);
}

namespace {

// The tolerance is three pixels in world units, while the dash lengths are in pixels. At 25 units
// per pixel that is 75, a dash unit of 8 and a gap of 16. Both use the x scale, so it must be set
// before this call.
void deriveScaleGlobals(ViewState& v) {
    v.PickTolerance = roundInt(3.0 * double(v.UnitsPerPixelX));
    v.DashUnit = v.UnitsPerPixelX > 0 ? roundInt(kDashUnitWorld / double(v.UnitsPerPixelX)) : 0;
    v.DashGap = 2 * v.DashUnit;
}

}  // namespace

bool ApplyZoom(ViewState& v, int SheetExtent) {
    const int n = ZoomAtIndex(v.ZoomIndex);
    if (n == 0) return false;
    v.ZoomFactor = n;
    SetContainerPixels(v, v.ContainerPixels);
    const double height = v.ContainerPixels.height();
    const double extent = SheetExtent;
    if (n == 1) {
        v.CanvasPixels = QSize(v.ContainerPixels.height(), v.ContainerPixels.height());
        v.ScrollBarsEnabled = false;
        v.HScrollValue = v.VScrollValue = 0;
        v.ScrollStepX = v.ScrollStepY = 0;
        v.Window = {0, SheetExtent, SheetExtent, 0};
        v.UnitsPerPixelX = v.UnitsPerPixelY = float(extent / height);
    } else {
        v.CanvasPixels = v.ContainerPixels;
        // A step is the sheet length outside the window divided over 300 bar positions. For extent
        // 122000, container 900 x 600 and zoom 8, the window is 22875 x 15250, which gives
        // ScrollStepY 356 and ScrollStepX 330, both rounded.
        v.ScrollStepY = roundInt((extent - extent / n) / kScrollSteps);
        v.ScrollStepX = roundInt((extent - extent * v.SheetAspect / n) / kScrollSteps);
        v.ScrollBarsEnabled = true;
        v.UnitsPerPixelX = float(extent * v.SheetAspect / n / v.ContainerPixels.width());
        v.UnitsPerPixelY = float(extent / n / height);
        // Must follow the steps and the units per pixel, since it divides by the former and builds
        // a transform from the latter. The pixel it returns is not needed here.
        ScrollToPoint(v, SheetExtent);
    }
    deriveScaleGlobals(v);
    return true;
}

// Only the size of the box counts, not its position, so the caller still has to centre the view on
// it. Its corners may come in either order.
int ZoomIndexShowing(const ViewState& v, int SheetExtent, const BoxRect& box) {
    constexpr double kRoom = 1.06;   // a few millimetres of white beyond the box's edges
    const double w = std::abs(double(box.Right) - box.Left) * kRoom, h = std::abs(double(box.Top) - box.Bottom) * kRoom;
    const double aspect = v.ContainerPixels.height() > 0 ? double(v.ContainerPixels.width()) / v.ContainerPixels.height() : 1;
    // The list runs from the closest view (index 0) to zoom 1: the first that fits wins.
    for (int i = 0; i < kZoomEntryCount; ++i) {
        const int n = ZoomAtIndex(i);
        if (n <= 1) break;
        // For a box of 20000 x 10000 with extent 122000 and container 900 x 600, the padded size
        // is 21200 x 10600. Zoom 9 shows a width of only 20333, zoom 8 shows 22875, so index 35 is
        // returned.
        if (w <= SheetExtent * aspect / n && h <= double(SheetExtent) / n) return i;
    }
    return kZoomOneIndex;
}

// The zoom need not be on the ladder: from 39 the buttons go to 40 or 30.
std::optional<int> ZoomButtonTarget(int zoom, bool zoomIn) {
    if (zoomIn) {
        for (int step : kButtonLadder)
            if (step > zoom && zoom >= 1) return step;
        return std::nullopt;
    }
    for (auto it = kButtonLadder.rbegin(); it != kButtonLadder.rend(); ++it)
        if (*it < zoom) return *it;
    return std::nullopt;
}

int WheelZoomIndex(int index, int delta) {
    return std::clamp(delta > 0 ? index - 1 : index + 1, 0, kZoomEntryCount - 1);
}

void ScrollVertical(ViewState& v, int SheetExtent, int value) {
    if (v.ZoomFactor <= 1) return;
    v.VScrollValue = std::clamp(value, 0, kScrollSteps);
    // Bar value 0 shows the top of the sheet. Since the step is rounded, the far end can miss the
    // edge slightly: with step 356 and a window height of 15250, value 300 gives Top 15200 and
    // Bottom -50.
    v.Window.Top = SheetExtent - v.ScrollStepY * v.VScrollValue;
    v.Window.Bottom = v.Window.Top - int(vbIntDiv(SheetExtent, v.ZoomFactor).value_or(0));
}

void ScrollHorizontal(ViewState& v, int SheetExtent, int value) {
    if (v.ZoomFactor <= 1) return;
    v.HScrollValue = std::clamp(value, 0, kScrollSteps);
    v.Window.Left = v.ScrollStepX * v.HScrollValue;
    const double wide = std::nearbyint(double(SheetExtent) * v.SheetAspect);
    v.Window.Right = v.Window.Left + int(vbIntDiv(wide, v.ZoomFactor).value_or(0));
}

QPoint ScrollToPoint(ViewState& v, int SheetExtent) {
    const WorldPoint c = v.ViewCentrePoint;
    const int n = std::max(v.ZoomFactor, 1);
    // At zoom 1 the canvas is the whole square sheet; moving the window would widen it past
    // the sheet, so only the pointer position is worked out.
    if (n > 1) {
        const double extent = SheetExtent;
        const double halfW = extent * v.SheetAspect / n / 2;
        const double halfH = extent / n / 2;
        // A point closer to the left edge than half a window puts the bar at 0. Otherwise the
        // nearest whole bar position is taken; a step that is not positive leaves the bar value as
        // it was, which also avoids dividing by zero.
        if (halfW > c.X) v.HScrollValue = 0;
        else if (v.ScrollStepX > 0)
            v.HScrollValue = std::clamp(roundInt((c.X - halfW) / v.ScrollStepX), 0, kScrollSteps);
        if (halfH > extent - c.Y) v.VScrollValue = 0;
        else if (v.ScrollStepY > 0)
            v.VScrollValue = std::clamp(roundInt((extent - c.Y - halfH) / v.ScrollStepY), 0, kScrollSteps);
        v.Window.Top = SheetExtent - v.ScrollStepY * v.VScrollValue;
        v.Window.Bottom = roundInt(v.Window.Top - extent / n);
        v.Window.Left = v.ScrollStepX * v.HScrollValue;
        v.Window.Right = roundInt(extent * v.SheetAspect / n + v.Window.Left);
    }
    // Uses the window just set. Whole bar steps leave the point slightly off centre: (61000,
    // 61000) at zoom 8 in the 900 x 600 container lands on pixel (452, 299).
    return v.transform().toPixel(c);
}

// The sign is dropped before the range test, so -2 is accepted as 2, while 12 falls back to 1.
double AcceptDrawingScale(const QString& text) {
    const double s = std::fabs(Val(text));
    return (s >= 10 || s < 0.1) ? 1.0 : s;
}

QString ScaleCaption(double DrawingScale, int UnitIndex) {
    // "10M" and "100M" are written as metres with the factor applied to the number, so a
    // fractional scale reads right (1.5 at "100M" is 150 m, not "1.500米").
    QString unit;
    double shown = DrawingScale;
    const QStringList units = UnitTexts();
    if (UnitIndex == 4 || UnitIndex == 5) {
        shown = DrawingScale * (UnitIndex == 4 ? 10.0 : 100.0);
        unit = QStringLiteral("米");
    } else if (UnitIndex >= 0 && UnitIndex < units.size()) {
        unit = units[UnitIndex];
    }
    // Removes binary residue left by the multiplication. An index outside the unit list reaches
    // this point with an empty unit, so the caption ends with the number.
    shown = std::nearbyint(shown * 1e9) / 1e9;
    return QStringLiteral("比例尺:1MM=") + numberText(shown) + unit;
}

// The same mapping as ViewTransform::toWorld but without rounding, so positions between whole
// world units are kept.
QPointF PixelToWorld(const ViewState& v, QPoint px) {
    return {v.Window.Left + px.x() * double(v.UnitsPerPixelX), v.Window.Top - px.y() * double(v.UnitsPerPixelY)};
}
