// The "圆的处理" menu: fill and unfill a circle, add a concentric circle, an inscribed
// square, or a ring fill between the circle and a concentric one.
#include "paint/region_fill.h"

#include "common/colorref.h"
#include "model/geometry.h"

#include <cmath>
#include <cstdlib>

namespace {

// First selected circle that matches, as a selection index, or 0.
template <class Pred>
int firstCircle(const RegionFillContext& cx, Pred pred) {
    // Selection items count from 1, which leaves 0 free to mean that no circle matched.
    for (int i = 1; i <= cx.Selection.Count; ++i) {
        const ElementRecord& e = cx.Selection[i];
        if (e.Kind == ElementKind::Circle && pred(e)) return i;
    }
    return 0;
}

bool unfilled(const ElementRecord& e) { return e.FillStyle == FillStyleCode::Transparent; }

void writeBack(RegionFillContext& cx, int i) {
    // An index without a page entry is skipped, as is everything when no WriteBack is set; the
    // change then stays in the selection alone.
    if (!cx.WriteBack || std::size_t(i) >= cx.SelectedIndexes.size()) return;
    cx.WriteBack(cx.SelectedIndexes[std::size_t(i)], cx.Selection[i]);
}

WorldPoint centreOf(const ElementRecord& circle) {
    // A circle keeps its centre in Points[0], unlike the line records, where that slot is filler.
    return circle.Points.empty() ? WorldPoint{} : circle.Points[0];
}

int appendRecord(RegionFillContext& cx, const ElementRecord& r) {
    cx.paint.doc.WorkElement = r;
    return AddElementToPage(cx.paint.doc);
}

}  // namespace

ElementRecord ConcentricCircleOf(const ElementRecord& circle) {
    ElementRecord c = circle;
    const WorldPoint o = centreOf(circle);
    // A quarter of the width is half the radius: a box from -400 to 400 gives 200, so the new
    // circle spans -200 to 200 about the same centre. Widening to double first keeps the
    // subtraction from overflowing.
    const auto half = std::int32_t(roundToLong(std::abs(double(circle.Box.Right) - circle.Box.Left) / 4.0));
    if (c.PointCount() < 2) c.setPointCount(2);
    c.Points[1] = {o.X - half, o.Y + half};
    c.Points[2] = {o.X + half, o.Y - half};
    c.Box = {c.Points[1].X, c.Points[1].Y, c.Points[2].X, c.Points[2].Y};
    return c;
}

ElementRecord InscribedRectangleOf(const ElementRecord& circle) {
    ElementRecord r = circle;
    const WorldPoint o = centreOf(circle);
    const double side = std::abs(double(circle.Box.Right) - circle.Box.Left) - 2.0 * circle.LineWidth;
    // Half the side of the square inside the line's inner edge, which is the inner diameter times
    // the root of 2 over 4. A width of 820 with a line of 10 leaves 800, and e becomes 283.
    const std::int32_t e = roundToLong(side / 4.0 * 1.4142136);
    r.Kind = ElementKind::Box;
    r.setPointCount(5);
    r.FillStyle = FillStyleCode::Transparent;
    r.Params.clear();
    r.Box = {o.X - e, o.Y + e, o.X + e, o.Y - e};
    const WorldPoint lt{r.Box.Left, r.Box.Top}, rt{r.Box.Right, r.Box.Top}, rb{r.Box.Right, r.Box.Bottom},
        lb{r.Box.Left, r.Box.Bottom};
    // Slot 0 is filler; points 1 to 5 run round the corners and repeat the first to close the
    // shape.
    r.Points = {lt, lt, rt, rb, lb, lt};
    return r;
}

void CircleFill(RegionFillContext& cx) {
    if (const int i = firstCircle(cx, unfilled)) {
        ElementRecord& e = cx.Selection[i];
        const int s = cx.CurrentFillStyle;
        // Styles 2 to 7 are kept as chosen, and anything else becomes solid, so the circle does
        // not stay transparent after this command.
        e.FillStyle = std::int16_t(s >= 2 && s <= 7 ? s : FillStyleCode::Solid);
        e.FillColor = cx.CurrentFillColor;
        writeBack(cx, i);
    }
    RedrawPage(cx.paint);
}

void CircleUnfill(RegionFillContext& cx) {
    if (const int i = firstCircle(cx, [](const ElementRecord& e) { return e.FillStyle == FillStyleCode::Solid; })) {
        cx.Selection[i].FillStyle = FillStyleCode::Transparent;
        writeBack(cx, i);
    }
    RedrawPage(cx.paint);
}

void AddConcentricCircle(RegionFillContext& cx) {
    if (const int i = firstCircle(cx, unfilled)) appendRecord(cx, ConcentricCircleOf(cx.Selection[i]));
    RedrawPage(cx.paint);
}

void AddInscribedRectangle(RegionFillContext& cx) {
    if (const int i = firstCircle(cx, unfilled)) appendRecord(cx, InscribedRectangleOf(cx.Selection[i]));
    RedrawPage(cx.paint);
}

void AddRingFill(RegionFillContext& cx) {
    const int i = firstCircle(cx, unfilled);
    if (!i) {
        RedrawPage(cx.paint);
        return;
    }
    // Taken by value because FillRegion rebuilds the selection, which would leave a reference
    // pointing at a replaced record.
    const ElementRecord outer = cx.Selection[i];
    const ElementRecord inner = ConcentricCircleOf(outer);
    // Must come before the fill: the inner circle has to be on the page for the selection by box
    // to find it and make it the hole of the ring.
    appendRecord(cx, inner);

    PaintContext& pc = cx.paint;
    pc.surface.transform = pc.view.transform();
    pc.surface.DrawMode = DrawModeCode::CopyPen;
    pc.surface.BackColor = NamedColor::White;
    // The boundary must lie on plain white: the background picture would stop the flood.
    pc.surface.clear(false);
    for (const ElementRecord* circle : {&inner, &outer}) {
        // Only this copy turns red and transparent; the circle appended above keeps its own
        // colours.
        ElementRecord red = *circle;
        red.LineColor = NamedColor::Red;
        red.FillStyle = FillStyleCode::Transparent;
        pc.doc.WorkElement = red;
        PainterScratch(pc.doc) = red;
        DrawElementRange(pc, 0, 0);
    }
    // Midway between the two left edges at the circle's middle height, which lies inside the ring.
    // With left edges at -400 and -200 about the origin, the seed is (-300, 0).
    const WorldPoint seed{roundToLong((double(outer.Box.Left) + inner.Box.Left) / 2.0),
                          roundToLong((double(outer.Box.Top) + outer.Box.Bottom) / 2.0)};
    const int saved = cx.CurrentFillStyle;
    // outlineRecord takes the style from the context, so a transparent or out-of-range one is
    // replaced for this fill only and restored afterwards.
    if (saved == FillStyleCode::Transparent || saved > 7 || saved < 0) cx.CurrentFillStyle = FillStyleCode::Solid;
    FillRegion(cx, seed);
    cx.CurrentFillStyle = saved;
}
