// The manhole and trench calculators shzp(PanelId::ManholeParams) and shzp(PanelId::TrenchParams)
// on the main window beyond their panel unit (CivilPanels, which shows and reads every
// control's value and list): the buttons and type boxes run their commands, Enter moves along the panels' focus chain, a
// double click on a calculator's caption opens its parameter file, a
// right press on the library preview of a pipeline template opens both panels on it, and
// the counted templates of the pipeline take-off stay painted over the page through every
// repaint of its editing step.
#pragma once

#include "app/panel_group_binding.h"
#include "quantities/civil_tool.h"

#include <QObject>

#include <functional>

class Form1;
class QWidget;
struct TemplatesState;

class CivilPanelsBinding final : public QObject, public PanelBinder {
    Q_OBJECT
public:
    CivilPanelsBinding(Form1& window, EditorContext& cx, CivilState& civil, TemplatesState& templates,
                       std::function<void()> showEditor);
    // The calculators' fields and buttons, once their panels are built.
    void connectPanels();
    // The library panel's preview, once that panel is built.
    void connectLibraryPreview();

private:
    // The library preview shows a template of a "管道自动" sub-folder.
    bool previewIsPipelineTemplate() const;
    void run(const std::function<void()>& handler);
    void connectFields();
    void connectButtons();
    void connectCaptions();
    void focusNext(const QString& control);
    QWidget* control(const QString& name) const;

    Form1& window_;
    EditorContext& cx_;
    CivilState& civil_;
    TemplatesState& templates_;
    std::function<void()> showEditor_;
};
