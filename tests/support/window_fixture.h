// A base for tests that drive the real main window: a fresh program folder seeded from the
// repository's data/ tree in a temporary directory, settings kept in another one, the window
// started on it with its editor, and the mouse and screenshot helpers those tests share. Every test starts from the same clean folder, so no
// test sees what another one saved, and the library database is left out on purpose: the
// installer builds it, and each test chooses whether it exists.
// Header-only because the support library links only zarn_common; include it only from test
// programs that link zarn_app.
#pragma once

#include "common/app_paths.h"
#include "app/editor_binding.h"
#include "app/zarn_program.h"
#include "window/canvas_panel.h"
#include "model/drawing_file.h"
#include "model/geometry.h"
#include "window/form1.h"
#include "window/zarn_context.h"
#include "support/drawing_bytes.h"
#include "support/scripted_prompts.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QInputMethodEvent>
#include <QMouseEvent>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

// Types text into a box as the keyboard does: ASCII by key presses, Chinese as the input
// method commits it (a key event cannot carry it).
inline void typeText(QWidget* box, const QString& text) {
    for (const QChar ch : text) {
        if (ch.unicode() < 0x80) {
            QTest::keyClick(box, char(ch.unicode()));
        } else {
            QInputMethodEvent commit;
            commit.setCommitString(QString(ch));
            QCoreApplication::sendEvent(box, &commit);
        }
    }
    QApplication::processEvents();
}

class WindowFixture : public ::testing::Test {
protected:
    // The first page of the drawing saved at `path`, as the program reads it back.
    static std::vector<ElementRecord> readDrawing(const QString& path) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) {
            ADD_FAILURE() << "no saved drawing";
            return {};
        }
        DrawingContent content;
        const DrawingReadResult r = ReadDrawing(f.readAll(), content);
        EXPECT_EQ(r.error, 0) << r.diagnostic.toStdString();
        if (r.error != 0 || content.pages.empty()) return {};
        const ElementList& p = content.pages[0];
        return std::vector<ElementRecord>(p.Items.begin() + 1, p.Items.begin() + 1 + p.Count);
    }
    // The application object, the settings folder and an empty program folder; a test that
    // puts its own files there first calls seedProgramFolder() afterwards.
    void makeProgramFolder() {
        if (!QApplication::instance()) app_ = std::make_unique<QApplication>(argc_, argv_);
        qputenv("ZARN_CONFIG_DIR", config_.path().toLocal8Bit());
        appDir_ = root_.filePath(QStringLiteral("prog"));
        QDir().mkpath(appDir_);
    }
    // Copies the shipped data in without the built library (seeding keeps files already there).
    void seedProgramFolder() {
        ASSERT_TRUE(seedAppDir(QStringLiteral(ZARN_SOURCE_DATA_DIR), appDir_).isEmpty());
        QFile::remove(path("常用材料库/通用.pck"));
    }
    // Both steps, for tests that need nothing of their own in the folder.
    void seededProgramFolder() {
        makeProgramFolder();
        seedProgramFolder();
    }

    // The context and the main window with its editor through Form1_Load, not shown, built
    // as the program builds them; `beforeStart` runs once the window exists, to set the
    // hooks Form1_Initialize already uses.
    void startWindow(const std::function<void(Form1&)>& beforeStart = {}) { startWindowOn(prompts_, beforeStart); }
    // The same on other prompts than the scripted ones (a test that answers boxes through X).
    void startWindowOn(Prompts& prompts, const std::function<void(Form1&)>& beforeStart = {}) {
        ZarnProgram zarn = StartZarn(appDir_, prompts, beforeStart, {}, std::move(addedGroups_));
        zarn_ = std::move(zarn.context);
        form_ = std::move(zarn.window);
        editing_ = zarn.editor;
    }
    // The seeded folder and the window shown on it: where most window tests start.
    void openSeededWindow() {
        ASSERT_NO_FATAL_FAILURE(seededProgramFolder());
        openWindow();
    }
    // The same with `drawing` as the file the window works on, as though opened; nothing is
    // written there before the test saves.
    void openSeededWindowOn(const QString& drawing) {
        ASSERT_NO_FATAL_FAILURE(seededProgramFolder());
        openWindow([this, drawing] { zarn_->Files.FileToOpen = drawing; });
    }
    // The started window shown at a fixed size; the start-up messages are dropped.
    // `beforeShow` runs before it is shown.
    void openWindow(const std::function<void()>& beforeShow = {}) {
        startWindow();
        prompts_.shown.clear();
        if (beforeShow) beforeShow();
        // The canvas as wide as a 1280-pixel window's without the panel column beside it;
        // under the X server no wider than its screen, as a user sees it.
        int width = 1280 + form_->PanelSide->width();
        if (QGuiApplication::platformName() == QLatin1String("xcb"))
            width = std::min(width, QGuiApplication::primaryScreen()->availableGeometry().width());
        form_->resize(width, 900);
        form_->show();
        QApplication::processEvents();
        pic_ = form_->Canvas->canvas();
    }

    QString path(const char* relative) const { return QDir(appDir_).filePath(QString::fromUtf8(relative)); }
    // A one-page drawing file at root/relative (its folder made), as the program writes one:
    // these records, each its own group, with these settings.
    QString writeDrawing(const QString& relative, std::vector<ElementRecord> records, const DrawingSettings& settings = {}) {
        for (std::size_t i = 0; i < records.size(); ++i) records[i].GroupNo = std::int16_t(i);
        const QString path = root_.filePath(relative);
        QDir().mkpath(QFileInfo(path).path());
        EXPECT_TRUE(WriteOnePageDrawing(path, records, settings));
        return path;
    }

    // 新建 (SCM1(0)) with `drawing` answered in its save box: the window's drawing is then
    // that new file.
    void openNewDrawing(const QString& drawing) {
        prompts_.files.push_back(drawing);
        QTest::mouseClick(form_->SCM1[0], Qt::LeftButton);
        QApplication::processEvents();
        ASSERT_EQ(zarn_->Files.FileToOpen, drawing) << prompts_.texts().join(u'|').toStdString();
    }
    // 开 (SCM1(1)) with `drawing` answered in its file box. A test whose window holds a
    // drawing queues the answer to the question whether to save it first.
    void openWithButton(const QString& drawing) {
        prompts_.files.push_back(drawing);
        QTest::mouseClick(form_->SCM1[1], Qt::LeftButton);
        QApplication::processEvents();
        ASSERT_EQ(zarn_->Files.FileToOpen, drawing) << prompts_.texts().join(u'|').toStdString();
    }

    // A palette group (srb1) and a sub-tool button (SRB3), pressed as a user presses them.
    void group(int g) { QTest::mouseClick(form_->srb1[std::size_t(g)], Qt::LeftButton); }
    void subTool(int s) { QTest::mouseClick(form_->SRB3[std::size_t(s)], Qt::LeftButton); }

    // The editor's state and the records of the drawing's first page, as the window holds them.
    EditingState& ed() { return editing_->state(); }
    DocumentState& doc() { return zarn_->Doc; }
    const ElementList& page() const { return zarn_->Doc.PageElements; }
    int count() const { return zarn_->Doc.PageCounts[0]; }
    const ElementRecord& rec(int i) const { return zarn_->Doc.PageElements[i]; }
    const ElementRecord& last() const { return rec(count()); }

    // Canvas pixels of a world point, and the world point a canvas pixel shows (the canvas
    // rounds the event point the same way).
    QPoint px(WorldPoint p) const { return zarn_->View.transform().toPixel(p); }
    WorldPoint world(QPoint p) const {
        const ViewState& v = zarn_->View;
        return {roundToLong(v.Window.Left + p.x() * double(v.UnitsPerPixelX)),
                roundToLong(v.Window.Top - p.y() * double(v.UnitsPerPixelY))};
    }

    // Mouse events straight to the canvas, each followed by the events it queues.
    void send(QEvent::Type type, QPoint px, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent e(type, QPointF(px), QPointF(pic_->mapToGlobal(px)), button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(pic_, &e);
        QApplication::processEvents();
    }
    void drag(QPoint from, QPoint to) {
        send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        for (int k = 1; k <= 8; ++k) send(QEvent::MouseMove, from + (to - from) * k / 8, Qt::NoButton, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    }
    void click(QPoint at) {
        send(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    }
    void doubleClick(QPoint at) {
        send(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
        send(QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    }

    // The window to $ZARN_SCREENSHOT_DIR/name when that is set; under X11 also the whole
    // screen, to catch what the window's own grab cannot (pointer, other windows).
    void shoot(const char* name) {
        const QByteArray dir = qgetenv("ZARN_SCREENSHOT_DIR");
        if (dir.isEmpty()) return;
        const QString file = QString::fromLocal8Bit(dir) + QLatin1Char('/') + QLatin1String(name);
        pic_->update();
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
        form_->grab().save(file);
        if (QGuiApplication::platformName() == QLatin1String("xcb"))
            QProcess::execute(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"),
                                                         QString(file).replace(QStringLiteral(".png"), QStringLiteral("-root.png"))});
    }
    QImage canvasImage() { return form_->Canvas->surface().constImage().copy(); }

    int argc_ = 1;
    char arg0_[8] = "zarn";
    char* argv_[2] = {arg0_, nullptr};
    std::unique_ptr<QApplication> app_;
    QTemporaryDir root_, config_;
    QString appDir_;
    ScriptedPrompts prompts_;
    // Tool groups a test adds beside the program's own: they stand on the palette after them.
    std::vector<GroupDescriptor> addedGroups_;
    std::unique_ptr<ZarnContext> zarn_;
    std::unique_ptr<Form1> form_;
    EditorBinding* editing_ = nullptr;   // owned by form_
    CanvasWidget* pic_ = nullptr;
};
