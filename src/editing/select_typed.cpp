// The select group's typed coordinates: a window to select, the point a selection moves
// to, the point of an array, a scale factor and a rotation angle.
#include "editing/copy_array.h"
#include "editing/edit_undo.h"
#include "editing/editing_state.h"
#include "editing/select_group.h"
#include "editing/selection.h"
#include "editing/transforms.h"
#include "editing/typed_values.h"

#include <cmath>

namespace {

// Sets up the state of a finished drag: with phase 1 and two different corners, pickClick takes
// its band branch. A second corner typed as 0,0 reads as unset and leads to a pick instead.
void windowSelect(TypedValues& o) {
    o.ed().track(TrackSlot::Press) = TypedPoint(o.abs(0), o.abs(4));
    o.ed().track(TrackSlot::End) = TypedPoint(o.abs(1), o.abs(5));
    o.ed().DragPhase = 1;
    TypedToolClick(o.cx);
}

void moveSelection(TypedValues& o) {
    // The typed point is where the frame's top left corner goes. With that corner at 100,500,
    // typing 300,450 means a shift of +200,-50.
    o.ed().track(TrackSlot::Press) = o.ed().Handles[0];
    o.ed().track(TrackSlot::Cursor) = TypedPoint(o.abs(0), o.abs(4));
    o.ed().DragPhase = 1;
    TypedToolClick(o.cx);
}

void arrayPoint(TypedValues& o) {
    o.ed().track(TrackSlot::Cursor) = TypedPoint(o.abs(0), o.abs(4));
    TypedToolClick(o.cx);
}

void scaleSelection(TypedValues& o) {
    EditingState& ed = o.ed();
    // The factor is the number typed, not a length: the drawing's scale does not enter it.
    o.cx.ts.TypedScaleFactor = float(std::fabs(o.typed[0]));
    const double f0 = o.cx.ts.TypedScaleFactor;
    if (f0 < 0.1 || f0 > 10) {
        o.cx.prompts.showMessage(QStringLiteral("放缩率不能小于0.1和不能大于10"), QString());
        return;
    }
    if (ed.Selection.Count <= 0) return;
    int erase = FrameStyleCode::EraseOffset + FrameStyleCode::Corners;
    DrawSelectionFrame(o.cx, erase, DrawModeCode::Mask);
    double factor = f0;
    // Read after the erase above, because DrawSelectionFrame computes Handles afresh from
    // Boxes[1]. Handle 8 is the frame's middle, which stays in place.
    WorldPoint centre = ed.Handles[8];
    EditStep step(o.cx);
    ScaleElements(o.cx, &step, ed.Selection, 1, ed.Selection.Count, ed.SelectedIndexes, factor, centre, ScaleMode::Uniform);
    step.commit();
    o.cx.FrameStyle() = FrameStyleCode::Corners;
    RedrawCanvas(o.cx);
}

void rotateSelection(TypedValues& o) {
    EditingState& ed = o.ed();
    // The angle is stored before the selection is checked, so it is kept even when nothing is
    // turned.
    ed.TurnAngle = TypedRadians(o.a[3]);
    ed.HandleUnderCursor = 5;
    if (ed.Selection.Count <= 0) return;
    EditStep step(o.cx);
    RotateElements(o.cx, &step, ed.Selection, 1, ed.Selection.Count, ed.SelectedIndexes, ed.TurnAngle, ed.RotationCentre);
    step.commit();
    ComputeSelectionBox(o.cx, 0);
    o.cx.FrameStyle() = FrameStyleCode::Sides;
    RedrawCanvas(o.cx);
}

}  // namespace

// The number in each pair is the sub-tool; 1, 3 and 7 get no typed slot here.
void AddSelectTypedSlots(ToolGroupHandlers& h) {
    SetTypedSlots(h, {{0, windowSelect}, {2, moveSelection}, {4, arrayPoint}, {5, scaleSelection}, {6, rotateSelection}});
}
