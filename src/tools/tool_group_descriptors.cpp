#include "tools/tool_group_descriptors.h"

namespace {

// A group whose 绘图 item is named as its button.
GroupDescriptor namedInMenu(const QString& tip, const QString& icon) { return PaletteGroup(tip, icon, tip); }

}  // namespace

GroupDescriptor LinesGroupDescriptor() { return namedInMenu(QStringLiteral("缆线处理"), QStringLiteral("tg02.png")); }
GroupDescriptor CirclesGroupDescriptor() { return namedInMenu(QStringLiteral("画圆、弧、椭圆"), QStringLiteral("tg03.png")); }
GroupDescriptor CurvesGroupDescriptor() { return namedInMenu(QStringLiteral("画曲线"), QStringLiteral("tg04.png")); }
GroupDescriptor DimensionsGroupDescriptor() { return namedInMenu(QStringLiteral("标注"), QStringLiteral("tg07.png")); }
GroupDescriptor TextGroupDescriptor() { return namedInMenu(QStringLiteral("文本处理"), QStringLiteral("tg08.png")); }
GroupDescriptor QuickDrawGroupDescriptor() { return namedInMenu(QStringLiteral("快速绘制"), QStringLiteral("tg11.png")); }

GroupDescriptor RoadsGroupDescriptor() { return PaletteGroup(QStringLiteral("绘制道路"), QStringLiteral("tg12.png")); }
