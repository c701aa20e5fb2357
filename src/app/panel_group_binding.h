// The app's table of the window's panel groups: each group the window builds after the start
// (PanelGroup, window/form1.h) is bound by one row here, defined beside the group's own
// binding: the panel units it holds, and the handlers its panels connect once the window has
// built them. EditorBinding adds every row's units when the editor is bound and connects a
// row's handlers when the window tells it built that group; the panels built with the window
// have a row too, without a group.
#pragma once

#include "app/panel_view.h"

#include <functional>
#include <optional>
#include <span>

class CivilPanelsBinding;
class Form1;
class LibraryPanelBinding;
class TemplateFindBinding;
class TemplateFormsBinding;
class TextPanelsBinding;
enum class PanelGroup;
struct EditorContext;
struct ToolGroupStates;

// The units of one row, each added by one line: bound to their widgets at once when the
// window has built the group's panels already, else when it builds them.
class PanelGroupUnits {
public:
    PanelGroupUnits(PanelViews& views, const OwnWidgetIndex& widgets, int group, bool built)
        : views_(views), widgets_(widgets), group_(group), built_(built) {}
    template <class Panel>
    void add(Panel& state) {
        addPart<Panel>(state);
    }
    // The part of a unit a Descriptor lists (a control array spread over panels built at
    // different times).
    template <class Descriptor, class Panel>
    void addPart(Panel& state) {
        if (built_) views_.addPart<Descriptor>(state, widgets_);
        else views_.addUnbuiltPart<Descriptor>(state, group_);
    }

private:
    PanelViews& views_;
    const OwnWidgetIndex& widgets_;
    int group_;
    bool built_;
};

// What a row's handlers are connected with: the window, the editor and the tool groups'
// states, the panels' own bindings (owned by the window), and what the editor binding
// itself does for them.
struct PanelBindingParts {
    Form1& window;
    EditorContext& cx;
    ToolGroupStates& groups;
    LibraryPanelBinding& library;
    TextPanelsBinding& textPanels;
    TemplateFindBinding& templateFind;
    CivilPanelsBinding& civil;
    TemplateFormsBinding& forms;
    // The quick drawing panels' and the circle panel's binders, told which group was built.
    const std::function<void(PanelGroup)>& bindQuickDraw;
    const std::function<void(PanelGroup)>& bindCircleTreatment;
    std::function<void()> show;                  // the editor's state shown after a handler
    std::function<void(int)> connectNumberBox;   // the number box Text3(i), when it is built
    std::function<void()> showLabelPreview;      // the multi-line panel's preview Pic2 shown again
};

struct PanelGroupBinding {
    std::optional<PanelGroup> group;   // none: the panels built with the window
    void (*addUnits)(PanelGroupUnits& units, EditorContext& cx, ToolGroupStates& groups);
    // The panels' own handlers, connected after their units listen to their widgets; none
    // when the window's own handlers are all they have.
    void (*connect)(const PanelBindingParts& parts) = nullptr;
};

// The rows, each defined in the file of the group's binding.
extern const PanelGroupBinding WindowPanelsBinding;        // panel_group_binding.cpp
extern const PanelGroupBinding TitleBlockPanelBinding;     // drawing_setup_binding.cpp
extern const PanelGroupBinding InitialSettingsPanelBinding;
extern const PanelGroupBinding TextPanelsGroupBinding;     // text_panels_binding.cpp
extern const PanelGroupBinding CanvasEditorBinding;
extern const PanelGroupBinding ResizePanelBinding;
extern const PanelGroupBinding LibraryPanelsBinding;       // library_panel_binding.cpp
extern const PanelGroupBinding TemplateFindPanelsBinding;  // template_find_binding.cpp
extern const PanelGroupBinding QuickDrawPanelsBinding;     // quick_draw_panel_binding.cpp
extern const PanelGroupBinding PickListsBinding;
extern const PanelGroupBinding CivilPanelsGroupBinding;    // civil_panels_binding.cpp
extern const PanelGroupBinding MultiLinePanelsBinding;     // multi_line_panel_binding.cpp
extern const PanelGroupBinding CoordinatePanelBinding;     // coordinate_panel_binding.cpp

// Every row, in the order their units are added.
std::span<const PanelGroupBinding* const> PanelGroupBindings();
