#include "editing/tool_palette.h"

#include "editing/palette_panels.h"
#include "shell/geometry.h"

#include <algorithm>
#include <cmath>

using namespace palette;

namespace {

void unmarkTemplates(EditorContext& cx) {
    ElementList& page = cx.doc.PageElements;
    const int n = std::min(cx.pageCount(), int(page.Items.size()) - 1);
    for (int i = 1; i <= n; ++i)
        if (page[i].FillStyle == FillStyleCode::Transparent && page[i].LineColor == 0x0101FD) {
            page[i].LineColor = page[i].FillColor;
            page[i].FillColor = 0;
        }
    RedrawCanvas(cx);
}

void runSetUp(EditorContext& cx) {
    switch (cx.ed.ToolGroup) {
    case ToolGroupId::Select: bbz_0(cx); break;
    case ToolGroupId::Points: bbz_1(cx); break;
    case ToolGroupId::Lines:
    case ToolGroupId::Roads: bbz_2(cx); break;
    case ToolGroupId::Circles: bbz_3(cx); break;
    case ToolGroupId::Curves: bbz_4(cx); break;
    case ToolGroupId::Edit: bbz_5(cx); break;
    case ToolGroupId::Dimensions: bbz_7(cx); break;
    case ToolGroupId::Text: bbz_8(cx); break;
    case ToolGroupId::Quantities: bbz_10(cx); break;
    case ToolGroupId::QuickDraw:
        bbz_11(cx);
        cx.ed.LastTemplateSubTool = -1;
        break;
    default: break;
    }
}

void dressInputLabels(EditorContext& cx, int subTool) {
    bool any = false;
    for (int i = 0; i < 12; ++i) {
        const QString text = cx.inputLabel ? cx.inputLabel(cx.ed.ToolGroup, subTool, i) : QString();
        caption(cx, QStringLiteral("Lab(%1)").arg(i), text);
        show(cx, QStringLiteral("Lab(%1)").arg(i), !text.isEmpty());
        show(cx, tex(i), !text.isEmpty());
        any = any || !text.isEmpty();
    }
    if (cx.panels.checked.value(QStringLiteral("Command3(0)"))) cx.panels.shzp[13] = any;
}

}  // namespace

QStringList InertSetUps() {
    return {
        QStringLiteral("0.2 move, 0.4 array copy, 0.5 scale, 0.6 rotate, 0.7 flip: the frame and panels only"),
        QStringLiteral("1.0-1.11 points: divide asks its parts; library panel through listLibraryFolder/showLibraryFiles"),
        QStringLiteral("3.0-3.11 circles: ring width asked; no canvas handlers"),
        QStringLiteral("4.0-4.11 curves: work element, fill check and resize panel; no canvas handlers"),
        QStringLiteral("5.0-5.11 edit: panels; replacing points needs the library panel"),
        QStringLiteral("6.* trim, 9.* templates: no set-up, no canvas handlers"),
        QStringLiteral("7.0-7.2, 7.6 annotations from the library; 7.5 leader arrows asked; no canvas handlers"),
        QStringLiteral("8.* text: panels; 8.7 through substituteTexts"),
        QStringLiteral("10.* quantities: 10.3 counts templates, 10.5/10.6 highlight; no canvas handlers"),
        QStringLiteral("11.* quick drawing: routes through enterQuickTemplateMode, 11.7 through startPoleTable"),
    };
}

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
    cx.panels.shzp[15] = cx.panels.shzp[25] = false;
    show(cx, QStringLiteral("Command2(0)"), true);
    show(cx, QStringLiteral("Command2(3)"), false);
    show(cx, QStringLiteral("Label5(1)"), false);
    caption(cx, QStringLiteral("Command2(2)"), QStringLiteral("删除"));
    caption(cx, QStringLiteral("Label6(2)"), QStringLiteral("连接路径:"));
    show(cx, QStringLiteral("Label6(3)"), true);
    caption(cx, QStringLiteral("Label6(4)"), QStringLiteral(" x:   y:"));
    ed.Work9 = 0;
    if (!cx.toolHint) return;   // no hint file: the reset ends here
    cx.panels.hint = cx.toolHint(ed.ToolGroup, ed.SubTool);
    cx.doc.WorkElement.setPointCount(0);
}

void SelectSubToolButton(EditorContext& cx, int Index) {
    if (cx.panels.selectedSubToolButton == Index) return;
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
    cx.panels.subToolButtonsShown = Index == ToolGroupId::QuickDraw ? 12 : (Index == ToolGroupId::Lines ? 10 : 8);
    ed.ToolGroup = Index;
    qingchu_pingmu(cx);
    ClearSelection(ed);
    ed.PlaceBuffer.clear();
    ed.AssemblyBuffer.clear();
    enable(cx, QStringLiteral("SCM6(0)"), false);
    enable(cx, QStringLiteral("SCM6(1)"), false);
    caption(cx, QStringLiteral("SCM6(0).BackColor"), std::fabs(ed.AngleStep - 0.08726646) < 1e-7 ? kPressedColor : kReleasedColor);
    caption(cx, QStringLiteral("SCM6(1).BackColor"), std::fabs(ed.AngleStep - 0.2617994) < 1e-7 ? kPressedColor : kReleasedColor);
    if (ed.AngleStep == 0) caption(cx, QStringLiteral("SCM6(0)"), QStringLiteral("小正交模"));
    cx.doc.WorkElement.Role = 0;
    show(cx, QStringLiteral("Picture3"), false);
    eraseFrame(cx);
    ed.DragPhase = 0;
    ed.Work5 = 0;
    ed.Selection.Count = 0;
    cx.canvas.DrawMode = DrawModeCode::CopyPen;
    if (cx.doc.ShowPageStatus) cx.doc.ShowPageStatus();
    caption(cx, QStringLiteral("Command2(1)"), QStringLiteral("确定"));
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
        enable(cx, QStringLiteral("SCM6(0)"), true);
        enable(cx, QStringLiteral("SCM6(1)"), true);
    }
    if (Index == ToolGroupId::Roads) {
        cx.panels.shzp[3] = false;
        cx.panels.shzp[23] = true;
        ed.ParallelCount = 2;
        ed.CurrentLineWidth = 40;
    }
}

void chooseDefaultSubTool(EditorContext& cx, int Index) {
    EditingState& ed = cx.ed;
    // Every group starts from sub-tool 0; the groups below then move to their default.
    cx.panels.selectedSubToolButton = -1;
    SelectSubToolButton(cx, 0);
    switch (Index) {
    case ToolGroupId::QuickDraw: SelectSubToolButton(cx, 1); break;
    case ToolGroupId::Trim: SelectSubToolButton(cx, 1); break;
    case ToolGroupId::Text: SelectSubToolButton(cx, 5); break;
    case ToolGroupId::Points:
        ed.SubTool = 0;
        bbz_1(cx);
        break;
    case ToolGroupId::Lines: ed.SubTool = 0; break;
    case ToolGroupId::Edit:
        ed.SubTool = 1;
        SelectSubToolButton(cx, 1);
        break;
    case ToolGroupId::Dimensions:
        if (cx.panels.selectedSubToolButton != 5) {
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
    if (Index >= 1 && cx.hooks.drawingOpen && !cx.hooks.drawingOpen()) {
        cx.panels.selectedSubToolButton = -1;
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
        cx.panels.subToolButtonsShown = 0;
    } else {
        cx.panels.shzp[14] = true;
    }
}

void SRb3_Click(EditorContext& cx, int Index) {
    EditingState& ed = cx.ed;
    cx.panels.shzp[27] = false;
    cx.panels.selectedSubToolButton = Index;
    try {
        ed.ProfileCandidate = 0;
        ed.SavedSubTool = ed.SubTool;
        ed.SubTool = Index;
        qingchu_pingmu(cx);
        show(cx, QStringLiteral("Label10"), false);
        if (ed.MouseButton != MouseButtonCode::Right) {
            cx.panels.shzp[20] = cx.panels.shzp[21] = false;
            if ((ed.Work7 == 1 && ed.SavedSubTool == 8) || (ed.SavedSubTool == 9 && cx.panels.shzp[18])) {
                cx.panels.shzp[18] = false;
                unmarkTemplates(cx);
            }
        }
        caption(cx, QStringLiteral("SCM7(0)"), QStringLiteral("清除参数"));
        for (int i = 0; i < 12; ++i) enable(cx, tex(i), true);
        ed.CursorLabel.clear();
        ed.DragPhase = 0;
        ed.Work5 = ed.Work9 = ed.Work10 = 0;
        ed.PlaceBuffer.clear();
        ed.QuickStepPoints.assign(1, WorldPoint{});
        if (!(ed.ToolGroup == ToolGroupId::Lines && (Index == 8 || Index == 9) && ed.SnappedIndex < 0)) ed.SnappedIndex = 0;
        if (ed.ToolGroup > 0 && cx.FrameStyle() > 0) {
            ClearSelection(ed);
            eraseFrame(cx);
        }
        dressInputLabels(cx, Index);
        if (cx.hooks.textEditorShown && cx.hooks.textEditorShown()) RedrawCanvas(cx);
        cx.panels.shzp[26] = ed.ToolGroup == ToolGroupId::QuickDraw && Index == 2;
        if (ed.ToolGroup == ToolGroupId::QuickDraw && Index == 11) {
            ed.ScratchC.clear();
            ed.NumberStart = 0;
        }
        show(cx, QStringLiteral("Picture3"), false);
        cx.doc.WorkElement.Role = 0;
        if (ed.ToolGroup == ToolGroupId::QuickDraw && Index == 7) {
            if (cx.hooks.startPoleTable) cx.hooks.startPoleTable();
        } else {
            cx.panels.shzp[19] = false;
        }
        if (ed.ToolGroup == ToolGroupId::Lines && Index == 8) {
            ed.CurrentLineWidth = 40;
            ed.LineSpacing = 400;
            ed.OldParallelCount = ed.ParallelCount;
            cx.panels.shzp[17] = true;
        } else {
            cx.panels.shzp[17] = false;
            ed.CurrentLineWidth = 20;
        }
        if (cx.panels.shzp[18] && (ed.SavedSubTool == 3 || ed.SavedSubTool == 9)) cx.panels.shzp[18] = false;
        runSetUp(cx);
    } catch (const std::exception& e) {
        const int number = dynamic_cast<const ToolError*>(&e) ? static_cast<const ToolError&>(e).number : 5;
        cx.prompts.showMessage(QStringLiteral("错误-") + QString::number(number) + QStringLiteral(",返回！"), QString());
        ed.DragPhase = 0;
    }
}
