/*
 * Builds the list a template form shows for one grid row, from module files on disk, the quota
 * database or a material catalog the caller has opened. The Open functions fill a list and select
 * an item in it when there is one; the Search functions refill it and leave selected at -1. A
 * failed look-up returns a fresh result holding only the error, so no half-filled list reaches the
 * form. The catalog remembers its failure, so one check after several look-ups covers them all.
 */
#include "templates/material_pick_list.h"

#include "common/database.h"
#include "common/material_library.h"
#include "common/string_helpers.h"
#include "common/template_file.h"
#include "templates/material_catalog.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

PickOpen failure(const QString& what, const QString& error) {
    PickOpen out;
    out.error = databaseFailureText(what, error);
    return out;
}

QString modulesFolder(const QString& appDir) {
    return QDir(appDir).filePath(LibraryRoot::Elements + u'/' + ElementFolder::Modules);
}

// A material already listed (the same name comes before the same class) is not listed twice.
void addMaterials(PickList& list, const std::vector<MaterialRow>& rows) {
    for (const MaterialRow& m : rows) {
        // Only the code is compared, and against the list as it grows, so repeats inside one batch
        // are dropped too. The first row with a code keeps its place and its texts.
        const bool listed = std::any_of(list.items.begin(), list.items.end(),
                                        [&](const PickItem& i) { return i.code == m.BM; });
        if (!listed) list.items.push_back(MaterialItem(m.BM, m.MC, m.GG, m.DW, m.YSFL));
    }
}

void addQuota(PickList& list, const std::vector<QuotaRow>& rows) {
    for (const QuotaRow& q : rows) list.items.push_back(QuotaItem(q.BH, q.XM, q.DW));
}

// The first item with the code wins. An unknown code falls back to the first item, and only an
// empty list gives -1.
void selectCode(PickList& list, const QString& code) {
    for (std::size_t i = 0; i < list.items.size(); ++i)
        if (list.items[i].code == code) {
            list.selected = int(i);
            return;
        }
    list.selected = list.items.empty() ? -1 : 0;
}

bool quotaExists(const QString& quotaPath) { return !quotaPath.isEmpty() && QFileInfo(quotaPath).isFile(); }

QString quotaMissing(const QString& quotaPath) {
    return QStringLiteral("找不到定额库 ") +
           QDir::toNativeSeparators(quotaPath.isEmpty() ? QStringLiteral("DEK\\国家能源局2009预算\\dek.mdb") : quotaPath);
}

// The quota list both the "定" cell's list and its search show: a missing library is named,
// a failed look-up says why, else the rows lookUp finds, on pink.
template <class LookUp>
PickOpen openQuotaPicks(const QString& quotaPath, LookUp lookUp) {
    PickOpen out;
    if (!quotaExists(quotaPath)) {
        out.error = quotaMissing(quotaPath);
        return out;
    }
    // lookUp runs after the file is known to exist and before this function returns, so the
    // callers' lambdas can capture their arguments by reference.
    const QuotaLookup found = lookUp();
    if (!found.ok) return failure(QStringLiteral("定额库"), found.error);
    out.list.mode = PickMode::Quota;
    out.list.pink = true;
    addQuota(out.list, found.rows);
    out.opened = true;
    return out;
}

// Quota rows whose item text holds word (every row for an empty word), in table order.
bool quotaHolding(DatabaseConnection& c, const QString& word, PickList& list, QString& error) {
    // The word is bound and matched literally by instr, so a % or _ in it is no wildcard.
    const QueryResult r = word.isEmpty() ? runQuery(c, QStringLiteral("SELECT BH, XM, DW FROM deb"))
                                         : runQuery(c, QStringLiteral("SELECT BH, XM, DW FROM deb WHERE instr(XM, ?) > 0"), {word});
    if (!r.ok) {
        error = r.error;
        return false;
    }
    // Rows are appended without a duplicate check, so an item found for one word shows again when
    // a later call lists every row.
    for (int i = 0; i < r.rowCount(); ++i)
        list.items.push_back(QuotaItem(r.value(i, "BH").toString(), r.value(i, "XM").toString(), r.value(i, "DW").toString()));
    return true;
}

}  // namespace

QStringList PickList::lines() const {
    QStringList out;
    for (const PickItem& i : items) out << i.line;
    return out;
}

// Material fields go in as given, while quota and module texts are trimmed. A code must therefore
// equal BM exactly to be found by selectCode.
PickItem MaterialItem(const QString& BM, const QString& MC, const QString& GG, const QString& DW, const QString& YSFL) {
    return {PickMode::Material, BM + u',' + MC + u',' + GG + u',' + DW, BM, MC, GG, DW, YSFL};
}

PickItem QuotaItem(const QString& BH, const QString& XM, const QString& DW) {
    const QString bh = BH.trimmed(), xm = XM.trimmed(), dw = DW.trimmed();
    return {PickMode::Quota, bh + QStringLiteral("  ") + xm + QStringLiteral("  ") + dw, bh, xm, QString(), dw, QString()};
}

PickItem ModuleItem(const QString& name) {
    const QString n = name.trimmed();
    return {PickMode::Module, n, n, n, QString(), QString(), QString()};
}

QStringList ModuleNames(const QString& appDir) {
    QStringList names;
    // The extension is cut off by its length, not searched for, so each listed file has to end in
    // it: "A.B.mx" gives "A.B".
    for (const QString& file : ListTemplateFiles(modulesFolder(appDir)))
        names << file.left(file.size() - kTemplateExtension.size()).trimmed();
    return names;
}

namespace {

// The module list both the "模" cell's list and its search show, on pink: the project modules
// `keep` accepts; not opened when the folder holds none.
template <class Keep>
PickOpen openModulePicks(const QString& appDir, Keep keep) {
    PickOpen out;
    const QStringList names = ModuleNames(appDir);
    // No module files leaves opened false and error empty. A filter that accepts none of the
    // existing modules is a different result: an opened list without items.
    if (names.isEmpty()) return out;
    out.list.mode = PickMode::Module;
    out.list.pink = true;
    for (const QString& n : names)
        if (keep(n)) out.list.items.push_back(ModuleItem(n));
    out.opened = true;
    return out;
}

}  // namespace

PickOpen OpenModuleList(const QString& appDir, const QString& code) {
    PickOpen out = openModulePicks(appDir, [](const QString&) { return true; });
    // Module codes are trimmed names, so the row's code is trimmed before the comparison.
    if (out.opened) selectCode(out.list, code.trimmed());
    return out;
}

PickOpen OpenQuotaList(const QString& quotaPath, const QString& code) {
    PickOpen out = openQuotaPicks(quotaPath, [&quotaPath] { return quotaList(quotaPath); });
    if (out.opened) selectCode(out.list, code);
    return out;
}

PickOpen OpenMaterialList(MaterialCatalog& catalog, const QString& code) {
    const std::optional<MaterialRow> own = catalog.byCode(code);
    PickOpen out;
    out.list.mode = PickMode::Material;
    addMaterials(out.list, catalog.ofName(own ? own->MC : QString()));
    // The selection is settled among the rows of the same name, before the class rows join. Those
    // are appended behind, so the index stays right.
    selectCode(out.list, code);
    if (out.list.items.empty()) out.list.selected = -1;
    const int chosen = out.list.selected;
    addMaterials(out.list, catalog.ofClass(own ? own->YSFL : QString()));
    if (catalog.failed()) return failure(QStringLiteral("材料库"), catalog.error());
    // Without rows of the same name chosen is -1 and the first class row is taken. For an unknown
    // code whose empty name finds nothing, that is the first of all materials.
    out.list.selected = chosen >= 0 ? chosen : (out.list.items.empty() ? -1 : 0);
    out.opened = true;
    return out;
}

PickOpen OpenMainMaterialList(MaterialCatalog& catalog, const QString& quotaPath, const QString& rowName,
                              const QString& rowQuantity) {
    PickOpen out;
    out.list.pink = true;
    out.list.forMain = true;
    // Both conditions count: a quantity "D3" or "d3" without a quota file falls through to the
    // materials of the row's group.
    if (rowQuantity.startsWith(u'D', Qt::CaseInsensitive) && quotaExists(quotaPath)) {
        out.list.mode = PickMode::Quota;
        DatabaseConnection c(quotaPath);
        QString error = c.errorText();
        // The calls run in display order and && stops at the first that fails, leaving its reason
        // in error. If the connection did not open, error still holds the text read from it above.
        const bool ok = c.isOpen() && quotaHolding(c, QStringLiteral("跨越"), out.list, error) &&
                        quotaHolding(c, QStringLiteral("拉线制作"), out.list, error) &&
                        quotaHolding(c, QStringLiteral("横担"), out.list, error) &&
                        quotaHolding(c, QString(), out.list, error);
        if (!ok) return failure(QStringLiteral("定额库"), error);
    } else {
        out.list.mode = PickMode::Material;
        addMaterials(out.list, catalog.ofGroup(MainMaterialGroupFor(rowName)));
        if (catalog.failed()) return failure(QStringLiteral("材料库"), catalog.error());
    }
    if (out.list.items.empty()) {
        // The placeholder has a line but an empty code, and its kind stays Material even in a
        // quota list, so code handling a pick can't count on a real item. It also makes index 0
        // valid below.
        PickItem lost;
        lost.line = kDatabaseDataLost;
        out.list.items.push_back(lost);
    }
    out.list.selected = 0;
    out.opened = true;
    return out;
}

// Enter and Backspace are handled by key before the typed text is looked at, since the text they
// produce is not printable. Backspace on an empty text leaves it empty, and keys without printable
// text change nothing.
QString EditedSearchText(const QString& text, int qtKey, const QString& typed) {
    if (qtKey == Qt::Key_Return || qtKey == Qt::Key_Enter) return {};
    if (qtKey == Qt::Key_Backspace) return text.left(std::max<qsizetype>(0, text.size() - 1));
    if (typed.isEmpty() || !typed.front().isPrint()) return text;
    return text + typed.toLower();
}

PickOpen SearchModules(const QString& appDir, const QString& typed) {
    const QStringList words = splitSearchWords(typed);
    return openModulePicks(appDir, [&words](const QString& n) {
        // The initials are lowered to agree with the lower-case text EditedSearchText builds. Each
        // word may occur anywhere in them and in any order; with no words, all stays true and
        // every module is kept.
        const QString initials = PinyinInitials(n).toLower();
        bool all = true;
        for (const QString& w : words) all = all && initials.contains(w);
        return all;
    });
}

PickOpen SearchQuota(const QString& quotaPath, const QString& typed) {
    return openQuotaPicks(quotaPath, [&quotaPath, &typed] { return searchQuota(quotaPath, typed); });
}

PickOpen SearchMaterials(MaterialCatalog& catalog, const QString& typed) {
    PickOpen out;
    out.list.mode = PickMode::Material;
    addMaterials(out.list, catalog.search(typed));
    if (catalog.failed()) return failure(QStringLiteral("材料库"), catalog.error());
    // A search that matches nothing still opens, with an empty list; only a catalog failure is
    // reported as an error.
    out.opened = true;
    return out;
}
