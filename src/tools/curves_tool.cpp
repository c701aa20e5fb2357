/*
 * Builds curves, freehand lines and arches from press, move and click events, with SubTool
 * choosing the handler and DragPhase carrying the progress from one event to the next. For the
 * Bezier curve, WorkElement holds the segments already added and WorkElement2 the one being
 * dragged; a click merges the second into the first and a right click commits WorkElement.
 * Previews are inverted records kept in CurvesState, so each is erased from that list before its
 * successor is drawn. CurvesToolGroup binds the handlers to one CurvesState, and LendCurveToPoints
 * gives the points tool the same curve steps.
 */
#include "tools/curves_tool.h"

#include "common/colorref.h"
#include "editing/commit.h"
#include "editing/edit_tool.h"
#include "editing/edit_undo.h"
#include "editing/editing_state.h"
#include "editing/picking.h"
#include "editing/selection.h"
#include "editing/snap_points.h"
#include "editing/tool_palette.h"
#include "model/geometry.h"
#include "paint/painter.h"
#include "tools/tool_marks.h"

#include <algorithm>
#include <optional>

namespace {

// Names for the DragPhase values of the Bezier sub-tool (0).
enum BezierPhase : int { BezierIdle = 0, BezierBanding = 1, FirstSegment = 2, Previewing = 3, Segments = 4, Adding = 5 };
// DragPhase is one number shared by the sub-tools, so 1 and 2 mean something else here than in
// BezierPhase and only make sense together with SubTool.
enum EditPhase : int { EditOpen = 1, EditDragging = 2 };
constexpr int kFreehandStep = 20;     // freehand points lie at least this far apart

// Slot 0 of Points is not counted by PointCount, so point i exists once the count is at least i. A
// missing point is made by growing the record, which can move its storage: do not keep the
// returned reference across another growing call. A negative index falls back to slot 0.
WorldPoint& pt(ElementRecord& r, int i) {
    if (i > r.PointCount()) r.setPointCount(i);
    return r.Points[std::size_t(std::max(i, 0))];
}

// a + (b - a) \ n per coordinate, the quotient truncated toward zero.
WorldPoint part(WorldPoint a, WorldPoint b, int n) {
    // From 0 towards -100 with n = 3 this gives -33, not -34, because integer division drops the
    // fraction on either side of zero.
    return {a.X + (b.X - a.X) / n, a.Y + (b.Y - a.Y) / n};
}

// The preview: inverted records remembered so that an erase inverts exactly what was drawn.
void previewOff(EditorContext& cx, CurvesState& cs) {
    // On a fresh band the remembered records are forgotten without being inverted, since inverting
    // a record that is not on the canvas would draw it rather than erase it.
    if (cx.ed.BandFirstMove != kBandFirstMoveFresh)
        for (const ElementRecord& g : cs.shown) GhostElement(cx, g);
    cs.shown.clear();
}
// The record is taken by value: its box is recomputed on the copy, and that same copy is inverted
// and kept. Later changes to WorkElement or WorkElement2 therefore cannot spoil the erase.
void previewOn(EditorContext& cx, CurvesState& cs, ElementRecord g) {
    g.Box = ComputeElementBox(g, cx.doc.SheetExtent);
    GhostElement(cx, g);
    cs.shown.push_back(std::move(g));
}

// Inverting the same line a second time removes it, so an erase has to pass the end points of the
// last draw. Callers erase before they move TrackSlot::End.
void segmentToggle(EditorContext& cx, CurvesState& cs, WorldPoint a, WorldPoint b) {
    GhostLine(cx, a, b);
    cs.segmentShown = !cs.segmentShown;
}

// What the curve will be once the segment being dragged is added: the curve so far up to
// its last segment's first control point, then points 3..7 of WorkElement2.
ElementRecord curveWithDraggedSegment(const ElementRecord& w, const ElementRecord& w2) {
    ElementRecord d = w;
    const int n = w.PointCount();
    // With 4 points in w, slots 0..2 stay and points 3..7 of w2 follow, which makes 7 points; with
    // 7, slots 0..5 stay and the result has 10. The last two points of w are replaced because the
    // new segment also moves the joint and the control point before it.
    d.Points.assign(w.Points.begin(), w.Points.begin() + std::max(n - 1, 1));
    for (int i = 3; i <= 7 && i <= w2.PointCount(); ++i) d.Points.push_back(w2.Points[std::size_t(i)]);
    return d;
}

// --- sub-tool 0, the Bezier curve ---------------------------------------------------------

void bezierStart(EditorContext& cx, CurvesState& cs) {
    EditingState& ed = cx.ed;
    const WorldPoint S = Snapped(cx) ? SnappedPoint(cx) : ed.track(TrackSlot::Press);
    // SnapStart is the lasting copy of the start: later moves restore Press from it.
    ed.track(TrackSlot::Press) = ed.track(TrackSlot::End) = ed.track(TrackSlot::SnapStart) = S;
    cs.shown.clear();
    cs.segmentShown = false;
    // A band of no length is inverted so that segmentShown is true and the first banding move has
    // a matching line to erase.
    segmentToggle(cx, cs, S, S);
    MarkDot(cx, S, NamedColor::Red);
    ed.DragPhase = BezierBanding;
}

// Phases advance by turns: a click sets FirstSegment or Segments, and the next move turns these
// into Previewing or Adding. Work that must happen once per segment belongs in the first two
// cases, work repeated on each move in the other two.
void bezierMove(EditorContext& cx, CurvesState& cs) {
    EditingState& ed = cx.ed;
    ElementRecord& w = cx.doc.WorkElement;
    ElementRecord& w2 = ed.WorkElement2;
    const bool fresh = ed.BandFirstMove == kBandFirstMoveFresh;
    switch (ed.DragPhase) {
    case BezierIdle: bezierStart(cx, cs); break;
    case BezierBanding:
        // Press is taken from SnapStart again on each move, so the band keeps its start even if
        // Press was overwritten in between.
        ed.track(TrackSlot::Press) = ed.track(TrackSlot::SnapStart);
        if (cs.segmentShown && !fresh) segmentToggle(cx, cs, ed.track(TrackSlot::Press), ed.track(TrackSlot::End));
        cs.segmentShown = false;
        ed.track(TrackSlot::End) = ed.track(TrackSlot::Cursor);
        segmentToggle(cx, cs, ed.track(TrackSlot::Press), ed.track(TrackSlot::End));
        ed.SnapStartPending = false;
        break;
    case FirstSegment:
        // The straight rubber line is erased and the equally straight curve in WorkElement2 takes
        // its place. From here on the preview is a record in shown and no longer a segment.
        if (fresh) w.Box = cx.view.Window;
        else if (cs.segmentShown) segmentToggle(cx, cs, pt(w, 1), ed.track(TrackSlot::End));
        cs.segmentShown = false;
        ed.DragPhase = Previewing;
        previewOff(cx, cs);
        previewOn(cx, cs, w2);
        cs.segmentDragged = false;
        break;
    case Previewing:
        if (fresh) MarkDot(cx, pt(w2, 1), NamedColor::Red);
        previewOff(cx, cs);
        ed.track(TrackSlot::End) = ed.track(TrackSlot::Cursor);
        w2.setPointCount(7);
        w2.Points[7] = ed.track(TrackSlot::Cursor);
        // The control point before the joint goes to the end of the first curve;
        // PreviewCurveHandles then puts the joint, point 4, a third of the way to the cursor. It
        // reads TrackSlot::End, so that slot has to be set first.
        w2.Points[3] = pt(w, 4);
        PreviewCurveHandles(cx);
        previewOn(cx, cs, curveWithDraggedSegment(w, w2));
        cs.segmentDragged = true;
        break;
    case Segments:
        ed.DragPhase = Adding;
        ed.track(TrackSlot::End) = ed.track(TrackSlot::Cursor);
        previewOff(cx, cs);
        // The segment just added becomes the leading one: points 4..7 move down to 1..4. The loop
        // must run upwards, since point 4 is read for point 1 before it is overwritten by point 7.
        if (w2.PointCount() >= 7) {
            for (int i = 1; i <= 4; ++i) w2.Points[std::size_t(i)] = w2.Points[std::size_t(i + 3)];
        }
        w2.setPointCount(7);
        w2.Points[7] = ed.track(TrackSlot::End);
        w2.Points[3] = w2.Points[4];
        PreviewCurveHandles(cx);
        previewOn(cx, cs, curveWithDraggedSegment(w, w2));
        break;
    case Adding:
        previewOff(cx, cs);
        ed.track(TrackSlot::End) = ed.track(TrackSlot::Cursor);
        w2.setPointCount(7);
        w2.Points[7] = ed.track(TrackSlot::Cursor);
        PreviewCurveHandles(cx);
        previewOn(cx, cs, curveWithDraggedSegment(w, w2));
        break;
    default: break;
    }
}

// The curve is ended by a right click: what has been dragged so far is committed, and a right
// click before the first drag has nothing to end.
void bezierEnd(EditorContext& cx, CurvesState& cs) {
    // Up to the banding phase MakeBezier has not run, so WorkElement holds no curve of this drag
    // yet.
    if (cx.ed.DragPhase <= BezierBanding) return;
    CommitElement(cx);
    cs.shown.clear();
    cs.segmentShown = false;
}

// FirstSegment and Segments fall to the default case, so a second click with no move in between
// adds nothing.
void bezierClick(EditorContext& cx, CurvesState& cs) {
    EditingState& ed = cx.ed;
    ElementRecord& w = cx.doc.WorkElement;
    ElementRecord& w2 = ed.WorkElement2;
    if (ed.MouseButton == MouseButtonCode::Right) return bezierEnd(cx, cs);
    switch (ed.DragPhase) {
    case BezierIdle:
        if (!Snapped(cx)) return;
        ed.track(TrackSlot::Press) = ed.track(TrackSlot::SnapStart) = SnappedPoint(cx);
        ed.SnapTakenIndex = ed.SnappedIndex;
        ed.SnapStartPending = true;
        bezierStart(cx, cs);
        break;
    case BezierBanding:
        ed.DragPhase = FirstSegment;
        MakeBezier(cx);
        // Both records start out equal, so points 1 and 2 of WorkElement2 are already right when
        // the next click copies it back whole.
        w2 = w;
        break;
    case Previewing:
        // Until a move has dragged the segment, WorkElement2 is still the straight curve and there
        // is nothing to add.
        if (!cs.segmentDragged) return;
        ed.DragPhase = Segments;
        w = w2;
        break;
    case Adding: {
        ed.DragPhase = Segments;
        // A segment adds three points. From 7 points n becomes 10, and points 3..7 of WorkElement2
        // land on 6..10, overwriting the old 6 and 7 just as curveWithDraggedSegment previewed it.
        const int n = w.PointCount() + 3;
        w.setPointCount(n);
        for (int i = 0; i <= 4; ++i) w.Points[std::size_t(n - i)] = pt(w2, 7 - i);
        break;
    }
    default: break;
    }
}

// --- sub-tool 5, the arch -------------------------------------------------------------------

void archMove(EditorContext& cx, CurvesState& cs) {
    EditingState& ed = cx.ed;
    ElementRecord& w = cx.doc.WorkElement;
    if (ed.DragPhase == BezierIdle) {
        const WorldPoint A = Snapped(cx) ? SnappedPoint(cx) : ed.track(TrackSlot::Press);
        ed.track(TrackSlot::Press) = ed.track(TrackSlot::End) = ed.track(TrackSlot::SnapStart) = A;
        w.Kind = ElementKind::Curve;
        // Slot 0 and four points, all at A, form one segment of no extent. InitCurveHandles
        // depends on this, as it never sets the Y of point 4.
        w.Points.assign(5, A);
        w.LineWidth = 10;
        cs.shown.clear();
        previewOn(cx, cs, w);
        ed.DragPhase = BezierBanding;
        return;
    }
    if (ed.DragPhase != BezierBanding) return;
    previewOff(cx, cs);
    ed.track(TrackSlot::Press) = ed.track(TrackSlot::SnapStart);
    ed.track(TrackSlot::End) = ed.track(TrackSlot::Cursor);
    InitCurveHandles(cx, ed.track(TrackSlot::Press), ed.track(TrackSlot::End));
    w.Box = cx.view.Window;
    previewOn(cx, cs, w);
    ed.SnapStartPending = false;
}

void archCommit(EditorContext& cx, CurvesState& cs) {
    CommitElement(cx);
    cs.shown.clear();
}

// An arch is made either by a drag or by two clicks on different snap points. SnapStartPending
// tells them apart: the starting click sets it and the first banding move clears it.
void archClick(EditorContext& cx, CurvesState& cs) {
    EditingState& ed = cx.ed;
    if (ed.DragPhase == BezierIdle) {
        // A click on a snap point starts the arch there, as the curve does.
        if (!Snapped(cx)) return;
        ed.track(TrackSlot::Press) = ed.track(TrackSlot::SnapStart) = SnappedPoint(cx);
        ed.SnapTakenIndex = ed.SnappedIndex;
        archMove(cx, cs);
        ed.SnapStartPending = true;
        return;
    }
    if (ed.DragPhase != BezierBanding) return;
    if (ed.SnapStartPending) {
        // A second click away from any snap point, or on the one the arch started from, leaves the
        // arch open.
        if (!Snapped(cx) || ed.SnappedIndex == ed.SnapTakenIndex) return;
        ed.DragPhase = FirstSegment;
        ed.track(TrackSlot::Press) = ed.track(TrackSlot::SnapStart);
        ed.track(TrackSlot::End) = SnappedPoint(cx);
        InitCurveHandles(cx, ed.track(TrackSlot::Press), ed.track(TrackSlot::End));
        return archCommit(cx, cs);
    }
    // The snap point is looked up again at the release. If it is not the starting one, archMove
    // runs once more with the cursor on it, so that the record follows the snap before it is
    // committed.
    FindSnapPointAtCursor(cx);
    if (Snapped(cx) && ed.SnappedIndex != ed.SnapTakenIndex) {
        ed.track(TrackSlot::Cursor) = SnappedPoint(cx);
        archMove(cx, cs);
    }
    archCommit(cx, cs);
}

// --- sub-tool 1, the freehand line ----------------------------------------------------------

void freehandMove(EditorContext& cx) {
    ElementRecord& w = cx.doc.WorkElement;
    const WorldPoint c = Snapped(cx) ? SnappedPoint(cx) : cx.ed.track(TrackSlot::Cursor);
    // The first move fills slot 0 and point 1 alike, which leaves a line of one point with nothing
    // to paint yet.
    if (w.PointCount() < 1) {
        w.Points = {c, c};
        return;
    }
    if (PointDistance(c, w.Points.back()) < kFreehandStep) return;
    w.Points.push_back(c);
    w.Box = ComputeElementBox(w, cx.doc.SheetExtent);
    // The growing line is painted, not inverted, so it is not entered in shown and needs no erase.
    PaintRecord(cx, w);
}

void freehandClick(EditorContext& cx) {
    ElementRecord& w = cx.doc.WorkElement;
    // A line that never got a second point is dropped, and the zero count lets the next move start
    // afresh.
    if (w.PointCount() <= 1) {
        w.setPointCount(0);
        return;
    }
    if (cx.painter.SnapMode == 1) {
        FindSnapPointAtCursor(cx);
        if (Snapped(cx)) w.Points.back() = SnappedPoint(cx);
    }
    CommitElement(cx);
}

// --- sub-tool 3, editing a curve ------------------------------------------------------------

void curveEditClick(EditorContext& cx, CurvesState& cs) {
    EditingState& ed = cx.ed;
    if (ed.DragPhase == BezierIdle) {
        PickCurveToEdit(cx, cs.marks);
        return;
    }
    if (ed.DragPhase != EditDragging) return;
    // The release of a point drag: the points are marked again for the next one.
    ShowGrips(cx, cs.marks, VertexGrips(cx.doc.WorkElement));
    ed.DragPhase = EditOpen;
}

// The curve under edit goes back to its page record, keeping the picked curve's fill.
void writeBackEditedCurve(EditorContext& cx, CurvesState& cs) {
    EditingState& ed = cx.ed;
    ForgetMarks(cs.marks);   // the repaint below takes them away
    ElementRecord& w = cx.doc.WorkElement;
    ed.DragPhase = 0;
    if (ed.Selection.Count >= 1) w.FillStyle = ed.Selection[1].FillStyle;
    w.Box = ComputeElementBox(w, cx.doc.SheetExtent);
    // SelectedIndexes keeps slot 0 unused, so a size of 1 gives index 0, which the range test
    // below rejects.
    const int at = ed.SelectedIndexes.size() > 1 ? ed.SelectedIndexes[1] : 0;
    // The edit is stored only while the page it was picked from is still current and the index
    // still exists; otherwise it is dropped and just the repaint follows.
    if (ed.SelectionPage == cx.doc.CurrentPage && at >= 1 && at <= cx.pageCount()) {
        EditStep step(cx);
        step.change(at) = w;
        step.commit();
    }
    RedrawCanvas(cx);
}

}  // namespace

// Clears what an earlier sub-tool left behind before preparing the new one. The result is false
// only for the refused fill, and the setUp handler ignores it.
bool bbz_4(EditorContext& cx, CurvesState& cs) {
    EditingState& ed = cx.ed;
    ElementRecord& w = cx.doc.WorkElement;
    cs.shown.clear();
    cs.segmentShown = false;
    // any() has to be asked before the marks are forgotten, since the repaint is what takes them
    // off the canvas.
    if (cs.marks.any()) RedrawCanvas(cx);
    ForgetMarks(cs.marks);
    switch (ed.SubTool) {
    case 1:
        // Slot 0 alone counts as zero points, the state in which freehandMove begins a line.
        w.Points.assign(1, WorldPoint{});
        w.LineColor = 255;
        w.LineStyle = 0;
        w.Kind = ElementKind::Line;
        w.FillStyle = 0;
        w.LineWidth = 1;
        break;
    case 2:
        if (ed.CurrentFillStyle == FillStyleCode::Transparent) {
            // The message says where the fill type is chosen, and that panel is put up.
            cx.panels.shzp[PanelId::Parameters] = true;
            cx.prompts.showMessage(QStringLiteral("填充类型错,请选择其他填充类型!\n"
                                                  "在「绘图参数」面板中单击「填充」一栏,选一种填充类型(实心或斜线等),"
                                                  "再单击「填充」按钮。"),
                                   QStringLiteral("选择填充类型"), Icon::None);
            SelectSubToolButton(cx, 0);
            return false;
        }
        break;
    case 6:
    case 7: {
        const bool texts = ed.SubTool == 6;
        cx.panels.shzp[PanelId::Resize] = true;
        ResizePanel& p = cs.resize;
        p.Label6_5.Caption = texts ? QStringLiteral("修改字大小") : QStringLiteral("修改线宽");
        p.Label6_6.Caption = texts ? QStringLiteral("字放缩到     mm") : QStringLiteral("线放缩到     mm");
        p.Text7[0].Caption = texts ? QStringLiteral("<=") : QString();
        p.Text7[1].Caption = texts ? QStringLiteral("2") : QStringLiteral("0.1");
        break;
    }
    default: break;
    }
    return true;
}

void CurvesToolPress(EditorContext& cx, CurvesState&) {
    const EditingState& ed = cx.ed;
    if (ed.SubTool == 0 || (ed.SubTool == 3 && ed.DragPhase == EditOpen)) FindVertexAtCursor(cx);
}

void CurvesToolMove(EditorContext& cx, CurvesState& cs) {
    EditingState& ed = cx.ed;
    switch (ed.SubTool) {
    case 0: bezierMove(cx, cs); break;
    case 1: freehandMove(cx); break;
    case 3:
        if (ed.DragPhase >= EditOpen && ed.GrabbedVertex > 0) BeginVertexDrag(cx, cs.marks);
        break;
    case 5: archMove(cx, cs); break;
    case 6: TrackSelectBand(cx); break;
    default: break;
    }
}

void CurvesToolClick(EditorContext& cx, CurvesState& cs) {
    switch (cx.ed.SubTool) {
    case 0: bezierClick(cx, cs); break;
    case 1: freehandClick(cx); break;
    case 2: FillRegionAtCursor(cx); break;
    case 3: curveEditClick(cx, cs); break;
    case 4: PolylineToCurve(cx); break;
    case 5: archClick(cx, cs); break;
    case 6: ResizeTextsClick(cx, cs); break;
    case 7: LineWidthClick(cx, cs); break;
    default: break;
    }
}

// In sub-tool 3 only a curve at rest is written back; during a vertex drag nothing happens here.
void CurvesFinish(EditorContext& cx, CurvesState& cs) {
    EditingState& ed = cx.ed;
    const int s = ed.SubTool;
    if (s == 0) {
        bezierEnd(cx, cs);
    } else if (s == 1 && (ed.DragPhase == 2 || ed.DragPhase == 4)) {
        CommitElement(cx);
        cs.shown.clear();
        cs.segmentShown = false;
    } else if (s == 3 && ed.DragPhase == EditOpen) {
        writeBackEditedCurve(cx, cs);
    }
}

Completion CurvesComplete(EditorContext& cx, CurvesState&) {
    ElementRecord& w = cx.doc.WorkElement;
    const int s = cx.ed.SubTool;
    if (s == 2) {
        w.LineWidth = 10;
        w.LineStyle = 0;
    }
    // A curve that never left its start point shows nothing and cannot be picked.
    if ((s == 0 || s == 5) && w.Kind == ElementKind::Curve) {
        // The count is tested first so that begin() + 2 exists. An arch released where it started
        // has all its slots equal and returns Done instead of Add.
        const bool moved = w.PointCount() >= 4 &&
                           std::any_of(w.Points.begin() + 2, w.Points.end(), [&](WorldPoint p) { return p != w.Points[1]; });
        if (!moved) return Completion::Done;
    }
    return Completion::Add;
}

void MakeBezier(EditorContext& cx) {
    const EditingState& ed = cx.ed;
    ElementRecord& w = cx.doc.WorkElement;
    const WorldPoint P = ed.TrackPoints[TrackSlot::Press], Q = ed.TrackPoints[TrackSlot::End];
    // For X from 0 to 100 a third is 33, so the control points stand at 33 and 66 and the end
    // stays exactly at 100.
    const WorldPoint third{(Q.X - P.X) / 3, (Q.Y - P.Y) / 3};
    w.Kind = ElementKind::Curve;
    w.Points = {P, P, {P.X + third.X, P.Y + third.Y}, {P.X + third.X * 2, P.Y + third.Y * 2}, Q};
    w.LineStyle = std::int16_t(ed.CurrentLineStyle);
    w.LineColor = 0;
    w.Box = ComputeElementBox(w, cx.doc.SheetExtent);
}

// Point 4 takes only the X of b, so the arch ends level with its start. From (0,0) towards
// (300,200) both control points are (150,200) and the end is (300,0); as a cubic Bezier it rises
// to 150, three quarters of the pull.
void InitCurveHandles(EditorContext& cx, WorldPoint a, WorldPoint b) {
    ElementRecord& w = cx.doc.WorkElement;
    pt(w, 2) = {roundToLong((double(b.X) - a.X) / 2 + a.X), b.Y};
    pt(w, 3) = w.Points[2];
    pt(w, 4).X = b.X;
    w.Box = {a.X, a.Y, a.X, a.Y};
}

void PreviewCurveHandles(EditorContext& cx) {
    const ElementRecord& w = cx.doc.WorkElement;
    ElementRecord& w2 = cx.ed.WorkElement2;
    const WorldPoint L = w.Points.empty() ? WorldPoint{} : w.Points.back();
    const WorldPoint C = cx.ed.TrackPoints[TrackSlot::End];
    // With L at 0 and C at 300 these come to 100, 150 and 10. Each is measured from the last point
    // of WorkElement, not from the one before it.
    pt(w2, 4) = part(L, C, 3);
    pt(w2, 5) = part(L, C, 2);
    pt(w2, 6) = part(L, C, 30);
}

// WorkElement2 gets the same curve because the first move in phase 2 erases what shown holds and
// previews WorkElement2 in its place.
void AdoptStraightCurve(EditorContext& cx, CurvesState& cs) {
    ElementRecord& w = cx.doc.WorkElement;
    w.Box = ComputeElementBox(w, cx.doc.SheetExtent);
    cx.ed.WorkElement2 = w;
    cs.shown.clear();
    cs.segmentShown = false;
    previewOn(cx, cs, w);
}

ToolGroupHandlers CurvesToolGroup(CurvesState& cs) {
    ToolGroupHandlers h;
    h.setUp = [&cs](EditorContext& c) { bbz_4(c, cs); };
    h.press = [&cs](EditorContext& c) {
        CurvesToolPress(c, cs);
        return true;
    };
    h.move = [&cs](EditorContext& c) { CurvesToolMove(c, cs); };
    h.click = [&cs](EditorContext& c) { CurvesToolClick(c, cs); };
    h.finish = [&cs](EditorContext& c) { CurvesFinish(c, cs); };
    ShowCanvasAfterHandlers(h);
    // The Bezier curve takes the plain right click that ends it.
    h.takesClick = [](const EditorContext& c, int button, int shift) {
        return c.ed.SubTool == 0 && button == MouseButtonCode::Right && shift == 0;
    };
    h.complete = [&cs](EditorContext& c) { return CurvesComplete(c, cs); };
    return h;
}

void LendCurveToPoints(PointsState& points, CurvesState& cs) {
    // The order matters: AdoptStraightCurve copies and previews the WorkElement that MakeBezier
    // has just filled. The lambdas keep a reference to cs, which must outlive points.
    points.MakeBezier = [&cs](EditorContext& c) {
        MakeBezier(c);
        AdoptStraightCurve(c, cs);
    };
    points.CurvesToolMove = [&cs](EditorContext& c) { CurvesToolMove(c, cs); };
    points.CurvesToolClick = [&cs](EditorContext& c) { CurvesToolClick(c, cs); };
}
