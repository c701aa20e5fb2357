/*
 * Lets a press, moves and a click select elements for sub-tool 0 alone. The press clears the band
 * state, moves stretch a band, and the click either ends that band or picks at the cursor. Both
 * ways finish in showFrame, which frames the result or removes the frame.
 */
#include "editing/select_basic.h"

#include "editing/picking.h"
#include "editing/selection.h"

namespace {

void showFrame(EditorContext& cx) {
    if (cx.ed.Selection.Count == 0) {
        cx.FrameStyle() = 0;
        RedrawCanvas(cx);
        return;
    }
    ComputeSelectionBox(cx, 0);
    cx.FrameStyle() = FrameStyleCode::AllHandles;
    RedrawCanvas(cx);
}

void basicPress(EditorContext& cx) {
    if (cx.ed.SubTool != 0) return;
    // A new press starts a new band: nothing of an earlier one is on the screen.
    cx.ed.DragPhase = 0;
    cx.ed.track(2) = {};
}

void basicMove(EditorContext& cx) {
    if (cx.ed.SubTool == 0) TrackSelectBand(cx);
}

void basicClick(EditorContext& cx) {
    EditingState& ed = cx.ed;
    if (ed.SubTool != 0) return;
    // An end corner at 0,0 or equal to the press counts as no drag.
    if (ed.DragPhase == 1 && ed.track(2) != WorldPoint{} && ed.track(2) != ed.track(1)) {
        EndSelectBand(cx);
    } else {
        ed.DragPhase = 0;
        PickAtCursor(cx, 0);
    }
    showFrame(cx);
}

}  // namespace

void InstallBasicSelectTool(EditorContext& cx) {
    ToolGroupHandlers& h = cx.groups[ToolGroupId::Select];
    h.press = basicPress;
    h.move = basicMove;
    h.click = basicClick;
}
