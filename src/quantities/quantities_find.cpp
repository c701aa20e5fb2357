/*
 * Handles canvas clicks for the find-and-replace panel and for opening installation drawings.
 * AddFindReplaceSubTools wraps the handlers of a tool group: sub-tool 2 goes to the panel, a right
 * click in sub-tool 5 to the drawing, and other moves and clicks to the handlers that were there
 * before. In sub-tool 2 a move sets QuantityBandDragged, and that flag makes the next click end a
 * band instead of picking an element. The state is held by reference and must outlive the group.
 */
#include "quantities/quantities_find.h"

#include "editing/picking.h"
#include "editing/selection.h"
#include "shell/painter.h"
#include "templates/template_count_label.h"

namespace {

bool isNumberLabel(const ElementRecord& r) { return r.Kind == ElementKind::Text && r.Role == ElementRole::Number; }

// The band's end: its heads limit replace-all, its records are what a count in "框选" counts.
void endBand(EditorContext& cx, QuantitiesFindState& st) {
    EditingState& ed = cx.ed;
    EndSelectBand(cx);
    if (ed.Selection.Count > 0) {
        ComputeSelectionBox(cx, 0);
        cx.FrameStyle() = FrameStyleCode::AllHandles;
    }
    RedrawCanvas(cx);
    // Rebuilt for each band, so records of an earlier one are not counted again.
    ed.OtherDrawing.clear();
    std::vector<int> caught;
    // Starts at 1 because slot 0 of SelectedIndexes is the record under the pointer, not a
    // selected one. The second limit keeps records and indexes paired.
    for (int k = 1; k <= ed.Selection.Count && k < int(ed.SelectedIndexes.size()); ++k) {
        ed.OtherDrawing.append(ed.Selection[k]);
        caught.push_back(ed.SelectedIndexes[std::size_t(k)]);
    }
    // Also called when the band caught nothing, with an empty list.
    FindPanelBand(st.panel, cx.doc.PageElements, caught);
    st.QuantityBandDragged = false;
}

}  // namespace

void FindReplaceMove(EditorContext& cx, QuantitiesFindState& st) {
    st.QuantityBandDragged = true;
    TrackSelectBand(cx);
}

void FindReplaceClick(EditorContext& cx, QuantitiesFindState& st, const QuantitiesFindServices& services) {
    EditingState& ed = cx.ed;
    // Must come first: after a drag the click is the band's end and must not place a label or
    // pick.
    if (st.QuantityBandDragged) {
        st.panel.Option5 = FindOption::ByBox;
        endBand(cx, st);
        return;
    }
    // The right button over a band opens the batch menu of the template materials, which
    // is not this panel's: it picks nothing here.
    if (ed.MouseButton == MouseButtonCode::Right && ed.OtherDrawing.Count > 0 && !st.panel.Text4_3.isEmpty()) return;
    // A waiting label takes the click for itself; nothing is picked or replaced by it.
    if (!ed.PendingLabelText.isEmpty()) {
        PlacePendingLabel(cx, ed.track(TrackSlot::Cursor));
        st.panel.countName.clear();
        return;
    }
    ed.track(TrackSlot::Press) = ed.track(TrackSlot::Cursor);
    PickAtCursor(cx, PickMode::Ordinary);
    // Two entries are needed, as slot 0 and slot 1 are both read below.
    if (ed.Selection.Count == 0 || ed.SelectedIndexes.size() < 2) return;
    const ElementList& page = cx.doc.PageElements;
    // The record under the pointer decides first: a pole's number label is picked with its
    // pole, and it is the label the user pointed at.
    const int hit = ed.SelectedIndexes[0];
    FindPanelContext f{cx, st.panel, services.appDir, services.keepShape && services.keepShape()};
    if (hit >= 1 && hit < int(page.Items.size()) && isNumberLabel(page[hit])) {
        FillFindPanelFromNumber(st.panel, page[hit].Text);
        return;
    }
    const int head = ed.SelectedIndexes[1];
    if (page[head].Kind != ElementKind::TemplateHead) return;
    // With a replacement text set, a click replaces the template; without one it fills the panel
    // from it.
    if (!st.panel.Text4_3.isEmpty()) {
        ReplacePickedTemplate(f, head);
        return;
    }
    const int tab = FillFindPanelFromHead(f, head);
    // A negative tab means there is no list to show.
    if (tab >= 0 && services.showPickList) services.showPickList(tab);
}

// Returns true once a template head was picked and highlighted, even when it names no drawing or
// the drawing cannot be opened.
bool InstallationDrawingClick(EditorContext& cx, const QuantitiesFindServices& services) {
    EditingState& ed = cx.ed;
    ed.track(TrackSlot::End) = ed.track(TrackSlot::Cursor);
    PickAtCursor(cx, PickMode::Ordinary);
    if (ed.Selection.Count == 0 || ed.SelectedIndexes.size() < 2) return false;
    const int head = ed.SelectedIndexes[1];
    const ElementRecord& r = cx.doc.PageElements[head];
    if (r.Kind != ElementKind::TemplateHead) return false;
    PaintContext pc = cx.paint();
    HighlightComposites(pc, ElementKind::TemplateHead, head);
    cx.services.canvasChanged();
    if (!r.Text.contains(u',')) return true;
    // The name is the part before the first comma, so "AB,3" opens "AB".
    const QString name = r.Text.section(u',', 0, 0).trimmed();
    // An unset service ends in the same message as a drawing that fails to open.
    if (!services.openInstallationDrawing || !services.openInstallationDrawing(name))
        ed.Label22 = QStringLiteral("数据源不存在！");
    return true;
}

void AddFindReplaceSubTools(ToolGroupHandlers& group, QuantitiesFindState& st) {
    // The old handler is copied before the member is overwritten; a call through group.setUp from
    // inside the new one would call itself.
    const auto setUp = group.setUp;
    group.setUp = [setUp, &st](EditorContext& cx) {
        if (setUp) setUp(cx);
        if (cx.ed.SubTool != 2) return;
        cx.panels.shzp[PanelId::ModelTexts] = true;
        // A replacement text or band left from earlier use would otherwise turn the first click
        // into a replacement or a band's end.
        st.panel.Text4_3.clear();
        st.panel.find = TemplateFindState{};
        st.QuantityBandDragged = false;
        if (st.services.closeInstallationDrawing) st.services.closeInstallationDrawing();
    };
    const auto move = group.move;
    group.move = [move, &st](EditorContext& cx) {
        if (cx.ed.SubTool == 2) FindReplaceMove(cx, st);
        else if (move) move(cx);
    };
    const auto click = group.click;
    group.click = [click, &st](EditorContext& cx) {
        // A left click in sub-tool 5 is not caught here and reaches the earlier handler.
        if (cx.ed.SubTool == 2) FindReplaceClick(cx, st, st.services);
        else if (cx.ed.SubTool == 5 && cx.ed.MouseButton == MouseButtonCode::Right) InstallationDrawingClick(cx, st.services);
        else if (click) click(cx);
    };
}
