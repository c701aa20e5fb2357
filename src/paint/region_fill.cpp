/*
 * Turns the white area round a seed into a fill record on the current page, working first on
 * pixels and then in world units. FillRegion floods the area black, climbs from the seed to a red
 * boundary pixel, and lets traceBoundary walk the red pixels beside the black ones. StraightRuns
 * and ThinOutline shorten that path before it becomes an outline record. The outline's box then
 * selects page elements, collectHoles keeps those that can be holes, and fillRecord packs the
 * outline and holes together. Selection and PlaceBuffer in the context carry data between these
 * steps, so the steps depend on their order.
 */
#include "paint/region_fill.h"

#include "common/colorref.h"
#include "model/geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Slot 0 is padding. Odd numbers are the diagonals and even numbers the neighbours sharing an
// edge: 2 is right (1, 0), 4 down (0, 1), 6 left, 8 up. traceBoundary relies on this parity and on
// opposite(), which pairs 1 with 5 and 4 with 8.
constexpr std::array<int, 9> kDx{0, 1, 1, 1, 0, -1, -1, -1, 0};
constexpr std::array<int, 9> kDy{0, -1, 0, 1, 1, 1, 0, -1, -1};
int opposite(int i) { return i <= 4 ? i + 4 : i - 4; }

const QString kFillErrorTitle = QStringLiteral("填充错误!");

// A point outside the image is ignored, so callers need no bounds check of their own.
void setRef(QImage& img, QPoint p, std::uint32_t ref) {
    if (img.rect().contains(p)) img.setPixel(p, colorFromRef(ref).rgb());
}

}  // namespace

// A pixel already in the fill colour never counts as inside. That is what ends the loop, since
// every painted pixel drops out of the test, and it also means a surface fill whose two colours
// are equal returns false at once.
bool FloodFillImage(QImage& image, QPoint seed, std::uint32_t fillColor, std::uint32_t color, int type) {
    if (!image.rect().contains(seed)) return false;
    // Alpha is masked off here and in the test below, so only the red, green and blue parts decide
    // a match.
    const QRgb target = colorFromRef(color).rgb() & 0xFFFFFF;
    const QRgb fill = colorFromRef(fillColor).rgb();
    auto inside = [&](int x, int y) {
        const QRgb c = image.pixel(x, y) & 0xFFFFFF;
        if (type == FloodType::Surface) return c == target && c != (fill & 0xFFFFFF);
        return c != target && c != (fill & 0xFFFFFF);
    };
    if (!inside(seed.x(), seed.y())) return false;
    std::vector<QPoint> stack{seed};
    const int w = image.width(), h = image.height();
    while (!stack.empty()) {
        const QPoint p = stack.back();
        stack.pop_back();
        // Two spans can push seeds into the same run, so a popped seed may have been painted since
        // it was pushed.
        if (!inside(p.x(), p.y())) continue;
        int l = p.x(), r = p.x();
        while (l > 0 && inside(l - 1, p.y())) --l;
        while (r < w - 1 && inside(r + 1, p.y())) ++r;
        for (int x = l; x <= r; ++x) image.setPixel(x, p.y(), fill);
        for (int dy : {-1, 1}) {
            const int y = p.y() + dy;
            if (y < 0 || y >= h) continue;
            bool open = false;
            // One seed is enough for each unbroken stretch of the neighbouring row, because
            // popping it widens the span in both directions, even past l and r.
            for (int x = l; x <= r; ++x) {
                const bool in = inside(x, y);
                if (in && !open) stack.emplace_back(x, y);
                open = in;
            }
        }
    }
    return true;
}

void ReadNeighbourPixels(const QImage& image, int x, int y, std::array<QPoint, 9>& points,
                         std::array<std::int64_t, 9>& colors) {
    for (int i = 1; i <= 8; ++i) {
        points[std::size_t(i)] = QPoint(x + kDx[std::size_t(i)], y + kDy[std::size_t(i)]);
        colors[std::size_t(i)] = pixelRef(image, points[std::size_t(i)].x(), points[std::size_t(i)].y());
    }
}

// Without an image, the result and Work11 are both false. The world point goes through the view's
// current transform, so the canvas must have been painted with that same view.
bool FloodFillAt(RegionFillContext& cx, WorldPoint point, std::uint32_t fillColor, std::uint32_t color, int type) {
    Surface& s = cx.paint.surface;
    s.DrawMode = DrawModeCode::CopyPen;
    QImage* img = s.image();
    cx.Work11 = img && FloodFillImage(*img, cx.paint.view.transform().toPixel(point), fillColor, color, type);
    return cx.Work11;
}

// A run lasts while points share the x or the y of its first point, and gives its first and last
// points. For (0,0) (1,0) (2,0) (2,1) (2,2) (9,9) the last point is ignored, the first run gives
// (0,0) and (2,0), and the run from (2,1) reaches the end and gives only that point. Repeating the
// front closes the path: (0,0) (2,0) (2,1) (0,0).
std::vector<QPoint> StraightRuns(const std::vector<QPoint>& traced) {
    std::vector<QPoint> out;
    const int lastUsed = int(traced.size()) - 2;   // the last traced point is not used
    int i = 0;
    while (i <= lastUsed) {
        const QPoint first = traced[std::size_t(i)];
        int j = i + 1;
        while (j <= lastUsed && (traced[std::size_t(j)].x() == first.x() || traced[std::size_t(j)].y() == first.y())) ++j;
        out.push_back(first);
        if (j > lastUsed) break;   // the run reached the end: its first point only
        if (j > i + 1) out.push_back(traced[std::size_t(j - 1)]);
        i = j;
    }
    if (!traced.empty()) out.push_back(traced.front());
    return out;
}

// Drops points close to the last kept one, q. A point more than 5 pixels away in x or y is kept; a
// nearer one is skipped if it is exactly 5 off in both, or if its successor is within 4 of q. With
// (0,0) (3,0) (3,3) (9,3) (0,0), the point (3,0) goes because (3,3) is still close, while (3,3)
// stays because (9,3) is not.
std::vector<QPoint> ThinOutline(const std::vector<QPoint>& runs) {
    std::vector<QPoint> out;
    if (runs.empty()) return out;
    out.push_back(runs.front());
    const int n = int(runs.size());   // 1-based positions 1..n below map to runs[0..n-1]
    auto at = [&](int k) { return runs[std::size_t(k - 1)]; };
    auto within = [](QPoint a, QPoint b, int d) { return std::abs(a.x() - b.x()) <= d && std::abs(a.y() - b.y()) <= d; };
    int i = 2;
    while (i <= n - 1) {
        const QPoint q = at(i - 1);
        int next = n;   // when the scan finds nothing to keep, the pass ends
        for (int j = i; j <= n - 1; ++j) {
            const QPoint pj = at(j);
            if (!within(pj, q, 5)) {
                out.push_back(pj);
                next = j + 1;
                break;
            }
            const bool corner = std::abs(pj.x() - q.x()) == 5 && std::abs(pj.y() - q.y()) == 5;
            const bool nextClose = j + 1 <= n && within(at(j + 1), q, 4);
            if (corner || nextClose) continue;
            out.push_back(pj);
            next = j + 1;
            break;
        }
        i = next;
    }
    // The scan may already have kept this point, in which case it appears twice in a row; in the
    // example above (9,3) does.
    if (n >= 2) out.push_back(at(n - 1));   // the point the last run gave
    out.push_back(out.front());
    return out;
}

namespace {

// Records are 1-based, so the stored count is capped at the list size less one to keep page[i]
// within the list.
int pageCount(const DocumentState& doc) {
    return std::min(doc.PageCounts[std::size_t(std::clamp(doc.CurrentPage, 0, kMaxPages - 1))],
                    int(doc.PageElements.Items.size()) - 1);
}

// World Y grows upwards, so Top is the larger value and the vertical comparisons run opposite to
// the horizontal ones.
bool boxInside(const BoxRect& b, const BoxRect& band) {
    return b.Left >= band.Left && b.Right <= band.Right && b.Top <= band.Top && b.Bottom >= band.Bottom;
}

void plainSelectInsideBox(RegionFillContext& cx, const BoxRect& band) {
    cx.Selection.clear();
    // The zero in slot 0 keeps this list in step with the 1-based Selection: item k has its page
    // index at position k.
    cx.SelectedIndexes.assign(1, 0);
    const ElementList& page = cx.paint.doc.PageElements;
    const int count = pageCount(cx.paint.doc);
    for (int i = 1; i <= count; ++i) {
        const ElementRecord& r = page[i];
        // For kinds from 10 up, LineStyle holds the size of the group that starts at this record.
        // Only the head's box is tested; the members follow it in or are stepped over with it. A
        // head at 4 with size 3 takes 4, 5 and 6, and the scan goes on at 7.
        const int group = r.Kind >= 10 ? std::max<int>(r.LineStyle, 1) : 1;
        if (boxInside(r.Box, band)) {
            for (int k = i; k < i + group && k <= count; ++k) {
                cx.Selection.append(page[k]);
                cx.SelectedIndexes.push_back(k);
            }
        }
        i += group - 1;
    }
}

void finish(RegionFillContext& cx) {
    cx.paint.state.OverrideDraw = 0;
    RedrawPage(cx.paint);
}

void emptyBuffers(RegionFillContext& cx) {
    cx.Selection.clear();
    cx.SelectedIndexes.assign(1, 0);
    cx.PlaceBuffer.clear();
}

// Returns false so that a caller can report and leave in one statement. With empty set, the
// selection and the hole buffer are cleared too; otherwise they stay as they were.
bool fail(RegionFillContext& cx, const QString& text, const QString& title, Icon icon, bool empty) {
    cx.prompts.showMessage(text, title, icon);
    if (empty) emptyBuffers(cx);
    finish(cx);
    return false;
}

enum class TraceEnd { Done, OffDevice };

// Follows the boundary from start, painting traced pixels pure green (no element paints in
// it, so a green pixel is one the trace has passed); T gets the traced path.
TraceEnd traceBoundary(QImage& img, QPoint start, QPoint& p, std::vector<QPoint>& T) {
    const auto red = std::int64_t(NamedColor::Red), white = std::int64_t(NamedColor::White),
               black = std::int64_t(NamedColor::Black), green = std::int64_t(NamedColor::PickGreen);
    p = start;
    std::array<QPoint, 9> nb{}, nb2{};
    std::array<std::int64_t, 9> col{}, col2{};
    // Bounds the walk by the number of pixels, so that it ends even if the path never runs out of
    // red.
    const std::size_t limit = std::size_t(img.width()) * std::size_t(img.height()) + 1;
    for (std::size_t guard = 0; guard < limit; ++guard) {
        ReadNeighbourPixels(img, p.x(), p.y(), nb, col);
        bool seenRed = false;
        for (std::size_t i = 1; i <= 8; ++i) {
            if (col[i] == -1) return TraceEnd::OffDevice;
            if (col[i] != red) continue;
            ReadNeighbourPixels(img, nb[i].x(), nb[i].y(), nb2, col2);
            // Cleans each red neighbour before a step is chosen. One that touches no black is not
            // on the flooded side and turns white; one lying between two opposite black pixels
            // with no white around it is a line inside the area and turns black. Either way it
            // leaves the set of candidates.
            bool anyWhite = false, anyBlack = false, pairBlack = false;
            for (std::size_t j = 1; j <= 4; ++j) {
                anyWhite = anyWhite || col2[j] == white || col2[j + 4] == white;
                anyBlack = anyBlack || col2[j] == black || col2[j + 4] == black;
                pairBlack = pairBlack || (col2[j] == black && col2[j + 4] == black);
            }
            if (!anyBlack) { setRef(img, nb[i], NamedColor::White); col[i] = white; }
            else if (pairBlack && !anyWhite) { setRef(img, nb[i], NamedColor::Black); col[i] = black; }
            seenRed = true;
        }
        if (!seenRed) return TraceEnd::Done;
        int next = 0;
        // Edge neighbours come first, in the order right, down, left, up. Failing those, the walk
        // goes straight on, to a red pixel opposite a green one it has passed, and lastly to any
        // red diagonal left.
        for (int i : {2, 4, 6, 8})
            if (!next && col[std::size_t(i)] == red) next = i;
        QPoint target;
        if (next) target = nb[std::size_t(next)];
        for (int i = 1; i <= 8 && !next; ++i)
            if (col[std::size_t(i)] == green && col[std::size_t(opposite(i))] == red) {
                next = i;
                target = nb[std::size_t(opposite(i))];
            }
        for (int i = 1; i <= 8 && !next; ++i)
            if (col[std::size_t(i)] == red) { next = i; target = nb[std::size_t(i)]; }
        if (!next) return TraceEnd::Done;
        // The pixel is marked and recorded only once there is a next one, so the pixel where the
        // walk stops is returned in p but is missing from T.
        setRef(img, p, NamedColor::PickGreen);
        T.push_back(p);
        p = target;
    }
    return TraceEnd::Done;
}

}  // namespace

namespace {

// Step of the fill that finds where the trace starts: the highest boundary crossing above
// the seed. Shows the message and returns false when there is none to use.
bool findTraceStart(RegionFillContext& cx, const QImage& img, QPoint s, QPoint& start) {
    // Starting from black lets a red pixel directly at the seed count as a crossing.
    std::int64_t before = NamedColor::Black;
    std::vector<QPoint> crossings;
    for (int y = s.y(); y >= 0; --y) {
        const std::int64_t c = pixelRef(img, s.x(), y);
        if (c == NamedColor::Red && before == NamedColor::Black) crossings.emplace_back(s.x(), y);
        before = c;
    }
    if (pixelRef(img, s.x(), 0) == NamedColor::Black)
        return fail(cx, QStringLiteral("边界出界!"), QString(), Icon::None, false);
    if (crossings.empty()) return fail(cx, QStringLiteral("没有找到边界!"), QString(), Icon::None, false);
    // An inner shape above the seed gives a crossing too, so the last one found, which is the
    // highest, is taken. With a shape's lower edge at y 40 and the outer line at y 10, the trace
    // starts at 10.
    start = crossings.back();
    return true;
}

ElementRecord outlineRecord(RegionFillContext& cx, const std::vector<QPoint>& outline, const ViewTransform& t) {
    ElementRecord w;
    w.Kind = ElementKind::Line;
    w.LineWidth = 1;
    w.LineColor = NamedColor::White;
    w.LineStyle = 0;
    w.FillStyle = std::int16_t(cx.CurrentFillStyle);
    w.FillColor = cx.CurrentFillColor;
    // Points[0] is filler, since the outline's points count from 1; fillRecord skips it when
    // copying.
    w.Points.assign(1, WorldPoint{});
    for (QPoint q : outline) w.Points.push_back(t.toWorld(q));
    w.Box = ComputeElementBox(w, cx.paint.doc.SheetExtent);
    return w;
}

// The boundary's own box matches the traced outline's within 20 world units, or within the
// two pixels a trace on the canvas can be off by: a circle traced at a wide zoom otherwise
// counts as a hole of its own fill, which then covers nothing.
bool boundaryBox(const BoxRect& a, const BoxRect& b, double tolerance) {
    return std::abs(a.Left - b.Left) <= tolerance && std::abs(a.Top - b.Top) <= tolerance &&
           std::abs(a.Right - b.Right) <= tolerance && std::abs(a.Bottom - b.Bottom) <= tolerance;
}

// Closed elements of the selection become holes in PlaceBuffer; a fill gives its outline.
void collectHoles(RegionFillContext& cx, const BoxRect& outlineBox) {
    cx.PlaceBuffer.clear();
    const ViewState& v = cx.paint.view;
    // Two pixels expressed in world units, but at least 20: at 15 units a pixel the tolerance is
    // 30, at 5 it stays 20.
    const double tolerance = std::max(20.0, std::ceil(2.0 * std::max(v.UnitsPerPixelX, v.UnitsPerPixelY)));
    for (int i = 1; i <= cx.Selection.Count; ++i) {
        const ElementRecord& e = cx.Selection[i];
        const int n = e.PointCount();
        if (e.Kind == ElementKind::Text || e.Kind == ElementKind::Arc) continue;
        if (e.Kind == ElementKind::Curve && e.FillStyle == FillStyleCode::Transparent) continue;
        if (e.Kind == ElementKind::Line && n >= 1 && e.Points[1].X != e.Points[std::size_t(n)].X &&
            e.Points[1].Y != e.Points[std::size_t(n)].Y)
            continue;
        const bool closedKind = e.Kind == 1 || e.Kind == 2 || e.Kind == 4 || e.Kind == 7 || e.Kind == 8;
        if (closedKind && boundaryBox(e.Box, outlineBox, tolerance)) continue;
        if (e.Kind == ElementKind::Fill && n >= 1) {
            ElementRecord ring;
            ring.Kind = ElementKind::Line;
            // Reads the layout fillRecord writes. Points[0].Y is the index of the first box
            // corner, so the outline starts two further on, and Points[1].Y is its length. Only
            // that outline is taken; the holes of the older fill are left behind.
            const int m = e.Points[0].X, first = e.Points[0].Y + 2, c = m >= 1 ? e.Points[1].Y : 0;
            ring.Points.assign(1, WorldPoint{});
            for (int k = first; k < first + c && k <= n; ++k) ring.Points.push_back(e.Points[std::size_t(k)]);
            cx.PlaceBuffer.append(ring);
        } else {
            cx.PlaceBuffer.append(e);
        }
    }
}

// The fill record: ring table, box corners, outline points, then each hole's points.
ElementRecord fillRecord(const ElementRecord& outline, const ElementList& holes) {
    // With a 6-point outline and one 4-point hole, m is 2: index 0 is the header {2, 3}, 1 and 2
    // the ring table, 3 and 4 the box corners, 5 to 10 the outline and 11 to 14 the hole.
    const int m = holes.Count + 1;
    ElementRecord fill = outline;
    fill.Kind = ElementKind::Fill;
    fill.Points.assign(std::size_t(m + 3), WorldPoint{});
    fill.Points[0] = {m, m + 1};
    fill.Points[1] = {1, outline.PointCount()};
    for (int h = 1; h < m; ++h) fill.Points[std::size_t(h + 1)] = {holes[h].Kind, holes[h].PointCount()};
    fill.Points[std::size_t(m + 1)] = {outline.Box.Left, outline.Box.Top};
    fill.Points[std::size_t(m + 2)] = {outline.Box.Right, outline.Box.Bottom};
    fill.Points.insert(fill.Points.end(), outline.Points.begin() + 1, outline.Points.end());
    for (int h = 1; h < m; ++h) {
        const auto& hp = holes[h].Points;
        if (hp.size() > 1) fill.Points.insert(fill.Points.end(), hp.begin() + 1, hp.end());
    }
    return fill;
}

}  // namespace

bool FillRegion(RegionFillContext& cx, WorldPoint seed) {
    PaintContext& pc = cx.paint;
    QImage* img = pc.surface.image();
    if (!img) return false;
    FloodFillAt(cx, seed, NamedColor::Black, NamedColor::White, FloodType::Surface);
    const ViewTransform t = pc.view.transform();
    const int W = t.pixelsX(double(pc.view.Window.Right) - pc.view.Window.Left);
    const int H = t.pixelsY(double(pc.view.Window.Top) - pc.view.Window.Bottom);
    // Samples the window two pixels in from each corner. Black there means the flood ran out
    // through a gap or the seed lay outside the shape.
    for (QPoint c : {QPoint(2, 2), QPoint(W - 2, 2), QPoint(W - 2, H - 2), QPoint(2, H - 2)})
        if (pixelRef(*img, c.x(), c.y()) == NamedColor::Black)
            return fail(cx, QStringLiteral("不是封闭的边界!"), kFillErrorTitle, Icon::Warning, true);

    QPoint start;
    if (!findTraceStart(cx, *img, t.toPixel(seed), start)) return false;
    cx.GeoX2 = start.x();
    cx.GeoY2 = start.y();
    QPoint p;
    std::vector<QPoint> T;
    if (traceBoundary(*img, start, p, T) == TraceEnd::OffDevice)
        return fail(cx, QStringLiteral("填充区域超出屏幕!"), kFillErrorTitle, Icon::Information, false);
    // A path of fewer than three pixels encloses nothing.
    if (std::abs(start.x() - p.x()) > 1 || std::abs(start.y() - p.y()) > 1 || T.size() < 3)
        return fail(cx, QStringLiteral("无法填充!"), kFillErrorTitle, Icon::Warning, true);

    const ElementRecord outline = outlineRecord(cx, ThinOutline(StraightRuns(T)), t);
    cx.TrackPoint1 = {outline.Box.Left, outline.Box.Top};
    cx.TrackPoint2 = {outline.Box.Right, outline.Box.Bottom};
    // Either way the result must land in cx.Selection, because collectHoles reads its candidates
    // there.
    if (cx.SelectInsideBox) cx.SelectInsideBox(outline.Box);
    else plainSelectInsideBox(cx, outline.Box);
    collectHoles(cx, outline.Box);
    // AddElementToPage is given only the document, so the record travels in WorkElement. The
    // points are copied into it, which allows PlaceBuffer to be emptied afterwards.
    pc.doc.WorkElement = fillRecord(outline, cx.PlaceBuffer);
    AddElementToPage(pc.doc);
    emptyBuffers(cx);
    finish(cx);
    return true;
}
