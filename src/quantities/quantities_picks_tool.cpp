// Sub-tools 2, 5 and 6 of the quantities tool: the band whose templates the batch commands
// change, the reference template they copy from, the materials label, the pole status menu;
// and the commands of the two pop-up menus.
#include "editing/editing_state.h"
#include "quantities/quantities_tool.h"

#include "common/colorref.h"
#include "common/prompts.h"
#include "editing/edit_undo.h"
#include "editing/picking.h"
#include "editing/text_pick.h"
#include "editing/selection.h"
#include "quantities/crossing_marks.h"
#include "quantities/quantities_state.h"
#include "quantities/template_picks.h"
#include "editing/page_templates_progress.h"
#include "quantities/template_count_label.h"
#include "model/geometry.h"

#include <QFile>

namespace {

constexpr int kLabelRise = 400;

std::vector<int> pickedIndexes(const EditingState& ed) {
    std::vector<int> out;
    for (int i = 1; i <= ed.Selection.Count && i < int(ed.SelectedIndexes.size()); ++i)
        out.push_back(ed.SelectedIndexes[std::size_t(i)]);
    return out;
}

// The band ends: its template heads are what the batch commands change.
void endBand(EditorContext& cx, QuantitiesState& qs) {
    EditingState& ed = cx.ed;
    EndSelectBand(cx);
    RedrawCanvas(cx);
    if (ed.Selection.Count > 0) {
        ComputeSelectionBox(cx, 0);
        DrawFrameStyle(cx, FrameStyleCode::FrameOnly, DrawModeCode::CopyPen);
    }
    qs.banded = ed.Selection;
    qs.found = CollectFoundHeads(cx.doc.PageElements, cx.pageCount(), pickedIndexes(ed));
    qs.bandDragged = false;
    ed.Label22 = QStringLiteral("框选模板 %1 个").arg(qs.found.size());
}

bool wantsBatchMenu(const QuantitiesState& qs) { return !qs.found.empty() && qs.batchHead.has_value(); }

// What a click picked: the first record of the pick (a composite's head) and the record
// actually under the cursor; 0 when nothing was picked.
struct Picked {
    int first = 0, under = 0;
};
Picked pickAtClick(EditorContext& cx) {
    EditingState& ed = cx.ed;
    ed.track(TrackSlot::Press) = ed.track(TrackSlot::Cursor);
    PickAtCursor(cx, CursorPickMode::Ordinary);
    const auto valid = [&](int i) { return i >= 1 && i <= cx.pageCount() ? i : 0; };
    Picked p;
    if (ed.Selection.Count > 0 && ed.SelectedIndexes.size() > 1) {
        p.first = valid(ed.SelectedIndexes[1]);
        p.under = valid(ed.SelectedIndexes[0]);
    }
    ClearSelection(ed);
    return p;
}

void chooseReference(EditorContext& cx, QuantitiesState& qs, int head) {
    const ElementList& page = cx.doc.PageElements;
    qs.batchHead = CollectFoundHeads(page, cx.pageCount(), {head}).front();
}

void highlightHeads(EditorContext& cx, int kind, int index) {
    PaintContext pc = cx.paint();
    HighlightComposites(pc, kind, index);
    cx.services.canvasChanged();
}

void showMaterialsLabel(EditorContext& cx, QuantitiesState& qs, int head) {
    const QString libraryPath = qs.materialLibraryPath ? qs.materialLibraryPath() : QString();
    if (libraryPath.isEmpty() || !QFile::exists(libraryPath)) return;
    LibrarySession library(libraryPath);
    if (!library.isOpen()) return;
    ElementRecord label = LabelTextRecord(MaterialsLabelText(cx.doc.PageElements[head].Text, library),
                                          cx.ed.track(QuantitiesSlot::MaterialsLabel));
    cx.services.measureText(label);
    label.LineColor = NamedColor::Blue;
    PaintContext pc = cx.paint();
    DrawElementInColor(pc, label, NamedColor::Blue);
    cx.services.canvasChanged();
}

FindPanelContext findPanel(EditorContext& cx, QuantitiesState& qs) {
    return FindPanelContext{cx, qs.panel, qs.AppDir, qs.keepShape && qs.keepShape()};
}

// A template head picked with the find box empty: it becomes the reference of the batch
// menu, its name and the models of its folder fill the panel, and a pole or line offers the
// main materials of its kind and voltage.
void pickReference(EditorContext& cx, QuantitiesState& qs, int head) {
    chooseReference(cx, qs, head);
    FindPanelContext f = findPanel(cx, qs);
    const int tab = FillFindPanelFromHead(f, head);
    if (tab != PickListTab::None) {
        cx.panels.Picture3.Visible = true;
        if (qs.showPickList) qs.showPickList(tab);
    }
    cx.ed.Label22 = qs.panel.Text4_3.Caption.isEmpty()
                        ? kNoSuchTemplate
                        : QStringLiteral("基准模板：") + qs.panel.Text4_3.Caption + QStringLiteral("（框选模板后按右键处理材料）");
}

// A right click of "模板材料" on a template: its installation drawing, or the message line
// says the data source is missing. A head without "," names no template and opens nothing.
void openInstallationDrawing(EditorContext& cx, QuantitiesState& qs, const ElementRecord& head) {
    if (!head.Text.contains(u',')) return;
    const QString name = ShownTemplateName(head.Text);
    if (!qs.openInstallationDrawing || !qs.openInstallationDrawing(name)) cx.ed.Label22 = kNoInstallationDrawing;
}

}  // namespace

void FindReplaceClick(EditorContext& cx, QuantitiesState& qs) {
    EditingState& ed = cx.ed;
    if (qs.bandDragged) {
        qs.panel.chooseOption(FindOption::ByBox);
        endBand(cx, qs);
        FindPanelBand(qs.panel, cx.doc.PageElements, pickedIndexes(ed));
        return;
    }
    if (ed.MouseButton == MouseButtonCode::Right && wantsBatchMenu(qs) && !qs.panel.Text4_3.Caption.isEmpty()) {
        if (qs.openMenu) qs.openMenu(QuantityMenu::Batch);
        return;
    }
    if (!ed.PendingLabelText.isEmpty()) {
        PlacePendingLabel(cx, ed.track(TrackSlot::Cursor));
        qs.panel.showCountName({});
        return;
    }
    // A pole number under the pointer decides first, also where a conductor's label runs over
    // it: it is marked red, and it is the number the range takes.
    ed.track(TrackSlot::Press) = ed.track(TrackSlot::Cursor);
    if (PickTextAtCursor(cx, IsNumberLabel)) {
        const ElementRecord label = ed.Selection[1];
        ClearSelection(ed);
        PaintContext pc = cx.paint();
        DrawElementInColor(pc, label, NamedColor::Red);
        cx.services.canvasChanged();
        FillFindPanelFromNumber(qs.panel, label.Text);
        return;
    }
    const Picked picked = pickAtClick(cx);
    if (picked.first == 0) return;
    const ElementList& page = cx.doc.PageElements;
    if (page[picked.first].Kind != ElementKind::TemplateHead) return;
    if (qs.panel.Text4_3.Caption.isEmpty()) {
        pickReference(cx, qs, picked.first);
        return;
    }
    FindPanelContext f = findPanel(cx, qs);
    ReplacePickedTemplate(f, picked.first);
}

void MaterialsClick(EditorContext& cx, QuantitiesState& qs) {
    EditingState& ed = cx.ed;
    const bool templates = ed.SubTool == 5;
    if (templates && qs.bandDragged) {
        endBand(cx, qs);
        return;
    }
    const bool right = ed.MouseButton == MouseButtonCode::Right;
    if (templates && right && wantsBatchMenu(qs)) {
        if (qs.openMenu) qs.openMenu(QuantityMenu::Batch);
        return;
    }
    const Picked picked = pickAtClick(cx);
    const int index = picked.first;
    if (index == 0) return;
    const ElementRecord& r = cx.doc.PageElements[index];
    // The pole's circle is the record under the cursor; the pick reports its template first.
    if (right && picked.under > 0 && cx.doc.PageElements[picked.under].Kind == ElementKind::Circle) {
        qs.statusCircle = picked.under;
        if (qs.openMenu) qs.openMenu(QuantityMenu::PoleStatus);
        return;
    }
    const int kind = templates ? ElementKind::TemplateHead : ElementKind::BlockHead;
    if (r.Kind != kind) return;
    if (!right) {
        ed.track(QuantitiesSlot::MaterialsLabel) = {r.Box.Left, r.Box.Top + kLabelRise};
        highlightHeads(cx, kind, index);
    }
    if (templates && !right && ed.ShiftState == ShiftCode::Shift) {
        showMaterialsLabel(cx, qs, index);
        return;
    }
    if (right) {
        highlightHeads(cx, kind, index);
        openInstallationDrawing(cx, qs, r);
        return;
    }
    if (templates) chooseReference(cx, qs, index);
    if (templates && qs.openAdjustForm) {
        qs.openAdjustForm(index);
        return;
    }
    ed.Label22 = templates ? kAdjustFormMissing : QStringLiteral("本版本未提供图块材料调整窗体");
}

void RunPoleStatusCommand(EditorContext& cx, QuantitiesState& qs, PoleStatusCommand command) {
    const QStringList codes = qs.foundationCodes ? qs.foundationCodes() : QStringList();
    const int circle = qs.statusCircle;
    if (circle < 1 || circle > cx.pageCount()) return;
    const std::optional<PoleStatusChange> change = PlanPoleStatus(cx.doc.PageElements, cx.pageCount(), circle, command, codes);
    if (!change) return;
    EditStep step(cx);
    ApplyPoleStatus(step.keepEach(PoleStatusRecords(*change)), *change);
    step.commit();
    RedrawCanvas(cx);
}

void RunBatchMenuCommand(EditorContext& cx, QuantitiesState& qs, BatchCommand command) {
    if (!qs.batchHead) return;
    const ElementList& page = cx.doc.PageElements;
    const int count = cx.pageCount();
    // Finding each caught head again and working out its new text each go through the page
    // head by head: the progress counts both rounds, and a stop in either changes nothing.
    const int caught = int(qs.found.size());
    ProgressScope progress(cx.prompts, kPageTemplatesProgress, 2 * caught);
    const HeadOrdinals heads(page, count);
    std::vector<int> targets;
    for (int k = 0; k < caught; ++k) {
        if (!progress.step(k)) return;
        targets.push_back(heads.resolve(qs.found[std::size_t(k)]));
    }
    const TemplateFolders folders(qs.AppDir);
    const BatchRun run{page, count, heads.resolve(*qs.batchHead), targets, folders,
                       [&](const QString& q) { return cx.prompts.ask(q, QStringLiteral("请选择")) == Answer::Yes; },
                       [&](int k) { return progress.step(caught + k); }};
    const std::vector<ListChange> changes = RunBatchCommand(run, command);
    if (!progress.going()) return;
    EditStep step(cx);
    for (const ListChange& c : changes) {
        step.change(c.index).Text = c.text;
    }
    step.commit();
    cx.ed.Label22 = QStringLiteral("已修改模板 %1 个").arg(changes.size());
    RedrawCanvas(cx);
}
