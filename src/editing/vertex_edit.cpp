// Vertex editing: the vertices of lines, polylines and boxes (edit sub-tool 1) and the
// points of curves (edit sub-tool 5 and the curves tool).
#include "editing/edit_tool.h"
#include "editing/editing_state.h"
#include "editing/picking.h"
#include "editing/selection.h"
#include "model/geometry.h"

namespace {

enum VertexPhase : int { VertexIdle = 0, VertexPicked = 1, VertexDragging = 2 };
constexpr int kCurvePick = ElementKind::Curve;

}  // namespace

std::vector<WorldPoint> VertexGrips(const ElementRecord& e) {
    if (e.PointCount() < 1) return {};
    return {e.Points.begin() + 1, e.Points.end()};
}

int ClosingVertex(const ElementRecord& box, int vertex) {
    const int n = box.PointCount();
    // A box of several rings (a double-line rectangle) keeps its points per ring in
    // AuxValue; every ring is closed by its own last vertex.
    int ring = n;
    if (const double* per = std::get_if<double>(&box.AuxValue); per && *per >= 2 && *per < n) ring = int(*per);
    if (ring < 2 || (vertex - 1) % ring != 0) return 0;
    const int last = vertex + ring - 1;
    return last <= n && last != vertex ? last : 0;
}

void StartVertexEdit(EditorContext& cx, EditState& es) {
    const ElementRecord& w = cx.doc.WorkElement;
    cx.ed.DragPhase = VertexPicked;
    PaintInColor(cx, cx.ed.Selection[0], kEraseColor);
    es.erased = true;
    Remark(cx, es.marks, w, VertexGrips(w));
}

void VertexMove(EditorContext& cx, EditState& es) {
    EditingState& ed = cx.ed;
    ElementRecord& w = cx.doc.WorkElement;
    const int g = ed.GrabbedVertex;
    if (ed.DragPhase != VertexPicked || g < 1 || g > w.PointCount()) return;
    ed.track(TrackSlot::End) = ed.track(TrackSlot::Cursor);
    if (ed.BandFirstMove == kBandFirstMoveFresh) {
        // The view scrolled and the page was repainted: nothing of the edit is on the canvas.
        ForgetMarks(es.marks);
        PaintInColor(cx, ed.Selection[0], kEraseColor);
    }
    const int closing = w.Kind == ElementKind::Box ? ClosingVertex(w, g) : 0;
    if (closing > 0) w.Points[std::size_t(closing)] = ed.track(TrackSlot::Cursor);
    w.Points[std::size_t(g)] = ed.track(TrackSlot::Cursor);
    w.Box = ComputeElementBox(w, cx.doc.SheetExtent);
    Remark(cx, es.marks, w, VertexGrips(w));
}

void BeginVertexDrag(EditorContext& cx, EditMarks& marks) {
    EditingState& ed = cx.ed;
    ElementRecord& w = cx.doc.WorkElement;
    const int g = ed.GrabbedVertex;
    if (g < 1 || g > w.PointCount()) return;
    if (ed.DragPhase == VertexDragging) {
        if (ed.BandFirstMove == kBandFirstMoveFresh) {
            ForgetMarks(marks);
            if (ed.Selection.Count >= 1) PaintInColor(cx, ed.Selection[1], kEraseColor);
        }
        w.Points[std::size_t(g)] = ed.track(TrackSlot::Cursor);
    } else {
        PaintInColor(cx, w, kEraseColor);
    }
    ed.DragPhase = VertexDragging;
    w.Box = ComputeElementBox(w, cx.doc.SheetExtent);
    Remark(cx, marks, w, VertexGrips(w));
}

bool PickCurveToEdit(EditorContext& cx, EditMarks& marks) {
    EditingState& ed = cx.ed;
    ed.track(TrackSlot::End) = ed.track(TrackSlot::Cursor);
    int mode = kCurvePick;
    PickAtCursor(cx, mode);
    if (ed.Selection.Count != 1 || ed.Selection[1].Kind != ElementKind::Curve) return false;
    cx.doc.WorkElement = ed.Selection[0] = ed.Selection[1];
    ed.DragPhase = VertexPicked;
    PaintInColor(cx, cx.doc.WorkElement, 0);
    ShowGrips(cx, marks, VertexGrips(cx.doc.WorkElement));
    return true;
}
