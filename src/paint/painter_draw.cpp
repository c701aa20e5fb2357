// DrawElement: one record in device pixels, by kind, with the painter's pen and brush.
#include "common/colorref.h"
#include "paint/painter.h"

#include <QPainterPath>
#include <QPolygon>
#include <QRegion>

#include <algorithm>
#include <cmath>

namespace {

QPoint px(const WorldPoint& p) { return {p.X, p.Y}; }

// Points first..last of the record (clamped) as device points.
QPolygon pointRun(const ElementRecord& e, int first, int last) {
    // Points are counted from 1, and the upper bound is inclusive. Slot 0 is reachable only by
    // asking for it; BuildFillRegion reads its header there. A range that is empty after clamping
    // gives an empty polygon, which callers must expect.
    QPolygon out;
    first = std::max(first, 0);
    last = std::min(last, e.PointCount());
    if (last >= first) out.reserve(last - first + 1);
    for (int i = first; i <= last; ++i) out << px(e.Points[std::size_t(i)]);
    return out;
}

// A chain of cubic Bezier segments: start point, then three points per segment; a tail that
// does not make a whole segment is ignored, as the system call would refuse it.
QPainterPath bezierPath(const QPolygon& pts, bool closed) {
    QPainterPath path;
    if (pts.isEmpty()) return path;
    path.moveTo(pts[0]);
    // Eight points make two segments: the start, points 1 to 3 and 4 to 6; the eighth is dropped.
    for (int i = 1; i + 2 < pts.size(); i += 3) path.cubicTo(pts[i], pts[i + 1], pts[i + 2]);
    if (closed) path.closeSubpath();
    return path;
}

// Qt angle (degrees, counter-clockwise on screen) of a point seen from the centre.
double screenAngle(QPointF c, QPoint p) {
    // Device y grows downwards, so the y difference is negated: a point straight above the centre
    // gives 90 degrees. Results lie between -180 and 180.
    return std::atan2(-(p.y() - c.y()), p.x() - c.x()) * 180.0 / 3.14159265358979323846;
}

void drawArcKind(QPainter& p, const ElementRecord& e) {
    // Without both a start point (3) and an end point (4) there is no arc to cut, so the whole
    // ellipse is drawn.
    if (e.PointCount() < 4) {
        p.drawEllipse(QRect(px(e.Points[1]), px(e.Points[2])).normalized());
        return;
    }
    const QRect box = QRect(px(e.Points[1]), px(e.Points[2])).normalized();
    if (box.width() <= 0 || box.height() <= 0) return;
    const QPointF c = QRectF(box).center();
    const double a0 = screenAngle(c, px(e.Points[3]));
    // The difference may be negative and the loop after it lifts it above 0: a start at 90 and an
    // end at 0 give -90, then 270 degrees.
    double span = screenAngle(c, px(e.Points[4])) - a0;
    while (span <= 0) span += 360.0;   // counter-clockwise from start to end; equal ends = whole
    // Qt takes arc angles in sixteenths of a degree, so a span of 270 is passed as 4320.
    const int start16 = RoundToPixel(a0 * 16), span16 = RoundToPixel(span * 16);
    // An unfilled arc stays open; a filled one is closed by its chord, so that the brush has an
    // area to cover.
    if (e.FillStyle == FillStyleCode::Transparent) p.drawArc(box, start16, span16);
    else p.drawChord(box, start16, span16);
}

int auxAsNumber(const AuxVariant& aux) {
    if (const double* d = std::get_if<double>(&aux)) return RoundToPixel(*d);
    return 1;   // a face name or nothing counts as 1 where a number is meant
}

void drawBoxKind(QPainter& p, const ElementRecord& e) {
    // The number of points in each ring. Below 2, which includes a value that is not a number, the
    // whole record is one polygon.
    const int ring = auxAsNumber(e.AuxValue);
    if (ring < 2) {
        p.drawPolygon(pointRun(e, 1, e.PointCount()), Qt::OddEvenFill);
        return;
    }
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    // Whole rings only: 8 points with a ring of 4 give points 1..4 and 5..8, and leftover points
    // are ignored. With odd-even filling a ring inside another becomes a hole.
    const int rings = e.PointCount() / ring;
    for (int r = 0; r < rings; ++r) {
        QPolygon poly = pointRun(e, 1 + r * ring, r * ring + ring);
        if (poly.isEmpty()) continue;
        // addPolygon leaves its subpath open, so the first point is repeated to have the pen draw
        // the closing side.
        poly << poly.first();
        path.addPolygon(poly);
    }
    p.drawPath(path);
}

QRegion polygonRegion(const QPolygon& poly) { return QRegion(poly, Qt::OddEvenFill); }

}  // namespace

// The region of a fill record: ring 1 less every hole ring the painter can shape.
QRegion BuildFillRegion(const ElementRecord& e) {
    // Slot 0 holds the ring count in X and, in Y, one less than the slot before the first ring
    // point. Slots 1 to the ring count hold each ring's kind and number of points. With slot 0 as
    // (2, 1) and counts 4 and 3, the rings are points 3..6 and 7..9.
    const int last = e.PointCount();
    if (last < 1) return {};
    const int m = e.Points[0].X;
    int base = e.Points[0].Y + 1;
    QRegion region;
    for (int r = 1; r <= m && r <= last; ++r) {
        const int kind = e.Points[std::size_t(r)].X;
        const int c = e.Points[std::size_t(r)].Y;
        // A count that is negative or runs past the record ends the walk; the region built so far
        // is kept.
        if (c < 0 || base < 0 || base + c > last) break;
        const QPolygon ring = pointRun(e, base + 1, base + c);
        // Advanced before the kind is looked at, so a skipped hole does not shift the rings after
        // it.
        base += c;
        if (r == 1) {
            region = polygonRegion(ring);
            continue;
        }
        QRegion hole;
        if (kind == 1 || kind == 7) hole = polygonRegion(ring);
        else if (kind == 2 && ring.size() >= 2)
            hole = QRegion(QRect(ring[0], ring[1]).normalized(), QRegion::Ellipse);
        else if (kind == 4 || kind == 6)
            hole = polygonRegion(bezierPath(ring, true).toFillPolygon().toPolygon());
        else
            continue;
        region = region.subtracted(hole);
    }
    return region;
}

std::vector<QLine> DashSegments(const std::vector<QPoint>& points, int LineStyle, int widthPx,
                              const std::array<int, 4>& DashPeriods) {
    // Start and end of a dash as fractions of one period: style 1 draws the first two thirds and
    // leaves the rest as a gap.
    struct Dash { double a, b; };
    const double f = widthPx > 79 ? 0.8 : 1.0;
    std::vector<Dash> dashes;
    switch (LineStyle) {
    case 1: dashes = {{0, 2.0 / 3 * f}}; break;
    case 2: dashes = {{0, 0.5 * f}}; break;
    case 3: dashes = {{0, 0.4 * f}, {0.6, 0.8 * f}}; break;
    case 4: dashes = {{0, 2.0 / 7 * f}, {3.0 / 7, 4.0 / 7 * f}, {5.0 / 7, 6.0 / 7 * f}}; break;
    default: dashes = {{0, 1}}; break;
    }
    const int period = (LineStyle >= 1 && LineStyle <= 4) ? DashPeriods[std::size_t(LineStyle - 1)] : 0;
    std::vector<QLine> out;
    // The pattern starts afresh at each vertex. A side of 25 pixels with period 10 gives n = 2.5:
    // style 1 dashes from 0 to 7 and 10 to 17, then the remainder from 20 to 25 is drawn solid, so
    // the side reaches its end point.
    for (std::size_t i = 1; i < points.size(); ++i) {
        const QPointF s = points[i - 1];
        const QPointF d = QPointF(points[i]) - s;
        const double len = std::hypot(d.x(), d.y());
        double n = period > 0 ? len / period : len;
        // Two equal points have length 0; dividing by 1 instead keeps the step at zero rather than
        // not a number.
        if (n == 0) n = 1;
        const QPointF step = d / n;
        auto at = [&](double t) { const QPointF q = s + step * t; return QPoint(RoundToPixel(q.x()), RoundToPixel(q.y())); };
        for (double k = 0; k <= n - 1; k += 1)
            for (const Dash& dash : dashes) out.emplace_back(at(k + dash.a), at(k + dash.b));
        out.emplace_back(at(std::trunc(n)), points[i]);
    }
    return out;
}

namespace {

void drawLineKind(PaintContext& cx, QPainter& p, const ElementRecord& e) {
    if (e.PointCount() < 2) return;
    const QPolygon poly = pointRun(e, 1, e.PointCount());
    // A dash unit of 0 makes every period 0, so the polyline is then left to the pen's own style.
    const bool ownDashes = e.LineStyle >= 1 && e.LineStyle <= 4 && cx.view.DashUnit != 0;
    if (!ownDashes) {
        p.drawPolyline(poly);
        return;
    }
    const std::vector<QPoint> pts(poly.begin(), poly.end());
    const std::vector<QLine> segments = DashSegments(pts, e.LineStyle, e.LineWidth, cx.state.DashPeriods);
    // The segments are the dashes: they are drawn with a solid pen of the element's width.
    QPen solid = p.pen();
    // A dashed pen would break each segment up a second time.
    solid.setStyle(Qt::SolidLine);
    p.setPen(solid);
    p.drawLines(segments.data(), int(segments.size()));
}

}  // namespace

void DrawElement(PaintContext& cx, QPainter& p) {
    const ElementRecord& e = cx.state.PaintElement;
    // Point 1 must exist for the other kinds; a text may come without points and goes on to
    // DrawTextRecord. Kinds that read points 1 and 2 directly check for two points themselves.
    if (e.PointCount() < 1 && e.Kind != ElementKind::Text) return;
    switch (e.Kind) {
    case ElementKind::Line: drawLineKind(cx, p, e); break;
    case ElementKind::Circle:
        if (e.PointCount() >= 2) p.drawEllipse(QRect(px(e.Points[1]), px(e.Points[2])).normalized());
        break;
    case ElementKind::Arc:
        if (e.PointCount() >= 2) drawArcKind(p, e);
        break;
    case ElementKind::Ellipse: p.drawPath(bezierPath(pointRun(e, 1, e.PointCount()), true)); break;
    case ElementKind::Text: DrawTextRecord(cx, p, e); break;
    case ElementKind::Curve:
        if (e.FillStyle == FillStyleCode::Transparent) {
            const QBrush keep = p.brush();
            // drawPath fills an open path as if it were closed, so the brush is taken away for an
            // open curve and put back afterwards.
            p.setBrush(Qt::NoBrush);
            p.drawPath(bezierPath(pointRun(e, 1, e.PointCount()), false));
            p.setBrush(keep);
        } else {
            p.drawPath(bezierPath(pointRun(e, 1, e.PointCount()), true));
        }
        break;
    case ElementKind::Box: drawBoxKind(p, e); break;
    case ElementKind::Fill: {
        const QRegion region = BuildFillRegion(e);
        if (region.isEmpty()) break;
        // The region's own rectangles: a fill has no outline.
        QPainterPath path;
        path.addRegion(region);
        const QPen keep = p.pen();
        p.setPen(Qt::NoPen);
        p.drawPath(path);
        p.setPen(keep);
        break;
    }
    case ElementKind::Rectangle:
        if (e.PointCount() >= 2) {
            const QRect r = QRect(px(e.Points[1]), px(e.Points[2])).normalized();
            // QRect counts both corner pixels, while drawRect puts the far edge a full width from
            // the near one. Corners at x 10 and 20 give width 11; less 1, the outline runs from 10
            // to 20, through both corners.
            p.drawRect(QRect(r.left(), r.top(), r.width() - 1, r.height() - 1));
        }
        break;
    default: break;
    }
}
