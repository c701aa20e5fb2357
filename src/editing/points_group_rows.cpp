/*
 * Fills the set-up, press and finish slots of a ToolGroupHandlers, each choosing its work by
 * EditingState::SubTool; the other slots stay as the struct starts them.
 */
#include "common/vb_numeric.h"
#include "editing/points_group_rows.h"

#include "editing/canvas_input.h"
#include "editing/commit.h"
#include "editing/picking.h"
#include "editing/setup_helpers.h"
#include "editing/tool_palette.h"

using namespace palette;

namespace {

bool pointsPress(EditorContext& cx) {
    EditingState& ed = cx.ed;
    const int s = ed.SubTool;
    if (s == 6 || s == 7) FindVertexAtCursor(cx);
    if (s == 0 && ed.DragPhase == 1) {
        // An empty buffer ends the press. One entry lets it go on without a placement drag, and
        // only two or more start one.
        if (ed.PlaceBuffer.Count == 0) return false;
        if (ed.PlaceBuffer.Count > 1) StartPlacementDrag(cx);
    }
    return true;
}

void pointsFinish(EditorContext& cx) {
    // Phase 1 has only the first end of the curve, so there is nothing to commit before phase 2.
    if (cx.ed.SubTool == 7 && cx.ed.DragPhase > 1) CommitElement(cx);
}

}  // namespace

void bbz_1(EditorContext& cx) {
    EditingState& ed = cx.ed;
    switch (ed.SubTool) {
    case 0: libraryPanelForPoints(cx, false); break;
    case 1: {
        const auto v = askNumber(cx, QStringLiteral("等分份数在 0-360 之间,不能有小数"), QStringLiteral("请确定等分份数"),
                                 QString::number(ed.DivideParts), -1e300, 1e300, QString::number(ed.DivideParts));
        // No answer counts as 0, and a number out of range also becomes 0 instead of the nearest
        // limit: 400 stores 0, not 360.
        const std::int64_t n = v ? vbRound(*v) : 0;
        ed.DivideParts = (n < 0 || n > 360) ? 0 : int(n);
        break;
    }
    case 3: case 4: case 5: case 6: case 7:
        if (cx.painter.SnapCount == 0) SelectSubToolButton(cx, 2);
        break;
    default: break;
    }
}

ToolGroupHandlers PointsToolGroupRows() {

    ToolGroupHandlers h;
    h.setUp = bbz_1;
    h.press = pointsPress;
    h.finish = pointsFinish;
    return h;
}
