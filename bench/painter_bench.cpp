// Redraw cost of a large page: 50,000 mixed records (a tenth texts) at zoom 1 and at close
// zooms, next to painting the same primitives straight onto a QImage with no record logic;
// and a page of 5,000 texts, all in view, next to drawing them with plain QPainter calls.
// The ratios of the record paint to the bare paint are printed at the end.
#include "model/geometry.h"
#include "paint/painter.h"
#include "tools/text_element.h"

#include <QGuiApplication>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <random>
#include <string>

namespace {

constexpr int kRecords = 50000;
const QSize kContainer(1200, 800);

ElementRecord makeRecord(std::mt19937& rng, int i) {
    std::uniform_int_distribution<int> pos(2000, 120000), len(200, 3000), colour(0, 3);
    const std::uint32_t colours[4] = {0, 255, 0xFF0000, 0x008000};
    const WorldPoint a{pos(rng), pos(rng)};
    ElementRecord e;
    e.LineColor = colours[colour(rng)];
    e.LineWidth = 1;
    e.FillStyle = FillStyleCode::Transparent;
    const int kind = i % 10;
    if (kind == 0) {
        e.Kind = ElementKind::Text;
        e.Text = QStringLiteral("JKLYJ-10/70 新建%1").arg(i % 97);
        e.AuxValue = QStringLiteral("宋体");
        e.LineWidth = 1;
        e.Points.assign(10, a);
        e.Points[2] = {a.X + 3000, a.Y};
        e.Points[3] = {a.X + 3000, a.Y - 400};
        e.Points[4] = {a.X, a.Y - 400};
        e.Points[5] = {3000, -400};
        e.Points[6] = {0, 1};
        e.Points[8] = {300, 0};
        e.Points[9] = {0, 0};
    } else if (kind <= 4) {
        e.Kind = ElementKind::Line;
        e.LineStyle = std::int16_t(kind == 4 ? 1 : 0);
        e.LineWidth = std::int16_t(kind == 3 ? 40 : 1);
        e.Points = {{}, a, {a.X + len(rng), a.Y + len(rng) / 3}, {a.X + len(rng), a.Y - len(rng)}};
    } else if (kind <= 6) {
        const int r = len(rng) / 4;
        e.Kind = kind == 5 ? ElementKind::Circle : ElementKind::Arc;
        e.Points = {a, {a.X - r, a.Y + r}, {a.X + r, a.Y - r}};
        if (kind == 6) e.Points.insert(e.Points.end(), {{a.X + r, a.Y}, {a.X, a.Y + r}});
    } else if (kind <= 8) {
        const int w = len(rng), h = len(rng);
        e.Kind = ElementKind::Box;
        e.FillStyle = std::int16_t(kind == 8 ? FillStyleCode::Solid : FillStyleCode::Transparent);
        e.FillColor = 0xC0E0FF;
        e.Points = {a, a, {a.X + w, a.Y}, {a.X + w, a.Y - h}, {a.X, a.Y - h}, a};
    } else {
        e.Kind = ElementKind::Rectangle;
        e.Points = {a, a, {a.X + len(rng), a.Y - len(rng)}};
        e.Box = {a.X, a.Y, e.Points[2].X, e.Points[2].Y};
    }
    return e;
}

struct Page {
    DocumentState doc;
    Page() {
        std::mt19937 rng(7);
        for (int i = 0; i < kRecords; ++i) {
            doc.WorkElement = makeRecord(rng, i);
            AddElementToPage(doc);
        }
    }
};

ViewState viewAt(int zoom) {
    ViewState v;
    SetContainerPixels(v, kContainer);
    v.ZoomIndex = ZoomListIndexOf(zoom);
    v.ViewCentrePoint = {61000, 61000};
    ApplyZoom(v, kSheetSide);
    return v;
}

void redraw(benchmark::State& state, int zoom) {
    Page page;
    ViewState view = viewAt(zoom);
    ImageSurface surface(view.CanvasPixels);
    PainterState painter;
    PaintContext cx{page.doc, view, surface, painter};
    for (auto _ : state) {
        RedrawPage(cx);
        benchmark::DoNotOptimize(surface.constImage().constBits());
    }
}

// The same primitives in pixels, painted with no culling, conversion or record logic.
void bare(benchmark::State& state, int zoom) {
    Page page;
    const ViewState view = viewAt(zoom);
    const ViewTransform t = view.transform();
    struct Prim { int kind; QPolygon pts; QString text; QColor colour; int width; };
    std::vector<Prim> prims;
    for (int i = 1; i <= page.doc.PageElements.Count; ++i) {
        const ElementRecord& e = page.doc.PageElements[i];
        Prim p{e.Kind, {}, e.Text, QColor(int(e.LineColor & 0xFF), int(e.LineColor >> 8 & 0xFF), int(e.LineColor >> 16)),
               std::max(1, t.pixelsX(e.LineWidth))};
        for (int k = 1; k <= std::min(e.PointCount(), 4); ++k) p.pts << t.toPixel(e.Points[std::size_t(k)]);
        prims.push_back(p);
    }
    QFont font;
    font.setFamilies(FontFamiliesFor(QStringLiteral("宋体")));
    font.setPixelSize(std::max(2, t.pixelsX(300)));
    font.setStyleStrategy(QFont::NoAntialias);
    QImage image(view.CanvasPixels, QImage::Format_RGB32);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter p(&image);
        p.setFont(font);
        for (const Prim& q : prims) {
            p.setPen(QPen(q.colour, q.width));
            switch (q.kind) {
            case ElementKind::Text: p.drawText(q.pts[0], q.text); break;
            case ElementKind::Circle:
            case ElementKind::Arc: p.drawEllipse(QRect(q.pts[0], q.pts[1]).normalized()); break;
            case ElementKind::Rectangle: p.drawRect(QRect(q.pts[0], q.pts[1]).normalized()); break;
            case ElementKind::Box: p.drawPolygon(q.pts); break;
            default: p.drawPolyline(q.pts); break;
            }
        }
        benchmark::DoNotOptimize(image.constBits());
    }
}

// A page of texts in view at zoom 8: labels in both faces, three colours, a few of them
// on two lines, measured as the text tool measures them.
constexpr int kTexts = 5000;

struct TextPage {
    DocumentState doc;
    ViewState view = viewAt(8);
    TextPage() {
        QtTextMetrics metrics;
        const BoxRect& w = view.Window;
        const std::uint32_t colours[3] = {0, 255, 0xFF0000};
        for (int i = 0; i < kTexts; ++i) {
            ElementRecord e;
            e.Kind = ElementKind::Text;
            e.Text = QStringLiteral("JKLYJ-10/70 新建%1").arg(i % 97);
            if (i % 10 == 9) e.Text += QStringLiteral("\r\n第%1基").arg(i % 31);
            e.AuxValue = i % 2 ? QStringLiteral("黑体") : QStringLiteral("宋体");
            e.FillStyle = FillStyleCode::Transparent;
            e.LineColor = colours[i % 3];
            e.Points.assign(10, WorldPoint{});
            e.Points[1] = {w.Left + 200 + (i % 50) * 290, w.Top - 300 - (i / 50) * 95};
            e.Points[8].X = 300;
            MeasureTextElement(e, metrics, view.transform());
            e.Box = ComputeElementBox(e, doc.SheetExtent);
            doc.WorkElement = e;
            AddElementToPage(doc);
        }
    }
};

void redrawTexts(benchmark::State& state) {
    TextPage page;
    ImageSurface surface(page.view.CanvasPixels);
    PainterState painter;
    PaintContext cx{page.doc, page.view, surface, painter};
    for (auto _ : state) {
        RedrawPage(cx);
        benchmark::DoNotOptimize(surface.constImage().constBits());
    }
}

// The same texts drawn line by line with QPainter::drawText at their anchors, each with its
// font and colour: no culling, no records, no layout kept between paints.
void bareTexts(benchmark::State& state) {
    TextPage page;
    const ViewTransform t = page.view.transform();
    struct Line { QPointF at; QString text; int font; QColor colour; };
    std::vector<Line> lines;
    QFont fonts[2];
    for (int f = 0; f < 2; ++f) {
        FontSpec spec;
        spec.Height = t.pixelsX(300);
        spec.FaceName = f ? QStringLiteral("黑体") : QStringLiteral("宋体");
        fonts[f] = MakeFont(spec);
    }
    const double h = t.pixelsX(300);
    for (int i = 1; i <= page.doc.PageElements.Count; ++i) {
        const ElementRecord& e = page.doc.PageElements[i];
        const QPoint p1 = t.toPixel(e.Points[1]);
        const QStringList parts = TextLines(e.Text);
        for (int k = 0; k < parts.size(); ++k)
            lines.push_back({QPointF(p1.x(), p1.y() + k * h + kCellAscent * h), parts[k],
                             std::get<QString>(e.AuxValue) == QStringLiteral("黑体") ? 1 : 0,
                             QColor(int(e.LineColor & 0xFF), int(e.LineColor >> 8 & 0xFF), int(e.LineColor >> 16))});
    }
    QImage image(page.view.CanvasPixels, QImage::Format_RGB32);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter p(&image);
        for (const Line& l : lines) {
            p.setFont(fonts[l.font]);
            p.setPen(l.colour);
            p.drawText(l.at, l.text);
        }
        benchmark::DoNotOptimize(image.constBits());
    }
}

// Keeps the fastest wall time of every benchmark, for the ratios printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.run_type != Run::RT_Iteration || r.error_occurred) continue;
            const std::string name = r.benchmark_name();
            const double ms = r.GetAdjustedRealTime();
            const auto it = best.find(name);
            if (it == best.end() || ms < it->second) best[name] = ms;
        }
    }
    void printRatio(const char* label, const std::string& a, const std::string& b, double target) const {
        const auto x = best.find(a), y = best.find(b);
        if (x == best.end() || y == best.end() || y->second <= 0) return;
        const double ratio = x->second / y->second;
        std::printf("%-34s %5.2fx%s\n", label, ratio,
                    target > 0 ? (ratio <= target ? "   (target met)" : "   (over target)") : "");
    }
    std::map<std::string, double> best;
};

}  // namespace

BENCHMARK(redrawTexts)->Unit(benchmark::kMillisecond);
BENCHMARK(bareTexts)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(redraw, zoom1, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(bare, zoom1, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(redraw, zoom5, 5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(bare, zoom5, 5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(redraw, zoom20, 20)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(bare, zoom20, 20)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);   // fonts need it
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nRecord paint over bare paint (wall time, fastest run):\n");
    reporter.printRatio("zoom 1", "redraw/zoom1", "bare/zoom1", 0);
    reporter.printRatio("zoom 5 (target 1.5)", "redraw/zoom5", "bare/zoom5", 1.5);
    reporter.printRatio("zoom 20", "redraw/zoom20", "bare/zoom20", 0);
    reporter.printRatio("5,000 texts (target 1.2)", "redrawTexts", "bareTexts", 1.2);
    benchmark::Shutdown();
    return 0;
}
