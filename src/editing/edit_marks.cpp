/*
 * Draws and removes the temporary marks of an edit: a ghost of the element and dots on its grips.
 * EditMarks remembers what is on the canvas, because a mark is removed by painting it again, the
 * ghost by a second inversion and the dots in the erase colour.
 */
#include "editing/edit_marks.h"

#include "editing/selection.h"
#include "paint/painter.h"

#include <algorithm>

namespace {

void dots(EditorContext& cx, const std::vector<WorldPoint>& points, std::uint32_t color) {
    Surface& s = cx.canvas;
    s.transform = cx.view.transform();
    const int mode = s.DrawMode;
    s.DrawMode = DrawModeCode::CopyPen;
    {
        // The block ends the session before the draw mode is put back.
        PaintSession session(s);
        // A zero point marks an unused grip slot and is skipped.
        for (const WorldPoint& p : points)
            if (p != WorldPoint{}) DrawDot(s, p, color);
    }
    s.DrawMode = mode;
}

}  // namespace

void ShowGhost(EditorContext& cx, EditMarks& marks, const ElementRecord& element) {
    HideGhost(cx, marks);
    GhostElement(cx, element);
    marks.ghost = element;
}

void HideGhost(EditorContext& cx, EditMarks& marks) {
    if (!marks.ghost) return;
    GhostElement(cx, *marks.ghost);
    // Forgotten once inverted back, since another inversion would make it visible again.
    marks.ghost.reset();
}

namespace {

// Dots change only under a lifted ghost: inverting it back over changed pixels would
// leave traces.
template <class F>
void withGhostLifted(EditorContext& cx, EditMarks& marks, F&& change) {
    // Copied first, because HideGhost empties marks.ghost.
    const std::optional<ElementRecord> ghost = marks.ghost;
    HideGhost(cx, marks);
    change();
    if (ghost) ShowGhost(cx, marks, *ghost);
}

}  // namespace

void ShowGrips(EditorContext& cx, EditMarks& marks, const std::vector<WorldPoint>& grips) {
    withGhostLifted(cx, marks, [&] {
        dots(cx, marks.grips, kEraseColor);
        dots(cx, grips, kGripColor);
        marks.grips = grips;
    });
}

void HideGrips(EditorContext& cx, EditMarks& marks) {
    if (marks.grips.empty()) return;
    withGhostLifted(cx, marks, [&] {
        dots(cx, marks.grips, kEraseColor);
        marks.grips.clear();
    });
}

// Hiding the ghost first leaves ShowGrips none to restore, so the old ghost is not drawn again
// just to be replaced.
void Remark(EditorContext& cx, EditMarks& marks, const ElementRecord& ghost, const std::vector<WorldPoint>& grips) {
    HideGhost(cx, marks);
    ShowGrips(cx, marks, grips);
    ShowGhost(cx, marks, ghost);
}

void HideMarks(EditorContext& cx, EditMarks& marks) {
    HideGhost(cx, marks);
    HideGrips(cx, marks);
}

void PaintInColor(EditorContext& cx, const ElementRecord& element, std::uint32_t color) {
    Surface& s = cx.canvas;
    const int mode = s.DrawMode;
    s.DrawMode = DrawModeCode::CopyPen;
    PaintContext pc = cx.paint();
    DrawElementInColor(pc, element, color);
    s.DrawMode = mode;
}

// Leaves out the unused slot 0 and limits count to the slots present: count 5 with four slots
// gives points 1 to 3, and an empty list gives none.
std::vector<WorldPoint> GripList(const std::vector<WorldPoint>& DivisionPoints, int count) {
    const int n = std::min(count, int(DivisionPoints.size()) - 1);
    if (n <= 0) return {};
    return {DivisionPoints.begin() + 1, DivisionPoints.begin() + 1 + n};
}
