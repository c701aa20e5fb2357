/*
 * Builds the templates' palette group from its caption and icon file.
 */
#include "templates/templates_group_descriptor.h"

GroupDescriptor TemplatesGroupDescriptor() {
    return PaletteGroup(QStringLiteral("模型、模板和块"), QStringLiteral("tg09.png"));
}
