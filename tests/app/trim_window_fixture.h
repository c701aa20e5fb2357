// The main window with a prepared drawing opened through its own open button, the trim
// tool group chosen from the palette, clicks at world points, and the drawing saved through
// the save button and read back from the file. The prepared drawing is written beforehand by
// a session of its own in a folder of its own, as a drawing made earlier would be.
#pragma once

#include "editing/editing_state.h"
#include "model/file_commands.h"
#include "model/page_store.h"
#include "support/record_printers.h"
#include "support/shape_records.h"
#include "support/window_fixture.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <vector>

class TrimWindowFixture : public WindowFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(seededProgramFolder());
        ASSERT_TRUE(prepared_.isValid());
        openWindow();
    }

    static ElementRecord line(WorldPoint a, WorldPoint b) { return shapes::line(a, b, 20); }
    static ElementRecord polyline(std::vector<WorldPoint> pts) { return shapes::polyline(std::move(pts), 20); }
    static ElementRecord box(WorldPoint a, WorldPoint b) { return shapes::box(a, b, 20); }
    static ElementRecord circle(WorldPoint c, int r) { return shapes::circle(c, r, 20); }
    static ElementRecord arc(WorldPoint c, int r, WorldPoint start, WorldPoint end) {
        return shapes::arc(c, r, start, end, 20);
    }
    static ElementRecord ellipse(WorldPoint c, int a, int b) {
        // The centre, then the upper half and the lower half as two four-point curves that
        // share the right end: left, two control points above, right, two below, left again.
        const int k = b * 4 / 3;
        ElementRecord e = circle(c, a);
        e.Kind = ElementKind::Ellipse;
        e.Points = {c, {c.X - a, c.Y}, {c.X - a, c.Y + k}, {c.X + a, c.Y + k}, {c.X + a, c.Y},
                    {c.X + a, c.Y - k}, {c.X - a, c.Y - k}, {c.X - a, c.Y}};
        return e;
    }

    // A one-page drawing holding `records`, saved as `name` in the prepared folder.
    QString prepareDrawing(const QString& name, const std::vector<ElementRecord>& records) {
        const QString folder = prepared_.filePath(name);
        QDir().mkpath(folder + QStringLiteral("/dell"));
        DocumentState doc;
        FileState files;
        files.AppDir = folder;
        ScriptedPrompts prompts;
        FileCommandView view;
        FileSession session{doc, files, prompts, view};
        PageFolderClaim claim = ClaimPageFolder(folder);
        doc.PageFolder = claim.folder;
        const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".tz");
        prompts.files.push_back(path);
        NEW_FILE(session);
        for (const ElementRecord& r : records) {
            doc.WorkElement = r;
            AddElementToPage(doc);
        }
        int result = 0;
        SAVE_FILL(session, result);
        return result == 0 && files.FileToOpen == path ? path : QString();
    }

    // Opens a drawing with the project button 打开工程 and its file box.
    void openThroughWindow(const QString& path) {
        ASSERT_FALSE(path.isEmpty()) << "the prepared drawing was not written";
        ASSERT_NO_FATAL_FAILURE(openWithButton(path));
        prompts_.shown.clear();
    }
    void openPrepared(const QString& name, const std::vector<ElementRecord>& records) {
        ASSERT_NO_FATAL_FAILURE(openThroughWindow(prepareDrawing(name, records)));
    }

    // The palette's trim group and one of its sub-tool buttons.
    void chooseTrim(int sub) {
        group(ToolGroupId::Trim);
        subTool(sub);
        ASSERT_EQ(ed().ToolGroup, ToolGroupId::Trim);
        ASSERT_EQ(ed().SubTool, sub);
    }

    // A click at a world point, followed by the move without a button the window posts.
    void clickAt(WorldPoint p) {
        EXPECT_TRUE(pic_->rect().contains(px(p))) << "a click the user can make: on the canvas shown";
        click(px(p));
    }
    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(pic_, k, m); }
    void undoKey() { key(Qt::Key_Z, Qt::ControlModifier); }

    // The zoom list of the window at the entry showing `zoom` times, the view centred on `centre`.
    void zoomTo(const QString& entry) {
        QComboBox* zoom = form_->Canvas->Combo1[0];
        const int i = zoom->findText(entry);
        ASSERT_GE(i, 0) << entry.toStdString();
        zoom->setCurrentIndex(i);
        QApplication::processEvents();
    }

    // Saves with the project button 保存工程 and reads page 0's records back from the file.
    std::vector<ElementRecord> saveAndRead() {
        QTest::mouseClick(form_->SCM1[2], Qt::LeftButton);
        QFile f(zarn_->Files.FileToOpen);
        if (!f.open(QIODevice::ReadOnly)) return {};
        DrawingContent content;
        const DrawingReadResult read = ReadDrawing(f.readAll(), content);
        if (read.error != 0 || content.pages.empty()) return {};
        const ElementList& page = content.pages[0];
        return {page.Items.begin() + 1, page.Items.begin() + 1 + page.Count};
    }
    std::vector<ElementRecord> page() const {
        const DocumentState& d = zarn_->Doc;
        return {d.PageElements.Items.begin() + 1, d.PageElements.Items.begin() + 1 + d.PageCounts[0]};
    }
    QRgb pixel(WorldPoint p) { return canvasImage().pixel(px(p)) & 0xFFFFFF; }

    QTemporaryDir prepared_;
};
