// The civil works as the editor reaches them: quick drawing's sub-tool "管道" (8) takes off
// the pipeline quantities of the page and then opens one civil head after another in the
// manhole or trench panel; "更新" of those panels writes the panel back into the picked head
// or into the previewed library template; a window selection that caught a manhole offers
// its elevation profile. Every page change goes through one edit step.
#pragma once

#include "editing/editor_context.h"
#include "quantities/civil_panels.h"
#include "quantities/pipeline_quantities.h"

#include <functional>

class TextMetrics;

// What the civil tools keep between events, one per main window.
struct CivilState {
    CivilPanels panels;
    QString AppDir;
    // Text6(0), the quick-drawing scale box of the window.
    std::function<QString()> ScaleText;
    // The library template the panels were last opened on from the preview (its file), empty
    // when they were opened from a pick on the page.
    QString PreviewTemplatePath;
    // The templates the last take-off counted, shown in red by display marks while the tool is
    // in its editing step; the page's own colours are never touched.
    std::vector<CountedTemplate> counted;
    int pickedHead = 0;   // page index of the head the panels were filled from, 0 none
    // The pipelines (quick drawing's sub-tool 8) have taken off their quantities and now pick
    // a head: the take-off sets it, any sub-tool chosen in quick drawing clears it, and
    // leaving sub-tool 8 with it set puts the guy-wire panel and its marks away.
    bool pipelineHeadPick = false;
};

inline constexpr std::uint32_t kCountedColor = 0x0101FD;   // RGB(253, 1, 1)
inline constexpr std::uint32_t kPickedColor = 0x7DFF00;    // RGB(0, 255, 125)

// Quick drawing's sub-tool 8: its set-up, its clicks and the marks it lays over the page.
void AddPipelineSubTool(ToolGroupHandlers& quickDraw, CivilState& civil, TextMetrics& metrics);
// The selection tool's window selection offers the profile of the manholes it caught.
void AddProfilePrompt(ToolGroupHandlers& select, CivilState& civil, TextMetrics& metrics);

// The panels' buttons and boxes as the window calls them.
void CivilTypeChosen(CivilState& civil, CivilCatalogueKind kind, int index);
// "更新": into the head picked by sub-tool 8 while it is active, else into the library
// template the panels were opened on, which must still be the one previewed (previewedPath).
// Returns false after a message (nothing changed).
bool CivilUpdateClick(EditorContext& cx, CivilState& civil, const QString& previewedPath);
void CivilClose(EditorContext& cx);
// A right press on the library preview of a "管道自动" template opens both panels on it.
void OpenCivilPanelsFromPreview(EditorContext& cx, CivilState& civil, const ElementList& buffer, const QString& path);
// Fills the type boxes from their catalogues when one of them is still empty, telling the
// user about lines of the files that are not whole records.
void FillCivilTypeBoxes(CivilState& civil, Prompts& prompts);
