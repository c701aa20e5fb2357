// The template-making form's grid: which cells open an editor, what each cell shows, what
// a press on a cell does and the keys that insert rows.
#include "app/making_form.h"

#include "common/material_list.h"
#include "common/prompts.h"
#include "templates/adjust_grid.h"
#include "templates/template_form_gestures.h"

#include <QKeyEvent>
#include <QMenu>
#include <QTableWidget>

#include <array>

using template_forms::twips;

namespace {

constexpr std::array<int, MakingColumn::Count> kMakingWidths{250, 300, 3000, 500, 500, 800, 800, 300, 1600, 300, 300, 0, 0, 0, 0, 500};

}  // namespace

void zzmb::buildGrid() {
    const auto captions = MakingCaptions();
    buildMaterialGrid(captions, kMakingWidths);
}

bool zzmb::editorOpens(int row, int column) const { return MakingEditorOpens(grid_, row, column); }

bool zzmb::soilComboOpens(int row, int column) const { return MakingSoilComboOpens(grid_, row, column); }

void zzmb::chooseClass(int row, const QString& className) { ChooseMakingClass(grid_, row, className); }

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
    if (watched == axGrid1 && t == QEvent::KeyRelease) {
        gridKeyReleased(static_cast<QKeyEvent*>(event));
        return false;
    }
    return TemplateMaterialForm::eventFilter(watched, event);
}

void zzmb::gridPressed(int row, int column, Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint at) {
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
    case CellAction::SoilCombo: openSoilCombo(row, column); break;
    case CellAction::ClassCombo: openClassCombo(row, column); break;
    default: break;
    }
    if (a.menu) cd_mbcl->popup(mapToGlobal(at));
}

void zzmb::gridKeyReleased(QKeyEvent* key) {
    if (key->modifiers() != Qt::ControlModifier) return;
    if (key->key() == Qt::Key_K) RowEditEnabled = true;
    if (key->key() != Qt::Key_I || !RowEditEnabled) return;
    if (!InsertMakingRow(grid_, currentRow_)) return;
    showGrid();
    changed();
}
