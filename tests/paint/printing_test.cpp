// Invariant: printing cuts a page into paper-sized sheets counted from the top-left corner of
// the drawing sheet and sends every sheet (a PDF printer gets one page per sheet); pause mode
// steps and skips sheet by sheet; grey texts stay off the paper; a failed printer set-up
// prints nothing; printing ends on page 0 at zoom 1 — and neither printing nor the print
// preview ever changes the user's drawing: page records and page files are byte-identical
// afterwards. A JPEG export is decodable at the asked quality and fails cleanly.
#include "model/drawing_fixture.h"
#include "painter_test_support.h"

#include "paint/image_export.h"
#include "model/paper_setup.h"
#include "paint/printing.h"
#include "paint/printing_preview.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QImageReader>
#include <QPageLayout>
#include <QPageSize>
#include <QProcess>
#include <QRegularExpression>

#include <ostream>

#include <gtest/gtest.h>

using painter_test::GuiAppScope;

namespace {

// Y grows upwards, so the drawing sheet's top-left corner is (0, kExtent) and a point d below the
// top edge is written kExtent - d. Lengths are hundredths of a millimetre: A3 landscape is 42000
// by 29700.
constexpr int kExtent = kSheetSide;

// Starts 1 mm inside the sheet's corner. Sheets are counted from that corner and not from the
// content, so right and bottom alone decide how many a page needs: 84000 and kExtent - 59400 give
// two columns and two rows of A3.
ElementRecord frameBox(int right, int bottom) {
    ElementRecord r = painter_test::box({100, kExtent - 100}, {right, bottom}, FillStyleCode::Transparent, 0);
    r.Box = {100, kExtent - 100, right, bottom};
    return r;
}

// Box is taken from Points[1] and Points[3], two opposite corners of the text, so it follows
// whatever extent painter_test::text gave the string.
ElementRecord chineseText(const QString& s, WorldPoint at, int height, std::uint32_t color = 0) {
    ElementRecord r = painter_test::text(s, at, height, 0, QStringLiteral("宋体"), 0, color);
    r.Box = {r.Points[1].X, r.Points[1].Y, r.Points[3].X, r.Points[3].Y};
    return r;
}

// Asks the external pdfinfo tool, so it has to be installed. A tool that does not start, runs past
// 30 seconds or reports no page count gives -1, which equals no expected count and therefore fails
// the calling test.
int pdfPageCount(const QString& path) {
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {path});
    if (!p.waitForFinished(30000)) return -1;
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(out);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// The mask drops the alpha byte, so a pixel counts as ink as soon as its red, green or blue
// differs from full white; faint antialiased edges count too.
int inkPixels(const QImage& img) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) n += (img.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
    return n;
}

// Joins a drawing on disk with a real QPrinter that writes PDF, so a test can compare the job's
// own sheet count with the pages that reached the file.
class Printing : public DrawingFixture {
protected:
    // Must stay declared before printer: members are built in order, and QPrinter needs a running
    // GUI application. Destruction runs in reverse, so the printer also goes first.
    GuiAppScope app;
    QPrinter printer{QPrinter::HighResolution};
    ViewState canvasView;
    // Receives each index passed to the selectZoomEntry hook, in call order; back() is the zoom a
    // job left behind.
    std::vector<int> zoomEntries;

    void SetUp() override {
        // The base set-up comes first, before pdfPath() builds a name from dir.
        DrawingFixture::SetUp();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdfPath());
        printer.setResolution(150);
        printer.setPageSize(QPageSize(QPageSize::A3));
        printer.setPageOrientation(QPageLayout::Landscape);
        // Zero margins keep the printable area equal to the paper, 420 by 297 mm. With margins a
        // page exactly two sheets wide could no longer map onto sheets of 42000 by 29700.
        printer.setPageMargins(QMarginsF(0, 0, 0, 0));
    }
    QString pdfPath() const { return dir.filePath(QStringLiteral("out.pdf")); }

    // The hook captures the fixture, so a job built with it must not outlive the test body.
    PrintHooks hooks() {
        PrintHooks h;
        h.selectZoomEntry = [this](int i) { zoomEntries.push_back(i); };
        return h;
    }

    // Every page file of the drawing, by name.
    std::map<QString, QByteArray> pageFiles() const {
        // Keyed by bare file name, so comparing two snapshots notices an added or removed page
        // file as well as changed bytes, whatever order the directory is listed in.
        std::map<QString, QByteArray> out;
        QDirIterator it(doc.PageFolder, {QStringLiteral("*.tmp")}, QDir::Files);
        while (it.hasNext()) {
            const QString f = it.next();
            out[QFileInfo(f).fileName()] = readBytes(f);
        }
        return out;
    }
};

TEST(SheetArithmetic, ColumnsAndRowsCountFromTheSheetsTopLeftCorner) {
    struct Case { int right, bottom, columns, rows; };
    // The quotients are rounded up, each axis by itself: 84000 / 42000 is exactly 2, while one
    // unit more needs a third column. Rows use the depth below the top edge, so 59401 / 29700
    // gives 3. Content that reaches no further than the corner needs no sheet at all.
    const Case cases[] = {
        {84000, kExtent - 59400, 2, 2},   // whole quotients are not raised
        {84001, kExtent - 59400, 3, 2},
        {84000, kExtent - 59401, 2, 3},
        {1, kExtent - 1, 1, 1},
        {0, kExtent, 0, 0},
    };
    for (const Case& c : cases) {
        const SheetGrid g = ComputeSheetGrid({0, kExtent, c.right, c.bottom}, 42000, 29700, kExtent);
        EXPECT_EQ(g.columns, c.columns) << c.right;
        EXPECT_EQ(g.rows, c.rows) << c.bottom;
    }
    // A paper size of zero, as before any printer set-up, must give an empty grid and not a
    // division by zero.
    EXPECT_EQ(ComputeSheetGrid({0, kExtent, 84000, 0}, 0, 0, kExtent).total(), 0);
    // Columns and rows count from 1. Column 2 runs from 42000 to 84000 and row 2 from 29700 to
    // 59400 below the top edge, so neighbouring windows share an edge without gap or overlap.
    EXPECT_EQ(SheetWindow(2, 2, 42000, 29700, kExtent), (BoxRect{42000, kExtent - 29700, 84000, kExtent - 59400}));
}

// Like frameBox, but with a free top-left corner, for content lying away from the sheet's corner
// or outside the sheet.
ElementRecord boxAt(int left, int top, int right, int bottom) {
    ElementRecord r = painter_test::box({left, top}, {right, bottom}, FillStyleCode::Transparent, 0);
    r.Box = {left, top, right, bottom};
    return r;
}

TEST(FitToPrintArea, ScalesToAStoredAreaAndLeavesThePageWhereItIsWithoutOne) {
    ElementList list;
    list.append(boxAt(5000, 60000, 25000, 50000));   // 20000 wide, 10000 high
    struct Case {
        const char* what;
        BoxRect area, fitted;
    };
    // For the stored area the frame centre is (15000, 55000). Doubling about it gives 5000 - 10000
    // = -5000 to 35000 across and 65000 to 45000 down; moving the corner to (1000, 90000) then
    // adds 6000 and 25000. The last case shows that a corner beyond the sheet is kept and not
    // clamped to its edge.
    const Case cases[] = {
        {"no print area", BoxRect{}, BoxRect{5000, 60000, 25000, 50000}},
        {"an area no preview leaves (10000 wide)", BoxRect{1000, 90000, 11000, 0}, BoxRect{5000, 60000, 25000, 50000}},
        // Factor 2 about the frame centre, then the top-left corner onto the area's.
        {"a stored area", BoxRect{1000, 90000, 41000, 70000}, BoxRect{1000, 90000, 41000, 70000}},
        {"a stored area reaching past the sheet's corner", BoxRect{-2000, kExtent + 500, 38000, kExtent - 19500},
         BoxRect{-2000, kExtent + 500, 38000, kExtent - 19500}},
    };
    for (const Case& c : cases) {
        // print_fs rewrites the records it is given, so each case starts from a fresh copy;
        // otherwise the factors of successive cases would multiply.
        ElementList copy = list;
        EXPECT_EQ(print_fs(copy, 1, c.area), c.fitted) << c.what;
        EXPECT_EQ(copy[1].Box, c.fitted) << c.what;
        // Points[3] is the bottom-right corner. Checking it beside Box proves that the geometry
        // which gets painted moved too, and not just the stored bounds.
        EXPECT_EQ(copy[1].Points[3], (WorldPoint{c.fitted.Right, c.fitted.Bottom})) << c.what;
    }
}

TEST(PaperLook, GreyTextsPrintWhiteAndUpsideDownTextsPrintUpright) {
    ElementRecord grey = chineseText(QStringLiteral("隐藏"), {0, 1000}, 300, kHiddenOnPaperColor);
    grey.Points[8].Y = 100;
    PrepareForPaper(grey);
    // Grey text is kept as a record but turned white, so it vanishes on white paper without
    // changing the number of records.
    EXPECT_EQ(grey.LineColor, 0xFFFFFFu);
    EXPECT_EQ(grey.Points[8].Y, 90);

    ElementRecord turned = chineseText(QStringLiteral("倒置"), {0, 1000}, 300);
    turned.Points[9].X = -1800;
    turned.Points[6].X = 314159;
    // Box is given known bounds, so the checks below can tell that the upright text has its
    // corners at the Box's top-left and bottom-right, with both turning values back at 0.
    turned.Box = {0, 1000, 600, 600};
    PrepareForPaper(turned);
    EXPECT_EQ(turned.Points[9].X, 0);
    EXPECT_EQ(turned.Points[6].X, 0);
    EXPECT_EQ(turned.Points[1], (WorldPoint{0, 1000}));
    EXPECT_EQ(turned.Points[3], (WorldPoint{600, 600}));
}

TEST_F(Printing, GreyTextIsAbsentOnPaperWhileBlackTextPrints) {
    // The black pass is the control: it proves that this text at this place does leave ink, so
    // zero ink in the grey pass comes from the colour and not from a text that missed the sheet.
    for (std::uint32_t color : {0u, kHiddenOnPaperColor}) {
        ElementList list;
        list.append(chineseText(QStringLiteral("10kV线路"), {1000, 28000}, 1000, color));
        ImageSurface sheet(QSize(420, 297));   // 1 mm per pixel
        sheet.clear(false);
        {
            // The inner block ends the paint session before the pixels are read.
            PaintSession s(sheet);
            // With a top edge of 29700 this first sheet covers y from 29700 to 0. The text at
            // (1000, 28000) therefore starts 10 pixels in and 17 down, and its height of 1000
            // spans about 10 pixels.
            PaintSheet(sheet, list, 1, SheetWindow(1, 1, 42000, 29700, 29700));
        }
        if (color == 0) EXPECT_GT(inkPixels(sheet.constImage()), 20);
        else EXPECT_EQ(inkPixels(sheet.constImage()), 0);
    }
}

TEST_F(Printing, A3LandscapePageOfTwoByTwoSheetsPrintsFourSheetsAndLeavesTheDrawingAsItWas) {
    const QString drawing = drawingPath(QStringLiteral("print.tz"));
    makeDrawing(drawing, {{frameBox(84000, kExtent - 59400),
                           chineseText(QStringLiteral("10kV线路工程"), {5000, kExtent - 5000}, 1500),
                           painter_test::circle({21000, kExtent - 15000}, 5000)}});
    // Three snapshots cover the three places a drawing lives in: the records in memory, the page
    // files in the working folder and the drawing file itself.
    const ElementList before = doc.PageElements;
    const auto filesBefore = pageFiles();
    const QByteArray drawingBefore = readBytes(drawing);

    FixedPrinterPort port(printer);
    PrintJob job(doc, canvasView, prompts, port, hooks());
    // Answers are queued before the call that asks, because print_a puts its question during the
    // call.
    prompts.answers.push_back(Answer::No);   // print the page as it is
    // print_a counts pages from 1, while doc.CurrentPage counts from 0. It only prepares the job:
    // paper size, sheet count and labels are ready, and nothing is sent until the panel is
    // clicked.
    job.print_a(1);
    // A reference, so the checks after each click read the job's present state.
    const PrintState& st = job.state();
    ASSERT_FALSE(st.SetupFailed);
    EXPECT_EQ(canvasView.SheetWidth, 42000);
    EXPECT_EQ(canvasView.SheetHeight, 29700);
    EXPECT_EQ(st.Label4[3], QStringLiteral("打印纸面积: 420 X 297"));
    EXPECT_EQ(st.Label4[4], QStringLiteral("总计打印页: 1"));
    EXPECT_EQ(st.Label4[5], QStringLiteral("本页共打印 4 张"));
    // The label announces the sheet that comes next, so it already names sheet 1 before anything
    // is printed.
    EXPECT_EQ(st.Label4[1], QStringLiteral("开始打印第 1 页, 第 1 张,请等待"));
    EXPECT_EQ(prompts.shown.back().title, QStringLiteral("选择1页打印页面设置"));

    job.SCM2_Click(0);                        // continuous: every sheet in one click
    EXPECT_FALSE(st.Printing);
    EXPECT_EQ(st.SheetsPrinted, 4);
    // SheetsPrinted is the job's own count; the page count comes from the finished file, so a
    // sheet counted but never sent, or a blank extra page, would show up here.
    EXPECT_EQ(pdfPageCount(pdfPath()), 4);

    // After the last page: page 0 current, zoom 1, no page lines, no frame.
    EXPECT_EQ(doc.CurrentPage, 0);
    ASSERT_FALSE(zoomEntries.empty());
    EXPECT_EQ(zoomEntries.back(), kZoomOneIndex);
    EXPECT_EQ(canvasView.SheetHeight, 0);
    EXPECT_EQ(st.FrameStyle, 0);
    EXPECT_FALSE(st.PanelVisible);

    // The count is an ASSERT because the loop indexes both lists up to before.Count; records are
    // numbered from 1.
    ASSERT_EQ(doc.PageElements.Count, before.Count);
    for (int i = 1; i <= before.Count; ++i) EXPECT_EQ(doc.PageElements[i], before[i]) << i;
    EXPECT_EQ(pageFiles(), filesBefore);
    EXPECT_EQ(readBytes(drawing), drawingBefore);

    // The first sheet at 40 dpi: 1 mm of paper is 1/0.635 pixels, so the circle of radius
    // 50 mm about (210 mm, 150 mm) has its left edge near pixel (252, 236).
    const QString png = dir.filePath(QStringLiteral("sheet"));
    ASSERT_EQ(QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("40"), QStringLiteral("-f"),
                                                             QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
                                                             QStringLiteral("-png"), pdfPath(), png}),
              0);
    // pdftoppm appends the page number to the name it is given, hence -1.png.
    const QImage sheet(png + QStringLiteral("-1.png"));
    ASSERT_FALSE(sheet.isNull());
    EXPECT_NEAR(sheet.width(), 420 / 0.635, 1);
    EXPECT_NEAR(sheet.height(), 297 / 0.635, 1);
    // A 5 by 5 window tolerates two pixels of rounding in either direction, as a one-pixel outline
    // seldom lands exactly on the computed spot.
    auto inkNear = [&](int x, int y) { return inkPixels(sheet.copy(x - 2, y - 2, 5, 5)) > 0; };
    EXPECT_TRUE(inkNear(252, 236));
    // The right edge lies at 260 mm, and 260 / 0.635 is about 409. The centre at 210 mm falls near
    // 331 and must be blank, which shows an outline at the right scale and not a filled disc.
    EXPECT_TRUE(inkNear(410, 236));
    EXPECT_FALSE(inkNear(331, 236));
    EXPECT_GT(inkPixels(sheet.copy(79, 70, 160, 40)), 50);   // the text at (50 mm, 50 mm)
    // Set this variable to a file name to keep the rendered sheet for looking at.
    if (!qEnvironmentVariableIsEmpty("ZARN_PRINT_PNG")) sheet.save(qEnvironmentVariable("ZARN_PRINT_PNG"));
}

TEST_F(Printing, FittingPrintsAMovedCopyWhileThePageKeepsItsRecords) {
    const QString drawing = drawingPath(QStringLiteral("fit.tz"));
    // Content far from the corner, fitted into the area a preview left near it at twice the size.
    makeDrawing(drawing, {{boxAt(50000, 80000, 60000, 70000)}});
    // The area is 20000 square and the content 10000 square, so the fit doubles it. Fitted it
    // reaches 20100 across and down and needs one sheet; left at 50000 to 60000 it would lie in
    // the second column.
    doc.PrintAreas[0] = {100, kExtent - 100, 20100, kExtent - 20100};
    const ElementList before = doc.PageElements;
    const auto filesBefore = pageFiles();
    FixedPrinterPort port(printer);
    PrintJob job(doc, canvasView, prompts, port, hooks());
    prompts.answers.push_back(Answer::Yes);
    job.print_a(1);
    // The fit is applied to the job's Selection, a separate list of records. This is what lets the
    // page itself stay equal to its snapshot, both now and after printing.
    EXPECT_EQ(RecordsFrame(job.state().Selection, 1), (BoxRect{100, kExtent - 100, 20100, kExtent - 20100}));
    EXPECT_EQ(job.state().Label4[5], QStringLiteral("本页共打印 1 张"));
    EXPECT_EQ(doc.PageElements[1], before[1]);
    job.SCM2_Click(0);
    EXPECT_EQ(pdfPageCount(pdfPath()), 1);
    EXPECT_EQ(doc.PageElements[1], before[1]);
    EXPECT_EQ(pageFiles(), filesBefore);
}

TEST_F(Printing, PauseModeSkipsSheetsOneByOneAndPrintsWhatIsLeft) {
    // Page 1 needs four sheets and pages 2 and 3 one each, so the test can skip within a page and
    // then cross into the next one.
    makeDrawing(drawingPath(QStringLiteral("pause.tz")),
                {{frameBox(84000, kExtent - 59400)}, {boxAt(100, kExtent - 100, 1000, kExtent - 1000)},
                 {boxAt(100, kExtent - 100, 1000, kExtent - 1000)}});
    FixedPrinterPort port(printer);
    PrintJob job(doc, canvasView, prompts, port, hooks());
    prompts.answers.push_back(Answer::No);
    job.print_a(1);
    const PrintState& st = job.state();
    EXPECT_EQ(st.Label4[4], QStringLiteral("总计打印页: 3"));
    job.SCM2_Click(1);   // continuous mode: skipping does nothing
    // Work10 is the number of the next sheet within the page. In continuous mode it must not move,
    // or the later print click would leave out sheet 1.
    EXPECT_EQ(st.Work10, 1);
    job.Option2_Click(1);
    EXPECT_TRUE(st.SCM2Enabled[1]);
    // Three skips take Work10 from 1 to 4, the last sheet of the page, which is still waiting to
    // be printed.
    for (int i = 0; i < 3; ++i) job.SCM2_Click(1);
    EXPECT_EQ(st.Work10, 4);
    EXPECT_EQ(st.Label4[1], QStringLiteral("开始打印第 1 页, 第 4 张,请等待"));
    // Printing sheet 4 finishes page 1, and the same click then opens page 2 and asks its own
    // question, so the answer has to be waiting already.
    prompts.answers.push_back(Answer::No);   // page 2 comes next
    job.SCM2_Click(0);                        // pause mode: one sheet per click
    EXPECT_EQ(st.SheetsPrinted, 1);
    EXPECT_EQ(st.Work2, 1);
    // Once a sheet has gone out this option is disabled for the rest of the run; returning from
    // the panel enables it again.
    EXPECT_FALSE(st.Option2Enabled[0]);
    EXPECT_EQ(st.Label4[1], QStringLiteral("开始打印第 2 页, 第 1 张,请等待"));
    job.SCM2_Click(2);                        // 返   回
    EXPECT_FALSE(st.Printing);
    EXPECT_TRUE(st.Option2Enabled[0]);
    EXPECT_EQ(doc.CurrentPage, 0);
    // Skipped sheets must leave no blank pages: five of the six sheets were skipped or abandoned,
    // so the file holds just one.
    EXPECT_EQ(pdfPageCount(pdfPath()), 1);
}

TEST_F(Printing, AnEditMadeWhileThePanelWaitsIsKeptWhenPrintingMovesOn) {
    makeDrawing(drawingPath(QStringLiteral("edit.tz")),
                {{boxAt(100, kExtent - 100, 1000, kExtent - 1000)}, {boxAt(100, kExtent - 100, 1000, kExtent - 1000)}});
    FixedPrinterPort port(printer);
    PrintJob job(doc, canvasView, prompts, port, hooks());
    prompts.answers.push_back(Answer::No);
    job.print_a(1);
    job.Option2_Click(1);
    ASSERT_EQ(doc.CurrentPage, 0);
    addToPage(lineRecord(0, 0, 500, 500));   // the panel is modeless: the user draws on page 1
    prompts.answers.push_back(Answer::No);
    // Page 1 was counted as one sheet by print_a, so a single skip uses it up and turns to page 2.
    // That turn is the risky moment, as reloading page 1 later from records read before the edit
    // would lose the line.
    job.SCM2_Click(1);                        // skip: on to page 2
    ASSERT_EQ(doc.CurrentPage, 1);
    job.SCM2_Click(2);
    EXPECT_EQ(doc.CurrentPage, 0);
    ASSERT_EQ(doc.PageElements.Count, 2);
    // Points[2] is the line's end; together with the count it shows that the added record came
    // back whole and in second place.
    EXPECT_EQ(doc.PageElements[2].Points[2], (WorldPoint{500, 500}));
}

TEST_F(Printing, NoPrinterOrACancelledDialogPrintsNothing) {
    makeDrawing(drawingPath(QStringLiteral("none.tz")), {{frameBox(1000, kExtent - 1000)}});
    // The second port argument says whether a printer exists and the third whether the dialog is
    // accepted. With the third false throughout, the passes cover a missing printer and a
    // cancelled dialog, which must end in the same message.
    for (bool available : {false, true}) {
        FixedPrinterPort port(printer, available, false);
        PrintJob job(doc, canvasView, prompts, port, hooks());
        prompts.shown.clear();
        job.print_a(1);
        ASSERT_EQ(prompts.shown.size(), 1u);
        EXPECT_EQ(prompts.shown[0].text, QStringLiteral("重新设置打印机!"));
        EXPECT_EQ(prompts.shown[0].title, QStringLiteral("打印机设置错误!"));
        // Work5 otherwise holds the number of sheet columns; after a failed set-up it is left at
        // 1, so it cannot be read as a sign of success. SetupFailed is the flag to test.
        EXPECT_EQ(job.state().Work5, 1);
        EXPECT_TRUE(job.state().SetupFailed);
        EXPECT_FALSE(job.state().Printing);
        // The print button may still be clicked after the failure. It must not even create an
        // empty output file.
        job.SCM2_Click(0);
        EXPECT_FALSE(QFileInfo::exists(pdfPath()));
    }
}

TEST_F(Printing, PreviewShowsTheFittedPageAndLeavingBringsTheDrawingBack) {
    makeDrawing(drawingPath(QStringLiteral("preview.tz")), {{boxAt(50000, 80000, 70000, 60000)}});
    doc.PrintAreas[0] = {1000, 100000, 41000, 60000};
    const ElementList before = doc.PageElements;
    const auto filesBefore = pageFiles();
    FixedPrinterPort port(printer);
    PrintJob job(doc, canvasView, prompts, port, hooks());
    // The start value -1 is neither of the styles expected below, so a hook that was never called
    // cannot pass for one.
    int frameStyle = -1;
    BoxRect shownFrame;
    PreviewHooks ph;
    // The hook captures these locals by reference; they are declared before preview and so outlive
    // it.
    ph.showFrame = [&](int s, const BoxRect& f) {
        frameStyle = s;
        shownFrame = f;
    };
    PrintPreview preview(doc, canvasView, prompts, job, ph);

    prompts.answers.push_back(Answer::Yes);   // 保留原打印设置
    preview.SCM3_0_Click();
    ASSERT_TRUE(preview.active());
    // Unlike printing, the preview puts the fitted records into the document's own page, here
    // doubled from 20000 to 40000. The page files must therefore stay untouched, and leaving has
    // to restore the records.
    EXPECT_EQ(doc.PageElements[1].Box, (BoxRect{1000, 100000, 41000, 60000}));
    EXPECT_EQ(doc.PrintAreas[0], (BoxRect{1000, 100000, 41000, 60000}));
    EXPECT_EQ(canvasView.SheetWidth, 42000);
    EXPECT_EQ(frameStyle, 1);
    EXPECT_EQ(shownFrame, (BoxRect{1000, 100000, 41000, 60000})) << "the frame is the fitted page's, nothing older";
    EXPECT_EQ(pageFiles(), filesBefore);

    prompts.answers.push_back(Answer::No);    // 清除页面纸线
    // The same command enters and leaves, depending on active(). Answering No on leaving also
    // removes the paper lines, so SheetHeight and the frame style return to 0.
    preview.SCM3_0_Click();
    EXPECT_FALSE(preview.active());
    EXPECT_EQ(doc.PageElements[1], before[1]);
    EXPECT_EQ(canvasView.SheetHeight, 0);
    EXPECT_EQ(frameStyle, 0);
    EXPECT_EQ(pageFiles(), filesBefore);
}

TEST_F(Printing, PreviewPageTurnFitsThePageTurnedToWithoutWritingThePageLeft) {
    makeDrawing(drawingPath(QStringLiteral("turn.tz")),
                {{boxAt(50000, 80000, 60000, 70000)}, {boxAt(30000, 40000, 35000, 35000)}});
    // The first page is made current before the snapshot, so pageFiles() is compared across the
    // preview's own turn alone.
    ASSERT_EQ(fanye(doc, 0).outcome, PageTurnOutcome::Turned);
    doc.PrintAreas[1] = {2000, kExtent - 2000, 22000, kExtent - 22000};   // left by an earlier preview
    const auto filesBefore = pageFiles();
    FixedPrinterPort port(printer);
    PrintJob job(doc, canvasView, prompts, port, hooks());
    PrintPreview preview(doc, canvasView, prompts, job);
    preview.SCM3_0_Click();   // no print area yet: nothing asked, page shown as it is
    ASSERT_TRUE(preview.active());
    // Passing the preview to fanye lets it take part in the turn. Without that, the fitted records
    // on screen could be handled as an ordinary edited page.
    ASSERT_EQ(fanye(doc, 1, &preview).outcome, PageTurnOutcome::Turned);
    EXPECT_EQ(doc.CurrentPage, 1);
    // The second page is 5000 square and its area 20000 square, so it is shown at four times its
    // size.
    EXPECT_EQ(doc.PageElements[1].Box, (BoxRect{2000, kExtent - 2000, 22000, kExtent - 22000}));
    // The first page had no area when the preview began; turning away stores the frame it was
    // shown with, which is its drawn one.
    EXPECT_EQ(doc.PrintAreas[0], (BoxRect{50000, 80000, 60000, 70000}));
    EXPECT_EQ(pageFiles(), filesBefore);
}

// The page on screen is newer than its page file (a line drawn since the last page turn): a
// preview whose printer set-up fails or is cancelled leaves it whole, and a preview entered
// and left gives back that page, not the older file.
TEST_F(Printing, APreviewKeepsThePageNewerThanItsPageFile) {
    makeDrawing(drawingPath(QStringLiteral("newer.tz")), {{boxAt(50000, 80000, 70000, 60000)}});
    doc.PrintAreas[0] = {1000, 100000, 41000, 60000};
    // The line lies inside the box, so the page's frame stays 20000 square and the fit factor 2.
    // It adds a record without changing the layout.
    addToPage(lineRecord(50000, 70000, 70000, 70000));
    const ElementList drawn = doc.PageElements;
    ASSERT_EQ(doc.PageCounts[0], 2);
    struct Case {
        const char* what;
        bool available, accept;
        std::vector<Answer> answers;   // 保留原打印设置, then 保留页面纸线 on leaving
    };
    const Case cases[] = {
        {"no printer", false, false, {}},
        {"the set-up dialog cancelled", true, false, {}},
        {"entered, fitted and left", true, true, {Answer::Yes, Answer::No}},
        {"entered as it is and left", true, true, {Answer::No, Answer::Yes}},
    };
    // The cases share one document that is never rebuilt, so each must hand the page on intact to
    // the next. An empty answer list means that a failed set-up must come before any question.
    for (const Case& c : cases) {
        FixedPrinterPort port(printer, c.available, c.accept);
        PrintJob job(doc, canvasView, prompts, port, hooks());
        PrintPreview preview(doc, canvasView, prompts, job);
        prompts.shown.clear();
        prompts.answers.assign(c.answers.begin(), c.answers.end());
        preview.SCM3_0_Click();
        if (c.accept) {
            ASSERT_TRUE(preview.active()) << c.what;
            preview.SCM3_0_Click();
        } else {
            ASSERT_EQ(prompts.texts(), QStringList{QStringLiteral("重新设置打印机!")}) << c.what;
        }
        EXPECT_FALSE(preview.active()) << c.what;
        // An answer left over would mean that an expected question was not asked.
        EXPECT_TRUE(prompts.answers.empty()) << c.what;
        EXPECT_EQ(doc.PageCounts[0], 2) << c.what;
        EXPECT_EQ(doc.PageElements.Count, 2) << c.what;
        // Compares the records themselves: the older page file would lack the line, and a preview
        // not undone would still hold the enlarged box.
        EXPECT_EQ(doc.PageElements.Items, drawn.Items) << c.what;
    }
}

TEST(ImageExport, WritesADecodableJpegAtTheAskedQualityAndFailsCleanly) {
    GuiAppScope app;
    QTemporaryDir dir;
    QImage picture(200, 120, QImage::Format_RGB32);
    // The three channels vary at different rates, giving the encoder enough detail for quality 10
    // and 95 to differ clearly in size. The remainder keeps each value within 0 to 255, since x *
    // y reaches 23681.
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) picture.setPixel(x, y, qRgb((x * 7) % 256, (y * 13) % 256, (x * y) % 256));
    qint64 sizes[2] = {0, 0};
    const int qualities[2] = {10, 95};
    for (int i = 0; i < 2; ++i) {
        const QString path = dir.filePath(QStringLiteral("图%1.jpg").arg(qualities[i]));
        ASSERT_TRUE(SavePictureJpeg(picture, path, qualities[i]));
        QImageReader reader(path);
        EXPECT_EQ(reader.format(), QByteArray("jpeg"));
        const QImage back = reader.read();
        ASSERT_FALSE(back.isNull());
        EXPECT_EQ(back.size(), picture.size());
        sizes[i] = QFileInfo(path).size();
    }
    EXPECT_LT(sizes[0], sizes[1]);   // the quality reached the encoder
    EXPECT_FALSE(SavePictureJpeg(picture, dir.filePath(QStringLiteral("no/such/folder/x.jpg")), 80));
    // A null image has nothing to encode and must be reported as false, just like a folder that
    // does not exist.
    EXPECT_FALSE(SavePictureJpeg(QImage(), dir.filePath(QStringLiteral("empty.jpg")), 80));
}

}  // namespace

namespace {

// The shipped A3 frame as a new drawing's first page holds it.
std::vector<ElementRecord> shippedA3Frame() {
    const auto frame = LoadSymbolTemplate(QStringLiteral(ZARN_SOURCE_DATA_DIR), QStringLiteral("A3标准横放图框"));
    // A scratch document takes the frame, so the caller's drawing is not touched; the records are
    // copied out by value before it goes away.
    DocumentState page;
    PlaceFrame(page, frame, 42000, 29700);
    std::vector<ElementRecord> out;
    for (int i = 1; i <= page.PageCounts[0]; ++i) out.push_back(page.PageElements[i]);
    return out;
}

}  // namespace

// The frame a new A3 drawing gets is the paper itself: printed either way it is one sheet.
TEST_F(Printing, ShippedA3FramePrintsOnOneA3Sheet) {
    for (const Answer how : {Answer::No, Answer::Yes}) {
        makeDrawing(drawingPath(how == Answer::No ? QStringLiteral("a3.tz") : QStringLiteral("a3fit.tz")), {shippedA3Frame()});
        FixedPrinterPort port(printer);
        PrintJob job(doc, canvasView, prompts, port, hooks());
        prompts.answers.push_back(how);
        job.print_a(1);
        EXPECT_EQ(job.state().Label4[5], QStringLiteral("本页共打印 1 张")) << (how == Answer::No ? "as it is" : "fitted");
        job.SCM2_Click(0);
        EXPECT_EQ(pdfPageCount(pdfPath()), 1);
    }
}

namespace {

// What one way of laying a page out puts on paper: the sheets, where the content lies and
// where the A3 frame (records 1..frameRecords) lies.
struct LaidOut {
    int columns = 0, rows = 0;
    BoxRect content, frame;
    bool operator==(const LaidOut&) const = default;
};

// Lets a failed EXPECT_EQ print the numbers in place of raw bytes. It sits in the same namespace
// as LaidOut so that the lookup by argument type finds it.
std::ostream& operator<<(std::ostream& os, const LaidOut& l) {
    return os << l.columns << "x" << l.rows << " content " << l.content.Left << "," << l.content.Top << ","
              << l.content.Right << "," << l.content.Bottom << " frame " << l.frame.Left << "," << l.frame.Top << ","
              << l.frame.Right << "," << l.frame.Bottom;
}

}  // namespace

// An A3 frame with one element outside it: 印 (either answer, before and after a preview left
// a print area) and 览 (entered with no print area, and again keeping the one it left) lay
// out the same sheets with the frame where it is drawn, and the question says how many.
TEST_F(Printing, PrintAndPreviewLayAnA3FrameWithAnElementOutsideOnTheSameSheets) {
    const std::vector<ElementRecord> frame = shippedA3Frame();
    const int frameRecords = int(frame.size());
    struct Case {
        const char* what;
        ElementRecord outside;
        int columns, rows;
        bool partOffPaper;
    };
    // Only content to the right or below adds sheets: 42600 / 42000 needs a second column and
    // 31000 / 29700 a second row. No sheet exists above or left of the corner, so those two cases
    // stay at one sheet and partOffPaper is true.
    const Case cases[] = {
        {"a mark just past the frame's right side", boxAt(42100, kExtent - 5000, 42600, kExtent - 5500), 2, 1, false},
        {"a note above the frame", boxAt(5000, kExtent + 3000, 9000, kExtent + 1000), 1, 1, true},
        {"a line left of the frame", boxAt(-3000, kExtent - 5000, -1000, kExtent - 7000), 1, 1, true},
        {"a pole below the frame", boxAt(5000, kExtent - 30000, 6000, kExtent - 31000), 1, 2, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        std::vector<ElementRecord> records = frame;
        // The outside element goes last, so records 1 to frameRecords remain the frame and can be
        // measured without it.
        records.push_back(c.outside);
        makeDrawing(drawingPath(QStringLiteral("outside%1.tz").arg(++n)), {records});
        const BoxRect drawnFrame = RecordsFrame(doc.PageElements, frameRecords);
        ASSERT_GE(drawnFrame.Left, 0) << "the shipped frame lies on the first sheet";
        ASSERT_LE(drawnFrame.Right, 42000);
        ASSERT_LE(drawnFrame.Top, kExtent);
        ASSERT_GE(drawnFrame.Bottom, kExtent - 29700);
        FixedPrinterPort port(printer);
        PrintJob job(doc, canvasView, prompts, port, hooks());
        PrintPreview preview(doc, canvasView, prompts, job);
        const PrintState& st = job.state();

        // Leaves the job waiting at its panel, so the caller has to print or return before the
        // next layout. Work5 and Work6 are the columns and rows.
        const auto printed = [&](Answer how) {
            prompts.answers.push_back(how);
            job.print_a(1);
            return LaidOut{st.Work5, st.Work6, RecordsFrame(st.Selection, st.Selection.Count),
                           RecordsFrame(st.Selection, frameRecords)};
        };
        // asked must match whether the page already has a print area, as a wrong value leaves an
        // answer that the next question would take.
        const auto previewed = [&](bool asked) {
            if (asked) prompts.answers.push_back(Answer::Yes);   // 保留原打印设置
            preview.SCM3_0_Click();
            EXPECT_TRUE(preview.active()) << c.what;
            // The layout is read while the preview is active, because the second click brings the
            // drawn records back. The grid is computed here from the shown content and the paper
            // size in the view.
            const BoxRect content = RecordsFrame(doc.PageElements, doc.PageElements.Count);
            const SheetGrid g = ComputeSheetGrid(content, canvasView.SheetWidth, canvasView.SheetHeight, kExtent);
            const LaidOut l{g.columns, g.rows, content, RecordsFrame(doc.PageElements, frameRecords)};
            prompts.answers.push_back(Answer::Yes);   // 保留页面纸线
            preview.SCM3_0_Click();
            return l;
        };

        // 印 → 是 before any preview: every sheet goes to the printer.
        const LaidOut fitted = printed(Answer::Yes);
        // Copied at once, because later calls add further prompts to the list.
        const ShownPrompt question = prompts.shown.back();
        job.SCM2_Click(0);
        EXPECT_EQ(pdfPageCount(pdfPath()), c.columns * c.rows) << c.what;
        EXPECT_EQ(fitted.frame, drawnFrame) << c.what << ": the frame stays on its sheet";
        EXPECT_EQ(fitted.columns, c.columns) << c.what;
        EXPECT_EQ(fitted.rows, c.rows) << c.what;
        EXPECT_EQ(question.text, QStringLiteral("按打印设置打印(Y),按现有页面打印(N)"));
        EXPECT_EQ(question.title, QStringLiteral("选择1页打印页面设置"));
        const QString sheets = QStringLiteral("共打印 %1 张 (%2 列 × %3 行)").arg(c.columns * c.rows).arg(c.columns).arg(c.rows);
        // The phrase must occur exactly twice, in keeping with two answers that both lead to this
        // same layout. For the mark on the right it reads 2 sheets, 2 columns by 1 row.
        EXPECT_EQ(question.detail.count(sheets), 2) << c.what << ": " << question.detail.toStdString();
        EXPECT_EQ(question.detail.contains(QStringLiteral("不打印")), c.partOffPaper) << c.what;

        // The order from here on matters: this print and the first preview run without a print
        // area, that preview leaves one, and the last two layouts use it. Fitting into that area
        // must then change nothing.
        const LaidOut asDrawn = printed(Answer::No);
        job.SCM2_Click(2);
        const LaidOut firstPreview = previewed(false);   // no print area yet: nothing asked
        const LaidOut refitted = printed(Answer::Yes);   // into the area the preview left
        job.SCM2_Click(2);
        const LaidOut secondPreview = previewed(true);
        EXPECT_TRUE(HasPrintArea(doc.PrintAreas[0])) << c.what;
        for (const LaidOut& other : {asDrawn, firstPreview, refitted, secondPreview}) EXPECT_EQ(other, fitted) << c.what;
        EXPECT_TRUE(prompts.answers.empty()) << c.what;
    }
}
