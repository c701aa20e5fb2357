// The multi-line panel shzp(PanelId::MultiLine) of the lines tool's sub-tool 8 and the road panel shzp(PanelId::Roads).
#include "window/floating_panel.h"
#include "editing/editor_panels.h"
#include "window/form1.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

namespace {

QLineEdit* numberBox(QWidget* parent, const QString& name, const QString& text, int width = 44) {
    auto* box = named(new QLineEdit(text, parent), name);
    box->setMaximumWidth(width);
    return box;
}

QScrollBar* stepper(QWidget* parent, int index, int min, int max, int value) {
    auto* bar = named(new QScrollBar(Qt::Vertical, parent), QStringLiteral("VScroll2_%1").arg(index));
    bar->setRange(min, max);
    bar->setValue(value);
    // The upper arrow and the Up key raise the value.
    bar->setInvertedAppearance(true);
    bar->setInvertedControls(false);
    bar->setFixedSize(16, 24);
    return bar;
}

}  // namespace

void Form1::buildMultiLinePanels() {
    MultiLinePanelControls& m = multiLine;
    FloatingPanel* p = makePanel(PanelId::MultiLine, QStringLiteral("多线"));
    auto* top = new QHBoxLayout;
    m.Text10_0 = named(new QLineEdit(QStringLiteral("多线模式"), p), QStringLiteral("Text10_0"));
    m.Text10_0->setReadOnly(true);
    m.Text10_0->setMaximumWidth(64);
    top->addWidget(m.Text10_0);
    top->addWidget(new QLabel(QStringLiteral("线间距离"), p));
    Text3[0] = numberBox(p, QStringLiteral("Text3_0"), QStringLiteral("2"));
    top->addWidget(Text3[0]);
    top->addWidget(new QLabel(QStringLiteral("线宽"), p));
    Text3[1] = numberBox(p, QStringLiteral("Text3_1"), QStringLiteral("0.2"));
    top->addWidget(Text3[1]);
    m.VScroll2[0] = stepper(p, 0, 1, 20, 2);
    top->addWidget(m.VScroll2[0]);
    top->addWidget(new QLabel(QStringLiteral("根数[+-]"), p));
    Text3[6] = numberBox(p, QStringLiteral("Text3_6"), QStringLiteral("1"));
    top->addWidget(Text3[6]);
    m.VScroll2[1] = stepper(p, 1, 1, 1000, 2);
    top->addWidget(m.VScroll2[1]);
    auto* sides = new QButtonGroup(p);
    Option1[3] = named(new QRadioButton(QStringLiteral("主线左上"), p), QStringLiteral("Option1_3"));
    Option1[2] = named(new QRadioButton(QStringLiteral("主线右下"), p), QStringLiteral("Option1_2"));
    Option1[3]->setChecked(true);
    for (int i : {3, 2}) {
        sides->addButton(Option1[std::size_t(i)], i);
        top->addWidget(Option1[std::size_t(i)]);
    }
    m.Check7 = named(new QCheckBox(QStringLiteral("按比例画线 1:"), p), QStringLiteral("Check7"));
    top->addWidget(m.Check7);
    m.Text12 = numberBox(p, QStringLiteral("Text12"), QStringLiteral("2000"), 52);
    top->addWidget(m.Text12);
    top->addWidget(new QLabel(QStringLiteral("长度"), p));
    Text3[8] = numberBox(p, QStringLiteral("Text3_8"), QStringLiteral("50"));
    top->addWidget(Text3[8]);
    top->addStretch();
    p->body()->addLayout(top);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("型号"), p));
    m.Combo9 = named(new QComboBox(p), QStringLiteral("Combo9"));
    m.Combo9->setEditable(true);
    m.Combo9->setMinimumWidth(150);
    bottom->addWidget(m.Combo9);
    bottom->addWidget(new QLabel(QStringLiteral("标注"), p));
    m.Combo7 = named(new QComboBox(p), QStringLiteral("Combo7"));
    m.Combo7->setMinimumWidth(110);
    bottom->addWidget(m.Combo7);
    m.Pic2 = named(new QLabel(p), QStringLiteral("Pic2"));
    m.Pic2->setFixedSize(kPic2Width, kPic2Height);
    m.Pic2->setFrameShape(QFrame::Box);
    bottom->addWidget(m.Pic2);
    m.Check6 = named(new QCheckBox(QStringLiteral("节点加"), p), QStringLiteral("Check6"));
    bottom->addWidget(m.Check6);
    m.Combo12 = named(new QComboBox(p), QStringLiteral("Combo12"));
    m.Combo12->addItems({QStringLiteral("虚线"), QStringLiteral("圆点")});
    bottom->addWidget(m.Combo12);
    const auto button = [p, bottom](const QString& caption, const QString& name) {
        auto* b = named(new QPushButton(caption, p), name);
        b->setAutoDefault(false);
        bottom->addWidget(b);
        return b;
    };
    m.Command9 = button(QStringLiteral("标注"), QStringLiteral("Command9"));
    m.Command23 = button(QStringLiteral("注释"), QStringLiteral("Command23"));
    m.Command12 = button(QStringLiteral("分叉"), QStringLiteral("Command12"));
    m.Command21 = button(QStringLiteral("结束"), QStringLiteral("Command21"));
    bottom->addStretch();
    p->body()->addLayout(bottom);

    FloatingPanel* r = makePanel(PanelId::Roads, QStringLiteral("道路参数"));
    auto* road = new QHBoxLayout;
    road->addWidget(new QLabel(QStringLiteral("宽度"), r));
    m.Text16 = numberBox(r, QStringLiteral("Text16"), QStringLiteral("4"));
    road->addWidget(m.Text16);
    auto* roadSides = new QButtonGroup(r);
    const QStringList captions{QStringLiteral("在主线左上"), QStringLiteral("在主线右下")};
    for (int i = 0; i < 2; ++i) {
        m.Option3[std::size_t(i)] = named(new QRadioButton(captions[i], r), QStringLiteral("Option3_%1").arg(i));
        roadSides->addButton(m.Option3[std::size_t(i)], i);
        road->addWidget(m.Option3[std::size_t(i)]);
    }
    m.Option3[0]->setChecked(true);
    r->body()->addLayout(road);
}
