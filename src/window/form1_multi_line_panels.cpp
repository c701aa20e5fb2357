// The multi-line panel shzp(PanelId::MultiLine) of the lines tool's sub-tool 8 and the road panel shzp(PanelId::Roads).
#include "window/floating_panel.h"
#include "editing/editor_panels.h"
#include "window/form1.h"
#include "window/panel_widgets.h"
#include "tools/multi_line_panel.h"
#include "tools/road_panel.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

namespace {

// One of the number boxes Text3 the multi-line panel shares with the copy panel.
QLineEdit* numberBox(PanelWidgets& lineBoxes, int index) {
    // The index is both the control's number and its place in Form1's Text3, so callers must store
    // box 6 in Text3[6], not in the next free place.
    auto* box = lineBoxes.take<QLineEdit>(ControlName("Text3", index));
    box->setMaximumWidth(44);
    return box;
}

// Makes one of the two VScroll2 bars, owned by the parent widget and named by its index, as in
// VScroll2_0. The caller places it in a row and keeps the pointer.
QScrollBar* stepper(QWidget* parent, int index, int min, int max, int value) {
    auto* bar = named(new QScrollBar(Qt::Vertical, parent), QStringLiteral("VScroll2_%1").arg(index));
    // The range goes before the value because a scroll bar clamps its value to the range it has at
    // that moment. Set the other way round, a start value of 500 would be cut to the default
    // maximum of 99.
    bar->setRange(min, max);
    bar->setValue(value);
    // The arrows step as the original scroll bar's do (the lower one raises the value); the
    // Up key raises it.
    bar->setInvertedAppearance(true);
    bar->setInvertedControls(false);
    bar->setFixedSize(16, 24);
    return bar;
}

}  // namespace

// Builds both panels and leaves their controls in multiLine, except the shared boxes and side
// options, which go to Text3 and Option1. The table in panelGroups lists this as the builder of
// the group, so both panels come into being together. Only widgets are made here; no signal is
// connected.
void Form1::buildMultiLinePanels() {
    MultiLinePanelControls& m = multiLine;
    FloatingPanel* p = makePanel(PanelId::MultiLine, QStringLiteral("多线"));
    PanelWidgets made = PanelWidgets::make<MultiLinePanel>(p);
    // Its part of the number boxes and side options the array-copy panel's belong to.
    PanelWidgets lineBoxes = PanelWidgets::make<CopyLineBoxes, CopyLineBoxes::LinePart>(p);
    // The panel stands in the column beside the canvas: its controls go in short rows.
    auto* top = new QHBoxLayout;
    m.Text10_0 = named(new QLineEdit(QStringLiteral("多线模式"), p), QStringLiteral("Text10_0"));
    // Read-only stops typing but not setText, so code can still change the mode shown.
    m.Text10_0->setReadOnly(true);
    m.Text10_0->setMaximumWidth(64);
    top->addWidget(m.Text10_0);
    top->addWidget(new QLabel(QStringLiteral("线间距离"), p));
    Text3[0] = numberBox(lineBoxes, 0);
    top->addWidget(Text3[0]);
    top->addWidget(new QLabel(QStringLiteral("线宽"), p));
    Text3[1] = numberBox(lineBoxes, 1);
    top->addWidget(Text3[1]);
    // The line width steps from 1 to 20 and starts at 2. The bar only stands beside Text3[1] here;
    // this code does not tie the two values together.
    m.VScroll2[0] = stepper(p, 0, 1, 20, 2);
    top->addWidget(m.VScroll2[0]);
    top->addStretch();
    p->body()->addLayout(top);

    auto* count = new QHBoxLayout;
    count->addWidget(new QLabel(QStringLiteral("根数[+-]"), p));
    Text3[6] = numberBox(lineBoxes, 6);
    count->addWidget(Text3[6]);
    // The number of lines steps from 1 to 1000 and starts at 2.
    m.VScroll2[1] = stepper(p, 1, 1, 1000, 2);
    count->addWidget(m.VScroll2[1]);
    // The group makes just these two options exclude each other, whatever other radio buttons have
    // the same parent.
    auto* sides = new QButtonGroup(p);
    Option1[3] = lineBoxes.take<QRadioButton>(ControlName("Option1", 3));
    Option1[3]->setText(QStringLiteral("主线左上"));
    Option1[2] = lineBoxes.take<QRadioButton>(ControlName("Option1", 2));
    Option1[2]->setText(QStringLiteral("主线右下"));
    // Option 3, the upper left side, is shown first. The ids in the group are the control numbers,
    // so checkedId gives 3 or 2 and not a position.
    for (int i : {3, 2}) {
        sides->addButton(Option1[std::size_t(i)], i);
        count->addWidget(Option1[std::size_t(i)]);
    }
    count->addStretch();
    p->body()->addLayout(count);

    auto* scale = new QHBoxLayout;
    m.Check7 = made.take<QCheckBox>(QStringLiteral("Check7"));
    m.Check7->setText(QStringLiteral("按比例画线 1:"));
    scale->addWidget(m.Check7);
    m.Text12 = made.take<QLineEdit>(QStringLiteral("Text12"));
    m.Text12->setMaximumWidth(52);
    scale->addWidget(m.Text12);
    scale->addWidget(new QLabel(QStringLiteral("长度"), p));
    Text3[8] = numberBox(lineBoxes, 8);
    scale->addWidget(Text3[8]);
    scale->addStretch();
    p->body()->addLayout(scale);

    auto* model = new QHBoxLayout;
    model->addWidget(new QLabel(QStringLiteral("型号"), p));
    m.Combo9 = made.take<QComboBox>(QStringLiteral("Combo9"));
    // Being editable, the box can hold a model that is not in its list, so a reader should take
    // its text and not rely on the current index.
    m.Combo9->setEditable(true);
    // The box keeps its width whatever models the list holds when it first shows.
    m.Combo9->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m.Combo9->setMinimumWidth(150);
    model->addWidget(m.Combo9, 1);
    m.Check6 = made.take<QCheckBox>(QStringLiteral("Check6"));
    m.Check6->setText(QStringLiteral("节点加"));
    model->addWidget(m.Check6);
    m.Combo12 = made.take<QComboBox>(QStringLiteral("Combo12"));
    // The order fixes the indexes: 0 is the dashed line, 1 the dot.
    m.Combo12->addItems({QStringLiteral("虚线"), QStringLiteral("圆点")});
    model->addWidget(m.Combo12);
    p->body()->addLayout(model);

    // The label box, its sample and the buttons that act on it.
    auto* label = new QGridLayout;
    label->addWidget(new QLabel(QStringLiteral("标注"), p), 0, 0);
    m.Combo7 = made.take<QComboBox>(QStringLiteral("Combo7"));
    m.Combo7->setMinimumWidth(110);
    label->addWidget(m.Combo7, 0, 1, 1, 2);
    m.Pic2 = named(new QLabel(p), QStringLiteral("Pic2"));
    // The size comes from the header's constants, so code that paints the sample can use the same
    // 160 by 60. The box frame is drawn inside that size and takes a little of it.
    m.Pic2->setFixedSize(kPic2Width, kPic2Height);
    m.Pic2->setFrameShape(QFrame::Box);
    // The sample covers rows 1 and 2 of columns 0 and 1, which leaves column 2 for the two
    // buttons, one in each row.
    label->addWidget(m.Pic2, 1, 0, 2, 2);
    m.Command9 = made.take<QPushButton>(QStringLiteral("Command9"));     // 标注
    label->addWidget(m.Command9, 1, 2);
    m.Command23 = made.take<QPushButton>(QStringLiteral("Command23"));   // 注释
    label->addWidget(m.Command23, 2, 2);
    // Column 3 holds nothing and takes the spare width, so the sample and its buttons stay
    // together at the left.
    label->setColumnStretch(3, 1);
    p->body()->addLayout(label);
    auto* branch = new QHBoxLayout;
    m.Command12 = made.take<QPushButton>(QStringLiteral("Command12"));   // 分叉
    branch->addWidget(m.Command12);
    m.Command21 = made.take<QPushButton>(QStringLiteral("Command21"));   // 结束
    branch->addWidget(m.Command21);
    branch->addStretch();
    p->body()->addLayout(branch);
    // Both calls come after the last take and after the rows are in the body, so anything they add
    // stands below the rows.
    made.placeRest(p->body());
    lineBoxes.placeRest(p->body());

    FloatingPanel* r = makePanel(PanelId::Roads, QStringLiteral("道路参数"));
    PanelWidgets roadMade = PanelWidgets::make<RoadPanel>(r);
    auto* road = new QHBoxLayout;
    road->addWidget(new QLabel(QStringLiteral("宽度"), r));
    m.Text16 = roadMade.take<QLineEdit>(QStringLiteral("Text16"));
    m.Text16->setMaximumWidth(44);
    road->addWidget(m.Text16);
    // The road sides have a group of their own with ids 0 and 1, the same numbers as their places
    // in Option3 and in captions.
    auto* roadSides = new QButtonGroup(r);
    const QStringList captions{QStringLiteral("在主线左上"), QStringLiteral("在主线右下")};
    for (int i = 0; i < 2; ++i) {
        m.Option3[std::size_t(i)] = roadMade.take<QRadioButton>(ControlName("Option3", i));
        m.Option3[std::size_t(i)]->setText(captions[i]);
        roadSides->addButton(m.Option3[std::size_t(i)], i);
        road->addWidget(m.Option3[std::size_t(i)]);
    }
    r->body()->addLayout(road);
    roadMade.placeRest(r->body());
}
