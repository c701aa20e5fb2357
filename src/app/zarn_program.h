// The one place that puts Zarn together: the context, the main window on the given prompts
// and the editor bound to the window, in the order the window's start-up needs. The
// program's main() and the window tests both start Zarn here, so the tests drive the program
// the users run.
#pragma once

#include "window/form1.h"
#include "window/zarn_context.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class EditorBinding;
class Prompts;

struct ZarnProgram {
    // Declared in this order so that the window goes before the context it works on.
    std::unique_ptr<ZarnContext> context;
    std::unique_ptr<Form1> window;
    EditorBinding* editor = nullptr;   // owned by the window
};

// Builds Zarn on the program folder appDir and loads it (not shown). beforeInitialize runs
// once the window exists and before Form1_Initialize: the place for start-up messages and
// for the hooks the initialisation already uses. ahead is what the program's main began before
// Qt was up (the icons read ahead by IconsReadAhead, fontconfig's load); tests start without.
// addedGroups stand on the palette after the program's own tool groups.
ZarnProgram StartZarn(const QString& appDir, Prompts& prompts,
                      const std::function<void(Form1&)>& beforeInitialize = {}, StartAhead ahead = {},
                      std::vector<GroupDescriptor> addedGroups = {});
// Starts reading the icons of the program folder appDir ahead of StartZarn: the window's
// buttons' and, from tools, the strip of the tool group the start shows.
PngReadAhead IconsReadAhead(const QString& appDir, const ToolTables* tools = nullptr);
