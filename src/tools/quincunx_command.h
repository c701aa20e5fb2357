// "绘制梅花管道": the OK of the duct panel shzp(PanelId::Duct) builds the circles and hands them to the
// copy tool of the select group (sub-tool 4), with which each click places one duct.
#pragma once

#include "editing/editor_context.h"
#include "tools/quincunx_duct.h"

// False after the message when the diameter is refused; the accepted diameter is returned
// in `diameter` for the panel's box.
bool StartQuincunxDuct(EditorContext& cx, const QuincunxRequest& req, int& diameter);
