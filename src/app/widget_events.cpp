/*
 * Turns raw widget events into callbacks by hanging an event filter on the widget. The filter is
 * the widget's child, so callers keep no handle and Qt deletes it with the widget. What the
 * callback returns decides whether the event stops there. Qt asks the filter installed last first,
 * so OnClick put on a widget after OnDoubleClick would take the double click before the other
 * hears it.
 */
#include "app/widget_events.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include <utility>

namespace {

// Lives as long as the widget it watches: `hear` says whether the event is taken.
class WidgetEvents final : public QObject {
public:
    WidgetEvents(QWidget* widget, std::function<bool(QEvent*)> hear) : QObject(widget), hear_(std::move(hear)) {
        widget->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* e) override { return hear_(e); }

private:
    std::function<bool(QEvent*)> hear_;
};

}  // namespace

void OnClick(QWidget* widget, std::function<void()> run) {
    if (!widget) return;
    // A release counts only after a press: the release that ends a double click has none.
    new WidgetEvents(widget, [widget, run = std::move(run), pressed = false](QEvent* e) mutable {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick: {
            const auto* m = static_cast<QMouseEvent*>(e);
            // Other buttons pass on to the widget and leave a left press under way as it was.
            if (m->button() != Qt::LeftButton) return false;
            // A press dragged off the widget and released outside does not count.
            const bool clicked = e->type() == QEvent::MouseButtonRelease && pressed &&
                                 widget->rect().contains(m->position().toPoint());
            // Updated before run(), so events arriving while run() is busy, say in a dialog, find
            // the press already used up.
            pressed = e->type() == QEvent::MouseButtonPress;
            if (clicked) run();
            return true;
        }
        default: return false;
        }
    });
}

void OnDoubleClick(QWidget* widget, std::function<void()> run) {
    if (!widget) return;
    new WidgetEvents(widget, [run = std::move(run)](QEvent* e) {
        if (e->type() == QEvent::MouseButtonDblClick) run();
        return false;
    });
}

void OnEnterKey(QWidget* widget, std::function<void()> run) {
    if (!widget) return;
    new WidgetEvents(widget, [run = std::move(run)](QEvent* e) {
        if (e->type() != QEvent::KeyPress) return false;
        const int key = static_cast<QKeyEvent*>(e)->key();
        // Qt reports the main key as Key_Return and the keypad's as Key_Enter.
        if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
        run();
        return true;
    });
}
