// State of the curves and fills tool group that the editing state does not hold: what of
// the preview is inverted on the canvas, the resize panel shzp(12) the sub-tools 6 and 7
// read, and the two steps other parts of the editor lend this group. One CurvesState
// lives beside each EditingState.
#pragma once

#include "common/element_record.h"

#include <QString>

#include <array>
#include <functional>
#include <vector>

struct EditorContext;

// The resize panel shzp(12): captions Label6(5), Label6(6) and the boxes Text7(0), Text7(1).
struct ResizePanel {
    bool shown = false;
    QString Label6_5, Label6_6;
    std::array<QString, 2> Text7;
};

struct CurvesState {
    // The Bezier band TrackPoints[1]-[2] is inverted on the canvas.
    bool segmentShown = false;
    // Records inverted on the canvas right now (the curve so far with the segment being
    // dragged, or the arch); erasing inverts each once more.
    std::vector<ElementRecord> shown;

    ResizePanel shzp12;

    // The vertex drag of the edit tool group (BeginVertexDrag), which sub-tool 3 uses to move
    // a control point; the batch text resize of the text tools (BatchResizeTexts: scope 0 the
    // page, above 0 the selection; the condition and size boxes), which sub-tool 6 calls.
    // Until they are lent, those steps do nothing.
    std::function<void(EditorContext&)> BeginVertexDrag;
    std::function<void(EditorContext&, int scope, const QString& Text7_0, const QString& Text7_1)> BatchResizeTexts;
};
