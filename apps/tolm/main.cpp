#include "common/app_paths.h"
#include "common/shown_probe.h"
#include "common/ui_font.h"
#include "companions/companion_start.h"
#include "companions/poletable/pole_window.h"

#include <QApplication>

#include <utility>

int main(int argc, char** argv) {
    // Started without a drawing path there is nothing to show.
    if (argc < 2) return 0;
    // fontconfig's load and the program folder's check run while Qt starts, instead of one
    // after the other.
    CompanionAhead ahead =
        StartCompanionAhead(argc, argv, QStringLiteral(ZARN_SOURCE_DATA_DIR), DrawingAhead::NotRead);
    QApplication app(argc, argv);
    InstallShownProbe(app);
    useCjkInterfaceFont(app);
    useChineseQtTexts(app);
    return runTolm(app.arguments().mid(1), std::move(ahead));
}
