#include "app/zarn_program.h"

#include "app/editor_binding.h"
#include "app/tool_groups.h"
#include "app/zarn_groups.h"
#include "common/app_paths.h"
#include "editing/editing_codes.h"

#include <future>
#include <memory>
#include <utility>

PngReadAhead IconsReadAhead(const QString& appDir, const ToolTables* tools) {
    QStringList start = Form1::StartIcons();
    if (tools) start << tools->ToolIconFiles[std::size_t(kHomeToolGroup)];
    // The folder's other pictures, the other groups' strips among them, are not shown at the
    // start: decoded here they would only take processor time from the start's own work.
    return PngReadAhead(resolveShippedPath(appDir, QStringLiteral("图标")), start, PngReadAhead::Others::Left);
}

ZarnProgram StartZarn(const QString& appDir, Prompts& prompts, const std::function<void(Form1&)>& beforeInitialize,
                      StartAhead ahead, std::vector<GroupDescriptor> addedGroups) {
    ZarnProgram program;
    program.context = std::make_unique<ZarnContext>(appDir);
    program.context->Ahead = std::move(ahead);
    // The groups' states come first: the descriptors bind their panels to them, and the
    // window builds some of those panels with itself. The editor's binding owns them.
    auto groups = std::make_unique<ToolGroupStates>(program.context->Settings);
    program.context->Groups = ZarnGroups(*groups, std::move(addedGroups));
    // Claiming the page folder writes its lock file through to the disk: that goes on while the
    // window is built, which needs nothing of the folder before the load, unless it was begun
    // earlier still.
    std::future<PageFolderClaim> claim = program.context->Ahead.PageClaim.valid()
                                             ? std::move(program.context->Ahead.PageClaim)
                                             : std::async(std::launch::async, [appDir] { return ClaimPageFolder(appDir); });
    program.window = std::make_unique<Form1>(*program.context, prompts);
    Form1& window = *program.window;
    window.claimPageFolderAhead(std::move(claim));
    if (beforeInitialize) beforeInitialize(window);
    window.Form1_Initialize();
    // The editor starts from the settings the initialisation read and must be attached before
    // the load; parented to the window, it connects the canvas, the palette and the panels.
    program.editor = new EditorBinding(window, *program.context, prompts, std::move(groups));
    window.Form1_Load();
    // Icons asked for later are read from their files, as they then are.
    program.context->Ahead.Icons.finish();
    return program;
}
