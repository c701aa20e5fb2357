#include "app/zarn_program.h"
#include "common/app_paths.h"
#include "common/database.h"
#include "common/gbk.h"
#include "common/page_memory.h"
#include "common/shown_probe.h"
#include "common/ui_font.h"
#include "common/widgets/qt_prompts.h"
#include "model/page_store.h"

#include <QApplication>
#include <QDir>
#include <QThread>

#include <future>

int main(int argc, char** argv) {
    const std::jthread heapMapping = ReserveStartHeap(std::size_t(8) << 20);
    StartAhead ahead;
    ahead.FontConfig = LoadFontConfigAhead();
    // The program folder is filled from the shipped data while Qt starts: neither needs the
    // other, and walking both trees takes a few milliseconds of every start. Nothing reads
    // the folder before the seeding is waited for below but the claim of its page folder,
    // which holds no shipped file.
    const QString appDir = resolveAppDir();
    const QString dataDir = installedDataDir(QStringLiteral(ZARN_SOURCE_DATA_DIR));
    // Qt takes the first thread that makes a QObject for its main thread, and the seeding
    // makes QFiles when it copies: this thread must be known to Qt before the seeding starts.
    QThread::currentThread();
    // The page folder's lock is written through to the disk, twice when a copy that ended
    // without giving its lock back left it there: a disk busy with other work makes that
    // longer than building the window, so the claim begins before Qt starts, and the load
    // takes it. The lock needs nothing of the application (it names the process as the
    // system does).
    ahead.PageClaim = std::async(std::launch::async, [appDir] { return ClaimPageFolder(appDir); });
    std::future<QStringList> seeding = std::async(std::launch::async, [&appDir, &dataDir, &ahead] {
        QDir().mkpath(appDir);
        QStringList problems = seedAppDir(dataDir, appDir);
        // The settings files the window reads are GBK: their converter is loaded here too, and
        // the tool tables, which the window only holds, are read from the seeded folder.
        LoadGbkConverter();
        ahead.ToolProblems = LoadToolTables(appDir, ahead.Tools.emplace());
        return problems;
    });

    QApplication app(argc, argv);
    InstallShownProbe(app);
    QStringList problems = seeding.get();
    // The icons are read from the seeded folder while the rest of the start goes on.
    ahead.Icons = IconsReadAhead(appDir, ahead.Tools ? &*ahead.Tools : nullptr);
    useCjkInterfaceFont(app);
    useChineseQtTexts(app);
    problems += ensureDatabases(appDir);

    QtPrompts prompts;
    const ZarnProgram zarn = StartZarn(appDir, prompts, [&](Form1& window) {
        prompts.setParent(&window);
        // One box for all of them: a folder that could not be filled would otherwise ask for a
        // click per file.
        if (!problems.isEmpty()) prompts.showMessage(StartupProblemsText(problems), QStringLiteral("安装文件"));
    }, std::move(ahead));
    zarn.window->show();
    return app.exec();
}
