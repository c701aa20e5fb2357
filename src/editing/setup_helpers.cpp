/*
 * Gives the tool set-ups their shared guards, panel switches and number prompt. The helpers keep
 * no state of their own: they read and change the EditorContext they are handed, mostly its
 * panels, and pass list and library work on to cx.services.
 */
#include "editing/setup_helpers.h"

#include "common/vb_numeric.h"
#include "editing/editing_state.h"

namespace palette {

bool needsSelection(EditorContext& cx) {
    if (cx.ed.Selection.Count > 0) return true;
    backToSubTool0(cx);
    return false;
}

// style is a copy here, so the reset to 0 after an erase stays inside this call.
void drawFrame(EditorContext& cx, int style) { DrawSelectionFrame(cx, style, DrawModeCode::Mask); }

void listTemplateFolders(EditorContext& cx, const QString& root) { cx.services.listTemplateFolders(root); }

void halfHeightTemplatePanel(EditorContext& cx) {
    cx.panels.Library.TemplatePanelHalfHeight = true;
    setVisible(cx.panels.Library.Check9, false);
    cx.panels.shzp[PanelId::TemplateParameters] = true;
}

std::optional<double> askNumber(EditorContext& cx, const QString& prompt, const QString& title, QString initial,
                                double low, double high, const QString& retryDefault) {
    // Cancel and a blank answer both leave with nullopt; a number out of range reopens the prompt
    // with retryDefault instead of the rejected text.
    for (;;) {
        const std::optional<QString> answer = cx.prompts.inputText(prompt, title, initial);
        if (!answer || answer->trimmed().isEmpty()) return std::nullopt;
        const double v = Val(*answer);
        if (v >= low && v <= high) return v;
        initial = retryDefault;
    }
}

void libraryPanelForPoints(EditorContext& cx, bool replace) {
    // Adding a point leaves panel 10 as it is; replacing closes it as well.
    for (int i = 1; i <= (replace ? 10 : 9); ++i) cx.panels.shzp[std::size_t(i)] = false;
    cx.panels.shzp[PanelId::TemplateFind] = cx.panels.shzp[PanelId::ModelTexts] = false;
    cx.services.openPointLibrary(replace);
    if (!replace) cx.panels.shzp[PanelId::SubTools] = true;
}

void ShowAngleSnapModes(EditorContext& cx) {
    EditorPanels& p = cx.panels;
    // The match is exact: a step computed in full as pi / 12 differs from this seven-decimal value
    // and would be missed.
    const double step = cx.ed.AngleStep;
    // The buttons' colours follow the step itself; only the enabling and the caption are set.
    if (step == 0.2617994) p.Parameters.SCM6[1].Enabled = true;
    else if (step == 0) p.Parameters.SCM6[0].Caption = QStringLiteral("小正交模");
}

}  // namespace palette
