// The descriptor of the templates' group "模型、模板和块", which has no item in the 绘图 menu.
#pragma once

#include "editing/group_descriptor.h"

GroupDescriptor TemplatesGroupDescriptor();
