// Redraw cost of a large page: 50,000 mixed records (a tenth texts, coloured and filled ones
// among them) at zoom 1 and zoom 5, the first paint (nothing laid out yet: the baseline turns
// the records into pixels too) and a repeated one, next to the least QPainter loop that draws
// the same picture (the mask mix that follows a plain solid fill, small records as one line
// across their box), made only of the records in view and run in as many bands on as many
// threads of Qt's own pool as the program paints on, and next to the same loop copying every primitive, which is cheaper but draws another picture;
// and a page of 5,000 texts in view next to plain QPainter::drawText calls. Each ratio is
// printed as min, median and max over adjacent pairs run in alternating order, on the wall
// and on the processor, and the pixels in which the pictures differ are counted.
#include "bench_support.h"
#include "common/ui_font.h"
#include "model/geometry.h"
#include "paint/paint_threads.h"
#include "paint/painter.h"
#include "editing/text_element.h"

#include <QFont>
#include <QGuiApplication>
#include <QPainter>
#include <QThreadPool>

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <ctime>
#include <functional>
#include <latch>
#include <cstdio>
#include <random>
#include <string>

namespace {

constexpr int kRecords = 50000;
const QSize kContainer(1200, 800);

ElementRecord makeRecord(std::mt19937& rng, int i) {
    std::uniform_int_distribution<int> pos(2000, 120000), len(200, 3000);
    const WorldPoint a{pos(rng), pos(rng)};
    ElementRecord e = scatteredPen(rng);
    const int kind = i % 10;
    if (kind == 0) {
        labelRecord(e, a, i);
        e.LineWidth = 1;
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

// Runs job(0) .. job(jobs - 1) on Qt's own thread pool and returns when all are done. Qt's
// raster engine hands a long run of a raster operation (the mask mix) to that pool unless
// it is painting on one of the pool's threads already: bands painted on other threads would
// each wake the pool again for nearly every record.
void runOnQtPool(int jobs, const std::function<void(int)>& job) {
    QThreadPool& pool = *QThreadPool::globalInstance();
    if (pool.maxThreadCount() < jobs) pool.setMaxThreadCount(jobs);
    std::latch done(jobs);
    for (int k = 0; k < jobs; ++k)
        pool.start([&job, &done, k] {
            job(k);
            done.count_down();
        });
    done.wait();
}

// The least program that paints the same picture with plain QPainter calls: each record in
// view turned into pixels with a pen and brush of its own. A first paint makes those
// primitives and draws them; a repeated one draws the primitives kept, as the program keeps
// its layouts. Records off the window are passed over before anything is made of them.
class BareLoop {
public:
    // `maskMix`: the picture the program draws, fills and what follows them ANDed in; without
    // it every primitive is copied over what is there, a cheaper and different picture.
    BareLoop(const DocumentState& doc, const ViewState& view, bool maskMix)
        : doc_(doc), view_(view), maskMix_(maskMix), image_(view.CanvasPixels, QImage::Format_RGB32) {
        // The labels' font, made for each band: a font shared between threads would be
        // looked up again by each thread that draws with it.
        labelPixels_ = std::max(2, view.transform().pixelsX(300));
        for (int k = 0; k < PaintThreadCount(); ++k) labelFonts_.push_back(makeFont(QStringLiteral("宋体"), labelPixels_, false));
        layOut();
    }

    // The records in view turned into pixel primitives, in as many slices on as many threads
    // as the program paints on: a first paint does this before it can draw.
    void layOut() {
        const ViewTransform t = view_.transform();
        const int n = doc_.PageElements.Count;
        const int slices = std::max(1, PaintThreadCount());
        slices_.resize(std::size_t(slices));
        runOnQtPool(slices, [&](int k) {
            std::vector<Prim>& out = slices_[std::size_t(k)];
            out.clear();
            for (int i = n * k / slices + 1; i <= n * (k + 1) / slices; ++i) {
                const ElementRecord& e = doc_.PageElements[i];
                if (!offWindow(e.Box)) out.push_back(primitive(e, t));
            }
        });
        // A plain solid fill turns the mix to the mask (AND) for it and all that follows,
        // so that dark lines under such a fill stay visible.
        bool masked = false;
        for (std::vector<Prim>& slice : slices_)
            for (Prim& q : slice) {
                masked = maskMix_ && (masked || q.solid);
                q.masked = masked;
            }
    }

    // The picture in horizontal bands on the program's paint threads, each band's painter
    // clipped to its rows and given only the primitives that reach them.
    void paint() {
        image_.fill(Qt::white);
        uchar* const pixels = image_.bits();
        const int bands = std::clamp(std::min(PaintThreadCount(), image_.height() / 48), 1, image_.height());
        runOnQtPool(bands, [&](int k) {
            const int h = image_.height();
            const QRect rows(0, h * k / bands, image_.width(), h * (k + 1) / bands - h * k / bands);
            QImage band(pixels, image_.width(), h, image_.bytesPerLine(), image_.format());
            QPainter p(&band);
            p.setClipRect(rows);
            bool masked = false;
            for (const std::vector<Prim>& slice : slices_)
                for (const Prim& q : slice) {
                    if (!q.box.intersects(rows)) continue;
                    // Black ANDed over anything is black: copied, the same pixels.
                    const bool mask = q.masked && !(q.tiny && q.pen.color() == Qt::black);
                    if (mask != masked) {
                        p.setCompositionMode(mask ? QPainter::RasterOp_SourceAndDestination
                                                  : QPainter::CompositionMode_SourceOver);
                        masked = mask;
                    }
                    draw(p, q, labelFonts_[std::size_t(k)]);
                }
        });
        benchmark::DoNotOptimize(image_.constBits());
    }
    const QImage& image() const { return image_; }

private:
    struct Prim {
        int kind = 0;
        QPolygon pts;
        QPointF at;   // a text's first baseline
        QRect box;    // the pixels it may ink
        QPen pen;
        QBrush brush;
        QString face;   // of a text, with its height in pixels
        int pixels = 0;
        bool bold = false;
        QString text;
        int start16 = 0, span16 = 0;
        std::vector<QLine> dashes;
        bool tiny = false, solid = false, masked = false;
    };

    void draw(QPainter& p, const Prim& q, const QFont& labelFont) const {
        p.setPen(q.pen);
        p.setBrush(q.brush);
        if (q.tiny) {
            if (q.pts[0] == q.pts[1]) p.drawPoint(q.pts[0]);
            else p.drawLine(q.pts[0], q.pts[1]);
            return;
        }
        switch (q.kind) {
        case ElementKind::Text:
            p.setFont(q.pixels == labelPixels_ && !q.bold && q.face == QStringLiteral("宋体") ? labelFont
                                                                                        : makeFont(q.face, q.pixels, q.bold));
            p.drawText(q.at, q.text);
            break;
        case ElementKind::Circle: p.drawEllipse(QRect(q.pts[0], q.pts[1]).normalized()); break;
        case ElementKind::Arc: p.drawArc(QRect(q.pts[0], q.pts[1]).normalized(), q.start16, q.span16); break;
        // A rectangle covers its corner pixels, not one past them.
        case ElementKind::Rectangle: p.drawRect(QRect(q.pts[0], q.pts[1]).normalized().adjusted(0, 0, -1, -1)); break;
        case ElementKind::Box: p.drawPolygon(q.pts); break;
        default:
            if (q.dashes.empty()) p.drawPolyline(q.pts);
            else p.drawLines(q.dashes.data(), int(q.dashes.size()));
            break;
        }
    }

    bool offWindow(const BoxRect& b) const {
        const BoxRect& w = view_.Window;
        return (b.Left < w.Left && b.Right < w.Left) || (b.Left > w.Right && b.Right > w.Right) ||
               (b.Top > w.Top && b.Bottom > w.Top) || (b.Top < w.Bottom && b.Bottom < w.Bottom);
    }

    static QColor colour(std::uint32_t c) { return QColor(int(c & 0xFF), int(c >> 8 & 0xFF), int(c >> 16 & 0xFF)); }

    // A text's font: its face at its height in pixels, weight 100 or bold, without smoothing
    // or hinting, as the drawing's texts are measured.
    static QFont makeFont(const QString& face, int pixels, bool bold) {
        QFont f;
        f.setFamilies(FontFamiliesFor(face));
        f.setPixelSize(pixels);
        f.setWeight(bold ? QFont::Bold : QFont::Thin);
        f.setStyleStrategy(QFont::NoAntialias);
        f.setHintingPreference(QFont::PreferNoHinting);
        return f;
    }

    // The dashes of a line in pixels: every period of the drawing's dash unit and gap starts
    // with its dash (two thirds of it for a dash, half for a dot); what is left after the last
    // whole period is drawn solid.
    std::vector<QLine> dashes(const QPolygon& pts, int style) const {
        static const std::vector<std::pair<double, double>> patterns[4] = {
            {{0, 2.0 / 3}}, {{0, 0.5}}, {{0, 0.4}, {0.6, 0.8}}, {{0, 2.0 / 7}, {3.0 / 7, 4.0 / 7}, {5.0 / 7, 6.0 / 7}}};
        const int periods[4] = {view_.DashUnit + view_.DashGap, 2 * view_.DashUnit, view_.DashGap + 3 * view_.DashUnit,
                                view_.DashGap + 5 * view_.DashUnit};
        const int period = periods[style - 1];
        std::vector<QLine> out;
        for (int i = 1; i < pts.size(); ++i) {
            const QPointF s = pts[i - 1], d = QPointF(pts[i]) - s;
            double n = std::hypot(d.x(), d.y()) / period;
            if (n == 0) n = 1;
            auto at = [&](double k) {
                const QPointF q = s + d / n * k;
                return QPoint(int(std::nearbyint(q.x())), int(std::nearbyint(q.y())));
            };
            for (double k = 0; k <= n - 1; ++k)
                for (const auto& [from, to] : patterns[style - 1]) out.emplace_back(at(k + from), at(k + to));
            out.emplace_back(at(std::trunc(n)), pts[i]);
        }
        return out;
    }

    Prim primitive(const ElementRecord& e, const ViewTransform& t) const {
        Prim q;
        q.kind = e.Kind;
        const BoxRect& b = e.Box;
        // What is small both ways at a distant zoom is one line across its box, in the
        // record's colour and the surface's width.
        if (view_.ZoomFactor <= 4 && std::abs(double(b.Left) - b.Right) < view_.PickTolerance &&
            std::abs(double(b.Top) - b.Bottom) < view_.PickTolerance) {
            q.tiny = true;
            q.pen = QPen(colour(e.LineColor), 1, Qt::SolidLine, Qt::SquareCap);
            q.pts = {t.toPixel(b.Left, b.Top), t.toPixel(b.Right, b.Bottom)};
            q.box = q.pts.boundingRect().adjusted(-3, -3, 3, 3);
            return q;
        }
        q.solid = e.FillStyle == FillStyleCode::Solid;
        if (e.Kind == ElementKind::Text) {
            // Upright, its first line's top at point 1, its baseline 0.86 of the height below.
            const int h = std::max(2, t.pixelsX(e.Points[8].X));
            q.pixels = h;
            q.bold = e.LineStyle % 2 == 1;
            q.face = std::get<QString>(e.AuxValue);
            q.pen = QPen(colour(e.LineColor));
            q.text = e.Text;
            const QPoint p1 = t.toPixel(e.Points[1]);
            q.at = QPointF(p1.x(), p1.y() + 0.86 * h);
            q.box = QRect(p1, QSize(t.pixelsX(e.Points[5].X) * 2, 2 * h)).adjusted(-h, -h, h, h);
            return q;
        }
        // Lines keep their width; the outlines of shapes in a dashed style are one pixel.
        const bool ownDashes = e.Kind == ElementKind::Line && e.LineStyle >= 1 && e.LineStyle <= 4 && view_.DashUnit != 0;
        const int width = e.Kind == ElementKind::Line || e.LineStyle == 0 ? std::max(1, t.pixelsX(e.LineWidth)) : 1;
        q.pen = QPen(colour(e.LineColor), width, Qt::SolidLine, ownDashes ? Qt::FlatCap : Qt::RoundCap, Qt::RoundJoin);
        if (q.solid) q.brush = QBrush(colour(e.FillColor));
        const bool run = e.Kind == ElementKind::Box || e.Kind == ElementKind::Line;
        const int last = run ? e.PointCount() : std::min(e.PointCount(), 2);
        for (int k = 1; k <= last; ++k) q.pts << t.toPixel(e.Points[std::size_t(k)]);
        if (ownDashes) q.dashes = dashes(q.pts, e.LineStyle);
        if (e.Kind == ElementKind::Arc) {
            // Counter-clockwise on the screen from point 3 to point 4, seen from the box's centre.
            const QPointF c = QRectF(QRect(q.pts[0], q.pts[1]).normalized()).center();
            auto angle = [&](const WorldPoint& w) {
                const QPoint p = t.toPixel(w);
                return std::atan2(-(p.y() - c.y()), p.x() - c.x()) * 180.0 / M_PI;
            };
            const double a0 = angle(e.Points[3]);
            double span = angle(e.Points[4]) - a0;
            while (span <= 0) span += 360;
            q.start16 = int(std::nearbyint(a0 * 16));
            q.span16 = int(std::nearbyint(span * 16));
        }
        q.box = q.pts.boundingRect().adjusted(-width - 2, -width - 2, width + 2, width + 2);
        return q;
    }

    const DocumentState& doc_;
    ViewState view_;
    bool maskMix_;
    QImage image_;
    int labelPixels_ = 0;
    std::vector<QFont> labelFonts_;
    std::vector<std::vector<Prim>> slices_;
};

// Pixels that differ between two pictures of one size.
long long differingPixels(const QImage& a, const QImage& b) {
    const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
    long long n = 0;
    for (int row = 0; row < x.height(); ++row) {
        const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
        const auto* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col) n += (p[col] & 0xFFFFFF) != (q[col] & 0xFFFFFF);
    }
    return n;
}

// The pixels in which two pictures differ, for a person to look at: white where they agree,
// red where only the first inks, blue where only the second does, black where both ink in
// different colours.
QImage differenceMask(const QImage& a, const QImage& b) {
    const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
    QImage out(x.size(), QImage::Format_RGB32);
    for (int row = 0; row < x.height(); ++row) {
        const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
        const auto* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
        auto* o = reinterpret_cast<QRgb*>(out.scanLine(row));
        for (int col = 0; col < x.width(); ++col) {
            const QRgb u = p[col] & 0xFFFFFF, v = q[col] & 0xFFFFFF;
            o[col] = u == v ? 0xFFFFFFFF : v == 0xFFFFFF ? 0xFFFF0000 : u == 0xFFFFFF ? 0xFF0000FF : 0xFF000000;
        }
    }
    return out;
}

// The program and its baseline in turns, timed on the wall and on the processor.
struct WallAndProcessor {
    PairedRatio wall, processor;
};
WallAndProcessor runTimedPairs(int pairs, const std::function<void()>& program, const std::function<void()>& baseline) {
    WallAndProcessor r;
    r.wall = runPairs(pairs, [&] { return secondsOf(program); }, [&] { return secondsOf(baseline); });
    r.processor = processorRatio(r.wall);
    return r;
}

struct RedrawCase {
    Page& page;
    ViewState view;
    ImageSurface surface;
    PainterState painter;
    BareLoop bare, copied;
    RedrawCase(Page& p, int zoom)
        : page(p), view(viewAt(zoom)), surface(view.CanvasPixels), bare(p.doc, view, true), copied(p.doc, view, false) {}
    void redraw() {
        PaintContext cx{page.doc, view, surface, painter};
        RedrawPage(cx);
        benchmark::DoNotOptimize(surface.constImage().constBits());
    }
};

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

// The same texts drawn line by line with QPainter::drawText at their anchors, each with its
// font and colour: no records, no layout kept between paints.
class BareTexts {
public:
    explicit BareTexts(const TextPage& page) : image_(page.view.CanvasPixels, QImage::Format_RGB32) {
        const ViewTransform t = page.view.transform();
        for (int f = 0; f < 2; ++f) {
            FontSpec spec;
            spec.Height = t.pixelsX(300);
            spec.FaceName = f ? QStringLiteral("黑体") : QStringLiteral("宋体");
            fonts_[f] = MakeFont(spec);
        }
        const double h = t.pixelsX(300);
        for (int i = 1; i <= page.doc.PageElements.Count; ++i) {
            const ElementRecord& e = page.doc.PageElements[i];
            const QPoint p1 = t.toPixel(e.Points[1]);
            const QStringList parts = TextLines(e.Text);
            for (int k = 0; k < parts.size(); ++k)
                lines_.push_back({QPointF(p1.x(), p1.y() + k * h + kCellAscent * h), parts[k],
                                  std::get<QString>(e.AuxValue) == QStringLiteral("黑体") ? 1 : 0,
                                  QColor(int(e.LineColor & 0xFF), int(e.LineColor >> 8 & 0xFF), int(e.LineColor >> 16))});
        }
    }
    void paint() {
        image_.fill(Qt::white);
        QPainter p(&image_);
        for (const Line& l : lines_) {
            p.setFont(fonts_[l.font]);
            p.setPen(l.colour);
            p.drawText(l.at, l.text);
        }
        benchmark::DoNotOptimize(image_.constBits());
    }

private:
    struct Line { QPointF at; QString text; int font; QColor colour; };
    QImage image_;
    QFont fonts_[2];
    std::vector<Line> lines_;
};

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);   // fonts need it
    const int pairs = benchPairs();
    const std::string bareLoop = "the least QPainter loop drawing the same picture (the mask mix after a solid fill, "
                                 "small records as one line), of the records in view, in bands on as many threads of Qt's "
                                 "pool, skipping what misses a band";
    const std::string copyLoop = "the same loop copying every primitive over what is there (no mask mix: a lower bound, "
                                 "not the same picture)";
    Page page;
    for (int zoom : {1, 5}) {
        RedrawCase c(page, zoom);
        c.redraw();
        c.bare.paint();
        c.copied.paint();
        const long long all = (long long)c.bare.image().width() * c.bare.image().height();
        const long long differ = differingPixels(c.surface.constImage(), c.bare.image());
        std::printf("redraw 50,000 records, zoom %d: %lld of %lld pixels differ from the baseline's picture (%s), %lld "
                    "from the copying loop's (the mask mix it leaves out) (%d paint threads)\n",
                    zoom, differ, all, differ == 0 ? "the same picture" : "not explained: ZARN_BENCH_PICTURES shows them",
                    differingPixels(c.surface.constImage(), c.copied.image()), PaintThreadCount());
        if (const QByteArray dir = qgetenv("ZARN_BENCH_PICTURES"); !dir.isEmpty()) {
            c.surface.constImage().save(QString::fromLocal8Bit(dir) + QStringLiteral("/redraw-zoom%1-program.png").arg(zoom));
            c.bare.image().save(QString::fromLocal8Bit(dir) + QStringLiteral("/redraw-zoom%1-baseline.png").arg(zoom));
            differenceMask(c.surface.constImage(), c.bare.image())
                .save(QString::fromLocal8Bit(dir) + QStringLiteral("/redraw-zoom%1-difference.png").arg(zoom));
        }
        const double aim = zoom == 1 ? 1.1 : 1.2;
        const std::string name = "redraw 50,000 records, zoom " + std::to_string(zoom);
        for (BareLoop* loop : {&c.bare, &c.copied}) {
            const std::string& what = loop == &c.bare ? bareLoop : copyLoop;
            const WallAndProcessor first = runTimedPairs(pairs, [&] { c.painter = PainterState{}; c.redraw(); },
                                                         [&] { loop->layOut(); loop->paint(); });
            const WallAndProcessor again = runTimedPairs(pairs, [&] { c.redraw(); }, [&] { loop->paint(); });
            printRatio(name + ", first paint, wall", what, first.wall, loop == &c.bare ? aim : 0);
            printRatio(name + ", first paint, processor", what, first.processor);
            printRatio(name + ", repeated, wall", what, again.wall, loop == &c.bare ? aim : 0);
            printRatio(name + ", repeated, processor", what, again.processor);
        }
    }
    TextPage texts;
    ImageSurface surface(texts.view.CanvasPixels);
    PainterState painter;
    PaintContext cx{texts.doc, texts.view, surface, painter};
    BareTexts bare(texts);
    RedrawPage(cx);
    printRatio("redraw 5,000 texts in view, zoom 8, repeated", "plain QPainter::drawText calls",
               runPairs(pairs, [&] { return secondsOf([&] { RedrawPage(cx); }); },
                        [&] { return secondsOf([&] { bare.paint(); }); }),
               1.2);
    return 0;
}
