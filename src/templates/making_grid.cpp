/*
 * Turns the material lists held as text in a library file's template heads into an editable grid,
 * and the edited grid back into such texts. Loading splits a head's list at its commas and looks
 * its codes up in the MaterialCatalog, whose failure ends the load. The editing functions then
 * change cells in place, and saving reads the cells alone, not the pictures. Position ties both
 * directions together: it holds the index of the head's record, so a save needs the record list
 * that was loaded, in the same order.
 */
#include "templates/making_grid.h"

#include "common/material_library.h"
#include "common/material_parameters.h"
#include "common/string_helpers.h"
#include "common/template_file.h"
#include "templates/adjust_grid.h"
#include "templates/material_catalog.h"

#include <QDir>

namespace {

// The flag cells hold text, and isMainRow and isDeleted compare them with "1", so flags must be
// written with exactly these strings.
const QString kOne = QStringLiteral("1");
const QString kZero = QStringLiteral("0");

// The leading dash goes first because it is not part of the amount: loadBlock turns it into the
// Own mark. What is left is split into amount and class, which BuildTemplateRecords joins again.
void putQuantity(MakingRow& row, const QString& quantity) {
    using namespace MakingColumn;
    const auto [amount, className] = SplitClassLetter(WithoutLeadingDash(quantity));
    row[Quantity] = amount;
    row[Class] = className;
}

using References = std::vector<std::pair<QString, QString>>;

struct HeadFields {
    QString name, soil, code, quantity;
    std::vector<std::pair<QString, QString>> entries;   // code, quantity as stored
};

// Fields 0, 1, 3 and 4 are name, soil, code and quantity; entries start at field 6. With fewer
// than six fields everything stays empty, and the first entry without a "[" ends the reading, so
// what follows it is not loaded. "A,,,B,1,0,C[-2" gives name A, code B, quantity 1 and the entry C
// with "-2".
HeadFields readHead(const QStringList& fields) {
    HeadFields h;
    if (fields.size() < 6) return h;
    h.name = fields[0];
    h.soil = fields[1];
    h.code = fields[3];
    h.quantity = fields[4];
    for (qsizetype i = 6; i < fields.size(); ++i) {
        const qsizetype bracket = fields[i].indexOf(u'[');
        if (bracket < 0) break;
        h.entries.emplace_back(fields[i].left(bracket), fields[i].mid(bracket + 1));
    }
    return h;
}

QString loadFailure(const MaterialCatalog& catalog) {
    return kFormatErrorText + u'\n' + databaseFailureText(QStringLiteral("材料库"), catalog.error());
}

// Name, unit and references of a block's main-material row; false on a library failure or a
// parameter text that is not well formed.
bool fillMain(MakingLoad& out, MakingRow& main, const QString& list, const QStringList& fields, References& refs,
              MaterialCatalog& catalog, const QString& appDir) {
    using namespace MakingColumn;
    const std::optional<MaterialRow> m = main[Code].isEmpty() ? std::nullopt : catalog.byCode(main[Code]);
    // byCode returns nothing both for an unknown code and for a failed query, so the failure has
    // to be ruled out before a missing material is taken as unknown.
    if (catalog.failed()) {
        out.error = loadFailure(catalog);
        return false;
    }
    // A main material the library does not know still loads. Unless a six-field list supplies a
    // unit from field 2, Unit stays empty, and BuildTemplateRecords refuses to save until a
    // material is chosen.
    if (!m) {
        if (fields.size() == 6) {
            main[Name] = fields[3];
            main[Unit] = fields[2];
            main[Soil].clear();
            main[Own].clear();
        } else {
            main[Name] = list;
            main[Unit].clear();
        }
        return true;
    }
    main[Name] = m->MC + u' ' + m->GG;
    main[Unit] = m->DW;
    // Written before the text is parsed, so the scratch file holds the parameter text even when
    // the load then stops on it.
    if (!appDir.isEmpty()) WriteMaterialParameterFile(appDir, m->Ini);
    const MaterialParameters p = ParseMaterialParameters(m->Ini);
    if (!p.ok) {
        out.error = kFormatErrorText;
        return false;
    }
    // Kept under the sub-material's text, which loadBlock compares with an entry's finished Name
    // cell to find its reference quantity.
    for (const SubMaterial& s : p.subMaterials) refs.emplace_back(s.text(), s.quantity);
    return true;
}

// Connector pictures for rows first..last: a lone row gets "1", otherwise the first gets "2", the
// last "4" and those between "3". A block on rows 5 to 8 shows 2, 3, 3, 4.
void styleBlock(MakingGrid& grid, int first, int last) {
    for (int r = first; r <= last; ++r) {
        MakingRowStyle& s = grid.styles[std::size_t(r)];
        const bool main = r == first;
        s.connector = first == last ? QStringLiteral("1") : main ? QStringLiteral("2") : r == last ? QStringLiteral("4")
                                                                                                    : QStringLiteral("3");
        s.picture = main ? QStringLiteral("dg") : QStringLiteral("image");
        s.replace = main ? QStringLiteral("xzmb") : QStringLiteral("right");
        s.save = main ? QStringLiteral("bc") : QString();
        s.styled = true;
    }
}

// Appends one head's block: the main row, then a row per entry. k is the head's record index and
// goes into Position of each row. On false, out.error is set and the rows appended so far remain,
// without their pictures.
bool loadBlock(MakingLoad& out, const ElementList& records, int k, MaterialCatalog& catalog, const QString& appDir) {
    using namespace MakingColumn;
    MakingGrid& grid = out.grid;
    const auto [list, suffix] = SplitCivilSuffix(records[k].Text);
    if (!suffix.isEmpty()) grid.civilSuffixes[k] = suffix;
    const QStringList fields = list.split(u',');
    const HeadFields head = readHead(fields);
    // Tested before a row is added, so a block that does not fit adds none. With 490 data rows
    // present, 8 entries and their main row make 499 and pass; 9 entries make 500 and fail.
    if (int(head.entries.size()) > kMakingMaxEntries ||
        grid.rowCount() - 1 + 1 + int(head.entries.size()) > kMakingMaxDataRows) {
        out.error = kFormatErrorText;
        return false;
    }
    const int first = grid.rowCount();
    MakingRow main{};
    putQuantity(main, head.quantity);
    main[Soil] = head.soil;
    main[TemplateName] = head.name;
    main[Code] = head.code;
    main[MainFlag] = kOne;
    main[Position] = QString::number(k);
    main[DeletedFlag] = kZero;
    References refs;
    const bool filled = fillMain(out, main, list, fields, refs, catalog, appDir);
    // Appended even when fillMain failed, so the grid shows the block at which loading stopped.
    grid.appendRow(main);
    if (!filled) return false;
    for (const auto& [code, stored] : head.entries) {
        MakingRow row{};
        putQuantity(row, stored);
        // The dash before a stored quantity becomes the Own mark, and saving writes it back as
        // "[-".
        row[Own] = stored.startsWith(u'-') ? kOwnMark : QString();
        row[Code] = code;
        row[MainFlag] = kZero;
        row[Position] = QString::number(k);
        row[DeletedFlag] = kZero;
        const std::optional<MaterialRow> m = code.isEmpty() ? std::nullopt : catalog.byCode(code);
        if (catalog.failed()) {
            out.error = loadFailure(catalog);
            return false;
        }
        // An entry missing from the library shows its code as its name. The "MC GG" form must stay
        // the same as in fillMain, since the reference lookup below compares this text; the first
        // match wins.
        row[Name] = m ? m->MC + u' ' + m->GG : code;
        row[Unit] = m ? m->DW : QString();
        for (const auto& [text, quantity] : refs)
            if (text == row[Name]) {
                row[Reference] = quantity;
                break;
            }
        grid.appendRow(row);
    }
    styleBlock(grid, first, grid.lastRow());
    return true;
}

}  // namespace

// Walks upwards from r. The caption row, a row out of range and entries with no main row above
// them give 0.
int MakingGrid::mainRowOf(int r) const {
    for (; r >= 1 && hasRow(r); --r)
        if (isMainRow(r)) return r;
    return 0;
}

// Rows and styles grow together here and in insertRow; the styling functions index styles by row
// number and rely on equal lengths.
void MakingGrid::appendRow(const MakingRow& row, const MakingRowStyle& style) {
    rows.push_back(row);
    styles.push_back(style);
}

void MakingGrid::insertRow(int at, const MakingRow& row, const MakingRowStyle& style) {
    rows.insert(rows.begin() + at, row);
    styles.insert(styles.begin() + at, style);
}

// The order must follow MakingColumn, as the cells are addressed by those numbers.
MakingRow MakingCaptions() {
    return {QString(), QStringLiteral("图"), QStringLiteral("名称规格"), QStringLiteral("单位"), QStringLiteral("参考"),
            QStringLiteral("数量"), QStringLiteral("环境"), QStringLiteral("改"), QStringLiteral("模板名称"),
            QStringLiteral("换"), QStringLiteral("存"), QStringLiteral("编码"), QStringLiteral("主材标志"),
            QStringLiteral("模板位置"), QStringLiteral("删除附材标志"), QStringLiteral("分类")};
}

MakingLoad LoadTemplateGrid(const ElementList& records, MaterialCatalog& catalog, const QString& appDir) {
    MakingLoad out;
    out.grid.appendRow(MakingCaptions());
    if (catalog.failed()) {
        out.error = loadFailure(catalog);
        return out;
    }
    // Records count from 1, so the last usable index is one less than the size of Items, even if
    // Count claims more.
    const int last = std::min(records.Count, int(records.Items.size()) - 1);
    for (int k = 1; k <= last; ++k) {
        if (records[k].Kind != ElementKind::TemplateHead) continue;
        if (!loadBlock(out, records, k, catalog, appDir)) return out;
    }
    out.ok = true;
    return out;
}

// A block's text is collected row by row and stored when the next main row, or the end of the
// grid, closes it. The result's records are filled only after all blocks have passed their checks,
// so a refusal returns none.
MakingSave BuildTemplateRecords(const MakingGrid& grid, const ElementList& records, int currentRow) {
    using namespace MakingColumn;
    MakingSave out;
    std::vector<std::pair<int, QString>> lists;
    QString list;
    int head = 0;
    for (int r = 1; r < grid.rowCount(); ++r) {
        const QString letter = ClassLetterOfName(grid.at(r, Class));
        if (!grid.isMainRow(r)) {
            // Rows marked deleted and rows without a code are left out of the list, which is how a
            // deletion takes effect.
            if (!grid.isDeleted(r) && !grid.at(r, Code).isEmpty())
                list += u',' + grid.at(r, Code) + (grid.at(r, Own) == kOwnMark ? QStringLiteral("[-") : QStringLiteral("[")) +
                        grid.at(r, Quantity) + letter;
        } else {
            if (grid.at(r, Unit).isEmpty()) {
                out.message = kNeedsMainMaterial;
                return out;
            }
            if (grid.at(r, TemplateName).isEmpty()) {
                out.message = kNeedsTemplateName;
                return out;
            }
            if (!list.isEmpty()) lists.emplace_back(head, list);
            // Rebuilds the field order readHead expects, with field 2 empty and field 5 "0". Name
            // A, code B, quantity 1, no soil or class, gives "A,,,B,1,0"; an own entry C of
            // quantity 2 then adds ",C[-2".
            list = FullWidthToSlash(grid.at(r, TemplateName)) + u',' + grid.at(r, Soil) + QStringLiteral(",,") +
                   grid.at(r, Code) + u',' + grid.at(r, Quantity) + letter + QStringLiteral(",0");
        }
        // Set after the row is handled, so when a main row closes the previous block, head still
        // holds that block's Position.
        head = grid.at(r, Position).toInt();
    }
    if (!list.isEmpty()) lists.emplace_back(head, list);
    out.records = records;
    const int last = std::min(records.Count, int(records.Items.size()) - 1);
    for (const auto& [k, text] : lists) {
        // An empty Position reads as 0 and is skipped here, as is an index that no longer points
        // to a template head.
        if (k < 1 || k > last || records[k].Kind != ElementKind::TemplateHead) continue;
        const auto suffix = grid.civilSuffixes.find(k);
        out.records[k].Text = text + (suffix == grid.civilSuffixes.end() ? QString() : suffix->second);
    }
    // With the caption row current there is no block to take a name from, and the file head keeps
    // its text.
    const int main = grid.mainRowOf(currentRow);
    if (main > 0 && last >= 1) out.records[1].Text = FullWidthToSlash(grid.at(main, TemplateName));
    out.ok = true;
    return out;
}

// An empty result means success. save.ok is not looked at, so pass only a save that
// BuildTemplateRecords accepted.
std::optional<QString> WriteMadeTemplate(const QString& path, const MakingSave& save) {
    if (WriteTemplateFile(path, save.records, save.records.Count, true)) return std::nullopt;
    return QStringLiteral("模板文件「%1」无法写入，没有保存。").arg(QDir::toNativeSeparators(path));
}

void RestyleRows(MakingGrid& grid, BlockTest test) {
    using namespace MakingColumn;
    for (int r = 1; r < grid.rowCount(); ++r) {
        const bool main = grid.isMainRow(r);
        // The last-row test comes first because the others read row r + 1.
        const bool endsBlock = r == grid.lastRow() || (test == BlockTest::MainRows
                                                           ? grid.isMainRow(r + 1)
                                                           : grid.at(r + 1, Position) != grid.at(r, Position));
        MakingRowStyle& s = grid.styles[std::size_t(r)];
        if (main) s.connector = endsBlock ? QStringLiteral("1") : QStringLiteral("2");
        else s.connector = endsBlock ? QStringLiteral("4") : QStringLiteral("3");
        s.picture = main ? QStringLiteral("dg") : QStringLiteral("image");
        s.replace = main ? QStringLiteral("xzmb") : grid.isDeleted(r) ? QStringLiteral("wrong") : QStringLiteral("right");
        s.save = main ? QStringLiteral("bc") : QStringLiteral("bc0");
        s.italicName = grid.isDeleted(r);
        s.styled = true;
    }
}

// Bringing a row back takes the reference quantity, not the one it had before: quantity 3 with
// reference 2 becomes "×", then 2. Without a reference it comes back empty.
void ToggleDeleted(MakingGrid& grid, int row) {
    using namespace MakingColumn;
    if (!grid.isEntryRow(row)) return;
    MakingRowStyle& s = grid.styles[std::size_t(row)];
    if (grid.isDeleted(row)) {
        grid.at(row, DeletedFlag) = kZero;
        grid.at(row, Quantity) = grid.at(row, Reference);
        s.replace = QStringLiteral("right");
        s.italicName = false;
    } else {
        grid.at(row, DeletedFlag) = kOne;
        grid.at(row, Quantity) = kDeletedQuantity;
        s.replace = QStringLiteral("wrong");
        s.italicName = true;
    }
}

void ToggleOwn(MakingGrid& grid, int row) {
    using namespace MakingColumn;
    if (!grid.isEntryRow(row)) return;
    QString& own = grid.at(row, Own);
    own = own == kOwnMark ? QString() : kOwnMark;
}

// Other classes chosen on a main row stay on that row, and a class chosen on an entry changes that
// entry alone.
void ChooseMakingClass(MakingGrid& grid, int row, const QString& className) {
    using namespace MakingColumn;
    if (row < 1 || !grid.hasRow(row)) return;
    grid.at(row, Class) = className;
    if (!grid.isMainRow(row)) return;
    const bool blockClass = className.isEmpty() || className == QStringLiteral("台区") ||
                            className == QStringLiteral("10kV") || className == QStringLiteral("400V");
    if (!blockClass) return;
    for (int r = row + 1; r < grid.rowCount() && !grid.isMainRow(r); ++r) grid.at(r, Class) = className;
}

bool MakingSoilComboOpens(const MakingGrid& grid, int row, int column) {
    using namespace MakingColumn;
    if (column != Soil || !grid.isMainRow(row)) return false;
    const QString& name = grid.at(row, Name);
    return name.contains(u'杆') || name.contains(u'塔');
}

// Takes over the last row's Position so that a save puts the entry into the last block. The row is
// left without pictures until RestyleRows runs.
void AppendMakingRow(MakingGrid& grid) {
    using namespace MakingColumn;
    MakingRow row{};
    row[Position] = grid.rowCount() > 1 ? grid.at(grid.lastRow(), Position) : QString();
    row[MainFlag] = kZero;
    row[DeletedFlag] = kZero;
    grid.appendRow(row);
}

bool InsertMakingRow(MakingGrid& grid, int row) {
    using namespace MakingColumn;
    if (row < 1 || !grid.hasRow(row) || grid.at(grid.lastRow(), Name).isEmpty()) return false;
    MakingRow fresh{};
    fresh[Position] = grid.at(row, Position);
    fresh[MainFlag] = kZero;
    fresh[DeletedFlag] = kZero;
    grid.insertRow(row + 1, fresh);
    // The whole grid is restyled because neighbours change too: a row inserted below the end of a
    // block turns that row's connector from "4" to "3".
    RestyleRows(grid, BlockTest::MainRows);
    return true;
}
