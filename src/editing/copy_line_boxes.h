// The number boxes Text3 and their captions Label3, one control array over the array-copy
// panel shzp(PanelId::ArrayCopy) (Text3(2..5) 行, 列, 行距, 列距; Label3(12), (13) the copy's
// base point; the copy modes SRB6 and "对象旋转：" Check1) and the line panels (Text3(0) 线间距离,
// (1) 线宽, (6) 根数, (8) 长度 of the multi-line panel; the sides Option1(2) "主线右下",
// (3) "主线左上"). The select group and the lines, roads and quincunx tools all read them, so
// they live with the editor. Text3(7), Label3(0, 1, 6..11) and the double line's sides
// Option1(0), (1) have no widget: the tools keep values there that the window never shows.
#pragma once

#include "editing/panel_fields.h"

#include <array>

struct CopyLineBoxes {
    // The multi-line panel starts with one line 2 from the main one, 0.2 wide, on its upper
    // left, at the fixed length 50. Its boxes are made when the panel is first needed, so
    // what they start with is held here and not only in the widgets.
    std::array<Control, 9> Text3{Control{QStringLiteral("2")}, Control{QStringLiteral("0.2")}, Control{}, Control{},
                                 Control{}, Control{}, Control{QStringLiteral("1")}, Control{},
                                 Control{QStringLiteral("50")}};
    std::array<Control, 14> Label3;
    Toggle Check1;
    std::array<Toggle, 3> SRB6;
    std::array<Toggle, 4> Option1{Toggle{}, Toggle{}, Toggle{}, Toggle{true}};

    // The number boxes of each panel.
    static constexpr std::array<std::size_t, 4> kCopyBoxes{2, 3, 4, 5}, kLineBoxes{0, 1, 6, 8};

    // The array-copy panel's controls, made with the window.
    struct CopyPart {
        template <class F, class... P>
        static void describe(F&& f, P&... p) {
            for (std::size_t i : kCopyBoxes) f(ControlName("Text3", int(i)), ControlKind::Box, p.Text3[i]...);
            for (std::size_t i : {2, 3, 4, 5, 12, 13}) f(ControlName("Label3", int(i)), ControlKind::Label, p.Label3[i]...);
            f(QStringLiteral("Check1"), ControlKind::Check, p.Check1...);
            for (std::size_t i = 0; i < 3; ++i) f(ControlName("SRB6", int(i)), ControlKind::Option, p.SRB6[i]...);
        }
    };
    // The multi-line panel's, made with that panel.
    struct LinePart {
        template <class F, class... P>
        static void describe(F&& f, P&... p) {
            for (std::size_t i : kLineBoxes) f(ControlName("Text3", int(i)), ControlKind::Box, p.Text3[i]...);
            for (std::size_t i : {2, 3}) f(ControlName("Option1", int(i)), ControlKind::Option, p.Option1[i]...);
        }
    };
    template <class F, class... P>
    static void describe(F&& f, P&... p) {
        CopyPart::describe(f, p...);
        LinePart::describe(f, p...);
    }
};
