// A floating option panel shzp(i): a framed box over the canvas frame that the user can drag
// by its caption strip, dock at the right of the canvas with a click and hide with a
// double click.
#pragma once

#include <QFrame>
#include <QPoint>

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
    // Left = the container's width − the panel's width − margin, top 0.
    void dockRight(int margin);
    void showAt(int x, int y);
    // Moves the panel back inside its canvas frame, so no control of it is out of reach.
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
