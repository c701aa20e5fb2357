// The panel "查找替换模板中的型号 " shzp(PanelId::ModelTexts) beside the template find panel of
// "查替": the template's whole material text Text7(3) "模板名称：", the model Text7(2)
// "模板型号：" and its replacement Text7(4) "替换型号：", and the buttons Command7(1..4) "查找替换",
// "全部删除", "查找删除", "全部替换". The quantities group holds it (QuantitiesState::models);
// the buttons run ModelTextCommand on what the boxes hold.
#pragma once

#include "editing/panel_fields.h"
#include "quantities/template_model_texts.h"

#include <array>

struct ModelTextPanel {
    Control Text7_3, Text7_2, Text7_4;
    std::array<Control, 4> Command7{Control{QStringLiteral("查找替换")}, Control{QStringLiteral("全部删除")},
                                    Control{QStringLiteral("查找删除")}, Control{QStringLiteral("全部替换")}};

    template <class F, class... P>
    static void describe(F&& f, P&... p) {
        f(QStringLiteral("Text7_3"), ControlKind::Box, p.Text7_3...);
        f(QStringLiteral("Text7_2"), ControlKind::Box, p.Text7_2...);
        f(QStringLiteral("Text7_4"), ControlKind::Box, p.Text7_4...);
        for (std::size_t i = 0; i < 4; ++i) f(ControlName("Command7", int(i) + 1), ControlKind::Button, p.Command7[i]...);
    }

    ModelTextQuery query() const { return {Text7_3.Caption, Text7_2.Caption, Text7_4.Caption}; }
};
