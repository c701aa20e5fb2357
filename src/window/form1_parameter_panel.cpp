// The drawing-parameter panel "绘图参数" with its mode buttons and swatches, and the picker
// panel that a swatch of step, width, style or fill opens beside it.
#include "window/floating_panel.h"
#include "editing/editor_panels.h"
#include "window/form1.h"
#include "window/swatch.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// Builds two floating panels and keeps their widgets in SCM6 and ParamPanel for the code that
// fills and reads them. The parameter panel has four mode buttons above six swatches; the picker
// has a title, eight swatches and a box for a custom value. No signal is connected and no swatch
// gets a value here, so the widgets only take on meaning once other code sets them.
void Form1::buildParameterPanel() {
    FloatingPanel* p = makePanel(PanelId::Parameters, QStringLiteral("绘图参数"));
    auto* modes = new QGridLayout;
    const QStringList captions{QStringLiteral("小正交模"), QStringLiteral("正交模式"), QStringLiteral("修改选择"),
                               QStringLiteral("透明填充")};
    for (int i = 0; i < 4; ++i) {
        SCM6[std::size_t(i)] = new QPushButton(captions[i], p);
        SCM6[std::size_t(i)]->setObjectName(QStringLiteral("SCM6_%1").arg(i));
        // All four modes start in the released colour.
        setButtonColor(SCM6[std::size_t(i)], kModeReleased);
        // Two buttons to a row: button 2 goes to row 1, column 0 and button 3 to row 1, column 1.
        modes->addWidget(SCM6[std::size_t(i)], i / 2, i % 2);
    }
    p->body()->addLayout(modes);
    const QStringList tips{QStringLiteral("设置步距"), QStringLiteral("设置线宽"), QStringLiteral("设置线型"),
                           QStringLiteral("设置填充类型"), QStringLiteral("设置线条颜色"), QStringLiteral("设置填充颜色")};
    for (int i = 0; i < 6; ++i) {
        auto* swatch = new Swatch(p);
        swatch->setObjectName(QStringLiteral("shzp1_%1").arg(i));
        // The tip fixes what each number means, from 0 for the step to 5 for the fill colour, so
        // tips and the users of shzp1 must keep one order.
        swatch->setToolTip(tips[i]);
        swatch->setMinimumSize(170, 22);
        ParamPanel.shzp1[std::size_t(i)] = swatch;
        p->body()->addWidget(swatch);
    }

    // The picker: swatch k under the title, the custom value below the last one shown.
    FloatingPanel* picker = makePanel(PanelId::ParameterPicker, QStringLiteral("参数选择"));
    picker->setStyleSheet(QStringLiteral("FloatingPanel{background-color:#E0E0E0;}"));
    ParamPanel.Labelsh[0] = new QLabel(picker);
    ParamPanel.Labelsh[0]->setObjectName(QStringLiteral("Labelsh_0"));
    picker->body()->addWidget(ParamPanel.Labelsh[0]);
    // All eight are made at once; a box layout closes the gap of a hidden widget, so with fewer
    // shown the custom row moves up.
    for (int k = 0; k < 8; ++k) {
        auto* swatch = new Swatch(picker);
        swatch->setObjectName(QStringLiteral("shzp2_%1").arg(k));
        swatch->setMinimumSize(94, 20);
        ParamPanel.shzp2[std::size_t(k)] = swatch;
        picker->body()->addWidget(swatch);
    }
    auto* custom = new QHBoxLayout;
    ParamPanel.Labelsh[1] = new QLabel(QStringLiteral("自定义"), picker);
    ParamPanel.Labelsh[1]->setObjectName(QStringLiteral("Labelsh_1"));
    ParamPanel.Textsh0 = new QLineEdit(picker);
    ParamPanel.Textsh0->setObjectName(QStringLiteral("Textsh_0"));
    ParamPanel.Textsh0->setMaximumWidth(60);
    ParamPanel.Textsh0->setToolTip(QStringLiteral("双击确认"));
    custom->addWidget(ParamPanel.Labelsh[1]);
    custom->addWidget(ParamPanel.Textsh0);
    picker->body()->addLayout(custom);
    // The picker starts hidden, as it has nothing to offer until a swatch is chosen.
    picker->hide();
}
