// Invariant: every panel group the window builds after the start is bound by exactly one row
// of the app's table, and the panels built with the window by one row without a group: a
// group without a row would be built and never listened to, a group with two would connect
// its handlers twice.
#include "app/panel_group_binding.h"
#include "window/form1.h"

#include <gtest/gtest.h>

#include <array>

TEST(PanelGroupBindingTable, EveryPanelGroupHasOneRowAndTheWindowsPanelsOne) {
    std::array<int, std::size_t(PanelGroup::Count)> rows{};
    int withTheWindow = 0;
    for (const PanelGroupBinding* row : PanelGroupBindings()) {
        ASSERT_NE(row, nullptr);
        ASSERT_NE(row->addUnits, nullptr);
        if (!row->group) {
            ++withTheWindow;
            EXPECT_EQ(row->connect, nullptr) << "the window's own panels are never built later";
            EXPECT_NE(row->make, nullptr) << "the window's own panels are connected as the editor is bound";
            continue;
        }
        ASSERT_GE(int(*row->group), 0);
        ASSERT_LT(int(*row->group), int(PanelGroup::Count));
        ++rows[std::size_t(*row->group)];
    }
    EXPECT_EQ(withTheWindow, 1);
    for (int g = 0; g < int(PanelGroup::Count); ++g) EXPECT_EQ(rows[std::size_t(g)], 1) << "group " << g;
}
