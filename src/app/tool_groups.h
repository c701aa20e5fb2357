// The one table of tool groups: each group's handlers, registered by one line each. A new
// group brings its own files, a member here if it keeps state of its own, and its line in
// InstallToolGroups.
#pragma once

#include "editing/editor_context.h"
#include "templates/templates_state.h"
#include "tools/lines_state.h"

// State the tool groups keep beside the editing state, one per main window.
struct ToolGroupStates {
    LinesState lines;
    TemplatesState templates;   // the library panels the tools open and the window's library commands
};

void InstallToolGroups(EditorContext& cx, ToolGroupStates& states);
