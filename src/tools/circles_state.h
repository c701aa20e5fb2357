// State of the circles tool group that the editing state does not hold: the ghosts now
// inverted on the canvas (so that an erase draws exactly what was drawn), the angles of the
// arc under construction, and the turn of the ellipse. One CirclesState lives beside each
// EditingState; the dimension tool keeps its own for its arc arrows.
#pragma once

#include "common/element_record.h"
#include "editing/transform_state.h"

#include <QString>

#include <vector>

// TrackPoints slots only this group reads; the circle's centre and radius, the band's ends
// and the arc's bend handle are the shared TrackSlot ones.
namespace CircleSlot {
enum : int {
    // Sub-tool 2: the three points the circle runs through, and its centre once it is made.
    FirstPoint = 3, SecondPoint = 4, ThirdPoint = 5, ThreePointCentre = 10,
    // The arc: where its band began, and its end (the band's first point) once the band is the arc.
    ArcBandStart = 8, ArcEnd = 6,
    // The typed arc: its start and its end on the circle.
    TypedArcStart = 9, TypedArcEnd = 8,
};
}  // namespace CircleSlot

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
