#include "quantities/quantities_group_descriptor.h"

GroupDescriptor QuantitiesGroupDescriptor() {
    GroupDescriptor d;
    d.tip = d.menuEntry = QStringLiteral("工作量");
    d.icon = QStringLiteral("tg10.png");
    return d;
}
