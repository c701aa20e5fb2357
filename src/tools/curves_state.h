// State of the curves and fills tool group that the editing state does not hold: what of
// the preview is inverted on the canvas, and the two steps other parts of the editor lend
// this group. One CurvesState lives beside each EditingState. The resize panel shzp(12)
// that sub-tools 6 and 7 read is the window's (EditorPanels: Label6(5), Label6(6), Text7).
#pragma once

#include "common/element_record.h"

#include <QString>

#include <functional>
#include <vector>

struct EditorContext;

struct CurvesState {
    // The Bezier band TrackPoints[1]-[2] is inverted on the canvas.
    bool segmentShown = false;
    // Records inverted on the canvas right now (the curve so far with the segment being
    // dragged, or the arch); erasing inverts each once more.
    std::vector<ElementRecord> shown;

    // The vertex drag of the edit tool group (BeginVertexDrag), which sub-tool 3 uses to move
    // a control point; the batch text resize of the text tools (BatchResizeTexts: scope 0 the
    // page, above 0 the selection; the condition and size boxes), which sub-tool 6 calls.
    // Until they are lent, those steps do nothing.
    std::function<void(EditorContext&)> BeginVertexDrag;
    std::function<void(EditorContext&, int scope, const QString& Text7_0, const QString& Text7_1)> BatchResizeTexts;
};
