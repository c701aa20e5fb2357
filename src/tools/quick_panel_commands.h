// The commands of the quick-drawing panel "快速绘制" shzp(PanelId::QuickDraw), one panel unit
// (editing/panel_fields.h) the quick-drawing group holds (QuickDrawToolState::commands): the
// buttons Command4(0..5) "H)完成", "放置", "I)分叉", "J)再选", "K)恢复", "起点", the angle
// presets Combo19, whose entry chosen is written into "C)角度", and "高级" yclgj, which opens
// the circle-treatment panel.
#pragma once

#include "editing/combo_model.h"
#include "editing/panel_fields.h"

#include <QStringList>

#include <array>
#include <cstddef>

struct QuickPanelCommands {
    std::array<Control, 6> Command4{Control{QStringLiteral("H)完成")}, Control{QStringLiteral("放置")},
                                    Control{QStringLiteral("I)分叉")}, Control{QStringLiteral("J)再选")},
                                    Control{QStringLiteral("K)恢复")}, Control{QStringLiteral("起点")}};
    // No preset is chosen until the user chooses one: the angle box holds the angle.
    ComboModel Combo19{{QStringLiteral("90"), QStringLiteral("-90"), QStringLiteral("180"), QStringLiteral("0"),
                        QStringLiteral("45"), QStringLiteral("135"), QStringLiteral("225"), QStringLiteral("315")}};
    Control yclgj{QStringLiteral("高级")};

    template <class F, class... P>
    static void describe(F&& f, P&... p) {
        for (std::size_t i = 0; i < 6; ++i) f(ControlName("Command4", int(i)), ControlKind::Button, p.Command4[i]...);
        f(QStringLiteral("Combo19"), ControlKind::Combo, p.Combo19...);
        f(QStringLiteral("yclgj"), ControlKind::Button, p.yclgj...);
    }
};
