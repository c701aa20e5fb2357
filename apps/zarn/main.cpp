#include "common/app_paths.h"
#include "common/database.h"
#include "common/shown_probe.h"
#include "common/ui_font.h"
#include "app/editor_binding.h"
#include "shell/form1.h"
#include "common/widgets/qt_prompts.h"
#include "shell/zarn_context.h"

#include <QApplication>
#include <QDir>
#include <QFont>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    InstallShownProbe(app);
    useCjkInterfaceFont(app);
    useChineseQtTexts(app);

    const QString appDir = resolveAppDir();
    QDir().mkpath(appDir);
    QStringList problems = seedAppDir(installedDataDir(QStringLiteral(ZARN_SOURCE_DATA_DIR)), appDir);
    problems += ensureDatabases(appDir);

    ZarnContext context(appDir);
    QtPrompts prompts;
    Form1 window(context, prompts);
    prompts.setParent(&window);
    // One box for all of them: a folder that could not be filled would otherwise ask for a
    // click per file.
    if (!problems.isEmpty()) prompts.showMessage(StartupProblemsText(problems), QStringLiteral("安装文件"));
    window.Form1_Initialize();
    // Parented to the window: connects the canvas, the palette and the panels to the editor.
    new EditorBinding(window, context, prompts);
    window.Form1_Load();
    window.show();
    return app.exec();
}
