/*
 * Lays one text editor and two combos over the cells of a material grid and writes what the user
 * enters back through cellText or the form's class rule. Entering a cell commits the editor still
 * open before the control that fits the new cell is shown. Methods here take grid rows, counted
 * from 1, and convert them where they touch the table. A form must have run buildMaterialGrid and
 * buildPickList before its cells are used, since the handlers reach for those widgets. dirty_
 * gathers the edits until askAboutUnsavedEdits deals with them.
 */
#include "app/template_material_form.h"

#include "common/prompts.h"
#include "library/program_library.h"
#include "templates/adjust_grid.h"
#include "templates/material_catalog.h"
#include "templates/template_form_gestures.h"

#include <QAbstractItemView>
#include <QColor>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFont>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMetaObject>
#include <QMouseEvent>
#include <QShortcut>
#include <QTableWidget>

#include <algorithm>

TemplateMaterialForm::TemplateMaterialForm(const TemplateFormProgram& program, TemplateFormHost& host,
                                           const GridTraits& traits, QWidget* parent, Qt::WindowFlags flags)
    : TemplateFormWindow(parent, flags), library_(program.library), lookups_(program.lookups),
      prompts_(program.prompts), host_(host), traits_(traits) {
    // The form sees Esc before its controls, wherever the focus is.
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    esc->setContext(Qt::WindowShortcut);
    connect(esc, &QShortcut::activated, this, [this] { escape(); });
}

void TemplateMaterialForm::buildMaterialGrid(std::span<const QString> captions, std::span<const int> widths) {
    axGrid1 = template_forms::makeMaterialGrid(this, this, captions, widths, traits_.nameColumn, traits_.quantityColumn);
    // The table reports row -1 when no cell is current; gridRow would turn that into 0, the
    // caption row, so it is left out.
    connect(axGrid1, &QTableWidget::currentCellChanged, this, [this](int row, int column, int, int) {
        if (row >= 0) cellEntered(gridRow(row), column);
    });
    connect(axGrid1, &QTableWidget::cellDoubleClicked, this, [this](int row, int column) {
        if (column == traits_.nameColumn) openPickList(gridRow(row));
    });

    const template_forms::CellEditors editors = template_forms::makeCellEditors(axGrid1, this, ClassNames());
    txtedit = editors.text;
    Combo1 = editors.soil;
    Combo2 = editors.classes;
    connect(txtedit, &QLineEdit::returnPressed, this, [this] { commitEditor(); });
    // activated comes only from the user's choice, so the setCurrentIndex in openCombo is not
    // taken for an edit.
    for (QComboBox* c : {Combo1, Combo2}) connect(c, &QComboBox::activated, this, [this, c] { comboChosen(c); });
}

void TemplateMaterialForm::buildPickList() {
    List1 = new TemplatePickBox(this);
    List1->picked = [this](const PickItem& item) { itemPicked(item); };
    List1->failed = [this](const QString& text) { prompts_.showMessage(text, kFormatErrorTitle, Icon::Warning); };
    List1->search = [this](PickMode mode, const QString& typed) {
        if (mode == PickMode::Module) return SearchModules(library_.folder(), typed);
        if (mode == PickMode::Quota) return SearchQuota(library_.quotaDatabasePath(), typed);
        MaterialCatalog catalog(library_.materialLibraryPath());
        return SearchMaterials(catalog, typed);
    };
}

void TemplateMaterialForm::showGrid() {
    // Resizing the table can move its current cell. The blocked signals and loading_ keep that
    // from running cellEntered, which would commit and open editors in the middle of the filling.
    loading_ = true;
    const bool blocked = axGrid1->blockSignals(true);
    // Grid rows include the captions: 6 grid rows make 5 table rows, and a count of 0 gives max(0,
    // -1), that is 0.
    axGrid1->setRowCount(std::max(0, gridRowCount() - 1));
    for (int r = 1; r < gridRowCount(); ++r) showRow(r);
    axGrid1->blockSignals(blocked);
    loading_ = false;
}

bool TemplateMaterialForm::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type t = event->type();
    if (axGrid1 && watched == axGrid1->viewport() && t == QEvent::MouseButtonPress) {
        auto* m = static_cast<QMouseEvent*>(event);
        const QPoint pos = m->position().toPoint();
        const int row = axGrid1->rowAt(pos.y()), column = axGrid1->columnAt(pos.x());
        if (row >= 0 && column >= 0) {
            // The press acts once the grid has made its cell current.
            const Qt::MouseButton button = m->button();
            const Qt::KeyboardModifiers modifiers = m->modifiers();
            const QPoint at = axGrid1->viewport()->mapTo(this, pos);
            // The filter sees the press before the table does, hence the queued call; by then the
            // event is gone, so its button, modifiers and position were copied. With this as
            // context, the call is dropped if the form is deleted first.
            QMetaObject::invokeMethod(
                this,
                [=, this] {
                    currentRow_ = gridRow(row);
                    pressX_ = at.x();
                    gridPressed(gridRow(row), column, button, modifiers, at);
                },
                Qt::QueuedConnection);
        }
        return false;
    }
    if (axGrid1 && watched == axGrid1 && t == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        const int row = gridRow(axGrid1->currentRow()), column = axGrid1->currentColumn();
        const QString typed = k->text();
        const bool control = traits_.ignoreControlLetters && (k->modifiers() & Qt::ControlModifier);
        if (!control && !typed.isEmpty() && typed.front().isPrint() && editorOpens(row, column)) {
            // The letter is appended: "5" typed on a cell holding "12" opens the editor with
            // "125".
            openEditor(row, column, cellText(row, column) + typed);
            return true;
        }
        return false;
    }
    if ((watched == Combo1 || watched == Combo2) && t == QEvent::FocusOut) {
        auto* combo = static_cast<QComboBox*>(watched);
        // Opening the drop-down list also takes the focus from the combo; hiding the combo then
        // would take the list away before a choice.
        if (static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason && !combo->view()->isVisible()) combo->hide();
        return false;
    }
    return QWidget::eventFilter(watched, event);
}

void TemplateMaterialForm::cellEntered(int row, int column) {
    if (loading_) return;
    commitEditor();
    List1->clearTyped();
    currentRow_ = row;
    // The first match wins: a cell that takes the text editor gets neither combo, and the soil
    // combo goes before the class combo.
    if (editorOpens(row, column)) openEditor(row, column, cellText(row, column));
    else if (soilComboOpens(row, column)) openSoilCombo(row, column);
    else if (column == traits_.classColumn) openClassCombo(row, column);
}

// setItem replaces the old items and with them any picture, colour or font, so setCellPicture and
// emphasiseRow must come after this call; they also need the items made here.
void TemplateMaterialForm::fillRow(int row, int leftFrom, int leftTo) {
    for (int c = 0; c < axGrid1->columnCount(); ++c) {
        auto* item = new QTableWidgetItem(cellText(row, c));
        item->setTextAlignment(Qt::AlignVCenter | (c >= leftFrom && c <= leftTo ? Qt::AlignLeft : Qt::AlignHCenter));
        axGrid1->setItem(tableRow(row), c, item);
    }
}

void TemplateMaterialForm::setCellPicture(int row, int column, const QString& name) {
    axGrid1->item(tableRow(row), column)
        ->setData(Qt::DecorationRole, template_forms::cellPicture(library_.folder(), name));
}

void TemplateMaterialForm::emphasiseRow(int row) {
    axGrid1->item(tableRow(row), traits_.ownColumn)->setForeground(QColor(255, 0, 0));
    QTableWidgetItem* quantity = axGrid1->item(tableRow(row), traits_.quantityColumn);
    QFont bold = quantity->font();
    bold.setBold(true);
    quantity->setFont(bold);
    quantity->setForeground(QColor(0, 0, 255));
}

void TemplateMaterialForm::openEditor(int row, int column, const QString& text) {
    editRow_ = row;
    editColumn_ = column;
    txtedit->setText(text);
    template_forms::placeOverCell(axGrid1, tableRow(row), column, txtedit, true);
    txtedit->setCursorPosition(int(text.size()));
}

bool TemplateMaterialForm::commitEditor() {
    if (!txtedit || !txtedit->isVisible() || !hasGridRow(editRow_)) return true;
    const QString text = txtedit->text().trimmed();
    if (const std::optional<QString> problem = CellTextProblem(text)) {
        prompts_.showMessage(*problem, traits_.caption, Icon::Warning);
        txtedit->setFocus();
        return false;
    }
    txtedit->hide();
    const int row = editRow_, column = editColumn_;
    editRow_ = -1;
    // The cell is compared with the trimmed text: a cell holding " 3" that is opened and left
    // untouched becomes "3" and marks the form as edited, while one holding "3" does not.
    if (cellText(row, column) == text) return true;
    cellText(row, column) = text;
    showRow(row);
    changed();
    return true;
}

QString TemplateMaterialForm::comboText(int row, int column) {
    const QString& text = cellText(row, column);
    return traits_.trimComboTexts ? text.trimmed() : text;
}

void TemplateMaterialForm::openSoilCombo(int row, int column) {
    openCombo(Combo1, row, column, SoilIndex(comboText(row, column)));
}

void TemplateMaterialForm::openClassCombo(int row, int column) {
    openCombo(Combo2, row, column, ClassIndex(comboText(row, column)));
}

void TemplateMaterialForm::openCombo(QComboBox* combo, int row, int column, int index) {
    comboRow_ = row;
    comboColumn_ = column;
    combo->hide();
    combo->setCurrentIndex(index);
    template_forms::placeOverCell(axGrid1, tableRow(row), column, combo, false);
}

void TemplateMaterialForm::comboChosen(QComboBox* combo) {
    if (!combo->isVisible() || !hasGridRow(comboRow_)) return;
    combo->hide();
    const QString text = combo->currentText();
    // A class goes through the form's own rule, which gets the row but no column, so the whole
    // grid is shown again instead of one row. A soil class is written straight to its cell.
    if (combo == Combo2) chooseClass(comboRow_, text);
    else cellText(comboRow_, comboColumn_) = text;
    showGrid();
    changed();
    axGrid1->setFocus();
}

bool TemplateMaterialForm::askAboutUnsavedEdits() {
    // Committed first so that a changed text still in the editor counts as an edit.
    commitEditor();
    if (!dirty_) return true;
    const Answer a = prompts_.ask(traits_.unsavedQuestion, kChooseTitle, AskButtons::YesNoCancel);
    if (a == Answer::Cancel) return false;
    // A failed save returns false and so holds the form open, as Cancel does.
    if (a == Answer::Yes) return saveEdits();
    // After No the cleared flag stops the same question from coming again, though the cells keep
    // their texts.
    dirty_ = false;
    return true;
}

void TemplateMaterialForm::escape() {
    // An open editor, combo or list is put away first; the form itself goes with the next Esc.
    if (template_forms::putAwayShowing({txtedit, Combo1, Combo2, List1, sideList()}, axGrid1)) {
        // The typed text is dropped, not written to its cell.
        editRow_ = -1;
        return;
    }
    if (!askAboutUnsavedEdits()) return;
    hide();
    // The host is told last: TemplateFormsBinding answers by choosing the select tool and
    // activating the main window.
    host_.formClosedByEscape();
}
