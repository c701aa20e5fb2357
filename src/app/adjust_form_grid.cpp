// The adjust form's grid: what each cell shows, the editors laid over a cell, and what a
// press, a double click or a key on the grid does.
#include "app/adjust_form.h"

#include "common/material_list.h"
#include "common/prompts.h"
#include "templates/template_form_gestures.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QTableWidget>

using template_forms::twips;

namespace {

constexpr std::array<int, AdjustColumn::Count> kAdjustWidths{250, 300, 3000, 500, 500, 800, 800, 300, 0, 300, 300, 0, 0, 500};

}  // namespace

void xgmb::buildGrid() {
    using namespace AdjustColumn;
    const auto captions = AdjustCaptions();
    axGrid1 = template_forms::makeMaterialGrid(this, this, captions, kAdjustWidths, Name, Quantity);
    axGrid1->setGeometry(0, 0, twips(7965), twips(3195));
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
    txtedit->installEventFilter(this);
    connect(txtedit, &QLineEdit::returnPressed, this, [this] { commitEditor(); });
    for (QComboBox* c : {Combo1, Combo2}) connect(c, &QComboBox::activated, this, [this, c] { comboChosen(c); });
}

void xgmb::showGrid() {
    loading_ = true;
    const bool blocked = axGrid1->blockSignals(true);
    axGrid1->setRowCount(std::max(0, grid_.rowCount() - 1));
    for (int r = 1; r < grid_.rowCount(); ++r) showRow(r);
    axGrid1->blockSignals(blocked);
    loading_ = false;
}

void xgmb::showRow(int row) {
    using namespace AdjustColumn;
    if (!grid_.hasRow(row) || row < 1) return;
    const QString appDir = host_.appDir();
    const bool head = row == 1;
    const bool last = row == grid_.lastRow();
    for (int c = 0; c < Count; ++c) {
        auto* item = new QTableWidgetItem(grid_.at(row, c));
        item->setTextAlignment(Qt::AlignVCenter | (c >= Name && c <= Elevation ? Qt::AlignLeft : Qt::AlignHCenter));
        axGrid1->setItem(tableRow(row), c, item);
    }
    const auto picture = [&](int c, const QString& name) {
        axGrid1->item(tableRow(row), c)->setData(Qt::DecorationRole, template_forms::cellPicture(appDir, name));
    };
    picture(Connector, head ? (last ? QStringLiteral("1") : QStringLiteral("2")) : (last ? QStringLiteral("4") : QStringLiteral("3")));
    picture(Picture, head ? QStringLiteral("dg") : QStringLiteral("image"));
    if (head) {
        picture(Replace, QStringLiteral("xzmb"));
        picture(Save, QStringLiteral("bc"));
        QTableWidgetItem* name = axGrid1->item(0, Name);
        name->setBackground(QColor(255, 0, 0));
        name->setForeground(QColor(255, 255, 0));
    } else if (grid_.isAdded(row)) {
        axGrid1->item(tableRow(row), Name)->setForeground(QColor(0, 0, 255));
    }
    axGrid1->item(tableRow(row), Own)->setForeground(QColor(255, 0, 0));
    QTableWidgetItem* quantity = axGrid1->item(tableRow(row), Quantity);
    QFont bold = quantity->font();
    bold.setBold(true);
    quantity->setFont(bold);
    quantity->setForeground(QColor(0, 0, 255));
}

bool xgmb::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type t = event->type();
    if (watched == axGrid1->viewport() && t == QEvent::MouseButtonPress) {
        auto* m = static_cast<QMouseEvent*>(event);
        const QPoint pos = m->position().toPoint();
        const int row = axGrid1->rowAt(pos.y()), column = axGrid1->columnAt(pos.x());
        if (row >= 0 && column >= 0) {
            // The press acts once the grid has made its cell current.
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
        if (!typed.isEmpty() && typed.front().isPrint() && AdjustEditorOpens(grid_, row, column)) {
            openEditor(row, column, grid_.at(row, column) + typed);
            return true;
        }
        return false;
    }
    if (watched == txtedit && t == QEvent::MouseButtonDblClick) {
        editorDoubleClicked();
        return true;
    }
    if ((watched == Combo1 || watched == Combo2) && t == QEvent::FocusOut) {
        auto* combo = static_cast<QComboBox*>(watched);
        if (static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason && !combo->view()->isVisible()) combo->hide();
        return false;
    }
    if (watched == File1 && t == QEvent::FocusOut) {
        if (static_cast<QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason) File1->hide();
        return false;
    }
    if (watched == Image1 && t == QEvent::MouseButtonPress) {
        auto* m = static_cast<QMouseEvent*>(event);
        if (m->button() == Qt::RightButton && !(m->modifiers() & Qt::ShiftModifier)) hidePhoto();
        return true;
    }
    if (watched == Image1 && t == QEvent::MouseButtonDblClick) {
        showPhotoFullScreen();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void xgmb::gridPressed(int row, int column, Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint at) {
    currentRow_ = row;
    pressX_ = at.x();
    const bool right = button == Qt::RightButton && !(modifiers & Qt::ShiftModifier);
    const PressAnswer a = AdjustPress(grid_, row, column, right);
    switch (a.action) {
    case CellAction::InstallationDrawing: showInstallationDrawing(row); break;
    case CellAction::Photo: showPhoto(row); break;
    case CellAction::Save:
        if (SaveData()) host_.showStatus(QStringLiteral("模板已保存！"));
        break;
    case CellAction::ReplacementList: openReplacementList(at.x()); break;
    case CellAction::SoilCombo: openCombo(Combo1, row, column, SoilIndex(grid_.at(row, column))); break;
    case CellAction::ClassCombo: openCombo(Combo2, row, column, ClassIndex(grid_.at(row, column))); break;
    default: break;
    }
    if (a.menu) cd_slcl->popup(mapToGlobal(at));
}

void xgmb::cellEntered(int row, int column) {
    using namespace AdjustColumn;
    if (loading_) return;
    commitEditor();
    List1->clearTyped();
    currentRow_ = row;
    if (AdjustEditorOpens(grid_, row, column)) openEditor(row, column, grid_.at(row, column));
    else if (SoilComboOpens(grid_, row, column)) openCombo(Combo1, row, column, SoilIndex(grid_.at(row, column)));
    else if (column == Class) openCombo(Combo2, row, column, ClassIndex(grid_.at(row, column)));
}

void xgmb::openEditor(int row, int column, const QString& text) {
    editRow_ = row;
    editColumn_ = column;
    txtedit->setText(text);
    template_forms::placeOverCell(axGrid1, tableRow(row), column, txtedit, true);
    txtedit->setCursorPosition(int(text.size()));
}

bool xgmb::commitEditor() {
    if (!txtedit || !txtedit->isVisible() || !grid_.hasRow(editRow_)) return true;
    const QString text = txtedit->text().trimmed();
    if (const std::optional<QString> problem = CellTextProblem(text)) {
        host_.prompts().showMessage(*problem, QStringLiteral("模板调整"), Icon::Warning);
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

void xgmb::editorDoubleClicked() {
    using namespace AdjustColumn;
    if (editColumn_ != Quantity || !grid_.hasRow(editRow_)) return;
    txtedit->setText(TxtEditDoubleClicked(txtedit->text(), grid_.at(editRow_, Reference)));
    commitEditor();
}

void xgmb::openCombo(QComboBox* combo, int row, int column, int index) {
    comboRow_ = row;
    comboColumn_ = column;
    combo->hide();
    combo->setCurrentIndex(index);
    template_forms::placeOverCell(axGrid1, tableRow(row), column, combo, false);
}

void xgmb::comboChosen(QComboBox* combo) {
    if (!combo->isVisible() || !grid_.hasRow(comboRow_)) return;
    combo->hide();
    const QString text = combo->currentText();
    if (combo == Combo2) ChooseClass(grid_, comboRow_, text);
    else grid_.at(comboRow_, comboColumn_) = text;
    showGrid();
    changed();
    axGrid1->setFocus();
}
