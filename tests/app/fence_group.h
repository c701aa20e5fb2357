// A made-up tool group, "栅栏", described as any group is: a palette button with a caption
// and no picture, an item in the 绘图 menu, three sub-tools with tips of their own and one
// panel, "栅栏参数", whose length box the group's state holds. Choosing the group opens it.
#pragma once

#include "editing/group_descriptor.h"
#include "editing/panel_fields.h"

#include <memory>

struct FencePanel {
    Control FenceCaption{QStringLiteral("栅栏长度")};
    Control FenceLength{QStringLiteral("10")};

    template <class F, class... P>
    static void describe(F&& f, P&... p) {
        f(QStringLiteral("FenceCaption"), ControlKind::Label, p.FenceCaption...);
        f(QStringLiteral("FenceLength"), ControlKind::Box, p.FenceLength...);
    }
};

struct FenceState {
    FencePanel panel;
};

// The group's descriptor, its panel and row bound to `state`.
GroupDescriptor FenceGroupDescriptor(const std::shared_ptr<FenceState>& state);
