// Everything one main window holds: the open drawing, its view, the file state, the settings
// and tool tables read at start, and what the start began ahead of the window. The main
// window creates one; tests build their own, so no state is shared between windows or tests.
#pragma once

#include "common/png_image.h"
#include "editing/group_descriptor.h"
#include "model/document.h"
#include "model/file_commands.h"
#include "model/page_store.h"
#include "model/shell_settings.h"
#include "model/tool_tables.h"
#include "paint/view.h"

#include <QString>

#include <future>
#include <optional>
#include <thread>

// What the program's start began on threads of its own before the window existed.
struct StartAhead {
    PngReadAhead Icons;        // the start's icons, read while the window is built
    std::jthread FontConfig;   // fontconfig's configuration, waited for before the first text
    // The tool tables and their problems, read while Qt starts; none when the start reads them.
    std::optional<ToolTables> Tools;
    QStringList ToolProblems;
    // The page folder, claimed while Qt starts; none when the start claims it.
    std::future<PageFolderClaim> PageClaim;
};

struct ZarnContext {
    DocumentState Doc;
    ViewState View;
    FileState Files;
    ShellSettings Settings;
    ToolTables Tools;
    StartAhead Ahead;
    // The tool groups the palette, the 绘图 menu and the groups' panels are built from.
    GroupRegistry Groups;

    explicit ZarnContext(const QString& appDir) { Files.AppDir = appDir; }
    const QString& appDir() const { return Files.AppDir; }
};
