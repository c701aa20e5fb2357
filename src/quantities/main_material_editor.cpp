/*
 * Holds the main-material rows in memory together with a current cell, and edits, checks and saves
 * them without touching a widget. Rows count from 1 in the interface and from 0 in rows_. Methods
 * that take or use a row check it with validRow, so a position out of range changes nothing.
 */
#include "quantities/main_material_editor.h"

#include "common/prompts.h"

#include <algorithm>

namespace {

// The field of a row by grid column; works for const and non-const rows alike.
template <class Row>
auto& field(Row& r, int column) {
    // Any column other than the four named ones yields the flag, so callers check the range first.
    switch (column) {
    case ColType: return r.type;
    case ColVoltage: return r.voltage;
    case ColName: return r.name;
    case ColModel: return r.model;
    default: return r.flag;
    }
}

}  // namespace

QStringList mainMaterialHeadings() {
    return {QStringLiteral("类型"), QStringLiteral("电压"), QStringLiteral("名称"), QStringLiteral("型号"),
            QStringLiteral("标志")};
}

void MainMaterialEditor::load(std::vector<MainMaterialRow> rows) {
    rows_ = std::move(rows);
    currentRow_ = 1;
    currentColumn_ = ColModel;
}

bool MainMaterialEditor::loadFile(const QString& path) {
    std::optional<std::vector<MainMaterialRow>> rows = readMainMaterialList(path);
    // After a failed read the list is emptied; the earlier rows are not kept.
    load(rows ? std::move(*rows) : std::vector<MainMaterialRow>{});
    // Still true after the move above: moving the vector out leaves the optional engaged.
    return rows.has_value();
}

QString MainMaterialEditor::cell(int row, int column) const {
    if (!validRow(row) || column < 0 || column >= kMainMaterialColumns) return {};
    return field(rows_[size_t(row - 1)], column);
}

bool MainMaterialEditor::setCell(int row, int column, const QString& text) {
    if (!validRow(row) || column < 0 || column >= kMainMaterialColumns) return false;
    if (!isValidMainMaterialValue(text)) return false;
    field(rowAt(row), column) = text;
    return true;
}

void MainMaterialEditor::setCurrentCell(int row, int column) {
    currentRow_ = row;
    currentColumn_ = column;
}

void MainMaterialEditor::insertRow() {
    if (!validRow(currentRow_)) return;
    // With row 2 current the copy becomes row 3, and row 2 stays current. vector::insert copes
    // with a reference into the same vector.
    rows_.insert(rows_.begin() + currentRow_, rows_[size_t(currentRow_ - 1)]);
    currentColumn_ = ColVoltage;
}

void MainMaterialEditor::deleteRow() {
    if (!validRow(currentRow_)) return;
    // The last remaining row is blanked instead of removed, keeping its flag, so insertRow still
    // has a row to copy.
    if (rowCount() == 1) {
        MainMaterialRow& r = rowAt(1);
        const QString flag = r.flag;
        r = MainMaterialRow{};
        r.flag = flag;
        return;
    }
    rows_.erase(rows_.begin() + (currentRow_ - 1));
    // Deleting row 5 of 5 makes row 4 current; elsewhere the number stays and names the row that
    // moved up.
    currentRow_ = std::min(currentRow_, rowCount());
}

SameNameResult MainMaterialEditor::sameNameCheck(Prompts& prompts) {
    if (validRow(currentRow_)) {
        const MainMaterialRow& mine = rows_[size_t(currentRow_ - 1)];
        // The search starts at row 1, not after the current row: with equal rows 2, 5 and 7, row 2
        // leads to 5, and both 5 and 7 lead to 2. Type and voltage are not compared.
        for (int r = 1; r <= rowCount(); ++r) {
            if (r == currentRow_) continue;
            const MainMaterialRow& other = rows_[size_t(r - 1)];
            if (other.name != mine.name || other.model != mine.model) continue;
            const Answer a = prompts.ask(QStringLiteral("型号重复!是否转向同名型号?"), QStringLiteral("请选择"),
                                         AskButtons::YesNo, Icon::Question);
            if (a != Answer::Yes) return SameNameResult::DuplicateDeclined;
            currentRow_ = r;
            return SameNameResult::MovedToDuplicate;
        }
    }
    prompts.showMessage(QStringLiteral("无重复型号!"), QStringLiteral("提示"));
    return SameNameResult::NoDuplicate;
}

bool MainMaterialEditor::save(const QString& path, QString* error) const {
    return writeMainMaterialList(path, rows_, FlagStyle::Quoted, error);
}

std::vector<MergeSpan> MainMaterialEditor::mergeSpans() const {
    std::vector<MergeSpan> spans;
    // joins[r] tells whether row r joins the row above in the column to the left.
    std::vector<bool> joinsLeft(rows_.size() + 1, true);
    // A cell joins the one above only if the cells to its left joined too. For A/10/x, A/10/y,
    // A/0.4/y the type spans rows 1 to 3 and the voltage rows 1 to 2; the two y cells stay apart
    // because their voltages differ.
    for (int c = ColType; c <= ColName; ++c) {
        std::vector<bool> joins(rows_.size() + 1, false);
        for (int r = 2; r <= rowCount(); ++r)
            joins[size_t(r)] = joinsLeft[size_t(r)] && cell(r, c) == cell(r - 1, c);
        for (int r = 1; r <= rowCount();) {
            int end = r;
            while (end + 1 <= rowCount() && joins[size_t(end + 1)]) ++end;
            // Single rows give no span, so each reported block has at least two rows.
            if (end > r) spans.push_back({r, c, end - r + 1});
            r = end + 1;
        }
        joinsLeft = joins;
    }
    return spans;
}
