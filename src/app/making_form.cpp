/*
 * Edits the records of a template file as a grid in a window of its own. OpenOn takes records and
 * path, LoadTemplateGrid makes the grid from them, and SaveTemplateFile builds records from the
 * grid, writes the file and tells the host. dirty_ marks edits not yet in the file; a load and a
 * successful save clear it.
 */
#include "app/making_form.h"

#include "common/prompts.h"
#include "library/program_library.h"
#include "templates/adjust_grid.h"
#include "templates/material_catalog.h"
#include "templates/template_form_gestures.h"
#include "window/screen_fit.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QScreen>
#include <QTableWidget>

using template_forms::twips;

zzmb::zzmb(const TemplateFormProgram& program, TemplateFormHost& host, QWidget* parent)
    : TemplateMaterialFormOf(program, host,
                             {.caption = QStringLiteral("制作模板元素"),
                              .unsavedQuestion = kMakingUnsavedQuestion,
                              .nameColumn = MakingColumn::Name,
                              .quantityColumn = MakingColumn::Quantity,
                              .ownColumn = MakingColumn::Own,
                              .classColumn = MakingColumn::Class,
                              .ignoreControlLetters = true,
                              .trimComboTexts = true},
                             {MakingEditorOpens, MakingSoilComboOpens, ChooseMakingClass},
                             parent,
                             Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                                 Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("zzmb"));
    setWindowTitle(QStringLiteral("制作模板元素"));
    // The window is still hidden, so Qt holds the resize event back until it is shown, when the
    // widgets resizeEvent uses exist.
    resize(twips(9600), twips(6000));
    menuBar = new QMenuBar(this);
    menuBar->setObjectName(QStringLiteral("menuBar"));
    buildGrid();
    buildMenu();

    buildPickList();
}

bool zzmb::OpenOn(const ElementList& records, const QString& path) {
    // The same path with unsaved edits is neither asked about nor loaded again: the window only
    // comes to the front with its edits. Otherwise a refusal in the question leaves everything as
    // it was.
    if (!(path == path_ && dirty_) && !askAboutUnsavedEdits()) return false;
    if (path != path_ || !dirty_) {
        records_ = records;
        path_ = path;
        LoadTemplateGrid();
    }
    if (!isVisible()) {
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            const QRect area = screen->availableGeometry();
            move(area.topLeft());
            resize(width(), std::max(twips(3000), area.height() - twips(355)));
        }
    }
    show();
    KeepOnScreen(*this);
    raise();
    activateWindow();
    return true;
}

void zzmb::LoadTemplateGrid() {
    MaterialCatalog catalog(library_.materialLibraryPath());
    const MakingLoad l = ::LoadTemplateGrid(records_, catalog, library_.folder());
    grid_ = l.grid;
    dirty_ = false;
    // Starts on row 1 when there is one, else on row 0.
    currentRow_ = grid_.rowCount() > 1 ? 1 : 0;
    showGrid();
    if (!l.ok) prompts_.showMessage(l.error, kFormatErrorTitle, Icon::Critical);
}

bool zzmb::SaveTemplateFile(bool fromSaveCell) {
    // The cell being edited goes into the grid first, or the records would be built without it; if
    // it is refused, nothing is saved.
    if (!commitEditor()) return false;
    const MakingSave save = BuildTemplateRecords(grid_, records_, currentRow_);
    if (!save.ok) {
        prompts_.showMessage(save.message, QString());
        return false;
    }
    if (const std::optional<QString> problem = WriteMadeTemplate(path_, save)) {
        prompts_.showMessage(*problem, kFormatErrorTitle, Icon::Critical);
        return false;
    }
    // Reached only after the file was written, so a failed save leaves the old records and the
    // edits still marked as unsaved.
    records_ = save.records;
    dirty_ = false;
    host_.templateFileSaved(path_, records_);
    if (fromSaveCell) prompts_.showMessage(kTemplateSaved, QString());
    return true;
}

void zzmb::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int top = menuBar->sizeHint().height();
    menuBar->setGeometry(0, 0, width(), top);
    axGrid1->setGeometry(0, top, width(), std::max(twips(120), height() - top));
    // The list is 1000 twips shorter than the window but never under 1000: a height of 6000 gives
    // 5000, and 1500 gives 1000.
    List1->resize(List1->width(), std::max(twips(1000), height() - twips(1000)));
}
