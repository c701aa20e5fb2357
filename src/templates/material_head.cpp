/*
 * Reads and renames the template name held inside a record list, which it walks from index 1 and
 * bounds by both Count and the number of stored items.
 */
#include "templates/material_head.h"

QString FirstMaterialList(const ElementList& records) {
    for (int i = 1; i <= records.Count && i < int(records.Items.size()); ++i)
        if (records[i].Kind == ElementKind::TemplateHead) return records[i].Text;
    return {};
}

bool RenameTemplateRecords(ElementList& records, const QString& oldName, const QString& newName) {
    bool changed = false;
    if (records.Count >= 1 && records[1].Text == oldName) {
        records[1].Text = newName;
        changed = true;
    }
    for (int i = 1; i <= records.Count && i < int(records.Items.size()); ++i) {
        ElementRecord& r = records[i];
        if (r.Kind != ElementKind::TemplateHead) continue;
        const qsizetype comma = r.Text.indexOf(u',');
        const QString field0 = comma < 0 ? r.Text : r.Text.left(comma);
        if (field0.trimmed() == oldName) {
            // mid(comma) keeps the comma and all behind it: "A,b,c" becomes "N,b,c".
            r.Text = newName + (comma < 0 ? QString() : r.Text.mid(comma));
            changed = true;
        }
        // The first head ends the search whether or not it matched, so later heads keep their
        // names.
        break;
    }
    return changed;
}
