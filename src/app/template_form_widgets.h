// What the two template forms share of their widgets: sizes in twips, the cell pictures of
// "图标", the material grid and the hidden editors laid over its cells, a grid that scrolls
// one row per wheel notch, the pick list box whose typing narrows the list, the request for
// an installation drawing, and Esc and closing with unsaved edits.
#pragma once

#include "templates/material_pick_list.h"
#include "templates/template_form_host.h"

#include <QListWidget>
#include <QPixmap>
#include <QString>
#include <QWidget>

#include <functional>
#include <initializer_list>
#include <optional>
#include <span>

class QComboBox;
class QLineEdit;
class QTableWidget;

namespace template_forms {

// Sizes are given in twips; at 96 dpi 15 twips make one pixel.
constexpr int twips(int t) { return t / 15; }

// The picture "<AppDir>/图标/<name>.png"; a null pixmap when it is missing.
QPixmap cellPicture(const QString& appDir, const QString& name);

// Places an editor over a grid cell (grid row r is table row r - 1) and shows and focuses it.
void placeOverCell(QTableWidget* grid, int tableRow, int column, QWidget* editor, bool cellHeight);

// One wheel notch moves the grid by one row, as the forms always scrolled.
void scrollOneRowPerNotch(QTableWidget* grid);

// The grid axGrid1 of a form: blue captions, columns as wide as widths gives in twips (0
// hides one), one row per wheel notch; a double click on the caption of the name or the
// quantity column widens it for long names. events gets the grid's and its viewport's events.
QTableWidget* makeMaterialGrid(QWidget* form, QObject* events, std::span<const QString> captions,
                               std::span<const int> widths, int nameColumn, int quantityColumn);

// The editors laid over a cell, hidden until a cell asks for one: txtedit, the soil classes
// Combo1 and the material classes Combo2. events gets the lists' events.
struct CellEditors {
    QLineEdit* text = nullptr;
    QComboBox* soil = nullptr;
    QComboBox* classes = nullptr;
};
CellEditors makeCellEditors(QTableWidget* grid, QObject* events, const QStringList& classNames);

// The first of widgets that is showing is put away and the grid takes the focus back;
// false when none was showing (the next Esc then closes the form).
bool putAwayShowing(std::initializer_list<QWidget*> widgets, QTableWidget* grid);

// What the message line says when "图" finds no installation drawing.
inline const QString kNoInstallationDrawingSource = QStringLiteral("数据源不存在！");

// The installation drawing "<AppDir>/元素/Z.安装图/<name>.mx" with the photos of
// photoFolderName; nothing when name is empty or the drawing is not in the library.
std::optional<InstallationDrawingRequest> installationDrawing(const QString& appDir, const QString& name,
                                                              const QString& photoFolderName, bool fromAdjustForm);

}  // namespace template_forms

// A template form window: Esc anywhere runs the form's escape, and closing the window with
// edits not yet saved asks first.
class TemplateFormWindow : public QWidget {
public:
    using QWidget::QWidget;

protected:
    virtual void escape() = 0;
    virtual bool askAboutUnsavedEdits() = 0;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
};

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
