// What quick drawing keeps of the templates it places, which its template sub-tools (the
// templates library beside it) make and read: the span template a route is laid out with,
// where the library buffer was last placed, the library choice quick template mode opens
// again and the locating points of a template being made. Quick drawing owns it
// (QuickDrawState::placing); the templates are built with a reference to it
// (TemplatesState::placing), and the panel binding is handed it, never through the
// editing state. Two groups share it, so it lives here below both.
#pragma once

#include "common/element_record.h"

#include <optional>

struct QuickPlacing {
    // The quick-drawing span template (what is being placed, PlaceBuffer, is the editing state's).
    ElementList AssemblyBuffer;
    int QuickLineMidX = 0;   // x of the middle of the span template's line
    // Where quick drawing last placed PlaceBuffer (its reference point): the finish never
    // puts another copy there. A buffer picked from the library forgets it.
    std::optional<WorldPoint> LastPlacedAt;
    // Where the library's last confirmed choice was made, for quick template mode to open it
    // again: quick drawing's set-up forgets the sub-tool, leaving quick drawing the group.
    int LastTemplateToolGroup = -1, LastTemplateSubTool = -1;
};
