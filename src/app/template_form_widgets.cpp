/*
 * Builds a material grid with editors that float over its cells, and a pick list that refills
 * itself as the user types. One set of editors serves the whole grid: they start hidden, are moved
 * onto a cell when needed and are put away one at a time. The grid, the lists and the pick box
 * hold no form logic; they hand events to the form's filter object or call the functions it has
 * set. The window base class leaves Esc and the question before closing to the derived form.
 */
#include "app/template_form_widgets.h"

#include "common/app_paths.h"
#include "common/material_list.h"
#include "common/png_image.h"
#include "common/string_helpers.h"
#include "common/template_file.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTableWidget>
#include <QWheelEvent>

namespace template_forms {

QPixmap cellPicture(const QString& appDir, const QString& name) {
    if (name.isEmpty()) return {};
    return QPixmap::fromImage(ReadPngImage(resolveShippedPath(appDir, QStringLiteral("图标/") + name + QStringLiteral(".png"))));
}

void placeOverCell(QTableWidget* grid, int tableRow, int column, QWidget* editor, bool cellHeight) {
    QTableWidgetItem* item = grid->item(tableRow, column);
    // Scrolling and measuring both need an item, so an empty cell gets one first. The scroll must
    // come before the rectangle is taken, because it moves the cell.
    if (!item) grid->setItem(tableRow, column, item = new QTableWidgetItem);
    grid->scrollToItem(item);
    const QRect cell = grid->visualItemRect(item);
    // The cell's rectangle is in viewport coordinates while move() counts from the editor's
    // parent, which may be the viewport itself or a widget around it.
    const QPoint topLeft = grid->viewport()->mapTo(editor->parentWidget(), cell.topLeft());
    editor->move(topLeft);
    editor->resize(cell.width(), cellHeight ? cell.height() : editor->sizeHint().height());
    editor->show();
    editor->raise();
    editor->setFocus(Qt::OtherFocusReason);
}

namespace {

// Owned by the grid, so it lives as long as the pointer it keeps. Returning true for a handled
// notch stops the grid's own scrolling from being added to it.
class OneRowWheel : public QObject {
public:
    explicit OneRowWheel(QTableWidget* grid) : QObject(grid), grid_(grid) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::Wheel) return false;
        const auto* wheel = static_cast<QWheelEvent*>(event);
        const int delta = wheel->angleDelta().y();
        // A purely sideways wheel movement has no vertical part and is left to the grid.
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
    // In this mode the bar's value counts rows; per pixel, the filter's step of 1 would move a
    // single pixel.
    grid->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    grid->viewport()->installEventFilter(new OneRowWheel(grid));
}

// widths sets the number of columns, so captions must have at least as many entries.
QTableWidget* makeMaterialGrid(QWidget* form, QObject* events, std::span<const QString> captions,
                               std::span<const int> widths, int nameColumn, int quantityColumn) {
    auto* grid = new QTableWidget(form);
    grid->setObjectName(QStringLiteral("axGrid1"));
    grid->setColumnCount(int(widths.size()));
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setContextMenuPolicy(Qt::NoContextMenu);
    grid->verticalHeader()->setVisible(false);
    grid->verticalHeader()->setDefaultSectionSize(twips(350));
    grid->horizontalHeader()->setFixedHeight(twips(500));
    grid->horizontalHeader()->setStyleSheet(QStringLiteral("QHeaderView::section { color: rgb(0,0,255); }"));
    grid->setIconSize(QSize(16, 16));
    for (int c = 0; c < int(widths.size()); ++c) {
        grid->setHorizontalHeaderItem(c, new QTableWidgetItem(captions[std::size_t(c)]));
        grid->setColumnWidth(c, twips(widths[std::size_t(c)]));
        grid->setColumnHidden(c, widths[std::size_t(c)] == 0);
    }
    scrollOneRowPerNotch(grid);
    // Qt runs the filter installed last first, so events sees a wheel turn before the row scroller
    // and can keep it from scrolling by returning true.
    grid->viewport()->installEventFilter(events);
    grid->installEventFilter(events);
    QObject::connect(grid->horizontalHeader(), &QHeaderView::sectionDoubleClicked, grid,
                     [grid, nameColumn, quantityColumn](int column) {
                         // twips(6000) is 400 pixels and, below, twips(1600) is 106, as the
                         // division drops the remainder.
                         if (column == nameColumn) grid->setColumnWidth(nameColumn, twips(6000));
                         if (column == quantityColumn) grid->setColumnWidth(quantityColumn, twips(1600));
                     });
    return grid;
}

CellEditors makeCellEditors(QTableWidget* grid, QObject* events, const QStringList& classNames) {
    CellEditors e;
    // As children of the viewport the editors are clipped to the cell area and cannot cover the
    // headers.
    e.text = new QLineEdit(grid->viewport());
    e.text->setObjectName(QStringLiteral("txtedit"));
    e.text->setFrame(false);
    e.text->hide();
    e.soil = new QComboBox(grid->viewport());
    e.soil->setObjectName(QStringLiteral("Combo1"));
    e.soil->addItems(soilClassNames());
    e.classes = new QComboBox(grid->viewport());
    e.classes->setObjectName(QStringLiteral("Combo2"));
    e.classes->addItems(classNames);
    for (QComboBox* c : {e.soil, e.classes}) {
        c->installEventFilter(events);
        c->hide();
    }
    return e;
}

// The order of widgets is the priority: one call hides one widget at most, and null entries are
// skipped.
bool putAwayShowing(std::initializer_list<QWidget*> widgets, QTableWidget* grid) {
    for (QWidget* w : widgets) {
        if (w && w->isVisible()) {
            w->hide();
            grid->setFocus();
            return true;
        }
    }
    return false;
}

std::optional<InstallationDrawingRequest> installationDrawing(const QString& appDir, const QString& name,
                                                              const QString& photoFolderName, bool fromAdjustForm) {
    if (name.isEmpty()) return std::nullopt;
    const QDir dir(appDir);
    const QString path =
        dir.filePath(LibraryRoot::Elements + u'/' + ElementFolder::InstallDrawings + u'/' + name + kTemplateExtension);
    if (!FileExists(path)) return std::nullopt;
    InstallationDrawingRequest r;
    r.drawingPath = path;
    // The file name carries the full-width slash, the shown name the plain one: "A／B.mx" on disk
    // is shown as "A/B".
    r.name = FullWidthToSlash(name);
    r.photoFolder = dir.filePath(LibraryRoot::Elements + u'/' + ElementFolder::Photos + u'/' + photoFolderName);
    r.fromAdjustForm = fromAdjustForm;
    return r;
}

}  // namespace template_forms

void TemplateFormWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        escape();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TemplateFormWindow::closeEvent(QCloseEvent* event) {
    // A false answer keeps the window open with its edits.
    if (!askAboutUnsavedEdits()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

TemplatePickBox::TemplatePickBox(QWidget* parent) : QListWidget(parent) {
    setObjectName(QStringLiteral("List1"));
    setSelectionMode(QAbstractItemView::SingleSelection);
    hide();
}

void TemplatePickBox::showList(const PickList& list) {
    // Kept because a row number later serves as an index into list_.items, and typing searches
    // again in list_.mode. typed_ is left alone, so a refill does not lose the search text.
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
    // The width is tested before the step of 66 pixels, so a box 660 wide still grows to 726, and
    // one wider than 666 stays.
    if (key == Qt::Key_Shift) {
        // Shift alone widens the list, up to 10000 twips.
        if (width() <= template_forms::twips(10000)) resize(width() + template_forms::twips(1000), height());
        return;
    }
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    // Enter and Backspace are named because their text is not printable. Arrow keys carry no text
    // and fall through to the list's own navigation.
    const bool typing = enter || key == Qt::Key_Backspace || (!event->text().isEmpty() && event->text().front().isPrint());
    if (!typing || !search) {
        QListWidget::keyPressEvent(event);
        return;
    }
    // The new text is kept even when the search fails or opens nothing, so the next key builds on
    // it while the old lines stay.
    typed_ = EditedSearchText(typed_, key, event->text());
    const PickOpen found = search(list_.mode, typed_);
    if (!found.error.isEmpty()) {
        if (failed) failed(found.error);
        return;
    }
    if (!found.opened) return;
    PickList refilled = found.list;
    // forMain is carried over from the list being replaced, and no row is preselected among the
    // new lines.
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
    // Copied, not referenced: picked may refill this box, which replaces list_ and would leave a
    // reference dangling.
    const PickItem item = list_.items[std::size_t(row)];
    hide();
    if (picked) picked(item);
}
