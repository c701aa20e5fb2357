// The text tools' find panel and the in-canvas editor of the main window. The text group's
// style and text-file panels are its registered panels, built with the find panel.
#include "window/floating_panel.h"
#include "editing/editor_panels.h"
#include "window/form1.h"
#include "window/in_canvas_text_box.h"
#include "window/panel_widgets.h"
#include "tools/model_list_box.h"
#include "tools/text_find_panel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

void Form1::buildTextPanels() {
    TextPanelControls& t = textPanels;
    // The style panel, the text group's registered panel, is built after this one and goes
    // before it in the Tab order.
    FloatingPanel* find = makePanel(PanelId::FindText, QStringLiteral("查找替换"));
    PanelWidgets findMade = PanelWidgets::make<TextFindPanel>(find);
    t.Label7_0 = findMade.take<QLabel>(QStringLiteral("Label7_0"));
    find->body()->addWidget(t.Label7_0);
    auto* boxes = new QGridLayout;
    const QStringList boxLabels{QStringLiteral("查找内容："), QStringLiteral("替换内容：")};
    for (int i = 0; i < 2; ++i) {
        boxes->addWidget(new QLabel(boxLabels[i], find), i, 0);
        t.Text4[std::size_t(i)] = findMade.take<QLineEdit>(ControlName("Text4", i));
        t.Text4[std::size_t(i)]->setMinimumWidth(140);
        boxes->addWidget(t.Text4[std::size_t(i)], i, 1);
    }
    find->body()->addLayout(boxes);
    auto* checks = new QHBoxLayout;
    // The key letters stand in closed brackets: an open one reads as a caption cut short.
    const QStringList checkCaptions{QStringLiteral("全字匹配(F)"), QStringLiteral("点选替换")};
    for (int i = 0; i < 2; ++i) {
        t.Check3[std::size_t(i)] = findMade.take<QCheckBox>(ControlName("Check3", i));
        t.Check3[std::size_t(i)]->setText(checkCaptions[i]);
        checks->addWidget(t.Check3[std::size_t(i)]);
    }
    find->body()->addLayout(checks);
    findMade.placeRest(find->body());
    auto* buttons = new QGridLayout;
    const QStringList buttonCaptions{QStringLiteral("查    找(C)"), QStringLiteral("替 换(回车)"), QStringLiteral("全部替换(A)"),
                                     QStringLiteral("全部删除(D)"), QStringLiteral("从头开始(S)")};
    for (int i = 0; i < 5; ++i) {
        t.Command1[std::size_t(i)] = named(new QPushButton(buttonCaptions[i], find), QStringLiteral("Command1_%1").arg(i));
        t.Command1[std::size_t(i)]->setAutoDefault(false);
        buttons->addWidget(t.Command1[std::size_t(i)], i / 3, i % 3);
    }
    find->body()->addLayout(buttons);
    // The text-file panel, the text group's registered panel, is built after this one.
}

void Form1::buildCanvasEditor() {
    // On the canvas, the model list above the editor (made after it).
    TextPanelControls& t = textPanels;
    t.Text2 = new InCanvasTextBox(Pic1);
    t.Combo2 = PanelWidgets::make<ModelListBox>(Pic1).take<QComboBox>(QStringLiteral("Combo2"));
}
