// The app's table of the window's panel groups: each group the window builds after the start
// (PanelGroup, window/form1.h) is bound by one row here, defined beside the group's own
// binding: the panel units it holds, the binders it makes, and the handlers its panels
// connect once the window has built them. EditorBinding adds every row's units and makes
// every row's binders when the editor is bound, and connects a row's handlers when the
// window has built that group, before or after; the panels built with the window have a row
// too, without a group, whose binders connect them as they are made.
#pragma once

#include "app/panel_view.h"

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <utility>
#include <vector>

class Form1;
class QObject;
class QImage;
enum class PanelGroup;
struct EditorContext;
struct ToolGroupStates;
struct ZarnContext;

// A group's own binding beyond its units: its handlers and what it shows of the editor's
// state besides them. Its row makes it when the editor is bound (so that what it sets up
// needs none of the group's widgets), tells it when the window has built the group's panels
// and the editor binding owns it, ending it before the editor.
class PanelBinder {
public:
    virtual ~PanelBinder() = default;
    // What it shows after every event: before the units show (what the units then place),
    // and after them (what stands where the units put their panels).
    virtual void showBeforeUnits() {}
    virtual void showAfterUnits() {}
};

// The binders the rows made, in the rows' order; a row reaches the binder of another by its
// type, at the time it needs it (that row may come later).
class PanelBinders {
public:
    PanelBinders() = default;
    PanelBinders(const PanelBinders&) = delete;
    PanelBinders& operator=(const PanelBinders&) = delete;
    // The last made ends first: a binder may use those made before it.
    ~PanelBinders() {
        while (!binders_.empty()) binders_.pop_back();
    }

    template <class Binder, class... Args>
    Binder& make(Args&&... args) {
        auto made = std::make_unique<Binder>(std::forward<Args>(args)...);
        Binder& binder = *made;
        binders_.push_back(std::move(made));
        return binder;
    }
    template <class Binder>
    Binder& of() const {
        for (const auto& b : binders_)
            if (auto* found = dynamic_cast<Binder*>(b.get())) return *found;
        throw std::logic_error("no row made this panel binder");
    }
    void showBeforeUnits() const {
        for (const auto& b : binders_) b->showBeforeUnits();
    }
    void showAfterUnits() const {
        for (const auto& b : binders_) b->showAfterUnits();
    }

private:
    std::vector<std::unique_ptr<PanelBinder>> binders_;
};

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

// What a row's binders are made and its handlers connected with: the window, the editor and
// the tool groups' states, the binders, and what the editor binding itself does for them.
struct PanelBindingParts {
    Form1& window;
    ZarnContext& zarn;
    EditorContext& cx;
    ToolGroupStates& groups;
    PanelBinders& binders;
    QObject& context;                            // what connections made without a binder last as long as
    const QImage& labelPreview;                  // the multi-line panel's preview Pic2, as the editor paints it
    std::function<void()> show;                  // the editor's state shown after a handler
    std::function<void()> chooseSelectTool;      // srb1(0) chosen, as a click on it would
};

struct PanelGroupBinding {
    std::optional<PanelGroup> group;   // none: the panels built with the window
    void (*addUnits)(PanelGroupUnits& units, EditorContext& cx, ToolGroupStates& groups);
    // The group's own binders, made when the editor is bound, and what of the program's hooks
    // they take; none when the units and the handlers below are all it has.
    void (*make)(const PanelBindingParts& parts) = nullptr;
    // The panels' own handlers, connected after their units listen to their widgets (when the
    // window builds the group, or at once when it had built it before the editor was bound);
    // none when the window's own handlers are all they have.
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
