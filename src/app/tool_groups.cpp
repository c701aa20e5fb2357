#include "app/tool_groups.h"

#include "editing/commit.h"
#include "editing/edit_group_rows.h"
#include "editing/points_group_rows.h"
#include "editing/select_group.h"
#include "quantities/quantities_group_rows.h"
#include "templates/quickdraw_template_tools.h"
#include "tools/circles_group_rows.h"
#include "tools/curves_group_rows.h"
#include "tools/dimensions_group_rows.h"
#include "tools/lines_tool.h"
#include "tools/quickdraw_group_rows.h"
#include "tools/text_group_rows.h"

void InstallToolGroups(EditorContext& cx, ToolGroupStates& st) {
    auto& g = cx.groups;
    g[ToolGroupId::Select] = SelectToolGroup();
    g[ToolGroupId::Points] = PointsToolGroupRows();
    g[ToolGroupId::Lines] = LinesToolGroup(cx.ts, st.lines);
    g[ToolGroupId::Circles] = CirclesToolGroupRows();
    g[ToolGroupId::Curves] = CurvesToolGroupRows();
    g[ToolGroupId::Edit] = EditToolGroupRows();
    g[ToolGroupId::Trim] = ToolGroupHandlers{.finish = CancelToIdle};
    g[ToolGroupId::Dimensions] = DimensionsToolGroupRows();
    g[ToolGroupId::Text] = TextToolGroupRows();
    g[ToolGroupId::Templates] = ToolGroupHandlers{.finish = CancelToIdle};
    g[ToolGroupId::Quantities] = QuantitiesToolGroupRows();
    g[ToolGroupId::QuickDraw] = QuickDrawToolGroupRows();
    AddTemplateSubTools(g[ToolGroupId::QuickDraw], st.templates);
    g[ToolGroupId::Roads] = LinesToolGroup(cx.ts, st.lines);
}
