/*
 * Runs the interactive drawing of circles, rings, arcs, ellipses, concentric series and tangent
 * lines. Moves update the tracked points and invert a ghost on the canvas; clicks advance
 * DragPhase until the shape is committed, and CirclesComplete then checks or builds WorkElement
 * from those points. CirclesState remembers which ghosts are inverted, so old ones have to be
 * toggled off before new ones are shown. The set-up bbz_3 comes first, as it clears that state and
 * asks for the ring width. The arc functions take their state as a parameter and serve the
 * dimension tool too.
 */
#include "tools/circles_tool.h"

#include "common/colorref.h"
#include "common/vb_numeric.h"
#include "editing/canvas_input.h"
#include "editing/commit.h"
#include "editing/editing_state.h"
#include "editing/picking.h"
#include "editing/selection.h"
#include "editing/shape_builders.h"
#include "editing/snap_points.h"
#include "editing/tool_palette.h"
#include "editing/transforms.h"
#include "model/geometry.h"
#include "paint/painter.h"
#include "tools/tool_marks.h"

#include <cmath>
#include <cstdlib>

namespace {

// Names for this group's DragPhase values.
enum CirclePhase : int {
    // DragPhase is read together with SubTool: 3 is a bending arc in sub-tool 3 but a waiting
    // series in sub-tool 6. The tangent tool uses CircleBand for "first circle picked".
    CircleIdle = 0, CircleBand = 1, ArcShown = 2, ArcBending = 3, SeriesNext = 3, EllipseSides = 4, EllipseShown = 5,
    EllipseTurning = 6,
};
// World units, 100 to the millimetre: 0.1 mm here, 0.5 mm for the ellipse.
constexpr int kMinArcRadius = 10;     // an arc band smaller than this is dropped
constexpr int kMinEllipseRadius = 50; // likewise an ellipse band

// World units to the drawing's real measure: 1500 units are 15 mm, shown as 30 at a scale of 2.
QString scaled(const EditorContext& cx, double units) { return numberText(units / 100 * cx.view.DrawingScale); }

// Builds a free-standing record and leaves WorkElement alone, so a preview cannot disturb a shape
// under construction. The three points are the centre and two opposite box corners; they must
// exist before SetEllipseBox sets the corners.
ElementRecord circleRecord(const EditorContext& cx, WorldPoint c, double r, double aspect) {
    ElementRecord e;
    e.Kind = ElementKind::Circle;
    e.FillStyle = FillStyleCode::Transparent;
    e.Points.assign(3, c);
    SetEllipseBox(e, c, r, aspect);
    e.Box = ComputeElementBox(e, cx.doc.SheetExtent);
    return e;
}

// The angle is in radians: centre (100,100), radius 50 and a quarter turn give (100,150).
WorldPoint onCircle(WorldPoint c, double r, double angle) {
    return {roundToLong(c.X + r * std::cos(angle)), roundToLong(c.Y + r * std::sin(angle))};
}

// An arc is a circle record with its start in Points[3] and its end in Points[4]. The box is
// computed again because the one from circleRecord was made for the full circle.
ElementRecord arcRecord(const EditorContext& cx, WorldPoint c, double r, double from, double to) {
    ElementRecord e = circleRecord(cx, c, r, 1);
    e.Kind = ElementKind::Arc;
    e.Points.push_back(onCircle(c, r, from));
    e.Points.push_back(onCircle(c, r, to));
    e.Box = ComputeElementBox(e, cx.doc.SheetExtent);
    return e;
}

// Every ghost goes through the ghost helper and is remembered, so that toggling it off
// inverts exactly what was inverted.
void ghostOn(EditorContext& cx, CirclesState& cs, const ElementRecord& g) {
    GhostElement(cx, g);
    cs.shown.push_back(g);
}
// Inverting a ghost a second time restores the canvas. The list is emptied in either case, so
// calling this twice in a row does no harm.
void ghostsOff(EditorContext& cx, CirclesState& cs) {
    // After a repaint under the drag nothing of them is on the canvas any more.
    if (cx.ed.BandFirstMove != kBandFirstMoveFresh)
        for (const ElementRecord& g : cs.shown) GhostElement(cx, g);
    cs.shown.clear();
}

// Drops the band without adding a record. The pending snap start goes too, or the next band would
// begin at the old snap point.
void endCommand(EditorContext& cx, CirclesState& cs) {
    ghostsOff(cx, cs);
    cx.ed.DragPhase = CircleIdle;
    cx.ed.SnapStartPending = false;
}

// Appends WorkElement through CommitElement; the repaint that follows clears every ghost.
void commit(EditorContext& cx, CirclesState& cs) {
    CommitElement(cx);
    // Forgotten, not toggled: inverting them now would draw them back onto the repainted canvas.
    cs.shown.clear();
    cs.handleShown = false;
    cs.turnHandlesShown = false;
}

// --- band start and band moves -------------------------------------------------------

// s is the sub-tool whose band starts (3 for the arc arrows of the dimension tool too).
void circleBandStart(EditorContext& cx, CirclesState& cs, int s) {
    // Puts the band's points on one spot, the snap point if there is one, with radius 0. Nothing
    // is drawn yet; the next move shows the first ghost. The zero radius is how the clicks
    // recognise a band that was never dragged.
    EditingState& ed = cx.ed;
    cs.shown.clear();
    ed.track(TrackSlot::End) = Snapped(cx) ? SnappedPoint(cx) : ed.track(TrackSlot::Press);
    ed.track(TrackSlot::Radius) = {};
    ed.DragPhase = CircleBand;
    if (s == 3) {
        // The arc's centre is not set here, as CircleFromDiameter derives it from Press and End on
        // each move.
        ed.track(TrackSlot::Press) = ed.track(CircleSlot::ArcBandStart) = ed.track(TrackSlot::End);
        cs.BandStartAngle = cs.BandEndAngle = 0;
    } else if (s == 5) {
        ed.track(TrackSlot::Press) = ed.track(TrackSlot::Centre) = ed.track(TrackSlot::End);
    } else {
        ed.track(TrackSlot::Press) = ed.track(TrackSlot::End);
        ed.track(TrackSlot::Centre) = ed.track(TrackSlot::End);
    }
}

void showCircle(EditorContext& cx, CirclesState& cs, WorldPoint c, int r) {
    if (r > 0) ghostOn(cx, cs, circleRecord(cx, c, r, 1));
}

// In sub-tools 1 and 4 Press and End are the ends of a diameter, in the others the centre stays
// where the band began. A band from (0,0) to (300,400) has centre (150,200) and radius 250 in
// sub-tool 1, but radius 500 about (0,0) in sub-tool 0.
void circleBandMove(EditorContext& cx, CirclesState& cs) {
    EditingState& ed = cx.ed;
    ghostsOff(cx, cs);
    ed.track(TrackSlot::End) = ed.track(TrackSlot::Cursor);
    if (ed.SubTool == 1 || ed.SubTool == 4) {
        // The centre lies on the whole unit truncated toward the first point.
        const WorldPoint a = ed.track(TrackSlot::Press), b = ed.track(TrackSlot::End);
        // Integer division drops the half: from 100 to 105 the centre is 102, from 105 to 100 it
        // is 103.
        ed.track(TrackSlot::Centre) = {a.X + (b.X - a.X) / 2, a.Y + (b.Y - a.Y) / 2};
    }
    ed.track(TrackSlot::Radius).X = roundToLong(PointDistance(ed.track(TrackSlot::End), ed.track(TrackSlot::Centre)));
    showCircle(cx, cs, ed.track(TrackSlot::Centre), ed.track(TrackSlot::Radius).X);
    cx.panels.Status.Label5[0].Caption = QStringLiteral("R=") + scaled(cx, ed.track(TrackSlot::Radius).X);
}

void ringBandMove(EditorContext& cx, CirclesState& cs) {
    EditingState& ed = cx.ed;
    ghostsOff(cx, cs);
    ed.track(TrackSlot::End) = ed.track(TrackSlot::Cursor);
    const int R = roundToLong(PointDistance(ed.track(TrackSlot::End), ed.track(TrackSlot::Centre)));
    ed.track(TrackSlot::Radius).X = R;
    showCircle(cx, cs, ed.track(TrackSlot::Centre), R);
    cx.panels.Status.Label5[0].Caption = QStringLiteral(" 外R=") + scaled(cx, R);
    // The same test as in CirclesComplete, so the preview shows an inner circle exactly when one
    // will be added. With a width of 300, R = 1000 shows 700 as well, and R = 300 shows the outer
    // circle alone.
    if (R > cs.ringWidth) {
        showCircle(cx, cs, ed.track(TrackSlot::Centre), R - cs.ringWidth);
        cx.panels.Status.Label5[0].Caption += QStringLiteral("  内R=") + scaled(cx, R - cs.ringWidth);
    }
}

// --- the ellipse (sub-tool 4) ---------------------------------------------------------

void sideHandleDots(EditorContext& cx, std::uint32_t colour) {
    for (int h = 4; h <= 7; ++h) MarkDot(cx, cx.ed.Handles[std::size_t(h)], colour);
}

bool sideHandlePressed(const EditorContext& cx) { return cx.ed.HandleUnderCursor >= 4 && cx.ed.HandleUnderCursor <= 7; }

// Follows the drag of a side handle; without one of handles 4 to 7 under the cursor nothing moves.
// In EllipseSides the drag reshapes WorkElement, and after the next click the first move switches
// to EllipseTurning, where a turned copy is kept in WorkElement2.
void ellipseMove(EditorContext& cx, CirclesState& cs) {
    EditingState& ed = cx.ed;
    ElementRecord& w = cx.doc.WorkElement;
    if (!sideHandlePressed(cx)) return;
    if (ed.DragPhase == EllipseSides) {
        ghostsOff(cx, cs);
        // The white dots go over the old handle places, so this has to come before Handles are
        // computed anew.
        sideHandleDots(cx, NamedColor::White);
        ed.track(TrackSlot::End) = ed.track(TrackSlot::Cursor);
        // The ghost is only remembered here, because DragCircleRadius draws it itself; ghostOn
        // would invert it a second time and make it vanish.
        if (DragCircleRadius(cx, ed.Handles[8])) cs.shown.push_back(w);
        ed.Handles = ComputeHandles(ed.Boxes[1]);
        sideHandleDots(cx, NamedColor::Red);
        return;
    }
    if (ed.DragPhase == EllipseShown) {
        ed.DragPhase = EllipseTurning;
        // The frame belongs to the unturned shape and is taken off before the turning starts.
        DrawFrameStyle(cx, FrameStyleCode::EraseOffset + FrameStyleCode::SidesOnly, DrawModeCode::Mask);
        ghostsOff(cx, cs);
        ed.WorkElement2 = w;
        ghostOn(cx, cs, ed.WorkElement2);
        ed.track(TrackSlot::End) = ed.track(TrackSlot::Cursor);
        TrackRotateAngle(cx, cs.turn);
        return;
    }
    ghostsOff(cx, cs);
    if (cs.turnHandlesShown) DrawRotateHandles(cx, NamedColor::White);
    ed.track(TrackSlot::End) = ed.track(TrackSlot::Cursor);
    TrackRotateAngle(cx, cs.turn);
    ElementRecord& w2 = ed.WorkElement2;
    // Each move turns the untouched points of WorkElement by the whole angle, so rounding errors
    // do not add up during a long drag.
    w2.Points = w.Points;
    RotatePoints(w2, ed.Handles[8], 0, 7, ed.TurnAngle);
    w2.Box = ComputeElementBox(w2, cx.doc.SheetExtent);
    ghostOn(cx, cs, w2);
    DrawRotateHandles(cx, NamedColor::Red);
    cs.turnHandlesShown = true;
}

// Takes the ellipse through its clicks: the first ends the circle band and shows the side handles'
// frame, the second turns the box into an ellipse, the third commits it, turned or not.
void ellipseClick(EditorContext& cx, CirclesState& cs) {
    EditingState& ed = cx.ed;
    ElementRecord& w = cx.doc.WorkElement;
    if (ed.DragPhase == CircleBand) {
        if (Snapped(cx)) {
            if (ed.SnapStartPending) ed.track(TrackSlot::Press) = ed.track(TrackSlot::SnapStart);
            ed.track(TrackSlot::Cursor) = SnappedPoint(cx);
            CirclesToolMove(cx, cs);
        }
        // The radius is read after the snap move above, so a snapped end point counts in this
        // test.
        if (ed.track(TrackSlot::Radius).X < kMinEllipseRadius) return endCommand(cx, cs);
        ghostsOff(cx, cs);
        ed.DragPhase = EllipseSides;
        w.Kind = ElementKind::Circle;
        w.setPointCount(2);
        w.FillStyle = FillStyleCode::Transparent;
        w.LineWidth = 1;
        w.LineStyle = 0;
        w.Points[0] = ed.track(TrackSlot::Centre);
        SetEllipseBox(cx);
        w.Box = {w.Points[1].X, w.Points[1].Y, w.Points[2].X, w.Points[2].Y};
        // Boxes[1] is what ellipseMove computes the handles from, so it must match the new circle
        // before any drag.
        ed.Boxes[1] = w.Box;
        DrawFrameStyle(cx, FrameStyleCode::SidesOnly, DrawModeCode::Mask);
        ghostOn(cx, cs, w);
    } else if (ed.DragPhase == EllipseSides) {
        ghostsOff(cx, cs);
        ed.DragPhase = EllipseShown;
        // CirclesComplete later accepts nothing but an Ellipse record with at least 7 points, so
        // the conversion has to come before the commit.
        BoxToEllipse(cx);
        w.Box = ComputeElementBox(w, cx.doc.SheetExtent);
        ed.WorkElement2 = w;
        ghostOn(cx, cs, w);
    } else if (ed.DragPhase == EllipseShown || ed.DragPhase == EllipseTurning) {
        // Without a turn WorkElement already has the right points. With one, the turned copy's
        // points have to be carried over, or the ellipse would be added unturned.
        if (ed.DragPhase == EllipseTurning) w.Points = ed.WorkElement2.Points;
        ghostsOff(cx, cs);
        if (cx.FrameStyle() != 0) DrawFrameStyle(cx, FrameStyleCode::EraseOffset + FrameStyleCode::SidesOnly, DrawModeCode::Mask);
        if (cs.turnHandlesShown) DrawRotateHandles(cx, NamedColor::White);
        PainterScratch(cx.doc).setPointCount(1);
        commit(cx, cs);
    }
}

// --- clicks ------------------------------------------------------------------------------

// The steps the clicks of sub-tools 0, 1, 3, 4, 5 and 6 share; false when the click ends here.
bool circleClickCommon(EditorContext& cx, CirclesState& cs) {
    // Handles the snapping bookkeeping. The first click ends here with false: a snapped one fixes
    // the start point and opens the band at once, while an unsnapped one leaves that to the next
    // move.
    EditingState& ed = cx.ed;
    if (ed.DragPhase == CircleIdle) {
        if (Snapped(cx)) {
            ed.track(TrackSlot::Press) = SnappedPoint(cx);
            ed.SnapTakenIndex = ed.SnappedIndex;
            ed.track(TrackSlot::SnapStart) = ed.track(TrackSlot::Press);
            ed.SnapStartPending = true;
            CirclesToolMove(cx, cs);
        }
        return false;
    }
    // Copied before the steps below, which treat a band begun on a snap point and one begun freely
    // as separate cases.
    const bool flag = ed.SnapStartPending;
    if (ed.DragPhase == CircleBand && flag && Snapped(cx) && ed.SnappedIndex != ed.SnapTakenIndex) {
        ed.track(TrackSlot::Press) = ed.track(TrackSlot::SnapStart);
        ed.SnapTakenIndex = ed.SnappedIndex;
    }
    if ((ed.DragPhase == CircleBand || ed.DragPhase == SeriesNext) && !flag) {
        // A free band has to look for a snap point at the cursor now; the sub-tool's own click
        // handler then tests Snapped again to place the end.
        FindSnapPointAtCursor(cx);
        if (Snapped(cx) && ed.SnappedIndex != ed.SnapTakenIndex) ed.SnapTakenIndex = ed.SnappedIndex;
    }
    return true;
}

// Sub-tools 0, 1 and 5: the band becomes the circle (or the ring).
void circleClick(EditorContext& cx, CirclesState& cs) {
    EditingState& ed = cx.ed;
    if (ed.DragPhase != CircleBand) return;
    if (Snapped(cx)) {
        if (ed.SnapStartPending) ed.track(TrackSlot::Press) = ed.track(TrackSlot::SnapStart);
        ed.track(TrackSlot::Cursor) = SnappedPoint(cx);
        // Repeats the last move with the cursor on the snap point. Without it the radius would
        // still be that of the raw mouse position, and the circle would miss the point.
        CirclesToolMove(cx, cs);
    }
    // A click without a drag has no radius: there is no circle to add.
    if (ed.track(TrackSlot::Radius).X <= 0) return endCommand(cx, cs);
    commit(cx, cs);
}

// Collects three points, marking the first two with red dots, and commits on the third click. The
// points take slots 3 to 5, where CirclesComplete reads them.
void threePointClick(EditorContext& cx, CirclesState& cs) {
    EditingState& ed = cx.ed;
    if (Snapped(cx)) ed.track(TrackSlot::Cursor) = SnappedPoint(cx);
    if (cs.pointsClicked == 0) {
        ed.track(CircleSlot::FirstPoint) = ed.track(TrackSlot::Cursor);
        MarkDot(cx, ed.track(CircleSlot::FirstPoint), NamedColor::Red);
        cs.pointsClicked = 1;
    } else if (cs.pointsClicked == 1) {
        ed.track(CircleSlot::SecondPoint) = ed.track(TrackSlot::Cursor);
        MarkDot(cx, ed.track(CircleSlot::SecondPoint), NamedColor::Red);
        cs.pointsClicked = 2;
    } else {
        // Reset before the commit, so the next click starts a new set even when the three points
        // gave no circle.
        cs.pointsClicked = 0;
        ed.track(CircleSlot::ThirdPoint) = ed.track(TrackSlot::Cursor);
        commit(cx, cs);
    }
}

void arcClick(EditorContext& cx, CirclesState& cs) {
    EditingState& ed = cx.ed;
    if (ed.DragPhase == CircleBand) {
        ArcBandClick(cx, cs);
    } else if (ed.DragPhase == ArcShown || ed.DragPhase == ArcBending) {
        // The handle's dot is no ghost and is not in the shown list, so it needs its own wiping
        // before the commit.
        if (cs.handleShown) MarkDot(cx, ed.track(TrackSlot::ArcHandle), NamedColor::White);
        commit(cx, cs);
    }
}

// Adds one circle after another around the same centre. A click while the series waits counts only
// on a snap point, as there is no band to take a radius from.
void seriesClick(EditorContext& cx, CirclesState& cs) {
    EditingState& ed = cx.ed;
    if (ed.DragPhase == SeriesNext) {
        if (!Snapped(cx)) return;
        ed.track(TrackSlot::Press) = ed.track(TrackSlot::SnapStart);
        ed.track(TrackSlot::Cursor) = SnappedPoint(cx);
        CirclesToolMove(cx, cs);
        // The first move merely turned SeriesNext into CircleBand with radius 0. This second one
        // measures the radius to the snap point.
        if (ed.DragPhase == CircleBand) CirclesToolMove(cx, cs);
    } else if (ed.DragPhase == CircleBand && Snapped(cx)) {
        if (ed.SnapStartPending) ed.track(TrackSlot::Press) = ed.track(TrackSlot::SnapStart);
        ed.track(TrackSlot::Cursor) = SnappedPoint(cx);
        CirclesToolMove(cx, cs);
    }
    if (ed.DragPhase != CircleBand) return;
    if (ed.track(TrackSlot::Radius).X > 0) commit(cx, cs);
    else ghostsOff(cx, cs);
    // The series goes on around the same centre until another tool is chosen.
    ed.DragPhase = SeriesNext;
}

// Needs two clicks on different circles; picking nothing or the first circle again leaves the tool
// waiting. After the second pick the user chooses outer or inner tangents.
void tangentClick(EditorContext& cx, CirclesState& cs) {
    EditingState& ed = cx.ed;
    if (ed.DragPhase == CircleIdle) {
        ed.track(TrackSlot::End) = ed.track(TrackSlot::Cursor);
        PickAtCursor(cx, ElementKind::Circle);
        if (ed.Selection.Count < 1 || ed.Selection[1].Kind != ElementKind::Circle) return;
        ed.DragPhase = CircleBand;
        cs.firstTangentCircle = ed.SelectedIndexes[1];
        // The second pick replaces the selection, so the first circle is kept in WorkElement2,
        // where MakeTangentLines expects it.
        ed.WorkElement2 = ed.Selection[1];
        PaintRecord(cx, ed.WorkElement2, NamedColor::Red);
        return;
    }
    PickAtCursor(cx, ElementKind::Circle);
    if (ed.Selection.Count < 1 || ed.Selection[1].Kind != ElementKind::Circle || ed.SelectedIndexes[1] == cs.firstTangentCircle) return;
    const Answer answer = cx.prompts.ask(QStringLiteral("选择圆外切(Y),选择圆内切(N)"), QStringLiteral("选择圆外切或是圆内切!"),
                                         AskButtons::YesNo, Icon::Question);
    // Back to idle before the lines are made, so the tool is ready for a new pair also when the
    // circles turn out too close.
    ed.DragPhase = CircleIdle;
    MakeTangentLines(cx, answer);
}

}  // namespace

bool bbz_3(EditorContext& cx, CirclesState& cs) {
    EditingState& ed = cx.ed;
    cs.shown.clear();
    cs.handleShown = cs.turnHandlesShown = false;
    if (ed.SubTool == 2) cs.pointsClicked = 0;
    if (ed.SubTool != 5) return true;
    // The field only displays the ring width, so it is locked against typing before the question
    // appears.
    cx.panels.Coordinates.TEX[5].Enabled = false;
    QString initial = cs.ringWidthAnswer;
    for (;;) {
        const auto answer = cx.prompts.inputText(QStringLiteral("圆环环宽在 0.3-50 之间"), QStringLiteral("请确定圆环宽度"), initial);
        if (!answer || answer->trimmed().isEmpty()) {
            SelectSubToolButton(cx, 0);
            return false;
        }
        cs.ringWidthAnswer = *answer;
        const double w = Val(*answer);
        if (w >= 0.3 && w <= 50) {
            cs.ringWidth = int(vbRound(100 * w));
            cx.panels.Coordinates.TEX[5].Caption = numberText(w);
            return true;
        }
        cs.ringWidthAnswer = QStringLiteral("3");
        cs.ringWidth = 300;
        initial = cs.ringWidthAnswer;
    }
}

// Sends a move to the sub-tool's own handler. The click handlers call it too, after placing Cursor
// on a snap point, so it has to work from the tracked points and not from a mouse position.
void CirclesToolMove(EditorContext& cx, CirclesState& cs) {
    EditingState& ed = cx.ed;
    const int s = ed.SubTool;
    if (s == 2 || s == 7) return;
    if (s == 3) return ArcToolMove(cx, cs);
    if (ed.DragPhase == CircleIdle) return circleBandStart(cx, cs, s);
    if (s == 4 && ed.DragPhase >= EllipseSides) return ellipseMove(cx, cs);
    if (s == 6 && ed.DragPhase == SeriesNext) {
        // Reopens the band of a series around the old centre. Nothing is drawn until the next
        // move, since the radius has just been cleared.
        ed.DragPhase = CircleBand;
        ed.track(TrackSlot::Press) = ed.track(TrackSlot::Centre);
        ed.track(TrackSlot::Radius) = {};
        cs.shown.clear();
        cx.panels.Status.Label5[0].Caption = QStringLiteral("R=0");
        return;
    }
    if (ed.DragPhase != CircleBand) return;
    if (s == 5) ringBandMove(cx, cs);
    else circleBandMove(cx, cs);
}

void CirclesToolClick(EditorContext& cx, CirclesState& cs) {
    const int s = cx.ed.SubTool;
    // These two sub-tools have no band and bypass the snap bookkeeping of circleClickCommon.
    if (s == 2) return threePointClick(cx, cs);
    if (s == 7) return tangentClick(cx, cs);
    if (!circleClickCommon(cx, cs)) return;
    switch (s) {
    case 0:
    case 1:
    case 5: circleClick(cx, cs); break;
    case 3: arcClick(cx, cs); break;
    case 4: ellipseClick(cx, cs); break;
    case 6: seriesClick(cx, cs); break;
    default: break;
    }
}

void CirclesFinish(EditorContext& cx, CirclesState& cs) {
    EditingState& ed = cx.ed;
    const ElementRecord& w = cx.doc.WorkElement;
    const bool arc = w.Kind == ElementKind::Arc && w.PointCount() >= 4;
    const bool ellipse = w.Kind == ElementKind::Ellipse && w.PointCount() >= 7;
    if (ed.SubTool == 3 && ed.DragPhase == CircleBand && arc) {
        commit(cx, cs);
    } else if (ed.SubTool == 4 && ed.DragPhase == 3 && ellipse) {
        commit(cx, cs);
    }
}

// Tells what becomes of WorkElement: Add has it appended, Done adds nothing further, KeepOpen
// leaves the command open. Circles are built here from the tracked centre and radius, while arcs
// and ellipses were built by the clicks and are only checked for degenerate shapes.
Completion CirclesComplete(EditorContext& cx, CirclesState& cs) {
    EditingState& ed = cx.ed;
    ElementRecord& w = cx.doc.WorkElement;
    switch (ed.SubTool) {
    case 0:
    case 1:
    case 6:
        w.Kind = ElementKind::Circle;
        w.setPointCount(2);
        if (ed.track(TrackSlot::Radius).X <= 0) return Completion::Done;
        SetEllipseBox(cx);
        w.Box = {w.Points[1].X, w.Points[1].Y, w.Points[2].X, w.Points[2].Y};
        // Circles of a series share a centre, so they stay unfilled whatever fill is current.
        if (ed.SubTool == 6) w.FillStyle = FillStyleCode::Transparent;
        return Completion::Add;
    case 2: {
        const auto c = CircleThroughThreePoints(ed.track(CircleSlot::FirstPoint), ed.track(CircleSlot::SecondPoint),
                                                ed.track(CircleSlot::ThirdPoint));
        // WorkElement is changed only after this test, so a failed attempt leaves no half-made
        // circle in it.
        if (!c) return Completion::KeepOpen;
        w.Kind = ElementKind::Circle;
        w.Points.assign(c->begin(), c->end());
        ed.track(CircleSlot::ThreePointCentre) = (*c)[0];
        return Completion::Add;
    }
    case 3:
        if (w.Kind != ElementKind::Arc || w.PointCount() < 4 || RadiusFromCorners(w.Points[1], w.Points[2]) <= 0)
            return Completion::Done;
        return Completion::Add;
    case 4:
        if (w.Kind != ElementKind::Ellipse || w.PointCount() < 7 || w.Points[1] == w.Points[4])
            return Completion::Done;
        return Completion::Add;
    case 5: {
        // Both values are taken now because the radius slot is reduced below. R = 1000 with width
        // 300 appends the 1000 circle here and returns with the 700 one in WorkElement; R = 250
        // leaves just the outer circle.
        const int R = ed.track(TrackSlot::Radius).X, width = cs.ringWidth;
        if (R <= 0) return Completion::Done;
        w.Kind = ElementKind::Circle;
        w.setPointCount(2);
        w.FillStyle = FillStyleCode::Transparent;
        SetEllipseBox(cx);
        const int at = AddElementToPage(cx.doc);
        PaintContext pc = cx.paint();
        // The outer circle is painted through the scratch record in slot 0, as it does not pass
        // through the caller that adds the inner one.
        PainterScratch(cx.doc) = cx.doc.PageElements[at];
        DrawElementRange(pc, 0, 0);
        if (R <= width) return Completion::Done;
        ed.track(TrackSlot::Radius).X = R - width;
        SetEllipseBox(cx);
        return Completion::Add;
    }
    default: return Completion::Add;
    }
}

// Takes Press and End as a diameter and derives centre, radius and the half circle's angles. Press
// (0,0) and End (200,0) give centre (100,0), radius 100 and angles 0 to pi, so the arc starts at
// End and finishes at Press. A zero radius leaves the angles as they were.
void CircleFromDiameter(EditorContext& cx, CirclesState& cs) {
    EditingState& ed = cx.ed;
    ed.track(TrackSlot::Centre) = MidPoint(ed.track(TrackSlot::Press), ed.track(TrackSlot::End));
    ed.track(TrackSlot::Radius).X = roundToLong(PointDistance(ed.track(TrackSlot::End), ed.track(TrackSlot::Centre)));
    if (ed.track(TrackSlot::Radius).X == 0) return;
    cs.BandStartAngle = DirectionAngle(ed.track(TrackSlot::Press), ed.track(TrackSlot::End));
    cs.BandEndAngle = cs.BandStartAngle + kPi;
    // Keeps the end within one turn: a start of 7/4 pi gives 11/4 pi, stored as 3/4 pi.
    if (cs.BandEndAngle > kTwoPi) cs.BandEndAngle -= kTwoPi;
}

// Drives the arc through its phases: band, shown and bending. The step from band to shown is not
// made here but by ArcBandClick.
void ArcToolMove(EditorContext& cx, CirclesState& cs) {
    EditingState& ed = cx.ed;
    switch (ed.DragPhase) {
    case CircleIdle: circleBandStart(cx, cs, 3); break;
    case CircleBand:
        ghostsOff(cx, cs);
        ed.track(TrackSlot::End) = ed.track(TrackSlot::Cursor);
        CircleFromDiameter(cx, cs);
        if (ed.track(TrackSlot::Radius).X > 0)
            ghostOn(cx, cs,
                    arcRecord(cx, ed.track(TrackSlot::Centre), ed.track(TrackSlot::Radius).X, cs.BandStartAngle, cs.BandEndAngle));
        cx.panels.Status.Label5[0].Caption = QStringLiteral("R=") + scaled(cx, ed.track(TrackSlot::Radius).X);
        break;
    case ArcShown:
        // Looks for the bend handle, which ArcBandClick entered as the only division point.
        // Bending starts once the cursor has caught it.
        FindDivisionPointAtCursor(cx);
        if (ed.GrabbedVertex >= 1) ed.DragPhase = ArcBending;
        break;
    case ArcBending:
        ghostsOff(cx, cs);
        // Wiped before the fit, which may move ArcHandle; afterwards the old place of the dot
        // would be unknown.
        if (cs.handleShown) MarkDot(cx, ed.track(TrackSlot::ArcHandle), NamedColor::White);
        ed.track(TrackSlot::End) = ed.track(TrackSlot::Cursor);
        FitCircleTo3Points(cx, cs.ArcMiddleAngle, cs.ArcMiddleAngleCopy);
        // The fit changes the arc's geometry, so the box is brought up to date before the ghost is
        // copied from WorkElement.
        cx.doc.WorkElement.Box = ComputeElementBox(cx.doc.WorkElement, cx.doc.SheetExtent);
        MarkDot(cx, ed.track(TrackSlot::ArcHandle), NamedColor::Red);
        cs.handleShown = true;
        ghostOn(cx, cs, cx.doc.WorkElement);
        break;
    default: break;
    }
}

// Ends the band and turns it into a real arc in WorkElement, with the bend handle at its middle.
// Returns false when the radius is below kMinArcRadius and the band was dropped.
bool ArcBandClick(EditorContext& cx, CirclesState& cs) {
    EditingState& ed = cx.ed;
    if (Snapped(cx)) {
        if (ed.SnapStartPending) ed.track(TrackSlot::Press) = ed.track(TrackSlot::SnapStart);
        ed.track(TrackSlot::Cursor) = SnappedPoint(cx);
        // Has to run while DragPhase is still CircleBand, so that centre and radius follow the
        // snap point.
        ArcToolMove(cx, cs);
    }
    const int r = ed.track(TrackSlot::Radius).X;
    if (r < kMinArcRadius) {
        endCommand(cx, cs);
        return false;
    }
    ghostsOff(cx, cs);
    const WorldPoint c = ed.track(TrackSlot::Centre);
    const double a = DirectionAngle(c, ed.track(TrackSlot::Press)), b = DirectionAngle(c, ed.track(TrackSlot::Cursor));
    ed.DragPhase = ArcShown;
    ed.track(TrackSlot::ArcHandle) = ed.track(TrackSlot::Cursor);
    ed.track(CircleSlot::ArcEnd) = ed.track(TrackSlot::Press);
    ElementRecord& w = cx.doc.WorkElement;
    w.Kind = ElementKind::Arc;
    w.LineWidth = 1;
    w.FillStyle = FillStyleCode::Transparent;
    // Centre, two box corners, then start and end. The arc begins at the cursor and runs to the
    // first point, in the same sense as the band's half circle.
    w.Points = {c, {c.X - r, c.Y + r}, {c.X + r, c.Y - r}, ed.track(TrackSlot::Cursor), ed.track(TrackSlot::Press)};
    ed.track(TrackSlot::ArcBendReference) = c;
    // Half the counter-clockwise sweep from b to a, added to b. For b = 7/4 pi and a = 3/4 pi the
    // sweep is pi and m is 9/4 pi, which the next line brings down to 1/4 pi.
    double m = b + (a > b ? a - b : a - b + kTwoPi) / 2;
    if (m > kTwoPi) m -= kTwoPi;
    cs.ArcMiddleAngle = cs.ArcMiddleAngleCopy = m;
    ed.track(TrackSlot::ArcHandle) = onCircle(c, r, m);
    MarkDot(cx, ed.track(TrackSlot::ArcHandle), NamedColor::Red);
    cs.handleShown = true;
    w.Box = ComputeElementBox(w, cx.doc.SheetExtent);
    ghostOn(cx, cs, w);
    ed.track(TrackSlot::ArcBendFrom) = c;
    ed.DivisionCount = 1;
    // Division points count from 1, so slot 0 is only a filler and the handle goes into slot 1.
    ed.DivisionPoints.assign(2, WorldPoint{});
    ed.DivisionPoints[1] = ed.track(TrackSlot::ArcHandle);
    return true;
}

// Takes the arc's ghost and its handle dot off the canvas. The cleared flag keeps a second call
// from painting a white dot over the drawing.
void EraseArcGhost(EditorContext& cx, CirclesState& cs) {
    ghostsOff(cx, cs);
    if (cs.handleShown) MarkDot(cx, cx.ed.track(TrackSlot::ArcHandle), NamedColor::White);
    cs.handleShown = false;
}

// The handlers hold cs by reference, so the state must outlive the returned table.
ToolGroupHandlers CirclesToolGroup(CirclesState& cs) {
    ToolGroupHandlers h;
    h.setUp = [&cs](EditorContext& c) { bbz_3(c, cs); };
    h.move = [&cs](EditorContext& c) {
        // Runs ahead of the tool's own move, which then works on the restored band start.
        ResumeBandAtSnapStart(c);
        CirclesToolMove(c, cs);
    };
    h.click = [&cs](EditorContext& c) { CirclesToolClick(c, cs); };
    h.finish = [&cs](EditorContext& c) { CirclesFinish(c, cs); };
    // Called when set-up, move, click and finish are in place; complete is assigned afterwards and
    // therefore stays outside it.
    ShowCanvasAfterHandlers(h);
    h.complete = [&cs](EditorContext& c) { return CirclesComplete(c, cs); };
    AddCirclesTypedSlots(h);
    return h;
}
