/*
 * Turns an accepted duct request into a selection that the copy tool can place by clicks. The
 * circles come from BuildQuincunxDuct around kQuincunxOrigin, and the same origin goes into the
 * track slots and captions, so the copy starts from the duct's centre. The select group is entered
 * first, and the selection, copy parameters and sub-tool are set on top of it.
 */
#include "tools/quincunx_command.h"

#include "common/string_helpers.h"
#include "editing/copy_array.h"
#include "editing/editing_state.h"
#include "editing/palette_panels.h"
#include "editing/tool_palette.h"

using palette::setCaption;

bool StartQuincunxDuct(EditorContext& cx, const QuincunxRequest& req, int& diameter) {
    const QuincunxDuct duct = BuildQuincunxDuct(req);
    // Checked before any panel or editing state changes, so a refused diameter leaves the duct
    // panel and `diameter` as they were.
    if (!duct.error.isEmpty()) {
        cx.prompts.showMessage(duct.error, QStringLiteral("出错提示"));
        return false;
    }
    diameter = duct.diameter;
    cx.panels.shzp[PanelId::Duct] = false;
    SRb1_Click(cx, ToolGroupId::Select);
    EditingState& ed = cx.ed;
    ed.Selection = duct.circles;
    // The circles are not on the page yet: no page index stands behind them.
    ed.SelectedIndexes.assign(std::size_t(duct.circles.Count) + 1, 0);
    ed.SelectionPage = cx.doc.CurrentPage;
    ed.Boxes[1] = duct.frame;
    TransformState& ts = cx.ts;
    ts.ArrayCopyParams = {double(ArrayCopyMode::RowsColumns), 0, 1, 1, 0, 0};
    setCaption(cx.panels.CopyLine.Label3[12], QString::number(kQuincunxOrigin.X));
    setCaption(cx.panels.CopyLine.Label3[13], QString::number(kQuincunxOrigin.Y));
    for (int slot : {1, 3, 9}) ed.track(slot) = kQuincunxOrigin;
    ed.SubTool = 4;
    cx.panels.SelectedSubToolButton = 4;
    ed.DragPhase = 1;
    cx.panels.shzp[PanelId::SubTools] = false;
    ed.Label22 = QStringLiteral("单击放置梅花管道");
    return true;
}
