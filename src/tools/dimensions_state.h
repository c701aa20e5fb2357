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

    // The leader's band (the lines tool's run band) and where the next chained leader
    // starts (SavedHandles[8]); the arc arrows' band and arc (the circles tool's arc).
    LinesState band;
    TransformState leader;
    CirclesState arc;
};
