// Starting Zarn, Qivo and Tolm, from the birth of the process to its window mapped by the X
// server, next to a bare Qt main window with a menu bar and a status bar started the same way:
// all are child processes on the X server this benchmark runs under (xvfb-run), run in turns,
// and each ends itself the moment its first window is exposed (ZARN_EXIT_WHEN_SHOWN), so each
// is timed from start to mapped alike. The programs run in a program folder that an untimed
// first start of Zarn has already filled, as every start but the first finds it; Zarn starts
// on its empty page, the companions on a saved drawing of 2,000 records, as Zarn's buttons
// start them.
#include "bench_support.h"
#include "model/file_commands.h"
#include "model/page_store.h"
#include "model/recent_files.h"
#include "model/shell_settings.h"
#include "page_door.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <chrono>

namespace {

// Processor seconds of the children this process has waited for, every thread counted.
double childrenProcessorSeconds() {
    rusage u{};
    getrusage(RUSAGE_CHILDREN, &u);
    const auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) * 1e-6; };
    return seconds(u.ru_utime) + seconds(u.ru_stime);
}

// Seconds from starting program to its "shown"; 0 when it never showed a window. The processor
// seconds the started program took go to timedProcessorSeconds: what this process spent
// waiting is no figure of a start.
double startToShown(const QString& program, const QStringList& args, const QProcessEnvironment& env) {
    const double processorBefore = childrenProcessorSeconds();
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProgram(program);
    p.setArguments(args);
    bool shown = false;
    const auto start = std::chrono::steady_clock::now();
    p.start();
    if (p.waitForFinished(60000)) shown = p.readAllStandardOutput().contains("shown");
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!shown) {
        p.kill();
        p.waitForFinished();
        std::fprintf(stderr, "%s showed no window\n", qPrintable(program));
        return 0;
    }
    timedProcessorSeconds() += childrenProcessorSeconds() - processorBefore;
    return seconds;
}

// The program folder filled by a first start of Zarn, and a drawing of 2,000 records saved
// in it, shared by the three benchmarks.
struct Folder {
    QTemporaryDir home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    QString drawing;
    bool ready = false;

    Folder() {
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));   // the X server's own platform
        env.insert(QStringLiteral("ZARN_EXIT_WHEN_SHOWN"), QStringLiteral("1"));
        env.insert(QStringLiteral("ZARN_HOME"), home.path());
        env.insert(QStringLiteral("ZARN_CONFIG_DIR"), home.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("ZARN_DATA"), QString::fromUtf8(ZARN_SOURCE_DATA_DIR));
        if (qEnvironmentVariableIsEmpty("DISPLAY")) return;
        if (startToShown(QStringLiteral(ZARN_EXECUTABLE), {}, env) <= 0) return;
        // Saving makes the drawing the recent one, which Zarn would then open at every start and,
        // for its records too short to draw, greet with a box that the probe takes for the
        // window: Zarn keeps the recent list its first start wrote and starts on an empty page.
        const QString recent = RecentListPath(home.path());
        QFile recentFile(recent);
        const QByteArray recentBefore = recentFile.open(QIODevice::ReadOnly) ? recentFile.readAll() : QByteArray();
        recentFile.close();
        ready = saveDrawing() && WriteSettingsFile(recent, recentBefore);
    }
    bool saveDrawing() {
        DocumentState doc;
        FileState files;
        SilentPrompts prompts;
        FileCommandView view;
        FileSession session{doc, files, prompts, view};
        files.AppDir = home.path();
        const PageFolderClaim claim = ClaimPageFolder(home.path());
        doc.PageFolder = claim.folder;
        drawing = home.filePath(QStringLiteral("线路.tz"));
        TestPageRecords(doc).clear();
        for (int i = 1; i <= 2000; ++i) TestPageRecords(doc).append(benchRecord(i));
        doc.PageCounts[0] = doc.PageElements.Count;
        files.FileToOpen = drawing;
        files.Recent.CurrentFile = drawing;
        int result = 0;
        SAVE_FILL(session, result);
        return result != kSaveFailed && QFile::exists(drawing);
    }
};

void startAgainstBare(benchmark::State& state, Folder& f, const char* name, const QString& program, const QStringList& args, double aim) {
    if (!f.ready) {
        state.SkipWithError("run under an X server (xvfb-run -a), with Zarn built");
        return;
    }
    const QString bare = QStringLiteral(BARE_WINDOW_EXECUTABLE);
    if (startToShown(program, args, f.env) <= 0 || startToShown(bare, {}, f.env) <= 0) {
        state.SkipWithError("a program did not start");
        return;
    }
    // A whole process start varies by tens of percent from one start to the next (the X
    // server, the page cache, the scheduler), so that a median of 7 moved between runs by
    // more than the margin to the aim: 21 pairs take a few seconds and hold it.
    PairedRatio r;
    for (auto _ : state)
        r = runPairs(benchPairs(21), [&] { return startToShown(program, args, f.env); },
                     [&] { return startToShown(bare, {}, f.env); });
    state.counters["ratio_median"] = r.median();
    const std::string work = std::string("start ") + name + " under X to the window mapped";
    printRatio(work + ", wall", "a bare Qt main window", r, aim);
    printRatio(work + ", processor", "a bare Qt main window", processorRatio(r));
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    Folder f;
    const auto add = [&](const char* benchmarkName, const char* name, const char* program, bool onDrawing, double aim) {
        benchmark::RegisterBenchmark(benchmarkName, [&f, name, program, onDrawing, aim](benchmark::State& state) {
            startAgainstBare(state, f, name, QString::fromUtf8(program), onDrawing ? QStringList{f.drawing} : QStringList{}, aim);
        })->Unit(benchmark::kMillisecond)->Iterations(1);
    };
    add("BM_StartZarnAgainstBareWindow", "Zarn", ZARN_EXECUTABLE, false, 1.3);
    add("BM_StartQivoAgainstBareWindow", "Qivo on a drawing", QIVO_EXECUTABLE, true, 1.3);
    add("BM_StartTolmAgainstBareWindow", "Tolm on a drawing", TOLM_EXECUTABLE, true, 1.31);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
