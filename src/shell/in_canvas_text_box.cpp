/*
 * A one-page plain-text editor that starts hidden and reports keys and double clicks as signals
 * beside its normal editing.
 */
#include "shell/in_canvas_text_box.h"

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

void InCanvasTextBox::keyPressEvent(QKeyEvent* event) {
    // Sent before the base class edits, so a directly connected slot still sees the old text.
    emit keyDown(*event);
    QPlainTextEdit::keyPressEvent(event);
}

void InCanvasTextBox::keyReleaseEvent(QKeyEvent* event) {
    QPlainTextEdit::keyReleaseEvent(event);
    // Repeats of a held key are not reported.
    if (!event->isAutoRepeat()) emit keyUp(*event);
}

void InCanvasTextBox::mouseDoubleClickEvent(QMouseEvent* event) {
    QPlainTextEdit::mouseDoubleClickEvent(event);
    emit doubleClicked();
}
