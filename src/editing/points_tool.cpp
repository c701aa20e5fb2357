#include "editing/points_tool.h"

#include "common/vb_numeric.h"
#include "editing/canvas_input.h"
#include "editing/commit.h"
#include "editing/copy_array.h"
#include "editing/edit_tool.h"
#include "editing/editing_state.h"
#include "editing/offered_sub_tools.h"
#include "editing/picking.h"
#include "editing/selection.h"
#include "editing/setup_helpers.h"
#include "editing/shape_builders.h"
#include "editing/snap_points.h"
#include "editing/tool_palette.h"
#include "model/geometry.h"

#include <cmath>

namespace {

enum PointsSubTool : int {
    PlaceSymbol = 0, Divide = 1, KeyPoints = 2, LineBetween = 3, CircleOnDiameter = 4, HalfCircle = 5,
    EllipseOnAxis = 6, CurveBetween = 7,
};
// DragPhase of sub-tool 6: first point taken (3), circle and grips shown (2), grip dragged (1).
enum EllipsePhase : int { EllipseIdle = 0, EllipseDragged = 1, EllipseGripsShown = 2, EllipseFirstPoint = 3 };
constexpr int kShortestCurve = 20;   // a curve between snap points this close is not built

bool divisible(int kind) {
    return kind == ElementKind::Line || kind == ElementKind::Circle || kind == ElementKind::Arc ||
           kind == ElementKind::Ellipse || kind == ElementKind::Curve || kind == ElementKind::Box;
}

// The snap point under the cursor found again at the click; 0 when none or when it is the
// first point (SnapTakenIndex) again.
int secondSnapPoint(EditorContext& cx) {
    FindSnapPointAtCursor(cx);
    const int i = cx.ed.SnappedIndex;
    return (i > 0 && i != cx.ed.SnapTakenIndex) ? i : 0;
}

WorldPoint snapPoint(const EditorContext& cx, int i) { return cx.painter.SnapPoints[std::size_t(i)]; }

// The first click of a two-point command: the snap point under the cursor goes to
// TrackPoints[slot] and its index to SnapTakenIndex. False when no snap point is there.
bool armAtSnapPoint(EditorContext& cx, int slot, int armedPhase) {
    EditingState& ed = cx.ed;
    WorldPoint p;
    if (!SnapPointUnderCursor(cx, p)) return false;
    ed.track(slot) = p;
    ed.SnapTakenIndex = ed.SnappedIndex;
    ed.DragPhase = armedPhase;
    return true;
}

// Sub-tools 3, 4 and 5.
void twoPointClick(EditorContext& cx) {
    EditingState& ed = cx.ed;
    if (ed.DragPhase == 0) {
        armAtSnapPoint(cx, PointsSlot::FirstPoint, 1);
        return;
    }
    const int i = secondSnapPoint(cx);
    if (i == 0) return;
    const WorldPoint first = ed.track(PointsSlot::FirstPoint), second = snapPoint(cx, i);
    ed.track(PointsSlot::SecondPoint) = second;
    ed.SnapTakenIndex = i;
    ed.DragPhase = 0;
    ElementRecord& w = cx.doc.WorkElement;
    w = ElementRecord{};
    w.AuxValue = 0.0;
    switch (ed.SubTool) {
    case LineBetween:
        w.Kind = ElementKind::Line;
        w.Points = {first, first, second};
        break;
    case CircleOnDiameter:
        w.Kind = ElementKind::Circle;
        w.setPointCount(2);
        break;
    default:
        w.Kind = ElementKind::Arc;
        w.setPointCount(4);
        // Counter-clockwise from the first point: the half on the right of first -> second.
        w.Points[3] = first;
        w.Points[4] = second;
        break;
    }
    if (ed.SubTool != LineBetween) {
        const std::int32_t d = roundToLong(PointDistance(first, second));
        ed.track(TrackSlot::Radius).X = std::int32_t(vbRound(d / 2.0));
        ed.track(TrackSlot::Centre) = MidPoint(first, second);
        w.Points[0] = ed.track(TrackSlot::Centre);
        SetEllipseBox(cx);
    }
    CommitElement(cx);
}

// Sub-tool 6, second point: a circle on the diameter, turned to the axis, with its grips.
void ellipseOnAxis(EditorContext& cx, PointsState& ps, WorldPoint first, WorldPoint second) {
    EditingState& ed = cx.ed;
    EditState& es = ps.edit;
    const auto half = [](std::int32_t a, std::int32_t b) { return std::int32_t((std::int64_t(b) - a) / 2 + a); };
    const WorldPoint M{half(first.X, second.X), half(first.Y, second.Y)};
    ed.track(PointsSlot::AxisMiddle) = M;
    const double h = PointDistance(first, second) / 2;
    ElementRecord& w = cx.doc.WorkElement;
    w = ElementRecord{};
    w.AuxValue = 0.0;
    w.setPointCount(7);
    w.Points[1] = {roundToLong(M.X + h), roundToLong(M.Y + h)};
    w.Points[2] = {roundToLong(M.X - h), roundToLong(M.Y - h)};
    BoxToEllipse(cx);
    es.AxisAngle = DirectionAngle(first, second);
    // The circle stays axis-parallel as the work copy the grips reshape, and is shown turned
    // onto the axis. Turned the other way first, its box (a cubic circle is not quite round)
    // would grow by up to 1.5 % and the axis would miss the two snap points.
    const auto grips = EllipseAxisGrips(cx, es.AxisAngle);
    ElementRecord shown = w;
    RotatePoints(shown, ComputeHandles(w.Box)[8], 0, 7, es.AxisAngle);
    shown.Box = ComputeElementBox(shown, cx.doc.SheetExtent);
    ed.WorkElement2 = w;
    ed.DivisionCount = 4;
    ed.DivisionPoints.assign(5, WorldPoint{});
    const double tol = cx.view.PickTolerance;
    const auto near = [tol](WorldPoint a, WorldPoint b) {
        return std::fabs(double(a.X) - b.X) < tol && std::fabs(double(a.Y) - b.Y) < tol;
    };
    for (int k = 0; k < 4; ++k) {
        const WorldPoint g = grips[std::size_t(k)];
        // A grip on a picked point would be taken for the point itself.
        const bool dropped = near(g, first) || near(g, second);
        ed.WorkElement2.Points[std::size_t(k) + 1] = dropped ? WorldPoint{} : g;
        ed.DivisionPoints[std::size_t(k) + 1] = dropped ? WorldPoint{} : g;
    }
    ClearSelection(ed);
    ed.Selection.append(shown);
    ed.DragPhase = EllipseGripsShown;
    Remark(cx, es.marks, shown, GripList(ed.DivisionPoints, ed.DivisionCount));
}

void ellipseClick(EditorContext& cx, PointsState& ps) {
    EditingState& ed = cx.ed;
    switch (ed.DragPhase) {
    case EllipseIdle:
        armAtSnapPoint(cx, PointsSlot::AxisStart, EllipseFirstPoint);
        return;
    case EllipseFirstPoint: {
        const int i = secondSnapPoint(cx);
        if (i == 0) return;
        ed.track(PointsSlot::AxisEnd) = snapPoint(cx, i);
        ed.SnapTakenIndex = i;
        ellipseOnAxis(cx, ps, ed.track(PointsSlot::AxisStart), ed.track(PointsSlot::AxisEnd));
        return;
    }
    case EllipseDragged: {
        cx.doc.WorkElement = ed.Selection[1];
        HideMarks(cx, ps.edit.marks);
        ed.GrabbedVertex = 0;
        ed.DivisionCount = 0;
        ed.DivisionPoints.assign(1, WorldPoint{});
        ed.DragPhase = 0;
        cx.doc.WorkElement.Box = ComputeElementBox(cx.doc.WorkElement, cx.doc.SheetExtent);
        ClearSelection(ed);
        cx.painter.OverrideDraw = 0;
        CommitElement(cx);
        return;
    }
    default: return;
    }
}

void curveBetweenClick(EditorContext& cx, PointsState& ps) {
    EditingState& ed = cx.ed;
    if (ed.DragPhase == 0) {
        armAtSnapPoint(cx, PointsSlot::CurveStart, 1);
        return;
    }
    if (ed.DragPhase >= 2) {
        // The release of a drag of the curve's handles adds what the drag showed, as the
        // curves tool's release does; the finish then commits the curve as shown.
        if (ps.CurvesToolClick) {
            ed.SubTool = 0;
            ps.CurvesToolClick(cx);
            ed.SubTool = CurveBetween;
        }
        return;
    }
    if (ed.DragPhase != 1) return;
    const int i = secondSnapPoint(cx);
    if (i == 0) return;
    ed.track(TrackSlot::End) = snapPoint(cx, i);
    if (PointDistance(ed.track(PointsSlot::CurveStart), ed.track(TrackSlot::End)) <= kShortestCurve || !ps.MakeBezier) {
        ed.DragPhase = 0;
        return;
    }
    ed.DragPhase = 2;
    ed.track(TrackSlot::Press) = ed.track(PointsSlot::CurveStart);
    // The curves tool builds the straight curve and shows it as its own preview.
    ps.MakeBezier(cx);
    ShowGrips(cx, ps.edit.marks, VertexGrips(cx.doc.WorkElement));
}

void keyPointsClick(EditorContext& cx) {
    EditingState& ed = cx.ed;
    if (ed.DragPhase != 0) {
        EndSelectBand(cx);
    } else {
        ed.track(TrackSlot::End) = ed.track(TrackSlot::Cursor);
        int mode = CursorPickMode::Ordinary;
        PickAtCursor(cx, mode);
    }
    if (ed.Selection.Count == 0) return;
    ComputeSelectionBox(cx, 0);
    SwitchSnappingOn(cx);
    CollectSnapPoints(cx);
}

}  // namespace

void AddDivisionSnapPoints(EditorContext& cx, int parts) {
    EditingState& ed = cx.ed;
    ed.track(TrackSlot::End) = ed.track(TrackSlot::Cursor);
    ed.DivisionCount = 0;
    int mode = CursorPickMode::Ordinary;
    PickAtCursor(cx, mode);
    if (ed.Selection.Count == 0) return;
    const ElementRecord w = cx.doc.WorkElement = ed.Selection[1];
    ComputeSelectionBox(cx, 1);
    if (divisible(w.Kind)) {
        DivisionResult d;
        if (parts != 0) {
            d = DivideElement(w, parts);
        } else if (w.Kind == ElementKind::Circle) {
            d = DivideElement(w, 4);
        } else if (w.Kind == ElementKind::Arc) {
            d = DivideElement(w, 1);
        } else if (w.PointCount() >= 1) {
            d.DivisionPoints = w.Points;
            d.DivisionCount = w.PointCount();
        }
        ed.DivisionPoints = d.DivisionPoints;
        ed.DivisionCount = d.DivisionCount;
    }
    SwitchSnappingOn(cx);
    AddToSnapList(cx, GripList(ed.DivisionPoints, ed.DivisionCount));
    PaintSnapPoints(cx);
}

void bbz_1(EditorContext& cx, PointsState& ps) {
    EditingState& ed = cx.ed;
    switch (ed.SubTool) {
    case PlaceSymbol: palette::libraryPanelForPoints(cx, false); break;
    case Divide: {
        const auto v = palette::askNumber(cx, QStringLiteral("等分份数在 0-360 之间,不能有小数"), QStringLiteral("请确定等分份数"),
                                          QString::number(ps.divideParts), -1e300, 1e300, QString::number(ps.divideParts));
        const std::int64_t n = v ? vbRound(*v) : 0;
        ps.divideParts = (n < 0 || n > 360) ? 0 : int(n);
        break;
    }
    case LineBetween: case CircleOnDiameter: case HalfCircle: case EllipseOnAxis: case CurveBetween:
        // Shapes between snap points need snap points: without any, collect some first.
        if (cx.painter.SnapCount == 0) {
            const int wanted = ed.SubTool;
            SelectSubToolButton(cx, KeyPoints);
            // The hint says why the tool moved and what the chosen one will do, so that each of
            // these tools still tells its own use.
            if (cx.toolHint)
                cx.panels.Status.Label5[2].Caption = QStringLiteral("还没有捕捉点:先单击或窗选元素取得关键点,再选此工具——") +
                                                     cx.toolHint(ed.ToolGroup, wanted);
        }
        break;
    default: break;
    }
}

void PointsSetUp(EditorContext& cx, PointsState& ps) {
    if (ps.edit.marks.any()) RedrawCanvas(cx);
    ForgetMarks(ps.edit.marks);
    bbz_1(cx, ps);
}

bool PointsPress(EditorContext& cx, PointsState&) {
    EditingState& ed = cx.ed;
    const int s = ed.SubTool;
    if (s == EllipseOnAxis || s == CurveBetween) FindVertexAtCursor(cx);
    if (s == PlaceSymbol && ed.DragPhase == 1) {
        if (ed.PlaceBuffer.Count == 0) return false;
        if (ed.PlaceBuffer.Count > 1) StartPlacementDrag(cx);
    }
    return true;
}

void PointsMove(EditorContext& cx, PointsState& ps) {
    EditingState& ed = cx.ed;
    switch (ed.SubTool) {
    case PlaceSymbol:
        if (ed.DragPhase == 2) DragSelectBand(cx);
        break;
    case KeyPoints: TrackSelectBand(cx); break;
    case EllipseOnAxis:
        if (ed.DragPhase == EllipseGripsShown || ed.DragPhase == EllipseDragged) EllipseGripMove(cx, ps.edit);
        break;
    case CurveBetween:
        if ((ed.SnappedIndex > 0 || ed.DragPhase != 0) && ps.CurvesToolMove) {
            // The curve's handles drag as in the curves tool's first sub-tool.
            ed.SubTool = 0;
            ps.CurvesToolMove(cx);
            ed.SubTool = CurveBetween;
        }
        break;
    default: break;
    }
}

void PointsClick(EditorContext& cx, PointsState& ps) {
    EditingState& ed = cx.ed;
    switch (ed.SubTool) {
    case PlaceSymbol:
        if (ed.PlaceBuffer.Count > 0) PlaceBufferCopy(cx);
        break;
    case Divide: AddDivisionSnapPoints(cx, ps.divideParts); break;
    case KeyPoints: keyPointsClick(cx); break;
    case LineBetween:
    case CircleOnDiameter:
    case HalfCircle: twoPointClick(cx); break;
    case EllipseOnAxis: ellipseClick(cx, ps); break;
    case CurveBetween: curveBetweenClick(cx, ps); break;
    default: break;
    }
}

void PointsFinish(EditorContext& cx, PointsState& ps) {
    if (cx.ed.SubTool != CurveBetween || cx.ed.DragPhase <= 1) return;
    ForgetMarks(ps.edit.marks);
    CommitElement(cx);
}

ToolGroupHandlers PointsToolGroup(PointsState& ps) {
    ToolGroupHandlers h;
    h.setUp = [&ps](EditorContext& cx) { PointsSetUp(cx, ps); };
    h.press = [&ps](EditorContext& cx) { return PointsPress(cx, ps); };
    h.move = [&ps](EditorContext& cx) { PointsMove(cx, ps); };
    h.click = [&ps](EditorContext& cx) { PointsClick(cx, ps); };
    h.finish = [&ps](EditorContext& cx) { PointsFinish(cx, ps); };
    AddPointsTypedSlots(h);
    // Choosing the group sets sub-tool 0 up a second time, once the group's start is complete.
    h.chooseDefault = [&ps](EditorContext& cx) {
        if (!SubToolOffered(cx, 0)) return;
        cx.ed.SubTool = 0;
        PointsSetUp(cx, ps);
    };
    return h;
}
