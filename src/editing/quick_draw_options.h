// The options of the quick drawing panel "快速绘制" shzp(PanelId::QuickDraw) that the quick
// drawing tools and the template tools read: Check4(0..3) (1: placing adds elements, 3: the
// second mode). Check4(4..7) are the quick drawing group's own (QuickDrawState).
#pragma once

#include "editing/panel_fields.h"

#include <array>

struct QuickDrawOptions {
    std::array<Toggle, 4> Check4;

    template <class F, class... P>
    static void describe(F&& f, P&... p) {
        for (std::size_t i = 0; i < 4; ++i) f(ControlName("Check4", int(i)), ControlKind::Check, p.Check4[i]...);
    }
};
