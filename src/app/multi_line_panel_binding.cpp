/*
 * Ties the widgets of two tool panels to handlers that work on the editor context and the tool
 * groups' states. After a handler, with one exception, the show callback puts the changed state
 * back on the window. The table row at the end hands over three steps: units and the preview
 * binder are set up when the editor is bound, even if the widgets do not exist yet, and the
 * handlers are connected once they do. The connections hold references to the context and the
 * states, so both must outlive them.
 */
#include "app/multi_line_panel_binding.h"

#include "app/panel_bindings.h"
#include "app/panel_group_binding.h"
#include "editing/copy_line_boxes.h"
#include "editing/editor_context.h"
#include "window/form1.h"
#include "tools/lines_panel.h"
#include "tools/multi_line.h"
#include "tools/multi_line_labels.h"
#include "tools/roads.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

void ConnectMultiLinePanels(Form1& window, EditorContext& cx, ToolGroupStates& states, std::function<void()> show) {
    const MultiLinePanelControls& m = window.multiLine;
    TransformState& ts = cx.ts;
    LinesState& ls = states.lines;
    MultiLineState& ms = states.multiLine;
    // Skips a button that was not built and runs the handler before show, so the window gets the
    // state the handler left. Both functions are held by copy, as the connection outlives this
    // call.
    const auto clicked = [&window, show](QAbstractButton* b, std::function<void()> run) {
        if (!b) return;
        QObject::connect(b, &QAbstractButton::clicked, &window, [run, show] {
            run();
            show();
        });
    };
    clicked(m.Command9, [&cx, &ts, &ls, &ms] { Command9_Click(cx, ts, ls, ms); });
    clicked(m.Command23, [&cx, &ts, &ls, &ms] { Command23_Click(cx, ts, ls, ms); });
    clicked(m.Command12, [&cx, &ts, &ms] { Command12_Click(cx, ts, ms); });
    clicked(m.Command21, [&cx, &ts, &ms] { Command21_Click(cx, ts, ms); });
    // Only buttons 2 and 3 of Option1 are connected here, and each passes its own index on. The
    // two Option3 buttons share one call that is not told which was clicked.
    for (int i : {2, 3}) clicked(window.Option1[std::size_t(i)], [&cx, &ls, i] { Option1_Click(cx, ls.parallel, i); });
    for (int i : {0, 1}) clicked(m.Option3[std::size_t(i)], [&ls, &ms] { Option3_Click(ls.parallel, ms.road); });
    // The activated signal comes only from a choice by the user, not from setting the index in
    // code. The choice is stored in the panel state first, so that it is there when Combo7_Click
    // runs.
    if (m.Combo7)
        QObject::connect(m.Combo7, &QComboBox::activated, &window, [&cx, &ls, &ms, show](int index) {
            ms.panel.Combo7.choose(index);
            Combo7_Click(cx, ls, ms);
            show();
        });
    // This signal also comes when code changes the text. It is the one handler here that is not
    // followed by show.
    if (m.Combo9)
        QObject::connect(m.Combo9, &QComboBox::currentTextChanged, &window, [&ls](const QString& text) { Combo9_Change(ls, text); });
    // valueChanged fires for values set in code too. ShowLineSteppers blocks the bar's signals
    // while it sets one, which keeps show from starting this handler again.
    for (int i = 0; i < 2; ++i)
        if (QScrollBar* bar = m.VScroll2[std::size_t(i)])
            QObject::connect(bar, &QScrollBar::valueChanged, &window, [&cx, &ls, show, i](int value) {
                VScroll2_Change(cx, ls.parallel, i, value);
                show();
            });
    // The text is taken when Enter is pressed or the box loses the focus, not at each key.
    if (m.Text16)
        QObject::connect(m.Text16, &QLineEdit::editingFinished, &window, [&cx, &ls, &ms, show] {
            Text16_LostFocus(cx, ms.road, ls.parallel);
            show();
        });
}

// ---- The multi-line group: "多线" and "道路参数" ----

namespace {

void addMultiLineUnits(PanelGroupUnits& units, EditorContext& cx, ToolGroupStates& groups) {
    // The multi-line panel's part of the number boxes; the array-copy panel's is built with the window.
    units.addPart<CopyLineBoxes::LinePart>(cx.panels.CopyLine);
    units.add(groups.multiLine.panel);
    units.add(groups.multiLine.road);
}

// The label preview Pic2 shows what the editor painted for it, after every event in which it
// changed.
class LabelPreviewBinder final : public PanelBinder {
public:
    // The preview is kept by reference, so the binder sees each later painting, and the image must
    // outlive it.
    LabelPreviewBinder(Form1& window, const QImage& preview) : window_(window), preview_(preview) {}
    void showAfterUnits() override {
        QLabel* pic = window_.multiLine.Pic2;
        // Compares the pictures' contents, so an event that left the preview alone costs no new
        // pixmap. Without the label shown_ stays as it was, and a preview painted before the panel
        // was built still appears later.
        if (!pic || preview_ == shown_) return;
        // A deep copy, so that painting on the preview afterwards cannot alter the picture it is
        // compared with.
        shown_ = preview_.copy();
        pic->setPixmap(QPixmap::fromImage(shown_));
    }

private:
    Form1& window_;
    const QImage& preview_;
    QImage shown_;
};

void makeMultiLineBinders(const PanelBindingParts& p) { p.binders.make<LabelPreviewBinder>(p.window, p.labelPreview); }

// Runs when the panels exist. The handlers are connected first; the steppers and the preview then
// catch up with the state, as no event has shown them yet.
void connectMultiLineGroup(const PanelBindingParts& p) {
    ConnectMultiLinePanels(p.window, p.cx, p.groups, p.show);
    ConnectNumberBoxes(p.window, p.cx, p.groups.lines.parallel, CopyLineBoxes::kLineBoxes, p.context, p.show);
    // What the start showed on them had they been built with the window.
    ShowLineSteppers(p.window, p.cx, p.groups.lines.parallel);
    p.binders.of<LabelPreviewBinder>().showAfterUnits();
}

}  // namespace

const PanelGroupBinding MultiLinePanelsBinding{.group = PanelGroup::MultiLine,
                                               .addUnits = addMultiLineUnits,
                                               .make = makeMultiLineBinders,
                                               .connect = connectMultiLineGroup};
