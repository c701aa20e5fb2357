#include "common/app_paths.h"
#include "common/database.h"
#include "common/ui_font.h"
#include "editing/canvas_controller.h"
#include "shell/form1.h"
#include "common/widgets/qt_prompts.h"
#include "shell/zarn_context.h"

#include <QApplication>
#include <QDir>
#include <QFont>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    useCjkInterfaceFont(app);

    const QString appDir = resolveAppDir();
    QDir().mkpath(appDir);
    QStringList problems = seedAppDir(installedDataDir(QStringLiteral(ZARN_SOURCE_DATA_DIR)), appDir);
    problems += ensureDatabases(appDir);

    ZarnContext context(appDir);
    QtPrompts prompts;
    Form1 window(context, prompts);
    prompts.setParent(&window);
    for (const QString& p : problems) prompts.showMessage(p, QStringLiteral("安装文件"));
    window.Form1_Initialize();
    window.Form1_Load();
    // Parented to the window: connects the canvas and the tool palette to the editor.
    new CanvasController(window, context, prompts);
    window.show();
    return app.exec();
}
