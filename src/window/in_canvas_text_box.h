// The in-canvas text editor Text2: a multi-line box lying on the canvas. It reports its key
// presses and releases and its double click; what they mean is decided elsewhere.
#pragma once

#include <QPlainTextEdit>

class QKeyEvent;

class InCanvasTextBox : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit InCanvasTextBox(QWidget* parent = nullptr);

signals:
    // Before the box handles the key (the KeyDown of the box).
    void keyDown(const QKeyEvent& event);
    void keyUp(const QKeyEvent& event);
    void doubleClicked();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};
