// The mouse on the canvas: the four handlers of Pic1 record the button, the modifiers and
// the point (rounded to world units, snapped to the step grid), keep the read-outs and the
// view gestures, and pass presses, moves and releases to the active tool group through the
// dispatch filter. A fault inside a tool never ends the program: the error trap repaints,
// shows the group, sub-tool, phase, event and error number, and resets the command.
#pragma once

#include "editing/editor_context.h"

#include <optional>

// buju_cl: each coordinate v becomes round(v / StepSize) * StepSize, halves to even.
WorldPoint SnapToStep(WorldPoint p, int StepSize);
void buju_cl(EditorContext& cx);

// The dispatch filter. Button: 1 left, 2 right, 4 middle; Shift: 1 Shift, 2 Ctrl, 4 Alt.
// A plain left press, left drag outside pan mode or left click reaches every group; what a
// group takes beyond that it says in its handlers (takesPress, takesMove, takesClick).
bool PressIsDispatched(const EditorContext& cx, int Button, int Shift);
bool MoveIsDispatched(const EditorContext& cx, int Button);
bool ClickIsDispatched(const EditorContext& cx, int Button, int Shift);

// The press that starts dragging a placed group or a copy: the frame is erased and the
// band of the frame follows the cursor (DragPhase 2).
void StartPlacementDrag(EditorContext& cx);
// A band that started on a snap point (SnapStartPending) starts from that point
// on its first move; the band tools call this first in their move handler.
void ResumeBandAtSnapStart(EditorContext& cx);

namespace CanvasEvent {
enum : int { Press = 0, Move = 1, Release = 2, DoubleClick = 3 };
}
// "2,1, 1,移动,6": group, sub-tool, phase, the event word and the error number.
QString ErrorTrapText(int ToolGroup, int SubTool, int DragPhase, int event, int errorNumber);
// The number the error box shows for a fault that escaped a tool.
int ErrorNumberOf(const std::exception& e);

// The zoom-button ladder of the Ctrl/Shift right-click: the new text of Combo1(0), nullopt
// for no change, 0 for an empty text.
std::optional<int> ZoomStepIn(int zoom);
std::optional<int> ZoomStepOut(int zoom);

// The handlers, with the event point in world units (unrounded).
void Pic1_MouseDown(EditorContext& cx, int Button, int Shift, double X, double Y);
void Pic1_MouseMove(EditorContext& cx, int Button, int Shift, double X, double Y);
void Pic1_MouseUp(EditorContext& cx, int Button, int Shift, double X, double Y);
void Pic1_DblClick(EditorContext& cx);
void hand_Click(EditorContext& cx);

void DispatchToolPress(EditorContext& cx);
void DispatchToolMove(EditorContext& cx);
void DispatchToolClick(EditorContext& cx);

// Label5(1) click in quantities sub-tool 7: the item count and sum start again.
void Label5_Click(EditorContext& cx, int index);
// The pixel of the canvas where a world point lies (for the pointer after a click).
QPoint PointerPixel(const EditorContext& cx, WorldPoint p);
