// The window's side of a panel's descriptor (editing/panel_fields.h): the widget of each
// kind of control, made with its name and dressed as the panel starts (PanelWidgets, which
// a panel's builder lays out), read back, shown and listened to (for the editor's binding).
#pragma once

#include "editing/combo_model.h"
#include "editing/panel_fields.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

#include <vector>

class PanelUnitHandle;
class QBoxLayout;
class QComboBox;
class QLabel;
class QLineEdit;
class QWidget;

// The widgets of one panel, made from its descriptor with the names and kinds it lists and
// dressed with what a new Panel holds. The builder takes the ones it lays out; whatever it
// does not take goes into the panel's body in the descriptor's order (placeRest), so a
// control added to a descriptor shows without a change to the builder.
class PanelWidgets {
public:
    // A Descriptor other than the Panel's own lists a part of its controls (a control array
    // whose panels are built at different times).
    template <class Panel, class Descriptor = Panel>
    static PanelWidgets make(QWidget* parent) {
        PanelWidgets made;
        const Panel start{};
        Descriptor::describe([&](const QString& name, ControlKind kind, const auto& state) { made.add(name, kind, parent, state); },
                        start);
        return made;
    }

    // The widgets of a unit whose struct only its group knows (a registered group's panel).
    static PanelWidgets make(const PanelUnitHandle& unit, QWidget* parent);

    // The widget of that name (the descriptor must list it with a kind of that class).
    template <class T>
    T* take(const QString& name) {
        return static_cast<T*>(takeWidget(name, &T::staticMetaObject));
    }
    void placeRest(QBoxLayout* layout);

private:
    struct Made {
        QString name;
        QWidget* widget = nullptr;
        bool placed = false;
    };
    void add(const QString& name, ControlKind kind, QWidget* parent, const Control& start);
    void add(const QString& name, ControlKind kind, QWidget* parent, const Toggle& start);
    void add(const QString& name, ControlKind kind, QWidget* parent, const ComboModel& start);
    QWidget* create(const QString& name, ControlKind kind, QWidget* parent);
    QWidget* takeWidget(const QString& name, const QMetaObject* type);
    std::vector<Made> made_;
};

// The widgets of that name on `window` itself, in the order findChildren gives, and none of
// the windows it owns: the template forms are its children too and name widgets of their own
// as the main window does (Combo2), so a unit must not take theirs.
QList<QWidget*> OwnWidgetsNamed(const QWidget& window, const QString& name);

// The first of OwnWidgetsNamed(window, name) for any name, from one walk over the window's
// widgets: binding the panels looks up about a thousand names, and a findChildren for each
// walked the whole window every time. It knows the widgets there were when it was made.
class OwnWidgetIndex {
public:
    explicit OwnWidgetIndex(const QWidget& window);
    QWidget* first(const QString& name) const;

private:
    const QWidget& window_;
    QHash<QString, QWidget*> first_;
};

// A row holding `caption` with `box` set over its run of `blanks` blanks after its first
// `words` characters, as a command words it ("将 … mm的"); both move into the row, which is
// made on `parent`.
QWidget* BoxInCaption(QWidget* parent, QLabel* caption, QLineEdit* box, int words, int blanks);

// Makes a combo editable and its text shown as if the user typed it: the entry of that text
// is not chosen, so the list opens where he last chose (as a typed text leaves it).
void ShowTextAsTyped(QComboBox* box);
bool ShowsTextAsTyped(const QComboBox* box);

// The control a widget shows now (an absent widget reads as a default control).
Control ReadControl(const QWidget* w);
Toggle ReadToggle(const QWidget* w);
// A combo's entries and text (its item data stays the state's: the window shows only the
// texts).
ComboModel ReadComboModel(const QWidget* w);
inline void ReadInto(Control& state, const QWidget* w) { state = ReadControl(w); }
inline void ReadInto(Toggle& state, const QWidget* w) { state = ReadToggle(w); }
void ReadInto(ComboModel& state, const QWidget* w);
// Shows on the widget what changed from `was` to `now`; `was` then holds `now`.
void ShowControl(const Control& now, Control& was, QWidget* w);
void ShowControl(const Toggle& now, Toggle& was, QWidget* w);
void ShowControl(const ComboModel& now, ComboModel& was, QWidget* w);
// What the user types into a box or chooses in a combo, and his ticks, go into `state` and
// `was` at once (the window already shows them). Labels and buttons take nothing.
void ConnectEdit(QWidget* w, Control& state, Control& was);
void ConnectEdit(QWidget* w, Toggle& state, Toggle& was);
void ConnectEdit(QWidget* w, ComboModel& state, ComboModel& was);
