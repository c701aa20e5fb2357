// The tool groups of Zarn in palette order, each described in its own library, followed by
// any group registered beside them (GroupRegistration).
#pragma once

#include "editing/group_descriptor.h"

GroupRegistry ZarnGroups();
