/*
 * Builds the palette descriptors of four tool groups, each call returning a fresh value from
 * PaletteGroup.
 */
#include "editing/editing_group_descriptors.h"

GroupDescriptor SelectGroupDescriptor() {
    // The digits in each icon name match the group's ToolGroupId: tg00 for Select = 0, tg05 for
    // Edit = 5.
    return PaletteGroup(QStringLiteral("选择处理"), QStringLiteral("tg00.png"), QStringLiteral("选择"));
}

GroupDescriptor PointsGroupDescriptor() {
    const QString name = QStringLiteral("画点和点处理");
    return PaletteGroup(name, QStringLiteral("tg01.png"), name);
}

GroupDescriptor EditGroupDescriptor() {
    const QString name = QStringLiteral("编辑元素");
    return PaletteGroup(name, QStringLiteral("tg05.png"), name);
}

GroupDescriptor TrimGroupDescriptor() {
    const QString name = QStringLiteral("修剪元素");
    return PaletteGroup(name, QStringLiteral("tg06.png"), name);
}
