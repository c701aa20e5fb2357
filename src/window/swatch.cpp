/*
 * Paints a caption and a sample of one pen setting, and turns a left click into a signal. The
 * owner hands over a complete look, which is stored and triggers a repaint if it differs from the
 * last one. Painting works out the space left beside the caption and draws the sample there.
 */
#include "window/swatch.h"

#include "common/colorref.h"
#include "paint/painter.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

Swatch::Swatch(QWidget* parent) : QFrame(parent) {
    setFrameShape(QFrame::Box);
    setCursor(Qt::PointingHandCursor);
}

void Swatch::setLook(const Look& look) {
    // An equal look costs no repaint, so callers may set it as often as they like.
    if (look == look_) return;
    look_ = look;
    update();
}

void Swatch::paintEvent(QPaintEvent* e) {
    QFrame::paintEvent(e);
    QPainter p(this);
    const QRect r = contentsRect();
    const int h = r.height();
    p.setPen(look_.textColor);
    const QRect textBox = r.adjusted(4, 0, 0, 0);
    p.drawText(textBox, Qt::AlignLeft | Qt::AlignVCenter, look_.text);
    // An empty caption takes no room, not even the 4 pixel indent, so the sample then starts 6
    // pixels from the left edge, or 12 when it runs across.
    const int textRight = look_.text.isEmpty() ? r.left() : textBox.left() + p.fontMetrics().horizontalAdvance(look_.text);
    // The sample starts after the caption (and at 12 pixels at least across a picker swatch)
    // and ends 2 pixels short of the right edge.
    const int left = look_.across ? std::max(r.left() + 12, textRight + 6) : textRight + 6;
    const int right = r.right() - 2;
    // A caption that fills the swatch leaves no room, and the sample is dropped.
    if (right <= left) return;
    switch (look_.sample) {
    case Sample::LineWidth: {
        QPen pen(Qt::black);
        pen.setWidth(std::max(1, look_.lineWidth));
        pen.setCapStyle(Qt::FlatCap);
        p.setPen(pen);
        const int y = r.top() + (look_.across ? h / 2 : h / 4);
        p.drawLine(left, y, right, y);
        break;
    }
    case Sample::LineStyle: {
        // A throwaway record, filled only so that ElementPen can choose the pen for this style at
        // width 1.
        ElementRecord line;
        line.LineStyle = std::int16_t(look_.style);
        line.LineWidth = 1;
        p.setPen(ElementPen(line));
        p.drawLine(left, r.top() + h / 2, right, r.top() + h / 2);
        break;
    }
    case Sample::FillStyle: {
        p.setPen(Qt::black);
        p.setBrush(FillStyleBrush(look_.style, Qt::black));
        // With a height of 40, the box spans 5 to 30 across a picker swatch and 10 to 30
        // otherwise.
        const int top = r.top() + (look_.across ? h / 8 : h / 4);
        const int bottom = r.top() + (look_.across ? 6 * h / 8 : 3 * h / 4);
        p.drawRect(QRect(QPoint(left, top), QPoint(right, bottom)));
        break;
    }
    case Sample::Colour:
        p.setPen(Qt::black);
        p.setBrush(look_.colour);
        p.drawRect(QRect(QPoint(left, r.top() + h / 4), QPoint(right, r.top() + 3 * h / 4)));
        break;
    case Sample::None: break;
    }
}

// The swatch takes its clicks: the panel under it must not take them for a drag or a dock.
void Swatch::mousePressEvent(QMouseEvent* e) { e->accept(); }

// The accepted press makes this widget receive the release even outside its bounds, so dragging
// off before letting go cancels the click.
void Swatch::mouseReleaseEvent(QMouseEvent* e) {
    e->accept();
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) emit clicked();
}
