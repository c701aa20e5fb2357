// A headless editor around a temporary program folder: document, page folder, file state,
// scripted prompts and a view that records what the window would have been told.
#pragma once

#include "model/file_commands.h"
#include "model/page_store.h"
#include "support/scripted_prompts.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

struct RecordingView final : FileCommandView {
    QStringList captions;
    // What the window's repaint may do as an opened drawing is shown (its page check).
    std::function<void()> repainted;
    int busy = 0;
    std::vector<int> zoomEntries;
    QStringList diagnostics;
    void updateCaptions(const RecentCaptions& c) override { captions = c.menuItems; captions << c.windowCaption; }
    void setBusy(bool on) override { busy += on ? 1 : 0; }
    void selectZoomEntry(int e) override { zoomEntries.push_back(e); }
    void showOpenDiagnostic(const QString& d) override { diagnostics << d; }
    void applyDrawingSettings(const DrawingSettings&) override {
        if (repainted) repainted();
    }
    void redrawPage() override {
        if (repainted) repainted();
    }
};

inline ElementRecord lineRecord(int x0, int y0, int x1, int y1) {
    ElementRecord r;
    r.Kind = ElementKind::Line;
    r.LineWidth = 1;
    r.Points = {{x0, y0}, {x0, y0}, {x1, y1}};
    r.Box = {std::min(x0, x1), std::max(y0, y1), std::max(x0, x1), std::min(y0, y1)};
    return r;
}

inline ElementRecord textRecord(const QString& text, int x, int y) {
    ElementRecord r;
    r.Kind = ElementKind::Text;
    r.Text = text;
    r.AuxValue = QStringLiteral("宋体");
    r.setPointCount(9);
    for (int k = 0; k <= 9; ++k) r.Points[size_t(k)] = {x + 100 * k, y};
    r.Box = {x, y + 300, x + 900, y};
    return r;
}

inline QByteArray readBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline bool writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

inline QList<QByteArray> lines(const QByteArray& bytes) { return bytes.split('\n'); }

class DrawingFixture : public ::testing::Test {
protected:
    QTemporaryDir dir;
    DocumentState doc;
    FileState files;
    ScriptedPrompts prompts;
    RecordingView view;
    FileSession session{doc, files, prompts, view};
    PageFolderClaim claim;

    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        files.AppDir = dir.path();
        files.Today = [] { return QDate(2024, 3, 5); };
        QDir().mkpath(dir.filePath(QStringLiteral("dell")));
        claim = ClaimPageFolder(dir.path());
        ASSERT_TRUE(claim.valid());
        doc.PageFolder = claim.folder;
    }

    QString drawingPath(const QString& name) const { return dir.filePath(QStringLiteral("图纸/") + name); }

    void addToPage(const ElementRecord& r) {
        doc.WorkElement = r;
        AddElementToPage(doc);
    }

    // A new drawing at path with the given records per page, saved. Pages after the first are
    // made by the page turn, as the user makes them.
    void makeDrawing(const QString& path, const std::vector<std::vector<ElementRecord>>& pages) {
        // Only a drawing changed since its save is offered to be saved first.
        if (!files.FileToOpen.isEmpty() && doc.Modified) prompts.answers.push_back(Answer::No);
        prompts.files.push_back(path);
        NEW_FILE(session);
        ASSERT_EQ(files.FileToOpen, path) << prompts.texts().join(QLatin1Char('|')).toStdString();
        for (size_t p = 0; p < pages.size(); ++p) {
            if (p > 0) {
                ASSERT_EQ(fanye(doc, 1).outcome, PageTurnOutcome::NewPage);
            }
            for (const ElementRecord& r : pages[p]) addToPage(r);
        }
        int result = 0;
        SAVE_FILL(session, result);
        ASSERT_EQ(result, 0) << prompts.texts().join(QLatin1Char('|')).toStdString();
    }
};
