#include "app/panel_view.h"

#include "shell/canvas_panel.h"
#include "shell/floating_panel.h"
#include "shell/form1.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QPushButton>

namespace {

// Every control field with its widget; `f` gets (state, shown, widget). A widget the window
// does not have yet is nullptr.
template <class F>
void forEachControl(Form1& w, EditorPanels& a, EditorPanels& b, F f) {
    for (std::size_t i = 0; i < 12; ++i) {
        f(a.Lab[i], b.Lab[i], w.Lab[i]);
        f(a.TEX[i], b.TEX[i], w.TEX[i]);
    }
    for (std::size_t i = 0; i < 2; ++i) {
        f(a.SCM7[i], b.SCM7[i], w.SCM7[i]);
        f(a.SCM6[i], b.SCM6[i], w.SCM6[i]);
    }
    for (std::size_t i = 0; i < a.Text3.size(); ++i) f(a.Text3[i], b.Text3[i], i < w.Text3.size() ? w.Text3[i] : nullptr);
    for (std::size_t i = 0; i < a.Label3.size(); ++i) f(a.Label3[i], b.Label3[i], w.Label3[i]);
    for (std::size_t i = 0; i < 2; ++i) f(a.Label2[i], b.Label2[i], w.Label2[i]);
    f(a.Label5[1], b.Label5[1], w.Label5[1]);
    f(a.Label5[2], b.Label5[2], w.Label5[2]);
    f(a.Picture3, b.Picture3, w.Picture3);
    // The library panel and the template panel (Label6(5), (6) are the resize panel's).
    const LibraryPanelControls& lib = w.libraryPanels;
    for (std::size_t i = 0; i < a.Label6.size(); ++i) f(a.Label6[i], b.Label6[i], lib.Label6[i]);
    for (std::size_t i = 0; i < a.Command2.size(); ++i) f(a.Command2[i], b.Command2[i], lib.Command2[i]);
}

// Every check box and option button field with its widget.
template <class F>
void forEachToggle(Form1& w, EditorPanels& a, EditorPanels& b, F f) {
    f(a.Check1, b.Check1, w.Check1);
    for (std::size_t i = 0; i < 3; ++i) f(a.SRB6[i], b.SRB6[i], w.SRB6[i]);
    f(a.Check9, b.Check9, w.libraryPanels.Check9);
}

Toggle readToggle(QAbstractButton* w) { return w ? Toggle{w->isChecked(), !w->isHidden(), w->isEnabled()} : Toggle{}; }

void applyToggle(const Toggle& now, Toggle& was, QAbstractButton* w) {
    if (!w) return;
    if (now.Value != was.Value && w->isChecked() != now.Value) {
        const QSignalBlocker block(w);
        w->setChecked(now.Value);
    }
    if (now.Visible != was.Visible) w->setVisible(now.Visible);
    if (now.Enabled != was.Enabled) w->setEnabled(now.Enabled);
    was = now;
}

QString textOf(QWidget* w) {
    if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
    if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
    if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text();
    if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentText();
    return {};
}

void setTextOf(QWidget* w, const QString& t) {
    if (textOf(w) == t) return;
    if (auto* l = qobject_cast<QLabel*>(w)) l->setText(t);
    else if (auto* e = qobject_cast<QLineEdit*>(w)) e->setText(t);
    else if (auto* b = qobject_cast<QAbstractButton*>(w)) b->setText(t);
    else if (auto* c = qobject_cast<QComboBox*>(w)) c->setCurrentText(t);
}

Control read(QWidget* w) { return w ? Control{textOf(w), !w->isHidden(), w->isEnabled()} : Control{}; }

void apply(const Control& now, Control& was, QWidget* w) {
    if (!w) return;
    if (now.Caption != was.Caption) setTextOf(w, now.Caption);
    if (now.Visible != was.Visible) w->setVisible(now.Visible);
    if (now.Enabled != was.Enabled) w->setEnabled(now.Enabled);
    was = now;
}

void applyPanel(Form1& window, int i, bool on) {
    FloatingPanel* p = window.panel(i);
    if (!p) return;
    if (!on) {
        p->hide();
        return;
    }
    p->adjustSize();
    // The parameter and coordinate panels keep their right edge on the canvas frame's.
    if ((i == PanelId::Parameters || i == PanelId::Coordinates) && window.Pic0)
        p->move(std::max(0, window.Pic0->width() - p->width()), 0);
    p->show();
    p->raise();
}

}  // namespace

EditorPanels ReadPanels(Form1& window) {
    EditorPanels p;
    for (int i = 0; i < PanelId::Count; ++i)
        if (FloatingPanel* f = window.panel(i)) p.shzp[std::size_t(i)] = !f->isHidden();
    EditorPanels unused;
    forEachControl(window, p, unused, [](Control& state, Control&, QWidget* w) { state = read(w); });
    forEachToggle(window, p, unused, [](Toggle& state, Toggle&, QAbstractButton* w) { state = readToggle(w); });
    p.sele = read(window.libraryPanels.sele[0]);
    p.sele.Caption.clear();
    if (QWidget* frames = window.libraryPanels.materialFrames) p.TemplatePanelHalfHeight = frames->isHidden();
    return p;
}

void ShowPanels(Form1& window, EditorContext& cx, EditorPanels& shown) {
    EditorPanels& now = cx.panels;
    for (int i = 0; i < PanelId::Count; ++i) {
        const std::size_t k = std::size_t(i);
        if (now.shzp[k] == shown.shzp[k]) continue;
        applyPanel(window, i, now.shzp[k]);
        shown.shzp[k] = now.shzp[k];
    }
    forEachControl(window, now, shown, [](Control& state, Control& was, QWidget* w) { apply(state, was, w); });
    forEachToggle(window, now, shown, [](Toggle& state, Toggle& was, QAbstractButton* w) { applyToggle(state, was, w); });
    for (std::size_t i = 0; i < 2; ++i)
        if (now.SCM6BackColor[i] != shown.SCM6BackColor[i] && window.SCM6[i]) {
            window.setButtonColor(window.SCM6[i], now.SCM6BackColor[i]);
            shown.SCM6BackColor[i] = now.SCM6BackColor[i];
        }
    // The root buttons sele(0..2) are shown and enabled together.
    if (now.sele.Visible != shown.sele.Visible || now.sele.Enabled != shown.sele.Enabled) {
        for (QRadioButton* b : window.libraryPanels.sele) {
            if (!b) continue;
            b->setVisible(now.sele.Visible);
            b->setEnabled(now.sele.Enabled);
        }
        shown.sele = now.sele;
    }
    // At half height the template panel has no material frames.
    if (now.TemplatePanelHalfHeight != shown.TemplatePanelHalfHeight && window.libraryPanels.materialFrames) {
        window.libraryPanels.materialFrames->setVisible(!now.TemplatePanelHalfHeight);
        shown.TemplatePanelHalfHeight = now.TemplatePanelHalfHeight;
    }
    if (window.Label1_4 && now.KindName != shown.KindName) {
        window.Label1_4->setText(now.KindName);
        shown.KindName = now.KindName;
    }
    if (now.Picture3.Visible && window.Picture3) window.Picture3->raise();
    shown.CoordinatePanelOn = now.CoordinatePanelOn;
    shown.SubToolButtonsShown = now.SubToolButtonsShown;
    shown.SelectedSubToolButton = now.SelectedSubToolButton;
}

void ConnectPanelEdits(Form1& window, EditorContext& cx, EditorPanels& shown) {
    const auto typed = [](QLineEdit* e, Control& state, Control& was) {
        if (!e) return;
        QObject::connect(e, &QLineEdit::textEdited, e, [&state, &was](const QString& t) { state.Caption = was.Caption = t; });
    };
    for (std::size_t i = 0; i < window.TEX.size(); ++i) typed(window.TEX[i], cx.panels.TEX[i], shown.TEX[i]);
    for (std::size_t i = 0; i < window.Text3.size(); ++i) typed(window.Text3[i], cx.panels.Text3[i], shown.Text3[i]);
    EditorPanels unused;
    forEachToggle(window, cx.panels, shown, [](Toggle& state, Toggle& was, QAbstractButton* w) {
        if (!w) return;
        QObject::connect(w, &QAbstractButton::toggled, w, [&state, &was](bool on) { state.Value = was.Value = on; });
    });
}
