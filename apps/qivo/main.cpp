#include "common/app_paths.h"
#include "common/shown_probe.h"
#include "common/ui_font.h"
#include "companions/companion_start.h"
#include "companions/viewer/viewer_window.h"

#include <QApplication>

#include <utility>

int main(int argc, char** argv) {
    // Started without a drawing path there is nothing to show.
    if (argc < 2) return 0;
    // fontconfig's load, the program folder's check and the drawing's read run while Qt
    // starts, instead of one after the other.
    CompanionAhead ahead =
        StartCompanionAhead(argc, argv, QStringLiteral(ZARN_SOURCE_DATA_DIR), DrawingAhead::Read);
    QApplication app(argc, argv);
    InstallShownProbe(app);
    useCjkInterfaceFont(app);
    useChineseQtTexts(app);
    return runQivo(app.arguments().mid(1), std::move(ahead));
}
