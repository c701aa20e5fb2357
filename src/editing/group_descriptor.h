// A tool group described once. Its descriptor, filled in the group's own library, names what
// the window shows of it: the palette button (tip, picture, caption), its item in the 绘图
// menu, the sub-tool buttons' tips, and the panels it brings, each with the unit it shows and
// how the window lays that unit out. The window builds the palette, the menu and those panels
// from the registered descriptors and the editor's binding binds the units by walking them,
// so a new group touches its own files and its one registration line.
#pragma once

#include "editing/combo_model.h"
#include "editing/panel_fields.h"

#include <QPoint>
#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

struct EditorContext;
struct ToolGroupHandlers;

// A walk over a panel unit's controls with what the window shows of each beside it, in the
// order its describe lists them.
class PanelFieldVisit {
public:
    virtual ~PanelFieldVisit() = default;
    virtual void visit(const QString& name, ControlKind kind, Control& now, Control& shown) = 0;
    virtual void visit(const QString& name, ControlKind kind, Toggle& now, Toggle& shown) = 0;
    virtual void visit(const QString& name, ControlKind kind, ComboModel& now, ComboModel& shown) = 0;
};

// A visit by one generic function (a lambda taking the name, the kind and two controls).
template <class F>
class PanelFieldVisitWith final : public PanelFieldVisit {
public:
    explicit PanelFieldVisitWith(F f) : f_(std::move(f)) {}
    void visit(const QString& name, ControlKind kind, Control& now, Control& shown) override { f_(name, kind, now, shown); }
    void visit(const QString& name, ControlKind kind, Toggle& now, Toggle& shown) override { f_(name, kind, now, shown); }
    void visit(const QString& name, ControlKind kind, ComboModel& now, ComboModel& shown) override {
        f_(name, kind, now, shown);
    }

private:
    F f_;
};

// A panel unit whose struct only its group knows: the state it is bound to and what the
// window shows of it, walked control by control.
class PanelUnitHandle {
public:
    virtual ~PanelUnitHandle() = default;
    // The state and what the window shows of it.
    virtual void walk(PanelFieldVisit& visit) = 0;
    // A new unit as its struct starts: what the builder makes the widgets with.
    virtual void walkStart(PanelFieldVisit& visit) const = 0;
};

template <class Panel>
class PanelUnitOf final : public PanelUnitHandle {
public:
    explicit PanelUnitOf(Panel& state) : now_(state) {}
    void walk(PanelFieldVisit& v) override {
        Panel::describe([&](const QString& name, ControlKind kind, auto& now, auto& shown) { v.visit(name, kind, now, shown); },
                        now_, shown_);
    }
    void walkStart(PanelFieldVisit& v) const override {
        Panel start{}, shown{};
        Panel::describe([&](const QString& name, ControlKind kind, auto& now, auto& was) { v.visit(name, kind, now, was); },
                        start, shown);
    }

private:
    Panel& now_;
    Panel shown_{};
};

// What the window gives one control of a panel beyond what its unit holds, as it makes it: the
// caption of a check box or option (a Toggle holds none), a tip, the widest it may grow, the
// narrowest it may shrink, a caption standing before it that no unit holds, as a box's
// "模板名称：", which never changes, how many cells of a grid it fills, whether a combo
// takes a typed text and the entries it always holds, and for a box, the caption it is set
// into.
struct ControlDress {
    QString name;      // the control's name in the unit
    QString caption;   // none: the unit's (a label, box or button shows its Control's)
    QString tip;
    int maxWidth = 0;  // pixels; 0: as wide as its row lets it be
    int minWidth = 0;  // pixels; 0: as narrow as its content lets it be
    QString label;     // none: nothing stands before it
    int span = 1;      // cells of its row's grid the control fills (its label's not counted)
    // A combo the user may type a text into that no entry holds; what he types is its text
    // and never becomes an entry.
    bool editable = false;
    // A combo's entries when they never change and its unit holds only the text chosen (the
    // duct panel's outer holes, 5 or 6); the first is chosen until the unit says otherwise.
    QStringList entries;
    // A box set into a caption, as a command words it ("将 … mm的"): over the run of
    // `intoBlanks` blanks after the caption's first `intoWords` characters. The caption is its
    // `label`, or the unit's label `intoCaptionOf` names, whose text may change; none set into
    // a caption while intoBlanks is 0.
    int intoWords = 0, intoBlanks = 0;
    QString intoCaptionOf;
};

// Controls laid out together, named as in the unit: side by side in one row, or, with
// `columns`, in a grid of that many columns filled row by row. A control dressed with a
// label fills its label's cell and then its own (or the `span` cells it is dressed with), so
// a grid of two columns holds a caption beside each box, and a grid of four a caption and a
// box across three cells over a row of two captions and two boxes.
struct PanelRows {
    PanelRows(QStringList names, int columns = 0) : names(std::move(names)), columns(columns) {}
    PanelRows(std::initializer_list<QString> names) : names(names) {}
    QStringList names;
    int columns = 0;   // 0: one row
};

// One of a group's panels, shzp(id). It is built the first time anything needs it (or with
// the window, or with another panel): the window makes its controls from the unit, dresses
// them, lays out the rows named here (a row's controls side by side or in a grid, the rows top
// down) and puts every control no row names under them, in the unit's order; the editor's
// binding then binds the unit to them.
struct PanelDescriptor {
    QString caption;                 // the panel's title
    std::function<std::unique_ptr<PanelUnitHandle>()> unit;
    std::vector<PanelRows> rows;
    std::vector<ControlDress> dress;
    // Handed out at registration; a panel of the program's own sets its PanelId here, which
    // the editor's logic opens it by, and registration keeps it.
    int id = -1;
    // Built as the window is made: after the window's panel builtWith names, or else where the
    // window's own panels stand in the Tab order (the guy-wire panel between the parameters
    // and the array copy); else when first needed.
    bool withWindow = false;
    // The window's panel (a PanelId) it is built with, and whose controls its own follow in the
    // Tab order: with that panel's group (bound before the group's handlers are connected),
    // or with the window right after that panel when it is one the window builds itself.
    // -1: built on its own.
    int builtWith = -1;
    // Its controls come before those of the panel builtWith names in the Tab order, and it
    // stands under that panel, as one made just before it (the text style panel before the
    // find panel).
    bool beforeBuiltWith = false;
    // Where it stands on the drawing area until it first opens (the column then places it),
    // as the window's own panels placed by hand do; none: where it is made.
    std::optional<QPoint> placedAt;
};

// A panel titled `caption` whose unit is `state`, a panel struct a group holds; its layout,
// id and place are set on what it returns.
template <class Panel>
PanelDescriptor PanelOn(const QString& caption, Panel& state) {
    PanelDescriptor d;
    d.caption = caption;
    d.unit = [&state] { return std::make_unique<PanelUnitOf<Panel>>(state); };
    return d;
}

struct GroupDescriptor {
    QString tip;                 // the palette button's tip, which names the group
    QString icon;                // its picture, a file of the folder 图标; none: the caption shows
    QString caption;             // the button's text beside (or without) the picture
    QString menuEntry;           // its item in the 绘图 menu; none when empty
    // The sub-tool buttons' tips; when empty, the group's row of the tool table ("图标\sr30.txt").
    QStringList subToolTips;
    std::vector<PanelDescriptor> panels;
    // The group's row, for a group the tool-group table does not install itself; it is made
    // once the group is registered, so it knows the slot and panel ids handed out.
    std::function<ToolGroupHandlers(EditorContext&, const GroupDescriptor& registered)> row;
    int slot = -1;               // its palette button srb1(slot), the ToolGroupId it is chosen by
};

// A group shown by its palette button (tip and picture) and, unless menuEntry is empty, its
// item in 绘图.
GroupDescriptor PaletteGroup(const QString& tip, const QString& icon, const QString& menuEntry = {});

// The groups of one window in palette order. Registering hands out the next palette slot and
// the next free panel ids after the panels the window builds itself (PanelId), and keeps the
// id a panel sets itself.
class GroupRegistry {
public:
    GroupRegistry();
    // The group's palette slot; throws std::length_error when its panels would pass
    // kPanelSlots, std::invalid_argument when a panel sets an id another panel has (or none
    // of shzp's).
    int add(GroupDescriptor group);
    const std::vector<GroupDescriptor>& groups() const { return groups_; }
    // nullptr for a slot not registered.
    const GroupDescriptor* group(int slot) const;
    // The registered panel of that id, nullptr for any other.
    const PanelDescriptor* panel(int id) const;

private:
    std::vector<GroupDescriptor> groups_;
    int nextPanel_;
};

// The registry of the given groups, in their order: the program's own, then those added
// beside them (a group of a library the program does not build in, or a test's made-up group).
GroupRegistry MadeGroups(std::vector<GroupDescriptor> standard, std::vector<GroupDescriptor> added = {});
