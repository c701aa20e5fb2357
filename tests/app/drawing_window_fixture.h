// The real main window on a new drawing made through its 新建 button, with the helpers the
// drawing tools' window tests share: palette and sub-tool buttons pressed with QTest, mouse
// strokes on the canvas at world points, the save through the 保存 button with the saved
// records read back from the file, and the check that a command left no ghost behind.
#pragma once

#include "common/element_record.h"
#include "common/vb_numeric.h"
#include "editing/canvas_input.h"
#include "editing/editing_state.h"
#include "model/geometry.h"
#include "window/canvas_panel.h"
#include "model/drawing_file.h"
#include "window/floating_panel.h"
#include "window/form1.h"
#include "window/swatch.h"
#include "support/window_fixture.h"

#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

class DrawingWindowTest : public WindowFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(openSeededWindow());
        ASSERT_NO_FATAL_FAILURE(openNewDrawing(drawingPath()));
        // The new drawing shows its settings panel; the user confirms them.
        for (QPushButton* b : form_->panel(22)->findChildren<QPushButton*>())
            if (b->text() == QStringLiteral("确认")) QTest::mouseClick(b, Qt::LeftButton);
        // The confirm shows the whole frame; these tests draw at zoom 6 in the sheet's top
        // left corner, where a user zooms in and scrolls back to.
        CanvasPanel* canvas = form_->Canvas;
        canvas->Combo1[0]->setCurrentIndex(canvas->Combo1[0]->findText(QStringLiteral("6")));
        canvas->Combo1_Click(0);
        canvas->HScroll1->setValue(0);
        canvas->VScroll1->setValue(0);
        // The pointer comes onto the canvas before any tool is used.
        send(QEvent::MouseMove, {20, 20}, Qt::NoButton, Qt::NoButton);
        send(QEvent::MouseMove, {40, 40}, Qt::NoButton, Qt::NoButton);
        prompts_.shown.clear();
    }
    // The pointer moves the window puts after a click are queued in the window system; they
    // are delivered while this window and its application still exist, or the next test's
    // application would start by delivering them to a pointer device that is gone.
    void TearDown() override {
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
    }
    QString drawingPath() const { return root_.filePath(QStringLiteral("施工图.tz")); }

    // Where a move to the pixel lands: moves keep to the cursor step grid.
    WorldPoint moved(QPoint pixel) const { return SnapToStep(world(pixel), editing_->state().StepSize); }
    // A press at a, moves along the way with the left button held, the release at b.
    void stroke(QPoint a, QPoint b, int steps = 8) {
        send(QEvent::MouseButtonPress, a, Qt::LeftButton, Qt::LeftButton);
        for (int k = 1; k <= steps; ++k) send(QEvent::MouseMove, a + (b - a) * k / steps, Qt::NoButton, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, b, Qt::LeftButton, Qt::NoButton);
    }
    void tap(QPoint p) { QTest::mouseClick(pic_, Qt::LeftButton, Qt::NoModifier, p); }
    void rightClick(QPoint p) { QTest::mouseClick(pic_, Qt::RightButton, Qt::NoModifier, p); }
    void finish(QPoint p) { doubleClick(p); }

    // A straight line with the lines tool (palette 2, sub-tool 0), dragged from a to b; a
    // line the drag left open is finished by a second drag at its end.
    void drawLine(QPoint a, QPoint b) {
        group(ToolGroupId::Lines);
        subTool(0);
        const int before = count();
        stroke(a, b);
        if (count() == before) stroke(b, b);
    }
    // A rectangle with the lines tool's sub-tool 1.
    void drawRectangle(QPoint a, QPoint b) {
        group(ToolGroupId::Lines);
        subTool(1);
        stroke(a, b);
    }
    void undo() { QTest::keyClick(pic_, Qt::Key_Z, Qt::ControlModifier); }
    // The pen's fill style chosen on the parameter panel: its fill swatch, then the preset.
    void fillStyle(int style) {
        QTest::mouseClick(form_->ParamPanel.shzp1[3], Qt::LeftButton);
        QTest::mouseClick(form_->ParamPanel.shzp2[std::size_t(style)], Qt::LeftButton);
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
    }

    // The canvas equals a repaint of the page: nothing of a band or ghost is left.
    void expectNoGhost() {
        const QImage now = canvasImage();
        form_->Canvas->RedrawPage();
        EXPECT_EQ(now, canvasImage()) << "a band or ghost is left on the canvas";
    }
    int darkPixels(QRect r) {
        const QImage img = canvasImage();
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) n += (img.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
        return n;
    }

    // 保存 (SCM1(2)) and the records of page 0 as the file holds them.
    ElementList saveAndRead() {
        QTest::mouseClick(form_->SCM1[2], Qt::LeftButton);
        return readSaved();
    }
    ElementList readSaved() {
        QFile f(drawingPath());
        if (!f.open(QIODevice::ReadOnly)) return {};
        DrawingContent content;
        const DrawingReadResult r = ReadDrawing(f.readAll(), content);
        EXPECT_EQ(r.error, 0);
        return content.pages.empty() ? ElementList{} : content.pages[0];
    }
};
