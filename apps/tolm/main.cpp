#include "common/app_paths.h"
#include "common/shown_probe.h"
#include "common/ui_font.h"
#include "companions/poletable/pole_window.h"

#include <QApplication>

#include <thread>
#include <utility>

int main(int argc, char** argv) {
    // Started without a drawing path there is nothing to show.
    if (argc < 2) return 0;
    // fontconfig reads its configuration and font caches while Qt starts and the drawing's
    // database opens, instead of inside the window's first text.
    std::jthread fontConfig = LoadFontConfigAhead();
    QApplication app(argc, argv);
    InstallShownProbe(app);
    useCjkInterfaceFont(app);
    useChineseQtTexts(app);
    return runTolm(app.arguments().mid(1), installedDataDir(QStringLiteral(ZARN_SOURCE_DATA_DIR)),
                   std::move(fontConfig));
}
