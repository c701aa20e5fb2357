/*
 * Lists the descriptors of the built-in tool groups in a fixed order and hands them, with the
 * caller's added groups, to MadeGroups for the registry. Four descriptors take a part of the
 * states, so the states must exist before this call and outlive the registry.
 */
#include "app/zarn_groups.h"

#include "app/tool_groups.h"

#include "editing/editing_group_descriptors.h"
#include "quantities/quantities_group_descriptor.h"
#include "templates/templates_group_descriptor.h"
#include "tools/tool_group_descriptors.h"

#include <utility>
#include <vector>

GroupRegistry ZarnGroups(ToolGroupStates& states, std::vector<GroupDescriptor> added) {
    // In the order of ToolGroupId, the palette's slots the tool-group table fills.
    std::vector<GroupDescriptor> groups;
    groups.push_back(SelectGroupDescriptor());
    groups.push_back(PointsGroupDescriptor());
    groups.push_back(LinesGroupDescriptor());
    groups.push_back(CirclesGroupDescriptor());
    groups.push_back(CurvesGroupDescriptor(states.curves));
    groups.push_back(EditGroupDescriptor());
    groups.push_back(TrimGroupDescriptor());
    groups.push_back(DimensionsGroupDescriptor());
    groups.push_back(TextGroupDescriptor(states.text));
    groups.push_back(TemplatesGroupDescriptor());
    groups.push_back(QuantitiesGroupDescriptor(states.quantities));
    groups.push_back(QuickDrawGroupDescriptor(states.quickDraw));
    groups.push_back(RoadsGroupDescriptor());
    // Roads stands at index 12 counting from 0, so a group added after the built-in ones shifts
    // none of their slots.
    return MadeGroups(std::move(groups), std::move(added));
}
