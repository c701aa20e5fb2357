// Invariant: through the main window, 印 and 览 put a page on the same sheets: an A3 frame with
// a mark just past its right side prints on the two sheets the preview shows it on, the frame
// where it is drawn and the mark on the second sheet, and the question under 印 says what 是
// and 否 put on paper. Under X11 the question is the real box, answered with its own keys.
#include "first_hour_window_fixture.h"

#include "model/paper_setup.h"
#include "paint/printing.h"
#include "window/control_ids.h"
#include "window/form1.h"
#include "window/print_panel.h"
#include "support/shape_records.h"

#include <QImage>
#include <QLabel>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>

#include <algorithm>
#include <memory>

namespace {

constexpr int kExtent = kSheetSide;
const WorldPoint kMarkFrom{42100, 110000}, kMarkTo{42600, 110000};   // 1..6 mm into the second column

// The frame a new A3 drawing gets, then a short line just past its right side.
std::vector<ElementRecord> a3FrameAndAMarkPastIt() {
    const auto frame = LoadSymbolTemplate(QStringLiteral(ZARN_SOURCE_DATA_DIR), QStringLiteral("A3标准横放图框"));
    DocumentState page;
    PlaceFrame(page, frame, 42000, 29700);
    std::vector<ElementRecord> out;
    for (int i = 1; i <= page.PageCounts[0]; ++i) out.push_back(page.PageElements[i]);
    out.push_back(shapes::line(kMarkFrom, kMarkTo, 20));
    return out;
}

std::unique_ptr<QPrinter> a3PdfPrinter(const QString& file) {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(file);
    printer->setResolution(72);
    printer->setPageSize(QPageSize(QPageSize::A3));
    printer->setPageOrientation(QPageLayout::Landscape);
    printer->setPageMargins(QMarginsF(0, 0, 0, 0));
    return printer;
}

// The printer the window prints to: an A3 landscape PDF file, owned by the window's port.
class A3PdfPort final : public PrinterPort {
public:
    explicit A3PdfPort(const QString& file) : printer_(a3PdfPrinter(file)) {}
    bool hasPrinter() const override { return true; }
    bool setup() override { return true; }
    QPrinter& printer() override { return *printer_; }

private:
    std::unique_ptr<QPrinter> printer_;
};

int pdfPages(const QString& path) {
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {path});
    if (!p.waitForFinished(30000)) return -1;
    const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(QString::fromUtf8(p.readAllStandardOutput()));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// Sheet `page` (1-based) of the PDF at 1 pixel per mm.
QImage pdfSheet(const QString& pdf, int page) {
    const QString stem = pdf + QStringLiteral("-sheet");
    const QString n = QString::number(page);
    if (QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("25.4"), QStringLiteral("-f"), n,
                                                       QStringLiteral("-l"), n, QStringLiteral("-singlefile"),
                                                       QStringLiteral("-png"), pdf, stem}) != 0)
        return {};
    return QImage(stem + QStringLiteral(".png"));
}

bool inkIn(const QImage& img, QRect r) {
    for (int y = std::max(0, r.top()); y <= std::min(img.height() - 1, r.bottom()); ++y)
        for (int x = std::max(0, r.left()); x <= std::min(img.width() - 1, r.right()); ++x)
            if ((img.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) return true;
    return false;
}

// Where printing put the page: its sheets, the whole content and the frame (all but the mark).
struct Sheets {
    int columns = 0, rows = 0;
    BoxRect content, frame;
    bool operator==(const Sheets&) const = default;
};

Sheets printedSheets(const PrintState& st) {
    return {st.Work5, st.Work6, RecordsFrame(st.Selection, st.Selection.Count),
            RecordsFrame(st.Selection, st.Selection.Count - 1)};
}

Sheets previewedSheets(const DocumentState& doc, const ViewState& view) {
    const BoxRect content = RecordsFrame(doc.PageElements, doc.PageElements.Count);
    const SheetGrid g = ComputeSheetGrid(content, view.SheetWidth, view.SheetHeight, doc.SheetExtent);
    return {g.columns, g.rows, content, RecordsFrame(doc.PageElements, doc.PageElements.Count - 1)};
}

const QString kTwoSheets = QStringLiteral("共打印 2 张 (2 列 × 1 行)");

class PrintSheetsWindow : public LastDrawingWindow {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(seededProgramFolder());
        prompts_.lenient = true;   // whatever the start-up might ask, nobody is there yet
        ASSERT_NO_FATAL_FAILURE(startOn(a3FrameAndAMarkPastIt(), prompts_, {1360, 740}, [this](Form1& window) {
            window.MakePrinter = [this] { return std::make_unique<A3PdfPort>(pdf()); };
        }));
        prompts_.lenient = false;
        prompts_.shown.clear();
    }
    QString pdf() const { return root_.filePath(QStringLiteral("sheets.pdf")); }
    PrintController& printing() { return form_->printing(); }
};

TEST_F(PrintSheetsWindow, PrintAndPreviewPutTheFrameAndAMarkPastItOnTheSameTwoSheets) {
    const BoxRect drawnFrame = RecordsFrame(doc().PageElements, count() - 1);
    PrintPanel* panel = printing().panel();

    // 印 → 是, with no print area stored yet: the page goes on paper where it is drawn.
    prompts_.answers.push_back(Answer::Yes);
    form_->SCM1[3]->click();
    ASSERT_EQ(prompts_.shown.size(), 1u);
    EXPECT_EQ(prompts_.shown[0].text, QStringLiteral("按打印设置打印(Y),按现有页面打印(N)"));
    EXPECT_EQ(prompts_.shown[0].detail.count(kTwoSheets), 2) << prompts_.shown[0].detail.toStdString();
    ASSERT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->Label4[5]->text(), QStringLiteral("本页共打印 2 张"));
    const Sheets printed = printedSheets(printing().job().state());
    EXPECT_EQ(printed.frame, drawnFrame) << "the frame stays on the first sheet";
    EXPECT_EQ(printed.columns, 2);
    EXPECT_EQ(printed.rows, 1);
    shoot("print-sheets-01-panel.png");
    panel->SCM2[0]->click();   // 继   续: both sheets
    EXPECT_FALSE(panel->isVisible());

    // On paper: the frame's right edge on the first sheet, the mark at the second's left edge.
    ASSERT_EQ(pdfPages(pdf()), 2);
    const QImage first = pdfSheet(pdf(), 1), second = pdfSheet(pdf(), 2);
    ASSERT_FALSE(first.isNull());
    ASSERT_FALSE(second.isNull());
    const int markRow = (kExtent - kMarkFrom.Y) / 100;
    EXPECT_TRUE(inkIn(first, QRect(drawnFrame.Right / 100 - 2, 100, 4, 60))) << "the frame's right side";
    EXPECT_TRUE(inkIn(second, QRect(1, markRow - 2, 6, 5))) << "the mark";
    EXPECT_FALSE(inkIn(second, QRect(10, 0, 400, 297))) << "nothing else on the second sheet";

    // 览: the same sheets, the content where the print put it.
    form_->SCM3[0]->click();
    ASSERT_TRUE(printing().previewActive());
    EXPECT_EQ(zarn_->View.SheetWidth, 42000);
    EXPECT_EQ(previewedSheets(doc(), zarn_->View), printed);
    shoot("print-sheets-02-preview.png");
    prompts_.answers.push_back(Answer::Yes);   // 保留页面纸线
    form_->SCM3[0]->click();
    ASSERT_FALSE(printing().previewActive());

    // 印 again, 是 fitting the page into the area the preview left: still the same sheets.
    prompts_.shown.clear();
    prompts_.answers.push_back(Answer::Yes);
    form_->SCM1[3]->click();
    ASSERT_EQ(prompts_.shown.size(), 1u);
    EXPECT_TRUE(prompts_.shown[0].detail.contains(QStringLiteral("打印预览时的位置和大小")))
        << prompts_.shown[0].detail.toStdString();
    EXPECT_EQ(printedSheets(printing().job().state()), printed);
    panel->SCM2[2]->click();   // 返   回
    EXPECT_TRUE(prompts_.answers.empty());
}

// The real question box under 印, answered with its keys: N prints the page as drawn, Y (after
// a preview left its print area) the same sheets; the box says so under the question.
TEST_F(FirstHourX11, PrintQuestionSaysWhatEachKeyPutsOnPaperUnderX11) {
    const QString pdf = root_.filePath(QStringLiteral("keys.pdf"));
    ASSERT_NO_FATAL_FAILURE(startOn(a3FrameAndAMarkPastIt(), {1360, 740}, [pdf](Form1& window) {
        window.MakePrinter = [pdf] { return std::make_unique<A3PdfPort>(pdf); };
    }));
    const BoxRect drawnFrame = RecordsFrame(doc().PageElements, count() - 1);
    PrintPanel* panel = form_->printing().panel();
    const QString question = QStringLiteral("按打印设置打印(Y),按现有页面打印(N)");

    // 印, then n on the box: 否.
    Script no;
    no.click(on(form_->SCM1[3])).wait(1);
    no.steps << QStringLiteral("[ -z \"$ZARN_SCREENSHOT_DIR\" ] || import -window root \"$ZARN_SCREENSHOT_DIR/print-keys-01-question-root.png\"");
    no.key(QStringLiteral("n")).wait(0.5);
    run(no);
    ASSERT_EQ(dialogs_.texts, QStringList{question});
    ASSERT_EQ(dialogs_.details.size(), 1);
    EXPECT_EQ(dialogs_.details[0].count(kTwoSheets), 2) << dialogs_.details[0].toStdString();
    ASSERT_TRUE(panel->isVisible()) << "否 goes on to the print panel";
    const Sheets asDrawn = printedSheets(form_->printing().job().state());
    EXPECT_EQ(asDrawn.frame, drawnFrame);
    EXPECT_EQ(asDrawn.columns, 2);
    EXPECT_EQ(panel->Label4[5]->text(), QStringLiteral("本页共打印 2 张"));
    run(Script().click(on(panel->SCM2[2])));   // 返   回
    ASSERT_FALSE(panel->isVisible());

    // 览 on and off (its questions answered by their keys), then 印 and y: 是.
    Script preview;
    preview.click(on(form_->SCM3[0])).wait(0.5).click(on(form_->SCM3[0])).wait(1).key(QStringLiteral("y")).wait(0.5);
    run(preview);
    ASSERT_FALSE(form_->printing().previewActive());
    dialogs_.texts.clear();
    Script yes;
    yes.click(on(form_->SCM1[3])).wait(1).key(QStringLiteral("y")).wait(0.5);
    run(yes);
    ASSERT_EQ(dialogs_.texts, QStringList{question});
    EXPECT_EQ(printedSheets(form_->printing().job().state()), asDrawn) << "是 puts the page on the sheets 否 did";
    run(Script().click(on(panel->SCM2[0])).wait(1));   // 继   续
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(pdfPages(pdf), 2);
}

}  // namespace
