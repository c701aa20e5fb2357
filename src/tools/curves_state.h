// State of the curves and fills tool group that the editing state does not hold: what of
// the preview is inverted on the canvas, the marks of a curve open for editing, and the
// step the text tools lend this group, and the resize panel shzp(PanelId::Resize) that
// sub-tools 6 and 7 dress and read. One CurvesState lives beside each EditingState.
#pragma once

#include "common/element_record.h"
#include "editing/edit_marks.h"
#include "tools/resize_panel.h"

#include <QString>

#include <functional>
#include <vector>

struct EditorContext;

// The scope of the batch resize: the whole page ("全部修改"), or the selection a click or
// band picked.
constexpr int kResizeWholePage = 0, kResizeSelection = 100;

struct CurvesState {
    // The Bezier band from TrackSlot::Press to End is inverted on the canvas.
    bool segmentShown = false;
    // The drag under way has drawn its segment: its release adds the segment.
    bool segmentDragged = false;
    // Records inverted on the canvas right now (the curve so far with the segment being
    // dragged, or the arch); erasing inverts each once more.
    std::vector<ElementRecord> shown;

    // The curve open for editing (sub-tool 3): its ghost and the red dots on its points, as
    // the edit tool group's vertex drag keeps them.
    EditMarks marks;

    // The resize panel "字、线放缩" of sub-tools 6 and 7.
    ResizePanel resize;

    // The batch text resize of the text tools (BatchResizeTexts: scope 0 the page, above 0
    // the selection; the condition and size boxes), which sub-tool 6 calls. Until it is lent,
    // the resize does nothing.
    std::function<void(EditorContext&, int scope, const QString& Text7_0, const QString& Text7_1)> BatchResizeTexts;
};
