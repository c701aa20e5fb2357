// Sub-tools 4 (chamfer) and 5 (fillet) of the trim group: two clicked edges that meet at a
// corner are cut back and joined by a bevel or a tangent arc. Sizes are typed in mm of
// paper; everything else is in world units.
#include "editing/add_arc.h"
#include "editing/edit_undo.h"
#include "editing/editing_state.h"
#include "editing/picking.h"
#include "editing/selection.h"
#include "editing/trim_geometry.h"
#include "editing/trim_support.h"
#include "editing/trim_tool.h"
#include "common/vb_numeric.h"
#include "model/geometry.h"

#include <cstdlib>
#include <optional>
#include <utility>

using namespace trim;

namespace {

enum CornerPhase : int { CornerIdle = 0, FirstEdge = 1 };
const QString kErrorTitle = QStringLiteral("错误!");

// Which input default each box keeps.
enum DefaultSlot : std::size_t { ChamferAngle = 0, ChamferSide = 1, FilletSize = 3 };

struct Edge {
    int index = 0, segment = 1;
};

// The edge under the click: a line, polyline or box and the segment hit (the first one
// when the element has more than one and none is under the click).
std::optional<std::pair<ElementRecord, Edge>> pickEdge(EditorContext& cx) {
    const std::optional<PickedRecord> pick = pickUnderCursor(cx, CursorPickMode::Ordinary);
    if (!pick) return std::nullopt;
    const ElementRecord& e = pick->record;
    // Only lines, polylines and boxes have edges; a group head is never reshaped as if it
    // were one of its members.
    if ((e.Kind != ElementKind::Line && e.Kind != ElementKind::Box) || e.PointCount() < 2) return std::nullopt;
    Edge edge{pick->index, 1};
    if (e.PointCount() > 2) FindHitSegment(cx, e, cx.ed.track(TrackSlot::Cursor), edge.segment);
    return std::pair{e, edge};
}

// One input box, asked again until its answer lies in lo..hi. Every answer becomes the
// box's default; an unaccepted one puts `fallback` back. Cancel gives nullopt.
std::optional<double> askSize(EditorContext& cx, QString& stored, const QString& prompt, const QString& title,
                              double lo, double hi, const QString& fallback) {
    for (;;) {
        const std::optional<QString> answer = cx.prompts.inputText(prompt, title, stored);
        if (!answer) return std::nullopt;
        stored = *answer;
        bool ok = false;
        const double v = answer->trimmed().toDouble(&ok);
        if (ok && v >= lo && v <= hi) return v;
        stored = fallback;
    }
}

// Ends the command without a change: the first edge's element shows its own colours again.
void dropCommand(EditorContext& cx, const TrimState& ts) {
    cx.ed.DragPhase = CornerIdle;
    const int first = ts.CornerEdges[0].index;
    if (first >= 1 && first <= cx.pageCount()) paintAsIs(cx, cx.doc.PageElements[first]);
}

void setPoint(ElementRecord& e, int i, WorldPoint p) { e.Points[std::size_t(i)] = p; }
void setStart(ElementRecord& e, WorldPoint p) { e.Points[0] = e.Points[1] = p; }
void setLast(ElementRecord& e, WorldPoint p) { e.Points[std::size_t(e.PointCount())] = p; }
bool isLastSegment(const ElementRecord& e, int k) { return k == e.PointCount() - 1; }

// Both edges in one element: the fillet opens it at the corner.
void filletOneElement(EditStep& step, const TrimState& ts, WorldPoint t1, WorldPoint t2) {
    const EditorContext& cx = step.context();
    ElementRecord e = cx.doc.PageElements[ts.CornerEdges[0].index];
    const int m1 = ts.CornerEdges[0].segment, m2 = ts.CornerEdges[1].segment, n = e.PointCount();
    const auto open = [&] {
        e.Kind = ElementKind::Line;
        e.FillStyle = FillStyleCode::Transparent;
    };
    if (m1 == 1 && isLastSegment(e, m2) && n > 3) {
        open();
        setStart(e, t1);
        setLast(e, t2);
        replaceRecord(step, ts.CornerEdges[0].index, e);
    } else if (isLastSegment(e, m1) && m2 == 1 && n > 3) {
        open();
        setLast(e, t1);
        setStart(e, t2);
        replaceRecord(step, ts.CornerEdges[0].index, e);
    } else if (std::abs(m1 - m2) == 1) {
        open();
        const int m = std::min(m1, m2), M = std::max(m1, m2);
        if (m1 > m2) std::swap(t1, t2);
        ElementRecord first = e, second = e;
        first.Points.assign(e.Points.begin(), e.Points.begin() + m + 1);
        first.Points.push_back(t1);
        second.Points = {t2, t2};
        second.Points.insert(second.Points.end(), e.Points.begin() + M + 1, e.Points.end());
        replaceRecord(step, ts.CornerEdges[0].index, std::move(first));
        appendRecord(step, second);
    }
}

// One of two separate elements cut back at `cut`; `exact` asks the polyline's end to lie
// on the corner itself, otherwise within 29 units of it.
void cutBack(EditStep& step, int index, WorldPoint far, WorldPoint cut, WorldPoint C, bool exact) {
    ElementRecord e = step.context().doc.PageElements[index];
    const int n = e.PointCount();
    const auto atCorner = [&](WorldPoint p) {
        return exact ? p == C : std::llabs(std::int64_t(p.X) - C.X) <= 29 && std::llabs(std::int64_t(p.Y) - C.Y) <= 29;
    };
    if (n == 2 && (!exact || e.Kind == ElementKind::Line)) {
        setStart(e, cut);
        setPoint(e, 2, far);
    } else if (e.Kind == ElementKind::Line && n > 2 && atCorner(e.Points[1])) {
        setStart(e, cut);
    } else if (e.Kind == ElementKind::Line && n > 2 && atCorner(e.Points[std::size_t(n)])) {
        setLast(e, cut);
    } else {
        return;
    }
    replaceRecord(step, index, std::move(e));
}

void fillet(EditorContext& cx, TrimState& ts, const EdgeCorner& corner, const CornerOpening& o) {
    EditingState& ed = cx.ed;
    const auto size = askSize(cx, ts.InputDefaults[FilletSize], QStringLiteral("半径要小于线长!半径(MM):"),
                              QStringLiteral("请确定圆角半径!"), 1, 1200, QStringLiteral("1"));
    if (!size) return dropCommand(cx, ts);
    const int R = int(vbRound(*size * 100));
    const FilletShape f = ShapeFillet(corner, o, R, cx.view.UnitsPerPixelX);
    if (f.fault != CornerFault::None) {
        tell(cx, f.fault == CornerFault::EdgeTooShort      ? QStringLiteral("线长小于半径!")
                 : f.fault == CornerFault::AngleOutOfRange ? QStringLiteral("角度小于5度或者大于160度!")
                                                           : QStringLiteral("圆角半径小于1MM,请加大半径!"),
             kErrorTitle);
        return dropCommand(cx, ts);
    }
    ed.track(TrimSlot::FilletCentre) = f.M;
    ed.track(TrimSlot::FilletFirstCut) = f.T1cut;
    ed.track(TrimSlot::FilletSecondCut) = f.T2cut;
    EditStep step(cx);
    // The arc continues the edges, so it is drawn with the first edge's pen.
    cx.doc.WorkElement = recordWithPenOf(cx.doc.PageElements[ts.CornerEdges[0].index], ElementKind::Arc);
    AddArc(cx, f.radius, f.M, f.T1, f.T2);
    if (ts.CornerEdges[0].index == ts.CornerEdges[1].index) {
        filletOneElement(step, ts, f.T1cut, f.T2cut);
    } else {
        cutBack(step, ts.CornerEdges[0].index, corner.A, f.T1cut, corner.C, true);
        cutBack(step, ts.CornerEdges[1].index, corner.B, f.T2cut, corner.C, true);
    }
    step.commit();
    RedrawCanvas(cx);
}

// Both edges in one element: the bevel replaces the corner vertex, the element keeps its kind.
void chamferOneElement(EditStep& step, const TrimState& ts, WorldPoint p1, WorldPoint p2) {
    const EditorContext& cx = step.context();
    ElementRecord e = cx.doc.PageElements[ts.CornerEdges[0].index];
    const int m1 = ts.CornerEdges[0].segment, m2 = ts.CornerEdges[1].segment, n = e.PointCount();
    if (m1 == 1 && isLastSegment(e, m2) && n > 3) {
        setLast(e, p2);
        e.Points.push_back(p1);
        setStart(e, p1);
    } else if (isLastSegment(e, m1) && m2 == 1 && n > 3) {
        setLast(e, p1);
        e.Points.push_back(p2);
        setStart(e, p2);
    } else if (std::abs(m1 - m2) != 1) {
        ElementRecord bevel = recordWithPenOf(e, ElementKind::Line);
        bevel.LineStyle = LineStyleCode::Solid;
        bevel.Points = {p1, p1, p2};
        appendRecord(step, bevel);
        return;
    } else {
        const int m = std::min(m1, m2);
        if (m1 > m2) std::swap(p1, p2);
        e.Points[std::size_t(m + 1)] = p1;
        e.Points.insert(e.Points.begin() + m + 2, p2);
    }
    replaceRecord(step, ts.CornerEdges[0].index, std::move(e));
}

void chamfer(EditorContext& cx, TrimState& ts, const EdgeCorner& corner, const CornerOpening& o) {
    EditingState& ed = cx.ed;
    const auto side = askSize(cx, ts.InputDefaults[ChamferSide], QStringLiteral("斜角边边长(MM):"),
                              QStringLiteral("请确定斜角边的边长!"), 1, 1200, QStringLiteral("1"));
    if (!side) return dropCommand(cx, ts);
    const auto degrees = askSize(cx, ts.InputDefaults[ChamferAngle],
                                 QStringLiteral("斜角的角度必须在5-85度之间!\n斜角边角度:"),
                                 QStringLiteral("请确定斜角的角度!"), 5, 85, QStringLiteral("45"));
    if (!degrees) return dropCommand(cx, ts);
    const int S = int(vbRound(*side * 100));
    const double alpha = double(vbRound(*degrees * kPi / 180 * 1000)) / 1000;
    const ChamferShape c = ShapeChamfer(corner, o, S, alpha);
    if (c.fault != CornerFault::None) {
        tell(cx, QStringLiteral("边长小于斜边!"), kErrorTitle);
        return dropCommand(cx, ts);
    }
    ed.track(TrimSlot::ChamferFirstCut) = c.P1;
    ed.track(TrimSlot::ChamferSecondCut) = c.P2;
    EditStep step(cx);
    if (ts.CornerEdges[0].index == ts.CornerEdges[1].index) {
        chamferOneElement(step, ts, c.P1, c.P2);
    } else {
        ElementRecord bevel;
        bevel.Kind = ElementKind::Line;
        bevel.FillStyle = FillStyleCode::Transparent;
        bevel.LineStyle = LineStyleCode::Solid;
        bevel.LineWidth = 10;
        // A new line on the drawing: it is drawn in the line colour the user has set.
        bevel.LineColor = ed.CurrentLineColor;
        bevel.AuxValue = 0.0;
        bevel.Points = {c.P1, c.P1, c.P2};
        appendRecord(step, bevel);
        cutBack(step, ts.CornerEdges[0].index, corner.A, c.P1, corner.C, false);
        cutBack(step, ts.CornerEdges[1].index, corner.B, c.P2, corner.C, false);
    }
    step.commit();
    RedrawCanvas(cx);
}

}  // namespace

void ChamferOrFillet(EditorContext& cx, TrimState& ts, bool isFillet) {
    EditingState& ed = cx.ed;
    const auto picked = pickEdge(cx);
    if (!picked) {
        if (ed.DragPhase == FirstEdge && cx.ed.Selection.Count < 1)
            paintSegment(cx, ed.track(TrimSlot::FirstEdgeStart), ed.track(TrimSlot::FirstEdgeEnd), kRed);
        return;
    }
    const auto& [e, edge] = *picked;
    const WorldPoint a = e.Points[std::size_t(edge.segment)], b = e.Points[std::size_t(edge.segment + 1)];
    if (ed.DragPhase == CornerIdle) {
        ed.WorkElement2 = e;
        ts.CornerEdges[0] = {edge.index, edge.segment};
        ed.track(TrimSlot::FirstEdgeStart) = a;
        ed.track(TrimSlot::FirstEdgeEnd) = b;
        paintSegment(cx, a, b, kRed);
        ed.DragPhase = FirstEdge;
        return;
    }
    ts.CornerEdges[1] = {edge.index, edge.segment};
    if (edge.index == ts.CornerEdges[0].index && edge.segment == ts.CornerEdges[0].segment) {
        paintSegment(cx, ed.track(TrimSlot::FirstEdgeStart), ed.track(TrimSlot::FirstEdgeEnd), kRed);
        tell(cx, QStringLiteral("同1条边,重选!"));
        return;
    }
    ed.track(TrimSlot::SecondEdgeStart) = a;
    ed.track(TrimSlot::SecondEdgeEnd) = b;
    ed.DragPhase = CornerIdle;
    const auto corner = FindEdgeCorner(ed.track(TrimSlot::FirstEdgeStart), ed.track(TrimSlot::FirstEdgeEnd), a, b);
    if (!corner) {
        tell(cx, QStringLiteral("2条线不是1个角的2条边!"), kErrorTitle);
        return dropCommand(cx, ts);
    }
    ed.track(TrimSlot::Corner) = corner->C;
    ed.track(TrimSlot::FirstEdgeFarEnd) = corner->A;
    ed.track(TrimSlot::SecondEdgeFarEnd) = corner->B;
    const auto opening = OpenCorner(*corner);
    if (!opening) {
        tell(cx, QStringLiteral("2条线平行!"));
        return dropCommand(cx, ts);
    }
    if (isFillet) fillet(cx, ts, *corner, *opening);
    else chamfer(cx, ts, *corner, *opening);
}
