/*
 * Looks materials up in the table ZCK through one connection. The queries differ only in their
 * condition and all run through rows(), which binds the values and remembers the first failure.
 * From then on each lookup returns nothing without asking the database, so a caller must check
 * failed() to tell a broken library from an empty result.
 */
#include "templates/material_catalog.h"

namespace {

// Shared by all queries, so materialOf meets the same columns whatever the condition. No order is
// asked for, so callers cannot count on one.
const QString kColumns = QStringLiteral("SELECT ID, BM, MC, GG, DW, YSFL, ZJF, Ini FROM ZCK");

}  // namespace

// The order of the tests decides. "拉线" must come before "线", which it contains, or guy wires would
// count as conductors; a name with "杆" and "拉线" goes to poles and towers.
MainMaterialGroup MainMaterialGroupFor(const QString& rowName) {
    if (rowName.contains(u'杆') || rowName.contains(u'塔')) return MainMaterialGroup::PolesAndTowers;
    if (rowName.contains(QStringLiteral("拉线"))) return MainMaterialGroup::GuyWires;
    if (rowName.contains(u'线') || rowName.contains(u'缆')) return MainMaterialGroup::Conductors;
    if (rowName.contains(QStringLiteral("变压器"))) return MainMaterialGroup::Transformers;
    return MainMaterialGroup::Everything;
}

MaterialCatalog::MaterialCatalog(const QString& libraryPath) : connection_(libraryPath) {
    if (!connection_.isOpen()) {
        failed_ = true;
        error_ = connection_.errorText();
    }
}

std::vector<MaterialRow> MaterialCatalog::rows(const QString& sql, const QVariantList& params) {
    if (failed_) return {};
    const QueryResult r = runQuery(connection_, sql, params);
    if (!r.ok) {
        failed_ = true;
        error_ = r.error;
        return {};
    }
    std::vector<MaterialRow> out;
    out.reserve(r.rows.size());
    for (int i = 0; i < r.rowCount(); ++i) out.push_back(materialOf(r, i));
    return out;
}

// Nothing comes back both for an unknown code and after a failure. If several rows share the code,
// one of them is returned.
std::optional<MaterialRow> MaterialCatalog::byCode(const QString& code) {
    std::vector<MaterialRow> found = rows(kColumns + QStringLiteral(" WHERE BM = ? LIMIT 1"), {code});
    if (found.empty()) return std::nullopt;
    return std::move(found.front());
}

std::vector<MaterialRow> MaterialCatalog::ofName(const QString& name) {
    return rows(kColumns + QStringLiteral(" WHERE MC = ?"), {name});
}

std::vector<MaterialRow> MaterialCatalog::ofClass(const QString& materialClass) {
    if (materialClass.isEmpty()) return rows(kColumns, {});
    return rows(kColumns + QStringLiteral(" WHERE YSFL = ?"), {materialClass});
}

// Each word adds one condition and one bound value in step, joined by AND, so a row must match all
// words. The ESCAPE clause lets a pattern carry "%" or "_" as plain characters.
std::vector<MaterialRow> MaterialCatalog::search(const QString& typed) {
    QStringList parts;
    QVariantList params;
    for (const QString& word : splitSearchWords(typed)) {
        parts << QStringLiteral("ZJF LIKE ? ESCAPE '\\'");
        params << likeContainsPattern(word);
    }
    return rows(kColumns + QStringLiteral(" WHERE ") + parts.join(QStringLiteral(" AND ")), params);
}

std::vector<MaterialRow> MaterialCatalog::ofNameAndSpec(const QString& name, const QString& spec) {
    return rows(kColumns + QStringLiteral(" WHERE MC = ? AND GG = ?"), {name, spec});
}

// Conductors are chosen by their class YSFL alone, poles and guy wires by name, transformers by
// either. instr gives 0 when the text is absent, hence the "> 0".
std::vector<MaterialRow> MaterialCatalog::ofGroup(MainMaterialGroup group) {
    switch (group) {
    case MainMaterialGroup::PolesAndTowers:
        return rows(kColumns + QStringLiteral(" WHERE instr(MC, ?) > 0 OR instr(MC, ?) > 0"),
                    {QStringLiteral("杆"), QStringLiteral("塔")});
    case MainMaterialGroup::GuyWires:
        return rows(kColumns + QStringLiteral(" WHERE instr(MC, ?) > 0"), {QStringLiteral("拉线")});
    case MainMaterialGroup::Conductors:
        return rows(kColumns + QStringLiteral(" WHERE YSFL = ?"), {QStringLiteral("线材")});
    case MainMaterialGroup::Transformers:
        return rows(kColumns + QStringLiteral(" WHERE YSFL = ? OR instr(MC, ?) > 0"),
                    {QStringLiteral("设备"), QStringLiteral("变压器")});
    case MainMaterialGroup::Everything: break;
    }
    return rows(kColumns, {});
}
