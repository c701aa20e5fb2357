// The workbook writer of the reports: sheets of cells and merged ranges with value, number
// format, font, alignment, wrapping, rotation and thin borders; row heights and column widths
// in inches; a page setup. Files are ".xlsx" (libxlsxwriter). A workbook is first written to a
// temporary file beside the target and put in place only when complete.
#pragma once

#include "common/whole_file.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <tuple>
#include <variant>
#include <vector>

enum class HAlign : std::uint8_t { Left, Center, Right };
enum class VAlign : std::uint8_t { Top, Center, Bottom };

struct CellStyle {
    QString FontName = QStringLiteral("宋体");
    double FontSize = 10;
    bool Bold = false;
    std::uint32_t FontColor = 0;   // 0xRRGGBB; 0 leaves the default colour
    HAlign Horizontal = HAlign::Center;
    VAlign Vertical = VAlign::Center;
    bool Wrap = true;
    bool Borders = true;           // thin lines on all four sides
    QString NumberFormat = QStringLiteral("@");
    int Rotation = 0;              // degrees, -90 a quarter turn clockwise

    auto key() const {
        return std::tuple(FontName, FontSize, Bold, FontColor, Horizontal, Vertical, Wrap, Borders,
                          NumberFormat, Rotation);
    }
};

// Rows and columns counted from 0 (A1 is 0, 0).
struct CellRange {
    int FirstRow = 0, FirstCol = 0, LastRow = 0, LastCol = 0;
    static CellRange cell(int row, int col) { return {row, col, row, col}; }
    bool isSingle() const { return FirstRow == LastRow && FirstCol == LastCol; }
};

using CellValue = std::variant<std::monostate, QString, double>;

struct PageSetup {
    int Paper = 9;   // A4
    bool Landscape = false;
    bool CenterHorizontally = true;
    double MarginLeft = 0.7, MarginRight = 0.7, MarginTop = 0.75, MarginBottom = 0.75;  // inches
    // Printed one page wide: spreadsheet programs measure column widths with different fonts,
    // and a report split across two sheets of paper is no use.
    bool FitToWidth = true;
};

// Inches to the character units of a column width (Calibri 11, 96 dpi), as close as the
// file format allows.
double inchesToColumnWidth(double inches);

class Workbook;

class WorkSheet {
public:
    // Writes value into range (merged when it is more than one cell). Texts have CR LF
    // stored as LF.
    void setCell(const CellRange& range, const CellValue& value, const CellStyle& style);
    void setRowHeightInches(int row, double inches);
    void setColumnWidthInches(int col, double inches);
    void setPage(const PageSetup& page);

private:
    friend class Workbook;
    WorkSheet(Workbook* book, void* sheet) : book_(book), sheet_(sheet) {}
    Workbook* book_;
    void* sheet_;
};

class Workbook {
public:
    // ifPresent says what happens to a file already at path when the workbook is put in place
    // (NextNumber: it stays, and the workbook takes the first free numbered name).
    explicit Workbook(const QString& path, IfPresent ifPresent = IfPresent::Replace);
    ~Workbook();
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;

    WorkSheet& addSheet(const QString& name);
    int sheetCount() const { return int(sheets_.size()); }

    // Writes the file. A workbook without sheets gets one empty sheet so that it opens.
    // false with error set when nothing usable was written. beforePlacing, when given, runs
    // once the file is whole and before it takes its name; false from it leaves no file and
    // the old one as it was (error untouched). going, when given, is asked every few hundredths
    // of a second while the file is written (on a thread of its own, so that the caller's
    // progress box answers): false from it drops the file, once written, in the same way.
    bool save(QString* error, const std::function<bool()>& beforePlacing = {}, const std::function<bool()>& going = {});
    // Where the workbook went (or is to go): path, or the numbered name it took.
    QString path() const;

private:
    friend class WorkSheet;
    void* formatFor(const CellStyle& style);

    QString path_;
    IfPresent ifPresent_;
    // The workbook is written into the temporary file of the one write path and put in
    // place whole.
    std::unique_ptr<WholeFileWriter> file_;
    void* book_ = nullptr;
    std::vector<std::unique_ptr<WorkSheet>> sheets_;
    std::map<decltype(CellStyle{}.key()), void*> formats_;
    bool saved_ = false;
};
