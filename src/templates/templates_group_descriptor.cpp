#include "templates/templates_group_descriptor.h"

GroupDescriptor TemplatesGroupDescriptor() {
    GroupDescriptor d;
    d.tip = QStringLiteral("模型、模板和块");
    d.icon = QStringLiteral("tg09.png");
    return d;
}
