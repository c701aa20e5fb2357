#include "editing/editor_context.h"

#include "editing/editing_state.h"

ToolGroupHandlers* EditorContext::activeGroup() {
    return std::size_t(ed.ToolGroup) < groups.size() ? &groups[std::size_t(ed.ToolGroup)] : nullptr;
}

const SubToolSlots* ActiveSubTool(const EditorContext& cx) {
    const std::size_t g = std::size_t(cx.ed.ToolGroup), s = std::size_t(cx.ed.SubTool);
    if (g >= cx.groups.size() || s >= std::size_t(kSubToolSlots)) return nullptr;
    return &cx.groups[g].subTools[s];
}
