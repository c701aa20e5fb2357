// State of the dimensions tool group that the editing state does not hold: the distance
// answer kept with the settings, the metric the value texts are measured with, and what of
// a preview is on the canvas. One DimensionsState lives beside each EditingState. The
// panels the set-ups dress are the window's (EditorPanels); the dimension templates come
// from the annotation library through the editor's services.
#pragma once

#include "common/element_record.h"
#include "editing/transform_state.h"
#include "tools/circles_state.h"
#include "tools/lines_state.h"

#include <QString>

class TextMetrics;

// TrackPoints slots only this group reads; the cursor, the snap start and the band it
// borrows from the lines and circles groups are the shared TrackSlot ones.
namespace DimensionSlot {
enum : int {
    // A leader's two ends as MakeLeaderLine draws it: a double arrow's second head is at LeaderEnd.
    LeaderEnd = 1, LeaderStart = 2,
    // A radius dimension dragged from outside the circle: its arrow on the rim, and the knee
    // where the landing line under the value starts.
    RimArrow = 1, Knee = 2,
    // The centre of the measured circle or arc, and the vertex of an angle between two lines.
    CircleCentre = 3, AngleVertex = 3,
    // The radius drag's preview line: its end on the rim under the cursor, and its other end
    // (the centre, or the opposite rim for a diameter).
    PreviewRim = 4, PreviewFrom = 5,
    // The angle between two lines: the ends of the two picked segments and the click on each.
    FirstSegmentA = 4, FirstSegmentB = 5, SecondSegmentA = 6, SecondSegmentB = 7, FirstClick = 8, SecondClick = 9,
    // Linear dimensions: the two measured points, and where the stretched template is placed.
    MeasuredFrom = 8, MeasuredTo = 7, Anchor = 11,
    // The wave-and-leaf mark: its start, its end and the middle where the leaf begins.
    WaveStart = 2, WaveEnd = 1, WaveMiddle = 3,
    // The arc leader: where its band began (a single arrowhead goes at the arc's end near it).
    ArcLeaderStart = 20,
};
}  // namespace DimensionSlot

struct DimensionsState {
    DimensionsState(QString& inputDefault, TextMetrics& textMetrics) : InputDefaults4(inputDefault), metrics(textMetrics) {}

    // InputDefaults(4) of the settings: the last typed distance in millimetres ("5").
    QString& InputDefaults4;
    // Measures the value texts (MakeText, MeasureTextElement).
    TextMetrics& metrics;

    // Radius and diameter dimensions: the circle's radius (LoopIndex) and the preview line.
    int LoopIndex = 0;
    // The answer to "选择半径或是直径!" (a diameter), and whether the drag began outside the
    // circle (the dimension line then runs from outside, without the inner half).
    bool diameter = false, startedOutside = false;
    bool segmentShown = false;
    WorldPoint segmentFrom, segmentTo;

    // The leader's arrows: 6 a single arrow, 7 a double one, 70 more on an arc. The leader's
    // set-up asks for them, except for the first leader after the group starts, which takes
    // the single arrow (defaultArrowPending).
    int arrowStyle = 0;
    bool defaultArrowPending = false;
    // The next leader begins a chain. A single-arrow chain goes on from where its last
    // segment ended, and only its first segment carries the arrowhead; a radius dimension's
    // landing line follows the same rule.
    bool leaderMode = false;

    // The leader's band (the lines tool's run band) and where the next chained leader
    // starts (SavedHandles[8]); the arc arrows' band and arc (the circles tool's arc).
    LinesState band;
    TransformState leader;
    CirclesState arc;
};
