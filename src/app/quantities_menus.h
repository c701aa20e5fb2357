// The quantities tool's link to the main window: where the program folder, the material
// library and the print set-up's paper are, and the two pop-up menus the tool opens at the
// pointer, "移位处理" (cd_ywcl) and "模板材料处理" (cd_mbclcl), whose items run on the page as
// one undo step each.
#pragma once

#include "editing/editor_context.h"
#include "quantities/quantities_state.h"

#include <functional>

class Form1;
struct ZarnContext;

void ConnectQuantitiesTool(Form1& window, ZarnContext& zarn, EditorContext& cx, QuantitiesState& qs,
                           std::function<void()> show);
