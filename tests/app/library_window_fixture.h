// The real main window with a new drawing made through its "新建或打开工程" button and the
// shipped library in its program folder, and the steps the library's window tests share:
// choosing a tool and a sub-tool on the palette, typing into the library panel's boxes,
// picking a file of its lists, saving the drawing through the window and reading it back.
#pragma once

#include "app/editor_binding.h"
#include "editing/editing_state.h"
#include "window/canvas_panel.h"
#include "model/drawing_file.h"
#include "window/floating_panel.h"
#include "window/form1.h"
#include "support/window_fixture.h"
#include "x11_script.h"

#include <QApplication>
#include <QComboBox>
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QCheckBox>
#include <QTableWidget>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

class LibraryWindowFixture : public WindowFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(openSeededWindow());
        newDrawing(QStringLiteral("村网改造.tz"));
    }

    QString drawingPath(const QString& name) const { return root_.filePath(name); }

    // SCM1(0) with the name answered in the save box.
    void newDrawing(const QString& name) {
        ASSERT_NO_FATAL_FAILURE(openNewDrawing(drawingPath(name)));
        // The new drawing asks for its scale on the start panel; it is left as it is.
        if (FloatingPanel* start = form_->panel(22)) start->hide();
        prompts_.shown.clear();
    }

    LibraryPanelControls& lib() { return form_->libraryPanels; }
    TemplatesState& ts() { return editing_->templates(); }
    bool panelShown(int i) { return form_->panel(i) && form_->panel(i)->isVisible(); }

    // The window active and quick drawing's "放置" chosen by the X server's clicks, as a user
    // opens the library panel: the panel shows with quick drawing the tool.
    void openLibraryUnderX11() {
        form_->activateWindow();
        QApplication::processEvents();
        XScript x;
        ASSERT_NO_FATAL_FAILURE(x.press(form_->srb1[std::size_t(ToolGroupId::QuickDraw)]));
        ASSERT_NO_FATAL_FAILURE(x.press(form_->SRB3[5]));
        ASSERT_EQ(editing_->state().ToolGroup, ToolGroupId::QuickDraw);
        ASSERT_TRUE(panelShown(PanelId::Library));
    }

    void chooseTool(int g, int sub = -1) {
        group(g);
        if (sub >= 0) subTool(sub);
        QApplication::processEvents();
    }
    void press(QAbstractButton* b) {
        ASSERT_TRUE(b->isVisible() && b->isEnabled()) << b->objectName().toStdString();
        QTest::mouseClick(b, Qt::LeftButton);
        QApplication::processEvents();
    }
    static void clearBox(QLineEdit* box) {
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
    }

    // Types into the sub-folder box Com1(1) and presses Enter (a search by pinyin initials).
    void search(const QString& words) {
        QLineEdit* edit = lib().Com1_1->lineEdit();
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, words);
        QTest::keyClick(edit, Qt::Key_Return);
        QApplication::processEvents();
    }
    // Chooses the sub-folder entry of Com1(1) with that text, as the user does in its list.
    void chooseSubFolder(const QString& name) {
        QComboBox* c = lib().Com1_1;
        const int at = c->findText(name);
        ASSERT_GE(at, 0) << name.toStdString();
        c->setFocus();
        // Down or Up to the entry: each key activates the entry it lands on.
        while (c->currentIndex() != at) QTest::keyClick(c, c->currentIndex() < at ? Qt::Key_Down : Qt::Key_Up);
        QApplication::processEvents();
        ASSERT_EQ(c->currentText(), name);
    }
    // Clicks the entry of a file list that shows that name.
    void pick(QListWidget* list, const QString& name) {
        const QList<QListWidgetItem*> found = list->findItems(name, Qt::MatchExactly);
        ASSERT_FALSE(found.isEmpty()) << name.toStdString();
        list->scrollToItem(found[0]);
        const QPoint at = list->visualItemRect(found[0]).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QApplication::processEvents();
    }

    // Places the element confirmed in the library panel as a user does: the pointer comes
    // over and clicks, which places it; the double click many users give out of habit adds
    // no second copy.
    void placeAt(QPoint at) {
        showAt(at);
        doubleClick(at);
    }
    // The pointer comes over and clicks: the element goes onto the page at the click.
    void showAt(QPoint at) {
        for (int k = 1; k <= 4; ++k) send(QEvent::MouseMove, last_ + (at - last_) * k / 4, Qt::NoButton, Qt::NoButton);
        click(at);
        last_ = at;
    }
    // The world point under a canvas pixel.
    WorldPoint worldAt(QPoint px) const { return zarn_->View.transform().toWorld(px); }
    // The page index of the last template head, 0 when none.
    int lastHead() {
        for (int i = doc().PageCounts[0]; i >= 1; --i)
            if (doc().PageElements[i].Kind == ElementKind::TemplateHead) return i;
        return 0;
    }
    // The canvas pixel in the middle of the template's main-model label, where a click
    // picks the template.
    QPoint labelOf(int head) {
        const ElementList& page = doc().PageElements;
        for (int i = head + 1; i < head + page[head].LineStyle && i <= doc().PageCounts[0]; ++i)
            if (page[i].Kind == ElementKind::Text && page[i].Text.startsWith(u'1')) {
                const WorldPoint a = page[i].Points[1], b = page[i].Points[3];
                return zarn_->View.transform().toPixel((a.X + b.X) / 2.0, (a.Y + b.Y) / 2.0);
            }
        ADD_FAILURE() << "no label in the template at " << head;
        return {};
    }
    // A plain line from a to b (canvas pixels) appended as a group of its own, as the line
    // tool leaves it; the caller repaints once all are placed.
    void putLooseLine(QPoint a, QPoint b) {
        ElementRecord r;
        r.Kind = ElementKind::Line;
        r.LineWidth = 20;
        r.FillStyle = FillStyleCode::Transparent;
        r.Points = {worldAt(a), worldAt(a), worldAt(b)};
        doc().WorkElement = r;
        AddElementToPage(doc());
    }

    // SCM1(2) saves the drawing; its records are read back from the file.
    ElementList saveAndRead() {
        QTest::mouseClick(form_->SCM1[2], Qt::LeftButton);
        QApplication::processEvents();
        return readDrawing(zarn_->Files.FileToOpen);
    }
    // The drawing file as the last save left it.
    QByteArray savedBytes() const {
        QFile f(zarn_->Files.FileToOpen);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Canvas pixels in the red of the status marks, RGB(253, 1, 1).
    int markedPixels() const {
        const QImage shown = pic_->grab().toImage().convertToFormat(QImage::Format_RGB32);
        int n = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) n += shown.pixel(x, y) == qRgb(253, 1, 1);
        return n;
    }
    // A typed route of three 50 m spans, closed.
    void drawRoute() {
        chooseTool(ToolGroupId::QuickDraw, 1);
        ASSERT_TRUE(panelShown(PanelId::Library));
        chooseSubFolder(QStringLiteral("1.10kV线路"));
        pick(lib().File2, QStringLiteral("10kV直线杆Z-12-JKLYJ-10／120.mx"));
        press(lib().Command2[1]);
        ASSERT_TRUE(panelShown(PanelId::QuickDraw)) << prompts_.texts().join(u'|').toStdString();
        click({300, 250});
        ASSERT_EQ(ed().DragPhase, 1);
        QLineEdit* box = form_->quickDraw.Combo3->lineEdit();
        clearBox(box);
        QTest::keyClicks(box, QStringLiteral("50*3"));
        press(form_->quickDraw.Command4[1]);   // 放置
        press(form_->quickDraw.Command4[0]);   // H)完成
        ASSERT_GT(doc().PageCounts[0], 0);
    }
    // Page 0 as the editor holds it.
    ElementList page() const {
        ElementList p = zarn_->Doc.PageElements;
        p.Count = zarn_->Doc.PageCounts[0];
        return p;
    }
    // The middle of the k-th connecting line of the route (a line between two pole circles).
    QPoint spanMiddle(int k) const {
        const ElementList p = page();
        int seen = 0;
        for (int i = 1; i <= p.Count; ++i)
            if (p[i].Kind == ElementKind::Line && p[i].Role == ElementRole::ConnectingLine && seen++ == k)
                return zarn_->View.transform().toPixel(
                    WorldPoint{(p[i].Points[1].X + p[i].Points[2].X) / 2, (p[i].Points[1].Y + p[i].Points[2].Y) / 2});
        ADD_FAILURE() << "no connecting line " << k;
        return {};
    }
    // Page 0 of a drawing file as the program reads it.
    static ElementList readDrawing(const QString& path) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) return {};
        DrawingContent content;
        const DrawingReadResult r = ReadDrawing(f.readAll(), content);
        if (r.error != 0 || content.pages.empty()) return {};
        return content.pages[0];
    }

    QPoint last_{400, 300};   // where the pointer was last put on the canvas
};
