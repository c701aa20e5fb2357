/*
 * Answers whether the circle menu and its items can be chosen, and runs an item's command through
 * a RegionFillContext built on the editor's selection. Both queries read the selection alone and
 * change nothing. The command run opens an undo step first, lets the fill routine work, then
 * commits the step and redraws.
 */
#include "tools/circle_menu.h"

#include "editing/edit_undo.h"
#include "editing/editing_state.h"
#include "editing/selection.h"
#include "paint/region_fill.h"

#include <optional>
#include <vector>

bool CircleMenuEnabled(const EditorContext& cx) {
    const EditingState& ed = cx.ed;
    if (ed.ToolGroup != ToolGroupId::Select || ed.SubTool != 0) return false;
    for (int i = 1; i <= ed.Selection.Count && i < int(ed.Selection.Items.size()); ++i)
        if (ed.Selection[i].Kind == ElementKind::Circle) return true;
    return false;
}

// Unfill, Concentric and InscribedSquare depend on nothing but the range check, so item 5 or -1
// gives false.
bool CircleMenuItemEnabled(const EditorContext& cx, int item) {
    const EditingState& ed = cx.ed;
    if (item != CircleMenuItem::Fill && item != CircleMenuItem::RingFill) return item >= 0 && item < CircleMenuItem::Count;
    return ed.Selection.Count >= 1 && ed.Selection[1].FillStyle == FillStyleCode::Transparent;
}

void RunCircleMenuCommand(EditorContext& cx, int item) {
    EditingState& ed = cx.ed;
    PaintContext pc = cx.paint();
    RegionFillContext rf(pc, cx.prompts, ed.Selection, ed.SelectedIndexes, ed.PlaceBuffer);
    rf.CurrentFillStyle = ed.CurrentFillStyle;
    rf.CurrentFillColor = ed.CurrentFillColor;
    // The ring fill selects what lies inside the ring as the selection tool does.
    rf.SelectInsideBox = [&cx](const BoxRect& box) {
        // SelectInsideBox is given no box of its own, so the box travels in Boxes[1], whose former
        // content is lost.
        cx.ed.Boxes[1] = box;
        SelectInsideBox(cx);
    };
    EditStep step(cx);
    std::optional<KeptRecords> kept;
    // SelectedIndexes are positions on SelectionPage. On another page they would name unrelated
    // records, so WriteBack is then left unset.
    if (ed.SelectionPage == cx.doc.CurrentPage) {
        std::vector<int> selected;
        for (std::size_t i = 1; i < ed.SelectedIndexes.size() && int(i) <= ed.Selection.Count; ++i)
            selected.push_back(ed.SelectedIndexes[i]);
        kept.emplace(step.keepEach(selected));
        rf.WriteBack = [&kept](int at, const ElementRecord& r) {
            if (kept->holds(at)) (*kept)[at] = r;
        };
    }
    switch (item) {
    case CircleMenuItem::Fill: CircleFill(rf); break;
    case CircleMenuItem::Unfill: CircleUnfill(rf); break;
    case CircleMenuItem::Concentric: AddConcentricCircle(rf); break;
    case CircleMenuItem::RingFill: AddRingFill(rf); break;
    case CircleMenuItem::InscribedSquare: AddInscribedRectangle(rf); break;
    default: break;
    }
    step.commit();
    RedrawCanvas(cx);
}
