// The descriptor of the quantities group "工作量".
#pragma once

#include "editing/group_descriptor.h"

struct QuantitiesState;

// Its model panel "查找替换模板中的型号 " shzp(PanelId::ModelTexts) is bound to `state`'s.
GroupDescriptor QuantitiesGroupDescriptor(QuantitiesState& state);
