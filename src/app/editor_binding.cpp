#include "app/editor_binding.h"

#include "app/key_codes.h"
#include "app/panel_group_binding.h"
#include "app/panel_view.h"
#include "editing/canvas_input.h"
#include "editing/canvas_keys.h"
#include "editing/edit_undo.h"
#include "editing/editing_state.h"
#include "editing/group_descriptor.h"
#include "editing/remark.h"
#include "editing/selection.h"
#include "editing/setup_helpers.h"
#include "editing/tool_palette.h"
#include "editing/transforms.h"
#include "window/canvas_panel.h"
#include "window/floating_panel.h"
#include "window/form1.h"
#include "model/geometry.h"
#include "model/route_log.h"
#include "common/app_paths.h"
#include "window/zarn_context.h"
#include "templates/library_panel.h"
#include "templates/template_change.h"
#include "templates/quick_template.h"
#include "templates/template_writer.h"
#include "templates/title_block_frames.h"
#include "tools/lines_panel.h"
#include "tools/text_editor.h"
#include "tools/text_style.h"
#include "tools/text_numbering.h"

#include <QCoreApplication>
#include <QDate>
#include <QLocale>
#include <QTime>
#include <QFontDatabase>
#include <QCursor>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QMouseEvent>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QScrollBar>
#include <QToolButton>

#include <utility>

namespace {

// The key PanelViews binds a registered panel's unit by, apart from the window's PanelGroups.
int registeredPanelKey(int id) { return int(PanelGroup::Count) + id; }

int buttonCode(Qt::MouseButtons b) {
    int code = 0;
    if (b & Qt::LeftButton) code |= MouseButtonCode::Left;
    if (b & Qt::RightButton) code |= MouseButtonCode::Right;
    if (b & Qt::MiddleButton) code |= MouseButtonCode::Middle;
    return code;
}

}  // namespace

EditorBinding::EditorBinding(Form1& window, ZarnContext& zarn, Prompts& prompts, std::unique_ptr<ToolGroupStates> groups)
    : QObject(&window), window_(window), zarn_(zarn), edOwned_(std::make_unique<EditingState>()), groupsOwned_(std::move(groups)), pic2_(QSize(kPic2Width, kPic2Height)) {
    CanvasPanel* panel = window.Canvas;
    ts_.AppDir = zarn.appDir();
    groups_.templates.AppDir = zarn.appDir();
    cx_ = std::make_unique<EditorContext>(zarn.Doc, zarn.View, panel->surface(), panel->painterState(), prompts, ed_,
                                          ts_, *this);
    EditorContext& cx = *cx_;
    cx.inputLabel = [this](int g, int s, int i) { return zarn_.Tools.InputLabels(g, s, i); };
    cx.toolHint = [this](int g, int s) { return zarn_.Tools.ToolHint(g, s); };
    groups_.text.AppDir = zarn.appDir();
    InstallToolGroups(cx, groups_);
    // A registered group that brings its row takes its palette slot in the table.
    for (const GroupDescriptor& group : zarn.Groups.groups()) {
        if (!group.row) continue;
        if (std::size_t(group.slot) >= cx.groups.size()) cx.groups.resize(std::size_t(group.slot) + 1);
        cx.groups[std::size_t(group.slot)] = group.row(cx, group);
    }
    addPanelUnits();
    InstallCoreKeys(cx);
    takeStartValues();
    // The style panel's lists, which the window shows from the state: filled once the units
    // have read the empty combos the builder made, and shown at once. The guy wires' strands
    // wait for the panel's first opening (openGuyWirePanel).
    wenben_shezhi(groups_.text, QFontDatabase::families());
    panelUnits_.show(nullptr);
    connectWindow();
    makePanelBinders();
    window.attachEditor(*this);
    window.PanelsBuilt = [this](PanelGroup group) { bindPanels(group); };
    window.RegisteredPanelBuilt = [this](int id) { panelUnits_.bindGroup(registeredPanelKey(id), OwnWidgetIndex(window_)); };
}

void EditorBinding::addPanelUnits() {
    // Each unit is bound to the widgets its builder made from the same descriptor; a unit of
    // a panel group not built yet is bound when the group is (bindPanels).
    const OwnWidgetIndex widgets(window_);
    for (const PanelGroupBinding* row : PanelGroupBindings()) {
        const bool built = !row->group || window_.panelsBuilt(*row->group);
        PanelGroupUnits units(panelUnits_, widgets, row->group ? int(*row->group) : -1, built);
        row->addUnits(units, *cx_, groups_);
    }
    // The registered groups' panels, each bound when the window builds it.
    for (const GroupDescriptor& group : zarn_.Groups.groups())
        for (const PanelDescriptor& p : group.panels) {
            if (window_.builtPanel(p.id)) panelUnits_.add(p.unit(), widgets);
            else panelUnits_.addUnbuilt(p.unit(), registeredPanelKey(p.id));
        }
}

PanelBindingParts EditorBinding::bindingParts() {
    return {window_,  zarn_, *cx_, groups_, binders_, *this, pic2_.constImage(), [this] { show(); },
            [this] { chooseToolGroup(0); }};
}

void EditorBinding::makePanelBinders() {
    const PanelBindingParts parts = bindingParts();
    for (const PanelGroupBinding* row : PanelGroupBindings())
        if (row->make) row->make(parts);
    // A group the window built before the editor was bound is connected as one built later.
    for (const PanelGroupBinding* row : PanelGroupBindings())
        if (row->group && window_.panelsBuilt(*row->group)) connectGroup(*row->group);
}

void EditorBinding::bindPanels(PanelGroup group) {
    // In the order the start binds them: the units listen to their widgets first, then the
    // panel's own handlers.
    panelUnits_.bindGroup(int(group), OwnWidgetIndex(window_));
    connectGroup(group);
}

void EditorBinding::connectGroup(PanelGroup group) {
    const PanelBindingParts parts = bindingParts();
    for (const PanelGroupBinding* row : PanelGroupBindings())
        if (row->group == group && row->connect) row->connect(parts);
}

EditorBinding::~EditorBinding() = default;

void EditorBinding::takeStartValues() {
    const ShellSettings& s = zarn_.Settings;
    ed_.StepSize = s.StepSize;
    ed_.CurrentLineWidth = s.CurrentLineWidth;
    ed_.CurrentLineStyle = s.CurrentLineStyle;
    ed_.CurrentFillStyle = s.CurrentFillStyle;
    ed_.CurrentFillColor = s.CurrentFillColor;
    ed_.AngleStep = s.AngleStep;
    groups_.lines.parallel.side = s.ParallelSide;
    groups_.lines.parallel.spacing = s.LineSpacing;
    cx_->painter.SnapMode = s.SnapMode;
    // The window's panels as they are when the editor takes over.
    shown_ = ReadPanels(window_, cx_->panels);
    panelUnits_.read();
    // The title block shows "cs.txt" as the start read it, whether its panel is built yet or not.
    TitleBlockAsRead(cx_->panels.TitleBlock, zarn_.Settings.TitleBlock);
    showSnapButton();
}

void EditorBinding::connectWindow() {
    CanvasPanel* panel = window_.Canvas;
    panel->painterState().DrawSelectionFrame = [this](int style) { DrawFrameStyle(*cx_, style, DrawModeCode::Mask); };
    panel->RemarkAfterRepaint = [this] { RemarkAfterRepaint(*cx_); };
    panel->ScaleSelection = [this](bool zoomIn) {
        if (ed_.Selection.Count < 1) return false;
        ScaleSelection(*cx_, zoomIn ? 1.1 : 0.95, ed_.Handles[8]);
        RedrawCanvas(*cx_);
        show();
        return true;
    };
    CanvasWidget* pic = panel->canvas();
    pic->setCursor(Qt::CrossCursor);
    connect(pic, &CanvasWidget::mousePressed, this, &EditorBinding::pressed);
    connect(pic, &CanvasWidget::mouseMoved, this, &EditorBinding::moved);
    connect(pic, &CanvasWidget::mouseReleased, this, &EditorBinding::released);
    connect(pic, &CanvasWidget::mouseDoubleClicked, this, [this] { doubleClicked(); });
    connect(pic, &CanvasWidget::keyDown, this, &EditorBinding::keyDown);
    connect(pic, &CanvasWidget::keyUp, this, &EditorBinding::keyUp);
    for (int g = 0; g < int(cx_->groups.size()) && g < int(window_.srb1.size()); ++g) {
        QToolButton* b = window_.srb1[std::size_t(g)];
        if (!b || cx_->groups[std::size_t(g)].offered) continue;
        b->setEnabled(false);
        b->setToolTip(b->toolTip() + QStringLiteral("（本版本未提供）"));
    }
    if (window_.hand) connect(window_.hand, &QToolButton::clicked, this, [this] { handClicked(); });
    // What is typed and ticked on the panels built so far goes into their units at once.
    panelUnits_.connectEdits();
}

// ---- The window shows the editor ----

void EditorBinding::show() {
    binders_.showBeforeUnits();
    ShowPanels(window_, *cx_, groups_.lines.parallel, shown_, panelUnits_);
    binders_.showAfterUnits();
    showPalette();
    // The message line is the window's too (the file commands write there): only a change
    // of the editor's message replaces what it shows.
    if (window_.Label22 && ed_.Label22 != shownLabel22_) window_.Label22->setText(shownLabel22_ = ed_.Label22);
    if (window_.SCM3[SideButton::RestoreDeleted]) window_.SCM3[SideButton::RestoreDeleted]->setEnabled(zarn_.Doc.UndoDepth != 0);
    window_.Canvas->canvas()->setCursor(ed_.PanMode == kPanModeOn ? Qt::OpenHandCursor : Qt::CrossCursor);
    showSnapButton();
    // The tools paint into the back buffer as they go; the canvas shows it after each event.
    window_.Canvas->canvas()->update();
}

void EditorBinding::showSnapButton() {
    // The snap button Command3(1) shows snapping on whoever switched it on: the button
    // itself, the points tool's key and division points, the trim group's crossings.
    QToolButton* snap = window_.Command3[BottomButton::Snap];
    if (!snap) return;
    const bool on = cx_->painter.SnapMode == 1;
    if ((snap->property("backColor").toUInt() == kPressedColor) == on) return;
    window_.setButtonColor(snap, on ? kPressedColor : 0);
    if (!on) snap->setStyleSheet({});
}

void EditorBinding::showPalette() {
    const auto check = [](QToolButton* b, bool on) {
        if (!b || b->isChecked() == on) return;
        const bool blocked = b->blockSignals(true);
        b->setChecked(on);
        b->blockSignals(blocked);
    };
    // While the library panel browses deleted elements the group is raised by 100.
    const int group = ed_.ToolGroup % ToolGroupId::RestoreOffset;
    if (group >= 0 && group < int(window_.srb1.size())) check(window_.srb1[std::size_t(group)], true);
    check(window_.hand, ed_.HandOption);
    if (group != dressedGroup_) dressSubToolButtons();
    const int shownButtons = cx_->panels.SubToolButtonsShown;
    for (int s = 0; s < int(window_.SRB3.size()); ++s)
        if (QToolButton* b = window_.SRB3[std::size_t(s)]) b->setVisible(s < shownButtons);
    const int sub = cx_->panels.SelectedSubToolButton;
    if (sub >= 0 && sub < int(window_.SRB3.size())) check(window_.SRB3[std::size_t(sub)], true);
}

void EditorBinding::dressSubToolButtons() {
    const int group = ed_.ToolGroup % ToolGroupId::RestoreOffset;
    dressedGroup_ = group;
    if (group < 0 || group >= int(cx_->groups.size())) return;
    // The tool tables have the strips and tips of the shipped groups; a group's descriptor may
    // give its tips itself.
    const QString stripFile = group < ToolGroupId::Count ? zarn_.Tools.ToolIconFiles[std::size_t(group)] : QString();
    const QPixmap strip = stripFile.isEmpty() ? QPixmap() : QPixmap::fromImage(zarn_.Ahead.Icons.read(stripFile));
    const GroupDescriptor* described = zarn_.Groups.group(group);
    const bool ownTips = described && !described->subToolTips.isEmpty();
    const ToolGroupHandlers& handlers = cx_->groups[std::size_t(group)];
    for (int s = 0; s < int(window_.SRB3.size()); ++s) {
        QToolButton* b = window_.SRB3[std::size_t(s)];
        if (!b) continue;
        const bool missing = handlers.missing[std::size_t(s)];
        b->setEnabled(!missing);
        const QString tip = ownTips ? described->subToolTips.value(s) : zarn_.Tools.SubToolTip(group, s);
        b->setToolTip(tip + (missing ? QStringLiteral("（本版本未提供）") : QString()));
        b->setIcon(strip.isNull() ? QIcon() : QIcon(strip.copy(24 * s, 0, 24, 24)));
        b->setText(strip.isNull() ? QString::number(s) : QString());
    }
}

// ---- Mouse and keys ----

void EditorBinding::pressed(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint px) {
    const QPointF w = PixelToWorld(zarn_.View, px);
    Pic1_MouseDown(*cx_, buttonCode(button), ShiftCodeOf(modifiers), w.x(), w.y());
    show();
}

void EditorBinding::moved(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, QPoint px) {
    const QPointF w = PixelToWorld(zarn_.View, px);
    Pic1_MouseMove(*cx_, buttonCode(buttons), ShiftCodeOf(modifiers), w.x(), w.y());
    show();
}

void EditorBinding::released(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint px) {
    const QPointF w = PixelToWorld(zarn_.View, px);
    const QString message = ed_.Label22;
    Pic1_MouseUp(*cx_, buttonCode(button), ShiftCodeOf(modifiers), w.x(), w.y());
    // The click event that follows a release over the canvas.
    if (button == Qt::LeftButton) Pic1_Click(*cx_, groups_.text, message);
    show();
}

void EditorBinding::doubleClicked() {
    Pic1_DblClick(*cx_);
    show();
}

void EditorBinding::handClicked() {
    hand_Click(*cx_);
    show();
}

void EditorBinding::keyDown(const QKeyEvent& e) {
    const int code = VirtualKeyCode(e);
    chords_.pressed(e);
    // Holding Ctrl is one press of the keyboard mouse, not one per auto-repeat.
    if (!(e.isAutoRepeat() && code == KeyCode::Ctrl)) Pic1_KeyDown(*cx_, code, ShiftCodeOf(e.modifiers()));
    if (const int ascii = KeyAscii(e); ascii != 0) Pic1_KeyPress(*cx_, ascii);
    show();
}

void EditorBinding::keyUp(const QKeyEvent& e) {
    const int code = VirtualKeyCode(e);
    const int shift = chords_.released(e);
    if (e.isAutoRepeat() && code == KeyCode::Ctrl) return;
    Pic1_KeyUp(*cx_, code, shift);
    show();
}

// ---- EditorPort ----

void EditorBinding::chooseToolGroup(int group) {
    // The window has refused a group without a drawing already and said so; follow it.
    ClearLibrarySearch(groups_.templates);
    SRb1_Click(*cx_, group);
    show();
}

void EditorBinding::escapePressed() {
    groups_.text.Models.Combo2.Visible = false;
    ClearLibrarySearch(groups_.templates);
    EscapeToSelectTool(*cx_);
    show();
}

void EditorBinding::restorePressed() {
    EnterRestoreMode(*cx_, groups_.templates);
    show();
}

bool EditorBinding::titleBlockConfirmed() {
    const TitleBlockPanel& panel = cx_->panels.TitleBlock;
    const TitleBlockFields fields{TitleBlockTexts(panel), panel.Combo17_0.Text};
    // The drawing's scale is the one the route panel shows.
    const bool done = Command5_Click(*cx_, groups_.templates, *groups_.templates.Services, fields,
                                     groups_.quickDraw.settings.Text6_0.Caption);
    if (done) CopyStage(cx_->panels, 0);
    show();
    return done;
}

void EditorBinding::showFrameAround(const BoxRect& frame, int style) {
    ClearSelection(ed_);
    ed_.Boxes[1] = frame;
    cx_->FrameStyle() = style;
}

void EditorBinding::drawingScaleConfirmed(const QString& scale) {
    UpdateFramesOnPage(*cx_, groups_.templates, *groups_.templates.Services, nullptr, scale);
    show();
}

void EditorBinding::routeScaleSet(const QString& scale) {
    groups_.quickDraw.settings.Text6_0.Caption = scale;
    show();
}

void EditorBinding::restartNumbering() {
    Command22_Click(groups_.text.Numbering.Text11_7.Caption, groups_.quickDraw.route.QuickDrawSteps);
    show();
}

void EditorBinding::logPendingRoutes() {
    QString& log = groups_.quickDraw.route.Log.RouteLog;
    if (log.isEmpty()) return;
    const QLocale locale = QLocale::system();
    const QString line = RouteLogLine(log, locale.toString(QDate::currentDate(), QLocale::ShortFormat),
                                      locale.toString(QTime::currentTime(), QLocale::ShortFormat));
    if (AppendRouteLogLine(resolveShippedPath(zarn_.appDir(), QStringLiteral("ZARN.TXT")), line)) log.clear();
}

// ---- EditorServices ----

void EditorBinding::canvasChanged() { window_.Canvas->canvas()->update(); }

void EditorBinding::putPointer(QPoint px, bool reportMove) {
    CanvasWidget* pic = window_.Canvas->canvas();
    const QPoint global = pic->mapToGlobal(px);
    QCursor::setPos(global);
    // The double-click finish needs to see a move without a button after each click.
    if (reportMove)
        QCoreApplication::postEvent(pic, new QMouseEvent(QEvent::MouseMove, QPointF(px), QPointF(global), Qt::NoButton,
                                                         Qt::NoButton, Qt::NoModifier));
}

QPoint EditorBinding::pointerPixel() { return window_.Canvas->canvas()->mapFromGlobal(QCursor::pos()); }

void EditorBinding::turnPage(int direction) { window_.Command3_Click(direction == 1 ? BottomButton::PageForward : BottomButton::PageBack); }

void EditorBinding::printPage() { window_.SCM1_Click(ProjectButton::Print); }

void EditorBinding::viewScrolled() { window_.Canvas->DrawRulers(); }

void EditorBinding::scrollToPoint() {
    window_.Canvas->ScrollToPoint();
    window_.Canvas->vh_1();
}

void EditorBinding::setScrollValues(int hValue, int vValue) {
    window_.Canvas->HScroll1->setValue(hValue);
    window_.Canvas->VScroll1->setValue(vValue);
}

void EditorBinding::setZoom(int zoom) {
    CanvasPanel* panel = window_.Canvas;
    const int index = ZoomListIndexOf(zoom);
    if (index >= 0) panel->selectZoomIndex(index);
    else panel->Combo1[0]->setEditText(QString());
}

bool EditorBinding::textEditorShown() { return groups_.text.Text2.Visible; }

void EditorBinding::hideTextEditor() { HideTextEditor(groups_.text); }

bool EditorBinding::drawingOpen() { return !zarn_.Files.FileToOpen.isEmpty(); }

void EditorBinding::startPoleTable() { window_.startPoleTable(); }

void EditorBinding::measureText(ElementRecord& text) {
    MeasureTextElement(text, *groups_.text.Metrics, zarn_.View.transform());
    text.Box = ComputeElementBox(text, zarn_.Doc.SheetExtent);
}

void EditorBinding::openPointLibrary(bool replace) { OpenLibraryForPoints(*cx_, groups_.templates, replace); }

void EditorBinding::openAnnotationLibrary(int subTool) { OpenLibraryForAnnotation(*cx_, groups_.templates, subTool); }

void EditorBinding::openElementLibrary() { tianjiayuansu(*cx_, groups_.templates); }

void EditorBinding::listTemplateFolders(const QString& root) {
    ListTemplatePanelFolders(groups_.templates, QDir(zarn_.appDir()).filePath(root));
}

void EditorBinding::setUpElementTemplatePanel() { SetUpElementTemplatePanel(*cx_, groups_.templates); }

void EditorBinding::enterQuickTemplateMode() { EnterQuickTemplateMode(*cx_, groups_.templates); }
