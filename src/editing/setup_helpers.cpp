#include "editing/setup_helpers.h"

#include "common/vb_numeric.h"

namespace palette {

bool needsSelection(EditorContext& cx) {
    if (cx.ed.Selection.Count > 0) return true;
    backToSubTool0(cx);
    return false;
}

void drawFrame(EditorContext& cx, int style) { DrawSelectionFrame(cx, style, DrawModeCode::Mask); }

void listTemplateFolders(EditorContext& cx, const QString& root) { cx.services.listTemplateFolders(root); }

void halfHeightTemplatePanel(EditorContext& cx) {
    cx.panels.TemplatePanelHalfHeight = true;
    setVisible(cx.panels.Check9, false);
    cx.panels.shzp[6] = true;
}

std::optional<double> askNumber(EditorContext& cx, const QString& prompt, const QString& title, QString initial,
                                double low, double high, const QString& retryDefault) {
    for (;;) {
        const std::optional<QString> answer = cx.prompts.inputText(prompt, title, initial);
        if (!answer || answer->trimmed().isEmpty()) return std::nullopt;
        const double v = Val(*answer);
        if (v >= low && v <= high) return v;
        initial = retryDefault;
    }
}

void libraryPanelForPoints(EditorContext& cx, bool replace) {
    for (int i = 1; i <= (replace ? 10 : 9); ++i) cx.panels.shzp[std::size_t(i)] = false;
    cx.panels.shzp[15] = cx.panels.shzp[28] = false;
    cx.services.openPointLibrary(replace);
    if (!replace) cx.panels.shzp[14] = true;
}

void ShowAngleSnapModes(EditorContext& cx) {
    EditorPanels& p = cx.panels;
    const double step = cx.ed.AngleStep;
    auto& back = p.SCM6BackColor;   // only the two angle-snap buttons; 2 and 3 keep theirs
    if (step == 0.2617994) {
        back[0] = kReleasedColor;
        back[1] = kPressedColor;
        p.SCM6[1].Enabled = true;
    } else if (step == 0.08726646) {
        back[0] = kPressedColor;
        back[1] = kReleasedColor;
    } else if (step == 0) {
        back[0] = back[1] = kReleasedColor;
        p.SCM6[0].Caption = QStringLiteral("小正交模");
    }
}

}  // namespace palette
