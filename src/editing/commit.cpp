/*
 * Takes a drawing command from the element under construction in doc.WorkElement to the page, and
 * supplies two geometric constructions. The active group's complete handler decides whether the
 * element is added, kept open or only cleared; DragPhase 0 marks the command as ended. The group's
 * handlers are optional: without complete the element is added, without the others nothing
 * happens.
 */
#include "editing/commit.h"

#include "common/vb_numeric.h"
#include "editing/edit_undo.h"
#include "editing/editing_state.h"
#include "editing/selection.h"
#include "editing/tool_palette.h"
#include "model/geometry.h"

#include <algorithm>
#include <cmath>

// The side gives the circumradius, and the vertices are stepped round the centre. Slots 0, 1 and n
// + 1 keep p1 from the fill, which closes the outline. With p1 (0, 0), p2 (100, 0), n 4 and a
// direction angle of 0, r is 71 and points 2 to 4 are (0, -100), (100, -100) and (100, 0).
std::vector<WorldPoint> RegularPolygonPoints(WorldPoint p1, WorldPoint p2, int n) {
    n = std::clamp(n, 3, 50);
    std::vector<WorldPoint> pts(std::size_t(n) + 2, p1);
    const double s = PointDistance(p1, p2), theta = DirectionAngle(p1, p2), alpha = kTwoPi / n;
    const double r = double(roundToLong((s / 2) / std::sin(alpha / 2)));
    const double cxp = p1.X + r * std::sin(theta + alpha / 2), cyp = p1.Y - r * std::cos(theta + alpha / 2);
    const double phi = theta + (kHalfPi - alpha / 2);
    for (int k = 2; k <= n; ++k)
        pts[std::size_t(k)] = {roundToLong(r * std::cos(phi + k * alpha) + cxp), roundToLong(r * std::sin(phi + k * alpha) + cyp)};
    return pts;
}

std::optional<std::array<WorldPoint, 3>> CircleThroughThreePoints(WorldPoint p3, WorldPoint p4, WorldPoint p5) {
    const double a = PointDistance(p3, p4), b = PointDistance(p4, p5), c = PointDistance(p5, p3);
    const auto same = [](double x, double y) { return std::fabs(x - y) <= 1e-9 * std::max(1.0, std::fabs(x)); };
    if (a == 0 || b == 0 || c == 0 || same(a, b + c) || same(b, a + c) || same(c, a + b)) return std::nullopt;
    const float cos5 = float((c * c + b * b - a * a) / (2 * c * b));
    const float cos3 = float((c * c + a * a - b * b) / (2 * c * a));
    const float cos4 = float((b * b + a * a - c * c) / (2 * b * a));
    // A swap only changes which point the two bisected chords share, not the circle.
    if (!(cos5 <= -1 || cos5 >= 1)) {
        if (cos3 <= -1 || cos3 >= 1) std::swap(p3, p4);
        else if (cos4 <= -1 || cos4 >= 1) std::swap(p3, p5);
    }
    constexpr double k = 1.0101010101010102;
    // Gives the perpendicular bisector as a long segment: t is m plus the half-chord turned by 90
    // degrees, and k, about 100/99, puts the ends 100 half-chords to one side and 99 to the other.
    // From (0, 0) to (200, 0) they are (100, 10000) and (100, -9900).
    const auto bisector = [&](WorldPoint from, WorldPoint to) {
        const double hx = (double(to.X) - from.X) / 2, hy = (double(to.Y) - from.Y) / 2;
        const WorldPoint m{roundToLong(from.X + hx), roundToLong(from.Y + hy)};
        const WorldPoint t{roundToLong(m.X - hy), roundToLong(m.Y + hx)};
        const WorldPoint e1{roundToLong((m.X - k * t.X) / (1 - k)), roundToLong((m.Y - k * t.Y) / (1 - k))};
        const WorldPoint e2{roundToLong((t.X - k * m.X) / (1 - k)), roundToLong((t.Y - k * m.Y) / (1 - k))};
        return std::pair{e1, e2};
    };
    const auto [a1, a2] = bisector(p4, p3);
    const auto [b1, b2] = bisector(p5, p3);
    const SegmentIntersection x = IntersectSegments(a1, a2, b1, b2);
    if (x.code != IntersectionCode::Crossing) return std::nullopt;
    const WorldPoint centre = x.point;
    const std::int32_t r = roundToLong(PointDistance(centre, p3));
    if (r <= 49) return std::nullopt;
    return std::array<WorldPoint, 3>{centre, WorldPoint{centre.X - r, centre.Y + r}, WorldPoint{centre.X + r, centre.Y - r}};
}

void ApplyPenToNewElement(EditorContext& cx) {
    const EditingState& ed = cx.ed;
    ElementRecord& w = cx.doc.WorkElement;
    w.LineWidth = std::int16_t(ed.CurrentLineWidth);
    w.LineStyle = std::int16_t(ed.CurrentLineStyle);
    w.FillStyle = std::int16_t(ed.CurrentFillStyle);
    w.LineColor = ed.CurrentLineColor;
    w.FillColor = ed.CurrentFillColor;
}

// Kind, LineWidth, FillColor and Box are not assigned here.
void ResetWorkElement(ElementRecord& w) {
    w.AuxValue = 0.0;
    w.Text.clear();
    w.setPointCount(0);
    w.LineColor = 0;
    w.FillStyle = FillStyleCode::Transparent;
    w.LineStyle = 0;
}

void WriteBackEditedElement(EditorContext& cx, std::int16_t fill) {
    EditingState& ed = cx.ed;
    ElementRecord& w = cx.doc.WorkElement;
    // Box and fill must be set before the record is copied into its page slot below.
    w.Box = ComputeElementBox(w, cx.doc.SheetExtent);
    w.FillStyle = fill;
    if (ed.SelectedIndexes.size() > 1 && ed.SelectionPage == cx.doc.CurrentPage && ed.SelectedIndexes[1] >= 1 &&
        ed.SelectedIndexes[1] <= cx.pageCount()) {
        // A vertex edit is a change of a record already drawn: one Ctrl+Z step.
        EditStep step(cx);
        step.change(ed.SelectedIndexes[1]) = w;
        step.commit();
    }
}

void CancelToIdle(EditorContext& cx) {
    EditingState& ed = cx.ed;
    ed.DragPhase = 0;
    cx.FrameStyle() = 0;
    ResetWorkElement(cx.doc.WorkElement);
    RedrawCanvas(cx);
    // Only the count is zeroed here, after the redraw; SelectedIndexes is not cleared.
    ed.Selection.Count = 0;
}

void CommitElement(EditorContext& cx) {
    EditingState& ed = cx.ed;
    ElementRecord& w = cx.doc.WorkElement;
    if (w.Kind != ElementKind::Text) {
        ApplyPenToNewElement(cx);
        cx.canvas.DrawMode = DrawModeCode::CopyPen;
    }
    Completion how = Completion::Add;
    if (ToolGroupHandlers* g = cx.activeGroup(); g && g->complete) how = g->complete(cx);
    // Returns before DragPhase is cleared, so the command goes on with the same work element.
    if (how == Completion::KeepOpen) return;
    ed.SnapStartPending = false;
    ed.SnappedIndex = 0;
    ed.DragPhase = 0;
    if (w.Kind == 0) {
        cx.prompts.showMessage(QStringLiteral("元素类型=0"), QStringLiteral("元素类型错误"));
        return;
    }
    // AddElementToPage gets only the document, so the work element must stay filled until after
    // this call.
    if (how == Completion::Add) AddElementToPage(cx.doc);
    RedrawCanvas(cx);
    ResetWorkElement(w);
}

void KeepOpenChange(EditorContext& cx) {
    if (ToolGroupHandlers* g = cx.activeGroup(); g && g->keepOpenChange) g->keepOpenChange(cx);
}

void FinishCommand(EditorContext& cx) {
    EditingState& ed = cx.ed;
    if (ed.HandOption) {
        ed.HandOption = false;
        ed.PanMode = 0;
        SRb1_Click(cx, kHomeToolGroup);
        return;
    }
    if (ed.PressButton == MouseButtonCode::Right) return;
    // Refused while the left button is still down; ClearCoordinates sets MouseButton to None to
    // pass this test.
    if (ed.PressButton == MouseButtonCode::Left && ed.MouseButton == MouseButtonCode::Left) return;
    cx.canvas.DrawMode = DrawModeCode::CopyPen;
    if (cx.services.textEditorShown()) return;
    if (ToolGroupHandlers* g = cx.activeGroup(); g && g->finish) g->finish(cx);
}
