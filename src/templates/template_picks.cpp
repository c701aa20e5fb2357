/*
 * Writes picked library items into the rows of the two template forms. Ordinary picks change cells
 * of one row, by the kind of item. A main-material pick asks its two questions, reads the library,
 * and only then resizes the row's block, fills the main row and writes the sub-material rows
 * beneath it. The catalog reports trouble through failed(), which is asked after each look-up
 * because an empty result alone only means that nothing was found.
 */
#include "templates/template_picks.h"

#include "common/material_library.h"
#include "common/material_parameters.h"
#include "common/prompts.h"
#include "common/string_helpers.h"
#include "templates/material_catalog.h"

namespace {

void tell(Prompts& prompts, const QString& text) { prompts.showMessage(text, QString()); }

// Rows of row's block: row and the following rows with its 模板位置.
int blockEnd(const MakingGrid& grid, int row) {
    // Only rows below are looked at, so a block is measured whole only from its first row.
    // Neighbouring blocks with the same position would count as one.
    int end = row;
    while (end + 1 < grid.rowCount() && grid.at(end + 1, MakingColumn::Position) == grid.at(row, MakingColumn::Position))
        ++end;
    return end;
}

// Grows or shrinks the block at its lower end, so the main row and the first entries stay where
// they are. With 3 rows and 5 wanted, blanks go in at row+3 and row+4; with 5 rows and 3 wanted,
// row+4 goes first, then row+3.
void resizeBlock(MakingGrid& grid, int row, int rows) {
    const int end = blockEnd(grid, row);
    const int have = end - row + 1;
    for (int i = have; i < rows; ++i) {
        // The new row needs the block's position at once, since that cell is what makes it part of
        // the block.
        MakingRow fresh{};
        fresh[MakingColumn::Position] = grid.at(row, MakingColumn::Position);
        grid.insertRow(row + i, fresh);
    }
    for (int i = have; i > rows; --i) {
        // Rows and styles are parallel lists: both must lose the same entry, or later rows would
        // show their neighbour's style.
        grid.rows.erase(grid.rows.begin() + row + i - 1);
        grid.styles.erase(grid.styles.begin() + row + i - 1);
    }
}

struct Standard {
    QString text, quantity, code, unit;
};

// The standard sub-materials with their codes and units; nullopt on a library failure.
std::optional<std::vector<Standard>> standards(const MaterialParameters& p, MaterialCatalog& catalog) {
    std::vector<Standard> out;
    for (const SubMaterial& s : p.subMaterials) {
        const std::vector<MaterialRow> found = catalog.ofNameAndSpec(s.name, s.spec);
        if (catalog.failed()) return std::nullopt;
        // A sub-material the library does not know still gets its row, with code and unit left
        // empty. Of several matches the first counts.
        out.push_back({s.text(), s.quantity, found.empty() ? QString() : found.front().BM,
                       found.empty() ? QString() : found.front().DW});
    }
    return out;
}

// Overwrites the rows right below the main row. The block must already have been resized to one
// row more than subs holds, as no bounds are checked here.
void fillStandardRows(MakingGrid& grid, int row, const std::vector<Standard>& subs) {
    using namespace MakingColumn;
    for (std::size_t i = 0; i < subs.size(); ++i) {
        MakingRow& r = grid.rows[std::size_t(row) + 1 + i];
        const Standard& s = subs[i];
        // A leading minus is a mark and not a sign: "-2" gives quantity and reference "2" and sets
        // the own mark, while "2" leaves the mark empty.
        const bool own = s.quantity.startsWith(u'-');
        r[Reference] = r[Quantity] = own ? s.quantity.mid(1) : s.quantity;
        r[Soil].clear();
        r[Own] = own ? kOwnMark : QString();
        r[TemplateName].clear();
        r[Code] = s.code;
        r[MainFlag] = QStringLiteral("0");
        r[Position] = grid.at(row, Position);
        r[DeletedFlag] = QStringLiteral("0");
        r[Name] = s.text;
        r[Unit] = s.unit;
        r[Class] = grid.at(row, Class);
    }
}

// Where a grid keeps a material's code, name and unit.
struct MaterialCells {
    int code, name, unit;
};

// A material picked into either form's grid: its code, its name with the spec after a space,
// its unit; the row's other cells stay.
template <class Grid>
void writeMaterialPick(Grid& grid, int row, MaterialCells cells, const PickItem& item) {
    grid.at(row, cells.code) = item.code;
    grid.at(row, cells.name) = item.name + u' ' + item.spec;
    grid.at(row, cells.unit) = item.unit;
}

}  // namespace

std::optional<QString> PickQuestion(const QString& rowName, const PickItem& item) {
    if (rowName.isEmpty()) return std::nullopt;
    switch (item.kind) {
    case PickMode::Module: return QStringLiteral("确认将模块替换为「") + item.line + QStringLiteral("」吗?");
    case PickMode::Quota: return QStringLiteral("确认将定额替换为「") + item.name + QStringLiteral("」吗?");
    case PickMode::Material: break;
    }
    // Materials leave the switch by their break and reach this text, so the function returns on
    // every path.
    return QStringLiteral("确认将附材替换为「") + item.name + item.spec + QStringLiteral("」吗?");
}

void ApplyAdjustPick(AdjustGrid& grid, int row, const PickItem& item) {
    using namespace AdjustColumn;
    if (row < 1 || !grid.hasRow(row)) return;
    const bool head = row == 1;
    switch (item.kind) {
    case PickMode::Module:
        grid.at(row, Name) = grid.at(row, Code) = item.code;
        // Row 1 is the head, and its template cell names the placed template itself; only entry
        // rows take the picked code there.
        if (!head) grid.at(row, Template) = item.code;
        grid.at(row, Class).clear();
        break;
    case PickMode::Quota:
        grid.at(row, Name) = item.name;
        grid.at(row, Unit) = item.unit;
        grid.at(row, Code) = item.code;
        if (!head) grid.at(row, Template) = item.code;
        break;
    case PickMode::Material: writeMaterialPick(grid, row, {Code, Name, Unit}, item); break;
    }
}

void ApplyMakingPick(MakingGrid& grid, int row, const PickItem& item) {
    using namespace MakingColumn;
    if (row < 1 || !grid.hasRow(row)) return;
    switch (item.kind) {
    case PickMode::Module:
        // Unlike the adjust form, the template name follows the code on main rows too.
        grid.at(row, Name) = grid.at(row, TemplateName) = grid.at(row, Code) = item.code;
        grid.at(row, Own).clear();
        grid.at(row, Class).clear();
        break;
    case PickMode::Quota:
        grid.at(row, Name) = item.name;
        grid.at(row, Unit) = item.unit;
        grid.at(row, TemplateName) = grid.at(row, Code) = item.code;
        grid.at(row, Own).clear();
        break;
    case PickMode::Material: writeMaterialPick(grid, row, {Code, Name, Unit}, item); break;
    }
}

bool IsMainMaterialPick(const MakingGrid& grid, int row, const PickList& list, const PickItem& item) {
    if (item.kind != PickMode::Material || !list.forMain) return false;
    return grid.isMainRow(row);
}

// Returns save as true only when the whole pick went through. No to the first question ends it; No
// to the second still takes the main material but leaves the entries below as they are.
MainPickResult MainMaterialPick(MakingGrid& grid, int row, const PickItem& item, MaterialCatalog& catalog,
                                Prompts& prompts, const QString& appDir) {
    using namespace MakingColumn;
    const QString title = QStringLiteral("请选择");
    if (!grid.isMainRow(row)) return {};
    if (prompts.ask(QStringLiteral("确认调用主材「") + item.line + QStringLiteral("」吗?"), title) != Answer::Yes) return {};
    const bool update = prompts.ask(QStringLiteral("确认将附材一起更新吗?"), title) == Answer::Yes;
    const auto fail = [&] {
        prompts.showMessage(kMainPickError, kFormatErrorTitle, Icon::Critical);
        return MainPickResult{};
    };
    const std::vector<MaterialRow> chosen = catalog.ofNameAndSpec(item.name, item.spec);
    if (catalog.failed()) return fail();
    if (chosen.empty()) {
        tell(prompts, item.name + QStringLiteral("--") + item.spec + QStringLiteral("--不存在！"));
        return {};
    }
    // The parameter text is written out whether or not the entries are renewed; an empty appDir
    // skips the file.
    if (!appDir.isEmpty()) WriteMaterialParameterFile(appDir, chosen.front().Ini);
    const MaterialParameters params = ParseMaterialParameters(chosen.front().Ini);
    // Unreadable parameters stop the pick only when sub-materials are wanted, as nothing else is
    // taken from them.
    if (update && !params.ok) return fail();
    // Without an update this is an empty list rather than nullopt, so the test below means a
    // library failure and nothing else.
    const std::optional<std::vector<Standard>> subs = update ? standards(params, catalog) : std::vector<Standard>{};
    if (!subs) return fail();
    // Has to be read before the name cell is overwritten further down, because the template name
    // depends on whether the row was named before the pick.
    const bool named = !grid.at(row, Name).isEmpty();
    // Up to here the grid is only read, so the refusals above leave it untouched. The extra row is
    // the main one: 4 sub-materials make a block of 5 rows.
    if (update) resizeBlock(grid, row, int(subs->size()) + 1);
    const QString BM = chosen.front().BM;
    grid.at(row, Code) = BM;
    grid.at(row, MainFlag) = QStringLiteral("1");
    grid.at(row, DeletedFlag) = QStringLiteral("0");
    grid.at(row, Reference).clear();
    const std::optional<MaterialRow> m = catalog.byCode(BM);
    if (catalog.failed()) return fail();
    if (!m) {
        tell(prompts, QStringLiteral("编码为：") + BM + QStringLiteral("--不存在！"));
        return {};
    }
    grid.at(row, Name) = m->MC + u' ' + m->GG;
    grid.at(row, Unit) = m->DW;
    // Only a "线材" material renames the template after its spec, and only on a row that already had
    // a name.
    if (named && m->YSFL == QStringLiteral("线材")) grid.at(row, TemplateName) = FullWidthToSlash(m->GG);
    // The entries copy class and position from the main row. Restyling follows once the rows are
    // in place.
    if (update) {
        if (!params.soilClass.isEmpty()) grid.at(row, Soil) = params.soilClass;
        fillStandardRows(grid, row, *subs);
        RestyleRows(grid, BlockTest::Positions);
    }
    return {true};
}
