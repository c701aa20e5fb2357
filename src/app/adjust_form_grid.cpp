// The adjust form's grid: which cells open an editor, what each cell shows, what a press
// on a cell does and what a double click on the quantity editor puts in.
#include "app/adjust_form.h"

#include "common/material_list.h"
#include "common/prompts.h"
#include "templates/template_form_gestures.h"

#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QTableWidget>

#include <array>

using template_forms::twips;

namespace {

// The array is sized by AdjustColumn::Count, so a column added there without a width here still
// compiles and gets 0.
constexpr std::array<int, AdjustColumn::Count> kAdjustWidths{250, 300, 3000, 500, 500, 800, 800, 300, 0, 300, 300, 0, 0, 500};

}  // namespace

void xgmb::buildGrid() {
    const auto captions = AdjustCaptions();
    buildMaterialGrid(captions, kAdjustWidths);
    axGrid1->setGeometry(0, 0, twips(7965), twips(3195));
    // The filter on txtedit is what brings its double click to eventFilter and on to
    // editorDoubleClicked.
    txtedit->installEventFilter(this);
}

// Row 0 holds the captions and row 1 the head, so other rows than these and the materials below
// them are left alone.
void xgmb::showRow(int row) {
    using namespace AdjustColumn;
    if (!grid_.hasRow(row) || row < 1) return;
    const bool head = row == 1;
    const bool last = row == grid_.lastRow();
    fillRow(row, Name, Elevation);
    const auto picture = [&](int c, const QString& name) { setCellPicture(row, c, name); };
    // The picture draws the line that joins the rows. With lastRow() at 3, rows 1, 2 and 3 get
    // "2", "3" and "4"; a head with nothing below it gets "1".
    picture(Connector, head ? (last ? QStringLiteral("1") : QStringLiteral("2")) : (last ? QStringLiteral("4") : QStringLiteral("3")));
    picture(Picture, head ? QStringLiteral("dg") : QStringLiteral("image"));
    if (head) {
        picture(Replace, QStringLiteral("xzmb"));
        picture(Save, QStringLiteral("bc"));
        // Grid row 1 is table row 0, because the caption row is not counted among the table's
        // items.
        QTableWidgetItem* name = axGrid1->item(0, Name);
        name->setBackground(QColor(255, 0, 0));
        name->setForeground(QColor(255, 255, 0));
    } else if (grid_.isAdded(row)) {
        axGrid1->item(tableRow(row), Name)->setForeground(QColor(0, 0, 255));
    }
    emphasiseRow(row);
}

bool xgmb::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type t = event->type();
    if (watched == txtedit && t == QEvent::MouseButtonDblClick) {
        editorDoubleClicked();
        return true;
    }
    if (watched == File1 && t == QEvent::FocusOut) {
        // The list closes when the focus moves elsewhere, but stays when the user only switches to
        // another window and comes back.
        if (static_cast<QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason) File1->hide();
        return false;
    }
    if (watched == Image1 && t == QEvent::MouseButtonPress) {
        auto* m = static_cast<QMouseEvent*>(event);
        // Each press on the photo ends here; only the right button without Shift hides it.
        if (m->button() == Qt::RightButton && !(m->modifiers() & Qt::ShiftModifier)) hidePhoto();
        return true;
    }
    if (watched == Image1 && t == QEvent::MouseButtonDblClick) {
        showPhotoFullScreen();
        return true;
    }
    return TemplateMaterialForm::eventFilter(watched, event);
}

// AdjustPress decides from the cell and the button; the action and the menu are separate answers,
// so one press can lead to both.
void xgmb::gridPressed(int row, int column, Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint at) {
    const bool right = button == Qt::RightButton && !(modifiers & Qt::ShiftModifier);
    const PressAnswer a = AdjustPress(grid_, row, column, right);
    switch (a.action) {
    case CellAction::InstallationDrawing: showInstallationDrawing(row); break;
    case CellAction::Photo: showPhoto(row); break;
    case CellAction::Save:
        if (SaveData()) host_.showStatus(QStringLiteral("模板已保存！"));
        break;
    case CellAction::ReplacementList: openReplacementList(at.x()); break;
    case CellAction::SoilCombo: openSoilCombo(row, column); break;
    case CellAction::ClassCombo: openClassCombo(row, column); break;
    default: break;
    }
    if (a.menu) cd_slcl->popup(mapToGlobal(at));
}

void xgmb::editorDoubleClicked() {
    using namespace AdjustColumn;
    if (editColumn_ != Quantity || !grid_.hasRow(editRow_)) return;
    // The new text depends on what the editor holds and on the row's Reference, and is committed
    // at once as if typed.
    txtedit->setText(TxtEditDoubleClicked(txtedit->text(), grid_.at(editRow_, Reference)));
    commitEditor();
}
