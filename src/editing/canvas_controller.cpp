/*
 * Translates Qt events from the canvas and the tool buttons into the codes and world coordinates
 * the editor's handlers take. The mouse, double-click, palette and sub-tool slots first copy the
 * shell settings into the editing state, then call the handler, then bring the window up to date;
 * the hand slot leaves out the first step. In the other direction, hooks set in the constructor
 * let editing code move the scroll bars, zoom and pointer without knowing the widgets. Panels and
 * captions are updated by difference against shown_, the state at the last update.
 */
#include "editing/canvas_controller.h"

#include "editing/canvas_input.h"
#include "editing/delete_undo.h"
#include "editing/select_basic.h"
#include "editing/selection.h"
#include "editing/tool_palette.h"
#include "editing/transforms.h"
#include "shell/canvas_panel.h"
#include "shell/floating_panel.h"
#include "shell/form1.h"
#include "shell/zarn_context.h"
#include "tools/lines_tool.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QToolButton>

namespace {

// Codes add up when several buttons are held: left and right together give 3, which fails an
// equality test against Left, so such a drag is not a plain left drag.
int buttonCode(Qt::MouseButtons b) {
    int code = 0;
    if (b & Qt::LeftButton) code |= MouseButtonCode::Left;
    if (b & Qt::RightButton) code |= MouseButtonCode::Right;
    if (b & Qt::MiddleButton) code |= MouseButtonCode::Middle;
    return code;
}

// Other Qt modifiers, such as the keypad flag, are dropped, so they do not stop a press from
// counting as one without modifiers.
int shiftCode(Qt::KeyboardModifiers m) {
    int code = 0;
    if (m & Qt::ShiftModifier) code |= ShiftCode::Shift;
    if (m & Qt::ControlModifier) code |= ShiftCode::Ctrl;
    if (m & Qt::AltModifier) code |= ShiftCode::Alt;
    return code;
}

}  // namespace

// The hooks capture this and raw widget pointers, so they must not be called once the window is
// gone. The context works on ed_, which is declared before cx_ and therefore outlives it on
// destruction.
CanvasController::CanvasController(Form1& window, ZarnContext& zarn, Prompts& prompts)
    : QObject(&window), window_(window), zarn_(zarn) {
    CanvasPanel* panel = window.Canvas;
    cx_ = std::make_unique<EditorContext>(zarn.Doc, zarn.View, panel->surface(), panel->painterState(), prompts, ed_);
    ts_.AppDir = zarn.appDir();
    EditorContext& cx = *cx_;
    EditorHooks& h = cx.hooks;
    h.canvasChanged = [panel] { panel->canvas()->update(); };
    h.putPointer = [this](QPoint px) { putPointer(px); };
    h.scrollToPoint = [panel] {
        panel->ScrollToPoint();
        panel->vh_1();
    };
    h.setScrollValues = [panel](int hv, int vv) {
        panel->HScroll1->setValue(hv);
        panel->VScroll1->setValue(vv);
    };
    h.setZoom = [panel](int zoom) {
        // A zoom that is not in the list, such as the 0 that ZoomStepOut can return, clears the
        // box text instead of choosing an entry.
        const int index = ZoomListIndexOf(zoom);
        if (index >= 0) panel->selectZoomIndex(index);
        else panel->Combo1[0]->setEditText(QString());
    };
    h.rotateSelection = [this](double angle, WorldPoint centre) { RotateSelection(*cx_, angle, centre); };
    h.scaleSelection = [this](double factor, WorldPoint centre) { ScaleSelection(*cx_, factor, centre); };
    h.deleteSelection = [this](int noBackup) { DeleteSelection(*cx_, ts_, noBackup); };
    h.startPoleTable = [&window] { window.startPoleTable(); };
    cx.inputLabel = [this](int g, int s, int i) { return zarn_.Tools.InputLabels(g, s, i); };
    cx.toolHint = [this](int g, int s) { return zarn_.Tools.ToolHint(g, s); };
    panel->painterState().DrawSelectionFrame = [this](int style) { DrawFrameStyle(*cx_, style, DrawModeCode::Mask); };
    InstallBasicSelectTool(cx);
    InstallLinesToolGroup(cx, ts_, lines_);

    CanvasWidget* pic = panel->canvas();
    pic->setCursor(Qt::CrossCursor);
    connect(pic, &CanvasWidget::mousePressed, this, &CanvasController::pressed);
    connect(pic, &CanvasWidget::mouseMoved, this, &CanvasController::moved);
    connect(pic, &CanvasWidget::mouseReleased, this, &CanvasController::released);
    connect(pic, &CanvasWidget::mouseDoubleClicked, this, [this] { doubleClicked(); });
    // The position in the array is the group number passed on, so empty places are skipped without
    // renumbering the rest.
    for (int g = 0; g < int(window.srb1.size()); ++g)
        if (window.srb1[std::size_t(g)])
            connect(window.srb1[std::size_t(g)], &QToolButton::clicked, this, [this, g] { paletteClicked(g); });
    for (int s = 0; s < int(window.SRB3.size()); ++s)
        if (window.SRB3[std::size_t(s)])
            connect(window.SRB3[std::size_t(s)], &QToolButton::clicked, this, [this, s] { subToolClicked(s); });
    if (window.hand) connect(window.hand, &QToolButton::clicked, this, [this] { handClicked(); });
    // The window's own panels as they are when the editor takes over.
    for (int i = 0; i < int(shown_.shzp.size()); ++i) {
        FloatingPanel* p = window.panel(i);
        // Both copies start from the real visibility, so the first showState finds no difference
        // and leaves the panels alone. A missing panel counts as hidden.
        shown_.shzp[std::size_t(i)] = cx.panels.shzp[std::size_t(i)] = p && p->isVisible();
    }
    pullSettings();
    // The line panels own these once the window runs; the settings only give the start.
    ed_.ParallelSide = zarn_.Settings.ParallelSide;
    ed_.LineSpacing = zarn_.Settings.LineSpacing;
}

CanvasController::~CanvasController() = default;

// Runs before the handlers, so a value a tool writes into one of these fields lasts only until the
// next event that pulls the settings.
void CanvasController::pullSettings() {
    const ShellSettings& s = zarn_.Settings;
    ed_.StepSize = s.StepSize;
    ed_.CurrentLineWidth = s.CurrentLineWidth;
    ed_.CurrentLineStyle = s.CurrentLineStyle;
    ed_.CurrentFillStyle = s.CurrentFillStyle;
    ed_.CurrentFillColor = s.CurrentFillColor;
    ed_.AngleStep = s.AngleStep;
    cx_->painter.SnapMode = s.SnapMode;
}

// Only what the editor changed since the last call reaches the panels. If the user closes a panel
// the editor still holds as open, both states agree and it stays closed until the editor changes
// its own value.
void CanvasController::showState() {
    WindowState& w = zarn_.Window;
    w.ToolGroup = ed_.ToolGroup;
    w.SubTool = ed_.SubTool;
    w.DragPhase = ed_.DragPhase;
    PanelState& p = cx_->panels;
    for (int i = 0; i < int(p.shzp.size()); ++i) {
        if (p.shzp[std::size_t(i)] == shown_.shzp[std::size_t(i)]) continue;
        if (FloatingPanel* panel = window_.panel(i)) panel->setVisible(p.shzp[std::size_t(i)]);
    }
    for (int i = 0; i < int(window_.TEX.size()); ++i) {
        const QString key = QStringLiteral("TEX(%1)").arg(i);
        // An unchanged caption is not written again, so text typed into the box survives mouse
        // moves that leave the caption as it was.
        if (p.captions.contains(key) && p.captions.value(key) != shown_.captions.value(key) && window_.TEX[std::size_t(i)])
            window_.TEX[std::size_t(i)]->setText(p.captions.value(key));
    }
    const auto check = [](QToolButton* b, bool on) {
        if (!b || b->isChecked() == on) return;
        // The toggled signal is held back, so showing a state does not act like a user's choice;
        // the earlier blocking state is put back afterwards.
        const bool blocked = b->blockSignals(true);
        b->setChecked(on);
        b->blockSignals(blocked);
    };
    if (ed_.ToolGroup >= 0 && ed_.ToolGroup < int(window_.srb1.size())) check(window_.srb1[std::size_t(ed_.ToolGroup)], true);
    check(window_.hand, ed_.HandOption);
    const int sub = p.selectedSubToolButton;
    if (sub >= 0 && sub < int(window_.SRB3.size())) check(window_.SRB3[std::size_t(sub)], true);
    if (window_.Label22) window_.Label22->setText(ed_.Label22);
    if (window_.Label5[0]) window_.Label5[0]->setText(ed_.CursorLabel);
    window_.Canvas->canvas()->setCursor(ed_.PanMode == kPanModeOn ? Qt::OpenHandCursor : Qt::CrossCursor);
    // Must come last: the comparisons above need the old state, and the next call needs this one.
    shown_ = p;
}

// The move event is posted, not sent, so it is handled after the running handler has returned
// instead of inside it. Qt's event queue takes ownership of the event.
void CanvasController::putPointer(QPoint px) {
    CanvasWidget* pic = window_.Canvas->canvas();
    const QPoint global = pic->mapToGlobal(px);
    QCursor::setPos(global);
    // The double-click finish needs to see a move without a button after each click.
    QCoreApplication::postEvent(pic, new QMouseEvent(QEvent::MouseMove, QPointF(px), QPointF(global), Qt::NoButton,
                                                     Qt::NoButton, Qt::NoModifier));
}

namespace {

// Pixel rows grow downwards and world Y grows upwards, hence the minus. With Left 1000, Top 5000
// and 10 units per pixel, pixel (20, 30) is world (1200, 4700).
QPointF worldOf(const ViewState& v, QPoint px) {
    return {v.Window.Left + px.x() * double(v.UnitsPerPixelX), v.Window.Top - px.y() * double(v.UnitsPerPixelY)};
}

}  // namespace

void CanvasController::pressed(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint px) {
    pullSettings();
    // Converted before the handler runs, since the handler may scroll or zoom and so change the
    // view the pixel belongs to.
    const QPointF w = worldOf(zarn_.View, px);
    Pic1_MouseDown(*cx_, buttonCode(button), shiftCode(modifiers), w.x(), w.y());
    showState();
}

void CanvasController::moved(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, QPoint px) {
    pullSettings();
    const QPointF w = worldOf(zarn_.View, px);
    // A move reports all buttons held, 0 when there are none, whereas press and release report the
    // one button that changed.
    Pic1_MouseMove(*cx_, buttonCode(buttons), shiftCode(modifiers), w.x(), w.y());
    showState();
}

void CanvasController::released(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint px) {
    pullSettings();
    const QPointF w = worldOf(zarn_.View, px);
    Pic1_MouseUp(*cx_, buttonCode(button), shiftCode(modifiers), w.x(), w.y());
    showState();
}

void CanvasController::doubleClicked() {
    pullSettings();
    Pic1_DblClick(*cx_);
    showState();
}

void CanvasController::paletteClicked(int group) {
    pullSettings();
    // The window has refused a group without a drawing already and said so; follow it.
    if (group >= 1 && zarn_.Files.FileToOpen.isEmpty()) group = ToolGroupId::Select;
    SRb1_Click(*cx_, group);
    showState();
}

void CanvasController::subToolClicked(int subTool) {
    pullSettings();
    SRb3_Click(*cx_, subTool);
    showState();
}

// The settings are not pulled because hand_Click touches only the pan state and panel visibility.
void CanvasController::handClicked() {
    hand_Click(*cx_);
    showState();
}
