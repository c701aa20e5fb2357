// Picking under the cursor on a page of 50,000 records, next to a full redraw of the same
// page: the box filter must keep a pick far cheaper than a repaint (aim: under a tenth).
#include "bench_editor.h"
#include "editing/editing_state.h"
#include "editing/picking.h"
#include "editing/selection.h"
#include "headless_services.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

constexpr int kRecords = 50000;

// A page of short lines scattered over the whole visible sheet, the same on every run.
struct BenchEditor : BenchEditorParts {

    BenchEditor() {
        showSheet();
        view.PickTolerance = 300;
        std::uint32_t seed = 12345;
        const auto next = [&seed](int range) {
            seed = seed * 1664525u + 1013904223u;
            return int((seed >> 8) % std::uint32_t(range));
        };
        for (int i = 1; i <= kRecords; ++i) {
            ElementRecord& w = doc.WorkElement;
            w = ElementRecord{};
            w.Kind = ElementKind::Line;
            w.FillStyle = FillStyleCode::Transparent;
            w.LineWidth = 20;
            const WorldPoint a{next(120000), next(78000)};
            w.Points = {a, a, WorldPoint{a.X + next(4000) - 2000, a.Y + next(4000) - 2000}};
            AddElementToPage(doc);
        }
    }
};

void BM_PickAtCursor(benchmark::State& state) {
    BenchEditor e;
    int k = 0;
    for (auto _ : state) {
        e.ed.TrackPoints[0] = {1000 + (k * 7919) % 118000, 1000 + (k * 6271) % 76000};
        ++k;
        PickAtCursor(e.cx, 0);
        benchmark::DoNotOptimize(e.ed.Selection.Count);
    }
}
BENCHMARK(BM_PickAtCursor)->Unit(benchmark::kMicrosecond);

void BM_FullRedraw(benchmark::State& state) {
    BenchEditor e;
    for (auto _ : state) {
        PaintContext pc = e.cx.paint();
        RedrawPage(pc);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FullRedraw)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
