// The template-making form's grid: what each cell shows, the editors laid over a cell, and
// what a press, a double click or a key on the grid does.
#include "app/making_form.h"

#include "common/material_list.h"
#include "common/prompts.h"
#include "templates/adjust_grid.h"
#include "templates/template_form_gestures.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QTableWidget>

using template_forms::twips;

namespace {

constexpr std::array<int, MakingColumn::Count> kMakingWidths{250, 300, 3000, 500, 500, 800, 800, 300, 1600, 300, 300, 0, 0, 0, 0, 500};

}  // namespace

void zzmb::buildGrid() {
    using namespace MakingColumn;
    const auto captions = MakingCaptions();
    axGrid1 = template_forms::makeMaterialGrid(this, this, captions, kMakingWidths, Name, Quantity);
    connect(axGrid1, &QTableWidget::currentCellChanged, this, [this](int row, int column, int, int) {
        if (row >= 0) cellEntered(gridRow(row), column);
    });
    connect(axGrid1, &QTableWidget::cellDoubleClicked, this, [this](int row, int column) {
        if (column == Name) openPickList(gridRow(row));
    });

    const template_forms::CellEditors editors = template_forms::makeCellEditors(axGrid1, this, ClassNames());
    txtedit = editors.text;
    Combo1 = editors.soil;
    Combo2 = editors.classes;
    connect(txtedit, &QLineEdit::returnPressed, this, [this] { commitEditor(); });
    for (QComboBox* c : {Combo1, Combo2}) connect(c, &QComboBox::activated, this, [this, c] { comboChosen(c); });
}

void zzmb::showGrid() {
    loading_ = true;
    const bool blocked = axGrid1->blockSignals(true);
    axGrid1->setRowCount(std::max(0, grid_.rowCount() - 1));
    for (int r = 1; r < grid_.rowCount(); ++r) showRow(r);
    axGrid1->blockSignals(blocked);
    loading_ = false;
}

void zzmb::showRow(int row) {
    using namespace MakingColumn;
    if (row < 1 || !grid_.hasRow(row)) return;
    const QString appDir = host_.appDir();
    const MakingRowStyle& style = grid_.styles[std::size_t(row)];
    for (int c = 0; c < Count; ++c) {
        auto* item = new QTableWidgetItem(grid_.at(row, c));
        item->setTextAlignment(Qt::AlignVCenter | (c >= Name && c <= TemplateName ? Qt::AlignLeft : Qt::AlignHCenter));
        axGrid1->setItem(tableRow(row), c, item);
    }
    const auto picture = [&](int c, const QString& name) {
        axGrid1->item(tableRow(row), c)->setData(Qt::DecorationRole, template_forms::cellPicture(appDir, name));
    };
    picture(Connector, style.connector);
    picture(Picture, style.picture);
    picture(Replace, style.replace);
    picture(Save, style.save);
    QTableWidgetItem* name = axGrid1->item(tableRow(row), Name);
    if (style.italicName) {
        QFont f = name->font();
        f.setItalic(true);
        name->setFont(f);
    }
    if (!style.styled) return;
    if (grid_.isMainRow(row)) {
        name->setBackground(QColor(255, 0, 0));
        name->setForeground(QColor(255, 255, 0));
    }
    axGrid1->item(tableRow(row), Own)->setForeground(QColor(255, 0, 0));
    QTableWidgetItem* quantity = axGrid1->item(tableRow(row), Quantity);
    QFont bold = quantity->font();
    bold.setBold(true);
    quantity->setFont(bold);
    quantity->setForeground(QColor(0, 0, 255));
}

bool zzmb::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type t = event->type();
    if (watched == axGrid1->viewport() && t == QEvent::MouseButtonPress) {
        auto* m = static_cast<QMouseEvent*>(event);
        const QPoint pos = m->position().toPoint();
        const int row = axGrid1->rowAt(pos.y()), column = axGrid1->columnAt(pos.x());
        if (row >= 0 && column >= 0) {
            const Qt::MouseButton button = m->button();
            const Qt::KeyboardModifiers modifiers = m->modifiers();
            const QPoint at = axGrid1->viewport()->mapTo(this, pos);
            QMetaObject::invokeMethod(
                this, [=, this] { gridPressed(gridRow(row), column, button, modifiers, at); }, Qt::QueuedConnection);
        }
        return false;
    }
    if (watched == axGrid1 && t == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        const int row = gridRow(axGrid1->currentRow()), column = axGrid1->currentColumn();
        const QString typed = k->text();
        if (!(k->modifiers() & Qt::ControlModifier) && !typed.isEmpty() && typed.front().isPrint() &&
            MakingEditorOpens(grid_, row, column)) {
            openEditor(row, column, grid_.at(row, column) + typed);
            return true;
        }
        return false;
    }
    if (watched == axGrid1 && t == QEvent::KeyRelease) {
        gridKeyReleased(static_cast<QKeyEvent*>(event));
        return false;
    }
    if ((watched == Combo1 || watched == Combo2) && t == QEvent::FocusOut) {
        auto* combo = static_cast<QComboBox*>(watched);
        if (static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason && !combo->view()->isVisible()) combo->hide();
        return false;
    }
    return QWidget::eventFilter(watched, event);
}

void zzmb::gridPressed(int row, int column, Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint at) {
    CurrentRow = row;
    LastPressX = at.x();
    const PressAnswer a = MakingPress(grid_, row, column, button == Qt::RightButton && modifiers == Qt::NoModifier);
    switch (a.action) {
    case CellAction::InstallationDrawing: showInstallationDrawing(row); break;
    case CellAction::Save: SaveTemplateFile(true); break;
    case CellAction::MainPickList: openMainPickList(row, at.x()); break;
    case CellAction::ToggleDeleted:
        ToggleDeleted(grid_, row);
        showRow(row);
        changed();
        break;
    case CellAction::ToggleOwn:
        ToggleOwn(grid_, row);
        showRow(row);
        changed();
        break;
    case CellAction::SoilCombo: openCombo(Combo1, row, column, SoilIndex(grid_.at(row, column).trimmed())); break;
    case CellAction::ClassCombo: openCombo(Combo2, row, column, ClassIndex(grid_.at(row, column).trimmed())); break;
    default: break;
    }
    if (a.menu) cd_mbcl->popup(mapToGlobal(at));
}

void zzmb::cellEntered(int row, int column) {
    using namespace MakingColumn;
    if (loading_) return;
    commitEditor();
    List1->clearTyped();
    CurrentRow = row;
    if (MakingEditorOpens(grid_, row, column)) openEditor(row, column, grid_.at(row, column));
    else if (MakingSoilComboOpens(grid_, row, column))
        openCombo(Combo1, row, column, SoilIndex(grid_.at(row, column).trimmed()));
    else if (column == Class) openCombo(Combo2, row, column, ClassIndex(grid_.at(row, column).trimmed()));
}

void zzmb::gridKeyReleased(QKeyEvent* key) {
    if (key->modifiers() != Qt::ControlModifier) return;
    if (key->key() == Qt::Key_K) RowEditEnabled = true;
    if (key->key() != Qt::Key_I || !RowEditEnabled) return;
    if (!InsertMakingRow(grid_, CurrentRow)) return;
    showGrid();
    changed();
}

void zzmb::openEditor(int row, int column, const QString& text) {
    editRow_ = row;
    editColumn_ = column;
    txtedit->setText(text);
    template_forms::placeOverCell(axGrid1, tableRow(row), column, txtedit, true);
    txtedit->setCursorPosition(int(text.size()));
}

bool zzmb::commitEditor() {
    if (!txtedit || !txtedit->isVisible() || !grid_.hasRow(editRow_)) return true;
    const QString text = txtedit->text().trimmed();
    if (const std::optional<QString> problem = CellTextProblem(text)) {
        host_.prompts().showMessage(*problem, QStringLiteral("制作模板元素"), Icon::Warning);
        txtedit->setFocus();
        return false;
    }
    txtedit->hide();
    const int row = editRow_, column = editColumn_;
    editRow_ = -1;
    if (grid_.at(row, column) == text) return true;
    grid_.at(row, column) = text;
    showRow(row);
    changed();
    return true;
}

void zzmb::openCombo(QComboBox* combo, int row, int column, int index) {
    comboRow_ = row;
    comboColumn_ = column;
    combo->hide();
    combo->setCurrentIndex(index);
    template_forms::placeOverCell(axGrid1, tableRow(row), column, combo, false);
}

void zzmb::comboChosen(QComboBox* combo) {
    if (!combo->isVisible() || !grid_.hasRow(comboRow_)) return;
    combo->hide();
    const QString text = combo->currentText();
    if (combo == Combo2) ChooseMakingClass(grid_, comboRow_, text);
    else grid_.at(comboRow_, comboColumn_) = text;
    showGrid();
    changed();
    axGrid1->setFocus();
}
