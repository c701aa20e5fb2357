// The text find panel "查找替换" shzp(PanelId::FindText) of the text group: its title
// Label7(0), the find box Text4(0) and the replacement box Text4(1). The text group keeps
// it (TextState::Find).
#pragma once

#include "editing/panel_fields.h"

#include <array>

struct TextFindPanel {
    Control Label7;
    std::array<Control, 2> Text4;

    template <class F, class... P>
    static void describe(F&& f, P&... p) {
        f(QStringLiteral("Label7_0"), ControlKind::Label, p.Label7...);
        for (std::size_t i = 0; i < 2; ++i) f(ControlName("Text4", int(i)), ControlKind::Box, p.Text4[i]...);
    }
};
