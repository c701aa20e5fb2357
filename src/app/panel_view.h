// The editor's panels on the main window. A panel unit (editing/panel_fields.h) is bound by
// one line, PanelViews::add, to the window that built it from the same descriptor: its
// widgets are found by the names the descriptor gives, and it is read, shown and listened to
// control by control from that list. What EditorPanels holds besides its units (the panels
// that are up, the library's root buttons) is shown by ShowPanels. Changes are shown as they
// happen; what the user types into a box goes back into the panel state at once, so the
// editor always reads what the window shows.
#pragma once

#include "editing/editor_context.h"
#include "editing/group_descriptor.h"
#include "window/panel_widgets.h"

#include <QWidget>

#include <QString>

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

struct LineParallels;   // tools/lines_state.h

class Form1;

// One panel unit on the window: its state, what the window shows of it, and its widgets in
// the descriptor's order.
class PanelViewBase {
public:
    virtual ~PanelViewBase() = default;
    virtual void read() = 0;
    virtual void show(const Control* focus) = 0;
    virtual void connectEdits() = 0;
    // A unit of a panel built after the start: its widgets found, and what they show taken
    // as shown, so that the next show puts on them what the state holds by now.
    virtual void bind(const OwnWidgetIndex& root) = 0;
};

// A Descriptor other than the Panel's own shows a part of the unit (a control array whose
// panels are built at different times).
template <class Panel, class Descriptor = Panel>
class PanelView final : public PanelViewBase {
public:
    PanelView(Panel& state, const OwnWidgetIndex& root) : now_(state) { find(root); }
    // Bound when its panel is built (bind); until then it shows nothing and reads nothing.
    explicit PanelView(Panel& state) : now_(state) {}
    void bind(const OwnWidgetIndex& root) override {
        find(root);
        std::size_t k = 0;
        Descriptor::describe([&](const QString&, ControlKind, auto& was) { ReadInto(was, widgets_[k++]); }, shown_);
    }
    // The state becomes what the window shows (at the start).
    void read() override {
        std::size_t k = 0;
        Descriptor::describe([&](const QString&, ControlKind, auto& state) { ReadInto(state, widgets_[k++]); }, now_);
        shown_ = now_;
    }
    void show(const Control* focus) override {
        std::size_t k = 0;
        Descriptor::describe(
            [&](const QString&, ControlKind, auto& state, auto& was) {
                QWidget* w = widgets_[k++];
                ShowControl(state, was, w);
                if (w && static_cast<const void*>(&state) == focus) w->setFocus();
            },
            now_, shown_);
    }
    void connectEdits() override {
        std::size_t k = 0;
        Descriptor::describe([&](const QString&, ControlKind, auto& state, auto& was) { ConnectEdit(widgets_[k++], state, was); },
                             now_, shown_);
    }

private:
    void find(const OwnWidgetIndex& root) {
        Descriptor::describe([&](const QString& name, ControlKind) { widgets_.push_back(root.first(name)); });
    }
    Panel& now_;
    Panel shown_{};
    std::vector<QWidget*> widgets_;
};

// A registered group's unit, whose struct only its group knows: the same, walked through
// its handle.
class HandlePanelView final : public PanelViewBase {
public:
    explicit HandlePanelView(std::unique_ptr<PanelUnitHandle> unit) : unit_(std::move(unit)) {}
    void bind(const OwnWidgetIndex& root) override {
        widgets_.clear();
        walk([&](const QString& name, ControlKind, auto&, auto& was) {
            widgets_.push_back(root.first(name));
            ReadInto(was, widgets_.back());
        });
    }
    void read() override {
        std::size_t k = 0;
        walk([&](const QString&, ControlKind, auto& state, auto& was) {
            ReadInto(state, widgets_[k++]);
            was = state;
        });
    }
    void show(const Control* focus) override {
        std::size_t k = 0;
        walk([&](const QString&, ControlKind, auto& state, auto& was) {
            QWidget* w = widgets_[k++];
            ShowControl(state, was, w);
            if (w && static_cast<const void*>(&state) == focus) w->setFocus();
        });
    }
    void connectEdits() override {
        std::size_t k = 0;
        walk([&](const QString&, ControlKind, auto& state, auto& was) { ConnectEdit(widgets_[k++], state, was); });
    }

private:
    template <class F>
    void walk(F f) {
        PanelFieldVisitWith<F> visit(std::move(f));
        unit_->walk(visit);
    }
    std::unique_ptr<PanelUnitHandle> unit_;
    std::vector<QWidget*> widgets_;
};

// Every panel unit of the window, each added by one line where the editor is bound.
class PanelViews {
public:
    template <class Panel>
    void add(Panel& state, const OwnWidgetIndex& root) {
        addPart<Panel>(state, root);
    }
    // The part of the unit a Descriptor lists, its panel built with the window or later.
    template <class Descriptor, class Panel>
    void addPart(Panel& state, const OwnWidgetIndex& root) {
        views_.push_back({std::make_unique<PanelView<Panel, Descriptor>>(state, root), kBuilt});
    }
    template <class Descriptor, class Panel>
    void addUnbuiltPart(Panel& state, int group) {
        views_.push_back({std::make_unique<PanelView<Panel, Descriptor>>(state), group});
    }
    // A unit whose panels are built later, in their group (a PanelGroup): its state starts
    // as a new Panel holds it, which is what the builder shows, and the unit shows nothing
    // until bindGroup.
    template <class Panel>
    void addUnbuilt(Panel& state, int group) {
        addUnbuiltPart<Panel>(state, group);
    }
    // A registered group's unit, bound once its panel is built (bindGroup with `group`).
    void addUnbuilt(std::unique_ptr<PanelUnitHandle> unit, int group) {
        views_.push_back({std::make_unique<HandlePanelView>(std::move(unit)), group});
    }
    // One whose panel was built before the editor was bound (with the window): it finds its
    // widgets now and is read and listens with the others.
    void add(std::unique_ptr<PanelUnitHandle> unit, const OwnWidgetIndex& root) {
        auto view = std::make_unique<HandlePanelView>(std::move(unit));
        view->bind(root);
        views_.push_back({std::move(view), kBuilt});
    }
    // The group's panels are built now: their units find their widgets, listen to them and
    // show what the state holds.
    void bindGroup(int group, const OwnWidgetIndex& root) {
        for (Entry& e : views_)
            if (e.group == group) {
                e.view->bind(root);
                e.view->connectEdits();
                e.view->show(nullptr);
                e.group = kBuilt;
            }
    }
    void read() {
        for (auto& e : views_)
            if (e.group == kBuilt) e.view->read();
    }
    void show(const Control* focus) {
        for (auto& e : views_)
            if (e.group == kBuilt) e.view->show(focus);
    }
    void connectEdits() {
        for (auto& e : views_)
            if (e.group == kBuilt) e.view->connectEdits();
    }

private:
    static constexpr int kBuilt = -1;
    struct Entry {
        std::unique_ptr<PanelViewBase> view;
        int group = kBuilt;
    };
    std::vector<Entry> views_;
};

// What the window shows of the panels beyond their units: which floating panels are up, whether the library's root buttons are shown, the
// template panel's height, the kind of the last pick and the pick lists' frame.
struct ShownPanels {
    std::array<bool, kPanelSlots> shzp{};
    Control sele, Picture3;
    bool TemplatePanelHalfHeight = false;
    QString KindName;
};

// The panels as the window shows them at the start, before the editor changed anything:
// `panels` takes them and they are returned as shown (the units read themselves,
// PanelViews::read).
ShownPanels ReadPanels(Form1& window, EditorPanels& panels);
// Shows what changed since `shown`, which then holds what the window shows.
void ShowPanels(Form1& window, EditorContext& cx, const LineParallels& parallel, ShownPanels& shown, PanelViews& units);
// The scroll bars beside the multi-line panel's width and line-count boxes stand where the
// values are.
void ShowLineSteppers(Form1& window, const EditorContext& cx, const LineParallels& parallel);
// What the user types into a coordinate box is marked as his (the units take what is typed
// and ticked on the window into their state at once, PanelViews::connectEdits).
void ConnectCoordinateEdits(Form1& window, EditorContext& cx);
