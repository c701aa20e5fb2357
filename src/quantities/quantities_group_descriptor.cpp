#include "quantities/quantities_group_descriptor.h"

GroupDescriptor QuantitiesGroupDescriptor() {
    const QString name = QStringLiteral("工作量");
    return PaletteGroup(name, QStringLiteral("tg10.png"), name);
}
