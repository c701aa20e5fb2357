// The main window with a drawing open, driven as a user drives the multi-line tool and the
// roads: palette and panel widgets are clicked and typed into with QTest, the canvas gets
// mouse events in its pixels, and the drawing is saved with the save button and read back
// from the file. The program folder holds the shipped label styles and two line models of
// its own (元素\2.线路): a three-wire one and a steel-cored four-wire one.
#pragma once

#include "common/element_record_text.h"
#include "common/gbk.h"
#include "editing/editing_state.h"
#include "model/drawing_file.h"
#include "support/record_printers.h"
#include "support/template_records.h"
#include "window/floating_panel.h"
#include "support/window_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include <cmath>
#include <vector>

class MultiLineWindowFixture : public WindowFixture {
protected:
    void SetUp() override {
        makeProgramFolder();
        writeLineModel(QStringLiteral("JKLYJ-10／70"), QStringLiteral("JKLYJ-10/70,,,DX010,3*L,0"), 30);
        writeLineModel(QStringLiteral("LGJ-70／10"), QStringLiteral("LGJ-70/10,,,DX003,3*L,0"), 20);
        ASSERT_NO_FATAL_FAILURE(seedProgramFolder());
        openWindow([this] { zarn_->Files.FileToOpen = zarn_->Files.Recent.CurrentFile = drawingPath(); });
    }

    QString drawingPath() const { return root_.filePath(QStringLiteral("线路.tz")); }
    // The lines group's parallels: the count, side and spacing the panels set.
    LineParallels& parallel() { return editing_->groups().lines.parallel; }
    const MultiLinePanelControls& panel() { return form_->multiLine; }

    // A line model: the file head, the template head with its material list, the model
    // text and a connecting line of the given width.
    void writeLineModel(const QString& fileName, const QString& material, int connectingWidth) {
        ElementList l = TemplateFileHeads({0, 400, 2000, 0}, {0, 200}, material, 4);
        ElementRecord model;
        model.Kind = ElementKind::Text;
        model.Role = ElementRole::CentredMainModel;
        model.Text = fileName;
        model.Points = {{0, 400}, {0, 400}, {2000, 400}, {2000, 0}, {0, 0}, {2000, -400}, {0, 1}, {0, 0}, {300, 0}, {0, 0}};
        model.Box = {0, 400, 2000, 0};
        l.append(model);
        l.append(ConnectingLine(2000, connectingWidth));
        QByteArray bytes;
        RecordFileState state;
        GbkCodec codec;
        WriteElementRecords(bytes, l, l.Count, state, codec);
        const QString path = QDir(appDir_).filePath(QStringLiteral("元素/2.线路/") + fileName + QStringLiteral(".mx"));
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    void press(QPoint at) { send(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton); }
    void release(QPoint at) { send(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton); }
    // A segment of a run: pressed at a, dragged to b and released there.
    void stroke(QPoint a, QPoint b) { drag(a, b); }
    // A user's double-click: a click, then the double-click the window system reports.
    void finishAt(QPoint at) {
        click(at);
        doubleClick(at);
    }
    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QTest::keyClick(pic_, k, m);
        QApplication::processEvents();
    }
    void chooseMultiLine() {
        group(ToolGroupId::Lines);
        subTool(8);
        QApplication::processEvents();
    }
    void chooseRoads() {
        group(ToolGroupId::Roads);
        QApplication::processEvents();
    }
    // Replaces what the box holds and confirms it with Enter, as a user types a value.
    void type(QLineEdit* box, const QString& text) {
        QTest::mouseClick(box, Qt::LeftButton);
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Return);
        QApplication::processEvents();
    }
    void press(QAbstractButton* b) {
        QTest::mouseClick(b, Qt::LeftButton);
        QApplication::processEvents();
    }
    // Moves a combo's choice with the arrow keys, as a user does from the keyboard.
    void choose(QComboBox* combo, const QString& item) {
        const int target = combo->findText(item);
        ASSERT_GE(target, 0) << item.toStdString();
        combo->setFocus();
        while (combo->currentIndex() != target)
            QTest::keyClick(combo, combo->currentIndex() < target ? Qt::Key_Down : Qt::Key_Up);
        QApplication::processEvents();
    }

    // Saves with the save button and reads the file back: the records of page 0.
    std::vector<ElementRecord> saveAndRead() {
        QTest::mouseClick(form_->SCM1[2], Qt::LeftButton);
        QApplication::processEvents();
        QFile f(drawingPath());
        if (!f.open(QIODevice::ReadOnly)) return {};
        DrawingContent content;
        const DrawingReadResult r = ReadDrawing(f.readAll(), content);
        if (r.error != 0 || content.pages.empty()) return {};
        const ElementList& page = content.pages[0];
        return std::vector<ElementRecord>(page.Items.begin() + 1, page.Items.begin() + 1 + page.Count);
    }

    // The canvas equals a fresh repaint: nothing of a band or ghost is left.
    void expectNoGhost() {
        const QImage now = canvasImage();
        form_->Canvas->RedrawPage();
        EXPECT_EQ(now, canvasImage());
    }
    // Non-white pixels of the canvas in a square around a world point.
    int inkNear(WorldPoint p, int radius = 4) {
        const QImage img = canvasImage();
        const QPoint c = px(p);
        int ink = 0;
        for (int dy = -radius; dy <= radius; ++dy)
            for (int dx = -radius; dx <= radius; ++dx)
                if (img.rect().contains(c + QPoint(dx, dy))) ink += (img.pixel(c + QPoint(dx, dy)) & 0xFFFFFF) != 0xFFFFFF;
        return ink;
    }
};

inline double lengthOf(WorldPoint a, WorldPoint b) { return std::hypot(double(b.X) - a.X, double(b.Y) - a.Y); }
