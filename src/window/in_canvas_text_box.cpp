#include "window/in_canvas_text_box.h"

#include <QKeyEvent>

InCanvasTextBox::InCanvasTextBox(QWidget* parent) : QPlainTextEdit(parent) {
    setObjectName(QStringLiteral("Text2"));
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::Box);
    setTabChangesFocus(true);
    document()->setDocumentMargin(1);
    hide();
}

// The box lies on the canvas: a key it does not use must not go on to the canvas's own keys.
void InCanvasTextBox::keyPressEvent(QKeyEvent* event) {
    emit keyDown(*event);
    if (endsText && endsText(*event)) {
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
    event->accept();
}

void InCanvasTextBox::keyReleaseEvent(QKeyEvent* event) {
    QPlainTextEdit::keyReleaseEvent(event);
    event->accept();
    if (!event->isAutoRepeat()) emit keyUp(*event);
}

void InCanvasTextBox::mouseDoubleClickEvent(QMouseEvent* event) {
    QPlainTextEdit::mouseDoubleClickEvent(event);
    emit doubleClicked();
}
