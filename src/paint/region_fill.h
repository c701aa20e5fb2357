// Fill elements found on the painted canvas: the boundary is drawn in red on white, the
// area round a seed is flooded black, and the red pixels around it are traced into the
// outline; closed elements inside the outline's box become holes. Also the commands of
// the "圆的处理" menu, one of which fills a ring between two circles this way.
#pragma once

#include "common/element_record.h"
#include "common/prompts.h"
#include "paint/painter.h"

#include <QImage>
#include <QPoint>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>


// Fill types of FloodFillAt: 0 fills up to a border of the colour, 1 fills the area that has it.
namespace FloodType {
enum : int { Border = 0, Surface = 1 };
}

// Scanline flood fill, 4-connected. Returns true when anything was filled.
bool FloodFillImage(QImage& image, QPoint seed, std::uint32_t fillColor, std::uint32_t color, int type);

// The 8 neighbours of (x, y), numbered 1..8 clockwise from the upper right (index 0 unused),
// and their colours; -1 for a pixel outside the image.
void ReadNeighbourPixels(const QImage& image, int x, int y, std::array<QPoint, 9>& points,
                         std::array<std::int64_t, 9>& colors);

// Everything the fill and the circle commands read and change.
struct RegionFillContext {
    RegionFillContext(PaintContext& paint_, Prompts& prompts_, ElementList& selection, std::vector<int>& indexes,
                      ElementList& placeBuffer)
        : paint(paint_), prompts(prompts_), Selection(selection), SelectedIndexes(indexes), PlaceBuffer(placeBuffer) {}

    PaintContext& paint;
    Prompts& prompts;
    ElementList& Selection;               // items 1..Count
    std::vector<int>& SelectedIndexes;    // page index of each selection item
    ElementList& PlaceBuffer;             // collects the holes
    // Where a changed selection record goes back to, at its page index: through the caller's
    // edit step, which kept those records; empty writes nothing back.
    std::function<void(int pageIndex, const ElementRecord& record)> WriteBack;
    int CurrentFillStyle = 0;
    std::uint32_t CurrentFillColor = 0;
    // Selection by box; empty uses the plain rule (records inside, heads with their group).
    std::function<void(const BoxRect&)> SelectInsideBox;

    // Results kept as the rest of the program reads them.
    bool Work11 = false;                  // the last flood filled something
    int GeoX2 = 0, GeoY2 = 0;             // start of the trace, in pixels
    WorldPoint TrackPoint1, TrackPoint2;  // outline box corners (Left, Top), (Right, Bottom)
};

// Floods at a world point of the visible window (the view's transform).
bool FloodFillAt(RegionFillContext& cx, WorldPoint point, std::uint32_t fillColor, std::uint32_t color, int type);

// Expects the canvas cleared to white with the boundary in red. Appends one fill record to
// the current page, or shows why not; always ends with OverrideDraw 0 and a repaint.
bool FillRegion(RegionFillContext& cx, WorldPoint seed);

// The straight-run pass and the thinning pass over a traced pixel path (exposed for tests).
std::vector<QPoint> StraightRuns(const std::vector<QPoint>& traced);
std::vector<QPoint> ThinOutline(const std::vector<QPoint>& runs);

// "圆的处理": each acts on the first matching circle of the selection and repaints.
void CircleFill(RegionFillContext& cx);                 // 填充
void CircleUnfill(RegionFillContext& cx);               // 撤消圆填充
void AddConcentricCircle(RegionFillContext& cx);        // 圆内添加同心圆
void AddInscribedRectangle(RegionFillContext& cx);      // 圆内添加内接矩形
void AddRingFill(RegionFillContext& cx);                // 圆内添加圆环并填充

// The records those commands append, for a circle (exposed for tests).
ElementRecord ConcentricCircleOf(const ElementRecord& circle);
ElementRecord InscribedRectangleOf(const ElementRecord& circle);
