// The one table of tool groups: each group's handlers, registered by one line each. A new
// group brings its own files, a member here if it keeps state of its own, and its line in
// InstallToolGroups.
#pragma once

#include "editing/editor_context.h"
#include "shell/text_metrics.h"
#include "tools/circles_state.h"
#include "tools/curves_state.h"
#include "tools/dimensions_state.h"
#include "tools/lines_state.h"

#include <QString>

// State the tool groups keep beside the editing state, one per main window.
struct ToolGroupStates {
    // distanceAnswer is the settings' InputDefaults(4), the distance the dimension tools
    // ask for; without one the states keep their own.
    explicit ToolGroupStates(QString& distanceAnswer) : dimensions(distanceAnswer, textMetrics) {}
    ToolGroupStates() : ToolGroupStates(ownDistanceAnswer) {}
    ToolGroupStates(const ToolGroupStates&) = delete;
    ToolGroupStates& operator=(const ToolGroupStates&) = delete;

    QString ownDistanceAnswer = QStringLiteral("5");
    QtTextMetrics textMetrics;   // value texts are measured as the canvas paints them

    LinesState lines;
    CirclesState circles;
    CurvesState curves;
    DimensionsState dimensions;
};

void InstallToolGroups(EditorContext& cx, ToolGroupStates& states);
