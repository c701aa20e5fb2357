// The real main window started on the user's last drawing, and the same window driven by the
// X server's own keyboard and mouse (xdotool under Xvfb) with real message boxes: what the
// window system does that QTest events sent to one widget skip (a Ctrl press before the
// letter and its release in either order, the keyboard focus in a panel's box, Esc in a
// message box, a window that must stay on a 1366-pixel screen). The X11 tests run only when
// ZARN_XDOTOOL is set and the window system is X11.
#pragma once

#include "common/widgets/qt_prompts.h"
#include "common/drawing_reader.h"
#include "editing/editing_state.h"
#include "model/drawing_file.h"
#include "model/geometry.h"
#include "model/page_store.h"
#include "model/recent_files.h"
#include "support/drawing_bytes.h"
#include "support/window_fixture.h"

#include <QDialog>
#include <QFile>
#include <QGuiApplication>
#include <QMessageBox>
#include <QTimer>
#include <QScreen>
#include <QToolButton>

#include <deque>
#include <functional>

// Message boxes, questions and progress boxes are the real ones, answered with the X keyboard
// and mouse; every text is logged. File boxes answer from a queue (an empty queue cancels), so that no test depends on
// typing into a file dialog, unless a test asks for the real save box.
struct XPrompts final : Prompts {
    QtPrompts real;
    QStringList texts;
    QStringList details;   // what the questions that have one say under the question
    std::deque<QString> files;
    bool quiet = false;   // while the window starts: logged, not shown (nobody is there to answer)
    bool realSaveBox = false;

    void showMessage(const QString& t, const QString& title, Icon icon) override {
        texts << t;
        if (!quiet) real.showMessage(t, title, icon);
    }
    Answer ask(const QString& t, const QString& title, AskButtons buttons, Icon icon) override {
        texts << t;
        return quiet ? Answer::Cancel : real.ask(t, title, buttons, icon);
    }
    Answer askWithDetail(const QString& t, const QString& detail, const QString& title, AskButtons buttons,
                         Icon icon) override {
        texts << t;
        details << detail;
        return quiet ? Answer::Cancel : real.askWithDetail(t, detail, title, buttons, icon);
    }
    std::optional<QString> inputText(const QString& p, const QString& title, const QString& initial) override {
        texts << p;
        return real.inputText(p, title, initial);
    }
    std::optional<QString> chooseOpenFile(const QString& title, const QString&, const QString&) override { return next(title); }
    std::optional<QString> chooseSaveFile(const QString& title, const QString& folder, const QString& filter) override {
        if (!realSaveBox) return next(title);
        texts << title;
        return real.chooseSaveFile(title, folder, filter);
    }
    std::optional<QColor> chooseColor(const QColor&, const QString& title) override {
        texts << title;
        return std::nullopt;
    }
    // Long work shows the real progress box, stopped with its own 取消.
    bool showProgress(const QString& what, int done, int total) override { return real.showProgress(what, done, total); }
    void endProgress() override { real.endProgress(); }
    std::optional<QString> next(const QString& title) {
        texts << title;
        if (files.empty()) return std::nullopt;
        const QString f = files.front();
        files.pop_front();
        return f;
    }
};

// The window started as a user starts it the next day: the last drawing (one page of the
// given records, each its own group) is written beforehand and reopened by the start-up.
class LastDrawingWindow : public WindowFixture {
protected:
    void TearDown() override {
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
    }

    QString drawing() const { return root_.filePath(QStringLiteral("线路.tz")); }

    // Starts the window with these prompts, on the left of the screen at a laptop's size;
    // `beforeStart` sets the window's hooks (the printer) as WindowFixture::startWindow's does.
    void startOn(std::vector<ElementRecord> records, Prompts& prompts, QSize size = {1360, 740},
                 const std::function<void(Form1&)>& beforeStart = {}) {
        for (std::size_t i = 0; i < records.size(); ++i) {
            records[i].GroupNo = std::int16_t(i);
            records[i].Box = ComputeElementBox(records[i], DocumentState{}.SheetExtent);
        }
        ASSERT_TRUE(WriteOnePageDrawing(drawing(), records));
        ASSERT_NO_FATAL_FAILURE(startOnWritten(prompts, size, beforeStart));
    }
    // The same start on a page written as it is: its groups (placed templates) stay whole.
    void startOnPage(ElementList page, Prompts& prompts, QSize size = {1360, 740}) {
        DocumentState d;
        d.PageCounts[0] = page.Count;
        RecordFileState state;
        QFile f(drawing());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(EncodeDrawingHead(DrawingSettings{}, d, QString()) + EncodePage(0, page, page.Count, state));
        f.close();
        ASSERT_NO_FATAL_FAILURE(startOnWritten(prompts, size, {}));
    }
    void startOnWritten(Prompts& prompts, QSize size, const std::function<void(Form1&)>& beforeStart) {
        ASSERT_TRUE(WriteRecentList(RecentFileList{drawing(), {}, {}, {}}, appDir_));

        startWindowOn(prompts, beforeStart);
        ASSERT_EQ(zarn_->Files.FileToOpen, drawing()) << "the last drawing is open again";
        form_->move(0, 0);
        form_->resize(size);
        form_->show();
        form_->activateWindow();
        for (int i = 0; i < 10; ++i) QApplication::processEvents();
        pic_ = form_->Canvas->canvas();
    }

    // The records of the page shown, which need not be the first.
    int count() const { return zarn_->Doc.PageCounts[std::size_t(zarn_->Doc.CurrentPage)]; }

    // Screen points: a world point on the canvas, the middle of a widget.
    QPoint at(WorldPoint w) const { return pic_->mapToGlobal(zarn_->View.transform().toPixel(w)); }
    static QPoint on(QWidget* w) { return w->mapToGlobal(w->rect().center()); }
    WorldPoint world(QPoint global) const { return zarn_->View.transform().toWorld(pic_->mapFromGlobal(global)); }

    // An xdotool script, run while the window goes on handling the X events it causes.
    struct Script {
        QStringList steps;
        static QString xy(QPoint g) { return QStringLiteral("%1 %2").arg(g.x()).arg(g.y()); }
        Script& move(QPoint g) {
            steps << QStringLiteral("xdotool mousemove %1; sleep 0.1").arg(xy(g));
            return *this;
        }
        Script& click(QPoint g) {
            move(g);
            steps << QStringLiteral("xdotool click 1; sleep 0.4");
            return *this;
        }
        // Pressed at `from`, moved in `parts` equal steps, released at `to`.
        Script& drag(QPoint from, QPoint to, int parts = 6) {
            move(from);
            steps << QStringLiteral("xdotool mousedown 1; sleep 0.1");
            for (int k = 1; k <= parts; ++k) move(from + (to - from) * k / parts);
            steps << QStringLiteral("xdotool mouseup 1; sleep 0.4");
            return *this;
        }
        Script& doubleClick(QPoint g) {
            move(g);
            steps << QStringLiteral("xdotool click --repeat 2 --delay 60 1; sleep 0.4");
            return *this;
        }
        Script& key(const QString& keys) {
            steps << QStringLiteral("xdotool key %1; sleep 0.4").arg(keys);
            return *this;
        }
        Script& type(const QString& text) {
            steps << QStringLiteral("xdotool type --delay 60 '%1'; sleep 0.3").arg(text);
            return *this;
        }
        Script& wait(double seconds) {
            steps << QStringLiteral("sleep %1").arg(seconds);
            return *this;
        }
        // The whole screen to $ZARN_SCREENSHOT_DIR/name when that is set, taken by the script
        // itself, while a box holds the window's loop.
        static QString screenshotStep(const char* name) {
            const QByteArray dir = qgetenv("ZARN_SCREENSHOT_DIR");
            if (dir.isEmpty()) return QStringLiteral("true");
            return QStringLiteral("import -window root '%1/%2'").arg(QString::fromLocal8Bit(dir), QLatin1String(name));
        }
        Script& screenshot(const char* name) {
            steps << screenshotStep(name);
            return *this;
        }
    };
    // `active`: the window the keys go to, when another than the main window has them.
    void run(const Script& s, QWidget* active = nullptr) {
        (active ? active : form_.get())->activateWindow();
        QApplication::processEvents();
        QProcess p;
        p.start(QStringLiteral("sh"), {QStringLiteral("-c"), s.steps.join(QStringLiteral("; "))});
        // A message box the script did not answer would hold the window's loop for good: once
        // the script has ended it is closed (as Esc would), and the test fails naming it.
        QStringList leftOpen;
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [&] {
            if (p.state() != QProcess::NotRunning) return;
            if (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                const auto* message = qobject_cast<QMessageBox*>(box);
                leftOpen << (message ? message->text() : box->windowTitle());
                box->reject();
            }
        });
        closer.start(500);
        // A finished process makes waitForFinished false again, so the state decides.
        while (p.state() != QProcess::NotRunning) {
            p.waitForFinished(20);
            QApplication::processEvents();
        }
        for (int i = 0; i < 20; ++i) QApplication::processEvents();
        EXPECT_TRUE(leftOpen.isEmpty()) << "left open: " << leftOpen.join(QStringLiteral(" | ")).toStdString();
    }

    // Page `page` of the drawing saved at the drawing's path, read as the material viewer
    // and the pole table read it (every page, group numbers and all).
    std::vector<ElementRecord> savedPage(int page) {
        PlotData plot;
        const PlotReadResult r = ReadPlotFile(drawing(), plot);
        EXPECT_TRUE(r.ok) << r.error.toStdString();
        if (!r.ok || int(plot.Pages.size()) <= page) return {};
        const ElementList& p = plot.Pages[std::size_t(page)];
        return std::vector<ElementRecord>(p.Items.begin() + 1, p.Items.begin() + 1 + p.Count);
    }
};

class FirstHourX11 : public LastDrawingWindow {
protected:
    void SetUp() override {
        if (qgetenv("ZARN_XDOTOOL").isEmpty()) GTEST_SKIP() << "run by the test command under Xvfb";
        // The seeding starts the application whose platform the check below reads.
        ASSERT_NO_FATAL_FAILURE(seededProgramFolder());
        ASSERT_EQ(QGuiApplication::platformName(), QLatin1String("xcb")) << "the X11 window tests need an X server";
    }
    void TearDown() override {
        LastDrawingWindow::TearDown();
        form_.reset();   // before the prompts it was made with
        editing_ = nullptr;
    }
    void startOn(std::vector<ElementRecord> records, QSize size = {1360, 740},
                 const std::function<void(Form1&)>& beforeStart = {}) {
        dialogs_.quiet = true;
        LastDrawingWindow::startOn(std::move(records), dialogs_, size, beforeStart);
        dialogs_.quiet = false;
        dialogs_.real.setParent(form_.get());
        dialogs_.texts.clear();
    }

    // The same on a page whose groups stay as written.
    void startOnPage(ElementList page) {
        dialogs_.quiet = true;
        LastDrawingWindow::startOnPage(std::move(page), dialogs_);
        dialogs_.quiet = false;
        dialogs_.real.setParent(form_.get());
        dialogs_.texts.clear();
    }

    XPrompts dialogs_;
};
