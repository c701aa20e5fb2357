#include "common/app_paths.h"
#include "common/database.h"
#include "shell/form1.h"
#include "shell/qt_prompts.h"
#include "shell/zarn_context.h"

#include <QApplication>
#include <QDir>
#include <QFont>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QFont::insertSubstitutions(QStringLiteral("宋体"), {QStringLiteral("Noto Serif CJK SC")});
    QFont::insertSubstitutions(QStringLiteral("新宋体"), {QStringLiteral("Noto Serif CJK SC")});
    QFont::insertSubstitutions(QStringLiteral("黑体"), {QStringLiteral("Noto Sans CJK SC")});
    QFont::insertSubstitutions(QStringLiteral("仿宋"), {QStringLiteral("AR PL UKai CN"), QStringLiteral("Noto Serif CJK SC")});
    QFont::insertSubstitutions(QStringLiteral("楷体"), {QStringLiteral("AR PL UKai CN"), QStringLiteral("Noto Serif CJK SC")});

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
    window.show();
    return app.exec();
}
