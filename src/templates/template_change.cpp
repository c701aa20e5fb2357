#include "templates/template_change.h"

#include "common/string_helpers.h"
#include "common/vb_numeric.h"
#include "common/template_file.h"
#include "editing/editing_state.h"
#include "editing/template_replace.h"

#include <QDir>
#include <QFileInfo>

std::optional<QString> DymxF1(EditorContext& cx, TemplatesState& ts, const QString& TempFileName, int ysfh) {
    auto found = LoadTemplateByName(ts.AppDir, TempFileName, ysfh);
    if (!found) return std::nullopt;
    if (!found->loaded.ok) {
        cx.prompts.showMessage(TemplateFileProblem(found->path, found->loaded), QStringLiteral("错误!"), Icon::Critical);
        return std::nullopt;
    }
    cx.ed.Boxes[2] = found->loaded.frame;
    cx.doc.PageRecordCount = found->loaded.count();
    ts.TemplateBuffer = std::move(found->loaded.records);
    return found->materialList;
}


namespace {

// Combo2_Click but for the editor's caret.
void changeModel(EditorContext& cx, TemplatesState& ts, const ModelLabelEdit& text, TemplateServices& services) {
    EditingState& ed = cx.ed;
    const QString chosen = text.chosen;
    QString& label = text.label;
    const ElementList& page = cx.doc.PageElements;
    const QString labelBefore = label;
    const int first = ed.SelectedIndexes.size() > 1 ? ed.SelectedIndexes[1] : 0;
    if (first >= 1 && first < int(page.Items.size()) && page[first].Kind == ElementKind::Text) {
        label = FullWidthToSlash(chosen);
        return;
    }
    const bool loaded = DymxF1(cx, ts, chosen, 0).has_value();
    label = FullWidthToSlash(chosen);
    const ElementList& t = ts.TemplateBuffer;
    for (int i = 1; loaded && i <= t.Count && i < int(t.Items.size()); ++i)
        if (t[i].Kind == ElementKind::Text && (t[i].Role == ElementRole::MainModel || t[i].Role == ElementRole::CentredMainModel)) {
            label = t[i].Text;
            break;
        }
    // The stored name keeps "／" where the list shows "/": the same model either way.
    if (text.templateName.isEmpty() || SameTemplateName(text.templateName, chosen)) return;
    if (!services.ReplaceTemplate(cx, text.templateHead, text.templateName.trimmed(), chosen)) {
        // Nothing was replaced: the label keeps the model its material list still names.
        label = labelBefore;
        return;
    }
    text.templateText = label;
    text.templateName = FullWidthToSlash(chosen);
    // The label being edited is the new group's model text: its place in the renewed
    // selection, not the old group's, says where the editor writes back.
    for (int k = 1; k <= ed.Selection.Count && k < int(ed.SelectedIndexes.size()); ++k)
        if (ed.Selection[k].Kind == ElementKind::Text &&
            (ed.Selection[k].Role == ElementRole::MainModel || ed.Selection[k].Role == ElementRole::CentredMainModel)) {
            ed.PickedCompositePosition = k;
            break;
        }
    const int at = ed.PickedCompositePosition;
    if (at >= 1 && at < int(ed.SelectedIndexes.size())) {
        const int pageIndex = ed.SelectedIndexes[std::size_t(at)];
        if (pageIndex >= 1 && pageIndex < int(page.Items.size())) cx.doc.WorkElement = page[pageIndex];
    }
}

}  // namespace

void Combo2_Click(EditorContext& cx, TemplatesState& ts, const ModelLabelEdit& edit, TemplateServices& services) {
    changeModel(cx, ts, edit, services);
    // The caret goes to the end of whatever the editor shows now.
    edit.caret = int(edit.label.size());
}
