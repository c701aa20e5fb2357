// The template find-and-replace panel of the quantities tool; what its controls do is the
// editor's (app/template_find_binding). The model panel beside it is the quantities group's
// registered panel, built after it.
#include "window/floating_panel.h"
#include "editing/editor_panels.h"
#include "window/form1.h"
#include "window/panel_widgets.h"
#include "quantities/template_find_panel.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

void Form1::buildTemplateFindPanel() {
    TemplateFindPanelControls& t = templateFind;
    FloatingPanel* p = makePanel(PanelId::TemplateFind, QStringLiteral("查找替换当前页的模板"));
    // The boxes and the list start as a new panel unit holds them: the list and the range
    // are usable only once something was picked.
    PanelWidgets made = PanelWidgets::make<TemplateFindPanel>(p);
    auto* boxes = new QGridLayout;
    boxes->addWidget(new QLabel(QStringLiteral("查找模板"), p), 0, 0);
    t.Text4_3 = made.take<QLineEdit>(QStringLiteral("Text4_3"));
    t.Text4_3->setToolTip(QStringLiteral("在图上点选模板；双击清空"));
    t.Text4_3->setMinimumWidth(150);
    boxes->addWidget(t.Text4_3, 0, 1, 1, 3);
    boxes->addWidget(new QLabel(QStringLiteral("替换模板"), p), 1, 0);
    t.Combo16 = made.take<QComboBox>(QStringLiteral("Combo16"));
    t.Combo16->setEditable(true);
    t.Combo16->setInsertPolicy(QComboBox::NoInsert);
    boxes->addWidget(t.Combo16, 1, 1, 1, 3);
    t.Text4_2 = made.take<QLineEdit>(QStringLiteral("Text4_2"));
    t.Text4_4 = made.take<QLineEdit>(QStringLiteral("Text4_4"));
    for (QLineEdit* e : {t.Text4_2, t.Text4_4}) {
        e->setMaximumWidth(70);
        e->setToolTip(QStringLiteral("在图上点选编号；双击清空"));
    }
    boxes->addWidget(new QLabel(QStringLiteral("编号范围"), p), 2, 0);
    boxes->addWidget(t.Text4_2, 2, 1);
    boxes->addWidget(new QLabel(QStringLiteral("至"), p), 2, 2);
    boxes->addWidget(t.Text4_4, 2, 3);
    p->body()->addLayout(boxes);

    auto* options = new QHBoxLayout;
    const QStringList optionCaptions{QStringLiteral("编号"), QStringLiteral("点选"), QStringLiteral("框选")};
    for (int i = 0; i < 3; ++i) {
        t.Option5[std::size_t(i)] = made.take<QRadioButton>(ControlName("Option5", i));
        t.Option5[std::size_t(i)]->setText(optionCaptions[i]);
        options->addWidget(t.Option5[std::size_t(i)]);
    }
    t.Image3 = named(new QToolButton(p), QStringLiteral("Image3"));
    t.Image3->setText(QStringLiteral("Σ"));
    t.Image3->setToolTip(QStringLiteral("统计模板数量或线路长度，再在图上点击放置标注"));
    options->addWidget(t.Image3);
    p->body()->addLayout(options);

    auto* buttons = new QGridLayout;
    const QStringList captions{QStringLiteral("查    找(C"), QStringLiteral("替 换(回车"), QStringLiteral("全部替换(A"),
                               QStringLiteral("从头开始(S")};
    for (int i = 0; i < 4; ++i) {
        auto* b = named(new QPushButton(captions[i], p), QStringLiteral("Command1_%1").arg(i + 6));
        b->setAutoDefault(false);
        t.Command1[std::size_t(i)] = b;
        buttons->addWidget(b, i / 2, i % 2);
    }
    p->body()->addLayout(buttons);
    // The count name, under the buttons.
    made.placeRest(p->body());
}
