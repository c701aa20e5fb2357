// DrawElementRange and RedrawPage: culling, the tiny-element shortcut, repairs, conversion
// to pixels, pens and brushes; and the small markers drawn with the surface's own methods.
#include "paint/painter.h"
#include "paint/painter_mask.h"
#include "paint/paint_threads.h"
#include "paint/recent_pens.h"

#include "common/colorref.h"
#include "common/vb_numeric.h"
#include "model/page_store_door.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <optional>
#include <cmath>

std::size_t FontKeyHash::operator()(const FontKey& k) const {
    const FontSpec& s = k.fontSpec;
    std::size_t h = qHash(s.FaceName);
    for (int v : {s.Height, s.Width, s.Escapement, s.Weight,
                  int(s.Italic) | int(s.Underline) << 1 | int(s.StrikeOut) << 2})
        h = h * 1000003u ^ std::size_t(v);
    return h;
}

namespace {

WorldPoint toPx(const WorldPoint& w, const ViewTransform& t) {
    const QPoint q = t.toPixel(w);
    return {q.x(), q.y()};
}

// GDI cosmetic pen styles 1..4 in pixels: dash, dot, dash-dot, dash-dot-dot.
QPen elementPen(std::uint32_t LineColor, int LineWidth, int LineStyle) {
    QPen pen(colorFromRef(LineColor));
    pen.setWidth(std::max<int>(LineWidth, 1));
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    switch (LineStyle) {
    case LineStyleCode::Dash: pen.setDashPattern({18, 6}); break;
    case LineStyleCode::Dot: pen.setDashPattern({3, 3}); break;
    case LineStyleCode::DashDot: pen.setDashPattern({9, 6, 3, 6}); break;
    case LineStyleCode::DashDotDot: pen.setDashPattern({9, 3, 3, 3, 3, 3}); break;
    case LineStyleCode::Null: pen.setStyle(Qt::NoPen); break;
    default: break;
    }
    if (pen.style() != Qt::SolidLine && pen.style() != Qt::NoPen) pen.setCapStyle(Qt::FlatCap);
    return pen;
}

// Hatch index FillStyle - 2 of the system: horizontal, vertical, forward diagonal (down to
// the right), backward diagonal, cross, diagonal cross.
Qt::BrushStyle hatchStyle(int FillStyle) {
    switch (FillStyle - 2) {
    case 0: return Qt::HorPattern;
    case 1: return Qt::VerPattern;
    case 2: return Qt::FDiagPattern;
    case 3: return Qt::BDiagPattern;
    case 4: return Qt::CrossPattern;
    default: return Qt::DiagCrossPattern;
    }
}

bool ghostMode(int drawMode) { return drawMode == DrawModeCode::Invert || drawMode == DrawModeCode::Xor; }

// Makes the brush for (FillStyle, FillColor) when it differs from the last one; a solid
// brush also sets the mix: copy for ghosts and opaque fills, mask otherwise, so that dark
// lines below a plain solid fill stay visible.
void updateBrush(PaintContext& cx, QPainter& p, const ElementRecord& e) {
    PainterState& st = cx.state;
    if (e.FillStyle == st.brushKeyStyle && e.FillColor == st.brushKeyColor) return;
    st.brushKeyStyle = e.FillStyle;
    st.brushKeyColor = e.FillColor;
    st.FillBrush = FillStyleBrush(e.FillStyle, colorFromRef(e.FillColor));
    // Ghosts painted in invert or xor keep that mode, so that drawing them twice erases them.
    const bool solid = e.FillStyle == FillStyleCode::Solid || e.FillStyle == FillStyleCode::OpaqueSolid;
    if (solid && !ghostMode(cx.surface.DrawMode)) {
        const bool cover = st.OverrideDraw == kOverrideDrawGhost || e.FillStyle == FillStyleCode::OpaqueSolid;
        cx.surface.DrawMode = cover ? DrawModeCode::CopyPen : DrawModeCode::Mask;
    }
    p.setBrush(st.FillBrush);
}

bool culled(const BoxRect& b, const BoxRect& w) {
    return (b.Left < w.Left && b.Right < w.Left) || (b.Left > w.Right && b.Right > w.Right) ||
           (b.Top > w.Top && b.Bottom > w.Top) || (b.Top < w.Bottom && b.Bottom < w.Bottom);
}

QPen surfaceLinePen(const Surface& s) {
    QPen pen(colorFromRef(s.ForeColor));
    pen.setWidth(std::max(s.DrawWidth, 1));
    pen.setCapStyle(s.DrawWidth > 1 ? Qt::RoundCap : Qt::SquareCap);
    return pen;
}

}  // namespace

QPen ElementPen(const ElementRecord& e) { return elementPen(e.LineColor, e.LineWidth, e.LineStyle); }

QBrush FillStyleBrush(int FillStyle, const QColor& color) {
    if (FillStyle == FillStyleCode::Transparent) return QBrush(Qt::NoBrush);
    if (FillStyle == FillStyleCode::Solid || FillStyle == FillStyleCode::OpaqueSolid) return QBrush(color, Qt::SolidPattern);
    if (FillStyle >= 2 && FillStyle <= 7) return QBrush(color, hatchStyle(FillStyle));
    // No pattern bitmap exists for the other styles: a half-tone in the fill colour.
    return QBrush(color, Qt::Dense4Pattern);
}

std::vector<std::pair<int, int>> PaintBatches(int count, int ZoomFactor) {
    std::vector<std::pair<int, int>> out;
    if (count <= 0) return out;
    if (ZoomFactor < 3 && count > kPaintBatchSize) {
        const int full = count / kPaintBatchSize;
        for (int i = 1; i <= full; ++i) out.emplace_back(kPaintBatchSize * (i - 1) + 1, kPaintBatchSize * i);
        if (full * kPaintBatchSize < count) out.emplace_back(full * kPaintBatchSize + 1, count);
    } else {
        out.emplace_back(1, count);
    }
    return out;
}

std::array<int, 4> ComputeDashPeriods(int DashUnit, int DashGap) {
    return {DashUnit + DashGap, 2 * DashUnit, DashGap + 3 * DashUnit, DashGap + 5 * DashUnit};
}

void ConvertToPixels(ElementRecord& e, const ViewTransform& t) {
    const int last = e.PointCount();
    if (e.Kind == ElementKind::Text) {
        for (int i = 1; i <= std::min(4, last); ++i) e.Points[std::size_t(i)] = toPx(e.Points[std::size_t(i)], t);
        if (last >= 9) {
            e.Points[5].X = t.pixelsX(e.Points[5].X);
            e.Points[5].Y = t.pixelsY(e.Points[5].Y);
            e.Points[8].X = t.pixelsX(e.Points[8].X);
            e.Points[9].X = -e.Points[9].X;
            e.Points[6].Y = -1;
        }
        return;
    }
    const int first = e.Kind == ElementKind::Fill ? std::clamp(e.Points[0].Y, 1, last + 1) : 1;
    for (int i = first; i <= last; ++i) e.Points[std::size_t(i)] = toPx(e.Points[std::size_t(i)], t);
    e.LineWidth = std::int16_t(std::clamp(t.pixelsX(e.LineWidth), 1, 32767));
}

void PrepareDirectDraw(PaintContext& cx, QPainter& p) {
    cx.state.DashPeriods = ComputeDashPeriods(cx.view.DashUnit, cx.view.DashGap);
    cx.state.LinePen = QPen(Qt::black, 1);
    cx.state.FillBrush = QBrush(Qt::NoBrush);
    cx.state.brushKeyStyle = FillStyleCode::Transparent;
    cx.state.brushKeyColor = 0xFFFFFF;
    p.setPen(cx.state.LinePen);
    p.setBrush(cx.state.FillBrush);
}

namespace {

// How a record of a range is painted.
enum class Way { Skip, Tiny, Broken, Full };

Way recordWay(const ViewState& v, const ElementRecord& r) {
    if (r.Kind >= 10 && r.Kind <= 98) return Way::Skip;
    if (culled(r.Box, v.Window)) return Way::Skip;
    // Only what is small both ways is a tiny element: a level or upright line is as long
    // as any other and keeps its colour and width (drawn as a thin line in the surface's
    // colour, a red cable looked black in the views that show the whole sheet).
    const bool full = v.ZoomFactor > 4 || std::abs(double(r.Box.Left) - r.Box.Right) >= v.PickTolerance ||
                      std::abs(double(r.Box.Top) - r.Box.Bottom) >= v.PickTolerance;
    if (!full) return Way::Tiny;
    if (r.Kind > 100 || r.PointCount() < 2) return Way::Broken;
    return Way::Full;
}

// A broken record found while painting is marked deleted in place (RepairPending): the
// page check after the repaint takes it out.
void repairRecord(PainterState& st, ElementRecord& r) {
    r.Points.assign(3, WorldPoint{});
    r.Kind = ElementKind::Deleted;
    st.RepairPending = true;
}

// What a record's line pen is made of.
struct PenKey {
    std::uint32_t colour = 0;
    std::int16_t width = -1, style = -1;
    bool operator==(const PenKey&) const = default;
};

// One range paint: the painter, its composition and the pen of the tiny-element shortcut.
// A painter of one band of the picture (a surface with a band) draws what may ink those
// rows and, for what it leaves out, only keeps the pen, brush and mix as drawing it would
// have left them, so that every record it draws starts as it would on a whole picture.
class RangePainter {
public:
    RangePainter(PaintContext& cx, QPainter& p)
        : cx_(cx), p_(p), t_(cx.view.transform()), tinyPen_(surfaceLinePen(cx.surface)), band_(cx.surface.band) {}
    // What is painted after the range reads the line pen of its last record.
    ~RangePainter() { linePen(); }
    RangePainter(const RangePainter&) = delete;
    RangePainter& operator=(const RangePainter&) = delete;

    // Paints a record; a broken one must have been repaired before.
    void paint(const ElementRecord& r) {
        switch (recordWay(cx_.view, r)) {
        case Way::Tiny: return tiny(r);
        case Way::Full: return full(r);
        default: return;
        }
    }

private:
    void full(const ElementRecord& r) {
        // A record that cannot ink the band is not even turned into pixels.
        if (!band_.isNull() && !mayInk(r)) return leaveOut(r);
        PainterState& st = cx_.state;
        st.PaintElement = r;
        ElementRecord& e = st.PaintElement;
        ConvertToPixels(e, t_);
        if (e.Kind != ElementKind::Text) {
            if (e.Kind != ElementKind::Line && e.LineStyle > 0) e.LineWidth = 1;
            keepPen(e.LineColor, e.LineWidth, e.LineStyle);
            p_.setPen(linePen());
            stalePen_ = StalePen::None;
            updateBrush(cx_, p_, e);
        }
        tinyPenSet_ = false;
        QImage* target = cx_.surface.image();
        // The mask mix hands the pen it finds to the text and gives it back afterwards, and a
        // text of too few points draws nothing; a direct draw leaves the text's own pen, which
        // is set here from the pens kept.
        if (e.Kind == ElementKind::Text) {
            if ((cx_.surface.DrawMode == DrawModeCode::Mask && target) || e.PointCount() < 9) settlePen();
            else penForText(e.LineColor);
        }
        if (!band_.isNull() && cutByClip(e)) return drawUncut(e, *target);
        if (cx_.surface.DrawMode == DrawModeCode::Mask && target) {
            useMode(DrawModeCode::CopyPen);
            linePen();   // the mixer reads its width
            if (!mixer_) mixer_.emplace(cx_, p_, *target);
            mixer_->draw();
            return;
        }
        useMode(cx_.surface.DrawMode);
        DrawElement(cx_, p_);
    }

    // The line pen is only named here: most records a band leaves out never need theirs,
    // and linePen() makes it when something reads it.
    void keepPen(std::uint32_t colour, int width, int style) {
        const PenKey key{colour, std::int16_t(width), std::int16_t(style)};
        if (!(key == penKey_)) {
            penKey_ = key;
            linePenMade_ = false;
        }
    }

    // LinePen as the last record named it. Neighbouring records often take turns between a
    // few colours: the pens made are kept, and made again only for a new colour, width or style.
    const QPen& linePen() {
        QPen& pen = cx_.state.LinePen;
        if (linePenMade_ || penKey_.width < 0) return pen;
        linePenMade_ = true;
        return pen = linePens_.get(penKey_, [&] { return elementPen(penKey_.colour, penKey_.width, penKey_.style); });
    }

    // The plain pen of a text's colour, as DrawTextRecord makes it, from the pens kept.
    const QPen& textPen(std::uint32_t colour) {
        colour &= 0xFFFFFFu;
        return textPens_.get(colour, [colour] { return QPen(colorFromRef(colour)); });
    }

    // The colour and style of the pen the painter would hold once the pen a record left out
    // is set.
    std::pair<QColor, Qt::PenStyle> penLooks() {
        switch (stalePen_) {
        case StalePen::None: return {p_.pen().color(), p_.pen().style()};
        case StalePen::LinePen: return {linePen().color(), linePen().style()};
        case StalePen::SolidLinePen: return {linePen().color(), Qt::SolidLine};
        case StalePen::TinyPen: return {colorFromRef(tinyColour_), tinyPen_.style()};
        case StalePen::TextPen: return {colorFromRef(textColour_), Qt::SolidLine};
        }
        return {};
    }

    // A text drawn directly takes a plain pen of its colour unless the pen already draws in
    // it; drawn or left out, it leaves the pen so.
    void penForText(std::uint32_t colour) {
        const auto [now, style] = penLooks();
        if (now == colorFromRef(colour) && style == Qt::SolidLine) return settlePen();
        p_.setPen(textPen(colour));
        stalePen_ = StalePen::None;
    }

    // Whether a record may ink the band's rows, worked out from its points as ConvertToPixels
    // turns them: their rows grown by its pen and a few pixels more, a text's lines grown by
    // twice their height.
    bool mayInk(const ElementRecord& r) const {
        int top = INT_MAX, bottom = INT_MIN;
        const int last = r.PointCount();
        if (r.Kind == ElementKind::Text) {
            if (last < 9) return false;
            if (r.Points[9].X != 0) return true;
            TextRows(t_.toPixel(r.Points[1]).y(), t_.pixelsY(r.Points[5].Y), t_.pixelsX(r.Points[8].X), r.Text, top, bottom);
        } else {
            const int first = r.Kind == ElementKind::Fill ? std::clamp(r.Points[0].Y, 1, last + 1) : 1;
            for (int i = first; i <= last; ++i) {
                const int y = t_.toPixel(0, r.Points[std::size_t(i)].Y).y();
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
            if (top > bottom) return false;
            const int reach = pixelWidth(r) + 4;
            top -= reach;
            bottom += reach;
        }
        return bottom >= band_.top() && top <= band_.bottom();
    }

    // A record's pen width in pixels as the painter draws it.
    int pixelWidth(const ElementRecord& r) const {
        if (r.Kind != ElementKind::Line && r.LineStyle > 0) return 1;
        return std::clamp(t_.pixelsX(r.LineWidth), 1, 32767);
    }

    // Lines drawn as separate segments with a flat cap wider than a pixel (the program's own
    // dashes) come out otherwise where a clip cuts them: Qt's rasteriser starts each anew at
    // the clip's edge.
    bool cutByClip(const ElementRecord& e) const {
        return e.Kind == ElementKind::Line && e.LineStyle >= 1 && e.LineStyle <= 4 && cx_.view.DashUnit != 0 &&
               e.LineWidth >= 2 && e.PointCount() >= 2;
    }

    // Such a line is drawn whole, in black, on a white picture of the canvas's size (the
    // same pixels as on the canvas), and the band's pixels it inks take its colour, or what
    // was there AND its colour in the mask mix, pass by pass as the mixer mixes them.
    void drawUncut(const ElementRecord& e, QImage& target) {
        PainterState& st = cx_.state;
        const bool mixed = cx_.surface.DrawMode == DrawModeCode::Mask;
        const int reach = std::max<int>(e.LineWidth, 1) + 4;
        int l = INT_MAX, t = INT_MAX, r = INT_MIN, b = INT_MIN;
        for (int i = 1; i <= e.PointCount(); ++i) {
            const WorldPoint& q = e.Points[std::size_t(i)];
            l = std::min(l, q.X), r = std::max(r, q.X), t = std::min(t, q.Y), b = std::max(b, q.Y);
        }
        const QRect area = QRect(QPoint(l, t), QPoint(r, b)).adjusted(-reach, -reach, reach, reach) & target.rect();
        const QRect rows = area & band_;
        struct Pass { QPen pen; std::uint32_t colour; };
        std::vector<Pass> passes;
        if (!mixed) passes.push_back({st.LinePen, e.LineColor});
        else {
            if (st.FillBrush.style() != Qt::NoBrush) passes.push_back({QPen(Qt::NoPen), e.FillColor});
            passes.push_back({st.LinePen, e.LineColor});
        }
        for (const Pass& pass : passes) {
            if (rows.isEmpty() || (mixed && pass.colour == 0xFFFFFF)) continue;
            if (scratch_.size() != target.size()) {
                scratch_ = QImage(target.size(), QImage::Format_RGB32);
                scratch_.fill(Qt::white);
            }
            {
                QPainter q(&scratch_);
                q.setRenderHint(QPainter::Antialiasing, false);
                q.setBackgroundMode(Qt::TransparentMode);
                QPen pen = pass.pen;
                pen.setColor(Qt::black);
                q.setPen(pen);
                DrawElement(cx_, q);
            }
            const QRgb ink = colorFromRef(pass.colour).rgb() | 0xFF000000u;
            for (int y = rows.top(); y <= rows.bottom(); ++y) {
                const QRgb* drawn = reinterpret_cast<const QRgb*>(scratch_.constScanLine(y));
                QRgb* row = reinterpret_cast<QRgb*>(target.bits() + y * target.bytesPerLine());
                for (int x = rows.left(); x <= rows.right(); ++x)
                    if ((drawn[x] & 0xFFFFFFu) != 0xFFFFFFu) row[x] = mixed ? (row[x] & ink) : ink;
            }
            // White again for the next line.
            for (int y = area.top(); y <= area.bottom(); ++y)
                std::fill_n(reinterpret_cast<QRgb*>(scratch_.scanLine(y)) + area.left(), area.width(), 0xFFFFFFFFu);
        }
        // The pen as drawing the line on the canvas leaves it: solid after its own dashes,
        // given back by the mixer.
        if (!mixed) {
            QPen solid = st.LinePen;
            solid.setStyle(Qt::SolidLine);
            p_.setPen(solid);
        }
    }

    // A record left out of the band leaves the pen, brush and mix as drawing it would have:
    // the brush and mix of a fill, and the pen a text, a dashed line or the mask mix leaves.
    // The pen is only set when something reads it: a text (its colour, the mixer's reach).
    void leaveOut(const ElementRecord& r) {
        if (r.Kind == ElementKind::Text) {
            // The mask mix gives the pen back as it found it; a direct draw takes the text's
            // colour unless the pen already draws in it.
            const bool mixed = cx_.surface.DrawMode == DrawModeCode::Mask && cx_.surface.image();
            tinyPenSet_ = false;
            if (mixed || r.PointCount() < 9) return;
            const auto [now, style] = penLooks();
            if (now != colorFromRef(r.LineColor) || style != Qt::SolidLine) {
                stalePen_ = StalePen::TextPen;
                textColour_ = r.LineColor;
            }
            return;
        }
        tinyPenSet_ = false;
        keepPen(r.LineColor, pixelWidth(r), r.LineStyle);
        updateBrush(cx_, p_, r);
        // The program's own dashes are drawn with a solid pen, which stays.
        const bool mixed = cx_.surface.DrawMode == DrawModeCode::Mask && cx_.surface.image();
        const bool ownDashes = r.Kind == ElementKind::Line && r.PointCount() >= 2 && r.LineStyle >= 1 &&
                               r.LineStyle <= 4 && cx_.view.DashUnit != 0;
        stalePen_ = !mixed && ownDashes ? StalePen::SolidLinePen : StalePen::LinePen;
    }

    // Sets the pen a record left out would have left.
    void settlePen() {
        if (stalePen_ == StalePen::None) return;
        if (stalePen_ == StalePen::TinyPen) return setTinyPen(tinyColour_);
        if (stalePen_ == StalePen::TextPen) {
            p_.setPen(textPen(textColour_));
            stalePen_ = StalePen::None;
            return;
        }
        QPen pen = linePen();
        if (stalePen_ == StalePen::SolidLinePen) pen.setStyle(Qt::SolidLine);
        p_.setPen(pen);
        stalePen_ = StalePen::None;
    }

    // A small element is one line across its box in the surface's width and the element's
    // own colour.
    void tiny(const ElementRecord& r) {
        const BoxRect& b = r.Box;
        const std::uint32_t colour = r.LineColor & 0xFFFFFF;
        // Black ANDed over anything is black: the plain mix gives the same pixels, faster.
        const bool plain = cx_.surface.DrawMode == DrawModeCode::Mask && colour == 0;
        const QPoint a = t_.toPixel(b.Left, b.Top), c = t_.toPixel(b.Right, b.Bottom);
        if (!band_.isNull()) {
            const int reach = std::max(cx_.surface.DrawWidth, 1) + 2;
            const bool in = std::max(a.y(), c.y()) + reach >= band_.top() && std::min(a.y(), c.y()) - reach <= band_.bottom();
            if (!in) {
                // Left out, the pen is still the one a drawn element leaves, once read.
                if (!tinyPenSet_ || colour != tinyColour_) {
                    tinyPenSet_ = true;
                    tinyColour_ = colour;
                    stalePen_ = StalePen::TinyPen;
                }
                return;
            }
        }
        useMode(plain ? DrawModeCode::CopyPen : cx_.surface.DrawMode);
        if (!tinyPenSet_ || colour != tinyColour_) setTinyPen(colour);
        else settlePen();
        if (a == c) p_.drawPoint(a);
        else p_.drawLine(a, c);
    }

    void setTinyPen(std::uint32_t colour) {
        stalePen_ = StalePen::None;
        QPen pen = tinyPen_;
        pen.setColor(colorFromRef(colour));
        p_.setPen(pen);
        tinyColour_ = colour;
        tinyPenSet_ = true;
    }

    void useMode(int mode) {
        if (mode != applied_) applyDrawMode(p_, mode);
        applied_ = mode;
    }

    PaintContext& cx_;
    QPainter& p_;
    const ViewTransform t_;
    const QPen tinyPen_;
    const QRect band_;   // null: the whole picture
    PenKey penKey_;   // what LinePen is made of; none before the first record
    bool linePenMade_ = false;   // LinePen is made of penKey_
    RecentPens<PenKey> linePens_;
    RecentPens<std::uint32_t> textPens_;
    std::uint32_t textColour_ = 0;   // of a text left out, while its pen is not set
    bool tinyPenSet_ = false;
    std::uint32_t tinyColour_ = 0;
    // What the pen should be after records left out of the band, until something reads it.
    enum class StalePen { None, LinePen, SolidLinePen, TinyPen, TextPen } stalePen_ = StalePen::None;
    int applied_ = -1;   // the composition set on the painter; it changes only with the mix
    std::optional<MaskMixer> mixer_;
    QImage scratch_;   // white but while a line cut by the band's clip is drawn on it
};

// Record i as the page shows it: in the colours of its display mark, if it has one.
const ElementRecord& shownRecord(const std::vector<const DisplayMark*>& recolouring, const ElementRecord& r, int i,
                                 ElementRecord& recoloured) {
    if (i < 0 || std::size_t(i) >= recolouring.size() || !recolouring[std::size_t(i)]) return r;
    recoloured = r;
    recoloured.LineColor = recolouring[std::size_t(i)]->lineColor;
    recoloured.FillColor = recolouring[std::size_t(i)]->fillColor;
    return recoloured;
}

void paintRange(PaintContext& cx, int first, int last) {
    ElementList& page = PageRecordsToLoad(PageStoreDoor::key(), cx.doc);
    PaintSession session(cx.surface);
    QPainter& p = session.painter();
    PrepareDirectDraw(cx, p);
    RangePainter range(cx, p);
    ElementRecord recoloured;
    for (int i = first; i <= last; ++i) {
        ElementRecord& r = page[i];
        if (recordWay(cx.view, r) == Way::Broken) repairRecord(cx.state, r);
        else range.paint(shownRecord(cx.state.recolouring, r, i, recoloured));
    }
    p.setBrush(Qt::NoBrush);
}

// The range painted in horizontal bands, each on its own painter and state, all of them
// drawing the records in page order: every pixel sees the same drawing in the same order
// as on one painter. Broken records are repaired first: the bands only read the page.
void paintInBands(PaintContext& cx, int first, int last, int bands) {
    ElementList& page = PageRecordsToLoad(PageStoreDoor::key(), cx.doc);
    QImage& whole = *cx.surface.image();
    // One pass over the page finds what the bands paint, and repairs what is broken: most
    // of a large page lies outside the window, and each band would pass over all of it.
    std::vector<int> shown;
    for (int i = first; i <= last; ++i) {
        const Way way = recordWay(cx.view, page[i]);
        if (way == Way::Broken) repairRecord(cx.state, page[i]);
        else if (way != Way::Skip) shown.push_back(i);
    }
    auto& states = KeepBandStates(cx.state, bands);
    const int mode = cx.surface.DrawMode;
    std::vector<int> modes(std::size_t(bands), mode);
    uchar* const pixels = whole.bits();
    const std::vector<const DisplayMark*>& recolouring = cx.state.recolouring;
    RunPaintJobs(bands, [&](int k) {
        PainterState& st = *states[std::size_t(k)];
        st.OverrideDraw = cx.state.OverrideDraw;
        BandSurface surface(pixels, whole, cx.surface, BandRows(whole, k, bands));
        PaintContext band{cx.doc, cx.view, surface, st};
        {
            PaintSession session(surface);
            QPainter& p = session.painter();
            p.setClipRect(surface.band);
            PrepareDirectDraw(band, p);
            RangePainter range(band, p);
            ElementRecord recoloured;
            for (int i : shown) range.paint(shownRecord(recolouring, page[i], i, recoloured));
            p.setBrush(Qt::NoBrush);
        }
        modes[std::size_t(k)] = surface.DrawMode;
    });
    // What the range leaves for what is drawn after it, as one painter would have left it:
    // every band went through the same pens, brushes and mixes.
    const PainterState& last0 = *states[0];
    cx.surface.DrawMode = modes[0];
    for (auto at = shown.rbegin(); at != shown.rend(); ++at) {
        const int i = *at;
        if (recordWay(cx.view, page[i]) != Way::Full) continue;
        ElementRecord& e = cx.state.PaintElement;
        ElementRecord recoloured;
        e = shownRecord(recolouring, page[i], i, recoloured);
        ConvertToPixels(e, cx.view.transform());
        if (e.Kind != ElementKind::Text && e.Kind != ElementKind::Line && e.LineStyle > 0) e.LineWidth = 1;
        break;
    }
    cx.state.LinePen = last0.LinePen;
    cx.state.FillBrush = last0.FillBrush;
    cx.state.brushKeyStyle = last0.brushKeyStyle;
    cx.state.brushKeyColor = last0.brushKeyColor;
    cx.state.DashPeriods = last0.DashPeriods;
}

}  // namespace

BandStates::BandStates() = default;
BandStates::BandStates(const BandStates&) {}
BandStates::BandStates(BandStates&&) noexcept = default;
BandStates& BandStates::operator=(const BandStates&) {
    states.clear();
    return *this;
}
BandStates& BandStates::operator=(BandStates&&) noexcept = default;
BandStates::~BandStates() = default;

BandSurface::BandSurface(uchar* pixels, const QImage& whole, const Surface& from, const QRect& rows)
    : image_(pixels, whole.width(), whole.height(), whole.bytesPerLine(), whole.format()) {
    image_.setDevicePixelRatio(whole.devicePixelRatio());
    transform = from.transform;
    DrawMode = from.DrawMode;
    DrawWidth = from.DrawWidth;
    ForeColor = from.ForeColor;
    BackColor = from.BackColor;
    band = rows;
}

int PaintBandCount(PaintContext& cx, int leastBandRows) {
    const QImage* image = cx.surface.image();
    if (!image || image->format() != QImage::Format_RGB32 || !cx.surface.band.isNull() || !image->isDetached())
        return 1;
    const int wanted = cx.state.Bands > 0 ? cx.state.Bands : PaintThreadCount();
    return std::clamp(std::min(wanted, image->height() / (cx.state.Bands > 0 ? 1 : leastBandRows)), 1, image->height());
}

QRect BandRows(const QImage& whole, int k, int bands) {
    const int height = whole.height();
    return QRect(0, height * k / bands, whole.width(), height * (k + 1) / bands - height * k / bands);
}

std::vector<std::unique_ptr<PainterState>>& KeepBandStates(PainterState& state, int bands) {
    auto& states = state.bands.states;
    if (int(states.size()) != bands) {
        states.clear();
        for (int k = 0; k < bands; ++k) states.push_back(std::make_unique<PainterState>());
    }
    return states;
}

void DrawElementRange(PaintContext& cx, int first, int last) {
    ElementList& page = PageRecordsToLoad(PageStoreDoor::key(), cx.doc);
    cx.surface.transform = cx.view.transform();
    first = std::max(first, 0);
    last = std::min(last, int(page.Items.size()) - 1);
    if (last < first) return;
    paintRange(cx, first, last);
}

void DrawPageLines(PaintContext& cx) {
    const ViewState& v = cx.view;
    const int extent = cx.doc.SheetExtent;
    if (v.SheetHeight <= 0) return;
    Surface& s = cx.surface;
    PaintSession session(s);
    const int savedWidth = s.DrawWidth;
    s.DrawWidth = 5;
    const int rows = int(vbIntDiv(extent, v.SheetHeight).value_or(-1));
    for (int k = 0; k <= rows; ++k) {
        const int y = extent - k * v.SheetHeight;
        s.line({0, y}, {extent, y}, kPageLineColor);
    }
    if (v.SheetWidth > 0) {
        const int cols = int(vbIntDiv(extent, v.SheetWidth).value_or(-1));
        for (int k = 0; k <= cols; ++k) s.line({k * v.SheetWidth, 0}, {k * v.SheetWidth, extent}, kPageLineColor);
    }
    // The tiny-element shortcut draws with DrawWidth: leaving 5 here would blot the next paint.
    s.DrawWidth = savedWidth;
}

void RedrawPage(PaintContext& cx) {
    Surface& s = cx.surface;
    s.transform = cx.view.transform();
    const int savedMode = s.DrawMode;
    s.DrawMode = DrawModeCode::CopyPen;
    s.BackColor = 0xFFFFFF;
    s.clear();
    PaintSession session(s);
    const int page = std::clamp(cx.doc.CurrentPage, 0, kMaxPages - 1);
    const int count = std::min(cx.doc.PageCounts[std::size_t(page)], int(cx.doc.PageElements.Items.size()) - 1);
    const auto batches = PaintBatches(count, cx.view.ZoomFactor);
    const int bands = PaintBandCount(cx);
    const auto marks = cx.state.Marks.holding(cx.doc);
    cx.state.recolouring.clear();
    for (const auto& [i, m] : marks) {
        if (m->way != MarkWay::Recolour) continue;
        if (cx.state.recolouring.size() <= std::size_t(i)) cx.state.recolouring.resize(std::size_t(count) + 1);
        cx.state.recolouring[std::size_t(i)] = m;
    }
    for (std::size_t b = 0; b < batches.size(); ++b) {
        const int first = batches[b].first, last = std::min(batches[b].second, int(PageRecordsToLoad(PageStoreDoor::key(), cx.doc).Items.size()) - 1);
        if (bands > 1 && first <= last) paintInBands(cx, first, last, bands);
        else DrawElementRange(cx, first, last);
        if (batches.size() > 1 && batches[b].second - batches[b].first + 1 == kPaintBatchSize) s.refresh();
    }
    if (cx.state.FrameStyle != 0 && cx.state.DrawSelectionFrame) {
        const int mode = s.DrawMode;
        s.DrawMode = DrawModeCode::Mask;
        cx.state.DrawSelectionFrame(cx.state.FrameStyle);
        s.DrawMode = mode;
    }
    if (cx.state.SnapMode == 1) DrawSnapPoints(cx, 65280);
    DrawPageLines(cx);
    cx.state.recolouring.clear();
    for (const auto& [i, m] : marks)
        if (m->way == MarkWay::Highlight) DrawElementInColor(cx, cx.doc.PageElements[i], m->lineColor);
    s.DrawMode = savedMode;
}

void DrawElementInColor(PaintContext& cx, const ElementRecord& element, std::uint32_t color) {
    ElementRecord& slot = PainterScratch(cx.doc);
    slot = element;
    slot.LineColor = color;
    slot.FillColor = color;
    cx.state.OverrideDraw = kOverrideDrawGhost;
    DrawElementRange(cx, 0, 0);
    cx.state.OverrideDraw = 0;
}

void RedrawScratchInColor(PaintContext& cx, std::uint32_t color) {
    PainterScratch(cx.doc).LineColor = color;
    cx.state.OverrideDraw = kOverrideDrawGhost;
    DrawElementRange(cx, 0, 0);
}

void DrawDot(Surface& s, WorldPoint p, std::uint32_t color) {
    s.DrawWidth = 5;
    s.pset(p, color);
    s.DrawWidth = 1;
}

void DrawSegment(Surface& s, WorldPoint a, WorldPoint b, std::uint32_t color) {
    s.DrawWidth = 1;
    s.line(a, b, color);
}

QString DrawRubberBox(Surface& s, WorldPoint a, WorldPoint b, std::uint32_t color, double DrawingScale) {
    s.DrawWidth = 1;
    s.boxOutline(a, b, color);
    const double w = std::abs(double(a.X) - b.X) / 100.0 * DrawingScale;
    const double h = std::abs(double(a.Y) - b.Y) / 100.0 * DrawingScale;
    return QStringLiteral("宽=") + numberText(w) + QStringLiteral(" 高=") + numberText(h);
}

void DrawSnapPoints(PaintContext& cx, std::uint32_t color) {
    Surface& s = cx.surface;
    PaintSession session(s);
    s.DrawWidth = 4;
    const int n = std::min(cx.state.SnapCount, int(cx.state.SnapPoints.size()) - 1);
    for (int i = 1; i <= n; ++i) s.pset(cx.state.SnapPoints[std::size_t(i)], color);
    s.DrawWidth = 1;
}

void DrawVertices(Surface& s, const ElementRecord& WorkElement, std::uint32_t color) {
    PaintSession session(s);
    s.DrawWidth = 5;
    for (int i = 1; i <= WorkElement.PointCount(); ++i) s.pset(WorkElement.Points[std::size_t(i)], color);
    s.DrawWidth = 1;
}

void DrawDivisionPoints(Surface& s, const std::vector<WorldPoint>& DivisionPoints, int DivisionCount,
                        std::uint32_t color) {
    PaintSession session(s);
    s.DrawWidth = 5;
    const int n = std::min(DivisionCount, int(DivisionPoints.size()) - 1);
    for (int i = 1; i <= n; ++i) s.pset(DivisionPoints[std::size_t(i)], color);
    s.DrawWidth = 1;
}

void HighlightComposites(PaintContext& cx, int kind, int AdjustedElementIndex) {
    const ElementList& page = cx.doc.PageElements;
    const int count = std::min(cx.doc.PageCounts[std::size_t(std::clamp(cx.doc.CurrentPage, 0, kMaxPages - 1))],
                               int(page.Items.size()) - 1);
    std::vector<DisplayMark> marks;
    for (int i = 1; i <= count; ++i) {
        if (page[i].Kind != kind) continue;
        const std::uint32_t color = (kind == ElementKind::TemplateHead && i == AdjustedElementIndex) ? 0xFE00u : 255u;
        // A damaged member count must not run past the page: MarkMembers stops at its end.
        MarkMembers(marks, page, count, i, color);
    }
    cx.state.Marks.lay(MarkOwner::CountedTemplates, cx.doc, std::move(marks));
    RedrawPage(cx);
}

void DrawHeldMarks(PaintContext& cx, MarkOwner owner) {
    PaintSession session(cx.surface);
    for (const auto& [i, m] : cx.state.Marks.holding(cx.doc, owner))
        if (m->way == MarkWay::Highlight) DrawElementInColor(cx, cx.doc.PageElements[i], m->lineColor);
}

