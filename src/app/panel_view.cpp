#include "app/panel_view.h"

#include "common/colorref.h"
#include "editing/coordinate_panel.h"
#include "editing/palette_panels.h"
#include "editing/property_panel.h"
#include "window/canvas_panel.h"
#include "window/floating_panel.h"
#include "window/form1.h"
#include "window/swatch.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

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
        f(a.Labelsh[i], b.Labelsh[i], w.ParamPanel.Labelsh[i]);
    }
    for (std::size_t i = 0; i < 4; ++i) f(a.SCM6[i], b.SCM6[i], w.SCM6[i]);
    f(a.Textsh, b.Textsh, w.ParamPanel.Textsh0);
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
    const MultiLinePanelControls& m = w.multiLine;
    f(a.Text12, b.Text12, m.Text12);
    f(a.Combo9, b.Combo9, m.Combo9);
    f(a.Combo7, b.Combo7, m.Combo7);
    f(a.Combo12, b.Combo12, m.Combo12);
    f(a.Command9, b.Command9, m.Command9);
    f(a.Command12, b.Command12, m.Command12);
    f(a.Command21, b.Command21, m.Command21);
    f(a.Command23, b.Command23, m.Command23);
    f(a.Text16, b.Text16, m.Text16);
    f(a.Label6[5], b.Label6[5], w.ResizePanel.Label6_5);
    f(a.Label6[6], b.Label6[6], w.ResizePanel.Label6_6);
    for (std::size_t i = 0; i < 2; ++i) f(a.Text7[i], b.Text7[i], w.ResizePanel.Text7[i]);
    // The text find panel and the numbering box.
    f(a.Label7, b.Label7, w.textPanels.Label7_0);
    for (std::size_t i = 0; i < 2; ++i) f(a.Text4[i], b.Text4[i], w.textPanels.Text4[i]);
    f(a.Text11[7], b.Text11[7], w.numberPanel.Text11_7);
}

// Every check box and option button field with its widget.
template <class F>
void forEachToggle(Form1& w, EditorPanels& a, EditorPanels& b, F f) {
    f(a.Check1, b.Check1, w.Check1);
    for (std::size_t i = 0; i < 3; ++i) f(a.SRB6[i], b.SRB6[i], w.SRB6[i]);
    f(a.Check9, b.Check9, w.libraryPanels.Check9);
    for (std::size_t i = 0; i < a.Option1.size(); ++i) f(a.Option1[i], b.Option1[i], w.Option1[i]);
    for (std::size_t i = 0; i < a.Option3.size(); ++i) f(a.Option3[i], b.Option3[i], w.multiLine.Option3[i]);
    f(a.Check7, b.Check7, w.multiLine.Check7);
    f(a.Check6, b.Check6, w.multiLine.Check6);
    for (std::size_t i = 0; i < a.Check4.size(); ++i) f(a.Check4[i], b.Check4[i], w.quickDraw.Check4[i]);
}

// A combo's list, refilled when the editor changed it; its text follows the state.
void applyItems(const QStringList& now, QStringList& was, const Control& text, QComboBox* w) {
    if (!w || now == was) return;
    const QSignalBlocker block(w);
    w->clear();
    w->addItems(now);
    if (const int i = w->findText(text.Caption); i >= 0) w->setCurrentIndex(i);
    else if (w->isEditable()) w->setEditText(text.Caption);
    else w->setCurrentIndex(-1);
    was = now;
}

// The scroll bars beside the width and line-count boxes stand where the values are.
void applyScrollBars(Form1& window, const EditorContext& cx) {
    const std::array<int, 2> values{cx.ed.CurrentLineWidth / 10, cx.ed.ParallelCount};
    for (std::size_t i = 0; i < 2; ++i)
        if (QScrollBar* bar = window.multiLine.VScroll2[i]; bar && bar->value() != values[i]) {
            const QSignalBlocker block(bar);
            bar->setValue(values[i]);
        }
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
    else if (auto* c = qobject_cast<QComboBox*>(w)) {
        // The entry of that text becomes the current one; an editable combo shows any text.
        if (const int i = c->findText(t); i >= 0) c->setCurrentIndex(i);
        else if (c->isEditable()) c->setEditText(t);
    }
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
    window.placeFloatingPanel(i);
    p->show();
    p->raise();
}

// The swatches of shzp(PanelId::Parameters) show the pen as the editor holds it now: their captions and a
// sample of the value beside them; the picker's show the preset of the parameter it sets.
void showSwatches(Form1& window, const EditorContext& cx) {
    const EditorPanels& now = cx.panels;
    const ParameterPanelControls& c = window.ParamPanel;
    const ToolTables& tables = window.context().Tools;
    const double pixelsPerMm = window.logicalDpiX() / 25.4;
    for (int i = 0; i < 6; ++i) {
        Swatch* s = c.shzp1[std::size_t(i)];
        if (!s) continue;
        Swatch::Look look;
        look.text = SwatchCaption(cx.ed, tables, i);
        const double v = PenValue(cx.ed, i);
        switch (i) {
        case ParamIndex::Width:
            look.sample = Swatch::Sample::LineWidth;
            look.lineWidth = SampleLinePixels(v, pixelsPerMm);
            break;
        case ParamIndex::Style: look.sample = Swatch::Sample::LineStyle; look.style = int(v); break;
        case ParamIndex::Fill: look.sample = Swatch::Sample::FillStyle; look.style = int(v); break;
        case ParamIndex::LineColour:
        case ParamIndex::FillColour:
            look.sample = Swatch::Sample::Colour;
            look.colour = colorFromRef(std::uint32_t(v));
            break;
        default: break;
        }
        s->setLook(look);
    }
    for (int k = 0; k < 8; ++k) {
        Swatch* s = c.shzp2[std::size_t(k)];
        if (!s) continue;
        const Control& state = now.shzp2[std::size_t(k)];
        Swatch::Look look;
        look.across = true;
        look.text = state.Caption;
        look.textColor = Qt::red;
        switch (now.ParamPanelIndex) {
        case ParamIndex::Width:
            look.sample = Swatch::Sample::LineWidth;
            if (k < int(tables.WidthChoices.size()))
                look.lineWidth = SampleLinePixels(tables.WidthChoices[std::size_t(k)], pixelsPerMm);
            break;
        case ParamIndex::Style:
            look.sample = Swatch::Sample::LineStyle;
            if (k < int(tables.StyleChoices.size())) look.style = tables.StyleChoices[std::size_t(k)];
            break;
        case ParamIndex::Fill:
            look.sample = Swatch::Sample::FillStyle;
            look.style = tables.FillChoices[std::size_t(k)];
            break;
        default: break;
        }
        s->setLook(look);
        if (s->isHidden() == state.Visible) s->setVisible(state.Visible);
    }
}

// The mode buttons SCM6 take the colour the editor's state gives them (a button not yet
// coloured shows the released grey).
void showModeButtons(Form1& window, const EditingState& ed) {
    for (std::size_t i = 0; i < window.SCM6.size(); ++i) {
        QPushButton* b = window.SCM6[i];
        if (!b) continue;
        const QVariant was = b->property("backColor");
        const std::uint32_t color = ModeButtonColor(ed, int(i));
        if ((was.isValid() ? std::uint32_t(was.toUInt()) : palette::kReleasedColor) != color) window.setButtonColor(b, color);
    }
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
    applyItems(now.Combo9Items, shown.Combo9Items, now.Combo9, window.multiLine.Combo9);
    applyItems(now.Combo7Items, shown.Combo7Items, now.Combo7, window.multiLine.Combo7);
    forEachControl(window, now, shown, [&now](Control& state, Control& was, QWidget* w) {
        apply(state, was, w);
        if (w && &state == now.Focus) w->setFocus();
    });
    now.Focus = nullptr;
    applyScrollBars(window, cx);
    // Boxes shown or hidden change what a panel needs: it fits them again where it opens.
    for (int i : {PanelId::Parameters, PanelId::ParameterPicker, PanelId::Coordinates})
        if (FloatingPanel* p = window.panel(i); p && p->isVisible() && p->size() != p->sizeHint()) {
            p->adjustSize();
            window.placeFloatingPanel(i);
        }
    forEachToggle(window, now, shown, [](Toggle& state, Toggle& was, QAbstractButton* w) { applyToggle(state, was, w); });
    showModeButtons(window, cx.ed);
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
    showSwatches(window, cx);
    shown.shzp2 = now.shzp2;
    shown.ParamPanelIndex = now.ParamPanelIndex;
    // A box asked for the focus (a refused value, a hot key): it gets it once the event that
    // asked has ended, so that a focus change never runs inside another one.
    if (now.TEXFocus >= 0 && now.TEXFocus < int(window.TEX.size()))
        if (QLineEdit* box = window.TEX[std::size_t(now.TEXFocus)])
            QTimer::singleShot(0, box, [box] {
                // As a shortcut gives it: the text is selected, so typing replaces it.
                if (box->isVisible()) box->setFocus(Qt::ShortcutFocusReason);
            });
    now.TEXFocus = -1;
    shown.TEXTyped = now.TEXTyped;
    shown.CoordinatePanelOn = now.CoordinatePanelOn;
    shown.SubToolButtonsShown = now.SubToolButtonsShown;
    shown.SelectedSubToolButton = now.SelectedSubToolButton;
}

void ConnectPanelEdits(Form1& window, EditorContext& cx, EditorPanels& shown) {
    const auto typed = [](QLineEdit* e, Control& state, Control& was) {
        if (!e) return;
        QObject::connect(e, &QLineEdit::textEdited, e, [&state, &was](const QString& t) { state.Caption = was.Caption = t; });
    };
    // What the user types into a coordinate box is his: TEX_Change marks it so.
    for (std::size_t i = 0; i < window.TEX.size(); ++i)
        if (QLineEdit* e = window.TEX[i])
            QObject::connect(e, &QLineEdit::textEdited, e, [&cx, &shown, i](const QString& t) {
                TEX_Change(cx.panels, int(i), t);
                shown.TEX[i].Caption = t;
            });
    for (std::size_t i = 0; i < window.Text3.size(); ++i) typed(window.Text3[i], cx.panels.Text3[i], shown.Text3[i]);
    typed(window.ParamPanel.Textsh0, cx.panels.Textsh, shown.Textsh);
    const MultiLinePanelControls& m = window.multiLine;
    typed(m.Text12, cx.panels.Text12, shown.Text12);
    typed(m.Text16, cx.panels.Text16, shown.Text16);
    const auto chosen = [](QComboBox* c, Control& state, Control& was) {
        if (!c) return;
        QObject::connect(c, &QComboBox::currentTextChanged, c, [&state, &was](const QString& t) { state.Caption = was.Caption = t; });
    };
    chosen(m.Combo9, cx.panels.Combo9, shown.Combo9);
    chosen(m.Combo7, cx.panels.Combo7, shown.Combo7);
    chosen(m.Combo12, cx.panels.Combo12, shown.Combo12);
    for (std::size_t i = 0; i < 2; ++i) typed(window.ResizePanel.Text7[i], cx.panels.Text7[i], shown.Text7[i]);
    for (std::size_t i = 0; i < 2; ++i) typed(window.textPanels.Text4[i], cx.panels.Text4[i], shown.Text4[i]);
    typed(window.numberPanel.Text11_7, cx.panels.Text11[7], shown.Text11[7]);
    forEachToggle(window, cx.panels, shown, [](Toggle& state, Toggle& was, QAbstractButton* w) {
        if (!w) return;
        QObject::connect(w, &QAbstractButton::toggled, w, [&state, &was](bool on) { state.Value = was.Value = on; });
    });
}
