// The numbering box "设定编号" Text11(7) of shzp(PanelId::NumberNext): the next number a
// click gives a number label. The text group keeps it (TextState) and lends it to quick
// drawing's renumber sub-tool.
#pragma once

#include "editing/panel_fields.h"

struct NumberingBox {
    Control Text11_7;

    template <class F, class... P>
    static void describe(F&& f, P&... p) {
        f(QStringLiteral("Text11_7"), ControlKind::Box, p.Text11_7...);
    }
};
