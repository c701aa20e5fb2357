// Opening and saving a 20-page drawing of 200,000 records through the file commands, next to
// a plain copy of the same file: the copy is the floor, the ratio the figure that matters.
// Aim: under one second each on one core.
#include "bench_support.h"
#include "model/file_commands.h"
#include "model/page_store.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

constexpr int kPages = 20;
constexpr int kRecords = 200000;

// One editor over a temporary program folder holding the drawing "大图.tz".
struct Bench {
    QTemporaryDir dir;
    DocumentState doc;
    FileState files;
    SilentPrompts prompts;
    FileCommandView view;
    FileSession session{doc, files, prompts, view};
    PageFolderClaim claim;
    QString path;

    Bench() {
        files.AppDir = dir.path();
        claim = ClaimPageFolder(dir.path());
        doc.PageFolder = claim.folder;
        path = claim.folder + QStringLiteral("/大图.tz");
        doc.LastPage = kPages - 1;
        for (int p = kPages - 1; p >= 0; --p) {
            doc.PageElements.clear();
            for (int i = 1; i <= kRecords / kPages; ++i) doc.PageElements.append(benchRecord(p * kRecords / kPages + i));
            doc.PageCounts[size_t(p)] = doc.PageElements.Count;
            doc.IoPage = p;
            SavePage(doc);
        }
        doc.CurrentPage = 0;
        files.FileToOpen = path;
        files.Recent.CurrentFile = path;
        int result = 0;
        SAVE_FILL(session, result);
    }
};

void BM_PlainCopy(benchmark::State& state) {
    Bench b;
    const QString copy = b.dir.filePath(QStringLiteral("copy.tz"));
    for (auto _ : state) {
        QFile::remove(copy);
        if (!QFile::copy(b.path, copy)) state.SkipWithError("copy failed");
    }
    state.counters["MB"] = double(QFile(b.path).size()) / 1e6;
}

void BM_OpenDrawing(benchmark::State& state) {
    Bench b;
    for (auto _ : state)
        if (!openfile_A(b.session, b.path)) state.SkipWithError("open failed");
}

void BM_SaveDrawing(benchmark::State& state) {
    Bench b;
    for (auto _ : state) {
        int result = 0;
        SAVE_FILL(b.session, result);
        if (result == kSaveFailed) state.SkipWithError("save failed");
    }
}

}  // namespace

BENCHMARK(BM_PlainCopy)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_OpenDrawing)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SaveDrawing)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_MAIN();
