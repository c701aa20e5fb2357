/*
 * Converts a template's comma-separated material list into the adjust grid and back, and holds the
 * rules for editing that grid. LoadData splits the list, takes references from the standard list
 * and names from the catalog; SaveDataText writes the same layout again. Row 0 holds the captions,
 * row 1 the head and the entries start at row 2. Other functions renumber meter texts, recognise
 * the adjusted head again on the page and decide which pick lists open.
 */
#include "templates/adjust_grid.h"

#include "common/material_library.h"
#include "common/material_list.h"
#include "common/string_helpers.h"
#include "common/template_file.h"
#include "common/vb_numeric.h"
#include "templates/material_catalog.h"

namespace {

// Code and stored quantity (the text after the first "[") of the entries from field 6 on,
// up to the first field without "[".
std::vector<std::pair<QString, QString>> readEntries(const QStringList& fields) {
    // A field "A1[3V" gives the pair "A1" and "3V"; a leading dash or class letter stays in the
    // second part for the caller to split.
    std::vector<std::pair<QString, QString>> out;
    for (qsizetype i = 6; i < fields.size(); ++i) {
        const qsizetype bracket = fields[i].indexOf(u'[');
        if (bracket < 0) break;
        out.emplace_back(fields[i].left(bracket), fields[i].mid(bracket + 1));
    }
    return out;
}

QString withoutClassLetter(const QString& q) { return SplitClassLetter(q).first; }

QString nameOf(const MaterialRow& m) { return m.MC + u' ' + m.GG; }

// Column 5 and 13 from a quantity that may end in a class letter.
void putQuantity(AdjustRow& row, const QString& quantity) {
    using namespace AdjustColumn;
    const auto [amount, className] = SplitClassLetter(quantity);
    row[Quantity] = amount;
    row[Class] = className;
}

QString failureText(const MaterialCatalog& catalog) {
    return kFormatErrorText + u'\n' + databaseFailureText(QStringLiteral("材料库"), catalog.error());
}

bool fillHead(AdjustLoad& out, const QStringList& own, const QString& standard, MaterialCatalog& catalog) {
    using namespace AdjustColumn;
    // LoadData must have filled the head's code and template before this call, since both are read
    // here.
    AdjustRow& head = out.grid.rows[1];
    if (standard.isEmpty()) {
        // The library lacks the template: the list's own fields stand in for name and unit.
        if (own.size() < 4) {
            out.error = kFormatErrorText;
            return false;
        }
        // SaveDataText leaves the third field empty, so a list it has written gives no unit on
        // this path.
        head[Name] = own[3];
        head[Unit] = own[2];
        return true;
    }
    const std::optional<MaterialRow> main = catalog.byCode(head[Code]);
    // Checked before the result is used, because an empty result without a failure only means an
    // unknown code, and then the template name stands in.
    if (catalog.failed()) {
        out.error = failureText(catalog);
        return false;
    }
    head[Name] = main ? nameOf(*main) : head[Template];
    head[Unit] = main ? main->DW : QString();
    return true;
}

}  // namespace

AdjustRow AdjustCaptions() {
    // The order is the column order of AdjustColumn: the quantity caption stands at 5 and the
    // class caption at 13. Moving one without the other would mislabel the columns.
    return {QString(), QStringLiteral("图"), QStringLiteral("名称规格"), QStringLiteral("单位"), QStringLiteral("参考"),
            QStringLiteral("数量"), QStringLiteral("环境"), QStringLiteral("改"), QStringLiteral("高程"),
            QStringLiteral("换"), QStringLiteral("存"), QStringLiteral("模板"), QStringLiteral("编码"),
            QStringLiteral("分类")};
}

QStringList ClassNames() {
    return {QString(), QStringLiteral("10kV"), QStringLiteral("400V"), QStringLiteral("台区"), QStringLiteral("计工"),
            QStringLiteral("无工")};
}

// indexOf gives -1 for an unknown text, which is raised to 0, the first item of the list.
// ClassIndex does the same, and its item 0 is the empty class.
int SoilIndex(const QString& text) { return std::max<int>(0, int(soilClassNames().indexOf(text))); }

int ClassIndex(const QString& text) { return std::max<int>(0, int(ClassNames().indexOf(text))); }

QString ClassNameOfLetter(QChar letter) { return materialClassName(materialClassFromLetter(letter)); }

QString ClassLetterOfName(const QString& name) {
    // Reverses ClassNameOfLetter by trying the five letters in turn. A name none of them yields
    // gives no letter, so such a class is not written into the list.
    for (const QChar c : {u'M', u'G', u'T', u'K', u'V'})
        if (!name.isEmpty() && ClassNameOfLetter(c) == name) return QString(c);
    return {};
}

std::pair<QString, QString> SplitClassLetter(const QString& quantity) {
    // back() must not be called on an empty string, so this test comes first. A quantity whose
    // last character names no class is returned whole with an empty class.
    if (quantity.isEmpty()) return {quantity, QString()};
    const QString name = ClassNameOfLetter(quantity.back());
    if (name.isEmpty()) return {quantity, QString()};
    return {quantity.chopped(1), name};
}

// Removes one dash only: "-3" becomes "3".
QString WithoutLeadingDash(const QString& quantity) { return quantity.startsWith(u'-') ? quantity.mid(1) : quantity; }

std::pair<QString, QString> SplitCivilSuffix(const QString& text) {
    const qsizetype q = text.indexOf(u'?');
    if (q < 0) return {text, QString()};
    // The "?" stays with the suffix, so joining the two parts restores the text.
    return {text.left(q), text.mid(q)};
}

// On failure the result carries an error and perhaps a partly filled grid; ok is set only after
// the last entry has been read.
AdjustLoad LoadData(const QString& AdjustedMaterialList, const QString& standard, MaterialCatalog& catalog) {
    using namespace AdjustColumn;
    AdjustLoad out;
    const auto [list, suffix] = SplitCivilSuffix(AdjustedMaterialList);
    out.grid.civilSuffix = suffix;
    const QStringList own = list.split(u',');
    // A list with fewer than six fields gets no entries and no standard. fillHead then needs four
    // fields to name the head, and fails with fewer.
    const bool complete = own.size() >= 6;
    const auto entries = complete ? readEntries(own) : std::vector<std::pair<QString, QString>>{};
    // All rows are created here, two more than the entries for captions and head. The references
    // taken below would dangle if the vector grew later.
    out.grid.rows.assign(entries.size() + 2, AdjustRow{});
    out.grid.rows[0] = AdjustCaptions();

    AdjustRow& head = out.grid.rows[1];
    head[Elevation] = QStringLiteral("0");
    if (complete) {
        head[Template] = own[0];
        head[Soil] = own[1];
        head[Code] = own[3];
        putQuantity(head, own[4]);
        head[Elevation] = own[5];
    }
    // The standard: the library template's own list gives the reference of every position.
    const QString usedStandard = complete ? SplitCivilSuffix(standard).first : QString();
    const QStringList standardFields = usedStandard.split(u',');
    // Entries need the full six head fields, while the head's own reference needs only the fifth
    // field, so the two size checks differ.
    const auto stdEntries = standardFields.size() >= 6 ? readEntries(standardFields) : std::vector<std::pair<QString, QString>>{};
    if (!usedStandard.isEmpty() && standardFields.size() >= 5) head[Reference] = withoutClassLetter(standardFields[4]);
    if (!fillHead(out, own, usedStandard, catalog)) return out;

    for (std::size_t i = 0; i < entries.size(); ++i) {
        AdjustRow& row = out.grid.rows[i + 2];
        const auto& [code, stored] = entries[i];
        // Matched by position and not by code: entry i takes the quantity of the standard's entry
        // i. An entry beyond the standard's end keeps an empty reference, unless the catalog
        // doesn't know its code.
        if (i < stdEntries.size()) row[Reference] = WithoutLeadingDash(withoutClassLetter(stdEntries[i].second));
        putQuantity(row, WithoutLeadingDash(stored));
        row[Own] = stored.startsWith(u'-') ? kOwnMark : QString();
        row[Code] = code;
        const std::optional<MaterialRow> m = catalog.byCode(code);
        // A failing catalog stops the load; a code that is merely unknown doesn't.
        if (catalog.failed()) {
            out.error = failureText(catalog);
            return out;
        }
        if (m) {
            row[Name] = nameOf(*m);
            row[Unit] = m->DW;
        } else {
            // Quota items and modules are not materials: they show their code and count as
            // standard rows.
            row[Name] = code;
            row[Reference] = row[Quantity];
        }
    }
    out.ok = true;
    return out;
}

// Reverses LoadData. The third head field is written empty, so a head reads as
// template,soil,,code,quantity,elevation, with the class letter directly after the quantity.
QString SaveDataText(const AdjustGrid& grid) {
    using namespace AdjustColumn;
    if (grid.rowCount() < 2) return grid.civilSuffix;
    const AdjustRow& head = grid.rows[1];
    QString text = head[Template] + u',' + head[Soil] + QStringLiteral(",,") + head[Code] + u',' + head[Quantity] +
                   ClassLetterOfName(head[Class]) + u',' + head[Elevation];
    for (int r = 2; r < grid.rowCount(); ++r) {
        const AdjustRow& row = grid.rows[std::size_t(r)];
        // A row without a code is left out, such as one from AddOwnRow that has not been given a
        // material.
        if (row[Code].isEmpty()) continue;
        // An own row with code A1, quantity 3 and class letter V is written as "A1[-3V", which
        // LoadData splits into the same cells.
        text += u',' + row[Code] + (row[Own] == kOwnMark ? QStringLiteral("[-") : QStringLiteral("[")) + row[Quantity] +
                ClassLetterOfName(row[Class]);
    }
    return text + grid.civilSuffix;
}

std::optional<long long> MeterTotal(const AdjustGrid& grid) {
    using namespace AdjustColumn;
    if (grid.rowCount() < 2) return std::nullopt;
    const QString& main = grid.at(1, Name);
    // No value means the main material is not a meter box, as distinct from a box whose meters add
    // up to 0.
    if (!main.contains(QStringLiteral("电能计量箱")) && !main.contains(QStringLiteral("用户表箱"))) return std::nullopt;
    long long total = 0;
    for (int r = 2; r < grid.rowCount(); ++r) {
        const QString& name = grid.at(r, Name);
        if (!name.contains(QStringLiteral("电能表")) && !name.contains(QStringLiteral("电度表"))) continue;
        const QString& q = grid.at(r, Quantity);
        const double lead = (!q.isEmpty() && q.front().isLetter()) ? 0.0 : Val(q);
        // Rounded at each step and not once at the end: 1.4 and 1.4 give 1, then 2.4 and so 2,
        // where the plain sum 2.8 would give 3.
        total = vbRound(double(total) + lead);
    }
    return total;
}

// Collects the new texts without touching the page. Only texts between this head and the next
// template head are looked at, and the part before the first dash is replaced: with a total of 5,
// "3-A" becomes "5-A". Texts that already agree are left out.
PageTextChanges MeterTextChanges(const ElementList& page, int count, int headIndex, long long total) {
    PageTextChanges out;
    const int last = std::min(count, int(page.Items.size()) - 1);
    for (int i = headIndex + 1; i <= last; ++i) {
        const ElementRecord& r = page[i];
        if (r.Kind == ElementKind::TemplateHead) break;
        if (r.Kind != ElementKind::Text) continue;
        const qsizetype dash = r.Text.indexOf(u'-');
        if (dash < 0) continue;
        const QString text = QString::number(total) + r.Text.mid(dash);
        if (text != r.Text) out.push_back({i, text});
    }
    return out;
}

// Elements count from 1. An index out of range, or one that is not a template head, returns the
// target as it was constructed, without page, index or name.
AdjustTarget AdjustTarget::of(const ElementList& elements, int count, int currentPage, int index) {
    AdjustTarget t;
    if (index < 1 || index > count || index >= int(elements.Items.size())) return t;
    const ElementRecord& head = elements[index];
    if (head.Kind != ElementKind::TemplateHead) return t;
    t.page = currentPage;
    t.index = index;
    t.groupNo = head.GroupNo;
    t.name = head.Text.section(u',', 0, 0);
    return t;
}

// Reads the element at the remembered index again and compares group number and name, so a head
// that has moved or been replaced is not taken for the adjusted one. The page comes first because
// an index means nothing on another page.
bool AdjustTarget::matches(const ElementList& elements, int count, int currentPage) const {
    if (!valid() || currentPage != page) return false;
    const AdjustTarget now = of(elements, count, currentPage, index);
    return now.valid() && now.groupNo == groupNo && now.name == name;
}

// The replacements are sorted by the same reading of the name as the making form's "换" lists,
// so a pole's template is replaced from the poles whichever form names it.
QString ReplacementFolder(const QString& mainName) {
    switch (MainMaterialGroupFor(mainName)) {
    case MainMaterialGroup::PolesAndTowers: return ElementFolder::Poles;
    case MainMaterialGroup::GuyWires: return ElementFolder::GuyWires;
    case MainMaterialGroup::Conductors: return ElementFolder::Lines;
    case MainMaterialGroup::Transformers: return ElementFolder::Equipment;
    case MainMaterialGroup::Everything: break;
    }
    return ElementFolder::Others;
}

QString InstallationDrawingName(const QString& templateName) {
    QString name = templateName;
    const qsizetype bracket = name.indexOf(u'[');
    // For "A[B]" the part inside the brackets is used, giving "B"; a name without "[" is taken
    // whole.
    if (bracket >= 0) name = name.mid(bracket + 1).remove(u']');
    name = SlashToFullWidth(name.trimmed());
    return IsUsableTemplateName(name) ? name : QString();
}

QString TxtEditDoubleClicked(const QString& editorText, const QString& reference) {
    // Double clicks switch between 0 and a value: with reference "3", "5" becomes "0" and the next
    // one gives "3". Without a usable reference the value is "1".
    if (Val(editorText) != 0.0) return QStringLiteral("0");
    if (Val(reference) != 0.0) return reference;
    return QStringLiteral("1");
}

void ChooseClass(AdjustGrid& grid, int row, const QString& className) {
    using namespace AdjustColumn;
    if (row < 1 || !grid.hasRow(row)) return;
    grid.at(row, Class) = className;
    if (row != 1) return;
    // The empty class, 台区, 10kV and 400V pass from the head to every entry and overwrite classes
    // set there; 计工 and 无工 stay on the head alone.
    const bool blockClass = className.isEmpty() || className == QStringLiteral("台区") ||
                            className == QStringLiteral("10kV") || className == QStringLiteral("400V");
    if (!blockClass) return;
    for (int r = 2; r < grid.rowCount(); ++r) grid.at(r, Class) = className;
}

bool SoilComboOpens(const AdjustGrid& grid, int row, int column) {
    using namespace AdjustColumn;
    // Soil can be chosen in the head row only, and not for a main material whose name contains
    // "跨越".
    return row == 1 && grid.hasRow(1) && column == Soil && !grid.at(1, Name).contains(QStringLiteral("跨越"));
}

bool PickListOpens(const AdjustGrid& grid, int row) {
    using namespace AdjustColumn;
    if (row < 1 || !grid.hasRow(row)) return false;
    if (row == 1) return true;
    const QString q = grid.at(row, Quantity).toUpper();
    // An entry's list opens for a quantity led by M or D in either case, or for an own row; other
    // entries keep their material.
    return q.startsWith(u'M') || q.startsWith(u'D') || grid.at(row, Own) == kOwnMark;
}

PickKind PickKindOf(const AdjustGrid& grid, int row) {
    using namespace AdjustColumn;
    // A missing row reads as an empty quantity and so gives Material. The own mark plays no part
    // here, only the first letter does: "m2" gives Module.
    const QString q = grid.hasRow(row) ? grid.at(row, Quantity).toUpper() : QString();
    if (q.startsWith(u'M')) return PickKind::Module;
    if (q.startsWith(u'D')) return PickKind::Quota;
    return PickKind::Material;
}
