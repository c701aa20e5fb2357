// The descriptors of the editor's own groups: select, points, edit and trim.
#pragma once

#include "editing/group_descriptor.h"

GroupDescriptor SelectGroupDescriptor();
GroupDescriptor PointsGroupDescriptor();
GroupDescriptor EditGroupDescriptor();
GroupDescriptor TrimGroupDescriptor();
