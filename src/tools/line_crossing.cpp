#include "tools/line_crossing.h"

#include "common/colorref.h"
#include "editing/delete_undo.h"
#include "editing/edit_undo.h"
#include "editing/editing_state.h"
#include "editing/picking.h"
#include "model/geometry.h"
#include "paint/painter.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace {

constexpr int kGap = 100;

void paintLine(EditorContext& cx, const ElementRecord& r, std::optional<std::uint32_t> colour) {
    PaintContext pc = cx.paint();
    if (colour) DrawElementInColor(pc, r, *colour);
    else DrawElementInColor(pc, r, r.LineColor);
    cx.services.canvasChanged();
}

void append(EditorContext& cx, const ElementRecord& r) {
    cx.doc.WorkElement = r;
    AddElementToPage(cx.doc);
}

// The first line gives way to its two pieces and the hop as one edit step: one Ctrl+Z puts
// the line back, and a failure on the way leaves the page as it was.
void replaceWithHop(EditorContext& cx, TransformState& ts, const CrossingState& st, const CrossingPieces& pieces) {
    EditingState& ed = cx.ed;
    ClearSelection(ed);
    ed.Selection.append(st.first);
    ed.SelectedIndexes.push_back(st.firstIndex);
    ed.SelectionPage = cx.doc.CurrentPage;
    try {
        EditStep step(cx);
        step.keepRest(st.firstIndex);
        DeleteSelection(cx, ts, 1);
        ClearSelection(ed);
        append(cx, pieces.before);
        append(cx, pieces.after);
        append(cx, pieces.hop);
        step.commit();
    } catch (const std::exception&) {
        // The step has put the page back as it was.
        ClearSelection(ed);
        cx.prompts.showMessage(QStringLiteral("不能执行此操作!"), QString());
    }
    RedrawCanvas(cx);
    if (cx.doc.ShowPageStatus) cx.doc.ShowPageStatus();
}

// The group head whose members include record `index`, 0 for a record of its own.
int headOver(const ElementList& page, int index) {
    for (int h = index - 1; h >= 1; --h) {
        if (page[h].Kind < 10) continue;
        return h + std::max<int>(page[h].LineStyle, 1) - 1 >= index ? h : 0;
    }
    return 0;
}

// A route's wire is cut open inside its template: the pieces and the hop stay members of the
// line group (its material, span and crossing marks read the group), where they replace the
// wire, and the head counts the two records more.
void replaceWireInGroup(EditorContext& cx, const CrossingState& st, const CrossingPieces& pieces, int head) {
    EditingState& ed = cx.ed;
    ClearSelection(ed);
    EditStep step(cx);
    step.keep(head);
    KeptTail tail = step.keepRest(st.firstIndex);
    const ElementRecord wire = tail[st.firstIndex];
    ElementRecord hop = pieces.hop;
    hop.GroupNo = wire.GroupNo;
    hop.SubGroupNo = wire.SubGroupNo;
    hop.ObjectCode = wire.ObjectCode;
    hop.Role = ElementRole::Ordinary;
    hop.Box = ComputeElementBox(hop, cx.doc.SheetExtent);
    ElementRecord before = pieces.before, after = pieces.after;
    before.Box = ComputeElementBox(before, cx.doc.SheetExtent);
    after.Box = ComputeElementBox(after, cx.doc.SheetExtent);
    tail[st.firstIndex] = before;
    tail.insert(st.firstIndex + 1, {after, hop});
    ElementRecord& group = step.change(head);
    group.LineStyle = std::int16_t(group.LineStyle + 2);
    step.commit();
    RedrawCanvas(cx);
    if (cx.doc.ShowPageStatus) cx.doc.ShowPageStatus();
}

}  // namespace

bool IsStraightLine(const ElementRecord& r) { return r.Kind == ElementKind::Line && r.PointCount() == 2; }

std::optional<CrossingPieces> CrossingHop(const ElementRecord& first, const ElementRecord& second, bool& crosses) {
    const WorldPoint p1 = first.Points[1], p2 = first.Points[2];
    const SegmentIntersection x = IntersectSegments(p1, p2, second.Points[1], second.Points[2]);
    crosses = x.code == IntersectionCode::Crossing;
    if (!crosses) return std::nullopt;
    const double d1 = PointDistance(p1, x.point), d2 = PointDistance(p2, x.point);
    if (d1 < kGap || d2 < kGap) return std::nullopt;
    const double t = DirectionAngle(p1, p2);
    const WorldPoint b{roundToLong(p1.X + (d1 - kGap) * std::cos(t)), roundToLong(p1.Y + (d1 - kGap) * std::sin(t))};
    const WorldPoint a{roundToLong(p2.X + (d2 - kGap) * std::cos(t - kPi)),
                       roundToLong(p2.Y + (d2 - kGap) * std::sin(t - kPi))};
    CrossingPieces out;
    out.before = out.after = first;
    out.before.Points[2] = b;
    out.after.Points[0] = out.after.Points[1] = a;
    ElementRecord& hop = out.hop;
    hop.Kind = ElementKind::Arc;
    hop.LineWidth = first.LineWidth;
    hop.LineColor = first.LineColor;
    hop.FillStyle = FillStyleCode::Transparent;
    const WorldPoint c = x.point;
    hop.Points = {c, {c.X - kGap, c.Y + kGap}, {c.X + kGap, c.Y - kGap}, a, b};
    return out;
}

void CrossingClick(EditorContext& cx, TransformState& ts, CrossingState& st) {
    EditingState& ed = cx.ed;
    ed.track(TrackSlot::Press) = ed.track(TrackSlot::Cursor);
    PickAtCursor(cx, CursorPickMode::Ordinary);
    if (ed.Selection.Count < 1 || ed.SelectedIndexes.size() < 2) {
        if (ed.DragPhase == 1) paintLine(cx, st.first, NamedColor::Red);
        return;
    }
    // In a template (a route's line group) the record under the cursor is the one meant.
    const bool inGroup = ed.Selection[1].Kind >= 10 && !ed.SelectedIndexes.empty() && ed.SelectedIndexes[0] >= 1 &&
                         ed.SelectedIndexes[0] <= cx.pageCount();
    const int index = inGroup ? ed.SelectedIndexes[0] : ed.SelectedIndexes[1];
    const ElementRecord picked = cx.doc.PageElements[index];
    if (!IsStraightLine(picked)) {
        cx.prompts.showMessage(QStringLiteral("选择的不是直线!"), QString());
        return;
    }
    if (ed.DragPhase != 1) {
        ed.DragPhase = 1;
        st.first = picked;
        st.firstIndex = index;
        paintLine(cx, picked, NamedColor::Red);
        return;
    }
    ed.DragPhase = 0;
    if (index == st.firstIndex) {
        cx.prompts.showMessage(QStringLiteral("同1条线,不能剪!"), QString());
        paintLine(cx, st.first, std::nullopt);
        return;
    }
    bool crosses = false;
    const std::optional<CrossingPieces> pieces = CrossingHop(st.first, picked, crosses);
    if (!pieces) {
        paintLine(cx, st.first, std::nullopt);
        if (!crosses) {
            ClearSelection(ed);
            cx.prompts.showMessage(QStringLiteral("2线不交叉,不能交越!"), QString());
        }
        return;
    }
    if (const int head = headOver(cx.doc.PageElements, st.firstIndex); head > 0)
        replaceWireInGroup(cx, st, *pieces, head);
    else
        replaceWithHop(cx, ts, st, *pieces);
}
