// Registering groups hands each panel an id of shzp: the next free one after the window's own
// panels, or the one the panel names itself (a panel of the program whose PanelId the editor's
// logic opens it by). Two panels never share an id, and a group refused changes nothing.
#include "editing/editor_panels.h"
#include "editing/group_descriptor.h"

#include <gtest/gtest.h>

#include <cctype>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// A group with one panel per id given, -1 for an id to be handed out.
GroupDescriptor groupWithPanels(const std::vector<int>& ids) {
    GroupDescriptor g = PaletteGroup(QStringLiteral("组"), {});
    for (int id : ids) {
        PanelDescriptor p;
        p.caption = QStringLiteral("面板");
        p.id = id;
        g.panels.push_back(p);
    }
    return g;
}

std::vector<int> idsOf(const GroupRegistry& r, int slot) {
    std::vector<int> ids;
    for (const PanelDescriptor& p : r.group(slot)->panels) ids.push_back(p.id);
    return ids;
}

TEST(GroupRegistryTest, KeepsTheIdAPanelNamesAndHandsOutTheNextFreeOnesAroundIt) {
    GroupRegistry r;
    const int first = r.add(groupWithPanels({-1, PanelId::GuyWire}));
    // A panel naming an id past the window's own: the ids handed out later step over it.
    const int second = r.add(groupWithPanels({PanelId::Count + 1, -1, -1}));
    EXPECT_EQ(idsOf(r, first), (std::vector<int>{PanelId::Count, PanelId::GuyWire}));
    EXPECT_EQ(idsOf(r, second), (std::vector<int>{PanelId::Count + 1, PanelId::Count + 2, PanelId::Count + 3}));
    ASSERT_NE(r.panel(PanelId::GuyWire), nullptr);
    EXPECT_EQ(r.panel(PanelId::GuyWire), &r.group(first)->panels[1]);
}

struct RefusedCase {
    const char* name;
    std::vector<int> before;   // the panels of a group registered first
    std::vector<int> ids;      // the group refused
    int next;                  // the id the next panel is handed
};

class GroupRegistryRefuses : public testing::TestWithParam<RefusedCase> {};

TEST_P(GroupRegistryRefuses, AnIdAnotherPanelHasAndLeavesTheRegistryAsItWas) {
    GroupRegistry r;
    r.add(groupWithPanels(GetParam().before));
    EXPECT_THROW(r.add(groupWithPanels(GetParam().ids)), std::invalid_argument);
    ASSERT_EQ(r.groups().size(), 1u);
    // The next group gets what it would have got had the refused one never come.
    const int slot = r.add(groupWithPanels({-1}));
    EXPECT_EQ(slot, 1);
    EXPECT_EQ(idsOf(r, slot), std::vector<int>{GetParam().next});
}

INSTANTIATE_TEST_SUITE_P(
    Ids, GroupRegistryRefuses,
    testing::Values(
        RefusedCase{"a fixed id another group kept", {PanelId::GuyWire}, {-1, PanelId::GuyWire}, PanelId::Count},
        RefusedCase{"an id handed out before", {-1}, {PanelId::Count}, PanelId::Count + 1},
        RefusedCase{"the same id twice in one group", {}, {PanelId::Duct, PanelId::Duct}, PanelId::Count},
        RefusedCase{"an id beyond shzp", {}, {kPanelSlots}, PanelId::Count}),
    [](const testing::TestParamInfo<RefusedCase>& info) {
        std::string name = info.param.name;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

TEST(GroupRegistryTest, RefusesAGroupWhosePanelsPassTheLastSlot) {
    GroupRegistry r;
    r.add(groupWithPanels(std::vector<int>(std::size_t(kPanelSlots - PanelId::Count - 1), -1)));
    EXPECT_THROW(r.add(groupWithPanels({-1, -1})), std::length_error);
    EXPECT_EQ(r.groups().size(), 1u);
    EXPECT_EQ(idsOf(r, r.add(groupWithPanels({-1}))), std::vector<int>{kPanelSlots - 1});
}

}  // namespace
