// The descriptors of the drawing tools' groups: lines, circles, curves, dimensions, text,
// quick drawing and roads.
#pragma once

#include "editing/group_descriptor.h"

GroupDescriptor LinesGroupDescriptor();
GroupDescriptor CirclesGroupDescriptor();
GroupDescriptor CurvesGroupDescriptor();
GroupDescriptor DimensionsGroupDescriptor();
GroupDescriptor TextGroupDescriptor();
GroupDescriptor QuickDrawGroupDescriptor();
// The roads have no item in the 绘图 menu.
GroupDescriptor RoadsGroupDescriptor();
