// The main window on a new drawing, driven as a user drives it: palette and sub-tool
// buttons clicked with QTest, the canvas pressed, dragged and clicked with mouse events,
// keys typed on the canvas, the drawing saved with the save button and read back from the
// file. Shared by the window tests of the points and edit tool groups.
#pragma once

#include "common/vb_numeric.h"
#include "editing/editing_state.h"
#include "editing/editor_panels.h"
#include "model/drawing_file.h"
#include "support/record_printers.h"
#include "window/floating_panel.h"
#include "model/geometry.h"
#include "model/page_store.h"
#include "support/drawing_bytes.h"
#include "support/window_fixture.h"

#include <QFile>
#include <QLineF>
#include <QApplication>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

class PointsEditWindow : public WindowFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(openSeededWindow());
        // A new drawing, named in the save box the new-drawing button opens.
        ASSERT_NO_FATAL_FAILURE(openNewDrawing(drawingPath()));
        prompts_.shown.clear();
    }
    QString drawingPath() const { return root_.filePath(QStringLiteral("点与编辑.tz")); }

    PainterState& painter() { return editing_->context().painter; }
    QString drawing_;   // the drawing opened last, when not the new one

    void snapButton() { QTest::mouseClick(form_->Command3[1], Qt::LeftButton); }
    bool snapButtonPressed() const { return form_->Command3[1]->property("backColor").toUInt() == kPressedColor; }
    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QTest::keyClick(pic_, k, m);
        QApplication::processEvents();
    }
    void undo() { key(Qt::Key_Z, Qt::ControlModifier); }
    void enter() { key(Qt::Key_Return); }
    // A drag as a hand makes it: the first moves are a pixel or two, so that a grip under
    // the press is still under the cursor when the drag starts.
    // `beforeRelease` looks at the window while the button is still down.
    void fineDrag(QPoint from, QPoint to, const std::function<void()>& beforeRelease = {}) {
        send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        const int steps = std::max(8, int(std::ceil(QLineF(from, to).length() / 2)));
        for (int k = 1; k <= steps; ++k) send(QEvent::MouseMove, from + (to - from) * k / steps, Qt::NoButton, Qt::LeftButton);
        if (beforeRelease) beforeRelease();
        send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    }
    // The two panels a new drawing opens over the canvas go away with a double-click on
    // their caption strip.
    void clearCanvas() {
        for (int i : {int(PanelId::Parameters), 22})
            if (FloatingPanel* p = form_->panel(i); p && p->isVisible())
                QTest::mouseDClick(p, Qt::LeftButton, Qt::NoModifier, QPoint(30, 8));
    }
    void clickAt(WorldPoint p) { click(px(p)); }
    void dragBetween(WorldPoint a, WorldPoint b) { drag(px(a), px(b)); }
    void doubleClickAt(WorldPoint p) { doubleClick(px(p)); }

    // A drawing with these records on its first page, written as the program writes one and
    // opened with the open button (the open drawing is not saved first).
    void openDrawingWith(std::vector<ElementRecord> records) {
        const QString path = root_.filePath(QStringLiteral("打开的图.tz"));
        for (ElementRecord& r : records) {
            // A composite's head spans its members: the test gives it.
            if (r.Kind < ElementKind::TemplateHead) r.Box = ComputeElementBox(r, DocumentState{}.SheetExtent);
        }
        ASSERT_TRUE(WriteOnePageDrawing(path, records, DrawingSettings{}, QString()));
        prompts_.answers.push_back(Answer::No);
        ASSERT_NO_FATAL_FAILURE(openWithButton(path));
        ASSERT_EQ(count(), int(records.size()));
        drawing_ = path;
    }

    // The save button, then page 0 of the saved file. Saving leaves the palette on the
    // select tool, as the save button does.
    std::vector<ElementRecord> saved() {
        QTest::mouseClick(form_->SCM1[2], Qt::LeftButton);
        return readDrawing(drawing_.isEmpty() ? drawingPath() : drawing_);
    }
    std::vector<ElementRecord> onPage() const {
        return std::vector<ElementRecord>(page().Items.begin() + 1, page().Items.begin() + 1 + count());
    }

    QRgb pixel(WorldPoint p) { return canvasImage().pixel(px(p)) & 0xFFFFFF; }
    // The canvas equals a fresh repaint: no ghost, grip or band is left.
    bool onlyThePageShown() {
        const QImage now = canvasImage();
        form_->Canvas->RedrawPage();
        return now == canvasImage();
    }
};
