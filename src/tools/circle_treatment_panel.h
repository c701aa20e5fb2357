// The circle-treatment panel "圆处理" shzp(PanelId::CircleTreatment) that "高级" of the quick
// drawing panel opens: how the routes treat the circles of the poles they place, mbycl(0..6)
// ("不对圆进行处理" ... "撤消填充"), and "返回" mbclcls. The quick drawing group holds it
// (QuickDrawToolState::circle); the option ticked is the one the next route uses, and none
// ticked (nothing kept yet) leaves the circles as they are.
#pragma once

#include "editing/panel_fields.h"

#include <array>
#include <optional>

struct CircleTreatmentPanel {
    static constexpr int kOptions = 7;
    std::array<Toggle, kOptions> mbycl{};
    Control mbclcls{QStringLiteral("返回")};

    template <class F, class... P>
    static void describe(F&& f, P&... p) {
        for (std::size_t i = 0; i < std::size_t(kOptions); ++i) f(ControlName("mbycl", int(i)), ControlKind::Option, p.mbycl[i]...);
        f(QStringLiteral("mbclcls"), ControlKind::Button, p.mbclcls...);
    }

    // The option the routes use: the one ticked, else 0 (the circles stay as they are).
    int chosen() const {
        for (int i = 0; i < kOptions; ++i)
            if (mbycl[std::size_t(i)].Value) return i;
        return 0;
    }
    // The option kept from the last run ticked; nothing kept (or an option out of range)
    // ticks none.
    void keep(std::optional<int> kept) {
        for (int i = 0; i < kOptions; ++i) mbycl[std::size_t(i)].Value = kept && *kept == i;
    }
};
