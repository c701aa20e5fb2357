#include "window/floating_panel.h"

#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// A click that moves the pointer less than this is a click, not a drag.
constexpr int kDragSlack = 3;
}

FloatingPanel::FloatingPanel(int index, const QString& caption, QWidget* parent) : QFrame(parent), index_(index) {
    setObjectName(QStringLiteral("shzp%1").arg(index));
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 2, 4, 4);
    outer->setSpacing(3);
    auto* title = new QLabel(caption, this);
    title->setObjectName(QStringLiteral("caption"));
    // White on the caption blue with a 2 px margin, by palette: a style sheet per caption cost
    // a style sheet parse and a styled polish for each of the window's panels at every start.
    QPalette colours = title->palette();
    colours.setColor(QPalette::Window, QColor(0x2b, 0x4c, 0x7e));
    colours.setColor(QPalette::WindowText, Qt::white);
    title->setPalette(colours);
    title->setAutoFillBackground(true);
    // Where the text stood in a 2 px padding: a label in a frame is indented by half an 'x'
    // and asks for a whole 'x' more width.
    const int x = title->fontMetrics().horizontalAdvance(QLatin1Char('x'));
    title->setIndent(x / 2);
    title->setContentsMargins(2, 2, 2 + x - x / 2, 2);
    title->setAttribute(Qt::WA_TransparentForMouseEvents);
    title->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    outer->addWidget(title);
    body_ = new QVBoxLayout;
    body_->setSpacing(3);
    outer->addLayout(body_);
    hide();
}

QRect FloatingPanel::area() const {
    const QWidget* host = parentWidget();
    if (!host) return {};
    if (const QWidget* side = host->findChild<QWidget*>(QStringLiteral("PanelSide"), Qt::FindDirectChildrenOnly);
        side && !side->isHidden())
        return side->geometry();
    return host->rect();
}

void FloatingPanel::dockRight(int margin) {
    if (!parentWidget()) return;
    const QRect a = area();
    move(std::max(a.left(), a.right() + 1 - width() - margin), a.top());
}

void FloatingPanel::showAt(int x, int y) {
    adjustSize();
    move(x, y);
    show();
    raise();
}

void FloatingPanel::keepInside() {
    if (!parentWidget()) return;
    const QRect a = area();
    // Left/top win when the panel is larger than its area: its caption and first controls
    // stay reachable.
    const int x = std::max(a.left(), std::min(pos().x(), a.right() + 1 - width()));
    const int y = std::max(a.top(), std::min(pos().y(), a.bottom() + 1 - height()));
    if (QPoint(x, y) != pos()) move(x, y);
}

void FloatingPanel::showEvent(QShowEvent* e) {
    QFrame::showEvent(e);
    keepInside();
}

void FloatingPanel::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    grab_ = e->position().toPoint();
    dragging_ = true;
    moved_ = false;
}

void FloatingPanel::mouseMoveEvent(QMouseEvent* e) {
    if (!dragging_) return;
    const QPoint d = e->position().toPoint() - grab_;
    if (!moved_ && d.manhattanLength() < kDragSlack) return;
    moved_ = true;
    move(pos() + d);
    keepInside();
}

void FloatingPanel::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton || !dragging_) return;
    dragging_ = false;
    // A click docks the panel at the column's right; at the height it has, so that a click
    // that misses a control does not move the others from under the pointer.
    if (!moved_) {
        const QRect a = area();
        move(std::max(a.left(), a.right() + 1 - width()), y());
        keepInside();
    }
}

void FloatingPanel::mouseDoubleClickEvent(QMouseEvent*) {
    dragging_ = false;
    hide();
    if (parentWidget())
        if (auto* panel1 = parentWidget()->findChild<FloatingPanel*>(QStringLiteral("shzp1"), Qt::FindDirectChildrenOnly))
            panel1->hide();
}

void FloatingPanel::setCaption(const QString& caption) {
    if (auto* title = findChild<QLabel*>(QStringLiteral("caption"), Qt::FindDirectChildrenOnly); title && title->text() != caption)
        title->setText(caption);
}
