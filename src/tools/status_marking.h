// Quick-drawing sub-tool 9: the construction status of what the user clicks. A drawn part
// (a line, circle or box, such as a route pole's circle) and the parts beside it in its
// group change their look; a whole template picked by its head changes its look, its
// status code and its material list. "拆除" on a part leaves a red cross beside it, and a
// click on a cross takes it away. Every click is one undoable change.
#pragma once

#include "editing/editor_context.h"
#include "editing/transform_state.h"
#include "tools/status_tags.h"

// The click at the cursor (TrackSlot::Cursor) with the status shown in Combo18. A removal
// mark goes at the mouse unless it is within 100 units of removalAnchor on an axis, so that
// marks of one stretch line up; the anchor follows the mark.
void ConstructionStatusClick(EditorContext& cx, TransformState& ts, const QString& status,
                             const StatusTagRules& rules, WorldPoint& removalAnchor);

// The looks alone, as the click gives them to a part of a run or to a template member.
void ApplyPartLook(ElementRecord& r, StatusWord s);
