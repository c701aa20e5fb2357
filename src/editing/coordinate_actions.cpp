// The OK of the coordinate panel: one row per tool group and sub-tool that takes typed
// values. Each row puts the values where that tool's own click or commit expects them
// (TrackPoints, the work element) and then runs the same dispatcher, commit or transform
// the mouse would reach; nothing here draws an element of its own.
#include "common/vb_numeric.h"
#include "editing/canvas_input.h"
#include "editing/commit.h"
#include "editing/coordinate_panel.h"
#include "editing/copy_array.h"
#include "editing/edit_undo.h"
#include "editing/selection.h"
#include "editing/transforms.h"
#include "model/geometry.h"

#include <cmath>

namespace {

constexpr int kBoxesRead = 8;

// The values of boxes 0..7: `typed` as the user wrote them, `a` converted: lengths and
// coordinates in world units (whole numbers), the angles of boxes 3 and 7 in degrees.
struct OkCall {
    EditorContext& cx;
    std::array<double, kBoxesRead> typed{};
    std::array<double, kBoxesRead> a{};

    EditingState& ed() { return cx.ed; }
    double abs(int i) const { return std::fabs(a[std::size_t(i)]); }
    void show(int box, double world) { ShowWorldValue(cx, box, world); }
    EditorPanels& panels() { return cx.panels; }
};

using RowAction = void (*)(OkCall&);
struct CoordinateRow {
    int group;
    int subTool;
    RowAction run;
};

WorldPoint at(double x, double y) { return {roundToLong(x), roundToLong(y)}; }
double radians(double degrees) { return degrees * kPi / 180; }

// Typed points are exact: the angle step that rounds a band dragged with the mouse to 15 or
// 5 degrees is held off while the panel drives the line tool, so the band drawn, the band
// erased and the point committed are all the point typed.
class AngleStepHeld {
public:
    explicit AngleStepHeld(EditingState& ed) : ed_(ed), saved_(ed.AngleStep) { ed.AngleStep = 0; }
    ~AngleStepHeld() { ed_.AngleStep = saved_; }
    AngleStepHeld(const AngleStepHeld&) = delete;
    AngleStepHeld& operator=(const AngleStepHeld&) = delete;

private:
    EditingState& ed_;
    double saved_;
};

// A move and a click of the tool, prepared as the canvas prepares them.
void toolMove(EditorContext& cx) {
    cx.canvas.DrawMode = DrawModeCode::Invert;
    cx.canvas.DrawWidth = 1;
    cx.doc.WorkElement.FillStyle = FillStyleCode::Transparent;
    DispatchToolMove(cx);
    cx.ed.BandFirstMove = 0;
}

void toolClick(EditorContext& cx) {
    cx.canvas.DrawMode = DrawModeCode::CopyPen;
    DispatchToolClick(cx);
}

// ---- select (0) and points (1)

void windowSelect(OkCall& o) {
    o.ed().track(1) = at(o.abs(0), o.abs(4));
    o.ed().track(2) = at(o.abs(1), o.abs(5));
    o.ed().DragPhase = 1;
    toolClick(o.cx);
}

void moveSelection(OkCall& o) {
    o.ed().track(1) = o.ed().Handles[0];
    o.ed().track(0) = at(o.abs(0), o.abs(4));
    o.ed().DragPhase = 1;
    toolClick(o.cx);
}

void arrayPoint(OkCall& o) {
    o.ed().track(0) = at(o.abs(0), o.abs(4));
    toolClick(o.cx);
}

void scaleSelection(OkCall& o) {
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
    WorldPoint centre = ed.Handles[8];
    EditStep step(o.cx);
    ScaleElements(o.cx, &step, ed.Selection, 1, ed.Selection.Count, ed.SelectedIndexes, factor, centre, ScaleMode::Uniform);
    step.commit();
    o.cx.FrameStyle() = FrameStyleCode::Corners;
    RedrawCanvas(o.cx);
}

void rotateSelection(OkCall& o) {
    EditingState& ed = o.ed();
    ed.Work4 = radians(o.a[3]);
    ed.HandleUnderCursor = 5;
    if (ed.Selection.Count <= 0) return;
    EditStep step(o.cx);
    RotateElements(o.cx, &step, ed.Selection, 1, ed.Selection.Count, ed.SelectedIndexes, ed.Work4, ed.RotationCentre);
    step.commit();
    ComputeSelectionBox(o.cx, 0);
    o.cx.FrameStyle() = FrameStyleCode::Sides;
    RedrawCanvas(o.cx);
}

void placeCopy(OkCall& o) {
    o.ed().DragPhase = 2;
    o.ed().track(0) = at(o.abs(0), o.abs(4));
    PlaceBufferCopy(o.cx);
}

void pointsLine(OkCall& o) {
    const WorldPoint p = at(o.abs(0), o.abs(4)), q = at(o.abs(1), o.abs(5));
    if (PointDistance(p, q) < 50) return;
    ElementRecord& w = o.cx.doc.WorkElement;
    w.Kind = ElementKind::Line;
    w.Points = {p, p, q};
    CommitElement(o.cx);
}

void circleBox(ElementRecord& w, WorldPoint c, std::int32_t r) {
    w.Points = {c, at(double(c.X) - r, double(c.Y) + r), at(double(c.X) + r, double(c.Y) - r)};
}

void diameterCircle(OkCall& o) {
    const WorldPoint p = at(o.abs(0), o.abs(4)), q = at(o.abs(1), o.abs(5));
    const double d = PointDistance(p, q);
    if (d < 50) return;
    EditingState& ed = o.ed();
    ed.track(3).X = roundToLong(d / 2);
    ed.track(4) = MidPoint(p, q);
    ed.Work6 = 1;
    ElementRecord& w = o.cx.doc.WorkElement;
    w.Kind = ElementKind::Circle;
    circleBox(w, ed.track(4), ed.track(3).X);
    CommitElement(o.cx);
}

// ---- lines (2)

// The end of every typed line: a band from (a0, a4) to (a1, a5) and the click that commits
// it, exactly as two moves and a click of the mouse.
void lineTail(OkCall& o) {
    EditingState& ed = o.ed();
    AngleStepHeld exact(ed);
    ed.DragPhase = 0;
    ed.Work5 = 0;   // the typed start replaces a start point a snap left pending
    toolMove(o.cx);
    ed.track(0) = at(o.a[1], o.a[5]);
    toolMove(o.cx);
    ed.track(2) = ed.track(0);
    ed.Work5 = 0;
    toolClick(o.cx);
}

void lineByPoints(OkCall& o) {
    EditingState& ed = o.ed();
    auto& a = o.a;
    if (a[0] > 0 && a[1] > 0 && a[4] > 0 && a[5] > 0) {
        const WorldPoint p = at(o.abs(0), o.abs(4)), q = at(o.abs(1), o.abs(5));
        ed.track(1) = p;
        ed.track(2) = q;
        ed.Work4 = DirectionAngle(p, q);
        a[2] = PointDistance(p, q);
        o.show(2, double(vbRound(a[2])));
        SetBoxText(o.panels(), 3, vbNumberText(double(vbRound(ed.Work4 * 180 / kPi))));
    } else if (a[0] > 0 && a[4] > 0 && a[1] == 0 && a[5] == 0 && a[2] > 0) {
        a[1] = double(vbRound(a[0] + std::cos(radians(a[3])) * a[2]));
        a[5] = double(vbRound(a[4] + std::sin(radians(a[3])) * a[2]));
        o.show(1, a[1]);
        o.show(5, a[5]);
    }
    if (a[2] <= 50) return;
    ed.track(1) = at(a[0], a[4]);
    lineTail(o);
}

void rectangle(OkCall& o) {
    EditingState& ed = o.ed();
    auto& a = o.a;
    for (const int i : {0, 1, 4, 5}) a[std::size_t(i)] = o.abs(i);
    const double s = o.cx.view.DrawingScale;
    if (a[0] > 0 && a[1] > 0 && a[4] > 0 && a[5] > 0) {
        a[2] = a[1] - a[0];
        a[6] = a[5] - a[4];
        o.show(2, a[2]);
        o.show(6, a[6]);
    } else if (a[0] > 0 && a[4] > 0 && a[1] == 0 && a[5] == 0 && a[2] != 0 && a[6] != 0) {
        a[1] = a[0] + a[2];
        a[5] = a[4] + a[6];
        o.show(1, a[1]);
        o.show(5, a[5]);
        // The area as the width and height boxes read: their product.
        SetBoxText(o.panels(), 3, vbNumberText(std::fabs(s * a[2] / 100 * s * a[6] / 100)));
    }
    // A rectangle typed towards the left or downwards is as good as any other.
    if (std::fabs(a[2]) < 50 && std::fabs(a[6]) < 50) return;
    ed.track(13) = ed.track(1) = at(a[0], a[4]);
    lineTail(o);
}

void polylineVertex(OkCall& o) {
    EditingState& ed = o.ed();
    auto& a = o.a;
    if (a[0] == a[1] && a[4] == a[5]) return;
    for (const int i : {0, 1, 4, 5}) a[std::size_t(i)] = o.abs(i);
    AngleStepHeld exact(ed);
    if (ed.DragPhase == 1) ed.DragPhase = 0;
    if (ed.DragPhase == 0) {
        ed.Work5 = 0;
        ed.track(1) = at(a[0], a[4]);
        toolMove(o.cx);
        ed.track(0) = at(a[1], a[5]);
        toolMove(o.cx);
        ed.track(2) = ed.track(0);
        ed.Work5 = 0;
        toolClick(o.cx);
        o.panels().TEX[0].Enabled = o.panels().TEX[4].Enabled = false;
        SetBoxText(o.panels(), 2, QStringLiteral("0"));
        // The count starts with this point, whatever an earlier tool left in the box.
        o.typed[2] = 0;
    } else if (ed.DragPhase == 3) {
        toolMove(o.cx);
        ed.track(0) = at(a[1], a[5]);
        ed.Work5 = 0;
        toolMove(o.cx);
        toolClick(o.cx);
    }
    o.show(0, a[1]);
    o.show(4, a[5]);
    // Box 2 counts the points typed: the count as typed, whatever the drawing's scale.
    SetBoxText(o.panels(), 2, vbNumberText(std::fabs(o.typed[2]) + 1));
}

// ---- circles (3)

void circle(OkCall& o) {
    EditingState& ed = o.ed();
    if (o.a[1] <= 40) return;
    ed.track(1) = ed.track(4) = at(o.abs(0), o.abs(4));
    ed.track(3).X = ed.SubTool == 0 ? roundToLong(o.abs(1)) : roundToLong(o.abs(1) / 2);
    CommitElement(o.cx);
}

void threePointCircle(OkCall& o) {
    const auto& a = o.a;
    const WorldPoint p = at(a[0], a[4]), q = at(a[1], a[5]), r = at(a[2], a[6]);
    if (p == q && q == r) return;
    o.ed().track(3) = p;
    o.ed().track(4) = q;
    o.ed().track(5) = r;
    CommitElement(o.cx);
}

void arc(OkCall& o) {
    EditingState& ed = o.ed();
    const auto& a = o.a;
    if (std::fabs(a[3] - a[7]) < 2 || a[1] <= 50) return;
    const WorldPoint c = at(o.abs(0), o.abs(4));
    const double r = o.abs(1);
    ed.track(9) = at(c.X + r * std::cos(radians(a[3])), c.Y + r * std::sin(radians(a[3])));
    ed.track(8) = at(c.X + r * std::cos(radians(a[7])), c.Y + r * std::sin(radians(a[7])));
    ElementRecord& w = o.cx.doc.WorkElement;
    w.Kind = ElementKind::Arc;
    w.LineWidth = 1;
    w.Points = {c, at(c.X - r, c.Y + r), at(c.X + r, c.Y - r), ed.track(9), ed.track(8)};
    CommitElement(o.cx);
}

void ellipse(OkCall& o) {
    const auto& a = o.a;
    if (a[1] <= 50 || a[5] <= 50) return;
    const WorldPoint c = at(o.abs(0), o.abs(4));
    const double ax = o.abs(1), b = o.abs(5);
    // Two cubic Bezier halves: the control points sit k across and h above or below.
    const double k = ax - 5 * std::cbrt(ax / 100), h = b / 0.75;
    ElementRecord& w = o.cx.doc.WorkElement;
    w.Kind = ElementKind::Ellipse;
    w.Points = {c,
                at(c.X - ax, c.Y),
                at(c.X - k, c.Y + h),
                at(c.X + k, c.Y + h),
                at(c.X + ax, c.Y),
                at(c.X + k, c.Y - h),
                at(c.X - k, c.Y - h),
                at(c.X - ax, c.Y)};
    RotatePoints(w, c, 0, 7, radians(a[3]));
    w.Box = ComputeElementBox(w, o.cx.doc.SheetExtent);
    CommitElement(o.cx);
}

void ring(OkCall& o) {
    EditingState& ed = o.ed();
    if (o.a[1] < 5) return;
    ed.track(1) = ed.track(4) = at(o.a[0], o.a[4]);
    ed.track(3).X = roundToLong(o.a[1]);
    CommitElement(o.cx);
}

void concentric(OkCall& o) {
    EditingState& ed = o.ed();
    auto& a = o.a;
    // Box 5 holds the diameter: with no radius typed, the radius comes from it.
    if (a[1] == 0 && a[5] > 0) {
        a[1] = double(vbRound(a[5] / 2));
        o.show(1, a[1]);
    }
    if (a[1] > 0) o.show(5, 2 * o.abs(1));
    if (a[1] <= 50) return;
    o.panels().TEX[0].Enabled = o.panels().TEX[4].Enabled = false;
    ed.DragPhase = 1;
    ed.track(1) = ed.track(4) = at(o.abs(0), o.abs(4));
    ed.track(3).X = roundToLong(o.abs(1));
    CommitElement(o.cx);
}

// ---- dimensions (7) and text (8)

void dimension(OkCall& o) {
    EditingState& ed = o.ed();
    ed.track(8) = at(o.abs(0), o.abs(4));
    ed.track(7) = at(o.abs(1), o.abs(5));
    ed.DragPhase = 2;
    toolClick(o.cx);
    ed.DragPhase = 0;
}

void leader(OkCall& o) {
    EditingState& ed = o.ed();
    ed.track(13) = at(o.abs(0), o.abs(4));
    ed.track(0) = at(o.abs(1), o.abs(5));
    if (PointDistance(ed.track(13), ed.track(0)) < 50) return;
    ed.DragPhase = 1;
    ed.Work5 = 0;
    toolClick(o.cx);
}

void turnText(OkCall& o) {
    EditingState& ed = o.ed();
    if (ed.Selection.Count != 1) return;
    ed.DragPhase = 2;
    ed.Work4 = o.a[3] * kPi / 180;
    toolClick(o.cx);
}

constexpr CoordinateRow kRows[] = {
    {ToolGroupId::Select, 0, windowSelect},      {ToolGroupId::Select, 2, moveSelection},
    {ToolGroupId::Select, 4, arrayPoint},        {ToolGroupId::Select, 5, scaleSelection},
    {ToolGroupId::Select, 6, rotateSelection},   {ToolGroupId::Points, 0, placeCopy},
    {ToolGroupId::Points, 3, pointsLine},        {ToolGroupId::Points, 4, diameterCircle},
    {ToolGroupId::Lines, 0, lineByPoints},       {ToolGroupId::Lines, 4, lineByPoints},
    {ToolGroupId::Lines, 1, rectangle},          {ToolGroupId::Lines, 2, polylineVertex},
    {ToolGroupId::Lines, 3, polylineVertex},     {ToolGroupId::Circles, 0, circle},
    {ToolGroupId::Circles, 1, circle},           {ToolGroupId::Circles, 2, threePointCircle},
    {ToolGroupId::Circles, 3, arc},              {ToolGroupId::Circles, 4, ellipse},
    {ToolGroupId::Circles, 5, ring},             {ToolGroupId::Circles, 6, concentric},
    {ToolGroupId::Dimensions, 2, dimension},     {ToolGroupId::Dimensions, 5, leader},
    {ToolGroupId::Text, 4, turnText},
};

const CoordinateRow* findRow(int group, int subTool) {
    for (const CoordinateRow& r : kRows)
        if (r.group == group && r.subTool == subTool) return &r;
    return nullptr;
}

// Reads boxes 0..7 into o; false after a message (a bad expression or a value beyond the
// sheet), which ends the command.
bool readBoxes(OkCall& o) {
    EditorContext& cx = o.cx;
    const double scale = cx.view.DrawingScale > 0 ? cx.view.DrawingScale : 1;
    const double max = CoordinateBoxMaximum(cx);
    for (int i = 0; i < kBoxesRead; ++i) {
        const QString text = o.panels().TEX[std::size_t(i)].Caption;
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
    ed.CursorLabel.clear();
    OkCall o{cx};
    if (!readBoxes(o)) return;
    ed.SnappedIndex = 0;
    const CoordinateRow* row = findRow(ed.ToolGroup, ed.SubTool);
    if (!row) return;
    try {
        row->run(o);
    } catch (const std::exception& e) {
        // A fault in the tool the values went to ends that command, as a fault of a click does.
        RedrawCanvas(cx);
        cx.prompts.showMessage(ErrorTrapText(ed.ToolGroup, ed.SubTool, ed.DragPhase, CanvasEvent::Release,
                                             ErrorNumberOf(e)),
                               QString());
        ed.DragPhase = 0;
    }
}
