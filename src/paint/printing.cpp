/*
 * Lays a page out on printer sheets and runs the job that paints them one by one.
 * LayOutPrintedPage copies the page's records, print_fs can fit that copy into a stored print
 * area, and ComputeSheetGrid turns the resulting frame into columns and rows. PrintJob keeps its
 * progress in PrintState: print_a takes the paper size and calls DY_XY, which fills Selection and
 * the sheet counters; print_D then paints a sheet and advance moves the counters or turns the
 * page. World Y grows upward, so sheet rows run down from SheetExtent. print_end closes the job
 * and returns to page 0.
 */
#include "paint/printing.h"

#include "common/vb_numeric.h"
#include "model/geometry.h"
#include "model/page_store.h"
#include "paint/painter.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr int kTextSizePoint = 5, kTextAnglePoint = 6, kTextHeightPoint = 8, kTextEscapementPoint = 9;
constexpr int kUpsideDownEscapement = -1800;

// ceil(a / b) for b > 0; a whole quotient stays.
int ceilDiv(double a, double b) {
    // A sheet side of 0 stops here instead of dividing by zero. 21000 / 21000 gives 1, 21001 /
    // 21000 gives 2, and a negative quotient is raised to 0.
    if (b <= 0) return 0;
    return std::max(0, int(std::ceil(a / b)));
}

// Multiplies the distance from c by f: with c.X 1000 and f 0.5, X 3000 becomes 1000 + 0.5 * 2000 =
// 2000. The difference is taken in double, so coordinates far apart do not overflow.
WorldPoint scaledAbout(WorldPoint p, WorldPoint c, double f) {
    return {roundToLong(c.X + f * (double(p.X) - c.X)), roundToLong(c.Y + f * (double(p.Y) - c.Y))};
}

WorldPoint shiftedBy(WorldPoint p, WorldPoint d) {
    return {roundToLong(double(p.X) + d.X), roundToLong(double(p.Y) + d.Y)};
}

// Scales boxes, coordinate points and text sizes together, in place. print_fs measures the frame
// from the boxes afterwards, so box and points must keep the same factor and centre.
void scaleRecords(ElementList& list, int count, WorldPoint centre, double f) {
    for (int i = 1; i <= count; ++i) {
        ElementRecord& r = list[i];
        const WorldPoint lt = scaledAbout({r.Box.Left, r.Box.Top}, centre, f);
        const WorldPoint rb = scaledAbout({r.Box.Right, r.Box.Bottom}, centre, f);
        r.Box = {lt.X, lt.Y, rb.X, rb.Y};
        const CoordinateRange range = CoordinatePoints(r);
        // CoordinatePoints tells which entries of Points are positions; the size check guards
        // records that hold fewer points than the range names.
        for (int k = range.first; k <= range.last && k < int(r.Points.size()); ++k)
            r.Points[std::size_t(k)] = scaledAbout(r.Points[std::size_t(k)], centre, f);
        // These text entries are lengths, not positions, so they are multiplied by f alone. Taking
        // them about the centre would make the text size depend on where the page lies.
        if (r.Kind == ElementKind::Text && r.PointCount() >= kTextHeightPoint) {
            WorldPoint& size = r.Points[kTextSizePoint];
            size = {roundToLong(size.X * f), roundToLong(size.Y * f)};
            r.Points[kTextHeightPoint].X = roundToLong(r.Points[kTextHeightPoint].X * f);
        }
    }
}

// Unlike scaleRecords, this leaves the text sizes alone, because a shift does not change a length.
void moveRecords(ElementList& list, int count, WorldPoint d) {
    for (int i = 1; i <= count; ++i) {
        ElementRecord& r = list[i];
        const WorldPoint lt = shiftedBy({r.Box.Left, r.Box.Top}, d), rb = shiftedBy({r.Box.Right, r.Box.Bottom}, d);
        r.Box = {lt.X, lt.Y, rb.X, rb.Y};
        const CoordinateRange range = CoordinatePoints(r);
        for (int k = range.first; k <= range.last && k < int(r.Points.size()); ++k)
            r.Points[std::size_t(k)] = shiftedBy(r.Points[std::size_t(k)], d);
    }
}

// The records a select-all takes: everything but the reserve-length lists.
ElementList selectAllCopy(const DocumentState& doc) {
    ElementList out;
    // Records are numbered from 1, so the last valid index is Items.size() - 1. The smaller of
    // that and the page's stored count is used, and the clamp keeps a CurrentPage out of range
    // from indexing outside PageCounts.
    const int n = std::min(doc.PageCounts[std::size_t(std::clamp(doc.CurrentPage, 0, kMaxPages - 1))],
                           int(doc.PageElements.Items.size()) - 1);
    for (int i = 1; i <= n; ++i)
        if (doc.PageElements[i].ObjectCode != ObjectMarker::ReserveLengthList) out.append(doc.PageElements[i]);
    return out;
}

// Differs from selectAllCopy in keeping the reserve-length lists, so the two layouts of one page
// can have different frames.
ElementList wholePageCopy(const DocumentState& doc) {
    ElementList out;
    const int n = std::min(doc.PageCounts[std::size_t(std::clamp(doc.CurrentPage, 0, kMaxPages - 1))],
                           int(doc.PageElements.Items.size()) - 1);
    for (int i = 1; i <= n; ++i) out.append(doc.PageElements[i]);
    return out;
}

}  // namespace

// With sheets of 21000 by 29700 and SheetExtent 29700, a frame with Right 30000 and Bottom -100
// needs ceil(30000 / 21000) = 2 columns and ceil(29800 / 29700) = 2 rows. Left and Top play no
// part, as the sheets are counted from the drawing sheet's corner.
SheetGrid ComputeSheetGrid(const BoxRect& frame, int SheetWidth, int SheetHeight, int SheetExtent) {
    return {ceilDiv(frame.Right, SheetWidth), ceilDiv(double(SheetExtent) - frame.Bottom, SheetHeight)};
}

// Sheet (2, 2) of 21000 by 29700 with SheetExtent 29700 has Left 21000, Top 0, Right 42000 and
// Bottom -29700.
BoxRect SheetWindow(int column, int row, int SheetWidth, int SheetHeight, int SheetExtent) {
    const int left = (column - 1) * SheetWidth;
    const int top = SheetExtent - (row - 1) * SheetHeight;
    return {left, top, left + SheetWidth, top - SheetHeight};
}

BoxRect RecordsFrame(const ElementList& list, int count) {
    count = std::min(count, int(list.Items.size()) - 1);
    if (count <= 0) return {};
    BoxRect f = list[1].Box;
    // Starts at 1 although record 1 seeds the frame: its box may have swapped sides, and this pass
    // puts them in order. A box with Left 500 and Right 200 yields 200 to 500.
    for (int i = 1; i <= count; ++i) {
        const BoxRect& b = list[i].Box;
        f.Left = std::min({f.Left, b.Left, b.Right});
        f.Right = std::max({f.Right, b.Left, b.Right});
        f.Top = std::max({f.Top, b.Top, b.Bottom});
        f.Bottom = std::min({f.Bottom, b.Top, b.Bottom});
    }
    return f;
}

// Both sides must be longer than the minimum; exactly 10000 does not count. Sides are compared by
// size, so an area with swapped edges still qualifies.
bool HasPrintArea(const BoxRect& area) {
    return std::abs(double(area.Right) - area.Left) > kMinPrintAreaSide &&
           std::abs(double(area.Top) - area.Bottom) > kMinPrintAreaSide;
}

BoxRect print_fs(ElementList& list, int count, const BoxRect& area) {
    count = std::min(count, int(list.Items.size()) - 1);
    if (count <= 0) return {};
    BoxRect frame = RecordsFrame(list, count);
    if (!HasPrintArea(area)) return frame;
    const double frameWidth = std::abs(double(frame.Right) - frame.Left);
    if (frameWidth > 0) {
        // The factor comes from the widths alone and serves both axes, so the proportions stay and
        // the height may differ from the area's.
        const double f = RoundedScaleFactor(std::abs(double(area.Right) - area.Left) / frameWidth);
        // A factor that rounds to 0 would collapse the page onto one point.
        if (f > 0) {
            const WorldPoint centre{roundToLong((double(frame.Left) + frame.Right) / 2),
                                    roundToLong((double(frame.Top) + frame.Bottom) / 2)};
            scaleRecords(list, count, centre, f);
            // The frame is measured again because the move below must start from the scaled
            // corner. If the factor comes back as 0.5, a frame from 0 to 20000 shrinks about 10000
            // to 5000..15000, and an area with Left 0 then shifts it by -5000.
            frame = RecordsFrame(list, count);
        }
    }
    moveRecords(list, count, {area.Left - frame.Left, area.Top - frame.Top});
    return RecordsFrame(list, count);
}

// Works on the current page of doc, and on copies, so both variants can be laid out before the
// user chooses. The grid is computed last, from the frame as it stands after fitting.
PrintedPage LayOutPrintedPage(const DocumentState& doc, bool byPrintArea, int SheetWidth, int SheetHeight) {
    PrintedPage out;
    if (byPrintArea) {
        out.records = wholePageCopy(doc);
        const BoxRect area = doc.PrintAreas[std::size_t(std::clamp(doc.CurrentPage, 0, kMaxPages - 1))];
        out.frame = print_fs(out.records, out.records.Count, area);
    } else {
        out.records = selectAllCopy(doc);
        out.frame = RecordsFrame(out.records, out.records.Count);
    }
    out.sheets = ComputeSheetGrid(out.frame, SheetWidth, SheetHeight, doc.SheetExtent);
    return out;
}

namespace {

QString sheetsText(const DocumentState& doc, const PrintedPage& page) {
    QString t = QStringLiteral("共打印 %1 张 (%2 列 × %3 行)")
                    .arg(page.sheets.total())
                    .arg(page.sheets.columns)
                    .arg(page.sheets.rows);
    // Sheets begin at the drawing sheet's corner: what lies left of it or above it is on none.
    if (page.records.Count > 0 && (page.frame.Left < 0 || page.frame.Top > doc.SheetExtent))
        t += QStringLiteral(", 超出纸张左边或上边的部分不打印");
    return t;
}

}  // namespace

// Both layouts must come from the current page of doc, since the print area is read from that page
// again to word the first answer.
QString PrintAnswersExplained(const DocumentState& doc, const PrintedPage& yes, const PrintedPage& no) {
    const BoxRect area = doc.PrintAreas[std::size_t(std::clamp(doc.CurrentPage, 0, kMaxPages - 1))];
    const QString yesWhat = HasPrintArea(area)
                                ? QStringLiteral("是: 图形按本页保存的打印设置 (打印预览时的位置和大小) 移放, ")
                                : QStringLiteral("是: 本页没有保存打印设置, 图形按页面上的位置打印, ");
    return yesWhat + sheetsText(doc, yes) + QStringLiteral("。\n否: 图形按页面上的位置打印, ") + sheetsText(doc, no) +
           QStringLiteral("。");
}

// Changes the record in place and is not repeatable: a second call would narrow the text again, to
// 81 %. PaintSheet therefore hands it a fresh copy for each sheet.
void PrepareForPaper(ElementRecord& r) {
    if (r.Kind != ElementKind::Text || r.PointCount() < kTextEscapementPoint) return;
    if (r.LineColor == kHiddenOnPaperColor) r.LineColor = 0xFFFFFF;
    auto& pt = r.Points;
    // Clearing the angles alone would leave the outline turned, so points 0 to 4 are rebuilt from
    // the box: start and first corner at top left, then top right, bottom right and bottom left.
    if (pt[kTextEscapementPoint].X == kUpsideDownEscapement) {
        pt[kTextEscapementPoint].X = 0;
        pt[kTextAnglePoint].X = 0;
        const BoxRect& b = r.Box;
        pt[0] = pt[1] = {b.Left, b.Top};
        pt[2] = {b.Right, b.Top};
        pt[3] = {b.Right, b.Bottom};
        pt[4] = {b.Left, b.Bottom};
    }
    // Y of this point is the text width; 200 becomes 180.
    pt[kTextHeightPoint].Y = int(vbRound(pt[kTextHeightPoint].Y * 0.9));
}

// Builds a private view and a temporary document, so neither the screen's view nor the list is
// touched. The records are passed on in their order without filtering by window here.
void PaintSheet(Surface& surface, const ElementList& list, int count, const BoxRect& window) {
    count = std::min(count, int(list.Items.size()) - 1);
    QPaintDevice& dev = surface.device();
    if (count <= 0 || dev.width() <= 0 || dev.height() <= 0) return;
    ViewState v;
    v.ZoomFactor = 100;   // every record at full detail: no tiny-element shortcut on paper
    v.PickTolerance = 0;
    v.Window = window;
    // World units per device pixel: a window 21000 wide on 5000 pixels gives 4.2. The vertical
    // scale uses Top - Bottom because Y grows upward. The dash length below is converted with the
    // horizontal scale.
    v.UnitsPerPixelX = float(double(window.Right - window.Left) / dev.width());
    v.UnitsPerPixelY = float(double(window.Top - window.Bottom) / dev.height());
    v.DashUnit = int(vbRound(kDashUnitWorld / double(v.UnitsPerPixelX)));
    v.DashGap = 2 * v.DashUnit;
    DocumentState sheet;
    for (int i = 1; i <= count; ++i) {
        ElementRecord r = list[i];
        PrepareForPaper(r);
        AppendToPage(sheet, std::move(r));
    }
    PainterState ps;
    const int savedMode = surface.DrawMode;
    surface.DrawMode = DrawModeCode::CopyPen;   // printers know no raster mixes
    PaintContext cx{sheet, v, surface, ps};
    DrawElementRange(cx, 1, sheet.PageElements.Count);
    surface.DrawMode = savedMode;
}

// ---- PrintJob ----

PrintJob::PrintJob(DocumentState& doc, ViewState& view, Prompts& prompts, PrinterPort& port, PrintHooks hooks)
    : doc_(doc), view_(view), prompts_(prompts), port_(port), hooks_(std::move(hooks)) {}

// A job destroyed in the middle of printing still closes its file document. The printer behind the
// port must therefore outlive the job.
PrintJob::~PrintJob() { finishDocument(); }

void PrintJob::changed() {
    if (hooks_.panelChanged) hooks_.panelChanged();
}

void PrintJob::print_a(int mode, bool withDialog) {
    st_.SetupFailed = false;
    st_.Work5 = 0;
    // The dialog is opened only if a printer exists and withDialog is set. On failure nothing has
    // been saved or shown yet apart from the message.
    if (!port_.hasPrinter() || (withDialog && !port_.setup())) {
        prompts_.showMessage(QStringLiteral("重新设置打印机!"), QStringLiteral("打印机设置错误!"), Icon::Warning);
        st_.SetupFailed = true;
        st_.Work5 = 1;
        return;
    }
    keepShownPage();   // the page file follows the page on screen, as a page turn would leave it
    st_.FrameStyle = 0;
    QPrinter& printer = port_.printer();
    st_.PanelVisible = true;
    if (hooks_.showPanel) hooks_.showPanel(true);
    st_.Label4[2] = QStringLiteral("打印精度: ") + QString::number(printer.resolution());
    st_.PaperWidthMm = printer.widthMM();
    st_.PaperHeightMm = printer.heightMM();
    st_.Label4[3] = QStringLiteral("打印纸面积: ") + numberText(st_.PaperWidthMm) + QStringLiteral(" X ") +
                    numberText(st_.PaperHeightMm);
    // Set-up only: the panel shows the printer's data, but Printing is not set here and no page is
    // loaded.
    if (mode == 0) return changed();
    // Millimetres to world units of 0.01 mm: 297 mm becomes 29700. This has to precede DY_XY,
    // which divides the page by these sides.
    view_.SheetHeight = int(vbRound(100 * st_.PaperHeightMm));
    view_.SheetWidth = int(vbRound(100 * st_.PaperWidthMm));
    st_.Work2 = 0;
    // Page numbers start at 0, so LastPage is itself printed and the total shown is LastPage + 1.
    st_.Work4 = doc_.LastPage;
    st_.SheetsPrinted = 0;
    st_.Printing = true;
    st_.Label4[4] = QStringLiteral("总计打印页: ") + QString::number(doc_.LastPage + 1);
    st_.Label4[1] = QStringLiteral("开始打印第 ") + QString::number(st_.Work2 + 1) + QStringLiteral(" 页, 请选择");
    DY_XY();
}

// The print panel does not lock the canvas: whatever the user changed on the page shown goes
// to its page file before another page replaces it. Printing itself never changes the page.
void PrintJob::keepShownPage() {
    doc_.IoPage = doc_.CurrentPage;
    SavePage(doc_);
}

void PrintJob::DY_XY() {
    // Must come before LoadPage, which replaces the page in doc_; edits made on the canvas would
    // be lost otherwise.
    keepShownPage();
    doc_.IoPage = st_.Work2;
    if (LoadPage(doc_) == 0) {
        doc_.CurrentPage = st_.Work2;
        MatchListCount(doc_);
    }
    if (hooks_.selectZoomEntry) hooks_.selectZoomEntry(kZoomOneIndex);
    st_.Work2 = doc_.CurrentPage;
    st_.FrameStyle = 8;
    SheetGrid g;
    if (doc_.PageElements.Count > 0) {
        // Both answers are laid out before asking, so that the question can say what each
        // puts on paper; the print preview lays a page out the same way.
        PrintedPage byArea = LayOutPrintedPage(doc_, true, view_.SheetWidth, view_.SheetHeight);
        PrintedPage asDrawn = LayOutPrintedPage(doc_, false, view_.SheetWidth, view_.SheetHeight);
        const QString title = QStringLiteral("选择") + QString::number(st_.Work2 + 1) + QStringLiteral("页打印页面设置");
        const Answer a = prompts_.askWithDetail(QStringLiteral("按打印设置打印(Y),按现有页面打印(N)"),
                                                PrintAnswersExplained(doc_, byArea, asDrawn), title,
                                                AskButtons::YesNo, Icon::Question);
        // Any answer other than Yes prints the page as drawn. The chosen records move into
        // Selection, which stays fixed while the page's sheets are printed.
        PrintedPage chosen = a == Answer::Yes ? std::move(byArea) : std::move(asDrawn);
        st_.Selection = std::move(chosen.records);
        g = chosen.sheets;
    } else {
        // An empty page asks no question. Its zero frame gives 0 columns and so 0 sheets, and
        // advance passes over it.
        st_.Selection = ElementList{};
        g = ComputeSheetGrid(RecordsFrame(st_.Selection, 0), view_.SheetWidth, view_.SheetHeight, doc_.SheetExtent);
    }
    if (hooks_.redraw) hooks_.redraw();
    if (hooks_.showPageStatus) hooks_.showPageStatus();
    st_.Work5 = g.columns;
    st_.Work6 = g.rows;
    st_.Work7 = g.total();
    st_.Label4[5] = QStringLiteral("本页共打印 ") + QString::number(st_.Work7) + QStringLiteral(" 张");
    st_.Work8 = st_.Work9 = st_.Work10 = 1;
    progressLabel();
    changed();
}

void PrintJob::progressLabel() {
    st_.Label4[1] = QStringLiteral("开始打印第 ") + QString::number(st_.Work2 + 1) + QStringLiteral(" 页, 第 ") +
                    QString::number(st_.Work10) + QStringLiteral(" 张,请等待");
}

void PrintJob::printOneSheet() {
    // An empty page sends nothing and does not raise SheetsPrinted.
    if (st_.Selection.Count <= 0) return;
    QPrinter& printer = port_.printer();
    const BoxRect window = SheetWindow(st_.Work8, st_.Work9, view_.SheetWidth, view_.SheetHeight, doc_.SheetExtent);
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        // The first sheet opens the document and already has a page to paint on; newPage is called
        // just before each later one, which avoids a blank page at either end.
        if (!fileDocument_) {
            fileDocument_ = std::make_unique<DeviceSurface>(printer);
            fileDocument_->beginSession();
        } else {
            printer.newPage();
        }
        PaintSheet(*fileDocument_, st_.Selection, st_.Selection.Count, window);
    } else {
        DeviceSurface sheet(printer);   // a job of its own for every sheet
        // Declared after the surface, so the session is destroyed before the surface it works on.
        PaintSession session(sheet);
        PaintSheet(sheet, st_.Selection, st_.Selection.Count, window);
    }
    ++st_.SheetsPrinted;
}

// Does nothing when no document is open, so print_end and the destructor may both call it.
void PrintJob::finishDocument() {
    if (fileDocument_) fileDocument_->endSession();
    fileDocument_.reset();
}

// Step to the next sheet, or the next page after the page's last sheet. False once printing
// has ended.
bool PrintJob::advance() {
    // Sheets go row by row. A page of 2 columns and 2 rows runs (1,1), (2,1), (1,2), (2,2), with
    // Work10 counting 1 to 4.
    if (st_.Work8 < st_.Work5) {
        ++st_.Work8;
        ++st_.Work10;
    } else if (st_.Work8 == st_.Work5 && st_.Work9 < st_.Work6) {
        st_.Work8 = 1;
        ++st_.Work9;
        ++st_.Work10;
    } else if ((st_.Work9 == st_.Work6 || st_.Work10 == 1) && st_.Work2 <= st_.Work4) {
        ++st_.Work2;
        if (st_.Work2 > st_.Work4) {
            print_end();
            return false;
        }
        DY_XY();
        return true;
    } else {
        print_end();
        return false;
    }
    progressLabel();
    return true;
}

// Prints until the end in continuous mode, or a single sheet per call in pause mode. Even a
// continuous run stops for the question DY_XY asks on each page with records.
void PrintJob::print_D() {
    if (!st_.Printing) return;
    st_.Option2Enabled = {false, false};
    do {
        printOneSheet();
        // print_end has already restored the panel and reported the change.
        if (!advance()) return;
    } while (st_.Continuous);
    changed();
}

void PrintJob::SCM2_Click(int Index) {
    switch (Index) {
    case 0: print_D(); break;
    case 1:
        // Skips the sheet without painting it, in pause mode only. When advance returns false,
        // print_end has already called changed.
        if (st_.Printing && !st_.Continuous && advance()) changed();
        break;
    case 2:
        st_.SCM2Enabled[0] = st_.SCM2Enabled[1] = true;
        print_end();
        break;
    default: break;
    }
}

void PrintJob::Option2_Click(int Index) {
    if (Index != 0 && Index != 1) return;
    st_.Continuous = Index == 0;
    st_.SCM2Enabled[1] = !st_.Continuous;
    changed();
}

// Serves both the normal end and a cancel, also when only the set-up was done and Printing is
// false. The page on screen is saved before page 0 is loaded over it.
void PrintJob::print_end() {
    finishDocument();
    st_.Printing = false;
    st_.Selection = ElementList{};
    st_.PanelVisible = false;
    if (hooks_.showPanel) hooks_.showPanel(false);
    keepShownPage();
    doc_.IoPage = 0;
    if (LoadPage(doc_) == 0) {
        doc_.CurrentPage = 0;
        MatchListCount(doc_);
    }
    if (hooks_.selectZoomEntry) hooks_.selectZoomEntry(kZoomOneIndex);
    if (hooks_.showPageStatus) hooks_.showPageStatus();
    st_.SCM2Enabled = {true, true, true};
    st_.Option2Enabled = {true, true};
    // Skipping stays tied to pause mode; Continuous itself is kept for the next job.
    st_.SCM2Enabled[1] = !st_.Continuous;
    st_.FrameStyle = 0;
    // With a height of 0, ComputeSheetGrid yields 0 rows. It is cleared before redraw, so the hook
    // already runs with the new value.
    view_.SheetHeight = 0;
    if (hooks_.redraw) hooks_.redraw();
    changed();
}
