#include "editing/remark.h"

namespace {

constexpr std::uint32_t kRed = 255;

void paintRed(EditorContext& cx, const ElementList& list, int first, int last) {
    PaintContext pc = cx.paint();
    const int mode = cx.canvas.DrawMode;
    cx.canvas.DrawMode = DrawModeCode::CopyPen;
    for (int i = std::max(first, 1); i <= last && i < int(list.Items.size()); ++i) DrawElementInColor(pc, list[i], kRed);
    cx.canvas.DrawMode = mode;
}

}  // namespace

void RemarkAfterRepaint(EditorContext& cx) {
    const EditingState& ed = cx.ed;
    const int g = ed.ToolGroup, s = ed.SubTool;
    bool marked = true;
    if (g == ToolGroupId::Quantities && (s == 5 || s == 6)) {
        PaintContext pc = cx.paint();
        HighlightComposites(pc, s == 5 ? ElementKind::TemplateHead : ElementKind::BlockHead, 0);
    } else if (g == ToolGroupId::Templates) {
        PaintContext pc = cx.paint();
        HighlightComposites(pc, ElementKind::TemplateHead, 0);
    } else if (g == ToolGroupId::Quantities && s == 7 && ed.AssemblyBuffer.Count > 0) {
        paintRed(cx, ed.AssemblyBuffer, 1, int(ed.AssemblyBuffer.Items.size()) - 1);
    } else if (g == ToolGroupId::QuickDraw && (s == 7 || s == 2) && ed.Selection.Count > 0) {
        paintRed(cx, ed.Selection, 1, ed.Selection.Count);
    } else if (g == ToolGroupId::QuickDraw && s == 8 && ed.PlaceBuffer.Count > 0) {
        paintRed(cx, ed.PlaceBuffer, 1, ed.PlaceBuffer.Count);
    } else {
        marked = false;
    }
    if (marked) cx.services.canvasChanged();
}
