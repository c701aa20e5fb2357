/*
 * Numbers tool groups as they register: a group's slot is its index in the registry, and its
 * panels receive ids unless they bring their own. Registration has to come first, since the
 * look-ups find a group or panel only by the number that add settled. Groups are only appended, so
 * a slot stays valid.
 */
#include "editing/group_descriptor.h"

#include "editing/editor_panels.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

GroupDescriptor PaletteGroup(const QString& tip, const QString& icon, const QString& menuEntry) {
    GroupDescriptor d;
    d.tip = tip;
    d.icon = icon;
    d.menuEntry = menuEntry;
    return d;
}

GroupRegistry::GroupRegistry() : nextPanel_(PanelId::Count) {}

int GroupRegistry::add(GroupDescriptor group) {
    // Checked whole before anything is kept: a group refused leaves the registry as it was.
    std::vector<int> taken;
    for (const GroupDescriptor& g : groups_)
        for (const PanelDescriptor& p : g.panels) taken.push_back(p.id);
    for (const PanelDescriptor& p : group.panels) {
        if (p.id < 0) continue;
        if (p.id >= kPanelSlots) throw std::invalid_argument("a panel id beyond the window's panels");
        if (std::ranges::find(taken, p.id) != taken.end()) throw std::invalid_argument("a panel id another panel has");
        taken.push_back(p.id);
    }
    // Counted in a local, since the length_error below can still refuse the group. Ids already set
    // are stepped over: if next is 29 and an earlier panel set 29, this one gets 30.
    int next = nextPanel_;
    for (PanelDescriptor& p : group.panels) {
        if (p.id >= 0) continue;
        while (std::ranges::find(taken, next) != taken.end()) ++next;
        if (next >= kPanelSlots) throw std::length_error("no room for the group's panels");
        p.id = next++;
    }
    nextPanel_ = next;
    group.slot = int(groups_.size());
    groups_.push_back(std::move(group));
    return groups_.back().slot;
}

// The pointer leads into groups_, which a later add may reallocate; keep the slot, not the
// pointer.
const GroupDescriptor* GroupRegistry::group(int slot) const {
    return slot >= 0 && slot < int(groups_.size()) ? &groups_[std::size_t(slot)] : nullptr;
}

const PanelDescriptor* GroupRegistry::panel(int id) const {
    for (const GroupDescriptor& g : groups_)
        for (const PanelDescriptor& p : g.panels)
            if (p.id == id) return &p;
    return nullptr;
}

GroupRegistry MadeGroups(std::vector<GroupDescriptor> standard, std::vector<GroupDescriptor> added) {
    GroupRegistry registry;
    for (GroupDescriptor& g : standard) registry.add(std::move(g));
    for (GroupDescriptor& g : added) registry.add(std::move(g));
    return registry;
}
