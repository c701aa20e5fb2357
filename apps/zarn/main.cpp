#include "app/zarn_program.h"
#include "common/app_paths.h"
#include "common/database.h"
#include "common/shown_probe.h"
#include "common/ui_font.h"
#include "common/widgets/qt_prompts.h"

#include <QApplication>
#include <QDir>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    InstallShownProbe(app);
    useCjkInterfaceFont(app);
    useChineseQtTexts(app);

    const QString appDir = resolveAppDir();
    QDir().mkpath(appDir);
    QStringList problems = seedAppDir(installedDataDir(QStringLiteral(ZARN_SOURCE_DATA_DIR)), appDir);
    problems += ensureDatabases(appDir);

    QtPrompts prompts;
    const ZarnProgram zarn = StartZarn(appDir, prompts, [&](Form1& window) {
        prompts.setParent(&window);
        // One box for all of them: a folder that could not be filled would otherwise ask for a
        // click per file.
        if (!problems.isEmpty()) prompts.showMessage(StartupProblemsText(problems), QStringLiteral("安装文件"));
    });
    zarn.window->show();
    return app.exec();
}
