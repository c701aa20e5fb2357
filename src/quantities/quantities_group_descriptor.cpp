#include "quantities/quantities_group_descriptor.h"

#include "editing/editor_panels.h"
#include "quantities/quantities_state.h"

#include <memory>
#include <utility>

GroupDescriptor QuantitiesGroupDescriptor(QuantitiesState& state) {
    const QString name = QStringLiteral("工作量");
    GroupDescriptor d = PaletteGroup(name, QStringLiteral("tg10.png"), name);
    // "查替" opens it beside the template find panel, with which it is built and which it
    // follows in the Tab order: each box with its caption before it, then the buttons two a row.
    PanelDescriptor models;
    models.caption = QStringLiteral("查找替换模板中的型号 ");
    models.unit = [&state] { return std::make_unique<PanelUnitOf<ModelTextPanel>>(state.models); };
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
