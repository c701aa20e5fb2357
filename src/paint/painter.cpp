// DrawElementRange and RedrawPage: culling, the tiny-element shortcut, repairs, conversion
// to pixels, pens and brushes; and the small markers drawn with the surface's own methods.
#include "paint/painter.h"
#include "paint/painter_mask.h"

#include "common/colorref.h"
#include "common/vb_numeric.h"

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
QPen elementPen(const ElementRecord& e) {
    QPen pen(colorFromRef(e.LineColor));
    pen.setWidth(std::max<int>(e.LineWidth, 1));
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    switch (e.LineStyle) {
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

QPen ElementPen(const ElementRecord& e) { return elementPen(e); }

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

// One range paint: the painter, its composition and the pen of the tiny-element shortcut.
class RangePainter {
public:
    RangePainter(PaintContext& cx, QPainter& p)
        : cx_(cx), p_(p), t_(cx.view.transform()), tinyPen_(surfaceLinePen(cx.surface)) {}

    void paint(ElementRecord& r) {
        const ViewState& v = cx_.view;
        if (r.Kind >= 10 && r.Kind <= 98) return;
        if (culled(r.Box, v.Window)) return;
        // Only what is small both ways is a tiny element: a level or upright line is as long
        // as any other and keeps its colour and width (drawn as a thin line in the surface's
        // colour, a red cable looked black in the views that show the whole sheet).
        const bool full = v.ZoomFactor > 4 || std::abs(double(r.Box.Left) - r.Box.Right) >= v.PickTolerance ||
                          std::abs(double(r.Box.Top) - r.Box.Bottom) >= v.PickTolerance;
        if (!full) return tiny(r);
        if (r.Kind > 100 || r.PointCount() < 2) {
            r.Points.assign(3, WorldPoint{});
            r.Kind = ElementKind::Deleted;
            cx_.state.RepairPending = true;
            return;
        }
        tinyPenSet_ = false;
        PainterState& st = cx_.state;
        st.PaintElement = r;
        ElementRecord& e = st.PaintElement;
        ConvertToPixels(e, t_);
        if (e.Kind != ElementKind::Text) {
            if (e.Kind != ElementKind::Line && e.LineStyle > 0) e.LineWidth = 1;
            // Most records share a pen with the one before: the pen (and its dash pattern)
            // is made again only when colour, width or style change.
            const PenKey key{e.LineColor, e.LineWidth, e.LineStyle};
            if (!(key == penKey_)) {
                st.LinePen = elementPen(e);
                penKey_ = key;
            }
            p_.setPen(st.LinePen);
            updateBrush(cx_, p_, e);
        }
        QImage* target = cx_.surface.image();
        if (cx_.surface.DrawMode == DrawModeCode::Mask && target) {
            useMode(DrawModeCode::CopyPen);
            if (!mixer_) mixer_.emplace(cx_, p_, *target);
            mixer_->draw();
            return;
        }
        useMode(cx_.surface.DrawMode);
        DrawElement(cx_, p_);
    }

private:
    // A small element is one line across its box in the surface's width and the element's
    // own colour.
    void tiny(const ElementRecord& r) {
        const BoxRect& b = r.Box;
        const std::uint32_t colour = r.LineColor & 0xFFFFFF;
        // Black ANDed over anything is black: the plain mix gives the same pixels, faster.
        const bool plain = cx_.surface.DrawMode == DrawModeCode::Mask && colour == 0;
        useMode(plain ? DrawModeCode::CopyPen : cx_.surface.DrawMode);
        if (!tinyPenSet_ || colour != tinyColour_) {
            QPen pen = tinyPen_;
            pen.setColor(colorFromRef(colour));
            p_.setPen(pen);
            tinyColour_ = colour;
        }
        tinyPenSet_ = true;
        const QPoint a = t_.toPixel(b.Left, b.Top), c = t_.toPixel(b.Right, b.Bottom);
        if (a == c) p_.drawPoint(a);
        else p_.drawLine(a, c);
    }

    void useMode(int mode) {
        if (mode != applied_) applyDrawMode(p_, mode);
        applied_ = mode;
    }

    struct PenKey {
        std::uint32_t colour = 0;
        std::int16_t width = -1, style = -1;
        bool operator==(const PenKey&) const = default;
    };

    PaintContext& cx_;
    QPainter& p_;
    const ViewTransform t_;
    const QPen tinyPen_;
    PenKey penKey_;   // what LinePen was made of; none before the first record
    bool tinyPenSet_ = false;
    std::uint32_t tinyColour_ = 0;
    int applied_ = -1;   // the composition set on the painter; it changes only with the mix
    std::optional<MaskMixer> mixer_;
};

}  // namespace

void DrawElementRange(PaintContext& cx, int first, int last) {
    // A record found broken while painting is marked deleted in place (RepairPending): the
    // page check after the repaint takes it out.
    ElementList& page = PageRecordsToLoad(cx.doc);
    cx.surface.transform = cx.view.transform();
    first = std::max(first, 0);
    last = std::min(last, int(page.Items.size()) - 1);
    if (last < first) return;
    PaintSession session(cx.surface);
    QPainter& p = session.painter();
    PrepareDirectDraw(cx, p);
    RangePainter range(cx, p);
    for (int i = first; i <= last; ++i) range.paint(page[i]);
    p.setBrush(Qt::NoBrush);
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
    for (std::size_t b = 0; b < batches.size(); ++b) {
        DrawElementRange(cx, batches[b].first, batches[b].second);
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
    RedrawPage(cx);
    const ElementList& page = cx.doc.PageElements;
    const int count = std::min(cx.doc.PageCounts[std::size_t(std::clamp(cx.doc.CurrentPage, 0, kMaxPages - 1))],
                               int(page.Items.size()) - 1);
    PaintSession session(cx.surface);
    for (int i = 1; i <= count; ++i) {
        if (page[i].Kind != kind) continue;
        const std::uint32_t color = (kind == ElementKind::TemplateHead && i == AdjustedElementIndex) ? 0xFE00u : 255u;
        // A damaged member count must not run past the page.
        const int lastMember = std::min(i + int(page[i].LineStyle) - 1, count);
        for (int j = i + 1; j <= lastMember; ++j) {
            const ElementRecord member = page[j];
            DrawElementInColor(cx, member, color);
        }
    }
    cx.state.OverrideDraw = 0;
}

namespace {

void markInRed(PaintContext& cx, const ElementList& list, int last) {
    last = std::min(last, int(list.Items.size()) - 1);
    for (int i = 1; i <= last; ++i) {
        const ElementRecord copy = list[i];
        DrawElementInColor(cx, copy, 255);
    }
}

}  // namespace

void vh_2(PaintContext& cx, const RemarkState& tool) {
    if (tool.ToolGroup == 10) {
        if (tool.SubTool == 5) HighlightComposites(cx, ElementKind::TemplateHead, tool.AdjustedElementIndex);
        if (tool.SubTool == 6) HighlightComposites(cx, ElementKind::BlockHead, tool.AdjustedElementIndex);
        if (tool.SubTool == 7 && tool.AssemblyBuffer && tool.AssemblyBuffer->Items.size() > 1)
            markInRed(cx, *tool.AssemblyBuffer, int(tool.AssemblyBuffer->Items.size()) - 1);
    }
    if (tool.ToolGroup != 11) return;
    if ((tool.SubTool == 7 || tool.SubTool == 2) && tool.Selection && tool.Selection->Count > 0)
        markInRed(cx, *tool.Selection, tool.Selection->Count);
    const bool placing = tool.PlaceBuffer && tool.PlaceBuffer->Count > 0;
    if (tool.SubTool == 8 && placing) markInRed(cx, *tool.PlaceBuffer, tool.PlaceBuffer->Count);
    if (tool.SubTool == 9 && placing && tool.HighlightTemplatesByName) tool.HighlightTemplatesByName();
}
