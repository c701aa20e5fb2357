// State of the dimensions tool group that the editing state does not hold: the distance
// answer kept with the settings, the metric the value texts are measured with, the library
// the dimension templates come from, what of a preview is on the canvas, and the panels the
// set-ups dress. One DimensionsState lives beside each EditingState.
#pragma once

#include "common/element_record.h"
#include "editing/transform_state.h"
#include "tools/circles_state.h"
#include "tools/lines_state.h"

#include <QString>

#include <functional>
#include <optional>

class TextMetrics;

// The library panel shzp(7) as sub-tools 0..2 want it: the file list File2 shows Folder;
// choosing a file there loads it into PlaceBuffer.
struct DimensionLibraryPanel {
    bool shown = false;
    QString Folder;                   // "标注/其他标注/" or "标注/平直标注/" under the program folder
    QString Label6_9, Command2_1, Command2_2;
};

// The template-parameter panel shzp(6) at half height, for defining an annotation type.
struct AnnotationTypePanel {
    bool shown = false;
    QString Label6_0, Label6_1;
    QString SubLibraryFolder;         // listed into Com1(0)
};

struct DimensionsState {
    DimensionsState(QString& inputDefault, TextMetrics& textMetrics) : InputDefaults4(inputDefault), metrics(textMetrics) {}

    // InputDefaults(4) of the settings: the last typed distance in millimetres ("5").
    QString& InputDefaults4;
    // Measures the value texts (MakeText, MeasureTextElement).
    TextMetrics& metrics;
    // Loads a dimension template of the folder File2 shows, by file name ("宽c.mx"), as
    // the library panel loads PlaceBuffer (head record first); nullopt when there is none.
    std::function<std::optional<ElementList>(const QString& fileName)> loadTemplate;

    DimensionLibraryPanel shzp7;
    AnnotationTypePanel shzp6;
    bool shzp13Hidden = false;        // the coordinate panel is hidden for arc arrows

    // Radius and diameter dimensions: the circle's radius (LoopIndex) and the preview line.
    int LoopIndex = 0;
    bool segmentShown = false;
    WorldPoint segmentFrom, segmentTo;

    // The leader's band (the lines tool's run band) and where the next chained leader
    // starts (SavedHandles[8]); the arc arrows' band and arc (the circles tool's arc).
    LinesState band;
    TransformState leader;
    CirclesState arc;
};
