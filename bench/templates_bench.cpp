// The template library on a sub-folder of 500 templates: opening the library panel (listing,
// the "Default" file, loading and previewing the first template) and a search by pinyin
// initials must each stay under 100 ms. Placing a template on a page of 1,000 records must
// cost no more than painting that page, which the placement does anyway.
#include "bench_editor.h"
#include "editing/copy_array.h"
#include "editing/editing_state.h"
#include "headless_services.h"
#include "templates/library_panel.h"
#include "page_door.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// The shipped data of this source tree, wherever the benchmark is started from.
QString dataDir() { return QString::fromUtf8(ZARN_SOURCE_DATA_DIR); }

// Each benchmark builds its own instance before its timing loop, so writing the files is never
// measured. placing is declared before ts because ts is constructed from it, and members are built
// in declaration order.
struct BenchLibrary : BenchEditorParts {
    QTemporaryDir dir;
    QuickPlacing placing;
    TemplatesState ts{placing};

    BenchLibrary() {
        showSheet();
        ts.AppDir = dir.path();
        QFile pole(dataDir() + QStringLiteral("/元素/1.杆型/10kV耐张杆NJ-12.mx"));
        pole.open(QIODevice::ReadOnly);
        // The template is read once and written 500 times, so the library's files differ in name
        // only.
        const QByteArray bytes = pole.readAll();
        const QStringList kinds{QStringLiteral("10kV直线杆Z-"), QStringLiteral("10kV耐张杆NJ-"), QStringLiteral("400V转角杆J4-"),
                                QStringLiteral("终端杆D-"), QStringLiteral("分支杆F-")};
        const QString folder = dir.filePath(QStringLiteral("元素/1.杆型"));
        QDir().mkpath(folder);
        for (int i = 0; i < 500; ++i) {
            // The five kinds take turns and i makes each name unique: i = 1 and i = 6 give NJ-1
            // and NJ-6. Each kind therefore gets 100 of the 500 files.
            QFile f(folder + u'/' + kinds[i % kinds.size()] + QString::number(i) + QStringLiteral(".mx"));
            f.open(QIODevice::WriteOnly);
            f.write(bytes);
        }
        for (const char* sub : {"2.线路", "3.设备", "4.拉线"}) QDir().mkpath(dir.filePath(QStringLiteral("元素/") + QString::fromUtf8(sub)));
    }

    // A page of 1,000 regular records.
    void fillPage() {
        for (int i = 1; i <= 1000; ++i) {
            ElementRecord r = benchRecord(i);
            // Box below reads Points[1], so a record with fewer points is padded to three; one
            // with more keeps its count.
            r.Points.resize(std::max<std::size_t>(r.Points.size(), 3));
            // All points of a record fall on one spot, and the box is built from it: i = 10 gives
            // (970, 610) and the box {970, 910, 2970, 610}.
            for (WorldPoint& p : r.Points) p = {(i * 97) % 120000, (i * 61) % 78000};
            r.Box = {r.Points[1].X, r.Points[1].Y + 300, r.Points[1].X + 2000, r.Points[1].Y};
            doc.WorkElement = r;
            AddElementToPage(doc);
        }
    }
};

void BM_OpenLibraryPanel(benchmark::State& state) {
    BenchLibrary b;
    for (auto _ : state) {
        tianjiayuansu(b.cx, b.ts);
        benchmark::DoNotOptimize(b.ts.library.File2.size());
    }
    // Checked once after the loop, outside the timing: a panel that listed fewer files would
    // otherwise look fast.
    if (b.ts.library.File2.size() != 500) state.SkipWithError("the sub-folder does not list 500 templates");
}
BENCHMARK(BM_OpenLibraryPanel)->Unit(benchmark::kMillisecond);

void BM_PinyinSearch(benchmark::State& state) {
    BenchLibrary b;
    // The panel is opened before the loop, so only the search is timed.
    tianjiayuansu(b.cx, b.ts);
    for (auto _ : state) {
        SearchLibrary(b.cx, b.ts, QStringLiteral("nzg nj"));
        benchmark::DoNotOptimize(b.ts.library.filelist.size());
    }
    // Only the NJ names match both words of the query, and they are one kind in five: 500 / 5 =
    // 100.
    if (b.ts.library.filelist.size() != 100) state.SkipWithError("the search does not find the 100 strain poles");
}
BENCHMARK(BM_PinyinSearch)->Unit(benchmark::kMillisecond);

void BM_PlaceTemplate(benchmark::State& state) {
    BenchLibrary b;
    b.fillPage();
    tianjiayuansu(b.cx, b.ts);
    b.ed.ToolGroup = ToolGroupId::Points;
    NoTemplateServices services;
    Command2_1_Click(b.cx, b.ts, services);
    // Kept as a copy so that every pass can start from the same buffer.
    const ElementList buffer = b.ed.PlaceBuffer;
    int k = 0;
    for (auto _ : state) {
        // Both counts go back to 1,000 before each placement; otherwise the page would grow with
        // every pass and later passes would measure a larger page.
        b.doc.PageCounts[0] = 1000;
        TestPageRecords(b.doc).Count = 1000;
        b.ed.PlaceBuffer = buffer;
        b.ed.track(TrackSlot::DragStart) = buffer[1].Points[3];
        // The target moves from pass to pass: k = 0 gives (1000, 1000), k = 1 gives (8919, 7271).
        b.ed.TrackPoints[0] = {1000 + (k * 7919) % 110000, 1000 + (k * 6271) % 70000};
        ++k;
        PlaceBufferCopy(b.cx);
        benchmark::DoNotOptimize(b.doc.PageElements.Count);
    }
}
BENCHMARK(BM_PlaceTemplate)->Unit(benchmark::kMicrosecond);

// The yardstick for BM_PlaceTemplate: the same 1,000 records painted with nothing placed.
void BM_PaintPage(benchmark::State& state) {
    BenchLibrary b;
    b.fillPage();
    for (auto _ : state) {
        PaintContext pc = b.cx.paint();
        RedrawPage(pc);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PaintPage)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);   // previews and pages paint texts
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
