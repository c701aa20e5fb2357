// The drawing-parameter panel "绘图参数" with its mode buttons and swatches, and the picker
// panel that a swatch of step, width, style or fill opens beside it.
#include "window/floating_panel.h"
#include "editing/editor_panels.h"
#include "window/form1.h"
#include "window/panel_widgets.h"
#include "window/swatch.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

void Form1::buildParameterPanel() {
    FloatingPanel* p = makePanel(PanelId::Parameters, QStringLiteral("绘图参数"));
    PanelWidgets made = PanelWidgets::make<ParameterPanel>(p);
    auto* modes = new QGridLayout;
    for (int i = 0; i < 4; ++i) {
        QPushButton* b = SCM6[std::size_t(i)] = made.take<QPushButton>(ControlName("SCM6", i));
        setButtonColor(b, kModeReleased);
        modes->addWidget(b, i / 2, i % 2);
    }
    p->body()->addLayout(modes);
    const QStringList tips{QStringLiteral("设置步距"), QStringLiteral("设置线宽"), QStringLiteral("设置线型"),
                           QStringLiteral("设置填充类型"), QStringLiteral("设置线条颜色"), QStringLiteral("设置填充颜色")};
    for (int i = 0; i < 6; ++i) {
        auto* swatch = new Swatch(p);
        swatch->setObjectName(QStringLiteral("shzp1_%1").arg(i));
        swatch->setToolTip(tips[i]);
        swatch->setMinimumSize(170, 22);
        ParamPanel.shzp1[std::size_t(i)] = swatch;
        p->body()->addWidget(swatch);
    }

    // The picker: swatch k under the title, the custom value below the last one shown.
    FloatingPanel* picker = makePanel(PanelId::ParameterPicker, QStringLiteral("参数选择"));
    picker->setStyleSheet(QStringLiteral("FloatingPanel{background-color:#E0E0E0;}"));
    ParamPanel.Labelsh[0] = made.take<QLabel>(QStringLiteral("Labelsh_0"));
    picker->body()->addWidget(ParamPanel.Labelsh[0]);
    for (int k = 0; k < 8; ++k) {
        Swatch* swatch = ParamPanel.shzp2[std::size_t(k)] = made.take<Swatch>(ControlName("shzp2", k));
        swatch->setMinimumSize(94, 20);
        picker->body()->addWidget(swatch);
    }
    auto* custom = new QHBoxLayout;
    ParamPanel.Labelsh[1] = made.take<QLabel>(QStringLiteral("Labelsh_1"));
    ParamPanel.Textsh0 = made.take<QLineEdit>(QStringLiteral("Textsh_0"));
    ParamPanel.Textsh0->setMaximumWidth(60);
    ParamPanel.Textsh0->setToolTip(QStringLiteral("双击确认"));
    custom->addWidget(ParamPanel.Labelsh[1]);
    custom->addWidget(ParamPanel.Textsh0);
    picker->body()->addLayout(custom);
    made.placeRest(picker->body());
    picker->hide();
}
