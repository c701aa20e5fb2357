// What the two template forms share of their widgets: sizes in twips, the cell pictures of
// "图标", the hidden editors laid over a grid cell, a grid that scrolls one row per wheel
// notch, and the pick list box whose typing narrows the list.
#pragma once

#include "templates/material_pick_list.h"

#include <QListWidget>
#include <QPixmap>
#include <QString>

#include <functional>

class QTableWidget;
class QWidget;

namespace template_forms {

// Sizes are given in twips; at 96 dpi 15 twips make one pixel.
constexpr int twips(int t) { return t / 15; }

// The picture "<AppDir>/图标/<name>.png"; a null pixmap when it is missing.
QPixmap cellPicture(const QString& appDir, const QString& name);

// Places an editor over a grid cell (grid row r is table row r - 1) and shows and focuses it.
void placeOverCell(QTableWidget* grid, int tableRow, int column, QWidget* editor, bool cellHeight);

// One wheel notch moves the grid by one row, as the forms always scrolled.
void scrollOneRowPerNotch(QTableWidget* grid);

}  // namespace template_forms

// The pick list List1 of both forms: a list box laid over the form beside the grid. Typing
// narrows it (Enter lists everything again, Backspace takes a letter back), Shift alone
// widens it, a double click picks, and it hides when the focus leaves it for another widget
// of the program.
class TemplatePickBox : public QListWidget {
    Q_OBJECT
public:
    explicit TemplatePickBox(QWidget* parent);

    // Shows the list: its lines, colour and selected line.
    void showList(const PickList& list);
    const PickList& list() const { return list_; }
    const QString& typed() const { return typed_; }
    void clearTyped() { typed_.clear(); }

    // Refills the list for the typed text; set by the form.
    std::function<PickOpen(PickMode mode, const QString& typed)> search;
    // The picked item, after the list was hidden.
    std::function<void(const PickItem& item)> picked;
    // A message for a search that failed.
    std::function<void(const QString& text)> failed;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    PickList list_;
    QString typed_;
};
