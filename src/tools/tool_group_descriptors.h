// The descriptors of the drawing tools' groups: lines, circles, curves, dimensions, text,
// quick drawing and roads.
#pragma once

#include "editing/group_descriptor.h"

struct CurvesState;
struct QuickDrawToolState;
struct TextState;

GroupDescriptor LinesGroupDescriptor();
GroupDescriptor CirclesGroupDescriptor();
// Its resize panel "字、线放缩" shzp(PanelId::Resize) is bound to `state`'s.
GroupDescriptor CurvesGroupDescriptor(CurvesState& state);
GroupDescriptor DimensionsGroupDescriptor();
// Its text-file panel "文本文件" shzp(PanelId::TextFile), numbering panel "设定编号"
// shzp(PanelId::NumberNext), style panel "文字设置" shzp(PanelId::TextSettings) and find
// panel "查找替换" shzp(PanelId::FindText) are bound to `state`'s.
GroupDescriptor TextGroupDescriptor(TextState& state);
// Its guy-wire panel "拉线" shzp(PanelId::GuyWire), circle-treatment panel "圆处理"
// shzp(PanelId::CircleTreatment) and duct panel "梅花管道参数设置" shzp(PanelId::Duct) are
// bound to `state`'s.
GroupDescriptor QuickDrawGroupDescriptor(QuickDrawToolState& state);
// The roads have no item in the 绘图 menu.
GroupDescriptor RoadsGroupDescriptor();
