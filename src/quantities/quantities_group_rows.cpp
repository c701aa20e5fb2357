#include "quantities/quantities_group_rows.h"

#include "common/vb_numeric.h"
#include "editing/commit.h"
#include "editing/editing_state.h"
#include "editing/offered_sub_tools.h"
#include "editing/setup_helpers.h"
#include "editing/remark.h"
#include "editing/tool_palette.h"
#include "quantities/quantities_tool.h"

using namespace palette;

namespace {

constexpr int kQuantitiesStartSubTool = 5;   // 模板材料, as the palette chooses the group

void quantitiesFinish(EditorContext& cx, QuantitiesState& qs) {
    EditingState& ed = cx.ed;
    const int s = ed.SubTool;
    if (s == 5) {
        PaintContext pc = cx.paint();
        HighlightComposites(pc, 10, 0);
    }
    if (s == 2 || s == 5) {
        ed.Selection.Count = 0;
        qs.banded.Count = 0;
        qs.found.clear();
        qs.bandDragged = false;
        cx.FrameStyle() = 0;
        RedrawCanvas(cx);
    }
}

bool quantitiesPress(EditorContext& cx, QuantitiesState& qs) {
    if (cx.ed.SubTool == 0 && qs.overviewStep != QuantitiesState::OverviewStep::SelectionWaits)
        qs.overviewStep = QuantitiesState::OverviewStep::Page;
    return true;
}

}  // namespace

void bbz_10(EditorContext& cx, QuantitiesState& qs) {
    EditingState& ed = cx.ed;
    switch (ed.SubTool) {
    case 2:
        cx.panels.shzp[PanelId::TemplateFind] = true;
        cx.panels.shzp[PanelId::ModelTexts] = true;
        qs.panel.Text4_3.Caption.clear();
        qs.panel.find = TemplateFindState{};
        qs.bandDragged = false;
        if (qs.closeTemplateForms) qs.closeTemplateForms();
        break;
    case 3: {
        int heads = 0;
        const int n = std::min(cx.pageCount(), int(cx.doc.PageElements.Items.size()) - 1);
        for (int i = 1; i <= n; ++i)
            if (cx.doc.PageElements[i].Kind == ElementKind::TemplateHead) ++heads;
        cx.prompts.showMessage(QStringLiteral("本页模板总数:") + QString::number(heads), QString());
        // Back to the sub-tool the group starts on: a count must not leave the overview armed,
        // whose next click would rewrite the frame's text.
        SelectSubToolButton(cx, OfferedSubTool(cx, kQuantitiesStartSubTool));
        break;
    }
    case 5:
    case 6: {
        PaintContext pc = cx.paint();
        HighlightComposites(pc, ed.SubTool == 5 ? 10 : 20, 0);
        cx.services.canvasChanged();
        break;
    }
    case 7:
        qs.sum.clear();
        setVisible(cx.panels.Status.Label5[1], true);
        setCaption(cx.panels.Status.Label5[1], QStringLiteral("数据项:0数据和:0"));
        break;
    default: break;
    }
}

ToolGroupHandlers QuantitiesToolGroupRows(QuantitiesState& qs) {
    ToolGroupHandlers h;
    h.setUp = [&qs](EditorContext& cx) { bbz_10(cx, qs); };
    h.press = [&qs](EditorContext& cx) { return quantitiesPress(cx, qs); };
    h.move = [&qs](EditorContext& cx) { QuantitiesToolMove(cx, qs); };
    h.click = [&qs](EditorContext& cx) { QuantitiesToolClick(cx, qs); };
    h.finish = [&qs](EditorContext& cx) { quantitiesFinish(cx, qs); };
    // The running sums take every click, whatever button or key.
    h.takesClick = [](const EditorContext& cx, int, int) { return cx.ed.SubTool == 2 || cx.ed.SubTool == 5; };
    h.defaultSubTool = kQuantitiesStartSubTool;
    h.subTools[5].picksOverBlocks = true;
    // Clicking the running sum under the buttons starts it again.
    h.subTools[7].sumClicked = [](EditorContext& cx) {
        cx.panels.Status.Label5[1].Caption = QStringLiteral("数据项:0数据和:0");
        RedrawCanvas(cx);
    };
    // A repaint paints the summed items plain (the highlighted templates or blocks are display
    // marks, which the repaint lays itself).
    h.remark = [&qs](EditorContext& cx) {
        const EditingState& ed = cx.ed;
        // The summed texts are painted red again after every change of the view.
        if (ed.SubTool != 7 || qs.sum.texts().empty()) return false;
        ElementList summed;
        for (const ElementRecord& t : qs.sum.texts()) summed.append(t);
        PaintInRed(cx, summed, 1, summed.Count);
        return true;
    };
    return h;
}
