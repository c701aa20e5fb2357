// What both companion programs do before their window: the drawing path from the arguments,
// the seeded program folder and the opened companion database, with real boxes or, for
// unattended runs (ZARN_COMPANION_AUTORUN=1), messages on standard error.
#pragma once

#include "common/database.h"
#include "common/drawing_read_ahead.h"
#include "common/widgets/qt_prompts.h"
#include "companions/companion_base.h"
#include "companions/companion_prompts.h"

#include <QStringList>
#include <future>
#include <memory>
#include <thread>

struct CompanionStart {
    CompanionContext ctx;
    std::unique_ptr<DatabaseConnection> db;
    bool autorun = false;
    StderrPrompts quiet;
    QtPrompts boxes;

    CompanionStart() = default;
    CompanionStart(const CompanionStart&) = delete;   // ctx.Ui points into this object
    CompanionStart& operator=(const CompanionStart&) = delete;
};

// The work of a start that needs no application object, begun on threads of its own before Qt
// starts: fontconfig's configuration and caches, the program folder checked and seeded file
// by file, and, when asked, the drawing read a few pages ahead of its take-off.
struct CompanionAhead {
    QStringList arguments;   // the program's own, after its name, as main was given them
    QString installedData;
    QString appDir;
    std::future<QStringList> seeded;   // seedAppDir's problems
    std::unique_ptr<PlotPagesAhead> drawing;
    std::jthread fontConfig;
};
enum class DrawingAhead { Read, NotRead };
CompanionAhead StartCompanionAhead(int argc, char** argv, const QString& compiledData, DrawingAhead drawing);

// False when the database cannot be opened; the message has then been shown.
bool StartCompanion(CompanionStart& start, const QStringList& arguments, const QString& installedData);
// The same taking what ahead began, when it was begun on these arguments; ahead.drawing is
// left to the caller.
bool StartCompanion(CompanionStart& start, const QStringList& arguments, CompanionAhead& ahead);
