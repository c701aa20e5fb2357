#include "app/panel_group_binding.h"

#include "app/panel_bindings.h"
#include "app/tool_groups.h"
#include "editing/editor_context.h"
#include "window/form1.h"
#include "window/zarn_context.h"

namespace {

// The parameter panel, the array-copy panel's part of the number boxes (the multi-line
// panel's part is that panel's) and the status line. The guy-wire and numbering panels, built
// with the window too, are bound from their groups' descriptors.
void addWindowPanelUnits(PanelGroupUnits& units, EditorContext& cx, ToolGroupStates&) {
    units.add(cx.panels.Parameters);
    units.addPart<CopyLineBoxes::CopyPart>(cx.panels.CopyLine);
    units.add(cx.panels.Status);
}

// Their panels (and the 绘图 menu) are there already: their handlers are connected as the
// editor is bound.
void connectWindowPanels(const PanelBindingParts& p) {
    ConnectParameterPanel(p.window, p.cx, p.zarn.Tools, p.show);
    ConnectCopyPanel(p.window, p.cx, p.groups.lines.parallel, p.context, p.show);
    ConnectCircleMenu(p.window, p.cx, p.context, p.show);
}

// One line a group.
const PanelGroupBinding* const kPanelGroupBindings[] = {
    &WindowPanelsBinding,
    &CoordinatePanelBinding,
    &MultiLinePanelsBinding,
    &LibraryPanelsBinding,
    &QuickDrawPanelsBinding,
    &TitleBlockPanelBinding,
    &InitialSettingsPanelBinding,
    &ResizePanelBinding,
    &TextPanelsGroupBinding,
    &CanvasEditorBinding,
    &CivilPanelsGroupBinding,
    &TemplateFindPanelsBinding,
    &PickListsBinding,
};

}  // namespace

const PanelGroupBinding WindowPanelsBinding{.group = std::nullopt,
                                            .addUnits = addWindowPanelUnits,
                                            .make = connectWindowPanels};

std::span<const PanelGroupBinding* const> PanelGroupBindings() { return kPanelGroupBindings; }
