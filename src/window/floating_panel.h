// A floating option panel shzp(i): a framed box in the panel column beside the canvas that
// the user can drag up and down the column by its caption strip, dock at the column's right
// with a click and hide with a double click.
#pragma once

#include <QFrame>
#include <QPoint>
#include <QRect>

class QLabel;
class QVBoxLayout;

class FloatingPanel : public QFrame {
    Q_OBJECT
public:
    FloatingPanel(int index, const QString& caption, QWidget* parent);
    int index() const { return index_; }
    QVBoxLayout* body() const { return body_; }
    // A panel shared by two sub-tools names the one it serves.
    void setCaption(const QString& caption);
    // To the right edge of the panel column, less margin, at the top.
    void dockRight(int margin);
    // Where the panel may stand in its container: the panel column PanelSide when the
    // container has one, else the whole container.
    QRect area() const;
    void showAt(int x, int y);
    // Moves the panel back inside its area, so no control of it is out of reach and none
    // covers the canvas.
    void keepInside();

protected:
    void showEvent(QShowEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    int index_;
    QVBoxLayout* body_ = nullptr;
    QPoint grab_;
    bool dragging_ = false;
    bool moved_ = false;
};

// Panel controls carry the names the editor and the tests find them by.
template <class W>
W* named(W* w, const QString& name) {
    w->setObjectName(name);
    return w;
}
