/*
 * Provides the set-up, press and finish handlers of a tool group whose state lives in
 * EditingState. The set-up branches on SubTool: up to 2 it opens the annotation library, 5 settles
 * the arrow style and 6 fills the template panel. Finishing turns a running sum into a text
 * element, or readies the leader mode again. DimensionsToolGroupRows hands these over as one
 * ToolGroupHandlers.
 */
#include "tools/dimensions_group_rows.h"

#include "common/vb_numeric.h"
#include "editing/canvas_input.h"
#include "editing/commit.h"
#include "editing/setup_helpers.h"
#include "editing/tool_palette.h"

using namespace palette;

namespace {

void sumText(EditorContext& cx) {
    EditingState& ed = cx.ed;
    ElementRecord& w = cx.doc.WorkElement;
    w.Kind = ElementKind::Text;
    w.Text = numberText(ed.Work5);
    w.AuxValue = QStringLiteral("宋体");
    w.FillStyle = FillStyleCode::Transparent;
    w.LineColor = 0;
    w.LineStyle = 0;
    w.LineWidth = 0;
    w.Points.assign(10, WorldPoint{});
    w.Points[0] = w.Points[1] = ed.track(0);
    w.Points[8].X = 300;
    w.Points[6] = {0, 1};
    // Measuring comes after the text and points are filled in and before AddElementToPage takes
    // the element from the document.
    cx.services.measureText(w);
    AddElementToPage(cx.doc);
    RedrawCanvas(cx);
    ResetWorkElement(w);
    // Zeroing both totals keeps a second finish from writing the same sum again, because
    // dimensionsFinish wants each above 0.
    ed.Work3 = 0;
    ed.Work5 = 0;
    cx.panels.Label5[1].Caption = QStringLiteral("数据项:0数据和:0");
    ed.Work6 = 1000;
}


void dimensionsFinish(EditorContext& cx) {
    EditingState& ed = cx.ed;
    if (ed.SubTool == 2 && cx.panels.Label5[1].Visible && ed.Work5 > 0 && ed.Work3 > 0) sumText(cx);
    // A finished leader leaves the tool ready for the next one.
    if (ed.SubTool == 5) ed.LeaderMode = true;
}

bool dimensionsPress(EditorContext& cx) {
    const EditingState& ed = cx.ed;
    if (ed.SubTool == 0 && ed.DragPhase == 1 && ed.PlaceBuffer.Count > 1) StartPlacementDrag(cx);
    return true;
}

}  // namespace

void bbz_7(EditorContext& cx) {
    EditingState& ed = cx.ed;
    const int s = ed.SubTool;
    if (s <= 2) {
        cx.services.openAnnotationLibrary(s);
    } else if (s == 5) {
        if (ed.DefaultArrowPending) {
            ed.DefaultArrowPending = false;
            ed.ArrowStyle = 6;
        } else {
            ed.ArrowStyle = cx.prompts.ask(QStringLiteral("选择单箭头(Y),选择双箭头(N)"), QStringLiteral("选择单箭头或是双箭头!")) ==
                                    Answer::Yes ? 6 : 7;
            if (cx.prompts.ask(QStringLiteral("选择直线箭头(Y),选择圆弧箭头(N)"), QStringLiteral("选择直线箭头或是圆弧箭头!")) ==
                Answer::No) {
                // An arc adds 70 to either choice, so 6 becomes 76 and 7 becomes 77.
                ed.ArrowStyle += 70;
                cx.panels.shzp[13] = false;
            }
        }
        ed.LeaderMode = true;
    } else if (s == 6) {
        halfHeightTemplatePanel(cx);
        setCaption(cx.panels.Label6[0], QStringLiteral("定义标注类型"));
        setCaption(cx.panels.Label6[1], QStringLiteral("标注名称"));
        listTemplateFolders(cx, QStringLiteral("标注/"));
    }
}

ToolGroupHandlers DimensionsToolGroupRows() {

    ToolGroupHandlers h;
    h.setUp = bbz_7;
    h.press = dimensionsPress;
    h.finish = dimensionsFinish;
    h.takesPress = [](const EditorContext& cx, int button, int shift) {
        return shift == ShiftCode::None && button == MouseButtonCode::Right && cx.ed.SubTool == 5;
    };
    return h;
}
