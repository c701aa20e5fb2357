#include "editing/editing_group_descriptors.h"

GroupDescriptor SelectGroupDescriptor() {
    GroupDescriptor d;
    d.tip = QStringLiteral("选择处理");
    d.icon = QStringLiteral("tg00.png");
    d.menuEntry = QStringLiteral("选择");
    return d;
}

GroupDescriptor PointsGroupDescriptor() {
    GroupDescriptor d;
    d.tip = d.menuEntry = QStringLiteral("画点和点处理");
    d.icon = QStringLiteral("tg01.png");
    return d;
}

GroupDescriptor EditGroupDescriptor() {
    GroupDescriptor d;
    d.tip = d.menuEntry = QStringLiteral("编辑元素");
    d.icon = QStringLiteral("tg05.png");
    return d;
}

GroupDescriptor TrimGroupDescriptor() {
    GroupDescriptor d;
    d.tip = d.menuEntry = QStringLiteral("修剪元素");
    d.icon = QStringLiteral("tg06.png");
    return d;
}
