/*
 * Connects the main window to printing: a floating panel that mirrors the print job's state, a
 * printer behind a port, and a controller that owns the port, the job and the preview. Clicks on
 * the panel go to the job. The job answers through hooks that redraw the page, show or hide the
 * panel and refresh its labels. The preview is built on the same job and works the window's
 * buttons through hooks of its own. Printing and saving must leave the preview first.
 */
#include "window/print_panel.h"

#include "common/colorref.h"
#include "window/canvas_panel.h"
#include "window/form1.h"
#include "editing/editor_context.h"
#include "model/paper_setup.h"
#include "window/zarn_context.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPageSize>
#include <QPrintDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

PrintPanel::PrintPanel(QWidget* parent) : FloatingPanel(5, QStringLiteral("打印"), parent) {
    // Numbered from 1 to match the state's labels. Slot 0 stays null, so a loop over this array
    // must not start at 0.
    for (int i = 1; i <= 5; ++i) {
        Label4[std::size_t(i)] = new QLabel(this);
        Label4[std::size_t(i)]->setObjectName(QStringLiteral("Label4_%1").arg(i));
        body()->addWidget(Label4[std::size_t(i)]);
    }
    auto* options = new QHBoxLayout;
    const QStringList optionTexts{QStringLiteral("连续打印"), QStringLiteral("每张暂停")};
    for (int i = 0; i < 2; ++i) {
        Option2[std::size_t(i)] = new QRadioButton(optionTexts[i], this);
        Option2[std::size_t(i)]->setObjectName(QStringLiteral("Option2_%1").arg(i));
        options->addWidget(Option2[std::size_t(i)]);
    }
    // One option is checked from the start. Radio buttons under one parent exclude each other, so
    // checking one clears the other.
    Option2[0]->setChecked(true);
    body()->addLayout(options);
    auto* buttons = new QHBoxLayout;
    const QStringList buttonTexts{QStringLiteral("继   续"), QStringLiteral("跳过本张"), QStringLiteral("返   回")};
    for (int i = 0; i < 3; ++i) {
        SCM2[std::size_t(i)] = new QPushButton(buttonTexts[i], this);
        SCM2[std::size_t(i)]->setObjectName(QStringLiteral("SCM2_%1").arg(i));
        buttons->addWidget(SCM2[std::size_t(i)]);
    }
    SCM2[0]->setDefault(true);
    SCM2[1]->setEnabled(false);
    body()->addLayout(buttons);
    hide();
}

// Copies the whole state each time and remembers nothing, so it can be called after any change.
// Slot 0 of the labels is skipped because no widget stands there.
void PrintPanel::showState(const PrintState& st) {
    for (int i = 1; i <= 5; ++i) Label4[std::size_t(i)]->setText(st.Label4[std::size_t(i)]);
    for (int i = 0; i < 3; ++i) SCM2[std::size_t(i)]->setEnabled(st.SCM2Enabled[std::size_t(i)]);
    for (int i = 0; i < 2; ++i) Option2[std::size_t(i)]->setEnabled(st.Option2Enabled[std::size_t(i)]);
    // setChecked does not emit clicked, the signal the controller listens to, so refreshing the
    // panel never feeds back into the job as a user's choice.
    Option2[st.Continuous ? 0 : 1]->setChecked(true);
}

// Runs the dialog modally on the port's own printer. The result is true only when the user
// accepts, but the full-page setting is put back after a cancel too.
bool QtPrinterPort::setup() {
    QPrintDialog dialog(&printer_, parent_);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    // Whatever the dialog changed, a sheet stays the whole paper.
    printer_.setFullPage(true);
    return accepted;
}

namespace {

// Keeps the raw number in a property, where it can be read back, and paints with its converted
// form: 0xFFC0FF becomes "#ffc0ff" in the style sheet. A null widget is skipped.
void setBackColor(QWidget* w, unsigned colorRef) {
    if (!w) return;
    w->setProperty("backColor", colorRef);
    w->setStyleSheet(QStringLiteral("background-color:%1;").arg(colorFromRef(colorRef).name()));
}

}  // namespace

// Builds in order of need: the panel, the port, the job that prints through the port, then the
// preview that takes the job. The hooks read job_ only when they run, so none of them may be
// called before job_ is assigned.
PrintController::PrintController(Form1& form, ZarnContext& cx, Prompts& prompts, std::unique_ptr<PrinterPort> port)
    : form_(form), cx_(cx), port_(std::move(port)) {
    panel_ = new PrintPanel(form.Pic0 ? form.Pic0 : static_cast<QWidget*>(&form));
    // A port handed in is used as it is. The full-page setting and the chosen paper are applied
    // only to the system printer made here.
    if (!port_) {
        port_ = std::make_unique<QtPrinterPort>(&form);
        // A sheet is the whole paper, as the page lines and the frames are laid out: with the
        // driver's margins taken off, a frame the size of the paper would spill onto three
        // more sheets. What a printer cannot reach at the very edge it leaves white.
        port_->printer().setFullPage(true);
        // The system's printer starts on the paper chosen in the paper panel.
        const InitialSettingsPanel& paper = form.editor().context().panels.InitialSettings;
        // The size comes in hundredths of a millimetre with the upright height first: 42000 and
        // 29700 give a page 297 mm wide and 420 mm high. Without a known size the printer keeps
        // its own paper and orientation.
        if (const auto size = PaperSize(P3Num(ChosenPaper(paper)))) {
            QPrinter& printer = port_->printer();
            // Page sizes are given upright; the orientation turns them.
            printer.setPageSize(QPageSize(QSizeF(size->second / 100.0, size->first / 100.0), QPageSize::Millimeter));
            // With no orientation chosen, the page is landscape.
            printer.setPageOrientation(ChosenOrientation(paper).value_or(kLandscape) == kPortrait ? QPageLayout::Portrait
                                                                                               : QPageLayout::Landscape);
        }
    }
    PrintHooks hooks;
    hooks.selectZoomEntry = [this](int i) { form_.selectZoomEntry(i); };
    hooks.redraw = [this] {
        // The canvas frame is the editor's selection; printing only clears it at the end.
        if (form_.Canvas && job_->state().FrameStyle == 0) form_.Canvas->painterState().FrameStyle = 0;
        form_.redrawPage();
    };
    hooks.showPageStatus = [this] {
        if (cx_.Doc.ShowPageStatus) cx_.Doc.ShowPageStatus();
    };
    // The panel is sized before it is docked, so that docking works from its final width. Hiding
    // needs none of these steps.
    hooks.showPanel = [this](bool visible) {
        panel_->setVisible(visible);
        if (!visible) return;
        panel_->adjustSize();
        panel_->dockRight(0);
        panel_->raise();
        panel_->SCM2[0]->setDefault(true);
    };
    hooks.panelChanged = [this] { panel_->showState(job_->state()); };
    job_ = std::make_unique<PrintJob>(cx.Doc, cx.View, prompts, *port_, hooks);

    PreviewHooks ph;
    ph.previewButtons = [this](bool on) { previewButtons(on); };
    ph.clearPageLinesOption = [this] { form_.showPageLines(false); };
    ph.showFrame = [this](int style, const BoxRect& frame) { form_.editor().showFrameAround(frame, style); };
    ph.redraw = [this] { form_.redrawPage(); };
    ph.showPageStatus = hooks.showPageStatus;
    // The preview only switches visibility; unlike the job's hook, it neither resizes nor docks
    // the panel.
    ph.showPrintPanel = [this](bool visible) { panel_->setVisible(visible); };
    preview_ = std::make_unique<PrintPreview>(cx.Doc, cx.View, prompts, *job_, ph);

    // The index is captured by value, since the loop variable is gone by the time a button is
    // clicked.
    for (int i = 0; i < 3; ++i)
        QObject::connect(panel_->SCM2[std::size_t(i)], &QPushButton::clicked, panel_, [this, i] { job_->SCM2_Click(i); });
    for (int i = 0; i < 2; ++i)
        QObject::connect(panel_->Option2[std::size_t(i)], &QRadioButton::clicked, panel_,
                         [this, i] { job_->Option2_Click(i); });
}

// Members are destroyed in reverse order of declaration: the preview, then the job, then the port,
// so each goes before the object it was given.
PrintController::~PrintController() = default;

void PrintController::print_a(int mode) {
    // The preview shows the page fitted in memory: printing saves the page shown, so the
    // page as drawn must come back first.
    leavePreviewBeforeSave();
    job_->print_a(mode);
    panel_->showState(job_->state());
}

void PrintController::SCM3_0_Click() { preview_->SCM3_0_Click(); }

// Does nothing while the preview is off, so a caller need not check first.
void PrintController::leavePreviewBeforeSave() {
    if (preview_->active()) preview_->leave();
}

// Switches the window's controls for entering (on) or leaving the preview. Leaving enables the
// controls again but does not bring back the panels hidden on entry.
void PrintController::previewButtons(bool on) {
    if (on) {
        for (int i = 0; i <= 8; ++i)
            if (FloatingPanel* p = form_.builtPanel(i)) p->hide();
        if (form_.srb1[0]) form_.srb1[0]->setChecked(true);
        // setChecked alone emits no clicked signal, so the handler is called directly.
        form_.SRb1_Click(0);
    }
    if (QWidget* palette = form_.findChild<QWidget*>(QStringLiteral("GJP1"))) palette->setEnabled(!on);
    // In the preview SCM1(0..2) stay usable and only SCM1(3), which prints, is disabled.
    // Afterwards all four are enabled, whatever their state was before.
    for (int i = 0; i <= 3; ++i)
        if (form_.SCM1[std::size_t(i)]) form_.SCM1[std::size_t(i)]->setEnabled(on ? i != 3 : true);
    for (int i : {3, 4, 6, 7})
        if (form_.SRB3[std::size_t(i)]) form_.SRB3[std::size_t(i)]->setEnabled(!on);
    setBackColor(form_.SCM3[SideButton::PrintPreview], on ? 0xFFC0FFu : 0xC0C0C0u);
}
