#include "editing/group_descriptor.h"

#include "editing/editor_panels.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <utility>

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

namespace {

// The registrations held, by the order they were made in.
std::map<int, GroupRegistration::Maker>& heldRegistrations() {
    static std::map<int, GroupRegistration::Maker> held;
    return held;
}

}  // namespace

GroupRegistration::GroupRegistration(Maker make) {
    static int next = 0;
    key_ = next++;
    heldRegistrations().emplace(key_, std::move(make));
}

GroupRegistration::~GroupRegistration() { heldRegistrations().erase(key_); }

GroupRegistry MadeGroups(std::vector<GroupDescriptor> standard) {
    GroupRegistry registry;
    for (GroupDescriptor& g : standard) registry.add(std::move(g));
    for (const auto& [key, make] : heldRegistrations()) registry.add(make());
    return registry;
}
