// The text find panel "查找替换" shzp(PanelId::FindText) of the text group: its title
// Label7(0), the find box Text4(0), the replacement box Text4(1), the ticks Check3(0)
// "全字匹配(F" (a hit is the whole text) and Check3(1) "点选替换" (a clicked text is
// replaced), and the buttons Command1(0..4) find, replace, replace all, delete all, start
// over. The text group keeps it (TextState::Find).
#pragma once

#include "editing/panel_fields.h"

#include <array>

struct TextFindPanel {
    Control Label7;
    std::array<Control, 2> Text4;
    std::array<Toggle, 2> Check3;
    // The key letters stand in closed brackets: an open one reads as a caption cut short.
    std::array<Control, 5> Command1{Control{QStringLiteral("查    找(C)")}, Control{QStringLiteral("替 换(回车)")},
                                    Control{QStringLiteral("全部替换(A)")}, Control{QStringLiteral("全部删除(D)")},
                                    Control{QStringLiteral("从头开始(S)")}};

    template <class F, class... P>
    static void describe(F&& f, P&... p) {
        f(QStringLiteral("Label7_0"), ControlKind::Label, p.Label7...);
        for (std::size_t i = 0; i < 2; ++i) f(ControlName("Text4", int(i)), ControlKind::Box, p.Text4[i]...);
        for (std::size_t i = 0; i < 2; ++i) f(ControlName("Check3", int(i)), ControlKind::Check, p.Check3[i]...);
        for (std::size_t i = 0; i < 5; ++i) f(ControlName("Command1", int(i)), ControlKind::Button, p.Command1[i]...);
    }
};
