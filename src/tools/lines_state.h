// State of the lines tool group that the editing state does not hold: what of the band is
// on the canvas (so that an erase draws exactly what was drawn), the quadrilateral's fixed
// vertex and sides, the line model of the multi-line labels, the parallels' count, side and
// spacing, and the seam through which the multi-line tool takes over sub-tool 8. One LinesState lives beside each EditingState.
#pragma once

#include "common/element_record.h"

#include <QString>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

struct EditorContext;

// The TrackPoints slots the lines sub-tools keep for themselves (the band's ends, the cursor
// and the snap start are the shared TrackSlot ones).
namespace LineSlot {
enum : int {
    QuadVertexA = 3,           // sub-tool 6: the two vertices the triangle on the diagonal gives
    QuadVertexB = 4,
    ClosingFirstCorner = 3,    // a closed double run: the parallel's corner at the first vertex
    MitreFarPoints = 6,        // 6..9: the far points of the last mitre, kept as computed
    PreviousStart = 10,        // the run's last committed segment
    PreviousEnd = 11,
    // The parallel's open segment (in a double-line rectangle, the inset box's corners) ...
    ParallelStart = 15,
    ParallelEnd = 16,          // ... its end, the mitred corner once the run has a vertex
    ParallelBandEnd = 17,      // the parallel's end beside the band's end
    ClosingLastCorner = 15,    // a closed double run: the parallel's corner at the last vertex
};
}  // namespace LineSlot

// The parallels drawn beside a line: by the double-line mode of the lines group, the
// multi-line tool (its sub-tool 8) and the roads. How many lines the multi-line tool draws
// (the main line among them), on which side of the drawn line (1 or -1) and how far apart
// (world units). The lines group owns it; the multi-line tool is handed it when made.
struct LineParallels {
    int count = 1;
    int side = 1;
    int spacing = 200;
};

struct LinesState {
    LineParallels parallel;
    bool bandShown = false;                                       // the band is on the canvas
    int bandKind = 0;                                             // the band's shape, set when it starts
    // Double-line mode: the run has a committed corner, so the parallel's preview goes on
    // from the corner WorkElement2 holds rather than from a fresh offset segment.
    bool cornerSet = false;
    std::vector<std::pair<WorldPoint, WorldPoint>> parallelGhost; // the parallel's ghost segments
    bool shapeGhostShown = false;                                 // sub-tools 5..7: ghost of WorkElement
    int quadFixedVertex = 3;                                      // sub-tool 6: the vertex kept still
    double quadSideA = 0, quadSideB = 0;
    int quadTop = 0, quadRight = 0;                               // sub-tool 6: the drawn box's sides
    QString LastLineType;                                         // Combo9
    int polygonSides = 3;                                         // sub-tool 4: the sides asked last
    // Sub-tool 8: the last press came with no run under way, so its click may start one
    // (the release that ends a double-click has no press of its own and starts nothing).
    bool runPressedIdle = false;
    // The run under way was begun by a click: the band follows the mouse between clicks.
    bool runByClicks = false;
    // Where the next band starts instead of the press: a chained leader of the dimensions
    // group goes on from its last segment's end.
    std::optional<WorldPoint> bandFrom;
    // Sub-tool 8 (multi-lines) belongs to the multi-line tool, which plugs in here.
    std::function<void(EditorContext&)> multiLineSetUp, multiLineMove, multiLineClick, multiLineFinish;
};
