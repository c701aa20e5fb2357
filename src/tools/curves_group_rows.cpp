/*
 * Supplies the set-up, press, completion and finish steps of the curves group, each choosing its
 * action by the current SubTool. Set-up prepares the work record or the resize panel, and a press
 * may look for a vertex. Finishing either commits the drawn curve, or writes an edited one back
 * and redraws.
 */
#include "tools/curves_group_rows.h"

#include "common/vb_numeric.h"
#include "editing/commit.h"
#include "editing/picking.h"
#include "editing/setup_helpers.h"
#include "editing/tool_palette.h"

using namespace palette;

namespace {

void finishCurves(EditorContext& cx) {
    EditingState& ed = cx.ed;
    const int s = ed.SubTool;
    // Sub-tool 1 finishes only in phases 2 and 4; in phase 3 the call does nothing.
    if ((s == 0 && ed.DragPhase > 1) || (s == 1 && (ed.DragPhase == 2 || ed.DragPhase == 4))) {
        CommitElement(cx);
    } else if (s == 3 && ed.DragPhase == 1) {
        ed.DragPhase = 0;
        // With nothing selected, the fill style comes from WorkElement, so Selection[1] is not
        // read.
        WriteBackEditedElement(cx, ed.Selection.Count >= 1 ? ed.Selection[1].FillStyle : cx.doc.WorkElement.FillStyle);
        RedrawCanvas(cx);
    }
}


bool curvesPress(EditorContext& cx) {
    const int s = cx.ed.SubTool;
    if (s == 0 || (s == 3 && cx.ed.DragPhase == 1)) FindVertexAtCursor(cx);
    return true;
}

Completion curvesComplete(EditorContext& cx) {
    if (cx.ed.SubTool == 2) {
        // Widths are hundredths of a millimetre, so 10 is a 0.1 mm outline.
        cx.doc.WorkElement.LineWidth = 10;
        cx.doc.WorkElement.LineStyle = 0;
    }
    return Completion::Add;
}

}  // namespace

void bbz_4(EditorContext& cx) {
    EditingState& ed = cx.ed;
    ElementRecord& w = cx.doc.WorkElement;
    switch (ed.SubTool) {
    case 1:
        // Dropping the old points keeps an earlier element's shape out of the new one.
        w.setPointCount(0);
        w.LineColor = 255;
        w.LineStyle = 0;
        w.Kind = ElementKind::Line;
        w.FillStyle = 0;
        w.LineWidth = 1;
        break;
    case 2:
        // A transparent fill would leave nothing visible, so the user returns to sub-tool 0.
        if (ed.CurrentFillStyle == FillStyleCode::Transparent) {
            cx.prompts.showMessage(QStringLiteral("填充类型错,请选择其他填充类型!"), QStringLiteral("选择填充类型"));
            backToSubTool0(cx);
        }
        break;
    case 6:
    case 7: {
        // Both sub-tools share one panel; this flag selects its captions and starting values.
        const bool text = ed.SubTool == 6;
        cx.panels.shzp[12] = true;
        setCaption(cx.panels.Label6[5], text ? QStringLiteral("修改字大小") : QStringLiteral("修改线宽"));
        setCaption(cx.panels.Label6[6], text ? QStringLiteral("字放缩到     mm") : QStringLiteral("线放缩到     mm"));
        setCaption(cx.panels.Text7[0], text ? QStringLiteral("<=") : QString());
        setCaption(cx.panels.Text7[1], text ? QStringLiteral("2") : QStringLiteral("0.1"));
        ed.Work4 = 100;
        break;
    }
    default: break;
    }
}

ToolGroupHandlers CurvesToolGroupRows() {

    ToolGroupHandlers h;
    h.setUp = bbz_4;
    h.press = curvesPress;
    h.complete = curvesComplete;
    h.finish = finishCurves;
    return h;
}
