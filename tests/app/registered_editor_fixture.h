// The headless editor with every tool group and the core keys registered as the program
// registers them: the fixture of tests that exercise groups through the palette, the
// dispatcher and the commit.
#pragma once

#include "app/tool_groups.h"
#include "editing/canvas_keys.h"
#include "editing_fixture.h"

struct RegisteredEditorFixture : EditorFixture {
    ShellSettings settings;
    ToolGroupStates states{settings};
    RegisteredEditorFixture() {
        InstallToolGroups(cx, states);
        InstallCoreKeys(cx);
    }
};
