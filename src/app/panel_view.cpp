#include "app/panel_view.h"

#include "common/colorref.h"
#include "editing/coordinate_panel.h"
#include "editing/editing_state.h"
#include "editing/palette_panels.h"
#include "editing/property_panel.h"
#include "tools/lines_state.h"
#include "window/canvas_panel.h"
#include "window/floating_panel.h"
#include "window/panel_column.h"
#include "window/form1.h"
#include "window/swatch.h"
#include "window/pick_lists_panel.h"

#include <QAbstractButton>
#include <QLabel>
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

void ShowLineSteppers(Form1& window, const EditorContext& cx, const LineParallels& parallel) {
    const std::array<int, 2> values{cx.ed.CurrentLineWidth / 10, parallel.count};
    for (std::size_t i = 0; i < 2; ++i)
        if (QScrollBar* bar = window.multiLine.VScroll2[i]; bar && bar->value() != values[i]) {
            const QSignalBlocker block(bar);
            bar->setValue(values[i]);
        }
}

namespace {

void applyPanel(Form1& window, int i, bool on) {
    FloatingPanel* p = window.panel(i);
    if (!p) return;
    if (!on) {
        SetFolded(*p, false);
        p->hide();
        return;
    }
    window.openPanel(i);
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
        const Control& state = now.Parameters.shzp2[std::size_t(k)];
        Swatch::Look look;
        look.across = true;
        look.text = state.Caption;
        look.textColor = Qt::red;
        switch (now.Parameters.ParamPanelIndex) {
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

ShownPanels ReadPanels(Form1& window, EditorPanels& panels) {
    ShownPanels p;
    for (int i = 0; i < kPanelSlots; ++i)
        if (FloatingPanel* f = window.builtPanel(i)) p.shzp[std::size_t(i)] = !f->isHidden() || IsFolded(*f);
    p.sele = ReadControl(window.libraryPanels.sele[0]);
    p.sele.Caption.clear();
    p.Picture3 = ReadControl(window.pickLists().Picture3);
    if (!window.pickLists().Picture3) p.Picture3.Visible = false;   // not built yet, as hidden as it starts
    if (QWidget* frames = window.libraryPanels.materialFrames) p.TemplatePanelHalfHeight = frames->isHidden();
    panels = EditorPanels{};
    panels.shzp = p.shzp;
    panels.Library.sele = p.sele;
    panels.Picture3 = p.Picture3;
    panels.Library.TemplatePanelHalfHeight = p.TemplatePanelHalfHeight;
    return p;
}

void ShowPanels(Form1& window, EditorContext& cx, const LineParallels& parallel, ShownPanels& shown, PanelViews& units) {
    EditorPanels& now = cx.panels;
    for (int i = 0; i < kPanelSlots; ++i) {
        const std::size_t k = std::size_t(i);
        if (now.shzp[k] == shown.shzp[k]) continue;
        applyPanel(window, i, now.shzp[k]);
        shown.shzp[k] = now.shzp[k];
    }
    // The guy-wire panel also serves 状态, whose choice of status it shows.
    if (FloatingPanel* guy = window.builtPanel(PanelId::GuyWire); guy && now.shzp[std::size_t(PanelId::GuyWire)])
        guy->setCaption(cx.ed.ToolGroup == ToolGroupId::QuickDraw && cx.ed.SubTool == 9 ? QStringLiteral("状态")
                                                                                        : QStringLiteral("拉线"));
    units.show(now.Focus);
    if (now.Picture3.Visible) window.ensurePanels(PanelGroup::PickLists);
    ShowControl(now.Picture3, shown.Picture3, window.pickLists().Picture3);
    now.Focus = nullptr;
    ShowLineSteppers(window, cx, parallel);
    // Boxes shown or hidden change what a panel needs: it fits them again where it opens.
    // The guy-wire panel's boxes differ between 拉线 and 状态.
    for (int i : {PanelId::Parameters, PanelId::ParameterPicker, PanelId::Coordinates, PanelId::GuyWire})
        if (FloatingPanel* p = window.builtPanel(i); p && p->isVisible() && p->size() != p->sizeHint()) {
            p->adjustSize();
            window.placeFloatingPanel(i);
        }
    UnfoldPanels(window);
    showModeButtons(window, cx.ed);
    const LibraryPanels& lib = now.Library;
    // The root buttons sele(0..2) are shown and enabled together.
    // Shown once the library panel is built.
    if ((lib.sele.Visible != shown.sele.Visible || lib.sele.Enabled != shown.sele.Enabled) && window.libraryPanels.sele[0]) {
        for (QRadioButton* b : window.libraryPanels.sele) {
            if (!b) continue;
            b->setVisible(lib.sele.Visible);
            b->setEnabled(lib.sele.Enabled);
        }
        shown.sele = lib.sele;
    }
    // At half height the template panel has no material frames.
    if (lib.TemplatePanelHalfHeight != shown.TemplatePanelHalfHeight && window.libraryPanels.materialFrames) {
        window.libraryPanels.materialFrames->setVisible(!lib.TemplatePanelHalfHeight);
        shown.TemplatePanelHalfHeight = lib.TemplatePanelHalfHeight;
    }
    if (window.Label1_4 && now.KindName != shown.KindName) {
        window.Label1_4->setText(now.KindName);
        shown.KindName = now.KindName;
    }
    if (now.Picture3.Visible && window.pickLists().Picture3) window.pickLists().Picture3->raise();
    showSwatches(window, cx);
    // A box asked for the focus (a refused value, a hot key): it gets it once the event that
    // asked has ended, so that a focus change never runs inside another one.
    CoordinateBoxes& coordinates = now.Coordinates;
    if (coordinates.TEXFocus >= 0 && coordinates.TEXFocus < int(window.TEX.size()))
        if (QLineEdit* box = window.TEX[std::size_t(coordinates.TEXFocus)])
            QTimer::singleShot(0, box, [box] {
                // As a shortcut gives it: the text is selected, so typing replaces it.
                if (box->isVisible()) box->setFocus(Qt::ShortcutFocusReason);
            });
    coordinates.TEXFocus = -1;
}

void ConnectCoordinateEdits(Form1& window, EditorContext& cx) {
    // What the user types into a coordinate box is his: TEX_Change marks it so.
    for (std::size_t i = 0; i < window.TEX.size(); ++i)
        if (QLineEdit* e = window.TEX[i])
            QObject::connect(e, &QLineEdit::textEdited, e, [&cx, i](const QString& t) { TEX_Change(cx.panels, int(i), t); });
}
