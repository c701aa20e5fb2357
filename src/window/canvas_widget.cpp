/*
 * Turns Qt's paint and input events into blits of the back buffer and into signals; presses and
 * double clicks set bits in pressed_ that decide whether a release is reported.
 */
#include "window/canvas_widget.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

CanvasWidget::CanvasWidget(CanvasSurface& surface, QWidget* parent) : QWidget(parent), surface_(surface) {
    setObjectName(QStringLiteral("Pic1"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // repaint() draws before it returns, where update() would wait for the event loop.
    surface_.onRefresh = [this] { repaint(); };
}

void CanvasWidget::setCanvasSize(QSize size) {
    // Keeps each side at least one pixel: 0 x 600 becomes 1 x 600.
    size = size.expandedTo({1, 1});
    surface_.resize(size);
    setFixedSize(size);
}

void CanvasWidget::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    const QImage* img = surface_.image();
    if (img) p.drawImage(event->rect(), *img, event->rect());
}

void CanvasWidget::mousePressEvent(QMouseEvent* event) {
    pressed_ |= event->button();
    emit mousePressed(event->button(), event->modifiers(), event->position().toPoint());
}

void CanvasWidget::mouseMoveEvent(QMouseEvent* event) {
    emit mouseMoved(event->buttons(), event->modifiers(), event->position().toPoint());
}

void CanvasWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (!(pressed_ & event->button())) return;
    pressed_ &= ~Qt::MouseButtons(event->button());
    emit mouseReleased(event->button(), event->modifiers(), event->position().toPoint());
}

void CanvasWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    // Qt sends this in place of the second press, so without the bit the release that follows
    // would be dropped.
    pressed_ |= event->button();
    emit mouseDoubleClicked(event->button(), event->modifiers(), event->position().toPoint());
}

void CanvasWidget::wheelEvent(QWheelEvent* event) {
    // Accepted even for a purely horizontal turn, which emits nothing, so the parent does not get
    // it.
    event->accept();
    if (event->angleDelta().y() != 0) emit wheelTurned(event->angleDelta().y(), event->position().toPoint());
}

void CanvasWidget::keyPressEvent(QKeyEvent* event) { emit keyDown(*event); }

void CanvasWidget::keyReleaseEvent(QKeyEvent* event) { emit keyUp(*event); }
