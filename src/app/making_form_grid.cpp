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

// A width belongs to the column whose number is its position here. A list shorter than Count would
// still compile, with zeros at the end, so a new column needs its width put in at its own place.
constexpr std::array<int, MakingColumn::Count> kMakingWidths{250, 300, 3000, 500, 500, 800, 800, 300, 1600, 300, 300, 0, 0, 0, 0, 500};

}  // namespace

void zzmb::buildGrid() {
    const auto captions = MakingCaptions();
    buildMaterialGrid(captions, kMakingWidths);
}

void zzmb::showRow(int row) {
    using namespace MakingColumn;
    if (row < 1 || !grid_.hasRow(row)) return;
    const MakingRowStyle& style = grid_.styles[std::size_t(row)];
    fillRow(row, Name, TemplateName);
    setCellPicture(row, Connector, style.connector);
    setCellPicture(row, Picture, style.picture);
    setCellPicture(row, Replace, style.replace);
    setCellPicture(row, Save, style.save);
    QTableWidgetItem* name = axGrid1->item(tableRow(row), Name);
    if (style.italicName) {
        QFont f = name->font();
        f.setItalic(true);
        name->setFont(f);
    }
    // A row without styling ends here with its text, pictures and italics; the yellow on red of a
    // main row and the emphasis are for styled rows alone.
    if (!style.styled) return;
    if (grid_.isMainRow(row)) {
        name->setBackground(QColor(255, 0, 0));
        name->setForeground(QColor(255, 255, 0));
    }
    emphasiseRow(row);
}

// Returning false lets the key go on to the grid after the form has looked at it. Every other
// event takes the base form's filter.
bool zzmb::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type t = event->type();
    if (watched == axGrid1 && t == QEvent::KeyRelease) {
        gridKeyReleased(static_cast<QKeyEvent*>(event));
        return false;
    }
    return TemplateMaterialForm::eventFilter(watched, event);
}

// MakingPress decides from the cell and the button what the press means, and this only carries it
// out. Ctrl with the right button does not count as a right press, since no modifier may be held.
// The two toggles change one row, so that row alone is drawn again before the edit is marked. The
// menu is asked for separately from the action, so one press can do both.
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
    // An insertion moves the rows below it, so the whole grid is drawn again, and a refused one
    // leaves the form unmarked.
    if (!InsertMakingRow(grid_, currentRow_)) return;
    showGrid();
    changed();
}
