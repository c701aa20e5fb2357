// The drawing's set-up panels, "初始化图框数据" and "初始化设置": their units are all the
// editor binds; their buttons are the window's own handlers (Form1::Command5_Click,
// Form1::InitConfirm_Click and the paper and scale controls).
#include "app/panel_group_binding.h"

#include "editing/editor_context.h"
#include "window/form1.h"

namespace {

void addTitleBlockUnits(PanelGroupUnits& units, EditorContext& cx, ToolGroupStates&) { units.add(cx.panels.TitleBlock); }

void addInitialSettingsUnits(PanelGroupUnits& units, EditorContext& cx, ToolGroupStates&) {
    units.add(cx.panels.InitialSettings);
}

}  // namespace

const PanelGroupBinding TitleBlockPanelBinding{.group = PanelGroup::TitleBlock,
                                               .addUnits = addTitleBlockUnits};
const PanelGroupBinding InitialSettingsPanelBinding{.group = PanelGroup::InitialSettings,
                                                    .addUnits = addInitialSettingsUnits};
