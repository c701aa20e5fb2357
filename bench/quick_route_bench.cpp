// A typed route of 200 spans ("50*200") from a shipped quick template must place in under
// a second, page repaint included. The honest floor in the same process is appending the
// same records unchanged to the page and painting it once: what the route does on top of
// that (fitting, turning, marking, measuring the span labels, the history) is the ratio.
#include "bench_editor.h"
#include "common/template_file.h"
#include "editing/editing_state.h"
#include "headless_services.h"
#include "library/program_library.h"
#include "model/geometry.h"
#include "tools/quick_route.h"
#include "editing/text_element.h"
#include "page_door.h"

#include <QFileInfo>
#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>

namespace {

// The shipped data of this source tree, wherever the benchmark is started from.
QString dataDir() { return QString::fromUtf8(ZARN_SOURCE_DATA_DIR); }

struct BenchRoute : BenchEditorParts {
    QtTextMetrics metrics;
    QuickDrawState qs;
    QuickRouteSettings settings;
    RouteServices routeServices;
    ElementList assembly;

    BenchRoute() {
        view.ZoomFactor = 1;
        view.Window = {0, 122000, 122000, 0};
        view.UnitsPerPixelX = view.UnitsPerPixelY = 100;
        view.CanvasPixels = QSize(1220, 800);
        canvas.transform = view.transform();
        editorServices.measure = [this](ElementRecord& t) {
            MeasureTextElement(t, metrics, view.transform());
            t.Box = ComputeElementBox(t, doc.SheetExtent);
        };
        cx.library = ProgramLibrary(dataDir());
        const LoadedTemplate t =
            LoadTemplateFile(dataDir() + QStringLiteral("/自动/1.10kV线路/10kV直线杆Z-12-JKLYJ-10／120.mx"));
        assembly.Items.assign(std::size_t(t.count()), ElementRecord{});
        for (int i = 0; i < t.count(); ++i) assembly.Items[std::size_t(i)] = t.records[i + 1];
        assembly.Count = t.count() - 1;
        ed.track(5) = t.records[1].Points[3];
        ed.ToolGroup = ToolGroupId::QuickDraw;
        ed.SubTool = 1;
        settings.Combo3.Text = QStringLiteral("50*200");
    }
    void reset() {
        doc.PageCounts[0] = 0;
        TestPageRecords(doc).Count = 0;
        ed.EditSteps.clear();
        qs = {};
        qs.placing.AssemblyBuffer = assembly;
        qs.placing.QuickLineMidX = 2650;
        ed.track(TrackSlot::QuickPen) = {2000, 60000};
    }
};

void BM_Route200Spans(benchmark::State& state) {
    BenchRoute b;
    for (auto _ : state) {
        b.reset();
        DrawQuickRoute(b.cx, b.qs, b.settings, b.routeServices, 0);
        benchmark::DoNotOptimize(b.doc.PageElements.Count);
    }
    if (b.cx.pageCount() != 1600) state.SkipWithError("the route did not place 200 spans of 8 records");
}
BENCHMARK(BM_Route200Spans)->Unit(benchmark::kMillisecond);

void BM_AppendSameRecordsAndPaint(benchmark::State& state) {
    BenchRoute b;
    for (auto _ : state) {
        b.reset();
        for (int span = 0; span < 200; ++span)
            for (int i = 1; i <= b.assembly.Count; ++i) {
                b.doc.WorkElement = b.assembly[i];
                AddElementToPage(b.doc);
            }
        PaintContext pc = b.cx.paint();
        RedrawPage(pc);
        benchmark::DoNotOptimize(b.doc.PageElements.Count);
    }
}
BENCHMARK(BM_AppendSameRecordsAndPaint)->Unit(benchmark::kMillisecond);

}  // namespace

// The route's time against the floor, after the runs.
int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);   // the span labels are measured with real fonts
    return RunWithSummary(argc, argv, [](const RunTimes& times) {
        const double route = RunTime(times, "BM_Route200Spans"), floor = RunTime(times, "BM_AppendSameRecordsAndPaint");
        if (route > 0 && floor > 0)
            std::printf("\nRoute of 200 spans: %.0f ms (aim under 1000); appending the same records: %.1f ms; ratio %.1f\n",
                        route, floor, route / floor);
    });
}
