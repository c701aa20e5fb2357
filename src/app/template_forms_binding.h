// The two template forms in the program: the adjust form xgmb opened on a placed template
// (quantities sub-tool 5 and the template palette "模型、模板和块"), the template-making
// form zzmb opened by a double-click on the library preview, and the library panel's
// confirm in "一杆多用". It hands the forms the editor's program library, the session's
// material look-ups and its message boxes (TemplateFormProgram), and answers the page
// (TemplateFormPage) and the window's calls (TemplateFormHost) from the editor's state:
// every page change is one edit step the user can undo.
//
// The installation-drawing viewer (through openViewer), the replacement of a placed template
// (the library's, one edit step) and the borrow form Form2 over the adjust form serve the
// forms' "图", "换" and "借用其它工程自维附材".
//
// The library panels' row makes it after the library's binding it uses; the binders end in
// the reverse order of their making, so it ends before that one, while the editor stands.
#pragma once

#include "app/panel_group_binding.h"
#include "templates/template_form_host.h"
#include "templates/templates_state.h"

#include <QObject>

#include <functional>
#include <memory>

struct InstallViewRequest;

class AdjustBorrowHost;
class Form1;
class Form2;
class LibraryPanelBinding;
class xgmb;
class zzmb;
struct EditorContext;
struct ZarnContext;

class TemplateFormsBinding final : public QObject, public PanelBinder, public TemplateFormPage, public TemplateFormHost {
    Q_OBJECT
public:
    // showEditor shows the editor's state on the window; chooseSelectTool selects srb1(0).
    TemplateFormsBinding(Form1& window, ZarnContext& zarn, EditorContext& cx, TemplatesState& ts,
                         LibraryPanelBinding& library, std::function<void()> showEditor,
                         std::function<void()> chooseSelectTool);
    ~TemplateFormsBinding() override;
    // The library panel's confirm, once that panel is built.
    void connectLibraryPanel();

    xgmb* adjustForm() const { return adjust_; }
    zzmb* makingForm() const { return making_; }
    Form2* borrowForm() const { return borrow_; }
    // The set-up of "查替" puts the adjust and making forms away (each asks first about edits
    // not yet saved); the borrow form goes with the adjust form it serves.
    void closeForms();

    // The installation-drawing viewer of the window; false when the name has no drawing.
    std::function<bool(const InstallViewRequest&)> openViewer;

    // TemplateFormPage
    const ElementList& pageElements() const override;
    int pageCount() const override;
    int currentPage() const override;
    bool changePageTexts(const PageTextChanges& changes) override;
    bool replaceTemplate(int headIndex, const QString& oldName, const QString& newName) override;

    // TemplateFormHost
    void showStatus(const QString& text) override;
    void highlightTemplates(int adjustedIndex) override;
    void formClosedByEscape() override;
    FormPlace adjustFormPlace() const override;
    void setAdjustFormPlace(const FormPlace& place) override;
    int mainWindowWidth() const override;
    void openPoleLibrary() override;
    void openBorrowForm() override;
    void showInstallationDrawing(const InstallationDrawingRequest& request) override;
    void templateFileSaved(const QString& path, const ElementList& records) override;

private:
    void openAdjustForm(int headIndex);
    void openMakingForm();
    void poleConfirmed();

    Form1& window_;
    ZarnContext& zarn_;
    EditorContext& cx_;
    TemplatesState& ts_;
    LibraryPanelBinding& library_;
    TemplateFormProgram program_;
    std::function<void()> showEditor_, chooseSelectTool_;
    xgmb* adjust_ = nullptr;    // windows of the main window, ended with this binding
    zzmb* making_ = nullptr;
    Form2* borrow_ = nullptr;
    std::unique_ptr<AdjustBorrowHost> borrowHost_;
};
