/*
 * Describes a tool group as data plus two deferred callbacks, one building its panel over the
 * shared state, one supplying its handlers.
 */
#include "fence_group.h"

#include "editing/editor_context.h"
#include "editing/editor_panels.h"

GroupDescriptor FenceGroupDescriptor(const std::shared_ptr<FenceState>& state) {
    GroupDescriptor d;
    d.tip = QStringLiteral("栅栏");
    d.caption = QStringLiteral("栅栏");
    d.menuEntry = QStringLiteral("画栅栏");
    d.subToolTips = {QStringLiteral("立桩"), QStringLiteral("拉网"), QStringLiteral("量长度")};
    PanelDescriptor panel;
    panel.caption = QStringLiteral("栅栏参数");
    // The captured shared_ptr keeps the state alive as long as this callback exists.
    panel.unit = [state] { return std::make_unique<PanelUnitOf<FencePanel>>(state->panel); };
    panel.rows = {{QStringLiteral("FenceCaption"), QStringLiteral("FenceLength")}};
    d.panels.push_back(std::move(panel));
    d.row = [](EditorContext&, const GroupDescriptor& registered) {
        ToolGroupHandlers h;
        h.subToolButtons = 3;
        // The id is read from the registered descriptor, since none is set here, and copied so the
        // handler outlives that reference.
        h.chosen = [id = registered.panels[0].id](EditorContext& cx) { cx.panels.shzp[std::size_t(id)] = true; };
        return h;
    };
    return d;
}
