// Sub-tools of the lines group that edit a shape rather than draw a band: stretching a box
// by a side handle (5), the quadrilateral (6) and the trapezoid (7) shaped by dragging a
// vertex, and picking a line end to continue a multi-line run from (9).
#include "editing/editing_state.h"
#include "tools/lines_tool.h"

#include "common/colorref.h"
#include "common/vb_numeric.h"
#include "editing/commit.h"
#include "editing/picking.h"
#include "editing/selection.h"
#include "editing/tool_palette.h"
#include "editing/transforms.h"
#include "model/geometry.h"
#include "paint/painter.h"

#include <cmath>

namespace {

// Values of the shared DragPhase. The quadrilateral goes from idle to a rubber box, then to a
// placed shape, then to dragging a vertex. The box stretch uses only the first three.
enum ShapePhase : int { ShapeIdle = 0, ShapePicked = 1, ShapeEditing = 2, ShapeDragging = 3 };
constexpr int kBoxPick = 7;

// Paints solid whatever mode the canvas was in, then restores that mode so later inverted drawing
// still works.
void paintInColor(EditorContext& cx, const ElementRecord& r, std::uint32_t colour) {
    const int mode = cx.canvas.DrawMode;
    cx.canvas.DrawMode = DrawModeCode::CopyPen;
    PaintContext pc = cx.paint();
    DrawElementInColor(pc, r, colour);
    cx.canvas.DrawMode = mode;
    cx.services.canvasChanged();
}

void vertexDots(EditorContext& cx, int drawMode) {
    Surface& s = cx.canvas;
    s.transform = cx.view.transform();
    const int mode = s.DrawMode;
    s.DrawMode = drawMode;
    DrawVertices(s, cx.doc.WorkElement, NamedColor::Red);
    s.DrawMode = mode;
    cx.services.canvasChanged();
}

// The ghost of the shape and its vertex dots, inverted: drawing it twice removes it.
void toggleShapeGhost(EditorContext& cx, LinesState& ls) {
    // Erasing works only if WorkElement is the same at both calls. QuadMove therefore removes the
    // old ghost before it changes the shape.
    GhostElement(cx, cx.doc.WorkElement);
    vertexDots(cx, DrawModeCode::Invert);
    ls.shapeGhostShown = !ls.shapeGhostShown;
}

// Vertices 1 and 3 are opposite, as are 2 and 4. Grabbing 2 fixes 4, and grabbing 5, the closing
// point that repeats 1, fixes 3 as well.
struct QuadRow {
    int fixed;
    bool aIsTop;   // a = the top side, else the right side (LinesState::quadTop, quadRight)
};
// By GrabbedVertex 1..5: the opposite vertex, and which side the triangle takes as a.
constexpr QuadRow kQuadRows[6] = {{0, true}, {3, true}, {4, false}, {1, true}, {2, false}, {3, true}};

}  // namespace

// Starts a stretch. A pick is made only when idle; in any other phase the current selection is
// taken as it stands. Unless exactly one Box is selected, nothing is set up.
void StretchBoxClick(EditorContext& cx, TransformState& ts, LinesState& ls) {
    EditingState& ed = cx.ed;
    if (ed.DragPhase == ShapeIdle) {
        ed.track(TrackSlot::End) = ed.track(TrackSlot::Cursor);
        int mode = kBoxPick;
        PickAtCursor(cx, mode);
        if (ed.Selection.Count == 0) return;
    }
    if (ed.Selection.Count != 1 || ed.Selection[1].Kind != ElementKind::Box) return;
    cx.doc.WorkElement = ed.Selection[1];
    ed.DragPhase = ShapePicked;
    ls.shapeGhostShown = false;
    ComputeSelectionBox(cx, 0);
    int style = FrameStyleCode::SidesOnly;
    DrawSelectionFrame(cx, style, DrawModeCode::CopyPen);
    // The selection box and handles 4 to 8 are saved as they are at the pick, before any move
    // alters the shape.
    ed.Boxes[3] = ed.Boxes[1];
    for (int h = 4; h <= 8; ++h) ts.SavedHandles[std::size_t(h)] = ed.Handles[std::size_t(h)];
    // Clears the handle, so StretchBoxMove does nothing until HandleUnderCursor is set to one from
    // 4 to 7.
    ed.HandleUnderCursor = kHandleNone;
}

void StretchBoxMove(EditorContext& cx, TransformState& ts, LinesState& ls) {
    EditingState& ed = cx.ed;
    ElementRecord& w = cx.doc.WorkElement;
    if (ed.DragPhase == ShapeIdle || ed.HandleUnderCursor < 4 || ed.HandleUnderCursor > 7 || w.Kind != ElementKind::Box)
        return;
    // The first move only swaps the solid box for a ghost: it is painted over in white and redrawn
    // as a ghost. Stretching begins with the next move.
    if (ed.DragPhase == ShapePicked) {
        paintInColor(cx, w, NamedColor::White);
        ed.DragPhase = ShapeEditing;
        GhostElement(cx, w);
        ls.shapeGhostShown = true;
        return;
    }
    // The old ghost and frame must go before the shape changes, because erasing needs the outline
    // they were drawn with.
    if (ed.BandFirstMove != kBandFirstMoveFresh && ls.shapeGhostShown) {
        GhostElement(cx, w);
        int erase = FrameStyleCode::EraseOffset + FrameStyleCode::SidesOnly;
        DrawSelectionFrame(cx, erase, DrawModeCode::Mask);
    }
    ed.track(TrackSlot::End) = ed.track(TrackSlot::Cursor);
    StretchShape(cx, ts);
    // Press catches up with End, so the next move starts where this one stopped.
    ed.track(TrackSlot::Press) = ed.track(TrackSlot::End);
    GhostElement(cx, w);
    ls.shapeGhostShown = true;
    // The box and the selection copy are renewed before the frame is drawn, so neither lags behind
    // the stretched shape.
    w.Box = ComputeElementBox(w, cx.doc.SheetExtent);
    ed.Selection[1] = w;
    int style = FrameStyleCode::SidesOnly;
    DrawSelectionFrame(cx, style, DrawModeCode::CopyPen);
}

// Rebuilds the shape with the dragged vertex at End and the opposite vertex F fixed. The diagonal
// and the two stored side lengths form a triangle on each side, which gives the other two
// vertices. PlaceBuffer[0] must hold the starting shape; slot 1 keeps the last good one, which
// comes back whenever the result is false.
bool SolveQuadrilateral(EditorContext& cx, LinesState& ls) {
    EditingState& ed = cx.ed;
    ElementList& buf = ed.PlaceBuffer;
    ElementRecord& w = cx.doc.WorkElement;
    const WorldPoint cursor = ed.track(TrackSlot::End);
    buf[1] = w;
    w = buf[0];
    const int g = ed.GrabbedVertex;
    // With no valid grabbed vertex, the fixed vertex and sides of the previous call stay in use.
    if (g >= 1 && g <= 5) {
        const QuadRow row = kQuadRows[g];
        ls.quadFixedVertex = row.fixed;
        ls.quadSideA = row.aIsTop ? ls.quadTop : ls.quadRight;
        ls.quadSideB = row.aIsTop ? ls.quadRight : ls.quadTop;
    }
    if (ls.quadFixedVertex < 1 || ls.quadFixedVertex > w.PointCount()) {
        w = buf[1];
        return false;
    }
    const WorldPoint F = w.Points[std::size_t(ls.quadFixedVertex)];
    ed.track(TrackSlot::Press) = F;
    const double a = ls.quadSideA, b = ls.quadSideB, d = PointDistance(F, cursor);
    // No triangle with these sides (or a degenerate one): the last shape stays.
    if (d >= a + b || d == 0 || a == 0 || b == 0) {
        w = buf[1];
        return false;
    }
    const double theta = DirectionAngle(F, cursor);
    // Law of cosines for the angles at F. With a = 300, b = 400 and d = 500, ca is 0.6 and cb is
    // 0.8, so the angles are about 53 and 37 degrees.
    const float ca = float((d * d + a * a - b * b) / (2 * d * a)), cb = float((d * d + b * b - a * a) / (2 * d * b));
    // Also catches a diagonal that is too short: a = 300, b = 400 and d = 50 give ca = -2.25.
    // Values of 1 or -1 must stop here too, as arcCos would divide by zero.
    if (ca <= -1 || cb <= -1 || ca >= 1 || cb >= 1) {
        w = buf[1];
        return false;
    }
    // Arc cosine by way of the arc tangent, with 1.5708 standing for half of pi: 0.6 gives about
    // 0.927 radians.
    const auto arcCos = [](double c) { return std::atan(-c / std::sqrt(1 - c * c)) + 1.5708; };
    const double alpha = arcCos(ca), beta = arcCos(cb);
    // One vertex is turned by plus alpha and the other by minus beta from the diagonal, so they
    // land on opposite sides of it.
    ed.track(LineSlot::QuadVertexA) = {roundToLong(F.X + a * std::cos(theta + alpha)),
                                       roundToLong(F.Y + a * std::sin(theta + alpha))};
    ed.track(LineSlot::QuadVertexB) = {roundToLong(F.X + b * std::cos(theta - beta)),
                                       roundToLong(F.Y + b * std::sin(theta - beta))};
    const WorldPoint t3 = ed.track(LineSlot::QuadVertexA), t4 = ed.track(LineSlot::QuadVertexB);
    std::array<WorldPoint, 4> p{};
    // The cursor and F go into opposite slots with the solved vertices between them, so the
    // dragged corner keeps its number throughout the drag.
    switch (ls.quadFixedVertex) {
    case 3: p = {cursor, t3, F, t4}; break;
    case 4: p = {t3, cursor, t4, F}; break;
    case 1: p = {F, t3, cursor, t4}; break;
    default: p = {t4, F, t3, cursor}; break;
    }
    w.setPointCount(5);
    for (int k = 0; k < 4; ++k) w.Points[std::size_t(k + 1)] = p[std::size_t(k)];
    w.Points[0] = w.Points[5] = p[0];
    // The diagonal is shown in drawing units: a distance of 1234 at scale 1 reads 12.34.
    cx.panels.Status.Label5[0].Caption = QStringLiteral("对角线=") + numberText(double(vbRound(d)) / 100 * cx.view.DrawingScale);
    return true;
}

// Advances the drawing by phase. The first two phases handle the rubber box and return; the other
// two fall through to the shared code that reshapes the element and draws its ghost.
void QuadMove(EditorContext& cx, LinesState& ls) {
    EditingState& ed = cx.ed;
    switch (ed.DragPhase) {
    case ShapeIdle:
        if (ed.SnappedIndex > 0 && ed.SnappedIndex < int(cx.painter.SnapPoints.size()))
            ed.track(TrackSlot::Press) = cx.painter.SnapPoints[std::size_t(ed.SnappedIndex)];
        ed.track(TrackSlot::End) = ed.track(TrackSlot::Press);
        ed.DragPhase = ShapePicked;
        GhostBox(cx, ed.track(TrackSlot::Press), ed.track(TrackSlot::End));
        ls.bandShown = true;
        return;
    case ShapePicked:
        // The first call removes the box of the last move, so it has to come before End changes;
        // the second draws the new one.
        GhostBox(cx, ed.track(TrackSlot::Press), ed.track(TrackSlot::End));
        ed.track(TrackSlot::End) = ed.track(TrackSlot::Cursor);
        GhostBox(cx, ed.track(TrackSlot::Press), ed.track(TrackSlot::End));
        cx.panels.Status.Label5[0].Caption =
            QStringLiteral("宽=") +
            numberText(std::abs(double(ed.track(TrackSlot::Press).X) - ed.track(TrackSlot::End).X) / 100 * cx.view.DrawingScale) +
            QStringLiteral(" 高=") +
            numberText(std::abs(double(ed.track(TrackSlot::Press).Y) - ed.track(TrackSlot::End).Y) / 100 * cx.view.DrawingScale);
        return;
    case ShapeEditing:
        ed.DragPhase = ShapeDragging;
        ed.track(TrackSlot::Press) = cx.doc.WorkElement.Points[1];
        // The rubber box and the dots were drawn solid; a repaint takes them away.
        RedrawCanvas(cx);
        ls.shapeGhostShown = false;
        break;
    case ShapeDragging:
        if (ls.shapeGhostShown) toggleShapeGhost(cx, ls);
        break;
    default: return;
    }
    if (ed.SubTool == 7) {
        DragTrapezoidVertex(cx);
    } else {
        ed.track(TrackSlot::End) = ed.track(TrackSlot::Cursor);
        // The result can be ignored: when no shape fits, WorkElement is back to its last good form
        // and the ghost below shows that.
        SolveQuadrilateral(cx, ls);
    }
    toggleShapeGhost(cx, ls);
}

// A click while the rubber box is up turns it into an editable shape, and a click in a later phase
// commits that shape. An idle click does nothing, because QuadMove starts the box.
void QuadClick(EditorContext& cx, LinesState& ls) {
    EditingState& ed = cx.ed;
    ElementRecord& w = cx.doc.WorkElement;
    if (ed.DragPhase == ShapeEditing || ed.DragPhase == ShapeDragging) {
        ed.PlaceBuffer.Count = 0;
        ls.shapeGhostShown = false;
        w.Kind = ElementKind::Box;
        CommitElement(cx);
        return;
    }
    if (ed.DragPhase != ShapePicked) return;
    GhostBox(cx, ed.track(TrackSlot::Press), ed.track(TrackSlot::End));
    ls.bandShown = false;
    const WorldPoint a = ed.track(TrackSlot::Press), b = ed.track(TrackSlot::End);
    // The box is dropped only if both sides are 49 units or less: 49 by 49 goes back to idle,
    // while 50 by 10 is kept.
    if (!(std::abs(double(a.X) - b.X) > 49 || std::abs(double(a.Y) - b.Y) > 49)) {
        ed.DragPhase = ShapeIdle;
        return;
    }
    w = ElementRecord{};
    w.Kind = ElementKind::Line;
    w.LineWidth = 10;
    w.LineColor = 0;
    w.FillStyle = FillStyleCode::Transparent;
    w.Points = {a, a, b};
    w.Box = ComputeElementBox(w, cx.doc.SheetExtent);
    ed.DragPhase = ShapeEditing;
    // The two corners must become a full outline before the side lengths are measured, since those
    // read points 1 to 3.
    BoxToPolyline(w);
    ed.PlaceBuffer.ensureUpper(4);
    ed.PlaceBuffer.Count = 4;
    w.Kind = ElementKind::Box;
    ls.quadTop = int(vbRound(PointDistance(w.Points[2], w.Points[1])));
    ls.quadRight = int(vbRound(PointDistance(w.Points[2], w.Points[3])));
    paintInColor(cx, w, 0);
    vertexDots(cx, DrawModeCode::CopyPen);
    // Slot 0 keeps the starting shape that SolveQuadrilateral reloads on each move, so it is
    // written last, when the outline and kind are final.
    ed.PlaceBuffer[0] = w;
}

// Picks a line or box outline, marks one of its ends, and hands that end to sub-tool 8 as the
// start of a new run.
void ContinueFromLineEnd(EditorContext& cx, TransformState& ts) {
    EditingState& ed = cx.ed;
    ed.track(TrackSlot::End) = ed.track(TrackSlot::Cursor);
    int mode = CursorPickMode::Ordinary;
    PickAtCursor(cx, mode);
    if (ed.Selection.Count == 0) return;
    const ElementRecord picked = ed.Selection[1];
    if ((picked.Kind != ElementKind::Line && picked.Kind != ElementKind::Box) || picked.PointCount() < 1) return;
    ed.Selection[0] = picked;
    cx.doc.WorkElement = picked;
    RedrawCanvas(cx);
    const WorldPoint first = picked.Points[1], last = picked.Points[std::size_t(picked.PointCount())];
    const WorldPoint m = ed.LastMousePoint;
    // The first end is taken if it is nearer to the mouse in X or in Y. The last end is used only
    // when it is at least as near on both axes.
    const bool firstNearer = std::abs(double(first.X) - m.X) < std::abs(double(last.X) - m.X) ||
                             std::abs(double(first.Y) - m.Y) < std::abs(double(last.Y) - m.Y);
    const WorldPoint end = firstNearer ? first : last;
    cx.canvas.transform = cx.view.transform();
    cx.canvas.DrawMode = DrawModeCode::CopyPen;
    DrawDot(cx.canvas, end, NamedColor::Red);
    cx.services.canvasChanged();
    // The end is passed on in SavedHandles[8]. The phase, snap index and empty work element are
    // set before the button is selected, so sub-tool 8 starts from them.
    ts.SavedHandles[8] = end;
    ed.SnappedIndex = -1;
    ed.DragPhase = ShapeIdle;
    cx.doc.WorkElement.setPointCount(0);
    SelectSubToolButton(cx, 8);
}
