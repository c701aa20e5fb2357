#include "app/text_panels_binding.h"

#include "app/key_codes.h"
#include "app/panel_group_binding.h"
#include "app/tool_groups.h"
#include "common/colorref.h"
#include "templates/template_change.h"
#include "editing/editing_state.h"
#include "window/canvas_panel.h"
#include "window/floating_panel.h"
#include "window/form1.h"
#include "window/in_canvas_text_box.h"
#include "tools/curves_tool.h"
#include "tools/text_editor.h"
#include "tools/text_style.h"
#include "tools/text_files.h"
#include "tools/text_find.h"
#include "tools/text_numbering.h"
#include "tools/text_resize.h"
#include "tools/text_tool.h"
#include "window/pick_lists_panel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableWidget>

#include <algorithm>
#include <cmath>

namespace {

// Texts keep their line breaks as CR LF; the box works with LF.
QString toBox(const QString& text) {
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}
QString fromBox(const QString& text) {
    QString t = text;
    t.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return t;
}
// A caret in the text (CR LF two characters) as a place in the box (one), and back.
int boxPosition(const QString& text, int caret) {
    int p = 0;
    for (int i = 0; i < std::min<int>(caret, int(text.size())); ++i)
        if (!(text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')) ++p;
    return p;
}
int textPosition(const QString& text, int boxCaret) {
    int p = 0, i = 0;
    for (; i < text.size() && p < boxCaret; ++i)
        if (!(text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')) ++p;
    return i;
}

int pixels(double units, float unitsPerPixel) {
    return unitsPerPixel > 0 ? int(std::ceil(std::abs(units) / unitsPerPixel)) : 0;
}

bool inGroup(const EditingState& ed, int g, int s) { return ed.ToolGroup == g && ed.SubTool == s; }

}  // namespace

TextPanelsBinding::TextPanelsBinding(Form1& window, EditorContext& cx, TextState& ts, CurvesState& curves,
                                     std::function<void()> refresh)
    : window_(window), cx_(cx), ts_(ts), curves_(curves), refresh_(std::move(refresh)) {
    connectNumbering();
    if (window.Canvas) window.Canvas->FollowTextEditor = [this] { placeOnCanvas(); };
}

void TextPanelsBinding::connectPanels() {
    connectStylePanel();
    connectFindPanel();
    connectFilePanel();
}

// The unit's state takes the entry or tick first (panel_view.h); the text being entered then
// takes the style.
// The style panel is the text group's registered panel, built with the find panel.
void TextPanelsBinding::connectStylePanel() {
    FloatingPanel* style = window_.builtPanel(PanelId::TextSettings);
    if (!style) return;
    for (int i = 0; i < 4; ++i) {
        if (auto* c = style->findChild<QComboBox*>(ControlName("Com2", i)))
            connect(c, &QComboBox::activated, this, [this] { styleChanged(); });
        if (auto* b = style->findChild<QCheckBox*>(ControlName("SSR1", i)))
            connect(b, &QCheckBox::clicked, this, [this] { styleChanged(); });
    }
}

// The LostFocus of Com2 and the click of SSR1: a text being entered takes the new style.
void TextPanelsBinding::styleChanged() {
    const ElementRecord& w = cx_.doc.WorkElement;
    if (w.Kind == ElementKind::Text && w.PointCount() == 9) ApplyTextStyle(cx_, ts_, *ts_.Metrics);
    refresh_();
}

// The find panel is the text group's registered panel, built by the window's group of the
// text panels.
void TextPanelsBinding::connectFindPanel() {
    FloatingPanel* find = window_.builtPanel(PanelId::FindText);
    if (!find) return;
    for (int i = 0; i < 5; ++i)
        if (auto* b = find->findChild<QPushButton*>(ControlName("Command1", i)))
            connect(b, &QPushButton::clicked, this, [this, i] {
                // The same buttons serve the template find panel in the quantities tool.
                if (inGroup(cx_.ed, ToolGroupId::Text, TextSubTool::FindReplace)) Command1_Click(cx_, cx_.ts, ts_, i);
                refresh_();
            });
    replaceBox_ = find->findChild<QLineEdit*>(QStringLiteral("Text4_1"));
    if (replaceBox_) replaceBox_->installEventFilter(this);
}

// The text group's registered panel, built with the find panel.
void TextPanelsBinding::connectFilePanel() {
    FloatingPanel* files = window_.builtPanel(PanelId::TextFile);
    if (!files) return;
    for (int i = 0; i < 4; ++i)
        if (auto* b = files->findChild<QPushButton*>(ControlName("SCM4", i)))
            connect(b, &QPushButton::clicked, this, [this, i] {
                SCM4_Click(cx_, ts_, i);
                refresh_();
            });
}

void TextPanelsBinding::connectEditor() {
    InCanvasTextBox* box = window_.textPanels.Text2;
    if (!box) return;
    connect(box, &QPlainTextEdit::textChanged, this, [this] { editorEdited(); });
    box->endsText = [this](const QKeyEvent& e) {
        return VirtualKeyCode(e) == TextKey::Enter && EnterEndsText(cx_.ed, ShiftCodeOf(e.modifiers()));
    };
    connect(box, &InCanvasTextBox::keyDown, this, [this](const QKeyEvent& e) {
        Text2_KeyDown(ts_, VirtualKeyCode(e), ShiftCodeOf(e.modifiers()));
        refresh_();
    });
    connect(box, &InCanvasTextBox::keyUp, this, [this](const QKeyEvent& e) {
        Text2_KeyUp(cx_, ts_, VirtualKeyCode(e), ShiftCodeOf(e.modifiers()));
        refresh_();
    });
    connect(box, &InCanvasTextBox::doubleClicked, this, [this] {
        Text2_DblClick(cx_, ts_);
        refresh_();
    });
    // The unit has taken the entry as its text when the combo says it was chosen.
    if (QComboBox* models = window_.textPanels.Combo2) {
        models->installEventFilter(this);
        connect(models, &QComboBox::activated, this, [this] {
            if (ModelChosen) ModelChosen();
            refresh_();
        });
    }
}

void TextPanelsBinding::editorEdited() {
    InCanvasTextBox* box = window_.textPanels.Text2;
    ts_.Text2.Text = fromBox(box->toPlainText());
    ts_.Text2.SelStart = textPosition(ts_.Text2.Text, box->textCursor().position());
    Text2_Change(cx_, ts_);
    refresh_();
}

void TextPanelsBinding::connectResizePanel() {
    // "全部修改": the curves group's text sizes or line widths over the whole page.
    FloatingPanel* panel = window_.builtPanel(PanelId::Resize);
    if (QPushButton* all = panel ? panel->findChild<QPushButton*>(QStringLiteral("Command7_0")) : nullptr)
        connect(all, &QPushButton::clicked, this, [this] {
            EditingState& ed = cx_.ed;
            if (inGroup(ed, ToolGroupId::Curves, 6)) {
                BatchResizeTexts(cx_, kResizeWholePage, curves_.resize.Text7[0].Caption, curves_.resize.Text7[1].Caption);
                ed.DragPhase = 0;
            } else if (inGroup(ed, ToolGroupId::Curves, 7)) {
                AllLineWidthsClick(cx_, curves_);
            }
            refresh_();
        });
}

// The numbering panel, the text group's registered panel built with the window.
QLineEdit* TextPanelsBinding::numberBox() const {
    FloatingPanel* p = window_.builtPanel(PanelId::NumberNext);
    return p ? p->findChild<QLineEdit*>(QStringLiteral("Text11_7")) : nullptr;
}

void TextPanelsBinding::connectNumbering() {
    FloatingPanel* p = window_.builtPanel(PanelId::NumberNext);
    if (QPushButton* reset = p ? p->findChild<QPushButton*>(QStringLiteral("Command22")) : nullptr)
        connect(reset, &QPushButton::clicked, this, [this] {
            int noCounter = 0;   // a text group without quick drawing has no counter to reset
            Command22_Click(ts_.Numbering.Text11_7.Caption, ts_.QuickDrawSteps ? *ts_.QuickDrawSteps : noCounter);
            refresh_();
        });
    if (QLineEdit* box = numberBox()) box->installEventFilter(this);
}

bool TextPanelsBinding::eventFilter(QObject* watched, QEvent* event) {
    if (replaceBox_ && watched == replaceBox_ && event->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(event);
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && !(k->modifiers() & Qt::ShiftModifier)) {
            if (inGroup(cx_.ed, ToolGroupId::Text, TextSubTool::FindReplace))
                Command1_Click(cx_, cx_.ts, ts_, FindButton::Replace);
            refresh_();
            return true;
        }
    } else if (watched == window_.textPanels.Combo2 && event->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(event);
        Text2_KeyDown(ts_, VirtualKeyCode(*k), ShiftCodeOf(k->modifiers()));
        refresh_();
    } else if (event->type() == QEvent::MouseButtonDblClick && watched == numberBox()) {
        ts_.Numbering.Text11_7.Caption.clear();
        refresh_();
        return true;
    }
    return false;
}

// ---- The state on the widgets ----

void TextPanelsBinding::show() {
    // The style panel first opens near the canvas's top left corner, (150, 150) twips in.
    if (!stylePanelPlaced_ && cx_.panels.shzp[PanelId::TextSettings] && window_.Pic0 && window_.Pic1) {
        if (FloatingPanel* style = window_.panel(PanelId::TextSettings)) style->move(window_.Pic1->mapTo(window_.Pic0, QPoint(10, 10)));
        stylePanelPlaced_ = true;
    }
    showEditor();
    showPickList();
    if (ts_.NumberBoxFocus) {
        ts_.NumberBoxFocus = false;
        if (QLineEdit* box = numberBox()) {
            box->setText(ts_.Numbering.Text11_7.Caption);
            box->setFocus(Qt::ShortcutFocusReason);
            box->end(false);
        }
    }
}

void TextPanelsBinding::showEditor() {
    // Made the first time a text is entered or a model list opens; until then there is
    // nothing on the canvas to show.
    if (ts_.Text2.Visible || ts_.Models.Combo2.Visible) window_.ensurePanels(PanelGroup::CanvasEditor);
    InCanvasTextBox* box = window_.textPanels.Text2;
    if (!box) return;
    const TextEditorBox& e = ts_.Text2;
    const QString want = toBox(e.Text);
    if (box->toPlainText() != want) {
        const QSignalBlocker block(box);
        box->setPlainText(want);
        QTextCursor c = box->textCursor();
        c.setPosition(std::clamp(boxPosition(e.Text, e.SelStart), 0, int(want.size())));
        box->setTextCursor(c);
    }
    if (e.Font.Height > 0) {
        QFont f = MakeFont(e.Font);
        f.setWeight(e.Font.Weight >= 700 ? QFont::Bold : QFont::Normal);
        if (box->font() != f) box->setFont(f);
    }
    QPalette pal = box->palette();
    pal.setColor(QPalette::Text, colorFromRef(e.ForeColor));
    pal.setColor(QPalette::Base, colorFromRef(e.BackColor));
    if (pal != box->palette()) box->setPalette(pal);
    placeOnCanvas();
    if (box->isHidden() == e.Visible) box->setVisible(e.Visible);
    // Where the keys go while the editor is up: the editor itself, or the canvas (span
    // entry types there). Only a change of it moves the focus, so a click into a panel
    // keeps its own.
    const bool focus = e.Visible && e.HasFocus;
    if (focus != shownFocus_) {
        shownFocus_ = focus;
        if (focus) box->setFocus();
        else if (window_.Pic1) window_.Pic1->setFocus();
    }
}

void TextPanelsBinding::placeOnCanvas() {
    const ViewTransform v = cx_.view.transform();
    if (InCanvasTextBox* box = window_.textPanels.Text2) {
        const TextEditorBox& e = ts_.Text2;
        const QFontMetrics fm(box->font());
        const int w = std::max(pixels(e.Width, v.UnitsPerPixelX), 4 * fm.averageCharWidth() + 6);
        const int h = std::max(pixels(e.Height, v.UnitsPerPixelY), fm.lineSpacing() + 6);
        const QRect r(v.toPixel(WorldPoint{e.Left, e.Top}), QSize(w, h));
        if (box->geometry() != r) box->setGeometry(r);
    }
    if (QComboBox* models = window_.textPanels.Combo2) {
        const ModelListBox& m = ts_.Models;
        const QRect r(v.toPixel(WorldPoint{m.Left, m.Top}),
                      QSize(std::max(pixels(m.Width, v.UnitsPerPixelX), 80), models->sizeHint().height()));
        if (models->geometry() != r) models->setGeometry(r);
    }
}

// A model label of a pole or a line opened: the pick list of its kind, on its own tab.
void TextPanelsBinding::showPickList() {
    if (ts_.PickList.Tab >= 0) window_.ensurePanels(PanelGroup::PickLists);
    QTabWidget* tabs = window_.pickLists().SSTAB1;
    if (!tabs) return;
    if (ts_.PickList.Tab >= 0 && ts_.PickList.Tab < tabs->count()) {
        const int tab = ts_.PickList.Tab;
        ts_.PickList.Tab = -1;
        for (int i = 0; i < tabs->count(); ++i) tabs->setTabVisible(i, i == tab);
        tabs->setCurrentIndex(tab);
        cx_.panels.Picture3.Visible = true;
        return;
    }
    // Shown again by other means, the pick lists have all their tabs.
    if (!cx_.panels.Picture3.Visible)
        for (int i = 0; i < tabs->count(); ++i)
            if (!tabs->isTabVisible(i)) tabs->setTabVisible(i, true);
}

// ---- The text group's panel groups ----

namespace {

// The find, style and text-file panels are the text group's registered panels, bound from its
// descriptor.
void addTextPanelUnits(PanelGroupUnits&, EditorContext&, ToolGroupStates&) {}

void addCanvasEditorUnits(PanelGroupUnits& units, EditorContext&, ToolGroupStates& groups) { units.add(groups.text.Models); }

// The resize panel is the curves group's registered panel, bound from its descriptor.
void addResizePanelUnits(PanelGroupUnits&, EditorContext&, ToolGroupStates&) {}

// The one binding of the three groups, which the text tools share.
void makeTextBinders(const PanelBindingParts& p) {
    auto& text = p.binders.make<TextPanelsBinding>(p.window, p.cx, p.groups.text, p.groups.curves, p.show);
    // Combo2 over a model label: the library changes the label or its placed template.
    text.ModelChosen = [&cx = p.cx, &groups = p.groups] {
        TextState& t = groups.text;
        const ModelLabelEdit edit{.chosen = t.Models.Combo2.Text,
                                  .label = t.Text2.Text,
                                  .caret = t.Text2.SelStart,
                                  .templateName = t.EditTemplateName,
                                  .templateText = t.EditTemplateText,
                                  .templateHead = t.EditTemplateHead};
        Combo2_Click(cx, groups.templates, edit, *groups.templates.Services);
    };
}

TextPanelsBinding& textOf(const PanelBindingParts& p) { return p.binders.of<TextPanelsBinding>(); }

}  // namespace

const PanelGroupBinding TextPanelsGroupBinding{.group = PanelGroup::TextPanels,
                                               .addUnits = addTextPanelUnits,
                                               .make = makeTextBinders,
                                               .connect = [](const PanelBindingParts& p) { textOf(p).connectPanels(); }};
const PanelGroupBinding CanvasEditorBinding{.group = PanelGroup::CanvasEditor,
                                            .addUnits = addCanvasEditorUnits,
                                            .connect = [](const PanelBindingParts& p) { textOf(p).connectEditor(); }};
const PanelGroupBinding ResizePanelBinding{.group = PanelGroup::Resize,
                                           .addUnits = addResizePanelUnits,
                                           .connect = [](const PanelBindingParts& p) { textOf(p).connectResizePanel(); }};
