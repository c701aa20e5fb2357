#include "app/template_form_widgets.h"

#include "common/app_paths.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTableWidget>
#include <QWheelEvent>

namespace template_forms {

QPixmap cellPicture(const QString& appDir, const QString& name) {
    if (name.isEmpty()) return {};
    return QPixmap(resolveShippedPath(appDir, QStringLiteral("图标/") + name + QStringLiteral(".png")));
}

void placeOverCell(QTableWidget* grid, int tableRow, int column, QWidget* editor, bool cellHeight) {
    QTableWidgetItem* item = grid->item(tableRow, column);
    if (!item) grid->setItem(tableRow, column, item = new QTableWidgetItem);
    grid->scrollToItem(item);
    const QRect cell = grid->visualItemRect(item);
    const QPoint topLeft = grid->viewport()->mapTo(editor->parentWidget(), cell.topLeft());
    editor->move(topLeft);
    editor->resize(cell.width(), cellHeight ? cell.height() : editor->sizeHint().height());
    editor->show();
    editor->raise();
    editor->setFocus(Qt::OtherFocusReason);
}

namespace {

class OneRowWheel : public QObject {
public:
    explicit OneRowWheel(QTableWidget* grid) : QObject(grid), grid_(grid) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::Wheel) return false;
        const auto* wheel = static_cast<QWheelEvent*>(event);
        const int delta = wheel->angleDelta().y();
        if (delta == 0) return false;
        QScrollBar* bar = grid_->verticalScrollBar();
        // Toward the user the grid moves down a row, away from the user up a row.
        bar->setValue(bar->value() + (delta < 0 ? 1 : -1));
        return true;
    }

private:
    QTableWidget* grid_;
};

}  // namespace

void scrollOneRowPerNotch(QTableWidget* grid) {
    grid->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    grid->viewport()->installEventFilter(new OneRowWheel(grid));
}

}  // namespace template_forms

TemplatePickBox::TemplatePickBox(QWidget* parent) : QListWidget(parent) {
    setObjectName(QStringLiteral("List1"));
    setSelectionMode(QAbstractItemView::SingleSelection);
    hide();
}

void TemplatePickBox::showList(const PickList& list) {
    list_ = list;
    clear();
    addItems(list.lines());
    QPalette p = palette();
    p.setColor(QPalette::Base, list.background());
    setPalette(p);
    if (list.selected >= 0 && list.selected < count()) setCurrentRow(list.selected);
}

void TemplatePickBox::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (key == Qt::Key_Shift) {
        // Shift alone widens the list, up to 10000 twips.
        if (width() <= template_forms::twips(10000)) resize(width() + template_forms::twips(1000), height());
        return;
    }
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    const bool typing = enter || key == Qt::Key_Backspace || (!event->text().isEmpty() && event->text().front().isPrint());
    if (!typing || !search) {
        QListWidget::keyPressEvent(event);
        return;
    }
    typed_ = EditedSearchText(typed_, key, event->text());
    const PickOpen found = search(list_.mode, typed_);
    if (!found.error.isEmpty()) {
        if (failed) failed(found.error);
        return;
    }
    if (!found.opened) return;
    PickList refilled = found.list;
    refilled.forMain = list_.forMain;
    refilled.selected = -1;
    showList(refilled);
}

void TemplatePickBox::focusOutEvent(QFocusEvent* event) {
    QListWidget::focusOutEvent(event);
    // A question box of the pick itself, or a menu, takes the focus for a moment only.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason) return;
    hide();
}

void TemplatePickBox::mouseDoubleClickEvent(QMouseEvent* event) {
    QListWidget::mouseDoubleClickEvent(event);
    const int row = currentRow();
    if (row < 0 || row >= int(list_.items.size())) return;
    const PickItem item = list_.items[std::size_t(row)];
    hide();
    if (picked) picked(item);
}
