// What the tool groups' set-ups share: the selection they need, the frame, the library
// panel they open, the template panel at half height, and the number asked again until it
// is valid.
#pragma once

#include "editing/palette_panels.h"

#include <optional>

namespace palette {

// True when something is selected; otherwise the palette goes back to sub-tool 0.
bool needsSelection(EditorContext& cx);
void drawFrame(EditorContext& cx, int style);
// The template panel's sub-folder list Com1(0) from a library root ("点/", "标注/", "自动/").
void listTemplateFolders(EditorContext& cx, const QString& root);
void halfHeightTemplatePanel(EditorContext& cx);
// Keeps asking until the answer is a number in [low, high] or empty; nullopt for empty.
std::optional<double> askNumber(EditorContext& cx, const QString& prompt, const QString& title, QString initial,
                                double low, double high, const QString& retryDefault);
// The angle-snap mode on the mode buttons SCM6 of the parameter panel: 15° presses
// SCM6(1), 5° presses SCM6(0), off releases both and names SCM6(0) "小正交模".
void ShowAngleSnapModes(EditorContext& cx);
// The library panel on the "点" folder, to add a point ("添加点", replace false) or to
// replace points ("替换点"); the other panels of the tools go away.
void libraryPanelForPoints(EditorContext& cx, bool replace);

}  // namespace palette
