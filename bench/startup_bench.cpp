// Starting Zarn, from the birth of its process to its window mapped, next to a bare Qt main
// window with a menu bar and a status bar started the same way: both are child processes on
// the off-screen platform, run in turns, and both end themselves the moment their first window
// is exposed (ZARN_EXIT_WHEN_SHOWN), so each is timed from start to mapped alike. Zarn runs in
// a program folder that an untimed first start has already filled, as every start but the
// first finds it.
#include "bench_support.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

namespace {

// Seconds from starting program to its "shown"; 0 when it never showed a window.
double startToShown(const QString& program, const QProcessEnvironment& env) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProgram(program);
    bool shown = false;
    const double seconds = secondsOf([&] {
        p.start();
        if (!p.waitForFinished(60000)) return;
        shown = p.readAllStandardOutput().contains("shown");
    });
    if (!shown) {
        p.kill();
        p.waitForFinished();
        std::fprintf(stderr, "%s showed no window\n", qPrintable(program));
        return 0;
    }
    return seconds;
}

void BM_StartAgainstBareWindow(benchmark::State& state) {
    QTemporaryDir home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("ZARN_EXIT_WHEN_SHOWN"), QStringLiteral("1"));
    env.insert(QStringLiteral("ZARN_HOME"), home.path());
    env.insert(QStringLiteral("ZARN_DATA"), QString::fromUtf8(ZARN_SOURCE_DATA_DIR));
    const QString zarn = QStringLiteral(ZARN_EXECUTABLE), bare = QStringLiteral(BARE_WINDOW_EXECUTABLE);
    if (startToShown(zarn, env) <= 0 || startToShown(bare, env) <= 0) state.SkipWithError("a program did not start");
    PairedRatio r;
    for (auto _ : state) r = runPairs(benchPairs(), [&] { return startToShown(zarn, env); }, [&] { return startToShown(bare, env); });
    state.counters["ratio_median"] = r.median();
    printRatio("start Zarn to the window mapped", "a bare Qt main window", r, 1.3);
}
BENCHMARK(BM_StartAgainstBareWindow)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
