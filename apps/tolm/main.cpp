#include "common/app_paths.h"
#include "common/shown_probe.h"
#include "common/ui_font.h"
#include "companions/poletable/pole_window.h"

#include <QApplication>

int main(int argc, char** argv) {
    // Started without a drawing path there is nothing to show.
    if (argc < 2) return 0;
    QApplication app(argc, argv);
    InstallShownProbe(app);
    useCjkInterfaceFont(app);
    useChineseQtTexts(app);
    return runTolm(app.arguments().mid(1), installedDataDir(QStringLiteral(ZARN_SOURCE_DATA_DIR)));
}
