// The tool groups of Zarn in palette order, each described in its own library, followed by
// the groups added beside them.
#pragma once

#include "editing/group_descriptor.h"

#include <vector>

struct ToolGroupStates;

// The groups' panels are bound to their state in `states`.
GroupRegistry ZarnGroups(ToolGroupStates& states, std::vector<GroupDescriptor> added = {});
