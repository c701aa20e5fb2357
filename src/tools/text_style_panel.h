// The text style panel "文字设置" shzp(PanelId::TextSettings) of the text group: the lists
// Com2(0) face, Com2(1) size in mm, Com2(2) colour, Com2(3) width ratio in percent (the
// editor fills them, tools/text_element.h wenben_shezhi), and the ticks SSR1(0..3) bold,
// italic, underline, strike-out. The text group keeps it (TextState::Style).
#pragma once

#include "editing/combo_model.h"
#include "editing/panel_fields.h"

#include <array>

struct TextStylePanel {
    std::array<ComboModel, 4> Com2{};
    std::array<Toggle, 4> SSR1{};

    template <class F, class... P>
    static void describe(F&& f, P&... p) {
        for (std::size_t i = 0; i < 4; ++i) f(ControlName("Com2", int(i)), ControlKind::Combo, p.Com2[i]...);
        for (std::size_t i = 0; i < 4; ++i) f(ControlName("SSR1", int(i)), ControlKind::Check, p.SSR1[i]...);
    }
};
