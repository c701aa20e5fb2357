// The tool groups of Zarn in palette order, each described in its own library, followed by
// the groups added beside them.
#pragma once

#include "editing/group_descriptor.h"

#include <vector>

GroupRegistry ZarnGroups(std::vector<GroupDescriptor> added = {});
