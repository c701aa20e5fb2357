// The quick-drawing panel shzp(PanelId::QuickDraw); the editor's binding connects it.
#include "window/floating_panel.h"
#include "editing/editor_panels.h"
#include "templates/templates_state.h"
#include "tools/quick_panel_commands.h"
#include "tools/quick_route.h"
#include "window/form1.h"
#include "window/panel_widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <array>

namespace {

// A type box takes a typed type too; Enter or a choice swaps it into the span template.
// A type box shows the type as quick template mode or the user wrote it, listed or not.
QComboBox* typeBox(QComboBox* c) {
    ShowTextAsTyped(c);
    c->setMinimumWidth(140);
    // As wide as the panel column lets it be, whatever long type names its list holds.
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    c->setInsertPolicy(QComboBox::NoInsert);
    return c;
}

}  // namespace

void Form1::buildQuickDrawPanel() {
    QuickDrawPanelControls& q = quickDraw;
    FloatingPanel* p = makePanel(PanelId::QuickDraw, QStringLiteral("快速绘制"));
    // The panel stands in the column beside the canvas: a label and its box to a row, so it
    // is as narrow as the column.
    auto* grid = new QGridLayout;
    // The route values are the group's unit (QuickRouteSettings), Check4(0..3) the editor's.
    PanelWidgets route = PanelWidgets::make<QuickRouteSettings>(p);
    PanelWidgets made = PanelWidgets::make<QuickDrawOptions>(p);
    grid->addWidget(new QLabel(QStringLiteral("A)比例 1:"), p), 0, 0);
    Text6_0 = route.take<QLineEdit>(QStringLiteral("Text6_0"));
    Text6_0->setMaximumWidth(60);
    grid->addWidget(Text6_0, 0, 1);
    // The route log sits at the end of the scale's row, which has room to spare.
    q.Picture1 = makeHelpPicture(p, QStringLiteral("Picture1"), QStringLiteral("查看画线记录"));
    grid->addWidget(q.Picture1, 0, 2, Qt::AlignRight);
    grid->addWidget(new QLabel(QStringLiteral("C)角度"), p), 1, 0);
    q.Text6_2 = route.take<QLineEdit>(QStringLiteral("Text6_2"));
    q.Text6_2->setMaximumWidth(50);
    // The buttons and the angle presets are the group's commands (QuickPanelCommands).
    PanelWidgets commands = PanelWidgets::make<QuickPanelCommands>(p);
    q.Combo19 = commands.take<QComboBox>(QStringLiteral("Combo19"));
    auto* angle = new QHBoxLayout;
    angle->addWidget(q.Text6_2);
    angle->addWidget(q.Combo19);
    angle->addStretch();
    grid->addLayout(angle, 1, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("S)档距"), p), 2, 0);
    q.Combo3 = route.take<QComboBox>(QStringLiteral("Combo3"));
    // The route shows as typed: an entry of the logged routes is chosen only from the list.
    ShowTextAsTyped(q.Combo3);
    // What is typed is the route: a completion from the logged routes would place spans
    // nobody typed ("40*3" completed to a longer route).
    q.Combo3->setCompleter(nullptr);
    q.Combo3->setInsertPolicy(QComboBox::NoInsert);
    q.Combo3->setMinimumWidth(200);
    q.Combo3->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    q.Combo3->setEditText(QuickRouteSettings{}.Combo3.Text);
    grid->addWidget(q.Combo3, 2, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("类型"), p), 3, 0);
    q.Combo8 = route.take<QComboBox>(QStringLiteral("Combo8"));
    grid->addWidget(q.Combo8, 3, 1, 1, 2);

    // The type boxes are the quick template mode's unit (QuickPanelState).
    PanelWidgets types = PanelWidgets::make<QuickPanelState>(p);
    grid->addWidget(new QLabel(QStringLiteral("杆型"), p), 4, 0);
    q.Combo15 = typeBox(types.take<QComboBox>(QStringLiteral("Combo15")));
    grid->addWidget(q.Combo15, 4, 1, 1, 2);
    q.Label11 = types.take<QLabel>(QStringLiteral("Label11"));
    grid->addWidget(q.Label11, 5, 0);
    q.Combo4 = typeBox(types.take<QComboBox>(QStringLiteral("Combo4")));
    grid->addWidget(q.Combo4, 5, 1);
    q.Label12 = types.take<QLabel>(QStringLiteral("Label12"));
    grid->addWidget(q.Label12, 6, 0);
    q.Combo5 = typeBox(types.take<QComboBox>(QStringLiteral("Combo5")));
    grid->addWidget(q.Combo5, 6, 1);

    const QStringList checks{QStringLiteral("E)标记分叉"), QStringLiteral("F)添加元素"), QStringLiteral("G)标注角度"),
                             QStringLiteral("D)不按比例"), QStringLiteral("  线间标注"), QStringLiteral("虚线"),
                             QStringLiteral("虚线"), QStringLiteral("线型不打")};
    // Check4(0..3) are the options the editor reads (QuickDrawOptions), 4 and 7 the route's,
    // 5 and 6 the line types'.
    for (int i = 0; i < 8; ++i) {
        const QString name = ControlName("Check4", i);
        q.Check4[std::size_t(i)] = i < 4               ? made.take<QCheckBox>(name)
                                   : i == 4 || i == 7 ? route.take<QCheckBox>(name)
                                                      : types.take<QCheckBox>(name);
        q.Check4[std::size_t(i)]->setText(checks[i]);
    }
    grid->addWidget(q.Check4[5], 5, 2);
    grid->addWidget(q.Check4[6], 6, 2);
    grid->setColumnStretch(1, 1);
    auto* options = new QGridLayout;
    const std::array<int, 6> optionOrder{0, 1, 2, 3, 4, 7};
    for (std::size_t k = 0; k < optionOrder.size(); ++k)
        options->addWidget(q.Check4[std::size_t(optionOrder[k])], int(k / 2), int(k % 2));
    auto* commandRow = new QGridLayout;
    for (int i = 0; i < 6; ++i) {
        q.Command4[std::size_t(i)] = commands.take<QPushButton>(ControlName("Command4", i));
        commandRow->addWidget(q.Command4[std::size_t(i)], i / 3, i % 3);
    }
    q.Image2 = types.take<QPushButton>(QStringLiteral("Image2"));
    q.Image2->setToolTip(QStringLiteral("将此组装模式收藏到常用模板（自动\\2.常用）"));
    commandRow->addWidget(q.Image2);
    q.yclgj = commands.take<QPushButton>(QStringLiteral("yclgj"));
    commandRow->addWidget(q.yclgj, 2, 0);
    p->body()->addLayout(grid);
    p->body()->addLayout(options);
    made.placeRest(p->body());
    route.placeRest(p->body());
    types.placeRest(p->body());
    commands.placeRest(p->body());
    p->body()->addLayout(commandRow);
    // The group's row builds quick drawing's registered duct panel after this one, and the
    // circle-treatment panel, built with this one, comes between them in the Tab order.
}
