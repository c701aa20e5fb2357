/*
 * Ties the circle-treatment panel to the option that quick drawing uses. The option is read from
 * the settings file into quick_.circle at construction and again at each opening, and a click on
 * an option writes it back. Opening and closing set the panel's flag in cx_.panels first and then
 * call show_, which brings the window in line with it.
 */
#include "app/circle_treatment_binding.h"

#include "app/tool_groups.h"
#include "common/whole_file.h"
#include "window/floating_panel.h"
#include "window/form1.h"
#include "model/shell_settings.h"
#include "window/zarn_context.h"

#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QPushButton>
#include <QRadioButton>

CircleTreatmentBinding::CircleTreatmentBinding(Form1& w, EditorContext& cx, QuickDrawToolState& quick, ZarnContext& zarn,
                                               std::function<void()> show)
    : w_(w), cx_(cx), quick_(quick), zarn_(zarn), show_(std::move(show)) {
    quick_.circle.keep(ReadCircleOption(settingsPath()));
}

void CircleTreatmentBinding::connectPanels() {
    Form1& w = w_;
    const QuickDrawPanelControls& c = w.quickDraw;
    connect(c.yclgj, &QPushButton::clicked, this, [this] { open(); });
    // The option buttons are found by control name and index; one that does not exist is skipped.
    for (int i = 0; i < CircleTreatmentPanel::kOptions; ++i)
        if (auto* b = w.findChild<QRadioButton*>(ControlName("mbycl", i)))
            connect(b, &QRadioButton::clicked, this, [this, i] { choose(i); });
    if (auto* b = w.findChild<QPushButton*>(QStringLiteral("mbclcls")))
        connect(b, &QPushButton::clicked, this, [this] { close(); });
    // The tick is already the options' (their unit hears it first).
    connect(c.Check4[1], &QCheckBox::toggled, this, [this] {
        // Whether the treatment is offered depends on the quick-drawing commands, so it is worked
        // out again after each toggle, before the display is refreshed.
        OfferCircleTreatment(quick_.commands, cx_.panels.QuickDraw);
        show_();
    });
}

QString CircleTreatmentBinding::settingsPath() const { return QDir(zarn_.appDir()).filePath(QStringLiteral("yclcs.txt")); }

// The panel shows the option kept in the file (none when nothing is kept there).
void CircleTreatmentBinding::open() {
    quick_.circle.keep(ReadCircleOption(settingsPath()));
    cx_.panels.shzp[PanelId::CircleTreatment] = true;
    show_();
    FloatingPanel* p = w_.panel(PanelId::CircleTreatment);
    if (!p) return;
    w_.openPanel(PanelId::CircleTreatment);
    if (auto* b = w_.findChild<QPushButton*>(QStringLiteral("mbclcls"))) b->setFocus();
}

// The option ticked is already the panel's; it is kept for the next start.
void CircleTreatmentBinding::choose(int i) {
    QString error;
    // The file holds just the option's number and a line end, "2\r\n" for option 2. A failed write
    // is only reported: the choice stays in force for this run.
    if (!ReplaceFileWhole(settingsPath(), QByteArray::number(i) + "\r\n", &error, Durability::Scratch))
        cx_.prompts.showMessage(QStringLiteral("圆处理方式未能保存到“yclcs.txt”：%1").arg(error), QStringLiteral("高级"));
}

void CircleTreatmentBinding::close() {
    cx_.panels.shzp[PanelId::CircleTreatment] = false;
    show_();
    w_.quickDraw.Command4[1]->setFocus();
}
