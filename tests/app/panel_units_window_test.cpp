// Invariant: every panel unit's descriptor agrees with the window built from it: each listed
// widget name is one widget of the listed kind on the real main window, what the state holds
// is what that widget shows after the editor shows its panels (caption, shown, usable), and
// what the user types into a listed box, chooses in a listed combo or ticks is what the
// state holds at once. A control added to a descriptor is therefore built, shown and read
// with no other change.
#include "editing/editor_panels.h"
#include "quantities/civil_tool.h"
#include "quantities/model_text_panel.h"
#include "quantities/template_find_panel.h"
#include "templates/templates_state.h"
#include "tools/circle_treatment_panel.h"
#include "tools/duct_panel.h"
#include "tools/guy_wire_panel.h"
#include "tools/multi_line_state.h"
#include "tools/quick_panel_commands.h"
#include "tools/quick_route.h"
#include "tools/resize_panel.h"
#include "tools/text_state.h"
#include "window/floating_panel.h"
#include "window/panel_widgets.h"
#include "window/swatch.h"
#include "support/window_fixture.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <map>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

// Each unit: where the editor keeps its state, which floating panels show it, and whether
// the user puts anything into it (a box, a combo, a check box or an option).
struct NoLists {
    static void prepare(EditorBinding&) {}
};
struct ParameterUnit : NoLists {
    using Panel = ParameterPanel;
    static constexpr const char* shot = "parameter_unit.png";
    static constexpr bool takesInput = true;
    static Panel& state(EditorBinding& e) { return e.context().panels.Parameters; }
    static std::vector<int> panels() { return {PanelId::Parameters, PanelId::ParameterPicker}; }
};
struct ResizeUnit : NoLists {
    using Panel = ResizePanel;
    static constexpr const char* shot = "resize_unit.png";
    static constexpr bool takesInput = true;
    static Panel& state(EditorBinding& e) { return e.groups().curves.resize; }
    static std::vector<int> panels() { return {PanelId::Resize}; }
};
struct CoordinateUnit : NoLists {
    using Panel = CoordinateBoxes;
    static constexpr const char* shot = "coordinate_unit.png";
    static constexpr bool takesInput = true;
    static Panel& state(EditorBinding& e) { return e.context().panels.Coordinates; }
    static std::vector<int> panels() { return {PanelId::Coordinates}; }
};
struct CopyLineUnit : NoLists {
    using Panel = CopyLineBoxes;
    static constexpr const char* shot = "copy_line_unit.png";
    static constexpr bool takesInput = true;
    static Panel& state(EditorBinding& e) { return e.context().panels.CopyLine; }
    static std::vector<int> panels() { return {PanelId::ArrayCopy, PanelId::MultiLine}; }
};
struct MultiLineUnit {
    using Panel = MultiLinePanel;
    static constexpr const char* shot = "multi_line_unit.png";
    static constexpr bool takesInput = true;
    static Panel& state(EditorBinding& e) { return e.groups().multiLine.panel; }
    static std::vector<int> panels() { return {PanelId::MultiLine}; }
    // The line models and label styles the set-up lists from the library.
    static void prepare(EditorBinding& e) {
        state(e).Combo9.List = {QStringLiteral("LGJ-70"), QStringLiteral("LGJ-120")};
        state(e).Combo7.List = {QStringLiteral("型号"), QStringLiteral("型号+档距")};
    }
};
struct RoadUnit : NoLists {
    using Panel = RoadPanel;
    static constexpr const char* shot = "road_unit.png";
    static constexpr bool takesInput = true;
    static Panel& state(EditorBinding& e) { return e.groups().multiLine.road; }
    static std::vector<int> panels() { return {PanelId::Roads}; }
};
struct LibraryUnit : NoLists {
    using Panel = LibraryPanels;
    static constexpr const char* shot = "library_unit.png";
    static constexpr bool takesInput = true;
    static Panel& state(EditorBinding& e) { return e.context().panels.Library; }
    static std::vector<int> panels() { return {PanelId::Library, PanelId::TemplateParameters}; }
};
struct TextFindUnit : NoLists {
    using Panel = TextFindPanel;
    static constexpr const char* shot = "text_find_unit.png";
    static constexpr bool takesInput = true;
    static Panel& state(EditorBinding& e) { return e.groups().text.Find; }
    static std::vector<int> panels() { return {PanelId::FindText}; }
};
struct StatusUnit : NoLists {
    using Panel = StatusLine;
    static constexpr const char* shot = "status_unit.png";
    static constexpr bool takesInput = false;
    static Panel& state(EditorBinding& e) { return e.context().panels.Status; }
    static std::vector<int> panels() { return {}; }
};
struct QuickDrawUnit : NoLists {
    using Panel = QuickDrawOptions;
    static constexpr const char* shot = "quick_draw_unit.png";
    static constexpr bool takesInput = true;
    static Panel& state(EditorBinding& e) { return e.context().panels.QuickDraw; }
    static std::vector<int> panels() { return {PanelId::QuickDraw}; }
};
struct NumberingUnit : NoLists {
    using Panel = NumberingBox;
    static constexpr const char* shot = "numbering_unit.png";
    static constexpr bool takesInput = true;
    static Panel& state(EditorBinding& e) { return e.groups().text.Numbering; }
    static std::vector<int> panels() { return {PanelId::NumberNext}; }
};
// The civil calculators: both panels are one unit. Their type boxes take no typing, so they
// list two types each, as the catalogues would fill them.
struct CivilUnit {
    using Panel = CivilPanels;
    static constexpr const char* shot = "civil_unit.png";
    static constexpr bool takesInput = true;
    static Panel& state(EditorBinding& e) { return e.groups().civil.panels; }
    static std::vector<int> panels() { return {PanelId::ManholeParams, PanelId::TrenchParams}; }
    static void prepare(EditorBinding& e) {
        state(e).Combo10.List = {QStringLiteral("砖砌人孔[小号]"), QStringLiteral("砖砌人孔[中号]")};
        state(e).Combo11.List = {QStringLiteral("2孔管沟"), QStringLiteral("4孔管沟")};
    }
};
// The text group's style and text-file panels.
struct TextStyleUnit : NoLists {
    using Panel = TextStylePanel;
    static constexpr const char* shot = "text_style_unit.png";
    static constexpr bool takesInput = true;
    static Panel& state(EditorBinding& e) { return e.groups().text.Style; }
    static std::vector<int> panels() { return {PanelId::TextSettings}; }
};
struct TextFileUnit : NoLists {
    using Panel = TextFilePanel;
    static constexpr const char* shot = "text_file_unit.png";
    static constexpr bool takesInput = false;
    static Panel& state(EditorBinding& e) { return e.groups().text.Files; }
    static std::vector<int> panels() { return {PanelId::TextFile}; }
};
// The quantities group's template find panel, its list the models a picked head's sub-folder
// would give.
struct TemplateFindUnit {
    using Panel = TemplateFindPanel;
    static constexpr const char* shot = "template_find_unit.png";
    static constexpr bool takesInput = true;
    static Panel& state(EditorBinding& e) { return e.groups().quantities.panel; }
    static std::vector<int> panels() { return {PanelId::TemplateFind}; }
    static void prepare(EditorBinding& e) { state(e).Combo16.List = {QStringLiteral("Z-12"), QStringLiteral("NJ-12")}; }
};

template <class S>
constexpr bool isControl = std::is_same_v<std::decay_t<S>, Control>;
template <class S>
constexpr bool isList = std::is_same_v<std::decay_t<S>, ComboModel>;

struct DuctUnit : NoLists {
    using Panel = DuctPanel;
    static constexpr const char* shot = "duct_unit.png";
    static constexpr bool takesInput = true;
    static Panel& state(EditorBinding& e) { return e.groups().quickDraw.duct; }
    static std::vector<int> panels() { return {PanelId::Duct}; }
};
// The quick drawing group's route values: the span box lists the routes logged.
struct QuickRouteUnit : NoLists {
    using Panel = QuickRouteSettings;
    static constexpr const char* shot = "quick_route_unit.png";
    static constexpr bool takesInput = true;
    static Panel& state(EditorBinding& e) { return e.groups().quickDraw.settings; }
    static std::vector<int> panels() { return {PanelId::QuickDraw}; }
    static void prepare(EditorBinding& e) { state(e).Combo3.List = {QStringLiteral("50*3"), QStringLiteral("40*2")}; }
    static constexpr bool arrowsAreCommands = true;   // the span box's arrows write angles
    // Its letters are the panel's hot keys, never text: a route is typed.
    static constexpr const char* typedText = "40*3[90";
};
// The quick drawing panel's type boxes, as quick template mode sets them up.
struct QuickTypeUnit : NoLists {
    using Panel = QuickPanelState;
    static constexpr const char* shot = "quick_type_unit.png";
    static constexpr bool takesInput = true;
    static Panel& state(EditorBinding& e) { return e.groups().templates.quick; }
    static std::vector<int> panels() { return {PanelId::QuickDraw}; }
    static void prepare(EditorBinding& e) {
        state(e).Combo15.List = {QStringLiteral("Z-12/10"), QStringLiteral("NJ-12/10")};
        state(e).Combo4.List = state(e).Combo5.List = {QStringLiteral("JKLYJ-10/70"), QStringLiteral("JKLYJ-10/120")};
    }
};

// The guy-wire panel of the quick drawing group, as sub-tool 3 opens it, with two strands as
// the library would list them.
struct GuyWireUnit {
    using Panel = GuyWirePanel;
    static constexpr const char* shot = "guy_wire_unit.png";
    static constexpr bool takesInput = true;
    static Panel& state(EditorBinding& e) { return e.groups().quickDraw.guyWirePanel; }
    static std::vector<int> panels() { return {PanelId::GuyWire}; }
    static void prepare(EditorBinding& e) {
        SetUpGuyWirePanel(state(e), false);
        FillSteelStrands(state(e), {QStringLiteral("GJ-50"), QStringLiteral("GJ-35")});
    }
};

// The model panel beside the template find panel.
struct ModelTextUnit : NoLists {
    using Panel = ModelTextPanel;
    static constexpr const char* shot = "model_text_unit.png";
    static constexpr bool takesInput = true;
    static Panel& state(EditorBinding& e) { return e.groups().quantities.models; }
    static std::vector<int> panels() { return {PanelId::ModelTexts}; }
};

// The templates' attribute panel with its role combo (its rows are a grid, not a control of
// the unit).
struct AttributeUnit : NoLists {
    using Panel = AttributePanelState;
    static constexpr const char* shot = "attribute_unit.png";
    static constexpr bool takesInput = true;
    static Panel& state(EditorBinding& e) { return e.groups().templates.attributes; }
    static std::vector<int> panels() { return {PanelId::Attributes}; }
};

// The text group's model list on the canvas, listing two models as a label's folder would.
// The template adjust form is open beside it: a window of the main window with a list of its
// own named Combo2, which is not the unit's.
struct ModelListUnit {
    using Panel = ModelListBox;
    static constexpr const char* shot = "model_list_unit.png";
    static constexpr bool takesInput = true;
    static Panel& state(EditorBinding& e) { return e.groups().text.Models; }
    static std::vector<int> panels() { return {}; }
    static void prepare(EditorBinding& e) {
        state(e).Combo2.List = {QStringLiteral("10kV直线杆Z-12"), QStringLiteral("10kV直线杆Z-15")};
        state(e).Combo2.Visible = true;   // open, as a label opens it: the list is made then
        e.templates().OpenAdjustForm(e.context(), 0);
        e.refresh();
        EXPECT_GE(e.parent()->findChildren<QComboBox*>(QStringLiteral("Combo2")).size(), 2) << "the form names a list Combo2 too";
    }
};

// The circle-treatment panel of the quick drawing group: seven exclusive options.
struct CircleTreatmentUnit : NoLists {
    using Panel = CircleTreatmentPanel;
    static constexpr const char* shot = "circle_treatment_unit.png";
    static constexpr bool takesInput = true;
    static Panel& state(EditorBinding& e) { return e.groups().quickDraw.circle; }
    static std::vector<int> panels() { return {PanelId::CircleTreatment}; }
};

// The quick drawing panel's buttons and angle presets.
struct QuickCommandsUnit : NoLists {
    using Panel = QuickPanelCommands;
    static constexpr const char* shot = "quick_commands_unit.png";
    static constexpr bool takesInput = true;
    static Panel& state(EditorBinding& e) { return e.groups().quickDraw.commands; }
    static std::vector<int> panels() { return {PanelId::QuickDraw}; }
};

// The drawing's set-up panels: the title block, and the paper (two exclusive groups), scale
// and page lines.
struct TitleBlockUnit : NoLists {
    using Panel = TitleBlockPanel;
    static constexpr const char* shot = "title_block_unit.png";
    static constexpr bool takesInput = true;
    static Panel& state(EditorBinding& e) { return e.context().panels.TitleBlock; }
    static std::vector<int> panels() { return {PanelId::TitleBlock}; }
};
struct InitialSettingsUnit : NoLists {
    using Panel = InitialSettingsPanel;
    static constexpr const char* shot = "initial_settings_unit.png";
    static constexpr bool takesInput = true;
    static Panel& state(EditorBinding& e) { return e.context().panels.InitialSettings; }
    static std::vector<int> panels() { return {PanelId::InitialSettings}; }
};

// The widget class each kind is shown by, and its text as a user sees it.
bool isOfKind(const QWidget* w, ControlKind kind) {
    switch (kind) {
    case ControlKind::Label: return qobject_cast<const QLabel*>(w);
    case ControlKind::Box: return qobject_cast<const QLineEdit*>(w);
    case ControlKind::Button: return qobject_cast<const QPushButton*>(w);
    case ControlKind::Sign: return qobject_cast<const QToolButton*>(w);
    case ControlKind::Combo: return qobject_cast<const QComboBox*>(w);
    case ControlKind::Swatch: return qobject_cast<const Swatch*>(w);
    case ControlKind::Check: return qobject_cast<const QCheckBox*>(w);
    case ControlKind::Option: return qobject_cast<const QRadioButton*>(w);
    }
    return false;
}
QString shownText(const QWidget* w) {
    if (auto* l = qobject_cast<const QLabel*>(w)) return l->text();
    if (auto* e = qobject_cast<const QLineEdit*>(w)) return e->text();
    if (auto* b = qobject_cast<const QPushButton*>(w)) return b->text();
    if (auto* b = qobject_cast<const QToolButton*>(w)) return b->text();
    if (auto* c = qobject_cast<const QComboBox*>(w)) return c->currentText();
    if (auto* s = qobject_cast<const Swatch*>(w)) return s->look().text;
    return {};
}

// A combo shows the list's entries and its text; the entry the text names is the current one,
// unless the combo shows its text as typed (its list then stays where the user last chose).
void expectShows(const QComboBox* combo, const ComboModel& s, const QString& name) {
    ASSERT_EQ(combo->count(), s.List.size()) << name.toStdString();
    for (int i = 0; i < combo->count(); ++i) EXPECT_EQ(combo->itemText(i), s.List[i]) << name.toStdString();
    EXPECT_EQ(combo->currentText(), s.Text) << name.toStdString();
    if (!ShowsTextAsTyped(combo)) {
        EXPECT_EQ(combo->currentIndex(), s.index()) << name.toStdString();
    }
}

// The exclusive group an option belongs to: its button group, or else its parent when it is
// auto-exclusive; none for a check box or an option that is not exclusive.
QObject* exclusiveGroup(QWidget* w) {
    auto* option = qobject_cast<QRadioButton*>(w);
    if (!option) return nullptr;
    if (QButtonGroup* group = option->group()) return group->exclusive() ? group : nullptr;
    return option->autoExclusive() ? option->parentWidget() : nullptr;
}

template <class Unit>
class PanelUnitWindow : public WindowFixture {
protected:
    using Panel = typename Unit::Panel;
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(openSeededWindow());
    }
    Panel& state() { return Unit::state(*editing_); }
    // The main window's own widget of that name, not one of a form it owns.
    QWidget* widget(const QString& name) const { return OwnWidgetsNamed(*form_, name).value(0); }
    void showUnit() {
        Unit::prepare(*editing_);
        for (int id : Unit::panels()) editing_->context().panels.shzp[std::size_t(id)] = true;
        editing_->refresh();
        QApplication::processEvents();
    }
    // Every listed control, its name and kind, with `f` given the state's control.
    template <class F>
    void walk(F f) {
        Panel::describe([&](const QString& name, ControlKind kind, auto& s) { f(name, kind, s); }, state());
    }
};

using Units = ::testing::Types<ParameterUnit, ResizeUnit, CoordinateUnit, CopyLineUnit, MultiLineUnit, RoadUnit,
                               LibraryUnit, TextFindUnit, StatusUnit, QuickDrawUnit, NumberingUnit,
                               CivilUnit, DuctUnit, QuickRouteUnit, QuickTypeUnit, TextStyleUnit, TextFileUnit,
                               TemplateFindUnit, GuyWireUnit, CircleTreatmentUnit, ModelTextUnit, AttributeUnit,
                               QuickCommandsUnit, TitleBlockUnit, InitialSettingsUnit, ModelListUnit>;
TYPED_TEST_SUITE(PanelUnitWindow, Units);

TYPED_TEST(PanelUnitWindow, EveryListedNameIsOneWidgetOfItsKindShowingTheStartState) {
    // The panels nothing has needed yet are built late: built now, they show the state.
    this->form_->buildAllPanels();
    // The lists the editor fills later (from the library, the catalogues) filled as it would.
    TypeParam::prepare(*this->editing_);
    this->editing_->refresh();
    int listed = 0;
    this->walk([&](const QString& name, ControlKind kind, auto& s) {
        ++listed;
        const QList<QWidget*> found = OwnWidgetsNamed(*this->form_, name);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        EXPECT_TRUE(isOfKind(found[0], kind)) << name.toStdString();
        if constexpr (isControl<decltype(s)>) {
            EXPECT_EQ(shownText(found[0]), s.Caption) << name.toStdString() << ": the state starts as the window shows";
        } else if constexpr (isList<decltype(s)>) {
            // The editor fills a list the window shows: entries, chosen entry and text alike.
            auto* combo = qobject_cast<QComboBox*>(found[0]);
            ASSERT_NE(combo, nullptr) << name.toStdString();
            EXPECT_GT(s.List.size(), 1) << name.toStdString();
            expectShows(combo, s, name);
        }
    });
    EXPECT_GT(listed, 0);
}

// A panel that starts hidden is built when first needed; its unit starts as it would had its
// panel been built with the window and read from it, and building it later changes nothing
// the unit holds.
TYPED_TEST(PanelUnitWindow, TheStartStateDoesNotDependOnWhenThePanelIsBuilt) {
    using Panel = typename TypeParam::Panel;
    const Panel unbuilt = this->state();
    ZarnProgram early = StartZarn(this->appDir_, this->prompts_, [](Form1& window) { window.buildAllPanels(); });
    const Panel& built = TypeParam::state(*early.editor);
    this->form_->buildAllPanels();
    const Panel& builtLate = this->state();
    int compared = 0;
    Panel::describe(
        [&](const QString& name, ControlKind, const auto& a, const auto& b, const auto& c) {
            ++compared;
            EXPECT_TRUE(a == b) << name.toStdString() << ": differs from the state of a panel built at the start";
            EXPECT_TRUE(c == b) << name.toStdString() << ": changed when the panel was built";
        },
        unbuilt, built, builtLate);
    EXPECT_GT(compared, 0);
}

// Shown, the unit's panels stand where and look as those of a window that built them at the
// start, pixel for pixel, and so does the started window around them.
TYPED_TEST(PanelUnitWindow, APanelBuiltWhenFirstShownLooksAsOneBuiltAtTheStart) {
    ZarnProgram early = StartZarn(this->appDir_, this->prompts_, [](Form1& window) { window.buildAllPanels(); });
    early.window->resize(this->form_->size());
    early.window->show();
    QApplication::processEvents();
    EXPECT_TRUE(early.window->grab().toImage() == this->form_->grab().toImage()) << "the started window";
    for (EditorBinding* e : {this->editing_, early.editor}) {
        TypeParam::prepare(*e);
        for (int id : TypeParam::panels()) e->context().panels.shzp[std::size_t(id)] = true;
        e->refresh();
    }
    QApplication::processEvents();
    for (int id : TypeParam::panels()) {
        FloatingPanel* late = this->form_->builtPanel(id);
        FloatingPanel* atStart = early.window->builtPanel(id);
        ASSERT_TRUE(late && atStart) << id;
        EXPECT_EQ(late->geometry(), atStart->geometry()) << id;
        EXPECT_TRUE(late->grab().toImage() == atStart->grab().toImage()) << id;
    }
}

TYPED_TEST(PanelUnitWindow, WhatTheStateHoldsIsWhatTheWidgetsShow) {
    this->showUnit();
    // Each control another caption, every third hidden, every second unusable.
    int k = 0;
    std::map<QObject*, std::vector<std::pair<QRadioButton*, Toggle*>>> exclusive;
    this->walk([&](const QString& name, ControlKind kind, auto& s) {
        if constexpr (isList<decltype(s)>) {
            ASSERT_GT(s.List.size(), 1) << name.toStdString();
            // A combo that takes typing shows a text no entry names; any other another entry.
            auto* combo = qobject_cast<QComboBox*>(this->widget(name));
            ASSERT_NE(combo, nullptr) << name.toStdString();
            if (combo->isEditable()) s.Text = name + QStringLiteral("·新");
            else s.choose(s.index() + 1 < s.List.size() ? int(s.List.size()) - 1 : 0);
            // An entry added by the logic is shown too.
            s.List << QStringLiteral("新条目");
            if (!s.ItemData.empty()) s.ItemData.push_back(0);
        } else if constexpr (isControl<decltype(s)>) {
            s.Caption = name + QStringLiteral("·新");
            // A combo that takes no typing shows only an entry of its list: its last one.
            auto* combo = qobject_cast<QComboBox*>(this->widget(name));
            if (kind == ControlKind::Combo && combo && !combo->isEditable()) {
                ASSERT_GT(combo->count(), 1) << name.toStdString();
                s.Caption = combo->itemText(combo->count() - 1);
                ASSERT_NE(combo->currentIndex(), combo->count() - 1) << name.toStdString();
            }
        } else if (QObject* group = exclusiveGroup(this->widget(name))) {
            // One option of an exclusive group is ticked at most: the group is set below.
            exclusive[group].push_back({qobject_cast<QRadioButton*>(this->widget(name)), &s});
        } else {
            s.Value = !s.Value;
        }
        s.Visible = k % 3 != 0;
        s.Enabled = k % 2 != 0;
        ++k;
    });
    // In each exclusive group the option after the ticked one (the first when none is) is
    // ticked instead, and the others are not.
    for (auto& [parent, options] : exclusive) {
        std::size_t ticked = options.size() - 1;
        for (std::size_t i = 0; i < options.size(); ++i)
            if (options[i].first->isChecked()) ticked = i;
        const std::size_t next = (ticked + 1) % options.size();
        for (std::size_t i = 0; i < options.size(); ++i) options[i].second->Value = i == next;
    }
    this->editing_->refresh();
    this->walk([&](const QString& name, ControlKind, auto& s) {
        QWidget* w = this->widget(name);
        ASSERT_NE(w, nullptr) << name.toStdString();
        if constexpr (isList<decltype(s)>) {
            expectShows(qobject_cast<QComboBox*>(w), s, name);
        } else if constexpr (isControl<decltype(s)>) {
            EXPECT_EQ(shownText(w), s.Caption) << name.toStdString();
        } else {
            EXPECT_EQ(qobject_cast<QAbstractButton*>(w)->isChecked(), s.Value) << name.toStdString();
        }
        EXPECT_EQ(w->isHidden(), !s.Visible) << name.toStdString();
        EXPECT_EQ(w->isEnabled(), s.Enabled) << name.toStdString();
    });
}

TYPED_TEST(PanelUnitWindow, WhatIsTypedChosenOrTickedOnTheWindowIsTheStateAtOnce) {
    this->showUnit();
    int inputs = 0;
    this->walk([&](const QString& name, ControlKind kind, auto& s) {
        QWidget* w = this->widget(name);
        ASSERT_NE(w, nullptr) << name.toStdString();
        if constexpr (isList<decltype(s)>) {
            ++inputs;
            auto* combo = qobject_cast<QComboBox*>(w);
            ASSERT_GT(combo->count(), 1) << name.toStdString();
            // A list usable only with another choice is made usable as that choice would.
            if (!combo->isEnabled()) {
                s.Enabled = true;
                this->editing_->refresh();
            }
            combo->setFocus();
            const int from = combo->currentIndex();
            const Qt::Key step = from + 1 < combo->count() ? Qt::Key_Down : Qt::Key_Up;
            if constexpr (requires { TypeParam::arrowsAreCommands; }) {
                // Its arrows are commands: the entry is chosen from the open list.
                combo->showPopup();
                QTest::keyClick(combo->view(), step);
                QTest::keyClick(combo->view(), Qt::Key_Return);
            } else {
                QTest::keyClick(combo, step);
            }
            EXPECT_NE(combo->currentIndex(), from) << name.toStdString();
            EXPECT_EQ(s.index(), combo->currentIndex()) << name.toStdString();
            EXPECT_EQ(s.Text, combo->currentText()) << name.toStdString();
            // What is typed into one that takes typing is its text, listed or not.
            if (combo->isEditable()) {
                QString typed = QStringLiteral("LGJ-95");
                if constexpr (requires { TypeParam::typedText; }) typed = QString::fromLatin1(TypeParam::typedText);
                QTest::keyClick(combo, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(combo, typed);
                EXPECT_EQ(s.Text, typed) << name.toStdString();
                EXPECT_EQ(s.index(), -1) << name.toStdString();
            }
        } else if constexpr (isControl<decltype(s)>) {
            // A box or list usable only after a pick is made usable as that pick would.
            if ((kind == ControlKind::Box || kind == ControlKind::Combo) && !w->isEnabled()) {
                s.Enabled = true;
                this->editing_->refresh();
            }
            if (kind == ControlKind::Box) {
                ++inputs;
                auto* box = qobject_cast<QLineEdit*>(w);
                box->setFocus();
                QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(box, QStringLiteral("<=3.5"));
                EXPECT_EQ(s.Caption, QStringLiteral("<=3.5")) << name.toStdString();
            } else if (kind == ControlKind::Combo) {
                ++inputs;
                auto* combo = qobject_cast<QComboBox*>(w);
                if (combo->isEditable()) {
                    combo->setFocus();
                    QTest::keyClick(combo, Qt::Key_A, Qt::ControlModifier);
                    QTest::keyClicks(combo, QStringLiteral("LGJ-95"));
                    EXPECT_EQ(s.Caption, QStringLiteral("LGJ-95")) << name.toStdString();
                } else {
                    ASSERT_GT(combo->count(), 1) << name.toStdString();
                    // The user steps to another entry with the arrow keys.
                    combo->setFocus();
                    const int from = combo->currentIndex();
                    QTest::keyClick(combo, from + 1 < combo->count() ? Qt::Key_Down : Qt::Key_Up);
                    EXPECT_NE(combo->currentIndex(), from) << name.toStdString();
                    EXPECT_EQ(s.Caption, combo->currentText()) << name.toStdString();
                }
            }
        } else {
            auto* button = qobject_cast<QAbstractButton*>(w);
            // An option is unticked only by ticking another one of its group.
            const bool was = button->isChecked();
            if (was && qobject_cast<QRadioButton*>(button)) return;
            ++inputs;
            if (!button->isEnabled()) {
                s.Enabled = true;
                this->editing_->refresh();
            }
            button->click();
            EXPECT_NE(button->isChecked(), was) << name.toStdString();
            EXPECT_EQ(s.Value, button->isChecked()) << name.toStdString();
        }
    });
    EXPECT_EQ(inputs > 0, TypeParam::takesInput);
    this->shoot(TypeParam::shot);
}

}  // namespace
