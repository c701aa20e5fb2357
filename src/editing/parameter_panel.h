// The drawing-parameter panel "绘图参数" shzp(PanelId::Parameters) and its picker "参数选择"
// shzp(PanelId::ParameterPicker), as the editor dresses them: the captions of the mode
// buttons SCM6 "小正交模", "正交模式", "修改选择", "透明填充" (whether they are pressed, and
// what the swatches shzp1(0..5) show, is the editor's state: ModeButtonColor, PenValue);
// the parameter the picker sets, its title Labelsh(0), its swatches shzp2(k), the caption
// Labelsh(1) "自定义" and the box Textsh(0). Every tool group shows this panel, so it lives
// with the editor.
#pragma once

#include "editing/panel_fields.h"

#include <array>

struct ParameterPanel {
    std::array<Control, 4> SCM6{Control{QStringLiteral("小正交模")}, Control{QStringLiteral("正交模式")},
                                Control{QStringLiteral("修改选择")}, Control{QStringLiteral("透明填充")}};
    int ParamPanelIndex = 0;
    std::array<Control, 2> Labelsh{Control{}, Control{QStringLiteral("自定义")}};
    std::array<Control, 8> shzp2;
    Control Textsh;

    template <class F, class... P>
    static void describe(F&& f, P&... p) {
        for (std::size_t i = 0; i < 4; ++i) f(ControlName("SCM6", int(i)), ControlKind::Button, p.SCM6[i]...);
        f(QStringLiteral("Labelsh_0"), ControlKind::Label, p.Labelsh[0]...);
        for (std::size_t k = 0; k < 8; ++k) f(ControlName("shzp2", int(k)), ControlKind::Swatch, p.shzp2[k]...);
        f(QStringLiteral("Labelsh_1"), ControlKind::Label, p.Labelsh[1]...);
        f(QStringLiteral("Textsh_0"), ControlKind::Box, p.Textsh...);
    }
};
