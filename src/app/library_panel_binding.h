// Connects the template-library panels of the main window (the library panel shzp(PanelId::Library), the
// template-parameter panel shzp(PanelId::TemplateParameters), the attribute panel shzp(PanelId::Attributes)) to the template library:
// each widget's signal runs its handler, then the window shows the editor again; show()
// puts the library's lists, preview and grid on the widgets. The panels' captions, buttons
// and visibility are EditorPanels' and shown by the panel view with every other panel.
//
// It also answers what the library needs of the rest of the program (TemplateServices):
// the text measure of the editor's services, the sub-tool buttons, replacing placed
// templates and point symbols, and the template-making form, whose absence from this
// version is said rather than passed over.
#pragma once

#include "app/panel_group_binding.h"
#include "templates/templates_state.h"

#include <QObject>
#include <QStringList>

#include <functional>

class Form1;
struct EditorContext;
class QAbstractButton;

class LibraryPanelBinding final : public QObject, public PanelBinder, public TemplateServices {
    Q_OBJECT
public:
    // showEditor shows the editor's whole state on the window after a handler ran.
    LibraryPanelBinding(Form1& window, EditorContext& cx, TemplatesState& ts, std::function<void()> showEditor);

    // The library's lists, preview, grid and texts on the widgets.
    void show();
    // Beside the library panel stand the panels the units put up.
    void showAfterUnits() override { show(); }
    // The three panels' widgets, once the window has built them.
    void connectPanels();
    // The template-making form, opened on the library's pick (set by the forms' binding).
    std::function<void()> OpenMakingForm;

    // TemplateServices
    void MeasureTextElement(ElementRecord& text) override;
    bool ReplaceTemplate(EditorContext& cx, int headIndex, const QString& oldName, const QString& newName) override;
    void ReplaceSymbols(EditorContext& cx, int first, int last) override;
    void SelectSubTool(EditorContext& cx, int index) override;
    void OpenTemplateMakingForm(EditorContext& cx) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void connectLibraryPanel();
    void connectTemplatePanel();
    void connectAttributePanel();
    // Runs a handler, then shows the editor (and with it this panel's state).
    void run(const std::function<void()>& handler);
    void clicked(QAbstractButton* button, std::function<void()> handler);
    void showLibraryPanel();
    void showTemplatePanel();
    void showAttributePanel();
    void placeBesideLibrary();

    Form1& window_;
    EditorContext& cx_;
    TemplatesState& ts_;
    std::function<void()> showEditor_;
    bool showing_ = false;        // widgets being set from the state: their signals are not user input
    qint64 shownPreview_ = 0;     // cache key of the preview image on Pic2
    QStringList shownGridKeys_;
};
