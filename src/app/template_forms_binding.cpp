/*
 * Opens the template forms when the editor or the library panel asks and answers the forms' calls
 * from the editor's state. A form is built at its first opening and reused afterwards; the
 * constructor plants the hooks that lead to those openings. Handlers that touch what the window
 * shows change the state first and then run showEditor_. A confirmed pole template goes from
 * PlaceBuffer to the adjust form, and a saved template file can go back into PlaceBuffer. The
 * borrow form needs the adjust form, so it is made after it and ends before it.
 */
#include "app/template_forms_binding.h"

#include "app/adjust_borrow_host.h"
#include "app/adjust_form.h"
#include "app/form5.h"
#include "app/library_panel_binding.h"
#include "app/making_form.h"
#include "common/prompts.h"
#include "editing/edit_undo.h"
#include "editing/editing_state.h"
#include "editing/editor_context.h"
#include "library/program_library.h"
#include "window/form1.h"
#include "window/zarn_context.h"
#include "templates/library_panel.h"

#include <QFileInfo>
#include <QPushButton>

TemplateFormsBinding::TemplateFormsBinding(Form1& window, ZarnContext& zarn, EditorContext& cx, TemplatesState& ts,
                                           LibraryPanelBinding& library, std::function<void()> showEditor,
                                           std::function<void()> chooseSelectTool)
    : window_(window), zarn_(zarn), cx_(cx), ts_(ts), library_(library),
      program_{cx.library, zarn.Settings.Lookups, cx.prompts}, showEditor_(std::move(showEditor)),
      chooseSelectTool_(std::move(chooseSelectTool)) {
    ts_.OpenAdjustForm = [this](EditorContext&, int head) { openAdjustForm(head); };
    library.OpenMakingForm = [this] { openMakingForm(); };
}

void TemplateFormsBinding::connectLibraryPanel() {
    // After the library's own confirm, which leaves "一杆多用" to this binding.
    if (QPushButton* confirm = window_.libraryPanels.Command2[1])
        connect(confirm, &QPushButton::clicked, this, [this] { poleConfirmed(); });
}

// The forms go first: they call back into the editor, which their owner is about to end.
TemplateFormsBinding::~TemplateFormsBinding() {
    // The hook captures this, so it is cleared before the forms it would open are deleted.
    ts_.OpenAdjustForm = nullptr;
    // The borrow form was given the host, and the host was given *adjust_, so they end in the
    // reverse order of their making. A form never opened is a null pointer, which delete ignores.
    delete borrow_;
    borrowHost_.reset();
    delete adjust_;
    delete making_;
}

void TemplateFormsBinding::openAdjustForm(int headIndex) {
    if (!adjust_) adjust_ = new xgmb(program_, *this, *this, &window_);
    adjust_->OpenFor(headIndex);
}

void TemplateFormsBinding::openMakingForm() {
    if (!making_) making_ = new zzmb(program_, *this, &window_);
    making_->OpenOn(cx_.ed.PlaceBuffer, ts_.library.LibraryFilePath);
}

void TemplateFormsBinding::poleConfirmed() {
    if (!ConfirmsPoleUses(cx_, ts_)) return;
    const ElementList& pole = cx_.ed.PlaceBuffer;
    QString list;
    bool found = false;
    // Elements count from 1, and the first template head wins. Both bounds must hold: with Count 3
    // and Items.size() 3 only elements 1 and 2 are looked at.
    for (int i = 1; i <= pole.Count && i < int(pole.Items.size()) && !found; ++i)
        if (pole[i].Kind == ElementKind::TemplateHead) {
            list = pole[i].Text;
            found = true;
        }
    if (!found) return;   // nothing picked yet: the panel stays for a choice
    ts_.library.Mode = LibraryMode::AddElement;
    cx_.panels.shzp[PanelId::Library] = false;
    showEditor_();
    if (adjust_ && adjust_->isVisible()) {
        adjust_->AddPoleTemplate(list);
        adjust_->raise();
        adjust_->activateWindow();
    }
}

// ---- TemplateFormPage ----

const ElementList& TemplateFormsBinding::pageElements() const { return cx_.doc.PageElements; }
int TemplateFormsBinding::pageCount() const { return cx_.pageCount(); }
int TemplateFormsBinding::currentPage() const { return cx_.doc.CurrentPage; }

// Applies the texts as a batch: indexes outside the page and texts already in place are skipped,
// and if nothing is left the step is not committed, no redraw follows and the result is false.
bool TemplateFormsBinding::changePageTexts(const PageTextChanges& changes) {
    const ElementList& page = cx_.doc.PageElements;
    bool any = false;
    EditStep step(cx_);
    for (const PageTextChange& c : changes) {
        if (c.index < 1 || c.index > cx_.pageCount() || c.index >= int(page.Items.size())) continue;
        if (page[c.index].Text == c.text) continue;
        step.change(c.index).Text = c.text;
        any = true;
    }
    if (!any) return false;
    step.commit();
    RedrawCanvas(cx_);
    showEditor_();
    return true;
}

bool TemplateFormsBinding::replaceTemplate(int headIndex, const QString& oldName, const QString& newName) {
    const bool replaced = library_.ReplaceTemplate(cx_, headIndex, oldName, newName);
    showEditor_();
    return replaced;
}

// ---- TemplateFormHost ----

void TemplateFormsBinding::showStatus(const QString& text) {
    cx_.ed.Label22 = text;
    showEditor_();
}

void TemplateFormsBinding::highlightTemplates(int adjustedIndex) {
    PaintContext pc = cx_.paint();
    HighlightComposites(pc, ElementKind::TemplateHead, adjustedIndex);
    cx_.services.canvasChanged();
    showEditor_();
}

void TemplateFormsBinding::closeForms() {
    // close() returns false when the form turns the closing down, and then the borrow form stays
    // as well. The making form is asked whatever the answer here.
    if (adjust_ && adjust_->isVisible() && adjust_->close() && borrow_) borrow_->hide();
    if (making_ && making_->isVisible()) making_->close();
}

void TemplateFormsBinding::formClosedByEscape() {
    chooseSelectTool_();
    window_.activateWindow();
}

FormPlace TemplateFormsBinding::adjustFormPlace() const {
    const AdjustFormGeometry& g = zarn_.Settings.AdjustForm;
    return {g.Height, g.Top, g.Left};
}

void TemplateFormsBinding::setAdjustFormPlace(const FormPlace& place) {
    zarn_.Settings.AdjustForm = {place.height, place.top, place.left};
}

int TemplateFormsBinding::mainWindowWidth() const { return window_.width(); }

// The viewer, the replacement and the borrow form are not in this version.
void TemplateFormsBinding::openPoleLibrary() {
    OpenLibraryForPoleUses(cx_, ts_);
    showEditor_();
}

void TemplateFormsBinding::openBorrowForm() {
    // The borrow form's host is built on the adjust form, so before that one exists the call does
    // nothing.
    if (!adjust_) return;
    if (!borrow_) {
        // The callback reads borrow_ when it runs, not when it is made, so it can be handed over
        // before borrow_ is assigned. It hides the borrow form before closing the adjust form
        // under it.
        borrowHost_ = std::make_unique<AdjustBorrowHost>(*this, *adjust_, [this] {
            borrow_->hide();
            adjust_->close();
            chooseSelectTool_();
        });
        borrow_ = new Form2(program_, *borrowHost_, &window_);
        borrow_->setWindowFlag(Qt::Window);
    }
    borrow_->open();
}

void TemplateFormsBinding::showInstallationDrawing(const InstallationDrawingRequest& request) {
    InstallViewRequest view;
    view.name = request.name;
    // Only the last part of the path is passed on: "a/b/photos" gives "photos", while a path
    // ending in a slash gives an empty name.
    view.photoFolderName = QFileInfo(request.photoFolder).fileName();
    view.returnTo = request.fromAdjustForm ? InstallViewRequest::ReturnTo::AdjustForm : InstallViewRequest::ReturnTo::MakingForm;
    // An unset viewer and one that finds no drawing end in the same message.
    if (!openViewer || !openViewer(view)) showStatus(QStringLiteral("数据源不存在！"));
}

void TemplateFormsBinding::templateFileSaved(const QString& path, const ElementList& records) {
    // The library panel's pick is the file just written: placing it places what was saved.
    if (ts_.library.LibraryFilePath != path) return;
    cx_.ed.PlaceBuffer = records;
    ts_.library.HeaderRecordCount = records.Count;
}

