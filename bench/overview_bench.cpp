// The project overview of the current page of a 20-page drawing, with all 5,000 template
// heads of the drawing on that page (the overview reads the current page only, so this is
// the worst case): 2,500 quick-drawn spans of the bundled library (a pole and its span line
// each) and a road crossing every hundredth span. It must stay under one second, library
// look-ups, folder index and reserve list included. The floor beside it is the one pass any
// overview makes: copying the page's records and splitting every head's material list.
#include "bench_support.h"

#include "common/database.h"
#include "common/material_library.h"
#include "common/template_file.h"
#include "quantities/project_overview.h"
#include "model/geometry.h"
#include "model/paper_setup.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>

namespace {

QString dataDir() { return QStringLiteral(ZARN_SOURCE_DATA_DIR); }

constexpr int kSpans = 2500;   // two template heads each

struct OverviewBench {
    QTemporaryDir dir;
    ElementList page;
    int count = 0;

    OverviewBench() {
        for (const char* sub : {"元素", "符号", "图标", "常用材料库", "自动"}) {
            const QString from = dataDir() + u'/' + QString::fromUtf8(sub);
            QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString file = it.next();
                const QString target = dir.filePath(QString::fromUtf8(sub)) + file.mid(from.size());
                QDir().mkpath(QFileInfo(target).path());
                QFile::copy(file, target);
            }
        }
        ensureDatabases(dir.path());
        const LoadedTemplate span = LoadTemplateFile(dir.filePath(QStringLiteral("自动/1.10kV线路/10kV直线杆Z-12-JKLYJ-10／70.mx")));
        const LoadedTemplate road = LoadTemplateFile(dir.filePath(QStringLiteral("元素/9.其它/导线跨越公路.mx")));
        for (int k = 0; k < kSpans; ++k) {
            const int dx = (k % 20) * 5000 + 1000, dy = -2000 - (k / 20) * 900;
            place(span, dx, dy);
            if (k % 100 == 50) place(road, dx + 2500, dy - 500);
        }
    }

    void place(const LoadedTemplate& t, int dx, int dy) {
        const int group = count + 1;
        for (int i = 2; i <= t.count(); ++i) {
            ElementRecord r = t.records[i];
            const CoordinateRange moved = CoordinatePoints(r);
            for (int p = moved.first; p <= moved.last; ++p) r.Points[std::size_t(p)] = {r.Points[std::size_t(p)].X + dx, r.Points[std::size_t(p)].Y + dy};
            r.Box = {r.Box.Left + dx, r.Box.Top + dy, r.Box.Right + dx, r.Box.Bottom + dy};
            r.GroupNo = group;
            page.append(r);
        }
        count = page.Count;
    }

    OverviewResult run(ElementList& target, int& n) {
        TemplateFolders folders(dir.path());
        LibrarySession library(locateMaterialLibrary(dir.path(), dir.path()).MaterialLibraryPath);
        const MainMaterialLines mains = MainMaterialLines::read(mainMaterialListPath(dir.path()));
        const std::optional<QString> tmpl = ReadOverviewTemplate(dir.filePath(QStringLiteral("图标/gcgk.txt")));
        OverviewEnvironment env{folders, library, mains, tmpl.value_or(QString()),
                                [&](const QString& name) { return LoadSymbolTemplate(dir.path(), name); },
                                [](ElementRecord& r) {
                                    r.Box = {r.Points[1].X, r.Points[1].Y, r.Points[1].X + 8000, r.Points[1].Y - 2000};
                                }};
        int SheetWidth = 0, SheetHeight = 0;
        OverviewPage page{target, n, kSheetSide, SheetWidth, SheetHeight};
        return BuildProjectOverview(page, {{50000, 100000}, std::nullopt, FrameTemplateName(3, 0)}, env);
    }
};

OverviewBench& bench() {
    static OverviewBench b;   // built once for both benchmarks
    return b;
}

void BM_ProjectOverview(benchmark::State& state) {
    OverviewBench& b = bench();
    for (auto _ : state) {
        state.PauseTiming();
        ElementList page = b.page;
        int n = b.count;
        state.ResumeTiming();
        const OverviewResult r = b.run(page, n);
        if (!r.stopMessage.isEmpty() || r.slotsFilled != 1) {
            std::fprintf(stderr, "%s (%d slots)\n", qPrintable(r.stopMessage), r.slotsFilled);
            state.SkipWithError("the overview did not run through");
            break;
        }
        benchmark::DoNotOptimize(r.text);
    }
}
BENCHMARK(BM_ProjectOverview)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_CopyAndSplitHeads(benchmark::State& state) {
    OverviewBench& b = bench();
    for (auto _ : state) {
        ElementList copy;
        int fields = 0;
        for (int i = 1; i <= b.count; ++i) {
            copy.append(b.page[i]);
            if (b.page[i].Kind == ElementKind::TemplateHead) fields += int(b.page[i].Text.split(u',').size());
        }
        benchmark::DoNotOptimize(fields);
    }
}
BENCHMARK(BM_CopyAndSplitHeads)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

// The overview against its floor, after the runs.
int main(int argc, char** argv) {
    return RunWithSummary(argc, argv, [](const RunTimes& times) {
        const double overview = RunTime(times, "BM_ProjectOverview/iterations:5"),
                     floor = RunTime(times, "BM_CopyAndSplitHeads/iterations:5");
        if (overview <= 0 || floor <= 0) return;
        std::printf("\nOverview of 5,000 template heads: %.0f ms (aim under 1000 ms); the copy-and-split floor %.1f ms; "
                    "ratio %.1f (aim at most 15)\n",
                    overview, floor, overview / floor);
    });
}
