// The editor's panels on the main window. A panel unit (editing/panel_fields.h) is bound by
// one line, PanelViews::add, to the window that built it from the same descriptor: its
// widgets are found by the names the descriptor gives, and it is read, shown and listened to
// control by control from that list. What EditorPanels holds besides its units (the panels
// that are up, the library's root buttons) is shown by ShowPanels. Changes are shown as they
// happen; what the user types into a box goes back into the panel state at once, so the
// editor always reads what the window shows.
#pragma once

#include "editing/editor_context.h"
#include "window/panel_widgets.h"

#include <QWidget>

#include <QString>

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

class Form1;

// One panel unit on the window: its state, what the window shows of it, and its widgets in
// the descriptor's order.
class PanelViewBase {
public:
    virtual ~PanelViewBase() = default;
    virtual void read() = 0;
    virtual void show(const Control* focus) = 0;
    virtual void connectEdits() = 0;
};

template <class Panel>
class PanelView final : public PanelViewBase {
public:
    PanelView(Panel& state, const OwnWidgetIndex& root) : now_(state) {
        Panel::describe([&](const QString& name, ControlKind) { widgets_.push_back(root.first(name)); });
    }
    // The state becomes what the window shows (at the start).
    void read() override {
        std::size_t k = 0;
        Panel::describe([&](const QString&, ControlKind, auto& state) { ReadInto(state, widgets_[k++]); }, now_);
        shown_ = now_;
    }
    void show(const Control* focus) override {
        std::size_t k = 0;
        Panel::describe(
            [&](const QString&, ControlKind, auto& state, auto& was) {
                QWidget* w = widgets_[k++];
                ShowControl(state, was, w);
                if (w && static_cast<const void*>(&state) == focus) w->setFocus();
            },
            now_, shown_);
    }
    void connectEdits() override {
        std::size_t k = 0;
        Panel::describe([&](const QString&, ControlKind, auto& state, auto& was) { ConnectEdit(widgets_[k++], state, was); },
                        now_, shown_);
    }

private:
    Panel& now_;
    Panel shown_{};
    std::vector<QWidget*> widgets_;
};

// Every panel unit of the window, each added by one line where the editor is bound.
class PanelViews {
public:
    template <class Panel>
    void add(Panel& state, const OwnWidgetIndex& root) {
        views_.push_back(std::make_unique<PanelView<Panel>>(state, root));
    }
    void read() {
        for (auto& v : views_) v->read();
    }
    void show(const Control* focus) {
        for (auto& v : views_) v->show(focus);
    }
    void connectEdits() {
        for (auto& v : views_) v->connectEdits();
    }

private:
    std::vector<std::unique_ptr<PanelViewBase>> views_;
};

// What the window shows of the panels beyond their units: which floating panels are up, whether the library's root buttons are shown, the
// template panel's height, the kind of the last pick and the pick lists' frame.
struct ShownPanels {
    std::array<bool, PanelId::Count> shzp{};
    Control sele, Picture3;
    bool TemplatePanelHalfHeight = false;
    QString KindName;
};

// The panels as the window shows them at the start, before the editor changed anything:
// `panels` takes them and they are returned as shown (the units read themselves,
// PanelViews::read).
ShownPanels ReadPanels(Form1& window, EditorPanels& panels);
// Shows what changed since `shown`, which then holds what the window shows.
void ShowPanels(Form1& window, EditorContext& cx, ShownPanels& shown, PanelViews& units);
// Typing and ticking on the window go into the units' state at once; what the user types
// into a coordinate box is marked as his.
void ConnectPanelEdits(Form1& window, EditorContext& cx, PanelViews& units);
