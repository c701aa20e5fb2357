// The main window on a new drawing, driven as a user drives it for the text tools: palette
// and sub-tool buttons clicked with QTest, the canvas clicked and dragged with mouse events,
// text typed into the in-canvas editor and the panels' boxes, keys on the canvas, the
// drawing saved with the save button and read back from the file, or opened with the open
// button. Shared by the window tests of the text tools.
#pragma once

#include "app/editor_binding.h"
#include "common/gbk.h"
#include "common/vb_numeric.h"
#include "editing/editing_state.h"
#include "editing/editor_panels.h"
#include "model/drawing_file.h"
#include "support/record_printers.h"
#include "support/shape_records.h"
#include "window/floating_panel.h"
#include "model/geometry.h"
#include "window/in_canvas_text_box.h"
#include "model/page_store.h"
#include "support/drawing_bytes.h"
#include "support/window_fixture.h"
#include "editing/text_element.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

class TextWindow : public WindowFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(seededProgramFolder());
        ASSERT_NO_FATAL_FAILURE(beforeOpen());
        openWindow();
        // The window has the keys, as the one a user works in (under X too).
        form_->activateWindow();
        (void)QTest::qWaitForWindowActive(form_.get(), 2000);
        // A new drawing, named in the save box the new-drawing button opens.
        ASSERT_NO_FATAL_FAILURE(openNewDrawing(drawingPath()));
        clearCanvas();
        zoom(10);
        prompts_.shown.clear();
        // The pointer comes onto the canvas as a hand brings it.
        send(QEvent::MouseMove, QPoint(5, 5), Qt::NoButton, Qt::NoButton);
        send(QEvent::MouseMove, QPoint(60, 60), Qt::NoButton, Qt::NoButton);
    }
    // Files a test puts into the program folder before the window starts.
    virtual void beforeOpen() {}

    QString drawingPath() const { return root_.filePath(QStringLiteral("文字.tz")); }
    EditorContext& cx() { return editing_->context(); }
    TextPanelControls& text() { return form_->textPanels; }
    // The find panel's title Label7(0), boxes Text4(i), ticks Check3(i) and buttons Command1(i),
    // on the text group's registered panel.
    template <class W>
    W* findControl(const QString& name) { return form_->panel(PanelId::FindText)->findChild<W*>(name); }
    QLabel* findTitle() { return findControl<QLabel>(QStringLiteral("Label7_0")); }
    QLineEdit* findText(int i) { return findControl<QLineEdit>(ControlName("Text4", i)); }
    QCheckBox* findTick(int i) { return findControl<QCheckBox>(ControlName("Check3", i)); }
    QPushButton* findButton(int i) { return findControl<QPushButton>(ControlName("Command1", i)); }
    // The style panel's lists Com2(i) and ticks SSR1(i), on the text group's registered panel.
    QComboBox* styleList(int i) { return form_->panel(PanelId::TextSettings)->findChild<QComboBox*>(ControlName("Com2", i)); }
    QCheckBox* styleTick(int i) { return form_->panel(PanelId::TextSettings)->findChild<QCheckBox*>(ControlName("SSR1", i)); }
    InCanvasTextBox* editor() { return form_->textPanels.Text2; }

    // A point of the visible window, by its share of the width and height from the top left.
    WorldPoint at(double fx, double fy) const {
        const BoxRect& w = zarn_->View.Window;
        return {roundToLong(w.Left + fx * (w.Right - w.Left)), roundToLong(w.Top - fy * (w.Top - w.Bottom))};
    }

    // The zoom list, as a user picks an entry.
    void zoom(int z) {
        QComboBox* list = form_->Canvas->Combo1[0];
        list->setCurrentIndex(ZoomListIndexOf(z));
        QApplication::processEvents();
    }
    void button(QAbstractButton* b) {
        ASSERT_TRUE(b);
        ASSERT_TRUE(b->isVisible()) << b->objectName().toStdString();
        QTest::mouseClick(b, Qt::LeftButton);
        QApplication::processEvents();
    }
    // A canvas key pressed and released (the canvas has the keys).
    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QTest::keyClick(pic_, k, m);
        QApplication::processEvents();
    }
    // Key clicks of each character; characters without a key of their own (Chinese) come
    // as an input method hands them over, a key event carrying the text.
    static void keys(QWidget* w, const QString& s) {
        for (qsizetype i = 0; i < s.size(); ++i) {
            const QChar c = s[i];
            if (c.unicode() < 128) {
                QTest::keyClick(w, char(c.unicode()));
                continue;
            }
            // A character beyond the basic plane arrives whole, as its two halves.
            const qsizetype n = c.isHighSurrogate() && i + 1 < s.size() ? 2 : 1;
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, s.mid(i, n), Qt::NoModifier);
            i += n - 1;
        }
        QApplication::processEvents();
    }
    void typeOnCanvas(const QString& s) { keys(pic_, s); }
    // Typed into the editor box; Enter with the Return key.
    void type(const QString& s) {
        ASSERT_TRUE(editor()->isVisible());
        keys(editor(), s);
    }
    void enter(Qt::KeyboardModifiers m = Qt::NoModifier) {
        QTest::keyClick(editor(), Qt::Key_Return, m);
        QApplication::processEvents();
    }
    void typeInto(QLineEdit* box, const QString& s) {
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        keys(box, s);
    }
    // One combo entry chosen as the user chooses it: the list opened, the entry clicked.
    void choose(QComboBox* c, int index) {
        c->setCurrentIndex(index);
        emit c->activated(index);
        QApplication::processEvents();
    }

    // The pointer moved to the point, then pressed and released there.
    void clickAt(WorldPoint p, Qt::KeyboardModifiers m = Qt::NoModifier) {
        const QPoint q = px(p);
        send(QEvent::MouseMove, q, Qt::NoButton, Qt::NoButton);
        QTest::mouseClick(pic_, Qt::LeftButton, m, q);
        QApplication::processEvents();
    }
    void dragBetween(WorldPoint a, WorldPoint b) { fineDrag(px(a), px(b)); }
    void fineDrag(QPoint from, QPoint to) {
        send(QEvent::MouseMove, from, Qt::NoButton, Qt::NoButton);
        send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        const int steps = std::max(8, int(std::ceil(std::hypot(to.x() - from.x(), to.y() - from.y()) / 3)));
        for (int k = 1; k <= steps; ++k) send(QEvent::MouseMove, from + (to - from) * k / steps, Qt::NoButton, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    }

    // A new text of the text tool's sub-tool s at p: the click opens the editor, the text is
    // typed and the commit is the next click elsewhere (Enter in sub-tool 0).
    void writeText(int s, WorldPoint p, const QString& s2, WorldPoint elsewhere) {
        subTool(s);
        clickAt(p);
        type(s2);
        clickAt(elsewhere);   // commits: the text stays selected with its frame
        clickAt(elsewhere);   // fixes it
    }

    // The panels a new drawing opens over the canvas go away with a double-click on their
    // caption strip.
    void clearCanvas() {
        for (int i : {int(PanelId::Parameters), 22})
            if (FloatingPanel* p = form_->panel(i); p && p->isVisible())
                QTest::mouseDClick(p, Qt::LeftButton, Qt::NoModifier, QPoint(30, 8));
    }

    // The save button, then page 0 of the saved file.
    std::vector<ElementRecord> saved() {
        QTest::mouseClick(form_->SCM1[2], Qt::LeftButton);
        QApplication::processEvents();
        return readDrawing(zarn_->Files.FileToOpen);
    }
    std::vector<ElementRecord> onPage() const {
        return std::vector<ElementRecord>(page().Items.begin() + 1, page().Items.begin() + 1 + count());
    }
    // A drawing with these records on its first page, written as the program writes one and
    // opened with the open button (the open drawing is not saved first).
    void openDrawingWith(std::vector<ElementRecord> records, const QString& name = QStringLiteral("打开的图.tz")) {
        const QString path = root_.filePath(name);
        ASSERT_TRUE(WriteOnePageDrawing(path, records, DrawingSettings{}, QString()));
        ASSERT_NO_FATAL_FAILURE(openWithoutSaving(path));
        ASSERT_EQ(count(), int(records.size()));
    }
    // 开 on `path`, the open drawing not saved first; the panels it opens over the canvas go.
    void openWithoutSaving(const QString& path) {
        prompts_.answers.push_back(Answer::No);
        ASSERT_NO_FATAL_FAILURE(openWithButton(path));
        prompts_.answers.clear();
        clearCanvas();
    }

    QRgb pixel(WorldPoint p) { return canvasImage().pixel(px(p)) & 0xFFFFFF; }
    // Pixels of the canvas in a world box that are not white.
    int inkIn(const BoxRect& b) {
        const QImage img = canvasImage();
        const QPoint tl = px({b.Left, b.Top}), br = px({b.Right, b.Bottom});
        int n = 0;
        for (int y = std::max(0, tl.y()); y <= std::min(img.height() - 1, br.y()); ++y)
            for (int x = std::max(0, tl.x()); x <= std::min(img.width() - 1, br.x()); ++x)
                if ((img.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) ++n;
        return n;
    }
    bool onlyThePageShown() {
        const QImage now = canvasImage();
        form_->Canvas->RedrawPage();
        return now == canvasImage();
    }
    // A point of a text's first line, turned with it: `along` of its width in, half a line
    // down; by default the middle of its first character's cell, on the glyph's ink.
    static WorldPoint onText(const ElementRecord& t, double along = -1) {
        const double a = t.Points[6].X / 100000.0;
        const double h = std::abs(t.Points[8].X);
        const bool wide = !t.Text.isEmpty() && t.Text[0].unicode() >= 0x2E80;
        const double dx = along < 0 ? (wide ? 0.5 : 0.25) * h : t.Points[5].X * along;
        const double dy = -h * 0.5;
        return {roundToLong(t.Points[1].X + dx * std::cos(a) - dy * std::sin(a)),
                roundToLong(t.Points[1].Y + dx * std::sin(a) + dy * std::cos(a))};
    }
    // A text as the tools make it, measured at the window's view.
    ElementRecord textRecord(const QString& s, WorldPoint anchor, int role = 0, int height = 500) const {
        ElementRecord r;
        r.Kind = ElementKind::Text;
        r.Text = s;
        r.Role = std::int16_t(role);
        r.AuxValue = QStringLiteral("宋体");
        r.FillStyle = 1;
        r.LineWidth = 1;
        r.setPointCount(9);
        r.Points[0] = r.Points[1] = anchor;
        r.Points[8].X = height;
        r.Points[6] = {0, 1};
        QtTextMetrics metrics;
        MeasureTextElement(r, metrics, zarn_->View.transform());
        r.Box = ComputeElementBox(r, zarn_->Doc.SheetExtent);
        return r;
    }
    // The head of a template of `members` records, as group `group`.
    static ElementRecord head(int group, int members, const QString& text) {
        ElementRecord h;
        h.Kind = ElementKind::TemplateHead;
        h.Text = text;
        h.LineStyle = std::int16_t(members + 1);
        h.GroupNo = group;
        h.setPointCount(3);
        return h;
    }
    static BoxRect around(const std::vector<ElementRecord>& members) {
        BoxRect b{1 << 30, -(1 << 30), -(1 << 30), 1 << 30};
        for (const ElementRecord& m : members)
            b = {std::min(b.Left, m.Box.Left), std::max(b.Top, m.Box.Top), std::max(b.Right, m.Box.Right),
                 std::min(b.Bottom, m.Box.Bottom)};
        return b;
    }
    // A pole as placed from the library, as group `group`: its head, its pole circle of
    // `radius` round `at` and its number label, 300 high, at `labelAt` from the centre.
    std::vector<ElementRecord> placedPole(int group, WorldPoint at, int radius, const QString& number,
                                          WorldPoint labelAt) const {
        ElementRecord circle = shapes::boxedCircle(at, radius, 20);
        ElementRecord label = textRecord(number, {at.X + labelAt.X, at.Y + labelAt.Y}, ElementRole::Number, 300);
        circle.GroupNo = label.GroupNo = group;
        ElementRecord h = head(group, 2, QStringLiteral("10kV直线杆Z-12,普通土,,GT007,1G,0"));
        h.Box = around({circle, label});
        h.Points[3] = at;
        return {h, circle, label};
    }
};
