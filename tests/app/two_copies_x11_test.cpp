// Invariant: no copy of Zarn loses what another saved, and a drawing reopened at the start
// keeps the drawing as it was read. A second copy (from another program folder) that opens a
// drawing the first has open is told so and opens it read-only, and its 存 leaves the file as
// the first copy saved it; once the first copy is killed, the drawing opens for editing again.
// A save asks before it replaces a drawing changed on disk since it was opened or saved, and
// "否" keeps the file on disk. When the start-up reopens the last drawing and the page check
// takes damaged records off it, two saves leave the drawing as read in the ".bak". The real
// Zarn program is started as users start it, and every box is answered with the X server's
// own keys under Xvfb.
#include "first_hour_window_fixture.h"
#include "x11_script.h"

#include "editing/editing_state.h"
#include "model/drawing_claim.h"
#include "model/file_commands.h"
#include "model/recent_files.h"
#include "support/drawing_bytes.h"
#include "support/shape_records.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QProcessEnvironment>
#include <QThread>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <memory>

namespace {

// A screenshot of the whole screen (other programs' windows too) when $ZARN_SCREENSHOT_DIR is set.
void shootScreen(const char* name) {
    const QByteArray dir = qgetenv("ZARN_SCREENSHOT_DIR");
    if (dir.isEmpty()) return;
    QProcess::execute(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"),
                                                QString::fromLocal8Bit(dir) + QLatin1Char('/') + QLatin1String(name)});
}

class ZarnCopies : public WindowFixture {
protected:
    void SetUp() override {
        if (qgetenv("ZARN_XDOTOOL").isEmpty()) GTEST_SKIP() << "run by the test command under Xvfb";
        // The seeding starts the application whose platform the check below reads.
        ASSERT_NO_FATAL_FAILURE(seededProgramFolder());
        ASSERT_EQ(QGuiApplication::platformName(), QLatin1String("xcb")) << "these tests need an X server";
        zarn_binary_ = QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath()).absolutePath() +
                       QStringLiteral("/../apps/Zarn");
        ASSERT_TRUE(QFileInfo(zarn_binary_).isExecutable()) << "build the Zarn target to run this test";
    }
    void TearDown() override {
        for (auto& p : programs_) {
            if (p->state() == QProcess::NotRunning) continue;
            p->kill();
            p->waitForFinished();
        }
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
        form_.reset();   // before the prompts it was made with
        editing_ = nullptr;
    }


    // The Zarn program started as a user starts it, on a program folder of its own whose
    // recent list names `drawing`, so that the start reopens it.
    QProcess& startZarn(const QString& folderName, const QString& drawing) {
        const QString home = root_.filePath(folderName);
        QDir().mkpath(home);
        EXPECT_TRUE(WriteRecentList(RecentFileList{drawing, {}, {}, {}}, home));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ZARN_HOME"), home);
        env.insert(QStringLiteral("ZARN_DATA"), QStringLiteral(ZARN_SOURCE_DATA_DIR));
        env.insert(QStringLiteral("ZARN_CONFIG_DIR"), root_.filePath(folderName + QStringLiteral("-settings")));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        programs_.push_back(std::make_unique<QProcess>());
        QProcess& p = *programs_.back();
        p.setProcessEnvironment(env);
        p.start(zarn_binary_, {});
        EXPECT_TRUE(p.waitForStarted());
        return p;
    }

    // The visible window of process p whose title holds `title`, once it is there; empty
    // when none came within a minute or the process ended.
    static QString windowOf(QProcess& p, const QString& title) {
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 60000 && p.state() == QProcess::Running) {
            for (const QString& id : XScript::query({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                                                     QString::number(p.processId())}))
                if (XScript::query({QStringLiteral("getwindowname"), id}).value(0).contains(title)) return id;
            QApplication::processEvents();
            QThread::msleep(200);
        }
        return {};
    }

    // Waits (handling this window's events) until done() or a minute has passed.
    static bool waitFor(const std::function<bool()>& done) {
        QElapsedTimer waited;
        waited.start();
        while (!done() && waited.elapsed() < 60000) {
            QApplication::processEvents();
            QThread::msleep(100);
        }
        return done();
    }

    // This process's own main window, started with real boxes and no drawing, at the top
    // left of the screen, above the other program's.
    void startOwnWindow() {
        dialogs_.quiet = true;
        ZarnProgram zarn = StartZarn(appDir_, dialogs_);
        zarn_ = std::move(zarn.context);
        form_ = std::move(zarn.window);
        editing_ = zarn.editor;
        dialogs_.quiet = false;
        dialogs_.real.setParent(form_.get());
        dialogs_.texts.clear();
        form_->move(0, 0);
        form_->resize(1360, 740);
        form_->show();
        form_->activateWindow();
        for (int i = 0; i < 10; ++i) QApplication::processEvents();
        pic_ = form_->Canvas->canvas();
    }

    // Runs the script in this window; a box of this window the script left open is closed
    // once the script has ended, and the test fails naming it.
    void run(XScript& x) {
        if (form_) {
            form_->activateWindow();
            QApplication::processEvents();
        }
        QStringList leftOpen;
        bool ended = false;
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [&] {
            if (!ended) return;
            if (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                const auto* message = qobject_cast<QMessageBox*>(box);
                leftOpen << (message ? message->text() : box->windowTitle());
                box->reject();
            }
        });
        closer.start(500);
        x.run();
        ended = true;
        for (int i = 0; i < 20; ++i) QApplication::processEvents();
        EXPECT_TRUE(leftOpen.isEmpty()) << "left open: " << leftOpen.join(QStringLiteral(" | ")).toStdString();
    }

    // A line drawn with the lines tool across the canvas at world height y.
    void drawLine(int y) {
        XScript x;
        x.click(form_->srb1[ToolGroupId::Lines]);
        const auto at = [this](WorldPoint w) { return pic_->mapToGlobal(zarn_->View.transform().toPixel(w)); };
        x.drag(at({14000, y}), at({24000, y}));
        run(x);
    }

    // The 文件 menu's 保存 of another program's main window, chosen with its keys.
    static void saveThroughMenu(XScript& x, const QString& window) {
        x.focus(window);
        x.key(QStringLiteral("alt+f"));
        x.pause(0.5);
        x.key(QStringLiteral("Down"));
        x.key(QStringLiteral("Down"));
        x.key(QStringLiteral("Return"));
        x.pause(1);
    }

    int pageCount() const { return zarn_->Doc.PageCounts[std::size_t(zarn_->Doc.CurrentPage)]; }

    QString zarn_binary_;
    XPrompts dialogs_;
    std::vector<std::unique_ptr<QProcess>> programs_;
};

TEST_F(ZarnCopies, ASecondCopyOpensTheDrawingReadOnlyUntilTheFirstIsKilledUnderX11) {
    const QString drawing = writeDrawing(QStringLiteral("工程/线路.tz"), {shapes::boxedLine({10000, 110000}, {30000, 110000}, 20),
                                                                       shapes::boxedLine({10000, 100000}, {30000, 100000}, 20)});
    const QByteArray asWritten = FileBytes(drawing);
    // The first copy, from a program folder of its own, reopens the drawing at its start.
    QProcess& first = startZarn(QStringLiteral("第一个"), drawing);
    const QString firstWindow = windowOf(first, QStringLiteral("设计绘图系统"));
    ASSERT_FALSE(firstWindow.isEmpty()) << "the first copy shows its window";
    EXPECT_TRUE(QFileInfo::exists(DrawingClaimPath(drawing))) << "the claim lies beside the drawing";

    // This copy opens it with 开: it is told, and the drawing is open read-only.
    ASSERT_NO_FATAL_FAILURE(startOwnWindow());
    {
        dialogs_.files.push_back(drawing);
        XScript x;
        x.click(form_->SCM1[1]);
        x.pause(1);
        x.key(QStringLiteral("Return"));
        run(x);
    }
    ASSERT_EQ(zarn_->Files.FileToOpen, drawing);
    const QString told = dialogs_.texts.join(QLatin1Char('|'));
    EXPECT_TRUE(told.contains(QStringLiteral("已在另一个正在运行的绘图程序中打开"))) << told.toStdString();
    EXPECT_TRUE(form_->windowTitle().endsWith(QStringLiteral("(只读)"))) << form_->windowTitle().toStdString();
    shoot("two-copies-01-read-only.png");

    // A line drawn and 存: refused with a box, the file as the first copy has it.
    drawLine(105000);
    ASSERT_EQ(pageCount(), 3);
    {
        XScript x;
        x.click(form_->SCM1[2]);
        x.pause(1);
        x.key(QStringLiteral("Return"));
        run(x);
    }
    EXPECT_EQ(form_->Label22->text(), QStringLiteral("只读打开的图纸没有存盘"));
    EXPECT_TRUE(dialogs_.texts.last().contains(QStringLiteral("以只读方式打开"))) << dialogs_.texts.last().toStdString();
    EXPECT_EQ(FileBytes(drawing), asWritten);
    EXPECT_FALSE(QFileInfo::exists(BackupPath(drawing)));

    // The first copy saves as it always could: no question, its drawing on disk.
    {
        XScript x;
        saveThroughMenu(x, firstWindow);
        run(x);
    }
    ASSERT_TRUE(waitFor([&] { return QFileInfo::exists(BackupPath(drawing)); })) << "the first copy saved";
    shootScreen("two-copies-02-first-saved-root.png");
    EXPECT_EQ(readDrawing(drawing).size(), 2u);
    EXPECT_EQ(FileBytes(BackupPath(drawing)), asWritten);
    const QByteArray firstSaved = FileBytes(drawing);

    // The first copy is killed; its claim does not outlive it. Opened again (the save
    // question answered 否), the drawing is this copy's to edit and save.
    first.kill();
    first.waitForFinished();
    {
        dialogs_.files.push_back(drawing);
        XScript x;
        x.click(form_->SCM1[1]);
        x.pause(1);
        x.key(QStringLiteral("n"));
        x.pause(1);
        run(x);
    }
    EXPECT_TRUE(dialogs_.texts.contains(QStringLiteral("是否保存对当前工程的修改？")));
    EXPECT_FALSE(form_->windowTitle().contains(QStringLiteral("只读"))) << form_->windowTitle().toStdString();
    EXPECT_EQ(FileBytes(drawing), firstSaved) << "answering 否 saved nothing";
    drawLine(105000);
    {
        XScript x;
        x.click(form_->SCM1[2]);
        run(x);
    }
    EXPECT_EQ(form_->Label22->text(), QStringLiteral("工程保存成功"));
    EXPECT_EQ(readDrawing(drawing).size(), 3u);
    shoot("two-copies-03-saved-after-kill.png");
}

TEST_F(ZarnCopies, ASaveAsksBeforeReplacingADrawingChangedOnDiskUnderX11) {
    const QString drawing = writeDrawing(QStringLiteral("工程/改动.tz"), {shapes::boxedLine({10000, 110000}, {30000, 110000}, 20)});
    ASSERT_NO_FATAL_FAILURE(startOwnWindow());
    {
        dialogs_.files.push_back(drawing);
        XScript x;
        x.click(form_->SCM1[1]);
        run(x);
    }
    ASSERT_EQ(zarn_->Files.FileToOpen, drawing);
    drawLine(105000);
    ASSERT_EQ(pageCount(), 2);
    // Another program puts its own drawing in the file's place.
    const QString theirs = writeDrawing(QStringLiteral("工程/别人的.tz"), {shapes::boxedLine({10000, 80000}, {30000, 80000}, 20),
                                                                         shapes::boxedLine({10000, 70000}, {30000, 70000}, 20),
                                                                         shapes::boxedLine({10000, 60000}, {30000, 60000}, 20)});
    const QByteArray otherBytes = FileBytes(theirs);
    ASSERT_TRUE(QFile::remove(drawing));
    ASSERT_TRUE(QFile::rename(theirs, drawing));

    // 存, and 否 in the box: nothing is written.
    {
        XScript x;
        x.click(form_->SCM1[2]);
        x.pause(1);
        x.key(QStringLiteral("n"));
        run(x);
    }
    EXPECT_TRUE(dialogs_.texts.last().contains(QStringLiteral("已被修改"))) << dialogs_.texts.last().toStdString();
    EXPECT_EQ(form_->Label22->text(), QStringLiteral("没有存盘,磁盘上的图纸保持不变"));
    EXPECT_EQ(FileBytes(drawing), otherBytes);
    // 存, and 是: this copy's drawing, the other in the ".bak"; the next 存 asks nothing.
    {
        XScript x;
        x.click(form_->SCM1[2]);
        x.pause(1);
        x.key(QStringLiteral("Return"));
        run(x);
    }
    EXPECT_EQ(form_->Label22->text(), QStringLiteral("工程保存成功"));
    EXPECT_EQ(readDrawing(drawing).size(), 2u);
    EXPECT_EQ(FileBytes(BackupPath(drawing)), otherBytes);
    const qsizetype asked = dialogs_.texts.size();
    {
        XScript x;
        x.click(form_->SCM1[2]);
        run(x);
    }
    EXPECT_EQ(dialogs_.texts.size(), asked);
    EXPECT_EQ(form_->Label22->text(), QStringLiteral("工程保存成功"));
}

TEST_F(ZarnCopies, ADrawingReopenedAtTheStartKeepsTheDrawingAsReadThroughTwoSavesUnderX11) {
    // Lines of one point cannot be drawn: the painter marks them and the check takes them off.
    std::vector<ElementRecord> records;
    for (int i = 0; i < 12; ++i) {
        ElementRecord r = shapes::boxedLine({10000, 110000 - 2000 * i}, {30000, 110000 - 2000 * i}, 20);
        if (i % 3 == 1) r.Points.resize(2);
        records.push_back(r);
    }
    const QString drawing = writeDrawing(QStringLiteral("工程/损坏.tz"), records);
    const QByteArray asRead = FileBytes(drawing);
    QProcess& zarn = startZarn(QStringLiteral("程序"), drawing);
    const QString box = windowOf(zarn, QStringLiteral("检查修改错误"));
    ASSERT_FALSE(box.isEmpty()) << "the start says what the check removed";
    shootScreen("two-copies-04-start-check-root.png");
    {
        XScript x;
        x.focus(box);
        x.key(QStringLiteral("Return"));
        run(x);
    }
    const QString window = windowOf(zarn, QStringLiteral("设计绘图系统"));
    ASSERT_FALSE(window.isEmpty());
    // Two saves through the 文件 menu.
    for (int save = 0; save < 2; ++save) {
        const DiskStamp before = StampOfFile(drawing);
        XScript x;
        saveThroughMenu(x, window);
        run(x);
        ASSERT_TRUE(waitFor([&] { return StampOfFile(drawing) != before; })) << "save " << save + 1;
    }
    shootScreen("two-copies-05-start-saved-root.png");
    const std::size_t saved = readDrawing(drawing).size();
    EXPECT_LT(saved, records.size()) << "the drawing holds what survived the check";
    EXPECT_GE(saved, 8u) << "only damaged records went";
    EXPECT_EQ(FileBytes(BackupPath(drawing)), asRead) << "the .bak holds the drawing as it was read";
}

}  // namespace
