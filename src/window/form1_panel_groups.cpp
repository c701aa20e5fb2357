// The window's table of panel groups: a group built after the start is one row here, naming
// the panels it holds and its builder (in the group's own form1_*.cpp file). The app binds
// each group by a row of its own table (app/panel_group_binding.h). A registered panel built
// with one of a row's panels (PanelDescriptor::builtWith) is built with the row's group, and
// a row may name registered panels itself, which the group builds from their descriptors
// (with no builder when it has no panels of the window's own).
#include "window/form1.h"

#include <algorithm>

std::span<const Form1::PanelGroupBuild> Form1::panelGroups() {
    using P = PanelGroup;
    static constexpr PanelGroupBuild kGroups[] = {
        {P::TitleBlock, {PanelId::TitleBlock, kNoPanel, kNoPanel}, &Form1::buildTitleBlockPanel},
        // The text group's registered panels: its find panel, and those built with it.
        {P::TextPanels, {PanelId::FindText, kNoPanel, kNoPanel}, nullptr},
        {P::CanvasEditor, {kNoPanel, kNoPanel, kNoPanel}, &Form1::buildCanvasEditor},
        {P::InitialSettings, {PanelId::InitialSettings, kNoPanel, kNoPanel}, &Form1::buildInitialSettingsPanel},
        {P::Library, {PanelId::Library, PanelId::TemplateParameters, PanelId::Attributes}, &Form1::buildLibraryPanels},
        // The curves group's registered resize panel.
        {P::Resize, {PanelId::Resize, kNoPanel, kNoPanel}, nullptr},
        // The quantities group's registered panels: the template find panel, and the model panel built with it.
        {P::TemplateFind, {PanelId::TemplateFind, kNoPanel, kNoPanel}, nullptr},
        // The quick drawing panel, then quick drawing's registered duct panel.
        {P::QuickDraw, {PanelId::QuickDraw, PanelId::Duct, kNoPanel}, &Form1::buildQuickDrawPanel},
        {P::Civil, {PanelId::ManholeParams, PanelId::TrenchParams, kNoPanel}, &Form1::buildCivilPanels},
        {P::PickLists, {kNoPanel, kNoPanel, kNoPanel}, &Form1::buildPickListGroup},
        // The multi-line panel's number boxes and sides stand among the array-copy panel's.
        {P::MultiLine, {PanelId::MultiLine, PanelId::Roads, kNoPanel}, &Form1::buildMultiLinePanels, &Form1::placeSharedBoxes},
        {P::Coordinates, {PanelId::Coordinates, kNoPanel, kNoPanel}, &Form1::buildCoordinatePanel},
    };
    static_assert(std::size(kGroups) == std::size_t(PanelGroup::Count), "one row per panel group");
    static_assert(
        [] {
            for (std::size_t i = 0; i < std::size(kGroups); ++i)
                if (kGroups[i].group != PanelGroup(i)) return false;
            return true;
        }(),
        "the rows in PanelGroup's order");
    return kGroups;
}

const Form1::PanelGroupBuild* Form1::panelGroupOf(int panel) {
    if (panel < 0) return nullptr;
    for (const PanelGroupBuild& g : panelGroups())
        if (std::ranges::find(g.panels, panel) != g.panels.end()) return &g;
    return nullptr;
}
