/*
 * Fills the group table in the editor context with handlers built on the states in
 * ToolGroupStates, then joins groups that need one another. The joining steps add sub-tools to
 * table entries, lend one group's work to another through its state, or install keys on the
 * context. An entry has to be assigned before anything is added to it, since a later assignment to
 * the same slot would replace the additions.
 */
#include "app/tool_groups.h"

#include "editing/commit.h"
#include "editing/coordinate_panel.h"
#include "editing/edit_tool.h"
#include "editing/points_tool.h"
#include "editing/select_group.h"
#include "editing/trim_tool.h"
#include "quantities/quantities_group_rows.h"
#include "templates/template_materials_click.h"
#include "templates/quickdraw_template_tools.h"
#include "tools/circles_tool.h"
#include "tools/curves_tool.h"
#include "tools/dimensions_tool.h"
#include "tools/lines_tool.h"
#include "tools/multi_line_group.h"
#include "tools/quickdraw_group_rows.h"
#include "tools/text_group.h"
#include "tools/text_resize.h"

// Hooks set here capture cx and st by reference, so both must outlive the handlers and stay at the
// same address.
void InstallToolGroups(EditorContext& cx, ToolGroupStates& st) {
    auto& g = cx.groups;
    g[ToolGroupId::Select] = SelectToolGroup();
    g[ToolGroupId::Points] = PointsToolGroup(st.points);
    g[ToolGroupId::Lines] = LinesToolGroup(cx.ts, st.lines);
    g[ToolGroupId::Circles] = CirclesToolGroup(st.circles);
    g[ToolGroupId::Curves] = CurvesToolGroup(st.curves);
    g[ToolGroupId::Edit] = EditToolGroup(st.edit);
    g[ToolGroupId::Trim] = TrimToolGroup(st.trim);
    g[ToolGroupId::Dimensions] = DimensionsToolGroup(st.dimensions);
    g[ToolGroupId::Text] = TextToolGroup(cx.ts, st.text);
    g[ToolGroupId::Templates] = TemplatePaletteGroup(st.templates);
    g[ToolGroupId::Quantities] = QuantitiesToolGroupRows(st.quantities);
    // Lets the quantities tool open a form that works on the templates' state without holding that
    // state itself.
    st.quantities.openAdjustForm = [&cx, &st](int head) { OpenTemplateMaterials(cx, st.templates, head); };
    g[ToolGroupId::QuickDraw] = QuickDrawToolGroupRows(st.quickDraw.route.placing);
    AddTemplateSubTools(g[ToolGroupId::QuickDraw], st.templates);
    // Lines and roads are built on the same st.lines, so a change one makes there is seen by the
    // other.
    g[ToolGroupId::Roads] = RoadsToolGroup(cx.ts, st.lines, st.multiLine);
    // Sub-tool 8 of both is the multi-line tool, with the keys of its panel.
    PlugMultiLineTool(cx.ts, st.lines, st.multiLine);
    InstallMultiLineKeys(cx, cx.ts, st.lines, st.multiLine);
    LendCurveToPoints(st.points, st.curves);
    InstallCoordinatePanelKeys(cx);
    InstallTextKeys(cx, st.text);
    // The text steps of other groups: the edit group's sub-tool 6 opens texts in the editor,
    // the curves group's sub-tool 6 resizes texts, quick drawing's sub-tool 2 numbers labels.
    LendTextEditor(st.edit, st.text);
    st.curves.BatchResizeTexts = BatchResizeTexts;
    LendRenumberSubTool(g[ToolGroupId::QuickDraw], st.text);
    PlugQuickDrawTools(g[ToolGroupId::QuickDraw], st.quickDraw, st.text);
    // The file name is fetched through a function, so a library opened after installation is the
    // one found when the keys ask.
    InstallQuickDrawKeys(cx, st.quickDraw, [&st] { return st.templates.library.LibraryFileName; });
    AddPipelineSubTool(g[ToolGroupId::QuickDraw], st.civil, st.textMetrics);
    AddProfilePrompt(g[ToolGroupId::Select], st.civil, st.textMetrics);
}
