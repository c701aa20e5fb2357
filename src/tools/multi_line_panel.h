// The multi-line panel "多线" shzp(PanelId::MultiLine) of the lines group's sub-tool 8 and
// the roads, beside its number boxes (CopyLineBoxes): the fixed length "按比例画线 1:"
// (Check7) at the scale Text12, the line model Combo9 and the label style Combo7 (their lists
// filled from the library), the node marks "节点加" (Check6) of the kind Combo12, and the buttons "标注"
// (Command9), "注释" (Command23), "分叉" (Command12), "结束" (Command21). The multi-line tool
// holds it (MultiLineState::panel).
#pragma once

#include "editing/combo_model.h"
#include "editing/panel_fields.h"

struct MultiLinePanel {
    // As the panel starts, which it may be built long after the start: a fixed length at
    // 1:2000, dashed node marks.
    Toggle Check7, Check6;
    Control Text12{QStringLiteral("2000")};
    ComboModel Combo9, Combo7;
    Control Combo12{QStringLiteral("虚线")};
    Control Command9{QStringLiteral("标注")}, Command12{QStringLiteral("分叉")}, Command21{QStringLiteral("结束")},
        Command23{QStringLiteral("注释")};

    template <class F, class... P>
    static void describe(F&& f, P&... p) {
        f(QStringLiteral("Check7"), ControlKind::Check, p.Check7...);
        f(QStringLiteral("Text12"), ControlKind::Box, p.Text12...);
        f(QStringLiteral("Combo9"), ControlKind::Combo, p.Combo9...);
        f(QStringLiteral("Combo7"), ControlKind::Combo, p.Combo7...);
        f(QStringLiteral("Check6"), ControlKind::Check, p.Check6...);
        f(QStringLiteral("Combo12"), ControlKind::Combo, p.Combo12...);
        f(QStringLiteral("Command9"), ControlKind::Button, p.Command9...);
        f(QStringLiteral("Command23"), ControlKind::Button, p.Command23...);
        f(QStringLiteral("Command12"), ControlKind::Button, p.Command12...);
        f(QStringLiteral("Command21"), ControlKind::Button, p.Command21...);
    }
};
