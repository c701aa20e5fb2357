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
    if (nextPanel_ + int(group.panels.size()) > kPanelSlots) throw std::length_error("no room for the group's panels");
    group.slot = int(groups_.size());
    for (PanelDescriptor& p : group.panels) p.id = nextPanel_++;
    groups_.push_back(std::move(group));
    return groups_.back().slot;
}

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
