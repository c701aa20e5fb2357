// Pic1: shows the canvas back buffer and reports the mouse in device pixels. What a click
// means is decided elsewhere; this widget only blits and forwards.
#pragma once

#include "paint/surface.h"

#include <QWidget>

#include <functional>

// The canvas back buffer: refreshing it shows the image at once (between paint batches).
class CanvasSurface final : public ImageSurface {
public:
    using ImageSurface::ImageSurface;
    void refresh() override {
        if (onRefresh) onRefresh();
    }
    std::function<void()> onRefresh;
};

class CanvasWidget : public QWidget {
    Q_OBJECT
public:
    explicit CanvasWidget(CanvasSurface& surface, QWidget* parent = nullptr);
    CanvasSurface& surface() { return surface_; }
    // Sets the widget and back-buffer size together.
    void setCanvasSize(QSize size);

signals:
    void mousePressed(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint px);
    void mouseMoved(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, QPoint px);
    void mouseReleased(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint px);
    void mouseDoubleClicked(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint px);
    void wheelTurned(int delta, QPoint px);
    void keyDown(const QKeyEvent& event);
    void keyUp(const QKeyEvent& event);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    // Tab and Backtab are keys of the canvas too, not a way out of it.
    bool focusNextPrevChild(bool) override { return false; }

private:
    CanvasSurface& surface_;
    // The buttons pressed on this widget itself. A release whose press went to a panel that
    // closed under it is no click on the canvas.
    Qt::MouseButtons pressed_;
};
