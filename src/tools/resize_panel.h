// The resize panel "字、线放缩" shzp(PanelId::Resize) of the curves group's sub-tools 6 (text
// sizes) and 7 (line widths): its title Label6(5), the caption of the new size Label6(6),
// the condition or old-width box Text7(0), the new-size box Text7(1) and the button "全部修改"
// Command7(0), which applies the command to the whole page. The group holds it (CurvesState).
#pragma once

#include "editing/panel_fields.h"

#include <array>

struct ResizePanel {
    Control Label6_5, Label6_6;
    std::array<Control, 2> Text7;
    Control Command7_0{QStringLiteral("全部修改")};

    template <class F, class... P>
    static void describe(F&& f, P&... p) {
        f(QStringLiteral("Label6_5"), ControlKind::Label, p.Label6_5...);
        f(QStringLiteral("Label6_6"), ControlKind::Label, p.Label6_6...);
        for (std::size_t i = 0; i < 2; ++i) f(ControlName("Text7", int(i)), ControlKind::Box, p.Text7[i]...);
        f(QStringLiteral("Command7_0"), ControlKind::Button, p.Command7_0...);
    }
};
