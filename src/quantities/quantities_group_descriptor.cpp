#include "quantities/quantities_group_descriptor.h"

#include "editing/editor_panels.h"
#include "quantities/quantities_state.h"
#include "quantities/template_find_panel.h"

#include <memory>
#include <utility>

GroupDescriptor QuantitiesGroupDescriptor(QuantitiesState& state) {
    const QString name = QStringLiteral("工作量");
    GroupDescriptor d = PaletteGroup(name, QStringLiteral("tg10.png"), name);
    // "查替" opens it by its PanelId; the window's template find group builds it and keeps its
    // place in the Tab order. The find box and the replacement list across the grid beside
    // their captions, the number range under them, the options with the count button, the
    // buttons two a row, and the name a count was made for last.
    PanelDescriptor find = PanelOn(kFindPanelTitle15, state.panel);
    const auto dress = [&find](const QString& name, const QString& label) -> ControlDress& {
        ControlDress& d = find.dress.emplace_back();
        d.name = name;
        d.label = label;
        return d;
    };
    ControlDress& findBox = dress(QStringLiteral("Text4_3"), QStringLiteral("查找模板"));
    findBox.tip = QStringLiteral("在图上点选模板；双击清空");
    findBox.minWidth = 150;
    findBox.span = 3;
    ControlDress& replacement = dress(QStringLiteral("Combo16"), QStringLiteral("替换模板"));
    replacement.span = 3;
    // It shows "无此模板", which no entry holds, and takes a typed name as a chosen one.
    replacement.editable = true;
    const QStringList range{QStringLiteral("Text4_2"), QStringLiteral("Text4_4")};
    const QStringList rangeLabels{QStringLiteral("编号范围"), QStringLiteral("至")};
    for (int i = 0; i < 2; ++i) {
        ControlDress& box = dress(range[i], rangeLabels[i]);
        box.tip = QStringLiteral("在图上点选编号；双击清空");
        box.maxWidth = 70;
    }
    const QStringList optionCaptions{QStringLiteral("编号"), QStringLiteral("点选"), QStringLiteral("框选")};
    QStringList options;
    for (int i = 0; i < 3; ++i) dress(options.emplace_back(ControlName("Option5", i)), {}).caption = optionCaptions[i];
    dress(options.emplace_back(QStringLiteral("Image3")), {}).tip = QStringLiteral("统计模板数量或线路长度，再在图上点击放置标注");
    QStringList findButtons;
    for (int i = 6; i <= 9; ++i) findButtons << ControlName("Command1", i);
    find.rows = {PanelRows({QStringLiteral("Text4_3"), QStringLiteral("Combo16"), range[0], range[1]}, 4), PanelRows(options),
                 PanelRows(findButtons, 2)};
    find.id = PanelId::TemplateFind;
    d.panels.push_back(std::move(find));
    // "查替" opens it beside the template find panel, with which it is built and which it
    // follows in the Tab order: each box with its caption before it, then the buttons two a row.
    PanelDescriptor models = PanelOn(QStringLiteral("查找替换模板中的型号 "), state.models);
    const QStringList boxes{QStringLiteral("Text7_3"), QStringLiteral("Text7_2"), QStringLiteral("Text7_4")};
    const QStringList labels{QStringLiteral("模板名称："), QStringLiteral("模板型号："), QStringLiteral("替换型号：")};
    for (int i = 0; i < 3; ++i) {
        ControlDress& box = models.dress.emplace_back();
        box.name = boxes[i];
        box.label = labels[i];
        box.minWidth = 150;
    }
    models.dress.front().tip = QStringLiteral("模板的全部材料文字");
    QStringList buttons;
    for (int i = 1; i <= 4; ++i) buttons << ControlName("Command7", i);
    models.rows = {PanelRows(boxes, 2), PanelRows(buttons, 2)};
    models.id = PanelId::ModelTexts;
    models.builtWith = PanelId::TemplateFind;
    d.panels.push_back(std::move(models));
    return d;
}
