// Printing: a page is printed at 1:1 paper scale (one world unit = 0.01 mm of paper), cut
// into printer sheets counted from the top-left corner of the drawing sheet. Every page is
// printed in turn, sheet by sheet, either continuously or with a pause after each sheet.
//
// The user's drawing is never changed by printing: a page is fitted into its print area on
// a copy of its records, and the page files are only read.
#pragma once

#include "common/element_record.h"
#include "common/prompts.h"
#include "model/document.h"
#include "paint/surface.h"
#include "paint/view.h"

#include <QPrinter>
#include <QString>

#include <array>
#include <functional>
#include <memory>

// The printer and its set-up dialog, behind an interface so that tests print to a PDF file.
class PrinterPort {
public:
    virtual ~PrinterPort() = default;
    virtual bool hasPrinter() const = 0;
    // The set-up dialog; false when it was cancelled or failed.
    virtual bool setup() = 0;
    virtual QPrinter& printer() = 0;
};

// A port over a printer the caller configured; the dialog answer is given in advance.
class FixedPrinterPort : public PrinterPort {
public:
    explicit FixedPrinterPort(QPrinter& printer, bool available = true, bool accept = true)
        : printer_(printer), available_(available), accept_(accept) {}
    bool hasPrinter() const override { return available_; }
    bool setup() override { return accept_; }
    QPrinter& printer() override { return printer_; }

private:
    QPrinter& printer_;
    bool available_, accept_;
};

struct SheetGrid {
    int columns = 0, rows = 0;
    int total() const { return columns * rows; }
};

// Columns = ceil(frame Right / SheetWidth), rows = ceil((SheetExtent - frame Bottom) /
// SheetHeight); a whole quotient is not raised, negative counts become 0, and a sheet side
// of 0 gives no sheets.
SheetGrid ComputeSheetGrid(const BoxRect& frame, int SheetWidth, int SheetHeight, int SheetExtent);

// The world window of sheet (column, row), both 1-based.
BoxRect SheetWindow(int column, int row, int SheetWidth, int SheetHeight, int SheetExtent);

// Union of the boxes of records 1..count; all zero when count is 0.
BoxRect RecordsFrame(const ElementList& list, int count);

// A stored print area is one a preview left (the page's select-all frame then); a smaller one,
// or none (all zero), is no print setting, and the page is printed where it is drawn.
constexpr int kMinPrintAreaSide = 10000;
bool HasPrintArea(const BoxRect& area);

// print_fs on a list: with a stored print area, scales records 1..count about their frame's
// centre so that the frame is as wide as the area, then moves the frame's top-left corner onto
// the area's (Left, Top). Without one the records stay where they are drawn: the sheets are
// counted from the drawing sheet's corner, where the page lines and a new drawing's frame lie,
// so moving the content to a corner of its own would push a frame the size of the paper over
// the sheet lines as soon as anything lies outside it. Returns the new frame.
BoxRect print_fs(ElementList& list, int count, const BoxRect& area);

// The sheets one page prints on, as the print preview shows them: the records sent to the
// printer, their frame and the grid of sheets from the drawing sheet's corner.
struct PrintedPage {
    ElementList records;
    BoxRect frame;
    SheetGrid sheets;
};

// byPrintArea: the whole page fitted into its print area (print_fs); otherwise what a
// select-all takes, where it is drawn.
PrintedPage LayOutPrintedPage(const DocumentState& doc, bool byPrintArea, int SheetWidth, int SheetHeight);

// What 是 and 否 of "按打印设置打印(Y),按现有页面打印(N)" do to the paper, in the sheets each
// gives.
QString PrintAnswersExplained(const DocumentState& doc, const PrintedPage& yes, const PrintedPage& no);

// What a record looks like on paper: grey texts become white, texts turned upside down
// print upright, and text width is 90 %. Coordinates stay in world units.
void PrepareForPaper(ElementRecord& r);
constexpr std::uint32_t kHiddenOnPaperColor = 0x808080;   // RGB(128, 128, 128)

// Paints records 1..count of list that touch the sheet window onto the painter's device,
// which shows exactly that window. The device must be open on surface.
void PaintSheet(Surface& surface, const ElementList& list, int count, const BoxRect& window);

// The window services printing uses; each may stay empty.
struct PrintHooks {
    std::function<void(int index)> selectZoomEntry;   // Combo1(0)
    std::function<void()> redraw;
    std::function<void()> showPageStatus;
    std::function<void(bool visible)> showPanel;      // shzp(PanelId::Print)
    std::function<void()> panelChanged;               // labels and enabled states to show again
};

struct PrintState {
    double PaperWidthMm = 0, PaperHeightMm = 0;
    int Work2 = 0;    // page being printed
    int Work4 = 0;    // last page to print
    int Work5 = 0;    // sheet columns of the page
    int Work6 = 0;    // sheet rows
    int Work7 = 0;    // sheets of the page
    int Work8 = 1, Work9 = 1;   // column and row of the next sheet
    int Work10 = 1;   // number of the next sheet within the page
    bool SetupFailed = false;   // the old program's Work5 = 1
    bool Printing = false;
    bool Continuous = true;     // Option2(0) "连续打印"; false = Option2(1) "每张暂停"
    int FrameStyle = 0;
    std::array<QString, 6> Label4;           // 1..5 used
    std::array<bool, 3> SCM2Enabled{true, false, true};   // skipping only in pause mode
    std::array<bool, 2> Option2Enabled{true, true};
    bool PanelVisible = false;
    ElementList Selection;                   // the copy of the page that is printed
    int SheetsPrinted = 0;                   // sheets sent since print_a
};

class PrintJob {
public:
    PrintJob(DocumentState& doc, ViewState& view, Prompts& prompts, PrinterPort& port, PrintHooks hooks = {});
    ~PrintJob();
    PrintJob(const PrintJob&) = delete;
    PrintJob& operator=(const PrintJob&) = delete;

    // 0 = printer set-up only, 1 = set-up and start with the first page. withDialog false
    // reuses the printer as last set up (the print preview's page turns).
    void print_a(int mode, bool withDialog = true);
    void DY_XY();
    void print_D();
    void SCM2_Click(int Index);
    void Option2_Click(int Index);
    void print_end();

    PrintState& state() { return st_; }
    const PrintState& state() const { return st_; }

private:
    bool advance();
    void keepShownPage();
    void printOneSheet();
    void progressLabel();
    void finishDocument();
    void changed();

    DocumentState& doc_;
    ViewState& view_;
    Prompts& prompts_;
    PrinterPort& port_;
    PrintHooks hooks_;
    PrintState st_;
    // A printer that writes a file gets one document with a page per sheet (a job per sheet
    // would overwrite the file each time); it stays open until printing ends.
    std::unique_ptr<DeviceSurface> fileDocument_;
};
