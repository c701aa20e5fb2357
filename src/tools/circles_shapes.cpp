// The tangent lines of two circles and the circle treatment of the quick-drawing route.
#include "editing/editing_state.h"
#include "tools/circles_tool.h"

#include "editing/commit.h"
#include "editing/edit_undo.h"
#include "model/geometry.h"
#include "paint/painter.h"
#include "paint/region_fill.h"
#include "tools/tool_marks.h"

#include <cmath>
#include <utility>

namespace {

constexpr int kInnerTangentGap = 200;   // inner tangents need this much room between the circles

struct CircleGeom {
    double x = 0, y = 0, r = 0;
};

// Centre from Points[0], radius from the two box corners. A record with too few points yields a
// zero circle at the origin instead of reading past its points.
CircleGeom geomOf(const ElementRecord& c) {
    if (c.PointCount() < 2) return {};
    return {double(c.Points[0].X), double(c.Points[0].Y), double(RadiusFromCorners(c.Points[1], c.Points[2]))};
}

// Passes the record through WorkElement, which is overwritten. enterStep, when given, learns the
// page index before the record is painted.
int appendRecord(EditorContext& cx, const ElementRecord& r, const std::function<void(int)>& enterStep) {
    cx.doc.WorkElement = r;
    const int at = AddElementToPage(cx.doc);
    if (enterStep) enterStep(at);
    PaintRecord(cx, cx.doc.PageElements[at]);
    return at;
}

// Treatment 4/5: a square inside the circle, drawn 0.1 mm wide and kept clear of the
// circle's own line.
ElementRecord innerSquare(const ElementRecord& circle, bool filled) {
    ElementRecord q = circle;
    const WorldPoint c = circle.Points[0];
    const double width = std::abs(double(circle.Box.Right) - circle.Box.Left);
    // A square inscribed in a circle of width D has the half side D * sqrt(2) / 4. The line width
    // comes off D first and 10 units come off the result: D = 2000 with a line of 10 gives 694
    // rather than 707. The floor of 1 covers tiny circles.
    std::int32_t h = roundToLong((width - circle.LineWidth) * std::sqrt(2.0) / 4 - 10);
    if (h < 1) h = 1;
    q.Kind = ElementKind::Box;
    q.LineWidth = 10;
    q.Params.clear();
    const WorldPoint lt{c.X - h, c.Y + h}, rt{c.X + h - 5, c.Y + h}, rb{c.X + h - 5, c.Y - h + 5}, lb{c.X - h, c.Y - h + 5};
    // The first corner fills slot 0 as well, and the outline proper runs from slot 1 back to its
    // start in slot 5.
    q.Points = {lt, lt, rt, rb, lb, lt};
    q.FillStyle = filled ? FillStyleCode::Solid : FillStyleCode::Transparent;
    if (filled) q.FillColor = 0;
    return q;
}

}  // namespace

// Expects the first circle in WorkElement2 and the second in Selection[1]. Yes gives the outer
// tangents, every other answer the inner ones.
void MakeTangentLines(EditorContext& cx, Answer answer) {
    EditingState& ed = cx.ed;
    if (ed.Selection.Count < 1) return;
    const ElementRecord first = ed.WorkElement2;
    CircleGeom A = geomOf(first), B = geomOf(ed.Selection[1]);
    // From here on A is the circle further left, whichever was picked first.
    if (B.x < A.x) std::swap(A, B);
    const double d = std::hypot(B.x - A.x, B.y - A.y);
    const bool outer = answer == Answer::Yes;
    // The conditions keep |q| below 1, so the square root and the division are safe.
    const bool roomy = outer ? d > A.r + B.r : d >= A.r + B.r + kInnerTangentGap;
    if (!roomy || d <= 0) {
        cx.prompts.showMessage(QStringLiteral("2个圆必须离开距离!"), QString(), Icon::None);
        return;
    }
    const double s = (B.y - A.y) / d, c = (B.x - A.x) / d;
    const double e = outer ? -1 : 1;
    // q is the cosine of the angle between the centre line and the radius to the touching point.
    // For radii 300 and 100 at distance 1000 it is 0.2 for outer and 0.4 for inner tangents.
    const double q = (A.r + e * B.r) / d, w = std::sqrt(1 - q * q);
    ElementRecord& work = cx.doc.WorkElement;
    for (const double v : {-1.0, 1.0}) {
        // The unit normal of the tangent, one for each side of the centre line. With A at (0,0), B
        // at (1000,0) and the radii above, v = -1 gives (0.2, 0.98), so the outer line runs from
        // (60,294) to (1020,98).
        const double nx = c * q + v * w * s, ny = s * q - v * w * c;
        const WorldPoint onA{roundToLong(A.x + A.r * nx), roundToLong(A.y + A.r * ny)};
        // An inner tangent crosses between the circles and so touches B on the side opposite to
        // A's.
        const double sideB = outer ? 1 : -1;
        const WorldPoint onB{roundToLong(B.x + sideB * B.r * nx), roundToLong(B.y + sideB * B.r * ny)};
        work.Kind = ElementKind::Line;
        ApplyPenToNewElement(cx);
        work.Points = {onA, onA, onB};
        const int at = AddElementToPage(cx.doc);
        PaintRecord(cx, cx.doc.PageElements[at]);
    }
    ResetWorkElement(work);
    PaintRecord(cx, first);
    if (cx.doc.ShowPageStatus) cx.doc.ShowPageStatus();
}

void DecorateCircles(EditorContext& cx, int flag, int first, int last, int treatment,
                     const std::function<void(int pageIndex)>& enterStep) {
    const ElementList& page = cx.doc.PageElements;
    if (first == 0) first = 1;
    // Fixed before the loop, so circles appended by treatments 2 and 3 are not treated in their
    // turn.
    last = std::min(last, std::min(cx.pageCount(), int(page.Items.size()) - 1));
    const bool appends = treatment >= 2 && treatment <= 5;
    if (appends && flag != 1) return;
    EditStep step(cx);
    for (int i = first; i <= last; ++i) {
        if (page[i].Kind != ElementKind::Circle || page[i].PointCount() < 2) continue;
        const bool transparent = page[i].FillStyle == FillStyleCode::Transparent;
        switch (treatment) {
        case 1: {
            if (!transparent) break;
            // The record is altered through step.change, since page is a const view and the edit
            // belongs to the step.
            ElementRecord& filled = step.change(i);
            filled.FillStyle = FillStyleCode::Solid;
            filled.FillColor = 0;
            break;
        }
        case 2:
        case 3: {
            if (!transparent) break;
            ElementRecord inner = ConcentricCircleOf(page[i]);
            inner.LineWidth = 1;
            inner.FillStyle = treatment == 3 ? FillStyleCode::Solid : FillStyleCode::Transparent;
            appendRecord(cx, inner, enterStep);
            break;
        }
        case 4:
        case 5:
            if (!transparent) break;
            appendRecord(cx, innerSquare(page[i], treatment == 5), enterStep);
            break;
        case 6:
            // Other fill styles than Solid are left alone by the unfill.
            if (page[i].FillStyle != FillStyleCode::Solid) break;
            step.change(i).FillStyle = FillStyleCode::Transparent;
            break;
        default: break;
        }
    }
    step.commit();
}
