// The road panel "道路参数" shzp(PanelId::Roads): the width box "宽度" Text16 and the side of
// the main line the road takes, Option3(0) "在主线左上", (1) "在主线右下". The multi-line tool,
// which draws the roads, holds it (MultiLineState::road).
#pragma once

#include "editing/panel_fields.h"

#include <array>

struct RoadPanel {
    // As the panel starts: 4 wide, on the main line's upper left.
    Control Text16{QStringLiteral("4")};
    std::array<Toggle, 2> Option3{Toggle{true}, Toggle{}};

    template <class F, class... P>
    static void describe(F&& f, P&... p) {
        f(QStringLiteral("Text16"), ControlKind::Box, p.Text16...);
        for (std::size_t i = 0; i < 2; ++i) f(ControlName("Option3", int(i)), ControlKind::Option, p.Option3[i]...);
    }
};
