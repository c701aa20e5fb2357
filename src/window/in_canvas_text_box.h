// The in-canvas text editor Text2: a multi-line box lying on the canvas. It reports its key
// presses and releases and its double click; what they mean is decided elsewhere.
#pragma once

#include <QPlainTextEdit>

#include <functional>

class QKeyEvent;

class InCanvasTextBox : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit InCanvasTextBox(QWidget* parent = nullptr);

    // A key press that ends the text (unset: none): it is reported, but the box does not
    // type it, so an Enter that ends the edit leaves no empty new line over the text.
    std::function<bool(const QKeyEvent&)> endsText;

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
