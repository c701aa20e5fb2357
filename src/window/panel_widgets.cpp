#include "window/panel_widgets.h"

#include "editing/group_descriptor.h"
#include "window/swatch.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QToolButton>

namespace {

constexpr const char* kTextAsTyped = "zarnTextAsTyped";

QString textOf(const QWidget* w) {
    if (auto* l = qobject_cast<const QLabel*>(w)) return l->text();
    if (auto* e = qobject_cast<const QLineEdit*>(w)) return e->text();
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) return b->text();
    if (auto* c = qobject_cast<const QComboBox*>(w)) return c->currentText();
    if (auto* s = qobject_cast<const Swatch*>(w)) return s->look().text;
    return {};
}

void setTextOf(QWidget* w, const QString& t) {
    if (textOf(w) == t) return;
    if (auto* l = qobject_cast<QLabel*>(w)) l->setText(t);
    else if (auto* e = qobject_cast<QLineEdit*>(w)) e->setText(t);
    else if (auto* b = qobject_cast<QAbstractButton*>(w)) b->setText(t);
    else if (auto* c = qobject_cast<QComboBox*>(w)) {
        // The entry of that text becomes the current one; an editable combo shows any text,
        // and one marked ShowTextAsTyped shows it as if typed, its list left where it was.
        const int i = c->isEditable() && c->property(kTextAsTyped).toBool() ? -1 : c->findText(t);
        if (i >= 0) c->setCurrentIndex(i);
        else if (c->isEditable()) c->setEditText(t);
    } else if (auto* s = qobject_cast<Swatch*>(w)) {
        Swatch::Look look = s->look();
        look.text = t;
        s->setLook(look);
    }
}

}  // namespace

QWidget* PanelWidgets::create(const QString& name, ControlKind kind, QWidget* parent) {
    QWidget* w = nullptr;
    switch (kind) {
    case ControlKind::Label: w = new QLabel(parent); break;
    case ControlKind::Box: w = new QLineEdit(parent); break;
    case ControlKind::Button: {
        auto* b = new QPushButton(parent);
        b->setAutoDefault(false);
        w = b;
        break;
    }
    case ControlKind::Sign: w = new QToolButton(parent); break;
    case ControlKind::Combo: w = new QComboBox(parent); break;
    case ControlKind::Swatch: w = new Swatch(parent); break;
    case ControlKind::Check: w = new QCheckBox(parent); break;
    case ControlKind::Option: w = new QRadioButton(parent); break;
    }
    w->setObjectName(name);
    made_.push_back({name, w, false});
    return w;
}

void PanelWidgets::add(const QString& name, ControlKind kind, QWidget* parent, const Control& start) {
    QWidget* w = create(name, kind, parent);
    setTextOf(w, start.Caption);
    if (!start.Visible) w->setVisible(false);
    if (!start.Enabled) w->setEnabled(false);
}

void PanelWidgets::add(const QString& name, ControlKind kind, QWidget* parent, const Toggle& start) {
    QWidget* w = create(name, kind, parent);
    if (auto* b = qobject_cast<QAbstractButton*>(w)) b->setChecked(start.Value);
    if (!start.Visible) w->setVisible(false);
    if (!start.Enabled) w->setEnabled(false);
}

void PanelWidgets::add(const QString& name, ControlKind kind, QWidget* parent, const ComboModel& start) {
    QWidget* w = create(name, kind, parent);
    if (auto* c = qobject_cast<QComboBox*>(w)) {
        c->addItems(start.List);
        c->setCurrentIndex(start.index());
    }
    if (!start.Visible) w->setVisible(false);
    if (!start.Enabled) w->setEnabled(false);
}

QWidget* PanelWidgets::takeWidget(const QString& name, const QMetaObject* type) {
    for (Made& m : made_)
        if (m.name == name) {
            // A builder that asks for a control its descriptor does not list, or for another
            // kind, is wrong in every run: it stops at once rather than build half a panel.
            if (!type->cast(m.widget)) qFatal("panel control %s is not of the kind asked for", qPrintable(name));
            m.placed = true;
            return m.widget;
        }
    qFatal("panel control %s is not in its descriptor", qPrintable(name));
}

PanelWidgets PanelWidgets::make(const PanelUnitHandle& unit, QWidget* parent) {
    PanelWidgets made;
    PanelFieldVisitWith visit(
        [&](const QString& name, ControlKind kind, const auto& start, const auto&) { made.add(name, kind, parent, start); });
    unit.walkStart(visit);
    return made;
}

void PanelWidgets::placeRest(QBoxLayout* layout) {
    for (Made& m : made_)
        if (!m.placed) {
            layout->addWidget(m.widget);
            m.placed = true;
        }
}

QWidget* BoxInCaption(QWidget* parent, QLabel* caption, QLineEdit* box, int words, int blanks) {
    auto* row = new QWidget(parent);
    caption->setParent(row);
    box->setParent(row);
    // A fixed-pitch CJK face, where a blank is half a character wide as in the faces the
    // captions were written for, so that the blanks leave room for the box.
    QFont font(QStringLiteral("Noto Sans Mono CJK SC"));
    font.setStyleHint(QFont::Monospace);
    font.setPixelSize(13);
    caption->setFont(font);
    box->setFont(font);
    const QFontMetrics fm(font);
    const int cell = fm.horizontalAdvance(QChar(0x5B57)), blank = fm.horizontalAdvance(QLatin1Char(' '));
    const int left = words * cell + blank / 2, height = fm.height() + 8;
    const int width = words * cell + blanks * blank + fm.horizontalAdvance(QStringLiteral("mm的")) + 2;
    caption->setGeometry(0, 0, width, height);
    box->setGeometry(left, 0, (blanks - 1) * blank, height);
    box->setTextMargins(0, 0, 0, 0);
    row->setFixedSize(width, height);
    return row;
}

QList<QWidget*> OwnWidgetsNamed(const QWidget& window, const QString& name) {
    QList<QWidget*> own;
    for (QWidget* w : window.findChildren<QWidget*>(name)) {
        const QWidget* up = w;
        while (up != &window && up && !up->isWindow()) up = up->parentWidget();
        if (up == &window) own << w;
    }
    return own;
}

namespace {

// In the order findChildren visits them (each object before its children), so the first
// widget of a name is the one OwnWidgetsNamed lists first. A window it owns is skipped with
// everything inside it.
void indexOwnWidgets(const QObject& parent, QHash<QString, QWidget*>& first) {
    for (QObject* child : parent.children()) {
        if (child->isWidgetType()) {
            auto* w = static_cast<QWidget*>(child);
            if (w->isWindow()) continue;
            if (!first.contains(w->objectName())) first.insert(w->objectName(), w);
        }
        indexOwnWidgets(*child, first);
    }
}

}  // namespace

OwnWidgetIndex::OwnWidgetIndex(const QWidget& window) : window_(window) { indexOwnWidgets(window, first_); }

QWidget* OwnWidgetIndex::first(const QString& name) const {
    // findChildren takes a null name for any name.
    if (name.isNull()) return OwnWidgetsNamed(window_, name).value(0);
    return first_.value(name, nullptr);
}

void ShowTextAsTyped(QComboBox* box) {
    box->setEditable(true);
    box->setProperty(kTextAsTyped, true);
}

bool ShowsTextAsTyped(const QComboBox* box) { return box->isEditable() && box->property(kTextAsTyped).toBool(); }

Control ReadControl(const QWidget* w) { return w ? Control{textOf(w), !w->isHidden(), w->isEnabled()} : Control{}; }

Toggle ReadToggle(const QWidget* w) {
    auto* b = qobject_cast<const QAbstractButton*>(w);
    return b ? Toggle{b->isChecked(), !b->isHidden(), b->isEnabled()} : Toggle{};
}

ComboModel ReadComboModel(const QWidget* w) {
    ComboModel m;
    auto* c = qobject_cast<const QComboBox*>(w);
    if (!c) return m;
    for (int i = 0; i < c->count(); ++i) m.List << c->itemText(i);
    m.Text = c->currentText();
    m.Visible = !c->isHidden();
    m.Enabled = c->isEnabled();
    return m;
}

void ReadInto(ComboModel& state, const QWidget* w) {
    const std::vector<std::int64_t> data = std::move(state.ItemData);
    state = ReadComboModel(w);
    if (data.size() == std::size_t(state.List.size())) state.ItemData = data;
}

void ShowControl(const Control& now, Control& was, QWidget* w) {
    if (!w) return;
    if (now.Caption != was.Caption) setTextOf(w, now.Caption);
    if (now.Visible != was.Visible) w->setVisible(now.Visible);
    if (now.Enabled != was.Enabled) w->setEnabled(now.Enabled);
    was = now;
}

void ShowControl(const Toggle& now, Toggle& was, QWidget* widget) {
    auto* w = qobject_cast<QAbstractButton*>(widget);
    if (!w) return;
    if (now.Value != was.Value && w->isChecked() != now.Value) {
        const QSignalBlocker block(w);
        // An option of an exclusive group is unticked by ticking another; when the state
        // ticks none of them it is unticked alone.
        const bool alone = !now.Value && w->autoExclusive();
        if (alone) w->setAutoExclusive(false);
        w->setChecked(now.Value);
        if (alone) w->setAutoExclusive(true);
    }
    if (now.Visible != was.Visible) w->setVisible(now.Visible);
    if (now.Enabled != was.Enabled) w->setEnabled(now.Enabled);
    was = now;
}

void ShowControl(const ComboModel& now, ComboModel& was, QWidget* widget) {
    auto* w = qobject_cast<QComboBox*>(widget);
    if (!w) return;
    // A combo showing its text as typed leaves its list where the user last chose.
    const bool asTyped = ShowsTextAsTyped(w);
    const int index = now.index();
    if (now.List != was.List || now.Text != w->currentText() || (!asTyped && index != w->currentIndex())) {
        const QSignalBlocker block(w);
        if (now.List != was.List) {
            w->clear();
            w->addItems(now.List);
        }
        if (!asTyped) w->setCurrentIndex(index);
        if (w->isEditable() && (asTyped || index < 0)) w->setEditText(now.Text);
    }
    if (now.Visible != was.Visible) w->setVisible(now.Visible);
    if (now.Enabled != was.Enabled) w->setEnabled(now.Enabled);
    was = now;
}

void ConnectEdit(QWidget* w, Control& state, Control& was) {
    const auto take = [&state, &was](const QString& t) { state.Caption = was.Caption = t; };
    if (auto* e = qobject_cast<QLineEdit*>(w)) QObject::connect(e, &QLineEdit::textEdited, e, take);
    else if (auto* c = qobject_cast<QComboBox*>(w)) QObject::connect(c, &QComboBox::currentTextChanged, c, take);
}

void ConnectEdit(QWidget* w, Toggle& state, Toggle& was) {
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        QObject::connect(b, &QAbstractButton::toggled, b, [&state, &was](bool on) { state.Value = was.Value = on; });
}

// The entry the user chooses, or the text he types, is the combo's text before anyone hears
// of it: a combo tells its new text before it says an entry was activated.
void ConnectEdit(QWidget* w, ComboModel& state, ComboModel& was) {
    if (auto* c = qobject_cast<QComboBox*>(w))
        QObject::connect(c, &QComboBox::currentTextChanged, c, [&state, &was](const QString& t) { state.Text = was.Text = t; });
}
