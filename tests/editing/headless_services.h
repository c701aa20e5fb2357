// What the editor asks of a window, answered without one: tests set the answers they need
// and read back what was asked. The library look-ups are the context's ProgramLibrary: a
// test that needs them points it at a program folder of its own.
#pragma once

#include "editing/editor_services.h"

#include <functional>
#include <vector>

struct HeadlessServices : EditorServices {
    bool drawing = true;                 // a drawing is open
    bool textEditor = false;
    QPoint pointer;                      // where the pointer is, in canvas pixels
    int canvasChanges = 0;
    std::vector<QPoint> pointerMoves;
    std::vector<int> pageTurns;
    int prints = 0, poleTables = 0;
    std::vector<std::pair<int, int>> scrolls;
    std::vector<int> zooms;
    std::vector<QString> libraryFolders;
    std::function<void(ElementRecord&)> measure;
    ImageSurface labelPreview{QSize(160, 60)};

    void canvasChanged() override { ++canvasChanges; }
    void putPointer(QPoint pixel, bool) override {
        pointer = pixel;
        pointerMoves.push_back(pixel);
    }
    void viewScrolled() override {}
    void scrollToPoint() override {}
    void setScrollValues(int h, int v) override { scrolls.emplace_back(h, v); }
    void setZoom(int zoom) override { zooms.push_back(zoom); }
    bool textEditorShown() override { return textEditor; }
    void hideTextEditor() override { textEditor = false; }
    bool drawingOpen() override { return drawing; }
    QPoint pointerPixel() override { return pointer; }
    void turnPage(int direction) override { pageTurns.push_back(direction); }
    void printPage() override { ++prints; }
    void startPoleTable() override { ++poleTables; }
    void measureText(ElementRecord& text) override {
        if (measure) measure(text);
    }
    void openPointLibrary(bool replace) override {
        libraryFolders.push_back(replace ? QStringLiteral("点/替换") : QStringLiteral("点/"));
    }
    void openAnnotationLibrary(int subTool) override {
        libraryFolders.push_back(subTool == 0 ? QStringLiteral("标注/其他标注/") : QStringLiteral("标注/平直标注/"));
    }
    void openElementLibrary() override { libraryFolders.push_back(QStringLiteral("元素/")); }
    void listTemplateFolders(const QString& root) override { libraryFolders.push_back(root); }
    void setUpElementTemplatePanel() override { libraryFolders.push_back(QStringLiteral("添加元素")); }
    void enterQuickTemplateMode() override { libraryFolders.push_back(QStringLiteral("自动/")); }
    Surface& Pic2() override { return labelPreview; }
};
