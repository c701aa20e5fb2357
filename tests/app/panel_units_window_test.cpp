// Invariant: every panel unit's descriptor agrees with the window built from it: each listed
// widget name is one widget of the listed kind on the real main window, what the state holds
// is what that widget shows after the editor shows its panels (caption, shown, usable), and
// what the user types into a listed box is what the state holds at once. A control added to
// a descriptor is therefore built, shown and read with no other change.
#include "editing/editor_panels.h"
#include "tools/resize_panel.h"
#include "window/floating_panel.h"
#include "window/swatch.h"
#include "support/window_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <type_traits>
#include <vector>

namespace {

// Each unit: where the editor keeps its state and which floating panels show it.
struct ParameterUnit {
    using Panel = ParameterPanel;
    static constexpr const char* shot = "parameter_unit.png";
    static Panel& state(EditorBinding& e) { return e.context().panels.Parameters; }
    static std::vector<int> panels() { return {PanelId::Parameters, PanelId::ParameterPicker}; }
};
struct ResizeUnit {
    using Panel = ResizePanel;
    static constexpr const char* shot = "resize_unit.png";
    static Panel& state(EditorBinding& e) { return e.groups().curves.resize; }
    static std::vector<int> panels() { return {PanelId::Resize}; }
};

// The widget class each kind is shown by, and its text as a user sees it.
bool isOfKind(const QWidget* w, ControlKind kind) {
    switch (kind) {
    case ControlKind::Label: return qobject_cast<const QLabel*>(w);
    case ControlKind::Box: return qobject_cast<const QLineEdit*>(w);
    case ControlKind::Button: return qobject_cast<const QPushButton*>(w);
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
    if (auto* c = qobject_cast<const QComboBox*>(w)) return c->currentText();
    if (auto* s = qobject_cast<const Swatch*>(w)) return s->look().text;
    return {};
}

template <class Unit>
class PanelUnitWindow : public WindowFixture {
protected:
    using Panel = typename Unit::Panel;
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(seededProgramFolder());
        openWindow();
    }
    Panel& state() { return Unit::state(*editing_); }
    QWidget* widget(const QString& name) const { return form_->findChild<QWidget*>(name); }
    void showUnit() {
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

using Units = ::testing::Types<ParameterUnit, ResizeUnit>;
TYPED_TEST_SUITE(PanelUnitWindow, Units);

TYPED_TEST(PanelUnitWindow, EveryListedNameIsOneWidgetOfItsKindShowingTheStartState) {
    int listed = 0;
    this->walk([&](const QString& name, ControlKind kind, auto& s) {
        ++listed;
        const QList<QWidget*> found = this->form_->template findChildren<QWidget*>(name);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        EXPECT_TRUE(isOfKind(found[0], kind)) << name.toStdString();
        if constexpr (std::is_same_v<std::decay_t<decltype(s)>, Control>) {
            EXPECT_EQ(shownText(found[0]), s.Caption) << name.toStdString() << ": the state starts as the window shows";
        }
    });
    EXPECT_GT(listed, 0);
}

TYPED_TEST(PanelUnitWindow, WhatTheStateHoldsIsWhatTheWidgetsShow) {
    this->showUnit();
    // Each control another caption, every third hidden, every second unusable.
    int k = 0;
    this->walk([&k](const QString& name, ControlKind, auto& s) {
        if constexpr (std::is_same_v<std::decay_t<decltype(s)>, Control>) {
            s.Caption = name + QStringLiteral("·新");
        } else {
            s.Value = !s.Value;
        }
        s.Visible = k % 3 != 0;
        s.Enabled = k % 2 != 0;
        ++k;
    });
    this->editing_->refresh();
    this->walk([&](const QString& name, ControlKind, auto& s) {
        QWidget* w = this->widget(name);
        ASSERT_NE(w, nullptr) << name.toStdString();
        if constexpr (std::is_same_v<std::decay_t<decltype(s)>, Control>) {
            EXPECT_EQ(shownText(w), s.Caption) << name.toStdString();
        } else {
            EXPECT_EQ(qobject_cast<QAbstractButton*>(w)->isChecked(), s.Value) << name.toStdString();
        }
        EXPECT_EQ(w->isHidden(), !s.Visible) << name.toStdString();
        EXPECT_EQ(w->isEnabled(), s.Enabled) << name.toStdString();
    });
}

TYPED_TEST(PanelUnitWindow, WhatIsTypedIntoAListedBoxIsTheStateAtOnce) {
    this->showUnit();
    int boxes = 0;
    this->walk([&](const QString& name, ControlKind kind, auto& s) {
        if (kind != ControlKind::Box) return;
        ++boxes;
        auto* box = qobject_cast<QLineEdit*>(this->widget(name));
        ASSERT_NE(box, nullptr) << name.toStdString();
        box->setFocus();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, QStringLiteral("<=3.5"));
        if constexpr (std::is_same_v<std::decay_t<decltype(s)>, Control>) {
            EXPECT_EQ(s.Caption, QStringLiteral("<=3.5")) << name.toStdString();
        }
    });
    EXPECT_GT(boxes, 0);
    this->shoot(TypeParam::shot);
}

}  // namespace
