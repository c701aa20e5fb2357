/*
 * Runs the edit tool group by SubTool: set-up opens the panels, press looks for a vertex where the
 * sub-tool needs one, and finish writes the edited record back or just takes the frame away.
 * EditToolGroupRows hands these handlers out together. Finish decides by DragPhase and
 * Selection.Count and sets both to 0, so a second finish only redraws.
 */
#include "common/vb_numeric.h"
#include "editing/edit_group_rows.h"

#include "editing/commit.h"
#include "editing/picking.h"
#include "editing/selection.h"
#include "editing/setup_helpers.h"
#include "editing/tool_palette.h"

using namespace palette;

namespace {

void editFinish(EditorContext& cx) {
    EditingState& ed = cx.ed;
    ElementRecord& w = cx.doc.WorkElement;
    // Read before anything is written back, from the unedited record, because a shape being edited
    // may have been made transparent for display.
    const std::int16_t savedFill = ed.Selection.Items.empty() ? w.FillStyle : ed.Selection[0].FillStyle;
    if (ed.SubTool == 1 || ed.SubTool == 5) {
        WriteBackEditedElement(cx, savedFill);
        ed.Selection.Count = 0;
        ed.DragPhase = 0;
        RedrawCanvas(cx);
    } else if (ed.SubTool >= 2 && ed.SubTool <= 4) {
        if ((w.Kind == ElementKind::Arc || w.Kind == ElementKind::Ellipse) && ed.Selection.Count >= 1) {
            ed.GrabbedVertex = 0;
            ed.DivisionCount = 0;
            ed.DivisionPoints.assign(1, WorldPoint{});
            // During the edit an ellipse's WorkElement lies level; the turned result is in
            // Selection[1] and must replace it before the write-back.
            w = ed.Selection[1];
        }
        ed.DragPhase = 0;
        WriteBackEditedElement(cx, savedFill);
        ed.Selection.Count = 0;
        cx.painter.OverrideDraw = 0;
        RedrawCanvas(cx);
    } else {
        // The remaining sub-tools write nothing back here; only their frame is erased.
        ed.DragPhase = 0;
        int erase = FrameStyleCode::EraseOffset + FrameStyleCode::AllHandles;
        DrawSelectionFrame(cx, erase, DrawModeCode::Mask);
        ed.Selection.Count = 0;
    }
}


void editGroupFinish(EditorContext& cx) {
    EditingState& ed = cx.ed;
    // Without a drag or a selection there is no edit to keep, so the rest only resets the state
    // and redraws.
    if (ed.DragPhase != 0 && ed.Selection.Count > 0) {
        editFinish(cx);
        return;
    }
    ed.DragPhase = 0;
    cx.FrameStyle() = 0;
    RedrawCanvas(cx);
    ed.Selection.Count = 0;
}

bool editPress(EditorContext& cx) {
    if (cx.ed.SubTool == 1 || cx.ed.SubTool == 5) FindVertexAtCursor(cx);
    return true;
}

}  // namespace

void bbz_5(EditorContext& cx) {
    EditingState& ed = cx.ed;
    cx.panels.shzp[6] = false;
    switch (ed.SubTool) {
    case 0: libraryPanelForPoints(cx, true); break;
    case 6:
        cx.panels.shzp[8] = true;
        break;
    case 7:
        halfHeightTemplatePanel(cx);
        setCaption(cx.panels.Label6[0], QStringLiteral("点参数"));
        setCaption(cx.panels.Label6[1], QStringLiteral("点名称"));
        listTemplateFolders(cx, QStringLiteral("点/"));
        break;
    default: break;
    }
}

ToolGroupHandlers EditToolGroupRows() {

    ToolGroupHandlers h;
    h.setUp = bbz_5;
    h.press = editPress;
    h.finish = editGroupFinish;
    return h;
}
