// The main window on a fresh program folder with a drawing file to save into, and what a
// user does to its panels: buttons pressed, boxes clicked into and typed in, keys on the
// canvas, the drawing saved with the "存" button and read back. Every step is a real mouse
// or key event on a widget of Form1; nothing calls the editor's logic.
#pragma once

#include "app/editor_binding.h"
#include "support/record_printers.h"
#include "window/canvas_panel.h"
#include "model/drawing_file.h"
#include "window/floating_panel.h"
#include "window/form1.h"
#include "window/swatch.h"
#include "support/window_fixture.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

class PanelWindowFixture : public WindowFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(openSeededWindow());
        // The tests read the coordinate boxes also while the panel is down.
        form_->panel(PanelId::Coordinates);
        zarn_->Files.FileToOpen = zarn_->Files.Recent.CurrentFile = drawingPath();
        QFile(drawingPath()).open(QIODevice::WriteOnly);
        form_->activateWindow();
        QApplication::setActiveWindow(form_.get());
        settle();
    }
    QString drawingPath() const { return root_.filePath(QStringLiteral("面板.tz")); }

    static void settle() {
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
    }
    void clickWidget(QWidget* w) {
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(w->isVisible()) << w->objectName().toStdString();
        QTest::mouseClick(w, Qt::LeftButton);
        settle();
    }
    // A palette button and a sub-tool button.
    void chooseTool(int group, int subTool) {
        clickWidget(form_->srb1[std::size_t(group)]);
        clickWidget(form_->SRB3[std::size_t(subTool)]);
    }
    // The bottom button "坐标" keeps the coordinate panel up.
    void keepCoordinatePanel() {
        clickWidget(form_->Command3[0]);
        ASSERT_TRUE(form_->panel(13)->isVisible()) << "the coordinate panel";
    }

    QLineEdit* box(int i) const { return form_->TEX[std::size_t(i)]; }
    QWidget* focused() const { return QApplication::focusWidget(); }
    // Keys typed into whatever has the focus, as a user types them.
    void typeKeys(const QString& keys, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        for (const QChar c : keys) {
            QWidget* target = focused();
            ASSERT_NE(target, nullptr);
            QTest::keyClick(target, c.toLatin1(), modifiers);
            settle();
        }
    }
    // Into box i from scratch: a click into it, its text selected, the new text typed.
    void typeInto(int i, const QString& text) {
        clickWidget(box(i));
        QTest::keyClick(box(i), Qt::Key_A, Qt::ControlModifier);
        typeKeys(text);
    }
    // Several boxes, then "确   定".
    void typeAndConfirm(std::initializer_list<std::pair<int, const char*>> boxes) {
        for (const auto& [i, text] : boxes) typeInto(i, QString::fromUtf8(text));
        clickWidget(form_->SCM7[1]);
    }
    void keyOnCanvas(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        pic_->setFocus();
        QTest::keyClick(pic_, key, modifiers);
        settle();
    }

    QString lastMessage() const { return prompts_.shown.empty() ? QString() : prompts_.shown.back().text; }

    // "存" saves the drawing; its page 0 as read back from the file.
    ElementList savedPage() {
        clickWidget(form_->SCM1[2]);
        QFile f(drawingPath());
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        DrawingContent content;
        EXPECT_EQ(ReadDrawing(f.readAll(), content).error, 0);
        return content.pages.empty() ? ElementList{} : content.pages[0];
    }
};
