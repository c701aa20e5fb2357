// The editing model behind the main-material editor Form3: the list rows, the current cell,
// and the insert, delete, same-name check and save commands, without any widget so that
// every command can be tested headless. Rows are numbered from 1 as in the grid, whose row 0
// is the heading.
#pragma once

#include "common/main_material_list.h"

#include <QString>
#include <QStringList>
#include <vector>

class Prompts;

enum MainMaterialColumn { ColType = 0, ColVoltage = 1, ColName = 2, ColModel = 3, ColFlag = 4 };
inline constexpr int kMainMaterialColumns = 5;

// The heading row: "类型", "电压", "名称", "型号", "标志".
QStringList mainMaterialHeadings();

// A run of equal cells shown as one: rows first..first + rowCount - 1 of column.
struct MergeSpan {
    int row = 0;
    int column = 0;
    int rowCount = 1;
    bool operator==(const MergeSpan&) const = default;
};

enum class SameNameResult { NoDuplicate, MovedToDuplicate, DuplicateDeclined };

class MainMaterialEditor {
public:
    void load(std::vector<MainMaterialRow> rows);
    // Reads the list file; a missing or unreadable file gives an empty list and false.
    bool loadFile(const QString& path);

    int rowCount() const { return int(rows_.size()); }
    const std::vector<MainMaterialRow>& rows() const { return rows_; }
    QString cell(int row, int column) const;
    // Takes text into the cell; refused (false, nothing changes) when it holds "," or '"'.
    bool setCell(int row, int column, const QString& text);

    int currentRow() const { return currentRow_; }
    int currentColumn() const { return currentColumn_; }
    void setCurrentCell(int row, int column);

    // Copies the current row into a new row below it; the current cell becomes the first
    // copy's voltage.
    void insertRow();
    // Removes the current row; the only row left is emptied instead (its flag stays).
    void deleteRow();
    // Looks for another row with the current row's name and model; asks whether to go there.
    SameNameResult sameNameCheck(Prompts& prompts);

    // Five quoted, trimmed fields per row, through a temporary file.
    bool save(const QString& path, QString* error = nullptr) const;

    // Cells shown merged: equal text in the type, voltage and name columns, a cell joining
    // the one above only where the cells to its left join too. Runs of one are left out.
    std::vector<MergeSpan> mergeSpans() const;

private:
    MainMaterialRow& rowAt(int row) { return rows_[size_t(row - 1)]; }
    bool validRow(int row) const { return row >= 1 && row <= rowCount(); }

    std::vector<MainMaterialRow> rows_;
    int currentRow_ = 1;
    int currentColumn_ = ColModel;
};
