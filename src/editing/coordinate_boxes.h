// The coordinate panel "输入参数" shzp(PanelId::Coordinates) that every group's sub-tools
// dress: the labels Lab(i) and boxes TEX(i) of the active sub-tool, and its buttons SCM7
// ("清除参数", "确   定"). TEXTyped(i) is true while box i holds what the user typed there
// (a focus never replaces that); TEXFocus is the box that must take the focus now (a refused
// value, a hot key), -1 for none: the window gives the focus and clears it;
// CoordinatePanelOn is the bottom button Command3(0) that keeps the panel up.
#pragma once

#include "editing/panel_fields.h"

#include <array>

struct CoordinateBoxes {
    // As the panel starts, which it may be built long after the start: every box 0, the
    // first one's caption with its hot key.
    std::array<Control, 12> Lab{Control{QStringLiteral("&A起点X:")}};
    std::array<Control, 12> TEX = startBoxes();
    std::array<bool, 12> TEXTyped{};
    int TEXFocus = -1;
    std::array<Control, 2> SCM7{Control{QStringLiteral("清除参数")}, Control{QStringLiteral("确   定")}};
    bool CoordinatePanelOn = false;

    template <class F, class... P>
    static void describe(F&& f, P&... p) {
        for (std::size_t i = 0; i < 12; ++i) {
            f(ControlName("Lab", int(i)), ControlKind::Label, p.Lab[i]...);
            f(ControlName("TEX", int(i)), ControlKind::Box, p.TEX[i]...);
        }
        for (std::size_t i = 0; i < 2; ++i) f(ControlName("SCM7", int(i)), ControlKind::Button, p.SCM7[i]...);
    }

    static std::array<Control, 12> startBoxes() {
        std::array<Control, 12> boxes;
        for (Control& box : boxes) box.Caption = QStringLiteral("0");
        return boxes;
    }
};
