#include "companions/companion_start.h"

#include "common/app_paths.h"

bool StartCompanion(CompanionStart& start, const QStringList& arguments, const QString& installedData) {
    CompanionContext& ctx = start.ctx;
    ctx.AppDir = resolveAppDir();
    ctx.DrawingPath = joinDrawingPath(arguments);
    start.autorun = qEnvironmentVariableIntValue("ZARN_COMPANION_AUTORUN") == 1;
    ctx.Ui = start.autorun ? static_cast<Prompts*>(&start.quiet) : &start.boxes;
    const QStringList problems = prepareCompanionFolders(ctx, installedData);
    if (!problems.isEmpty()) ctx.Ui->showMessage(StartupProblemsText(problems), QStringLiteral("提示"), Icon::Warning);
    start.db = openCompanionDatabase(ctx.AppDir, *ctx.Ui);
    return start.db != nullptr;
}
