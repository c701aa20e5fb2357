// Replacing all of 1,000 poles on a page of 10,000 placed templates from the shipped
// library must stay under one second. The honest baselines beside it, in the same process:
// copying that page once (what any command that rebuilds the page pays) and reading the
// library file once per candidate head (what a search that loads the template for every
// head it tests pays before it replaces anything).
#include "bench_support.h"
#include "editing/editing_state.h"
#include "editing/transforms.h"
#include "headless_services.h"
#include "quantities/template_find.h"
#include "page_door.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

QString dataDir() { return QString::fromUtf8(ZARN_SOURCE_DATA_DIR); }

const QString kFrom = QStringLiteral("10kV直线杆Z-12"), kTo = QStringLiteral("10kV耐张杆NJ-12"),
              kOther = QStringLiteral("10kV直线杆Z-15");

struct BenchPage {
    QTemporaryDir dir;
    DocumentState doc;
    ViewState view;
    ImageSurface canvas{QSize(200, 200)};
    PainterState painter;
    SilentPrompts prompts;
    EditingState ed;
    TransformState transforms;
    HeadlessServices services;
    EditorContext cx{doc, view, canvas, painter, prompts, ed, transforms, services};
    ElementList page;

    BenchPage() {
        const QString folder = dir.filePath(QStringLiteral("元素/1.杆型"));
        QDir().mkpath(folder);
        for (const QString& name : {kFrom, kTo, kOther})
            QFile::copy(dataDir() + QStringLiteral("/元素/1.杆型/") + name + QStringLiteral(".mx"),
                        folder + u'/' + name + QStringLiteral(".mx"));
        TemplateLookup library(dir.path());
        // Every tenth template is one of the 1,000 to replace; the others stay.
        for (int k = 0; k < 10000; ++k) {
            const LibraryTemplate* t = library.find(k % 10 == 0 ? kFrom : kOther);
            const int g = doc.PageElements.Count;
            for (int i = 2; i <= t->records.Count; ++i) {
                ElementRecord r = t->records[i];
                ShiftElement(r, {(k % 100) * 1200, (k / 100) * 1200});
                r.GroupNo = g;
                TestPageRecords(doc).append(std::move(r));
            }
        }
        doc.PageCounts[0] = doc.PageElements.Count;
        page = doc.PageElements;
    }
    void restore() {
        TestPageRecords(doc) = page;
        doc.PageCounts[0] = page.Count;
    }
};

void BM_ReplaceAllThousandPoles(benchmark::State& state) {
    BenchPage b;
    double worst = 0;
    for (auto _ : state) {
        state.PauseTiming();
        b.restore();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        TemplateLookup library(b.dir.path());
        TemplateFindState find;
        const ReplaceAllResult r =
            ReplaceAllTemplates(b.cx, library, find, {kFrom, {}, {}, false}, kTo, false, nullptr);
        worst = std::max(worst, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (r.replaced != 1000) state.SkipWithError("not every pole was replaced");
        benchmark::DoNotOptimize(b.doc.PageElements.Count);
    }
    state.counters["page_records"] = double(b.page.Count);
    state.counters["worst_s"] = worst;
    if (worst >= 1.0) state.SkipWithError("replacing 1,000 poles on a page of 10,000 templates took a second or more");
}
BENCHMARK(BM_ReplaceAllThousandPoles)->Unit(benchmark::kMillisecond);

void BM_CopyThePageOnce(benchmark::State& state) {
    BenchPage b;
    for (auto _ : state) {
        ElementList copy = b.page;
        benchmark::DoNotOptimize(copy.Count);
    }
}
BENCHMARK(BM_CopyThePageOnce)->Unit(benchmark::kMillisecond);

void BM_ReadTheLibraryFilePerHead(benchmark::State& state) {
    BenchPage b;
    for (auto _ : state) {
        for (int k = 0; k < 1000; ++k) {
            TemplateLookup library(b.dir.path());
            benchmark::DoNotOptimize(library.find(kFrom));
        }
    }
}
BENCHMARK(BM_ReadTheLibraryFilePerHead)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
