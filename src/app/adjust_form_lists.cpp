// The adjust form's lists and pictures: the pick list of a row's item, the list of library
// templates that may replace the placed one, a material's photo and the template's
// installation drawing.
#include "app/adjust_form.h"

#include "app/photo_window.h"
#include "common/material_library.h"
#include "common/prompts.h"
#include "library/program_library.h"
#include "common/string_helpers.h"
#include "common/template_file.h"
#include "templates/material_catalog.h"
#include "templates/template_form_gestures.h"
#include "templates/template_picks.h"

#include <QDir>
#include <QLabel>
#include <QTableWidget>

using template_forms::twips;

// Shows a list at the form's full height, 100 twips right of x. A list narrower than 40 pixels
// counts as not yet sized and gets 4000 twips; the form grows when the list would pass its right
// edge.
void xgmb::placeBesideGrid(QWidget* list, int x) {
    const int left = x + twips(100);
    list->setGeometry(left, 0, list->width() < 40 ? twips(4000) : list->width(), height());
    if (left + list->width() > width()) resize(left + list->width() + twips(100), height());
    list->show();
    list->raise();
    // The list needs the focus: eventFilter hides File1 when it loses it.
    list->setFocus(Qt::OtherFocusReason);
}

void xgmb::openPickList(int row) {
    using namespace AdjustColumn;
    if (!PickListOpens(grid_, row)) return;
    // A quantity still being typed goes into the grid before the list takes the focus.
    commitEditor();
    PickOpen open;
    switch (PickKindOf(grid_, row)) {
    case PickKind::Module: open = OpenModuleList(library_.folder(), grid_.at(row, Code)); break;
    case PickKind::Quota: open = OpenQuotaList(library_.quotaDatabasePath(), grid_.at(row, Code)); break;
    case PickKind::Material: {
        MaterialCatalog catalog(library_.materialLibraryPath());
        open = OpenMaterialList(catalog, grid_.at(row, Code));
        break;
    }
    }
    if (!open.error.isEmpty()) {
        prompts_.showMessage(open.error, QStringLiteral("模板调整"), Icon::Warning);
        return;
    }
    // An error has been reported above; a list that did not open without one ends silently.
    if (!open.opened) return;
    // itemPicked comes later, when the user chooses, and learns the row from here; it checks that
    // the row still exists.
    pickRow_ = row;
    List1->showList(open.list);
    List1->clearTyped();
    placeBesideGrid(List1, pressX_);
}

void xgmb::itemPicked(const PickItem& item) {
    using namespace AdjustColumn;
    if (!grid_.hasRow(pickRow_) || item.code.isEmpty()) return;
    // Only some picks need a question; without one the item is put in directly.
    if (const std::optional<QString> question = PickQuestion(grid_.at(pickRow_, Name), item)) {
        if (prompts_.ask(*question, kChooseTitle) != Answer::Yes) return;
    }
    ApplyAdjustPick(grid_, pickRow_, item);
    showGrid();
    changed();
}

void xgmb::openReplacementList(int x) {
    using namespace AdjustColumn;
    // The head's Name cell decides which sub-folder of the element library offers the
    // replacements.
    const QString folder = ReplacementFolder(grid_.at(1, Name));
    const QStringList files =
        ListTemplateFiles(QDir(library_.folder()).filePath(LibraryRoot::Elements + u'/' + folder));
    if (files.isEmpty()) {
        prompts_.showMessage(QStringLiteral("模板库「%1」中没有可替换的模板。").arg(folder), QStringLiteral("模板调整"));
        return;
    }
    File1->clear();
    File1->addItems(files);
    File1->setCurrentRow(0);
    placeBesideGrid(File1, x);
}

void xgmb::replacementChosen(QListWidgetItem* item) {
    using namespace AdjustColumn;
    if (!item) return;
    File1->hide();
    const ReplacementChoice choice = ChooseReplacement(item->text(), grid_.at(1, Template));
    // The question is put even when the chosen template is the one already placed; a Yes then
    // changes nothing.
    if (prompts_.ask(choice.question, kChooseTitle) != Answer::Yes || !choice.differs) return;
    if (!targetHere()) return;
    if (!page_.replaceTemplate(target_.index, grid_.at(1, Template).trimmed(), choice.newName)) return;
    // The old target describes the head that was just replaced, so it is taken anew from the page
    // before LoadData reads the head through it.
    target_ = AdjustTarget::of(page_.pageElements(), page_.pageCount(), page_.currentPage(), target_.index);
    LoadData();
    host_.highlightTemplates(target_.index);
}

void xgmb::showPhoto(int row) {
    using namespace AdjustColumn;
    if (!grid_.hasRow(row)) return;
    const MaterialPhoto photo =
        showMaterialPhoto(library_.materialLibraryPath(), grid_.at(row, Code), library_.folder(), prompts_);
    if (photo.outcome == PhotoOutcome::Cleared) {
        hidePhoto();
        return;
    }
    // Any outcome other than Cleared or Shown leaves an earlier photo standing.
    if (photo.outcome != PhotoOutcome::Shown || photo.image.isNull()) return;
    photoPath_ = photo.photoPath;
    // The form is maximised before its width and height are used to fit the photo.
    showMaximized();
    // The photo fits into half the form's width and its whole height: in a form of 1600 x 900 an
    // image of 1000 x 500 becomes 800 x 400, and the label 800 x 900.
    const QSize size = photo.image.size().scaled(QSize(width() / 2, height()), Qt::KeepAspectRatio);
    Image1->setPixmap(QPixmap::fromImage(photo.image).scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    Image1->resize(size.width(), height());
    Image1->show();
    layoutChildren();
}

void xgmb::hidePhoto() {
    Image1->hide();
    Image1->clear();
    layoutChildren();
}

void xgmb::showPhotoFullScreen() {
    if (photoPath_.isEmpty()) return;
    auto* window = new PhotoWindow(this);
    // A window that could not load the photo is deleted here; otherwise it belongs to the form as
    // its parent.
    if (!window->showPhoto(photoPath_)) delete window;
}

void xgmb::showInstallationDrawing(int row) {
    using namespace AdjustColumn;
    // The row's template names the drawing and the head's template the photos; a "/" in that name
    // becomes full-width because it would otherwise split the path.
    const QString photos = SlashToFullWidth(grid_.at(1, Template).trimmed());
    if (const auto r = template_forms::installationDrawing(library_.folder(),
                                                           InstallationDrawingName(grid_.at(row, Template)), photos, true))
        host_.showInstallationDrawing(*r);
    else
        host_.showStatus(template_forms::kNoInstallationDrawingSource);
}
