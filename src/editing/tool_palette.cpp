#include "editing/tool_palette.h"

#include "editing/commit.h"
#include "editing/edit_undo.h"
#include "editing/editing_state.h"
#include "editing/offered_sub_tools.h"
#include "editing/palette_panels.h"
#include "model/geometry.h"
#include "paint/painter.h"

#include <algorithm>
#include <cmath>
#include <utility>

using namespace palette;

namespace {

// The group's set-up, then that of the sub-tool it landed on (a set-up that cannot run
// falls back to sub-tool 0).
void runSetUp(EditorContext& cx) {
    if (ToolGroupHandlers* g = cx.activeGroup()) {
        for (const auto& step : g->beforeSetUp) step(cx);
        if (g->setUp) g->setUp(cx);
    }
    if (const SubToolSlots* s = ActiveSubTool(cx); s && s->setUp) s->setUp(cx);
}

void dressInputLabels(EditorContext& cx, int subTool) {
    bool any = false;
    for (int i = 0; i < 12; ++i) {
        const QString text = cx.inputLabel ? cx.inputLabel(cx.ed.ToolGroup, subTool, i) : QString();
        setCaption(cx.panels.Coordinates.Lab[std::size_t(i)], text);
        setVisible(cx.panels.Coordinates.Lab[std::size_t(i)], !text.isEmpty());
        setVisible(cx.panels.Coordinates.TEX[std::size_t(i)], !text.isEmpty());
        any = any || !text.isEmpty();
    }
    if (cx.panels.Coordinates.CoordinatePanelOn) cx.panels.shzp[PanelId::Coordinates] = any;
}

// The indexes the last clicks kept for the clicks after them: the snap point a band or a
// click took and a text's place in its composite.
void forgetPicks(EditingState& ed) {
    ed.SnapTakenIndex = 0;
    ed.PickedCompositePosition = 0;
}

}  // namespace

void qingchu_pingmu(EditorContext& cx) {
    EditingState& ed = cx.ed;
    // The marks a tool showed go with it; the new tool's set-up lays its own.
    cx.painter.Marks.liftAll();
    ed.PlaceBuffer.clear();
    if (const ToolGroupHandlers* row = cx.activeGroup(); row && row->cleared) row->cleared(cx);
    for (int i = 1; i <= 12; ++i) cx.panels.shzp[std::size_t(i)] = false;
    cx.panels.shzp[PanelId::TemplateFind] = cx.panels.shzp[PanelId::CircleTreatment] = cx.panels.shzp[PanelId::ModelTexts] = false;
    setVisible(cx.panels.Library.Command2[0], true);
    setVisible(cx.panels.Library.Command2[3], false);
    setVisible(cx.panels.Status.Label5[1], false);
    setCaption(cx.panels.Library.Command2[2], QStringLiteral("删除"));
    setCaption(cx.panels.Library.Label6[2], QStringLiteral("连接路径:"));
    setVisible(cx.panels.Library.Label6[3], true);
    setCaption(cx.panels.Library.Label6[4], QStringLiteral(" x:   y:"));
    // Nothing a pick or a snap of the old sub-tool left behind leads the next click.
    forgetPicks(ed);
    if (!cx.toolHint) return;   // no hint file: the reset ends here
    cx.panels.Status.Label5[2].Caption = cx.toolHint(ed.ToolGroup, ed.SubTool);
    cx.doc.WorkElement.setPointCount(0);
}

void SelectSubToolButton(EditorContext& cx, int Index) {
    if (cx.panels.SelectedSubToolButton == Index) return;
    SRb3_Click(cx, Index);
}

bool SubToolOffered(const EditorContext& cx, int subTool) {
    if (subTool < 0 || subTool >= 12) return false;
    const std::size_t g = std::size_t(cx.ed.ToolGroup);
    return g >= cx.groups.size() || !cx.groups[g].missing[std::size_t(subTool)];
}

int AddToolGroup(EditorContext& cx, ToolGroupHandlers group) {
    cx.groups.push_back(std::move(group));
    return int(cx.groups.size()) - 1;
}

int OfferedSubTool(const EditorContext& cx, int wanted) {
    if (SubToolOffered(cx, wanted)) return wanted;
    for (int s = 0; s < 12; ++s)
        if (SubToolOffered(cx, s)) return s;
    return -1;
}

namespace {

// Steps of the palette click that come before the drawing check.
void resetForGroup(EditorContext& cx, int Index) {
    EditingState& ed = cx.ed;
    cx.panels.shzp[PanelId::SubTools] = true;
    cx.panels.shzp[PanelId::Attributes] = cx.panels.shzp[PanelId::Roads] = false;
    ed.SavedToolGroup = ed.ToolGroup;
    // A group chosen ends the pan tool as well as pan mode: left on, the option would keep
    // every group without its sub-tool buttons until a double click on the canvas.
    ed.PanMode = 0;
    ed.HandOption = false;
    ed.ToolGroup = Index;
    const ToolGroupHandlers* row = cx.activeGroup();
    cx.panels.SubToolButtonsShown = row ? row->subToolButtons : 8;
    qingchu_pingmu(cx);
    ClearSelection(ed);
    ed.PlaceBuffer.clear();
    setEnabled(cx.panels.Parameters.SCM6[0], false);
    setEnabled(cx.panels.Parameters.SCM6[1], false);
    if (ed.AngleStep == 0) setCaption(cx.panels.Parameters.SCM6[0], QStringLiteral("小正交模"));
    cx.doc.WorkElement.Role = 0;
    setVisible(cx.panels.Picture3, false);
    eraseFrame(cx);
    ed.DragPhase = 0;
    ed.SnapStartPending = false;
    ed.Selection.Count = 0;
    cx.canvas.DrawMode = DrawModeCode::CopyPen;
    if (cx.doc.ShowPageStatus) cx.doc.ShowPageStatus();
    setCaption(cx.panels.Library.Command2[1], QStringLiteral("确定"));
    // A count beyond the records held is repaired downwards only: records past the count
    // are stale and must never come back.
    int& count = cx.doc.PageCounts[std::size_t(cx.doc.CurrentPage)];
    const int bound = int(cx.doc.PageElements.Items.size()) - 1;
    if (count > bound) {
        count = bound;
        MatchListCount(cx.doc);
        if (cx.doc.ShowPageStatus) cx.doc.ShowPageStatus();
    }
    if (row && row->chosen) row->chosen(cx);
}

void chooseDefaultSubTool(EditorContext& cx) {
    // Every group starts from its first sub-tool this version has, then moves to its
    // default, unless this version lacks that too.
    cx.panels.SelectedSubToolButton = -1;
    SelectSubToolButton(cx, OfferedSubTool(cx, 0));
    const ToolGroupHandlers* row = cx.activeGroup();
    if (!row) return;
    if (row->chooseDefault) row->chooseDefault(cx);
    else SelectSubToolButton(cx, OfferedSubTool(cx, row->defaultSubTool));
}

}  // namespace

void SRb1_Click(EditorContext& cx, int Index) {
    EditingState& ed = cx.ed;
    // What the tool left has under way is written before the tool goes.
    KeepOpenChange(cx);
    if (const ToolGroupHandlers* row = cx.activeGroup())
        for (const auto& step : row->left) step(cx);
    resetForGroup(cx, Index);
    if (Index >= 1 && !cx.services.drawingOpen()) {
        cx.panels.SelectedSubToolButton = -1;
        SRb1_Click(cx, kHomeToolGroup);
        cx.prompts.showMessage(QStringLiteral("请先新建或打开工程!"), QStringLiteral("重要提示"), Icon::Critical);
        return;
    }
    ed.DivisionPoints.assign(1, WorldPoint{});
    ed.DivisionCount = 0;
    cx.FrameStyle() = 0;
    dressInputLabels(cx, ed.SubTool);
    chooseDefaultSubTool(cx);
    const ToolGroupHandlers* row = cx.activeGroup();
    if (row && !row->subToolPanel) {
        ed.SubTool = 8;
        // The hint is that of the sub-tool the group runs, not of the button it passed.
        if (cx.toolHint) cx.panels.Status.Label5[2].Caption = cx.toolHint(ed.ToolGroup, ed.SubTool);
        cx.panels.shzp[PanelId::SubTools] = false;
        cx.panels.SubToolButtonsShown = 0;
    } else {
        cx.panels.shzp[PanelId::SubTools] = true;
    }
}

void EscapeToSelectTool(EditorContext& cx) {
    SRb1_Click(cx, kHomeToolGroup);
    cx.ed.Label22 = QStringLiteral("已按Esc键结束当前命令,回到选择工具");
}

void SRb3_Click(EditorContext& cx, int Index) {
    EditingState& ed = cx.ed;
    // A sub-tool this version lacks is refused here, whoever asks for it (a button, a key,
    // a group's own step back): the running sub-tool stays as it is.
    if (!SubToolOffered(cx, Index)) return;
    cx.panels.shzp[PanelId::Attributes] = false;
    cx.panels.SelectedSubToolButton = Index;
    KeepOpenChange(cx);
    try {
        const int leftGroup = ed.SubToolGroup;
        ed.SavedSubTool = ed.SubTool;
        ed.SubTool = Index;
        ed.SubToolGroup = ed.ToolGroup;
        qingchu_pingmu(cx);
        setVisible(cx.panels.Status.Label10, false);
        if (ed.MouseButton != MouseButtonCode::Right) {
            cx.panels.shzp[PanelId::ManholeParams] = cx.panels.shzp[PanelId::TrenchParams] = false;
            const std::size_t g = std::size_t(leftGroup);
            if (g < cx.groups.size() && ed.SavedSubTool >= 0 && ed.SavedSubTool < kSubToolSlots)
                if (const auto& left = cx.groups[g].subTools[std::size_t(ed.SavedSubTool)].left) left(cx);
        }
        setCaption(cx.panels.Coordinates.SCM7[0], QStringLiteral("清除参数"));
        for (int i = 0; i < 12; ++i) setEnabled(cx.panels.Coordinates.TEX[std::size_t(i)], true);
        cx.panels.Status.Label5[0].Caption.clear();
        ed.DragPhase = 0;
        // A restart armed by the last command must not start a step of the new sub-tool.
        ed.RestartArmed = -1;
        ed.SnapStartPending = false;
        forgetPicks(ed);
        ed.PickedInComposite = false;
        ed.PlaceBuffer.clear();
        const SubToolSlots* slot = ActiveSubTool(cx);
        if (!(slot && slot->keepsPendingSnap && ed.SnappedIndex < 0)) ed.SnappedIndex = 0;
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
        cx.panels.shzp[PanelId::NumberNext] = false;
        setVisible(cx.panels.Picture3, false);
        cx.doc.WorkElement.Role = 0;
        cx.panels.shzp[PanelId::PoleTable] = false;
        if (slot && slot->chosen) slot->chosen(cx);
        // The multi-line set-up shows its panel and sets its own pen again.
        cx.panels.shzp[PanelId::MultiLine] = false;
        ed.CurrentLineWidth = 20;
        if (cx.panels.shzp[PanelId::GuyWire] && (ed.SavedSubTool == 3 || ed.SavedSubTool == 9)) cx.panels.shzp[PanelId::GuyWire] = false;
        runSetUp(cx);
    } catch (const std::exception& e) {
        const int number = dynamic_cast<const ToolError*>(&e) ? static_cast<const ToolError&>(e).number : 5;
        cx.prompts.showMessage(QStringLiteral("错误-") + QString::number(number) + QStringLiteral(",返回！"), QString());
        ed.DragPhase = 0;
    }
}
