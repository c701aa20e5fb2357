#include "editing/editor_context.h"

#include "editing/editing_state.h"

EditorContext::EditorContext(DocumentState& d, ViewState& v, Surface& c, PainterState& p, Prompts& pr,
                             EditingState& e, TransformState& t, EditorServices& s)
    : doc(d), view(v), canvas(c), painter(p), prompts(pr), ed(e), core(e), ts(t), services(s), library(t.AppDir) {}

void EditingStateDeleter::operator()(EditingState* state) const { delete state; }

EditingStateOwner MakeEditingState() { return EditingStateOwner(new EditingState); }

EditingCore& CoreOf(EditingState& state) { return state; }

ToolGroupHandlers* EditorContext::activeGroup() {
    return std::size_t(ed.ToolGroup) < groups.size() ? &groups[std::size_t(ed.ToolGroup)] : nullptr;
}

const SubToolSlots* ActiveSubTool(const EditorContext& cx) {
    const std::size_t g = std::size_t(cx.core.ToolGroup), s = std::size_t(cx.core.SubTool);
    if (g >= cx.groups.size() || s >= std::size_t(kSubToolSlots)) return nullptr;
    return &cx.groups[g].subTools[s];
}
