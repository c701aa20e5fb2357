// The OK of the coordinate panel: the values typed go to the typed-coordinate slot of the
// running group and sub-tool (each group fills its own slots, see typed_values.h); nothing
// here draws an element of its own.
#include "common/vb_numeric.h"
#include "editing/canvas_input.h"
#include "editing/coordinate_panel.h"
#include "editing/editing_state.h"
#include "editing/typed_values.h"
#include "model/geometry.h"

#include <cmath>

double TypedValues::abs(int i) const { return std::fabs(a[std::size_t(i)]); }
void TypedValues::show(int box, double world) { ShowWorldValue(cx, box, world); }

WorldPoint TypedPoint(double x, double y) { return {roundToLong(x), roundToLong(y)}; }
double TypedRadians(double degrees) { return degrees * kPi / 180; }

void TypedToolMove(EditorContext& cx) {
    cx.canvas.DrawMode = DrawModeCode::Invert;
    cx.canvas.DrawWidth = 1;
    cx.doc.WorkElement.FillStyle = FillStyleCode::Transparent;
    DispatchToolMove(cx);
    cx.ed.BandFirstMove = 0;
}

void TypedToolClick(EditorContext& cx) {
    cx.canvas.DrawMode = DrawModeCode::CopyPen;
    DispatchToolClick(cx);
}

namespace {

// Reads boxes 0..7 into o; false after a message (a bad expression or a value beyond the
// sheet), which ends the command.
bool readBoxes(TypedValues& o) {
    EditorContext& cx = o.cx;
    const double scale = cx.view.DrawingScale > 0 ? cx.view.DrawingScale : 1;
    const double max = CoordinateBoxMaximum(cx);
    for (int i = 0; i < kTypedBoxes; ++i) {
        const QString text = o.panels().Coordinates.TEX[std::size_t(i)].Caption;
        std::optional<double> v;
        if (text.trimmed().isEmpty()) {
            v = 0;
            SetBoxText(o.panels(), i, QStringLiteral("0"));
        } else {
            v = PanelNumber(text);
            if (!v) v = EvalExpression(cx.prompts, text);
        }
        if (!v) return false;
        const bool angle = i == 3 || i == 7;
        // Beyond the sheet a value is refused as the box refuses it on leaving; this also
        // keeps every converted value far inside the range of world coordinates.
        if (!angle && std::fabs(*v) > max) {
            TEX_LostFocus(cx, i);
            return false;
        }
        o.typed[std::size_t(i)] = *v;
        o.a[std::size_t(i)] = angle ? *v : double(vbRound(*v * 100 / scale));
    }
    return true;
}

}  // namespace

void ConfirmCoordinates(EditorContext& cx) {
    EditingState& ed = cx.ed;
    cx.panels.Status.Label5[0].Caption.clear();
    TypedValues o{cx};
    if (!readBoxes(o)) return;
    ed.SnappedIndex = 0;
    const ToolGroupHandlers* group = cx.activeGroup();
    if (!group || ed.SubTool < 0 || ed.SubTool >= kSubToolSlots) return;
    const auto typed = group->subTools[std::size_t(ed.SubTool)].typed;
    if (!typed) return;
    try {
        typed(o);
    } catch (const std::exception& e) {
        // A fault in the tool the values went to ends that command, as a fault of a click does.
        RedrawCanvas(cx);
        cx.prompts.showMessage(ErrorTrapText(ed.ToolGroup, ed.SubTool, ed.DragPhase, CanvasEvent::Release,
                                             ErrorNumberOf(e)),
                               QString());
        ed.DragPhase = 0;
    }
}

AngleStepHeld::AngleStepHeld(EditingState& ed) : ed_(ed), saved_(ed.AngleStep) { ed.AngleStep = 0; }

AngleStepHeld::~AngleStepHeld() { ed_.AngleStep = saved_; }
