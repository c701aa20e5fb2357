/*
 * Gathers key points from selected records, merges them into the painter's snap list and paints
 * them, and answers which snap point the cursor is on. Collecting runs from KeyPointsOf through
 * AddToSnapList to PaintSnapPoints. The list and its count live in the painter state, while
 * SnappedIndex, which the queries read, lives in the editing state and is set elsewhere.
 */
#include "editing/snap_points.h"

#include "editing/editing_state.h"
#include "editing/selection.h"
#include "editing/snap_list.h"
#include "paint/painter.h"

#include <algorithm>

namespace {

void everyThird(const ElementRecord& e, std::vector<WorldPoint>& out) {
    for (int i = 1; i <= e.PointCount(); i += 3) out.push_back(e.Points[std::size_t(i)]);
}

void range(const ElementRecord& e, int first, int last, std::vector<WorldPoint>& out) {
    last = std::min(last, e.PointCount());
    for (int i = first; i <= last; ++i) out.push_back(e.Points[std::size_t(i)]);
}

QString droppedText(int oldCount, int newCount) {
    QString text = QStringLiteral("捕捉点已满%1个:").arg(kSnapCapacity);
    if (oldCount > 0) text += QStringLiteral("原有的%1个捕捉点已清除,").arg(oldCount);
    if (newCount > kSnapCapacity)
        return text + QStringLiteral("新的%1个点只保留前%2个").arg(newCount).arg(kSnapCapacity);
    return text + QStringLiteral("现为新的%1个").arg(newCount);
}

}  // namespace

std::vector<WorldPoint> KeyPointsOf(const ElementRecord& e) {
    std::vector<WorldPoint> out;
    switch (e.Kind) {
    case ElementKind::Line:
    case ElementKind::Box: range(e, 1, e.PointCount(), out); break;
    case ElementKind::Circle: {
        const auto h = ComputeHandles(e.Box);
        for (int k : {8, 7, 6, 5, 4}) out.push_back(h[std::size_t(k)]);
        break;
    }
    case ElementKind::Arc:
        if (e.PointCount() >= 4) out = {e.Points[4], e.Points[3], e.Points[0]};
        break;
    case ElementKind::Ellipse:
    case ElementKind::Curve: everyThird(e, out); break;
    case ElementKind::Text: range(e, 1, 4, out); break;
    case ElementKind::PointHead:
        if (e.PointCount() >= 3) out.push_back(e.Points[3]);
        break;
    default: break;
    }
    return out;
}

void CollectSnapPoints(EditorContext& cx, int first, int last) {
    EditingState& ed = cx.ed;
    const ElementList& sel = ed.Selection;
    last = std::min({last, sel.Count, int(sel.Items.size()) - 1});
    std::vector<WorldPoint> points;
    for (int i = std::max(first, 1); i <= last; ++i) {
        const ElementRecord& r = sel[i];
        const std::vector<WorldPoint> key = KeyPointsOf(r);
        points.insert(points.end(), key.begin(), key.end());
        // LineStyle counts the symbol's records, head included. A head at 3 with LineStyle 5 moves
        // i to 7, and the loop goes on at 8; a count of 0 skips nothing.
        if (r.Kind == ElementKind::PointHead) i += std::max<int>(r.LineStyle, 1) - 1;
    }
    // Boxes[1] is used as it stands, so the selection frame has to be computed before this call.
    ed.Handles = ComputeHandles(ed.Boxes[1]);
    points.push_back(ed.Handles[8]);
    AddToSnapList(cx, points);
    PaintSnapPoints(cx);
}

void CollectSnapPoints(EditorContext& cx) { CollectSnapPoints(cx, 1, cx.ed.Selection.Count); }

void AddToSnapList(EditorContext& cx, const std::vector<WorldPoint>& points) {
    PainterState& st = cx.painter;
    // Held to the same limits as in MergeSnapPoints, so that the sum below can be compared with
    // the new count.
    const int before = std::clamp(st.SnapCount, 0, std::min(kSnapCapacity, int(st.SnapPoints.size()) - 1));
    const int n = int(points.size());
    MergeSnapPoints(st, points, kSnapCapacity);
    // Equal counts mean every point was appended and nothing was dropped, so there is nothing to
    // report.
    if (st.SnapCount == before + n) return;
    cx.ed.Label22 = droppedText(before, n);
    // The old points were dropped from the list: their marks must leave the canvas too, or
    // the user snaps to green points that are no longer there.
    if (before > 0) RedrawCanvas(cx);
}

void SwitchSnappingOn(EditorContext& cx) { cx.painter.SnapMode = 1; }

void PaintSnapPoints(EditorContext& cx) {
    Surface& s = cx.canvas;
    s.transform = cx.view.transform();
    const int mode = s.DrawMode;
    // Dots must come out in their own colour even if a ghost left the canvas inverting. The draw
    // mode is put back afterwards, the transform is not.
    s.DrawMode = DrawModeCode::CopyPen;
    PaintContext pc = cx.paint();
    DrawSnapPoints(pc, kSnapColor);
    s.DrawMode = mode;
}

bool SnapPointUnderCursor(const EditorContext& cx, WorldPoint& point) {
    const int i = cx.ed.SnappedIndex;
    // Stricter than Snapped: the index must lie within SnapCount, not merely within the stored
    // slots.
    if (i <= 0 || i > cx.painter.SnapCount || i >= int(cx.painter.SnapPoints.size())) return false;
    point = cx.painter.SnapPoints[std::size_t(i)];
    return true;
}

bool Snapped(const EditorContext& cx) {
    return cx.ed.SnappedIndex > 0 && cx.ed.SnappedIndex < int(cx.painter.SnapPoints.size());
}

// Indexes without a check, so call it only after Snapped has returned true.
WorldPoint SnappedPoint(const EditorContext& cx) { return cx.painter.SnapPoints[std::size_t(cx.ed.SnappedIndex)]; }
