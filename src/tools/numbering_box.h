// The numbering panel shzp(PanelId::NumberNext): its caption "设定编号" Label23_7, the box
// Text11(7) with the next number a click gives a number label, starting at "1", and "复位"
// Command22, which starts the numbers again. The text group keeps it (TextState) and lends it
// to quick drawing's renumber sub-tool.
#pragma once

#include "editing/panel_fields.h"

struct NumberingBox {
    Control Label23_7{QStringLiteral("设定编号")};
    Control Text11_7{QStringLiteral("1")};
    Control Command22{QStringLiteral("复位")};

    template <class F, class... P>
    static void describe(F&& f, P&... p) {
        f(QStringLiteral("Label23_7"), ControlKind::Label, p.Label23_7...);
        f(QStringLiteral("Text11_7"), ControlKind::Box, p.Text11_7...);
        f(QStringLiteral("Command22"), ControlKind::Button, p.Command22...);
    }
};
