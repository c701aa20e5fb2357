#include "editing/tool_palette.h"

#include "editing/edit_undo.h"
#include "editing/palette_panels.h"
#include "shell/geometry.h"

#include <algorithm>
#include <cmath>

using namespace palette;

namespace {

void liftRedMark(ElementRecord& r) {
    if (r.FillStyle == FillStyleCode::Transparent && r.LineColor == 0x0101FD) {
        r.LineColor = r.FillColor;
        r.FillColor = 0;
    }
}

// The red of "状态" is a display mark: the kept undo steps lose it too, so that a status
// click stays undoable after the user leaves the sub-tool.
void unmarkTemplates(EditorContext& cx) {
    ElementList& page = cx.doc.PageElements;
    const int n = std::min(cx.pageCount(), int(page.Items.size()) - 1);
    for (int i = 1; i <= n; ++i) liftRedMark(page[i]);
    FollowMarkLifted(cx, liftRedMark);
    RedrawCanvas(cx);
}

void runSetUp(EditorContext& cx) {
    if (ToolGroupHandlers* g = cx.activeGroup(); g && g->setUp) g->setUp(cx);
}

void dressInputLabels(EditorContext& cx, int subTool) {
    bool any = false;
    for (int i = 0; i < 12; ++i) {
        const QString text = cx.inputLabel ? cx.inputLabel(cx.ed.ToolGroup, subTool, i) : QString();
        setCaption(cx.panels.Lab[std::size_t(i)], text);
        setVisible(cx.panels.Lab[std::size_t(i)], !text.isEmpty());
        setVisible(cx.panels.TEX[std::size_t(i)], !text.isEmpty());
        any = any || !text.isEmpty();
    }
    if (cx.panels.CoordinatePanelOn) cx.panels.shzp[PanelId::Coordinates] = any;
}

}  // namespace

void qingchu_pingmu(EditorContext& cx) {
    EditingState& ed = cx.ed;
    ed.PlaceBuffer.clear();
    ed.AssemblyBuffer.clear();
    ed.QuickStepPoints.assign(1, WorldPoint{});
    ed.CablePairCounts.clear();
    if (ed.ToolGroup == ToolGroupId::Text && ed.SubTool == 5 && ed.DragPhase == 2) {
        ed.DragPhase = 3;
        ed.track(0) = ed.track(9) = {};
        if (cx.groups[ToolGroupId::Text].click) cx.groups[ToolGroupId::Text].click(cx);
    }
    if (ed.ToolGroup == ToolGroupId::Text && ed.SubTool == 3) {
        quanxuan(cx);
        UpdateCompositeBoxes(ed.Selection, 1, ed.Selection.Count, ed.SelectedIndexes, true, cx.doc.PageElements,
                             ed.SelectionPage == cx.doc.CurrentPage, cx.doc.SheetExtent);
        ed.Selection.Count = 0;
    }
    for (int i = 1; i <= 12; ++i) cx.panels.shzp[std::size_t(i)] = false;
    cx.panels.shzp[15] = cx.panels.shzp[25] = cx.panels.shzp[28] = false;
    setVisible(cx.panels.Command2[0], true);
    setVisible(cx.panels.Command2[3], false);
    setVisible(cx.panels.Label5[1], false);
    setCaption(cx.panels.Command2[2], QStringLiteral("删除"));
    setCaption(cx.panels.Label6[2], QStringLiteral("连接路径:"));
    setVisible(cx.panels.Label6[3], true);
    setCaption(cx.panels.Label6[4], QStringLiteral(" x:   y:"));
    ed.Work9 = 0;
    if (!cx.toolHint) return;   // no hint file: the reset ends here
    cx.panels.Label5[2].Caption = cx.toolHint(ed.ToolGroup, ed.SubTool);
    cx.doc.WorkElement.setPointCount(0);
}

void SelectSubToolButton(EditorContext& cx, int Index) {
    if (cx.panels.SelectedSubToolButton == Index) return;
    SRb3_Click(cx, Index);
}

namespace {

// Steps of the palette click that come before the drawing check.
void resetForGroup(EditorContext& cx, int Index) {
    EditingState& ed = cx.ed;
    cx.panels.shzp[14] = true;
    cx.panels.shzp[27] = cx.panels.shzp[23] = false;
    ed.ProfileCandidate = 0;
    ed.SavedToolGroup = ed.ToolGroup;
    ed.PanMode = 0;
    cx.panels.SubToolButtonsShown = Index == ToolGroupId::QuickDraw ? 12 : (Index == ToolGroupId::Lines ? 10 : 8);
    ed.ToolGroup = Index;
    qingchu_pingmu(cx);
    ClearSelection(ed);
    ed.PlaceBuffer.clear();
    ed.AssemblyBuffer.clear();
    setEnabled(cx.panels.SCM6[0], false);
    setEnabled(cx.panels.SCM6[1], false);
    cx.panels.SCM6BackColor[0] = std::fabs(ed.AngleStep - 0.08726646) < 1e-7 ? kPressedColor : kReleasedColor;
    cx.panels.SCM6BackColor[1] = std::fabs(ed.AngleStep - 0.2617994) < 1e-7 ? kPressedColor : kReleasedColor;
    if (ed.AngleStep == 0) setCaption(cx.panels.SCM6[0], QStringLiteral("小正交模"));
    cx.doc.WorkElement.Role = 0;
    setVisible(cx.panels.Picture3, false);
    eraseFrame(cx);
    ed.DragPhase = 0;
    ed.Work5 = 0;
    ed.Selection.Count = 0;
    cx.canvas.DrawMode = DrawModeCode::CopyPen;
    if (cx.doc.ShowPageStatus) cx.doc.ShowPageStatus();
    setCaption(cx.panels.Command2[1], QStringLiteral("确定"));
    // A count beyond the records held is repaired downwards only: records past the count
    // are stale and must never come back.
    int& count = cx.doc.PageCounts[std::size_t(cx.doc.CurrentPage)];
    const int bound = int(cx.doc.PageElements.Items.size()) - 1;
    if (count > bound) {
        count = bound;
        cx.doc.PageElements.Count = bound;
        if (cx.doc.ShowPageStatus) cx.doc.ShowPageStatus();
    }
    if (Index == ToolGroupId::Lines && cx.panels.shzp[0]) {
        setEnabled(cx.panels.SCM6[0], true);
        setEnabled(cx.panels.SCM6[1], true);
    }
    if (Index == ToolGroupId::Roads) {
        cx.panels.shzp[3] = false;
        cx.panels.shzp[23] = true;
        ed.ParallelCount = 2;
        ed.CurrentLineWidth = 40;
        cx.panels.ParamValues[1] = ed.CurrentLineWidth / 100.0;
    }
}

void chooseDefaultSubTool(EditorContext& cx, int Index) {
    EditingState& ed = cx.ed;
    // Every group starts from sub-tool 0; the groups below then move to their default.
    cx.panels.SelectedSubToolButton = -1;
    SelectSubToolButton(cx, 0);
    switch (Index) {
    case ToolGroupId::QuickDraw: SelectSubToolButton(cx, 1); break;
    case ToolGroupId::Trim: SelectSubToolButton(cx, 1); break;
    case ToolGroupId::Text: SelectSubToolButton(cx, 5); break;
    case ToolGroupId::Points:
        ed.SubTool = 0;
        runSetUp(cx);
        break;
    case ToolGroupId::Lines: ed.SubTool = 0; break;
    case ToolGroupId::Edit:
        ed.SubTool = 1;
        SelectSubToolButton(cx, 1);
        break;
    case ToolGroupId::Dimensions:
        if (cx.panels.SelectedSubToolButton != 5) {
            ed.DefaultArrowPending = true;
            SelectSubToolButton(cx, 5);
            ed.SubTool = 5;
        }
        break;
    case ToolGroupId::Select: SRb3_Click(cx, 0); break;
    case ToolGroupId::Quantities: SelectSubToolButton(cx, 5); break;
    default: break;
    }
}

}  // namespace

void SRb1_Click(EditorContext& cx, int Index) {
    EditingState& ed = cx.ed;
    resetForGroup(cx, Index);
    if (Index >= 1 && !cx.services.drawingOpen()) {
        cx.panels.SelectedSubToolButton = -1;
        SRb1_Click(cx, ToolGroupId::Select);
        cx.prompts.showMessage(QStringLiteral("请先新建或打开工程!"), QStringLiteral("重要提示"), Icon::Critical);
        return;
    }
    ed.DivisionPoints.assign(1, WorldPoint{});
    ed.DivisionCount = 0;
    cx.FrameStyle() = 0;
    dressInputLabels(cx, ed.SubTool);
    chooseDefaultSubTool(cx, Index);
    ed.LastTemplateToolGroup = -1;
    if (Index == ToolGroupId::Roads || ed.HandOption) {
        ed.SubTool = 8;
        cx.panels.shzp[14] = false;
        cx.panels.SubToolButtonsShown = 0;
    } else {
        cx.panels.shzp[14] = true;
    }
}

void EscapeToSelectTool(EditorContext& cx) {
    SRb1_Click(cx, ToolGroupId::Select);
    cx.ed.Label22 = QStringLiteral("已按Esc键结束当前命令,回到选择工具");
}

void SRb3_Click(EditorContext& cx, int Index) {
    EditingState& ed = cx.ed;
    cx.panels.shzp[27] = false;
    cx.panels.SelectedSubToolButton = Index;
    try {
        ed.ProfileCandidate = 0;
        ed.SavedSubTool = ed.SubTool;
        ed.SubTool = Index;
        qingchu_pingmu(cx);
        setVisible(cx.panels.Label10, false);
        if (ed.MouseButton != MouseButtonCode::Right) {
            cx.panels.shzp[20] = cx.panels.shzp[21] = false;
            if ((ed.Work7 == 1 && ed.SavedSubTool == 8) || (ed.SavedSubTool == 9 && cx.panels.shzp[18])) {
                cx.panels.shzp[18] = false;
                unmarkTemplates(cx);
            }
        }
        setCaption(cx.panels.SCM7[0], QStringLiteral("清除参数"));
        for (int i = 0; i < 12; ++i) setEnabled(cx.panels.TEX[std::size_t(i)], true);
        ed.CursorLabel.clear();
        ed.DragPhase = 0;
        // A restart armed by the last command must not start a step of the new sub-tool.
        ed.RestartArmed = -1;
        ed.Work5 = ed.Work9 = ed.Work10 = 0;
        ed.PlaceBuffer.clear();
        ed.QuickStepPoints.assign(1, WorldPoint{});
        if (!(ed.ToolGroup == ToolGroupId::Lines && (Index == 8 || Index == 9) && ed.SnappedIndex < 0)) ed.SnappedIndex = 0;
        if (ed.ToolGroup > 0 && cx.FrameStyle() > 0) {
            ClearSelection(ed);
            eraseFrame(cx);
        }
        dressInputLabels(cx, Index);
        // A text being typed is dropped with its sub-tool.
        if (cx.services.textEditorShown()) {
            RedrawCanvas(cx);
            cx.services.hideTextEditor();
        }
        cx.panels.shzp[26] = ed.ToolGroup == ToolGroupId::QuickDraw && Index == 2;
        if (ed.ToolGroup == ToolGroupId::QuickDraw && Index == 11) {
            ed.ScratchC.clear();
            ed.NumberStart = 0;
        }
        setVisible(cx.panels.Picture3, false);
        cx.doc.WorkElement.Role = 0;
        if (ed.ToolGroup == ToolGroupId::QuickDraw && Index == 7) {
            cx.services.startPoleTable();
        } else {
            cx.panels.shzp[19] = false;
        }
        // The multi-line set-up shows its panel and sets its own pen again.
        cx.panels.shzp[PanelId::MultiLine] = false;
        ed.CurrentLineWidth = 20;
        if (cx.panels.shzp[18] && (ed.SavedSubTool == 3 || ed.SavedSubTool == 9)) cx.panels.shzp[18] = false;
        runSetUp(cx);
        // The width swatch shows the width new elements get, as the set-up left it.
        cx.panels.ParamValues[1] = ed.CurrentLineWidth / 100.0;
    } catch (const std::exception& e) {
        const int number = dynamic_cast<const ToolError*>(&e) ? static_cast<const ToolError&>(e).number : 5;
        cx.prompts.showMessage(QStringLiteral("错误-") + QString::number(number) + QStringLiteral(",返回！"), QString());
        ed.DragPhase = 0;
    }
}
