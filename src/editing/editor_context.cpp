/*
 * Ties the editor's state together by reference, so the objects passed in must outlive the
 * context, and finds the running group's row and sub-tool slots afresh from ed.
 */
#include "editing/editor_context.h"

#include "editing/editing_state.h"

EditorContext::EditorContext(DocumentState& d, ViewState& v, Surface& c, PainterState& p, Prompts& pr,
                             EditingState& e, TransformState& t, EditorServices& s)
    : doc(d), view(v), canvas(c), painter(p), prompts(pr), ed(e), ts(t), services(s), library(t.AppDir) {}

ToolGroupHandlers* EditorContext::activeGroup() {
    // A negative ToolGroup casts to a huge index, so one comparison rejects both ends. Growing
    // groups can invalidate the pointer.
    return std::size_t(ed.ToolGroup) < groups.size() ? &groups[std::size_t(ed.ToolGroup)] : nullptr;
}

const SubToolSlots* ActiveSubTool(const EditorContext& cx) {
    const std::size_t g = std::size_t(cx.ed.ToolGroup), s = std::size_t(cx.ed.SubTool);
    // Both indexes are checked before either is used.
    if (g >= cx.groups.size() || s >= std::size_t(kSubToolSlots)) return nullptr;
    return &cx.groups[g].subTools[s];
}
