// State of the curves and fills tool group that the editing state does not hold: what of
// the preview is inverted on the canvas, the marks of a curve open for editing, and the
// step the text tools lend this group. One CurvesState lives beside each EditingState. The resize panel shzp(PanelId::Resize)
// that sub-tools 6 and 7 read is the window's (EditorPanels: Label6(5), Label6(6), Text7).
#pragma once

#include "common/element_record.h"
#include "editing/edit_marks.h"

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

    // The curve open for editing (sub-tool 3): its ghost and the red dots on its points, as
    // the edit tool group's vertex drag keeps them.
    EditMarks marks;

    // The batch text resize of the text tools (BatchResizeTexts: scope 0 the page, above 0
    // the selection; the condition and size boxes), which sub-tool 6 calls. Until it is lent,
    // the resize does nothing.
    std::function<void(EditorContext&, int scope, const QString& Text7_0, const QString& Text7_1)> BatchResizeTexts;
};
