// The array-copy panel shzp(PanelId::ArrayCopy) of the selection tool and the small panel shzp(PanelId::TurnAndScale) that turns
// or scales a template while it is being placed.
#include "window/floating_panel.h"
#include "editing/editor_panels.h"
#include "window/form1.h"
#include "window/panel_widgets.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

// Builds two floating panels for copying and for placing: the array-copy panel with its modes,
// spacing fields and buttons, and a small panel of four turn and scale buttons. Both builders make
// the panel first, fill its body from top to bottom and keep the widget pointers in Form1's
// members for later use; neither connects a handler. The array panel takes most of its controls by
// name from a ready-made PanelWidgets set, while the small panel creates all of its own.
void Form1::buildArrayCopyPanel() {
    // Made before the panel, as the multi-line panel's part of the array is made before it.
    PanelWidgets copyLine = PanelWidgets::make<CopyLineBoxes, CopyLineBoxes::CopyPart>(this);
    FloatingPanel* p = makePanel(PanelId::ArrayCopy, QStringLiteral("阵列复制"));
    auto* modes = new QButtonGroup(p);
    const QStringList modeCaptions{QStringLiteral("行列复制"), QStringLiteral("圆,弧复制"), QStringLiteral("选择线,框,圆,弧")};
    // The button ids in the group equal the indices into SRB6, and the group keeps one mode
    // checked at a time.
    for (int i = 0; i < 3; ++i) {
        SRB6[std::size_t(i)] = copyLine.take<QRadioButton>(ControlName("SRB6", i));
        SRB6[std::size_t(i)]->setText(modeCaptions[i]);
        modes->addButton(SRB6[std::size_t(i)], i);
        p->body()->addWidget(SRB6[std::size_t(i)]);
    }
    auto* grid = new QGridLayout;
    const QStringList captions{QStringLiteral("行:"), QStringLiteral("列:"), QStringLiteral("行距:"), QStringLiteral("列距:")};
    // The controls keep indices 2 to 5, while the captions and grid rows count from 0: i = 4 takes
    // captions[2], 行距, and sits in row 2.
    for (int i = 2; i <= 5; ++i) {
        Label3[std::size_t(i)] = copyLine.take<QLabel>(ControlName("Label3", i));
        Label3[std::size_t(i)]->setText(captions[i - 2]);
        Text3[std::size_t(i)] = copyLine.take<QLineEdit>(ControlName("Text3", i));
        Text3[std::size_t(i)]->setMaximumWidth(90);
        grid->addWidget(Label3[std::size_t(i)], i - 2, 0);
        grid->addWidget(Text3[std::size_t(i)], i - 2, 1);
    }
    p->body()->addLayout(grid);
    Check1 = copyLine.take<QCheckBox>(QStringLiteral("Check1"));
    Check1->setText(QStringLiteral("对象旋转："));
    // An explicit hide outlasts showing the panel, and the layout gives a hidden box no room.
    Check1->hide();
    p->body()->addWidget(Check1);
    auto* base = new QHBoxLayout;
    base->addWidget(new QLabel(QStringLiteral("复制对象基准点"), p));
    for (int i = 12; i <= 13; ++i) {
        Label3[std::size_t(i)] = copyLine.take<QLabel>(ControlName("Label3", i));
        base->addWidget(Label3[std::size_t(i)]);
    }
    p->body()->addLayout(base);
    auto* buttons = new QHBoxLayout;
    const QStringList buttonCaptions{QStringLiteral("确   定"), QStringLiteral("退   出")};
    for (int i = 0; i < 2; ++i) {
        SCM5[std::size_t(i)] = new QPushButton(buttonCaptions[i], p);
        SCM5[std::size_t(i)]->setObjectName(QStringLiteral("SCM5_%1").arg(i));
        buttons->addWidget(SCM5[std::size_t(i)]);
    }
    p->body()->addLayout(buttons);
    // Comes after the last take, so that only controls without a place above are left for it.
    copyLine.placeRest(p->body());
}

void Form1::buildPlacePanel() {
    FloatingPanel* p = makePanel(PanelId::TurnAndScale, QStringLiteral("处理元素及符号"));
    auto* grid = new QGridLayout;
    const QStringList captions{QStringLiteral("正转15°"), QStringLiteral("反转15°"), QStringLiteral("放大1.1倍"),
                               QStringLiteral("缩小0.9倍")};
    for (int i = 0; i < 4; ++i) {
        Command6[std::size_t(i)] = new QPushButton(captions[i], p);
        Command6[std::size_t(i)]->setObjectName(QStringLiteral("Command6_%1").arg(i));
        // Two buttons to a row: i = 2 gives row 1, column 0, so the turns stand above the
        // scalings.
        grid->addWidget(Command6[std::size_t(i)], i / 2, i % 2);
    }
    p->body()->addLayout(grid);
}
