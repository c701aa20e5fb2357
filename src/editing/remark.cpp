/*
 * Draws in red over a finished repaint what the active tool group marks, and offers the red
 * painting as a helper.
 */
#include "editing/remark.h"

void PaintInRed(EditorContext& cx, const ElementList& list, int first, int last) {
    constexpr std::uint32_t kRed = 255;
    PaintContext pc = cx.paint();
    const int mode = cx.canvas.DrawMode;
    cx.canvas.DrawMode = DrawModeCode::CopyPen;
    for (int i = std::max(first, 1); i <= last && i < int(list.Items.size()); ++i) DrawElementInColor(pc, list[i], kRed);
    cx.canvas.DrawMode = mode;
}

void RemarkAfterRepaint(EditorContext& cx) {
    const ToolGroupHandlers* row = cx.activeGroup();
    if (!row || !row->remark) return;
    // The canvas is announced as changed only when the slot reports true.
    if (row->remark(cx)) cx.services.canvasChanged();
}
