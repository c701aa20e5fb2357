// Invariant: driven by the X server's own mouse and keyboard (xdotool), as a new user drives
// the real main window in the first hour: a library element is placed by one click, and
// neither Enter nor a double-click puts a copy on top of it; a search names each result's
// folder; a line template's span is left to set and the hint says so; the 览 preview shows
// the A3 frame inside its sheet with no stray frame; printing the A3 frame through the real
// print dialog to PDF gives one A3 page holding the whole frame; and a whole session (new
// drawing, a pole, a three-conductor multi-line with one label and a branch, a Bezier curve,
// a fill, the print) saves what Qivo then takes off. Runs only when ZARN_XDOTOOL is set and
// the window system is X11 (xvfb-run with QT_QPA_PLATFORM=xcb); screenshots go to
// $ZARN_SCREENSHOT_DIR when it is set.
#include "editing/editing_state.h"
#include "viewer_run.h"
#include "x11_script.h"

#include "window/canvas_panel.h"
#include "window/floating_panel.h"
#include "window/print_panel.h"
#include "window/swatch.h"
#include "support/window_fixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrintDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QToolButton>

#include <utility>

namespace {

using namespace viewer_run;

class FirstHourSessionX11 : public WindowFixture {
protected:
    void SetUp() override {
        if (qgetenv("ZARN_XDOTOOL").isEmpty()) GTEST_SKIP() << "run by the test command under Xvfb";
        // The seeding starts the application whose platform the check below reads.
        ASSERT_NO_FATAL_FAILURE(seededProgramFolder());
        ASSERT_EQ(QGuiApplication::platformName(), QLatin1String("xcb")) << "the X11 window tests need an X server";
        // The window as the program lays it out on the screen: every panel within reach of
        // the mouse.
        startWindow();
        prompts_.shown.clear();
        form_->show();
        QApplication::processEvents();
        pic_ = form_->Canvas->canvas();
        form_->activateWindow();
        QApplication::processEvents();
    }

    // ---- the script the X server plays ----
    static QString xy(QPoint g) { return QStringLiteral("%1 %2").arg(g.x()).arg(g.y()); }
    QPoint at(QPoint canvasPx) const { return pic_->mapToGlobal(canvasPx); }
    static QPoint centre(const QWidget* w) { return w->mapToGlobal(w->rect().center()); }
    void moveTo(QPoint g) { steps_ << QStringLiteral("xdotool mousemove %1; sleep 0.1").arg(xy(g)); }
    void clickAt(QPoint g) {
        moveTo(g);
        steps_ << QStringLiteral("xdotool click 1; sleep 0.3");
    }
    void doubleClickAt(QPoint g) {
        moveTo(g);
        steps_ << QStringLiteral("xdotool click --repeat 2 --delay 80 1; sleep 0.4");
    }
    void dragTo(QPoint from, QPoint to) {
        moveTo(from);
        steps_ << QStringLiteral("xdotool mousedown 1; sleep 0.1");
        for (int k = 1; k <= 6; ++k) moveTo(from + (to - from) * k / 6);
        steps_ << QStringLiteral("xdotool mouseup 1; sleep 0.3");
    }
    void press(const QWidget* w) { clickAt(centre(w)); }
    void key(const QString& k) { steps_ << QStringLiteral("xdotool key %1; sleep 0.3").arg(k); }
    void type(const QString& ascii) { steps_ << QStringLiteral("xdotool type --delay 60 '%1'; sleep 0.3").arg(ascii); }
    void pause(double seconds) { steps_ << QStringLiteral("sleep %1").arg(seconds); }
    // Plays the steps; the window keeps handling the X events meanwhile.
    void run() {
        const QStringList steps = std::exchange(steps_, {});
        RunXSteps(steps);
    }
    QStringList steps_;

    // ---- the drawing ----
    QString drawingPath() const { return root_.filePath(QStringLiteral("first-hour.tz")); }
    DocumentState& doc() { return zarn_->Doc; }
    EditingState& ed() { return editing_->state(); }
    // The lines group's parallels: the count, side and spacing the panels set.
    LineParallels& parallel() { return editing_->groups().lines.parallel; }
    int count() const { return zarn_->Doc.PageCounts[0]; }
    const ElementRecord& rec(int i) const { return zarn_->Doc.PageElements[i]; }
    QString hint() const { return form_->Label5[2]->text(); }

    // 新建 with its name answered, then 确认 on the settings panel (A3, 1:3000).
    void newDrawing() {
        prompts_.files.push_back(drawingPath());
        press(form_->SCM1[0]);
        pause(0.5);
        run();
        ASSERT_TRUE(form_->panel(22)->isVisible()) << "the settings of the new drawing";
        press(form_->panel(22)->findChild<QPushButton*>(QStringLiteral("InitConfirm")));
        pause(0.5);
        run();
        ASSERT_FALSE(form_->panel(22)->isVisible());
    }
    // The records added since `before`: one group, `records` of them.
    void expectOneGroupAdded(int before, int records) {
        ASSERT_EQ(count(), before + records);
        for (int i = before + 1; i <= before + records; ++i) EXPECT_EQ(rec(i).GroupNo, rec(before + 1).GroupNo) << i;
    }
    // The library panel of quick drawing's 放置, and a click on a file of its list.
    void openPlacing() {
        press(form_->srb1[ToolGroupId::QuickDraw]);
        press(form_->SRB3[5]);
        pause(0.3);
        run();
        ASSERT_TRUE(form_->panel(PanelId::Library)->isVisible());
    }
    void pickFile(QListWidget* list, const QString& name) {
        const QList<QListWidgetItem*> found = list->findItems(name, Qt::MatchExactly);
        ASSERT_FALSE(found.isEmpty()) << name.toStdString();
        list->scrollToItem(found[0]);
        QApplication::processEvents();
        clickAt(list->viewport()->mapToGlobal(list->visualItemRect(found[0]).center()));
        run();
        ASSERT_EQ(list->currentItem(), found[0]);
    }

    // ---- printing through the real dialog ----
    // When the print dialog is up, its file name box takes the focus with its text selected,
    // for the keys to type the PDF's path into.
    void focusPrintFileBoxWhenUp() {
        auto* timer = new QTimer(form_.get());
        QObject::connect(timer, &QTimer::timeout, timer, [timer] {
            auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
            if (!dialog) return;
            for (QLineEdit* e : dialog->findChildren<QLineEdit*>())
                if (e->isVisible() && (e->objectName() == QLatin1String("filename") || e->text().endsWith(QLatin1String(".pdf")))) {
                    dialog->activateWindow();
                    e->setFocus();
                    e->selectAll();
                    timer->deleteLater();
                    return;
                }
        });
        timer->start(100);
    }
    // 印 through the dialog into `pdf`, "按打印设置打印" answered Yes, then 继续.
    void printToPdf(const QString& pdf) {
        focusPrintFileBoxWhenUp();
        prompts_.answers.push_back(Answer::Yes);   // 按打印设置打印(Y)
        press(form_->SCM1[3]);
        pause(2.0);
        key(QStringLiteral("ctrl+a"));
        type(pdf);
        key(QStringLiteral("Return"));
        pause(1.0);
        run();
        PrintPanel* panel = form_->printing().panel();
        ASSERT_TRUE(panel->isVisible()) << "the print panel after the dialog";
        EXPECT_EQ(panel->Label4[3]->text(), QStringLiteral("打印纸面积: 420 X 297"));
        EXPECT_EQ(panel->Label4[5]->text(), QStringLiteral("本页共打印 1 张")) << "the A3 frame on one A3 sheet";
        shoot("first-hour-print-panel.png");
        press(panel->SCM2[0]);   // 继   续
        pause(1.0);
        run();
        EXPECT_FALSE(panel->isVisible()) << "printing has ended";
    }
    // pdfinfo's answer for a PDF, or empty.
    static QString pdfInfo(const QString& pdf) {
        QProcess p;
        p.start(QStringLiteral("pdfinfo"), {pdf});
        p.waitForFinished(30000);
        return QString::fromLocal8Bit(p.readAllStandardOutput());
    }
    // The first page of a PDF rendered in grey at 20 dots per inch (A3 across: 331 pixels).
    QImage pdfPage(const QString& pdf) {
        const QString base = root_.filePath(QStringLiteral("page"));
        QProcess p;
        p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("20"), QStringLiteral("-gray"),
                                              QStringLiteral("-singlefile"), QStringLiteral("-f"), QStringLiteral("1"),
                                              QStringLiteral("-l"), QStringLiteral("1"), pdf, base});
        p.waitForFinished(30000);
        const QImage page(base + QStringLiteral(".pgm"));
        if (const QByteArray dir = qgetenv("ZARN_SCREENSHOT_DIR"); !dir.isEmpty())
            page.save(QString::fromLocal8Bit(dir) + QStringLiteral("/first-hour-pdf-page.png"));
        return page;
    }
    // The A3 frame's drawing border on the page: 25 mm from the left, 5 mm from the other edges.
    static void expectWholeFrameOn(const QImage& page) {
        ASSERT_FALSE(page.isNull());
        const double perMm = page.width() / 420.0;
        EXPECT_NEAR(page.height(), 297 * perMm, 2) << "an A3 page across";
        const auto darkInColumn = [&](double mm) {
            int n = 0;
            for (int dx : {-1, 0, 1})
                for (int y = 0; y < page.height(); ++y) n += qGray(page.pixel(std::clamp(int(mm * perMm) + dx, 0, page.width() - 1), y)) < 128;
            return n;
        };
        const auto darkInRow = [&](double mm) {
            int n = 0;
            for (int dy : {-1, 0, 1})
                for (int x = 0; x < page.width(); ++x) n += qGray(page.pixel(x, std::clamp(int(mm * perMm) + dy, 0, page.height() - 1))) < 128;
            return n;
        };
        EXPECT_GT(darkInColumn(25), page.height() / 2) << "the left border";
        EXPECT_GT(darkInColumn(415), page.height() / 2) << "the right border";
        EXPECT_GT(darkInRow(5), page.width() / 2) << "the top border";
        EXPECT_GT(darkInRow(292), page.width() / 2) << "the bottom border";
    }
};

TEST_F(FirstHourSessionX11, PlacingByOneClickUnderX11) {
    ASSERT_NO_FATAL_FAILURE(newDrawing());
    ASSERT_NO_FATAL_FAILURE(openPlacing());
    EXPECT_EQ(hint(), QStringLiteral("在元素库选择后单击放置"));

    // "zx" typed into the sub-folder box: the results name their folders.
    clickAt(centre(form_->libraryPanels.Com1_1->lineEdit()));
    key(QStringLiteral("ctrl+a"));
    type(QStringLiteral("zx"));
    key(QStringLiteral("Return"));
    run();
    QListWidget* results = form_->libraryPanels.filelist;
    ASSERT_TRUE(results->isVisible());
    QStringList shown;
    for (int i = 0; i < results->count(); ++i) shown << results->item(i)->text();
    EXPECT_TRUE(shown.contains(QStringLiteral("1.杆型/10kV直线杆Z-12.mx"))) << shown.join(u',').toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("Z.安装图/10kV直线杆Z-12.mx"))) << "the installation drawing of one name";
    shoot("first-hour-search.png");
    ASSERT_NO_FATAL_FAILURE(pickFile(results, QStringLiteral("1.杆型/10kV直线杆Z-12.mx")));

    // One click places the pole; Enter after it and a double-click elsewhere add one more.
    int before = count();
    clickAt(at({400, 300}));
    run();
    ASSERT_NO_FATAL_FAILURE(expectOneGroupAdded(before, 4));
    const int firstGroup = rec(before + 1).GroupNo;
    key(QStringLiteral("Return"));
    run();
    EXPECT_EQ(count(), before + 4) << "Enter puts no copy on the first";
    before = count();
    doubleClickAt(at({550, 300}));
    key(QStringLiteral("Return"));
    run();
    ASSERT_NO_FATAL_FAILURE(expectOneGroupAdded(before, 4));
    EXPECT_NE(rec(before + 1).GroupNo, firstGroup) << "a group of its own";
    shoot("first-hour-poles.png");

    // A span template: placed as the library holds it, and the hint says to set its span.
    clickAt(centre(form_->libraryPanels.Com1_1->lineEdit()));
    key(QStringLiteral("ctrl+a"));
    type(QStringLiteral("jklyj 10"));
    key(QStringLiteral("Return"));
    run();
    ASSERT_NO_FATAL_FAILURE(pickFile(results, QStringLiteral("2.线路/JKLYJ-10／70.mx")));
    before = count();
    clickAt(at({400, 450}));
    run();
    ASSERT_GT(count(), before);
    QString span;
    for (int i = before + 1; i <= count(); ++i)
        if (rec(i).Role == ElementRole::Span) span = rec(i).Text;
    EXPECT_EQ(span, QStringLiteral("50")) << "the template's span, as the Parts place it";
    EXPECT_TRUE(hint().contains(QStringLiteral("档距")) && hint().contains(QStringLiteral("50")) &&
                hint().contains(QStringLiteral("修改文字")))
        << hint().toStdString();
    shoot("first-hour-span-hint.png");
}

TEST_F(FirstHourSessionX11, ThePreviewAndThePrintOfTheA3FrameUnderX11) {
    ASSERT_NO_FATAL_FAILURE(newDrawing());
    // 览: the printer set-up of the real dialog, taken as it is offered.
    press(form_->SCM3[0]);
    pause(2.0);
    key(QStringLiteral("Return"));
    pause(1.0);
    run();
    EXPECT_EQ(zarn_->View.SheetWidth, 42000) << "a sheet is the whole A3 paper";
    EXPECT_EQ(zarn_->View.SheetHeight, 29700);
    int head = 0;
    for (int i = 1; i <= count() && head == 0; ++i)
        if (rec(i).Kind == ElementKind::BlockHead) head = i;
    ASSERT_GT(head, 0);
    const BoxRect frame = rec(head).Box;
    EXPECT_GE(frame.Left, 0);
    EXPECT_LE(frame.Right, 42000) << "the frame within its sheet's lines";
    EXPECT_GE(frame.Bottom, doc().SheetExtent - 29700);
    EXPECT_EQ(editing_->context().FrameStyle(), 1);
    EXPECT_EQ(ed().Boxes[1], frame) << "the frame shown is the page's, no piece of an older selection";
    shoot("first-hour-preview.png");
    prompts_.answers.push_back(Answer::No);   // 清除页面纸线
    press(form_->SCM3[0]);
    run();

    const QString pdf = root_.filePath(QStringLiteral("a3-frame.pdf"));
    ASSERT_NO_FATAL_FAILURE(printToPdf(pdf));
    const QString info = pdfInfo(pdf);
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n")))) << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("(A3)"))) << info.toStdString();
    expectWholeFrameOn(pdfPage(pdf));
}

TEST_F(FirstHourSessionX11, AFirstHourSessionSavedAndTakenOffUnderX11) {
    ASSERT_NO_FATAL_FAILURE(newDrawing());
    const int frame = count();

    // A pole by one click.
    ASSERT_NO_FATAL_FAILURE(openPlacing());
    ASSERT_NO_FATAL_FAILURE(pickFile(form_->libraryPanels.File2, QStringLiteral("10kV直线杆Z-12.mx")));
    // Everything goes inside the A3 frame, left of its title block, to print on one sheet.
    clickAt(at({300, 100}));
    run();
    ASSERT_NO_FATAL_FAILURE(expectOneGroupAdded(frame, 4));

    // A three-conductor multi-line by clicks: east, a corner north, 标注, on, 分叉, a branch.
    press(form_->srb1[ToolGroupId::Lines]);
    press(form_->SRB3[8]);
    run();   // the multi-line panel comes up
    clickAt(centre(form_->Text3[6]));
    key(QStringLiteral("ctrl+a"));
    type(QStringLiteral("3"));
    key(QStringLiteral("Return"));
    run();
    ASSERT_EQ(parallel().count, 3);
    const int run0 = count();
    for (QPoint p : {QPoint{100, 330}, QPoint{350, 330}, QPoint{350, 130}}) clickAt(at(p));
    press(form_->multiLine.Command9);   // 标注
    moveTo(at({365, 115}));
    moveTo(at({350, 100}));
    press(form_->multiLine.Command12);   // 分叉
    // The branch from the corner: a diagonal north-east, then level east.
    for (QPoint p : {QPoint{420, 260}, QPoint{600, 260}}) clickAt(at(p));
    doubleClickAt(at({600, 260}));
    run();
    int heads = 0;
    for (int i = run0 + 1; i <= count(); ++i) {
        heads += rec(i).Kind == ElementKind::TemplateHead;
        if (rec(i).Kind == ElementKind::Line) {
            EXPECT_TRUE(rec(i).Text.isEmpty()) << i;
        }
    }
    EXPECT_EQ(heads, 1) << "one label for the span";
    EXPECT_EQ(count(), run0 + 6 + 3 + 3 + 3) << "to the gap and the label, on, the node dots, the branch";
    EXPECT_EQ(rec(count() - 2).PointCount(), 3) << "the branch's main line: from the corner over both clicks";
    shoot("first-hour-multi-line.png");

    // A Bezier curve of two drags, ended by a double-click.
    press(form_->srb1[ToolGroupId::Curves]);
    press(form_->SRB3[0]);
    dragTo(at({100, 400}), at({200, 360}));
    dragTo(at({200, 360}), at({300, 420}));
    doubleClickAt(at({300, 420}));
    run();
    shoot("first-hour-curve.png");
    ASSERT_EQ(rec(count()).Kind, ElementKind::Curve) << "the curve is on the page";
    const int curve = count();

    // A rectangle filled with hatch 4, chosen on the parameter panel.
    press(form_->srb1[ToolGroupId::Lines]);
    press(form_->SRB3[1]);
    dragTo(at({440, 120}), at({560, 220}));
    press(form_->ParamPanel.shzp1[3]);
    run();   // the fill choices come up
    press(form_->ParamPanel.shzp2[FillStyleCode::UpwardDiagonal]);
    press(form_->srb1[ToolGroupId::Curves]);
    press(form_->SRB3[2]);
    clickAt(at({500, 170}));
    run();
    ASSERT_EQ(count(), curve + 2);
    EXPECT_EQ(rec(count()).Kind, ElementKind::Fill);
    EXPECT_EQ(rec(count()).FillStyle, FillStyleCode::UpwardDiagonal);
    shoot("first-hour-session.png");

    // Printed to PDF: one A3 page with the whole frame.
    const QString pdf = root_.filePath(QStringLiteral("session.pdf"));
    ASSERT_NO_FATAL_FAILURE(printToPdf(pdf));
    EXPECT_TRUE(pdfInfo(pdf).contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n")))) << pdfInfo(pdf).toStdString();
    expectWholeFrameOn(pdfPage(pdf));

    // 存, and the saved drawing as Qivo takes it off.
    press(form_->SCM1[2]);
    run();
    const std::vector<ElementRecord> saved = readDrawing(drawingPath());
    ASSERT_EQ(int(saved.size()), count());
    Quantities expected;
    for (std::size_t i = 0; i < saved.size(); ++i) {
        const ElementRecord& r = saved[i];
        if (r.Kind != ElementKind::TemplateHead) continue;
        double spanMetres = 0;
        for (std::size_t j = i + 1; j < i + std::size_t(r.LineStyle) && j < saved.size(); ++j)
            if (saved[j].Role == ElementRole::Span) spanMetres = saved[j].Text.toDouble();
        addListed(expected, r.Text, spanMetres);
    }
    EXPECT_NEAR(expected[QStringLiteral("DX010")], 3 * 50 * 0.001, 1e-9) << "the labelled span once: three conductors of 50 m";
    const QString qivo = builtProgram(QStringLiteral("Qivo"));
    if (qivo.isEmpty()) GTEST_SKIP() << "build the Qivo target to run the viewer";
    QString errors;
    const QString home = root_.filePath(QStringLiteral("home"));
    ASSERT_EQ(runViewer(qivo, {drawingPath()}, appDir_, home, &errors), 0) << errors.toStdString();
    Quantities exported;
    for (const ExportedRow& row : exportedRows(readWorkbook(home + QStringLiteral("/Documents/20KV工程报表/first-hour.xlsx"))))
        exported[row.code] += row.amount;
    ASSERT_EQ(exported.size(), expected.size());
    for (const auto& [code, qty] : expected) {
        ASSERT_TRUE(exported.count(code)) << code.toStdString();
        EXPECT_NEAR(exported.at(code), qty, 1e-3) << code.toStdString();
    }
}

}  // namespace
