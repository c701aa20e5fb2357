/*
 * Leads a left click on the canvas to the adjust form. The click handler picks under the cursor,
 * keeps only the page index of a template head, drops the selection the pick made, repaints the
 * highlights and passes the index on. The opening step then checks the head's list and the
 * material library before it calls the form's callback.
 */
#include "templates/template_materials_click.h"

#include "common/material_library.h"
#include "common/prompts.h"
#include "editing/commit.h"
#include "editing/editing_state.h"
#include "editing/picking.h"

#include <QFileInfo>

int TemplateHeadAtCursor(EditorContext& cx) {
    EditingState& ed = cx.ed;
    PickAtCursor(cx, CursorPickMode::Ordinary);
    // Slot 0 of the index list is unused, so one picked element already needs two entries; the
    // first one is at 1.
    if (ed.Selection.Count < 1 || int(ed.SelectedIndexes.size()) < 2) return 0;
    const int index = ed.SelectedIndexes[1];
    if (index < 1 || index > cx.pageCount() || index >= int(cx.doc.PageElements.Items.size())) return 0;
    return cx.doc.PageElements[index].Kind == ElementKind::TemplateHead ? index : 0;
}

void TemplateMaterialsClick(EditorContext& cx, TemplatesState& ts) {
    EditingState& ed = cx.ed;
    if (ed.MouseButton != MouseButtonCode::Left || ed.ShiftState != ShiftCode::None) return;
    const int head = TemplateHeadAtCursor(cx);
    // The pick filled the selection only to find the head. It is cleared once the index is held,
    // and also when no template was hit.
    ClearSelection(ed);
    if (head == 0) return;
    PaintContext pc = cx.paint();
    HighlightComposites(pc, ElementKind::TemplateHead, head);
    cx.services.canvasChanged();
    OpenTemplateMaterials(cx, ts, head);
}

void OpenTemplateMaterials(EditorContext& cx, TemplatesState& ts, int head) {
    // The head must be a valid page index, since it is not checked here. A text without a comma
    // ends quietly, before the library is looked for.
    if (!cx.doc.PageElements[head].Text.contains(u',')) return;
    ts.materialLibraryExists = QFileInfo::exists(locateMaterialLibrary(ts.AppDir).MaterialLibraryPath);
    if (!ts.materialLibraryExists) {
        cx.prompts.showMessage(QStringLiteral("概预算中缺失「通用」材料库!"), QStringLiteral("警告"), Icon::Warning);
        return;
    }
    if (ts.OpenAdjustForm) ts.OpenAdjustForm(cx, head);
}

ToolGroupHandlers TemplatePaletteGroup(TemplatesState& ts) {
    ToolGroupHandlers h;
    h.setUp = [](EditorContext& cx) {
        PaintContext pc = cx.paint();
        HighlightComposites(pc, ElementKind::TemplateHead, 0);
        cx.services.canvasChanged();
        cx.ed.Label22 = QStringLiteral("单击模板，调整它的材料");
    };
    // The handler keeps a reference to ts, which must therefore outlive the tool group.
    h.click = [&ts](EditorContext& cx) { TemplateMaterialsClick(cx, ts); };
    h.finish = CancelToIdle;
    h.subToolButtons = 0;   // the templates are chosen on the canvas, not by sub-tool
    // The highlighted templates are display marks: a repaint lays them itself.
    return h;
}
