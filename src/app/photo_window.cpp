/*
 * Holds one picture and paints it centred on black, fitted again to the window's size at each
 * paint.
 */
#include "app/photo_window.h"

#include <QPainter>

PhotoWindow::PhotoWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("PhotoWindow"));
    setWindowTitle(QStringLiteral("材料照片"));
    // Closing deletes the object, so it must be created with new.
    setAttribute(Qt::WA_DeleteOnClose);
}

bool PhotoWindow::showPhoto(const QString& path) {
    QImage img(path);
    // A failed load leaves the picture held before untouched.
    if (img.isNull()) return false;
    image_ = std::move(img);
    showFullScreen();
    raise();
    activateWindow();
    return true;
}

void PhotoWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    if (image_.isNull()) return;
    // A 4000x3000 picture in a 1920x1080 window becomes 1440x1080, with 240 black pixels on either
    // side.
    const QSize fitted = image_.size().scaled(size(), Qt::KeepAspectRatio);
    const QRect target(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    p.drawImage(target, image_);
}

void PhotoWindow::mousePressEvent(QMouseEvent*) { close(); }

void PhotoWindow::keyPressEvent(QKeyEvent*) { close(); }
