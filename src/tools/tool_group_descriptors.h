// The descriptors of the drawing tools' groups: lines, circles, curves, dimensions, text,
// quick drawing and roads.
#pragma once

#include "editing/group_descriptor.h"

struct QuickDrawToolState;

GroupDescriptor LinesGroupDescriptor();
GroupDescriptor CirclesGroupDescriptor();
GroupDescriptor CurvesGroupDescriptor();
GroupDescriptor DimensionsGroupDescriptor();
GroupDescriptor TextGroupDescriptor();
// Its guy-wire panel "拉线" shzp(PanelId::GuyWire) is bound to `state`'s.
GroupDescriptor QuickDrawGroupDescriptor(QuickDrawToolState& state);
// The roads have no item in the 绘图 menu.
GroupDescriptor RoadsGroupDescriptor();
