// The start-up benchmark's baseline: a bare Qt main window with a menu bar and a status bar,
// as large as Zarn's (the screen's work area), timed by the same probe.
#include "common/shown_probe.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    InstallShownProbe(app);
    QMainWindow window;
    QMenu* file = window.menuBar()->addMenu(QStringLiteral("文件"));
    file->addAction(QStringLiteral("退出"), &app, &QApplication::quit);
    window.statusBar()->showMessage(QStringLiteral("就绪"));
    if (const QScreen* screen = QGuiApplication::primaryScreen()) window.setGeometry(screen->availableGeometry());
    window.show();
    return app.exec();
}
