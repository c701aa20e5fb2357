// The quincunx duct panel "梅花管道参数设置" shzp(PanelId::Duct) of the quick drawing group:
// "外围孔的个数" wkgs (5 or 6), "中心圆直径(3-500)" Text19(0), "含中间小孔" and "含外围保护管道"
// kzt(0..1), and its buttons "确定" / "关闭" mhok(0..1). The group holds it
// (QuickDrawToolState::duct); its OK builds the duct the panel describes.
#pragma once

#include "editing/panel_fields.h"
#include "tools/quincunx_duct.h"

#include <array>

struct DuctPanel {
    Control wkgs{QStringLiteral("5")};
    Control Text19_0{QStringLiteral("8")};
    std::array<Toggle, 2> kzt{Toggle{true}, Toggle{true}};
    std::array<Control, 2> mhok{Control{QStringLiteral("确定")}, Control{QStringLiteral("关闭")}};

    template <class F, class... P>
    static void describe(F&& f, P&... p) {
        f(QStringLiteral("wkgs"), ControlKind::Combo, p.wkgs...);
        f(QStringLiteral("Text19_0"), ControlKind::Box, p.Text19_0...);
        for (std::size_t i = 0; i < 2; ++i) f(ControlName("kzt", int(i)), ControlKind::Check, p.kzt[i]...);
        for (std::size_t i = 0; i < 2; ++i) f(ControlName("mhok", int(i)), ControlKind::Button, p.mhok[i]...);
    }

    // The duct the panel describes: five outer holes unless it says six.
    QuincunxRequest request() const {
        QuincunxRequest r;
        r.outerChoice = wkgs.Caption.trimmed() == QStringLiteral("6") ? 1 : 0;
        r.diameterText = Text19_0.Caption;
        r.centreHole = kzt[0].Value;
        r.enclosingDuct = kzt[1].Value;
        return r;
    }
};
