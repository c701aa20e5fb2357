// The text-file panel "文本文件" shzp(PanelId::TextFile) of the text group: its buttons
// SCM4(0..3) save, open, close and place a text file (TextFileButton), with the captions
// the panel starts with. The text group keeps it (TextState::Files).
#pragma once

#include "editing/panel_fields.h"

#include <array>

struct TextFilePanel {
    std::array<Control, 4> SCM4{Control{QStringLiteral("存盘")}, Control{QStringLiteral("打开")},
                                Control{QStringLiteral("关闭")}, Control{QStringLiteral("放置")}};

    template <class F, class... P>
    static void describe(F&& f, P&... p) {
        for (std::size_t i = 0; i < 4; ++i) f(ControlName("SCM4", int(i)), ControlKind::Button, p.SCM4[i]...);
    }
};
