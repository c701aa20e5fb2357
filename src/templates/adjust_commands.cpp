/*
 * Changes the rows of an adjust grid in place: adding, deleting and multiplying entries, and
 * appending those of a second pole list. Row 0 holds the captions and row 1 the head, so the loops
 * over entries start at row 2. An empty reference marks an added row, and that is what
 * DeleteAddedRows goes by.
 */
#include "templates/adjust_commands.h"

#include "common/material_library.h"
#include "common/vb_numeric.h"
#include "templates/material_catalog.h"

#include <algorithm>

namespace {

bool isFoundationPart(const QString& name) {
    return name.contains(QStringLiteral("底盘")) || name.contains(QStringLiteral("卡盘"));
}

// Whether an addition or subtraction stands outside every parenthesis of text.
bool addsAtTopLevel(const QString& text) {
    // Signs inside parentheses don't count: "*(a+b)" gives false, "*3+L" gives true.
    int depth = 0;
    for (const QChar c : text) {
        if (c == u'(') ++depth;
        else if (c == u')') --depth;
        else if (depth == 0 && (c == u'+' || c == u'-')) return true;
    }
    return false;
}

}  // namespace

bool AddOwnRow(AdjustGrid& grid) {
    using namespace AdjustColumn;
    if (grid.rowCount() < 2 || grid.at(grid.lastRow(), Name).isEmpty()) return false;
    AdjustRow row = grid.rows.back();
    // Class is not in this list, so the new row inherits it from the row above, which may be the
    // head.
    for (const int c : {Name, Unit, Reference, Code, Quantity, Template, Soil, Elevation}) row[std::size_t(c)].clear();
    row[Own] = kOwnMark;
    grid.rows.push_back(row);
    return true;
}

std::optional<QString> DeleteRowQuestion(const AdjustGrid& grid, int row) {
    using namespace AdjustColumn;
    if (!grid.isEntryRow(row)) return std::nullopt;
    return QStringLiteral("确认删除附材「") + grid.at(row, Name) + QStringLiteral("」吗?");
}

void DeleteRow(AdjustGrid& grid, int row) {
    // The row is checked again here, so a caption or head index does nothing even if no question
    // was asked before.
    if (grid.isEntryRow(row)) grid.rows.erase(grid.rows.begin() + row);
}

int DeleteAddedRows(AdjustGrid& grid) {
    using namespace AdjustColumn;
    const int before = grid.rowCount();
    if (before <= 2) return 0;
    grid.rows.erase(std::remove_if(grid.rows.begin() + 2, grid.rows.end(),
                                   [](const AdjustRow& r) { return r[Reference].isEmpty(); }),
                    grid.rows.end());
    return before - grid.rowCount();
}

QString MultiplyQuestion(int factor) {
    const QString times = factor == 2 ? QStringLiteral("两") : factor == 3 ? QStringLiteral("三") : QStringLiteral("四");
    return QStringLiteral("确认将附材「翻") + times + QStringLiteral("倍」吗?");
}

std::optional<QString> MultipliedQuantity(const QString& quantity, int factor) {
    if (quantity.isEmpty()) return QStringLiteral("0");
    // This also keeps quantities led by a sign or a parenthesis, such as "-2" or "(2+L)",
    // unchanged.
    if (!quantity.front().isDigit() && quantity.front() != u'.') return std::nullopt;
    qsizetype end = 0;
    bool point = false;
    // Takes digits and at most one point, so "1.2.3" is read as 1.2 with ".3" left over.
    while (end < quantity.size() && (quantity[end].isDigit() || (quantity[end] == u'.' && !point))) {
        point = point || quantity[end] == u'.';
        ++end;
    }
    const double number = quantity.left(end).toDouble();
    const QString rest = quantity.mid(end);
    // With factor 2, "2+L" leaves "+L" and becomes "2*(2+L)", while "1.5*(a+b)" leaves "*(a+b)"
    // and becomes "3*(a+b)", because its sum is already in parentheses.
    if (addsAtTopLevel(rest)) return vbNumberText(factor) + QStringLiteral("*(") + quantity + u')';
    return vbNumberText(number * factor) + rest;
}

int MultiplyQuantities(AdjustGrid& grid, int factor) {
    using namespace AdjustColumn;
    int changed = 0;
    for (int r = 2; r < grid.rowCount(); ++r) {
        if (isFoundationPart(grid.at(r, Name))) continue;
        const std::optional<QString> q = MultipliedQuantity(grid.at(r, Quantity), factor);
        // A row counts as changed only if its text differs: "0" stays "0" uncounted, while an
        // empty quantity becomes "0" and counts.
        if (!q || *q == grid.at(r, Quantity)) continue;
        grid.at(r, Quantity) = *q;
        ++changed;
    }
    return changed;
}

int AppendPoleItems(AdjustGrid& grid, const QString& adjustedText, const QString& poleList,
                    const QStringList& foundationCodes, MaterialCatalog& catalog) {
    using namespace AdjustColumn;
    if (grid.rowCount() < 2) return 0;
    const QString rest = adjustedText.section(u',', 1);
    // False only when the text after the first comma starts with "D" but not with "D-".
    const bool quotaSide = rest.startsWith(QStringLiteral("D-")) || !rest.startsWith(u'D');
    const QStringList fields = poleList.split(u',');
    int added = 0;
    // Fields 0 to 5 describe the head; entries follow as code[quantity, and the first field
    // without "[" ends them.
    for (qsizetype i = 6; i < fields.size(); ++i) {
        const QString& entry = fields[i];
        const qsizetype bracket = entry.indexOf(u'[');
        if (bracket < 0) break;
        const QString code = entry.left(bracket);
        if (foundationCodes.contains(code)) continue;
        QString stored = entry.mid(bracket + 1);
        // Reference stays empty, so DeleteAddedRows will remove this row as well.
        AdjustRow row{};
        // A leading dash is the stored form of the own mark. It must go before the class letter is
        // split off, or it would remain in the amount.
        if (stored.startsWith(u'-')) {
            row[Own] = kOwnMark;
            stored.remove(0, 1);
        }
        const auto [amount, className] = SplitClassLetter(stored);
        row[Quantity] = amount;
        row[Class] = className;
        // Overrides the class just read from the quantity's letter.
        if (entry.startsWith(u'D') && !entry.startsWith(QStringLiteral("D-")) && quotaSide)
            row[Class] = QStringLiteral("400V");
        row[Code] = code;
        const std::optional<MaterialRow> m = catalog.byCode(code);
        row[Name] = m ? m->MC + u' ' + m->GG : code;
        row[Unit] = m ? m->DW : QString();
        grid.rows.push_back(row);
        ++added;
    }
    return added;
}
