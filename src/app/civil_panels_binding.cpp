/*
 * Connects the civil calculators' fields, buttons and captions, and the library preview that opens
 * them, to functions working on the shared CivilState. Handlers that change state go through run,
 * which refreshes the editor's display afterwards. Enter in a field moves the focus along a chain
 * of control names, which control() turns back into widgets. The preview and the panels are
 * connected by separate calls, since their widgets belong to different groups.
 */
#include "app/civil_panels_binding.h"

#include "app/panel_group_binding.h"
#include "app/tool_groups.h"
#include "app/widget_events.h"
#include "common/app_paths.h"
#include "editing/editing_state.h"
#include "window/form1.h"
#include "templates/templates_state.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <utility>

CivilPanelsBinding::CivilPanelsBinding(Form1& window, EditorContext& cx, CivilState& civil, TemplatesState& templates,
                                       std::function<void()> showEditor)
    : window_(window), cx_(cx), civil_(civil), templates_(templates), showEditor_(std::move(showEditor)) {
    civil_.AppDir = window.context().appDir();
    // The scale is read from the editor each time it is asked for, so a later change counts. The
    // function holds a reference to the window and must not be called after the window is gone.
    civil_.ScaleText = [&window] { return window.editor().routeScale(); };
    // A click on any sub-tool button puts the calculators away.
    for (QToolButton* b : window_.SRB3)
        if (b) connect(b, &QToolButton::clicked, this, [this] { run([this] { CivilClose(cx_); }); });
}

void CivilPanelsBinding::connectLibraryPreview() {
    // A right press on the preview of a template of a "管道自动" sub-folder opens both panels.
    connect(window_.libraryPanels.Pic2, &PreviewBox::mouseReleased, this, [this](Qt::MouseButton b, Qt::KeyboardModifiers m) {
        // Only a plain right click counts; with Shift, Ctrl or Alt held the release is ignored.
        if (b != Qt::RightButton || m & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) return;
        if (!previewIsPipelineTemplate()) return;
        run([this] { OpenCivilPanelsFromPreview(cx_, civil_, cx_.ed.PlaceBuffer, templates_.library.LibraryFilePath); });
    });
    // The button does what the right click does; away from a pipeline template it says where
    // the calculators are.
    connect(window_.libraryPanels.civilCalculators, &QPushButton::clicked, this, [this] {
        // The hint is set inside run as well, because Label22 is state that appears only after the
        // refresh.
        run([this] {
            if (previewIsPipelineTemplate())
                OpenCivilPanelsFromPreview(cx_, civil_, cx_.ed.PlaceBuffer, templates_.library.LibraryFilePath);
            else
                cx_.ed.Label22 = QStringLiteral("人孔管沟计算：请先在元素库「管道自动」文件夹中选一个人孔或管沟模板");
        });
    });
}

// Three things must hold: the chosen library folder is a "管道自动" one, a file is selected in the
// list, and its records have been loaded into the place buffer. A selected file that gave no
// records therefore does not count.
bool CivilPanelsBinding::previewIsPipelineTemplate() const {
    const LibraryPanelState& lib = templates_.library;
    return lib.Com1_1Text.contains(QStringLiteral("管道自动")) && lib.File2Index >= 0 && cx_.ed.PlaceBuffer.Count >= 1;
}

void CivilPanelsBinding::connectPanels() {
    connectFields();
    connectButtons();
    connectCaptions();
}

// The refresh follows every handler, even one that changed nothing, so handlers need not call it
// themselves.
void CivilPanelsBinding::run(const std::function<void()>& handler) {
    handler();
    showEditor_();
}

void CivilPanelsBinding::connectFields() {
    CivilPanelControls& c = window_.civilPanels;
    // The names passed on, such as "text13(3)", are the keys of the Enter chain and must match
    // those that control() knows.
    for (int i = 0; i < CivilField::Count; ++i)
        connect(c.text13[std::size_t(i)], &QLineEdit::returnPressed, this,
                [this, i] { focusNext(QStringLiteral("text13(%1)").arg(i)); });
    connect(c.Text17, &QLineEdit::returnPressed, this, [this] { focusNext(QStringLiteral("Text17")); });
    // lineEdit() is null for a combo box that is not editable, so both boxes must be editable
    // before this runs.
    for (int i = 0; i < 2; ++i)
        connect(c.Combo14[std::size_t(i)]->lineEdit(), &QLineEdit::returnPressed, this,
                [this, i] { focusNext(QStringLiteral("Combo14(%1)").arg(i)); });
    // activated comes only from a choice by the user; filling the box or setting its index in code
    // does not start CivilTypeChosen.
    connect(c.Combo10, &QComboBox::activated, this,
            [this](int i) { run([this, i] { CivilTypeChosen(civil_, CivilCatalogueKind::Manholes, i); }); });
    connect(c.Combo11, &QComboBox::activated, this,
            [this](int i) { run([this, i] { CivilTypeChosen(civil_, CivilCatalogueKind::Trenches, i); }); });
}

void CivilPanelsBinding::connectButtons() {
    CivilPanelControls& c = window_.civilPanels;
    // Each button's handler is moved into its connection and runs through run, so the results
    // appear at once.
    const auto on = [this](QPushButton* b, std::function<void()> handler) {
        connect(b, &QPushButton::clicked, this, [this, handler = std::move(handler)] { run(handler); });
    };
    on(c.Command13, [this] { CalculateManholePanel(civil_.panels); });
    on(c.Command14, [this] { CalculateTrenchPanel(civil_.panels); });
    // Both panels' update buttons do the same; CivilUpdateClick gets the path of the library file
    // as it is at the click.
    on(c.Command17, [this] { CivilUpdateClick(cx_, civil_, templates_.library.LibraryFilePath); });
    on(c.Command15, [this] { CivilUpdateClick(cx_, civil_, templates_.library.LibraryFilePath); });
    on(c.Command16, [this] { CivilClose(cx_); });
    on(c.Command18, [this] { CivilClose(cx_); });
}

void CivilPanelsBinding::connectCaptions() {
    // The parameters a calculator's types come from, in the text window, for the user to read
    // or correct.
    const auto opens = [this](QWidget* caption, const QString& file) {
        // The path is resolved at the double click, not when the caption is connected.
        OnDoubleClick(caption, [this, file] { window_.OpenTextFile(resolveShippedPath(window_.context().appDir(), file)); });
    };
    opens(window_.civilPanels.Text14, QStringLiteral("定额手册附录/人孔参数.txt"));
    opens(window_.civilPanels.Text15, QStringLiteral("定额手册附录/管道沟参数.txt"));
}

// Finds the widget for a name of the Enter chain, or null for a name it does not know.
QWidget* CivilPanelsBinding::control(const QString& name) const {
    CivilPanelControls& c = window_.civilPanels;
    if (name == QStringLiteral("Text17")) return c.Text17;
    if (name == QStringLiteral("Combo14(0)")) return c.Combo14[0];
    if (name == QStringLiteral("Combo14(1)")) return c.Combo14[1];
    if (name.startsWith(QStringLiteral("text13("))) {
        // "text13(" has 7 characters and the closing bracket is one more: "text13(12)" is 10 long,
        // so 2 characters are taken from position 7, giving 12. An index beyond the fields falls
        // through to null.
        const int i = name.mid(7, name.size() - 8).toInt();
        if (i >= 0 && i < CivilField::Count) return c.text13[std::size_t(i)];
    }
    return nullptr;
}

// Moves on to the control that follows from in the chain; when there is none, the focus stays
// where it is.
void CivilPanelsBinding::focusNext(const QString& from) {
    if (QWidget* next = control(NextInEnterChain(from))) {
        next->setFocus(Qt::TabFocusReason);
        // A line edit gets its text selected so that typing replaces the old value; a combo box is
        // not a QLineEdit and only receives the focus.
        if (auto* box = qobject_cast<QLineEdit*>(next)) box->selectAll();
    }
}

// ---- The civil calculators' group ----

namespace {

void addCivilUnits(PanelGroupUnits& units, EditorContext&, ToolGroupStates& groups) { units.add(groups.civil.panels); }

// The binder must be made here before the group's connect step runs, because that step looks it up
// by its type.
void makeCivilBinders(const PanelBindingParts& p) {
    p.binders.make<CivilPanelsBinding>(p.window, p.cx, p.groups.civil, p.groups.templates, p.show);
}

}  // namespace

// The library panel's preview is connected with the library's group.
const PanelGroupBinding CivilPanelsGroupBinding{.group = PanelGroup::Civil,
                                                .addUnits = addCivilUnits,
                                                .make = makeCivilBinders,
                                                .connect = [](const PanelBindingParts& p) { p.binders.of<CivilPanelsBinding>().connectPanels(); }};
