#include "companions/companion_start.h"

#include "common/app_paths.h"
#include "common/ui_font.h"

#include <QThread>

#include <utility>

namespace {

bool finishStart(CompanionStart& start, QStringList seedProblems) {
    CompanionContext& ctx = start.ctx;
    start.autorun = qEnvironmentVariableIntValue("ZARN_COMPANION_AUTORUN") == 1;
    ctx.Ui = start.autorun ? static_cast<Prompts*>(&start.quiet) : &start.boxes;
    const QStringList problems = finishCompanionFolders(ctx, std::move(seedProblems));
    if (!problems.isEmpty()) ctx.Ui->showMessage(StartupProblemsText(problems), QStringLiteral("提示"), Icon::Warning);
    start.db = openCompanionDatabase(ctx.AppDir, *ctx.Ui);
    return start.db != nullptr;
}

}  // namespace

CompanionAhead StartCompanionAhead(int argc, char** argv, const QString& compiledData, DrawingAhead drawing) {
    // Qt takes the first thread that asks for its thread data (a QFile made on it is enough)
    // for the main thread: this one asks before any other thread starts.
    QThread::currentThread();
    CompanionAhead ahead;
    ahead.fontConfig = LoadFontConfigAhead();
    for (int i = 1; i < argc; ++i) ahead.arguments << QString::fromLocal8Bit(argv[i]);
    ahead.installedData = installedDataDir(compiledData);
    ahead.appDir = resolveAppDir();
    ahead.seeded = std::async(std::launch::async, seedAppDir, ahead.installedData, ahead.appDir);
    if (drawing == DrawingAhead::Read && !ahead.arguments.isEmpty())
        ahead.drawing = std::make_unique<PlotPagesAhead>(joinDrawingPath(ahead.arguments));
    return ahead;
}

bool StartCompanion(CompanionStart& start, const QStringList& arguments, const QString& installedData) {
    CompanionContext& ctx = start.ctx;
    ctx.AppDir = resolveAppDir();
    ctx.DrawingPath = joinDrawingPath(arguments);
    return finishStart(start, seedAppDir(installedData, ctx.AppDir));
}

bool StartCompanion(CompanionStart& start, const QStringList& arguments, CompanionAhead& ahead) {
    CompanionContext& ctx = start.ctx;
    ctx.AppDir = resolveAppDir();
    ctx.DrawingPath = joinDrawingPath(arguments);
    // The program folder does not depend on the application object; should it differ all the
    // same, the seeding is done again where this start looks.
    const bool seededAhead = ahead.seeded.valid() && ctx.AppDir == ahead.appDir;
    QStringList seedProblems = ahead.seeded.valid() ? ahead.seeded.get() : QStringList();
    if (!seededAhead) seedProblems = seedAppDir(ahead.installedData, ctx.AppDir);
    return finishStart(start, std::move(seedProblems));
}
