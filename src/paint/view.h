// The view of the square sheet on the canvas: zoom, scroll position and everything derived
// from them that the painter, picking and the tools read (visible window, units per pixel,
// pick tolerance, dash unit). Pure state and arithmetic; the widgets only show it.
#pragma once

#include "model/document.h"
#include "common/element_record.h"

#include <QPoint>
#include <QPointF>
#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>

// The zoom list Combo1(0): 100, 80, 60, 40, 39 down to 1.
constexpr int kZoomEntryCount = 43;
constexpr int kStartZoomIndex = 35;   // zoom 8
constexpr int kZoomOneIndex = 42;     // zoom 1, where printing leaves the view
// Both scroll bars run over 0..kScrollSteps.
constexpr int kScrollSteps = 300;
// The dash unit: 2 mm of paper in world units.
constexpr int kDashUnitWorld = 200;

int ZoomAtIndex(int index);        // 0 outside 0..42
int ZoomListIndexOf(int zoom);     // -1 when the list has no such entry
QStringList ZoomListTexts();
QStringList RulerRatioTexts();     // Combo1(1)
QStringList UnitTexts();           // Com3

// World <-> device pixels for one target (canvas, preview, export image, printer page).
// Left/Top is the world point at pixel (0, 0); y grows upward in the world and downward on
// the device. Units per pixel stay single precision, as the derived globals always were.
struct ViewTransform {
    double Left = 0, Top = 0;
    float UnitsPerPixelX = 1, UnitsPerPixelY = 1;

    QPoint toPixel(WorldPoint p) const;
    QPoint toPixel(double x, double y) const;
    WorldPoint toWorld(QPoint px) const;
    // Lengths: world units to whole pixels (x or y scale), rounded half to even.
    int pixelsX(double units) const;
    int pixelsY(double units) const;
};

struct ViewState {
    int ZoomIndex = kStartZoomIndex;
    int ZoomFactor = 8;
    int RulerRatioIndex = 0;
    // Pic0's client size in pixels; SheetAspect is its width over its height.
    QSize ContainerPixels{900, 600};
    double SheetAspect = 1.5;
    QSize CanvasPixels{600, 600};          // Pic1: square at zoom 1, the container's width otherwise
    BoxRect Window;                        // Boxes item 0: the visible window in world units
    float UnitsPerPixelX = 1, UnitsPerPixelY = 1;
    int PickTolerance = 0;
    int DashUnit = 0, DashGap = 0;
    int ScrollStepX = 0, ScrollStepY = 0;
    int HScrollValue = 0, VScrollValue = 0;
    bool ScrollBarsEnabled = false;
    WorldPoint ViewCentrePoint{0, kSheetSide};   // the sheet's top left corner, where frames go
    int WheelZoomed = 0;
    double DrawingScale = 1;
    int UnitIndex = 0;
    int SheetWidth = 0, SheetHeight = 0;   // page-line spacing; SheetHeight 0 = no page lines

    ViewTransform transform() const;
};

// A canvas pixel in world units, unrounded, as the mouse handlers receive their point.
QPointF PixelToWorld(const ViewState& v, QPoint px);

// Sets the container size (and with it SheetAspect); a zero side counts as one pixel.
void SetContainerPixels(ViewState& v, QSize container);

// Applies the zoom of ZoomIndex (the click of Combo1(0)). Returns false, changing nothing,
// for an entry whose zoom is 0. At zoom n >= 2 the view is centred on ViewCentrePoint.
bool ApplyZoom(ViewState& v, int SheetExtent);
// The ruler ratio list: SheetExtent = round(value x 122000), then the zoom is applied again.
int SheetExtentForRatioIndex(int index);

// The zoom list index of the closest view that still shows the whole box, with a little room
// around it, in the container as it is now (zoom 1 when nothing closer shows it).
int ZoomIndexShowing(const ViewState& v, int SheetExtent, const BoxRect& box);

// The zoom the buttons "放大" (zoomIn) and "缩小" step to from zoom; nullopt at the end of
// the ladder. The ladder runs 1, 2, 4, 6, 8, 10, 15, 20, 30, 40, 60, 80, 100 both ways.
std::optional<int> ZoomButtonTarget(int zoom, bool zoomIn);
// The zoom list index after one wheel notch (delta > 0 = away from the user = closer view).
int WheelZoomIndex(int index, int delta);

// Scroll-bar changes; ignored at zoom 1. They set the window from the bar value.
void ScrollVertical(ViewState& v, int SheetExtent, int value);
void ScrollHorizontal(ViewState& v, int SheetExtent, int value);
// Centres the view on ViewCentrePoint as far as the bars allow; returns the pixel of the
// canvas where that point now lies, for the caller to put the mouse pointer on.
QPoint ScrollToPoint(ViewState& v, int SheetExtent);

// Text5: the accepted coordinate scale, |value|, 1 when outside 0.1 <= s < 10.
double AcceptDrawingScale(const QString& text);
// Label1(2): "比例尺:1MM=" followed by the length one paper millimetre stands for.
QString ScaleCaption(double DrawingScale, int UnitIndex);
