// The descriptor of the quantities group "工作量".
#pragma once

#include "editing/group_descriptor.h"

GroupDescriptor QuantitiesGroupDescriptor();
