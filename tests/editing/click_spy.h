// What a tool's click finds when it runs: the test puts this in place of a group's click to
// see where the values typed into the coordinate panel went.
#pragma once

#include "editing/editing_state.h"
#include "editing/editor_context.h"

struct ClickSeen {
    int calls = 0;
    WorldPoint t0, t1, t7, t8, t13;
    int phase = -1;
    double turnAngle = 0;
    bool snapStartPending = true;
};

inline void SpyOnClick(ToolGroupHandlers& group, ClickSeen& seen) {
    group.click = [&seen](EditorContext& c) {
        ++seen.calls;
        seen.t0 = c.ed.track(0);
        seen.t1 = c.ed.track(1);
        seen.t7 = c.ed.track(7);
        seen.t8 = c.ed.track(8);
        seen.t13 = c.ed.track(13);
        seen.phase = c.ed.DragPhase;
        seen.turnAngle = c.ed.TurnAngle;
        seen.snapStartPending = c.ed.SnapStartPending;
    };
}
