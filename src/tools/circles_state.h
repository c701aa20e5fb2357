// State of the circles tool group that the editing state does not hold: the ghosts now
// inverted on the canvas (so that an erase draws exactly what was drawn), the angles of the
// arc under construction, and the turn of the ellipse. One CirclesState lives beside each
// EditingState; the dimension tool keeps its own for its arc arrows.
#pragma once

#include "common/element_record.h"
#include "editing/transform_state.h"

#include <QString>

#include <vector>

struct CirclesState {
    // Records inverted on the canvas right now; toggling them off inverts each once more.
    std::vector<ElementRecord> shown;

    // The half circle of the arc band runs counter-clockwise from BandStartAngle to
    // BandEndAngle (radians).
    double BandStartAngle = 0, BandEndAngle = 0;
    // The arc's middle direction from its first centre and the copy kept for the bend test.
    double ArcMiddleAngle = 0, ArcMiddleAngleCopy = 0;
    bool handleShown = false;    // the bend handle's red dot is on the canvas

    // Sub-tool 2: how many of the circle's three points are clicked (0..2); its set-up
    // starts again at 0.
    int pointsClicked = 0;
    // Sub-tool 5: the ring width in world units (100 x the millimetres its set-up asks).
    int ringWidth = 0;
    QString ringWidthAnswer = QStringLiteral("3");   // the width typed last, in mm, offered again
    // Sub-tool 7: page index of the first circle picked for the tangent lines.
    int firstTangentCircle = 0;

    // The ellipse turn: the rotation drag's direction (TrackRotateAngle).
    TransformState turn;
    bool turnHandlesShown = false;
};
