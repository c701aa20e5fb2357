/*
 * Runs the set-up, moves, clicks and typed values of the dimensioning sub-tools, chosen by
 * SubTool. DimensionsToolGroup binds the handlers to one DimensionsState; the set-up clears old
 * previews and loads a template or an arrow style, after which DimensionsToolMove and
 * DimensionsToolClick branch on the sub-tool. DragPhase carries a gesture from one click to the
 * next, with 0 meaning none is under way, and the picked points wait in the track slots. Width,
 * height and length dimensions meet in linearStep, leaders borrow steps from the lines and circles
 * tools, and the wave-and-leaf mark is built here point by point.
 */
#include "tools/dimensions_tool.h"

#include "common/colorref.h"
#include "common/vb_numeric.h"
#include "editing/canvas_input.h"
#include "editing/commit.h"
#include "editing/copy_array.h"
#include "editing/editing_state.h"
#include "editing/offered_sub_tools.h"
#include "editing/picking.h"
#include "editing/selection.h"
#include "editing/setup_helpers.h"
#include "editing/snap_points.h"
#include "editing/tool_palette.h"
#include "editing/typed_values.h"
#include "model/geometry.h"
#include "paint/painter.h"
#include "tools/circles_tool.h"
#include "tools/lines_tool.h"
#include "tools/tool_marks.h"

#include <cmath>
#include <cstdlib>

namespace {

constexpr int kPlacingSymbol = 10;          // DragPhase while a placed symbol is being dragged
constexpr int kMinMeasure = 50;       // shorter measures are not dimensioned
constexpr int kMinLeader = 49;        // a leader must run further than this in x or y
constexpr int kMinArcArrowRadius = 400;
constexpr double kStraighten = 0.13;  // a leader this close to an axis is made parallel to it
const QString kDistanceTitle = QStringLiteral("请确定标注与选择的元素距离!");
const QString kSymbolFolder = QStringLiteral("标注/其他标注/");

// Runs f with SubTool set to the sub-tool of another group whose steps the leader borrows.
template <class F>
void asSubTool(EditorContext& cx, int subTool, F f) {
    // A change f makes to SubTool is overwritten on return, so f must finish its work before it
    // comes back.
    const int kept = cx.ed.SubTool;
    cx.ed.SubTool = subTool;
    f();
    cx.ed.SubTool = kept;
}

// The set-up stores 6 or 7 for a straight leader and 76 or 77 for an arc, so 70 separates the two.
bool arcArrows(const DimensionsState& ds) { return ds.arrowStyle >= 70; }

enum class Measure { Width, Height, Length };

// The step sub-tools 1 and 2 share: the distance from the measured points, then the
// template stretched to the measure.
void linearStep(EditorContext& cx, DimensionsState& ds, Measure kind, double value) {
    EditingState& ed = cx.ed;
    static const QString words[] = {QStringLiteral("宽"), QStringLiteral("高"), QStringLiteral("长")};
    // Record 1 must exist; both click handlers return early when PlaceBuffer is empty.
    ed.PlaceBuffer[1].AuxValue = words[int(kind)];
    const std::optional<QString> answer =
        cx.prompts.inputText(QStringLiteral("距离为-时,为选择左边或下方\n距离:"), kDistanceTitle, ds.InputDefaults4);
    // Cancelling and leaving the answer blank are treated alike: nothing is built, and the default
    // goes back to 5 whatever was typed before.
    if (!answer || answer->trimmed().isEmpty()) {
        ed.DragPhase = 0;
        ds.InputDefaults4 = QStringLiteral("5");
        // The marks of the measured points go with the dimension.
        RedrawCanvas(cx);
        return;
    }
    ds.InputDefaults4 = *answer;
    // With a DrawingScale of 1, an answer of 5 gives an offset of 500. The sign chooses the side
    // in the cases below, and 0 counts as positive.
    const int offset = roundToLong(cx.view.DrawingScale * 100 * Val(*answer));
    const WorldPoint lt = ed.track(DimensionSlot::MeasuredFrom), rb = ed.track(DimensionSlot::MeasuredTo);
    double angle = 0;
    int length = 0;
    switch (kind) {
    case Measure::Width:
        length = roundToLong(value);
        // A negative offset starts at the opposite corner and turns half a circle, so the same
        // span is measured from its other end. For Left 0 and Right 800, the length 800 runs from
        // 0 at angle 0, or from 800 at kPi.
        ed.track(DimensionSlot::Anchor) = offset >= 0 ? lt : rb;
        angle = offset >= 0 ? 0 : kPi;
        break;
    case Measure::Height:
        length = roundToLong(value);
        // Height follows the same rule on the upright edges: the anchor is right and top for a
        // positive offset, left and bottom for a negative one, with the angles again half a turn
        // apart.
        ed.track(DimensionSlot::Anchor) = offset >= 0 ? WorldPoint{rb.X, lt.Y} : WorldPoint{lt.X, rb.Y};
        angle = offset >= 0 ? kThreeHalfPi : kHalfPi;
        break;
    case Measure::Length:
        length = roundToLong(value);
        angle = DirectionAngle(lt, rb);
        ed.track(DimensionSlot::Anchor) = offset >= 0 ? lt : rb;
        // DirectionAngle runs from the first point to the second, so a start at the second needs
        // the half turn to face the first.
        if (offset < 0) angle += kPi;
        break;
    }
    BuildLinearDimension(cx, ds, angle, offset, length);
    ed.DragPhase = 0;
}

void widthOrHeightClick(EditorContext& cx, DimensionsState& ds) {
    EditingState& ed = cx.ed;
    if (ed.PlaceBuffer.Count < 1) return;
    // A band already under way is closed to make the selection; otherwise this click picks the
    // element under the cursor by itself.
    if (ed.DragPhase != 0) {
        EndSelectBand(cx);
    } else {
        ed.track(TrackSlot::End) = ed.track(TrackSlot::Cursor);
        PickAtCursor(cx, CursorPickMode::Ordinary);
    }
    // An empty pick, or one whose first element is an AnnotationHead, is not measured, and the
    // next click starts afresh.
    if (ed.Selection.Count < 1 || ed.Selection[1].Kind == ElementKind::AnnotationHead) {
        ed.DragPhase = 0;
        return;
    }
    ComputeSelectionBox(cx, 1);
    const bool width = cx.prompts.ask(QStringLiteral("选择水平标注(Y),垂直标注(N)"), QStringLiteral("选择水平标注或是垂直标注!"),
                                      AskButtons::YesNo, Icon::Question) == Answer::Yes;
    const BoxRect b = ed.Boxes[1];
    ed.track(DimensionSlot::MeasuredFrom) = {b.Left, b.Top};
    ed.track(DimensionSlot::MeasuredTo) = {b.Right, b.Bottom};
    // Subtracting as doubles keeps far-apart coordinates from overflowing, and the absolute value
    // makes the order of the edges irrelevant.
    const double value = width ? std::abs(double(b.Right) - b.Left) : std::abs(double(b.Top) - b.Bottom);
    if (value < kMinMeasure) {
        ed.DragPhase = 0;
        return;
    }
    linearStep(cx, ds, width ? Measure::Width : Measure::Height, value);
}

void lengthClick(EditorContext& cx, DimensionsState& ds) {
    EditingState& ed = cx.ed;
    if (ed.PlaceBuffer.Count < 1) return;
    const WorldPoint p = Snapped(cx) ? SnappedPoint(cx) : ed.track(TrackSlot::Cursor);
    if (ed.DragPhase == 0) {
        ed.track(DimensionSlot::MeasuredFrom) = p;
        ed.DragPhase = 1;
        MarkDot(cx, p, NamedColor::Red);
        return;
    }
    ed.track(DimensionSlot::MeasuredTo) = p;
    // Cleared before the length test, so the next click is a first point again even when this pair
    // turns out too short.
    ed.DragPhase = 0;
    MarkDot(cx, p, NamedColor::Red);
    const double d = PointDistance(ed.track(DimensionSlot::MeasuredFrom), ed.track(DimensionSlot::MeasuredTo));
    if (d < kMinMeasure) {
        // This exit makes no redraw, so the two red dots are marked over in white instead.
        MarkDot(cx, ed.track(DimensionSlot::MeasuredFrom), NamedColor::White);
        MarkDot(cx, ed.track(DimensionSlot::MeasuredTo), NamedColor::White);
        return;
    }
    linearStep(cx, ds, Measure::Length, d);
}

// --- sub-tool 5, leaders --------------------------------------------------------------------

void straightLeaderRelease(EditorContext& cx, DimensionsState& ds) {
    EditingState& ed = cx.ed;
    const WorldPoint start = ed.track(TrackSlot::SnapStart);
    ed.track(DimensionSlot::LeaderStart) = start;
    WorldPoint end = ed.track(TrackSlot::Cursor);
    // A snap back onto the start is ignored, as it would shrink the leader to nothing; the cursor
    // position stands instead.
    if (Snapped(cx) && SnappedPoint(cx) != start) end = SnappedPoint(cx);
    const double dx = std::abs(double(end.X) - start.X), dy = std::abs(double(end.Y) - start.Y);
    // A run of 100 across and 1000 up passes the test, as 100 is below 130, and becomes vertical.
    // At most one of the two tests can hold, so the end never collapses onto the start here.
    if (dx < kStraighten * dy) end.X = start.X;
    if (dy < kStraighten * dx) end.Y = start.Y;
    ed.track(DimensionSlot::LeaderEnd) = end;
    // The band must be erased before its state is reset, because the state describes what is on
    // the canvas.
    EraseBand(cx, ds.band);
    ds.band = LinesState{};
    // Each axis is tested separately, not the length: 30 by 45 is dropped although it is about 54
    // long.
    if (std::abs(double(end.X) - start.X) > kMinLeader || std::abs(double(end.Y) - start.Y) > kMinLeader) {
        MakeLeaderLine(cx, ds, end, start, ds.arrowStyle);
        // Read after MakeLeaderLine, which receives ds and so may change leaderMode. The saved end
        // is where leaderMove starts the band of the next segment in a single-arrow chain.
        if (!ds.leaderMode) ds.leader.SavedHandles[8] = end;
        AppendDimensionGroup(cx);
    } else {
        ed.DragPhase = 0;
        RedrawCanvas(cx);
    }
}

void leaderClick(EditorContext& cx, DimensionsState& ds) {
    EditingState& ed = cx.ed;
    if (!arcArrows(ds)) {
        if (ed.DragPhase == 0) {
            // A click on a snap point starts the leader there, as the line tool does.
            asSubTool(cx, 0, [&] { LinesToolClick(cx, ds.leader, ds.band); });
            return;
        }
        straightLeaderRelease(cx, ds);
        return;
    }
    if (ed.DragPhase == 0) {
        // An arc leader can start at a snap point only; a click elsewhere leaves DragPhase at 0.
        if (!Snapped(cx)) return;
        ed.track(TrackSlot::Press) = SnappedPoint(cx);
        ed.SnapTakenIndex = ed.SnappedIndex;
        ed.track(TrackSlot::SnapStart) = ed.track(TrackSlot::Press);
        ed.SnapStartPending = true;
        ArcToolMove(cx, ds.arc);
        return;
    }
    if (ed.DragPhase == 1) {
        // The press point is copied before ArcBandClick runs, since MakeArcArrows needs it at the
        // last click to tell the arc's ends apart.
        ed.track(DimensionSlot::ArcLeaderStart) = ed.track(TrackSlot::Press);
        ArcBandClick(cx, ds.arc);
        return;
    }
    ElementRecord& w = cx.doc.WorkElement;
    EraseArcGhost(cx, ds.arc);
    // The point count is tested first so that Points[0] and Points[1] exist when they are read. An
    // arc whose first two points lie less than 400 apart in x is dropped.
    if (w.PointCount() < 4 || std::abs(double(w.Points[1].X) - w.Points[0].X) < kMinArcArrowRadius) {
        ed.DragPhase = 0;
        RedrawCanvas(cx);
        return;
    }
    w.Box = ComputeElementBox(w, cx.doc.SheetExtent);
    MakeArcArrows(cx, w, ed.track(DimensionSlot::ArcLeaderStart), ds.arrowStyle);
    AppendDimensionGroup(cx);
}

void leaderMove(EditorContext& cx, DimensionsState& ds) {
    if (arcArrows(ds)) return ArcToolMove(cx, ds.arc);
    // A single-arrow chain goes on from where its last segment ended.
    if (ds.arrowStyle == 6 && !ds.leaderMode) ds.band.bandFrom = ds.leader.SavedHandles[8];
    else ds.band.bandFrom.reset();
    // Moves run as sub-tool 2 of the lines tool, while the starting click in leaderClick runs as
    // sub-tool 0.
    asSubTool(cx, 2, [&] { LinesToolMove(cx, ds.leader, ds.band); });
}

// --- sub-tool 7, the wave-and-leaf mark -----------------------------------------------------

WorldPoint offsetBy(WorldPoint p, double dx, double dy) { return {roundToLong(p.X + dx), roundToLong(p.Y + dy)}; }

// Takes two clicks. The first stores the start; the second lays the wave and the leaf out flat
// from that start, turns both to the clicked direction and adds them to the page.
void waveAndLeafClick(EditorContext& cx) {
    EditingState& ed = cx.ed;
    const WorldPoint p = Snapped(cx) ? SnappedPoint(cx) : ed.track(TrackSlot::Cursor);
    if (ed.DragPhase == 0) {
        ed.DragPhase = 1;
        ed.track(DimensionSlot::WaveStart) = p;
        MarkDot(cx, p, NamedColor::Red);
        return;
    }
    const WorldPoint S = ed.track(DimensionSlot::WaveStart);
    ed.DragPhase = 0;
    MarkDot(cx, S, NamedColor::White);
    // The mark is given up only when both axes stay within 49; by now DragPhase is 0 and the start
    // dot is marked white.
    if (std::abs(double(p.X) - S.X) <= kMinLeader && std::abs(double(p.Y) - S.Y) <= kMinLeader) return;
    const WorldPoint E = p;
    ed.track(DimensionSlot::WaveEnd) = E;
    const double L = PointDistance(S, E), a = DirectionAngle(S, E);
    const WorldPoint M = offsetBy(S, L / 2, 0);
    ed.track(DimensionSlot::WaveMiddle) = M;
    const ElementRecord& w = cx.doc.WorkElement;
    ElementRecord wave;
    wave.Kind = ElementKind::Curve;
    wave.FillStyle = FillStyleCode::Transparent;
    wave.LineStyle = 0;
    wave.LineWidth = 1;
    // With S at 0,0 and L 800, the curve runs from 0 to M at 400, with its inner points at
    // 100,-100 and 300,-100.
    wave.Points = {S, S, offsetBy(S, L / 8, -L / 8), offsetBy(S, 3 * L / 8, -L / 8), M};
    ElementRecord leaf;
    leaf.Kind = ElementKind::Ellipse;
    leaf.FillStyle = FillStyleCode::UpwardDiagonal;
    // For the same L of 800 the leaf fills the second half, from 400 to 800, and reaches 100 to
    // either side of the axis.
    leaf.Points = {M, M, offsetBy(M, L / 8, -L / 8), offsetBy(M, 3 * L / 8, -L / 8), offsetBy(M, L / 2, 0),
                   offsetBy(M, 3 * L / 8, L / 8), offsetBy(M, L / 8, L / 8), M};
    for (ElementRecord* r : {&wave, &leaf}) {
        r->LineColor = w.LineColor;
        r->FillColor = w.FillColor;
        // Both shapes turn about S, which keeps them joined. The box is computed afterwards
        // because it must fit the turned points.
        RotatePoints(*r, S, 0, r->PointCount(), a);
        r->Box = ComputeElementBox(*r, cx.doc.SheetExtent);
    }
    // AddElementToPage works on the document, so each shape passes through WorkElement in turn.
    // The copy brings the user's element back afterwards.
    const ElementRecord kept = cx.doc.WorkElement;
    for (const ElementRecord* r : {&wave, &leaf}) {
        cx.doc.WorkElement = *r;
        AddElementToPage(cx.doc);
    }
    cx.doc.WorkElement = kept;
    ed.PlaceBuffer.clear();
    ClearSelection(ed);
    RedrawCanvas(cx);
}

}  // namespace

void bbz_7(EditorContext& cx, DimensionsState& ds) {
    EditingState& ed = cx.ed;
    EditorPanels& p = cx.panels;
    const int s = ed.SubTool;
    // Preview state from the previous sub-tool is dropped first, so no later move tries to erase
    // something that belonged to it.
    ds.segmentShown = false;
    ds.band = LinesState{};
    ds.arc.shown.clear();
    ds.arc.handleShown = false;
    if (s <= 2) {
        const QString folder = s == 0 ? kSymbolFolder : kLengthFolder;
        ed.PlaceBuffer.clear();
        // The library panel opens on the folder's first template, which goes into PlaceBuffer.
        cx.services.openAnnotationLibrary(s);
        // PlaceBuffer was cleared above, so a count of 0 means the library panel put nothing in,
        // and the template is fetched directly.
        if (ed.PlaceBuffer.Count < 1) ed.PlaceBuffer = cx.library.annotationTemplate(folder, QString());
    } else if (s == 5) {
        // The flag is used up here: the first leader skips both questions, and later set-ups ask
        // them.
        if (ds.defaultArrowPending) {
            ds.defaultArrowPending = false;
            ds.arrowStyle = 6;
        } else {
            ds.arrowStyle = cx.prompts.ask(QStringLiteral("选择单箭头(Y),选择双箭头(N)"), QStringLiteral("选择单箭头或是双箭头!"),
                                           AskButtons::YesNo, Icon::Question) == Answer::Yes ? 6 : 7;
            if (cx.prompts.ask(QStringLiteral("选择直线箭头(Y),选择圆弧箭头(N)"), QStringLiteral("选择直线箭头或是圆弧箭头!"),
                               AskButtons::YesNo, Icon::Question) == Answer::No) {
                // Arc styles become 76 or 77, which arcArrows recognises by the 70.
                ds.arrowStyle += 70;
                p.shzp[PanelId::Coordinates] = false;
            }
        }
        ds.leaderMode = true;
    } else if (s == 6) {
        palette::halfHeightTemplatePanel(cx);
        p.Library.Label6[0].Caption = QStringLiteral("定义标注类型");
        p.Library.Label6[1].Caption = QStringLiteral("标注名称");
        palette::listTemplateFolders(cx, QStringLiteral("标注/"));
    }
}

void DimensionsToolMove(EditorContext& cx, DimensionsState& ds) {
    EditingState& ed = cx.ed;
    switch (ed.SubTool) {
    case 0:
        if (ed.DragPhase == 2) DragSelectBand(cx);
        break;
    case 1:
    case 6: TrackSelectBand(cx); break;
    case 3: RadiusDimensionMove(cx, ds); break;
    case 5: leaderMove(cx, ds); break;
    default: break;
    }
}

void DimensionsToolClick(EditorContext& cx, DimensionsState& ds) {
    EditingState& ed = cx.ed;
    const int s = ed.SubTool;
    // While a placed symbol is being dragged, clicks must not start a new copy or measurement.
    if (s <= 2 && ed.DragPhase == kPlacingSymbol) return;
    switch (s) {
    case 0: PlaceBufferCopy(cx); break;
    case 1: widthOrHeightClick(cx, ds); break;
    case 2: lengthClick(cx, ds); break;
    case 3: RadiusDimensionClick(cx, ds); break;
    case 4: AngleDimensionClick(cx, ds); break;
    case 5: leaderClick(cx, ds); break;
    case 7: waveAndLeafClick(cx); break;
    default: break;
    }
}

namespace {

void dimensionsFinish(EditorContext& cx, DimensionsState& ds) {
    // A finished leader leaves the tool ready for the next one.
    if (cx.ed.SubTool == 5) ds.leaderMode = true;
}

}  // namespace

namespace {

// Typed coordinates: a dimension between two points, a leader from its point to its text.
void dimension(TypedValues& o) {
    EditingState& ed = o.ed();
    ed.track(DimensionSlot::MeasuredFrom) = TypedPoint(o.abs(0), o.abs(4));
    ed.track(DimensionSlot::MeasuredTo) = TypedPoint(o.abs(1), o.abs(5));
    // A phase other than 0 makes lengthClick take a click as the second point, so the typed first
    // point is kept.
    ed.DragPhase = 2;
    TypedToolClick(o.cx);
    ed.DragPhase = 0;
}

void leader(TypedValues& o) {
    EditingState& ed = o.ed();
    ed.track(TrackSlot::SnapStart) = TypedPoint(o.abs(0), o.abs(4));
    ed.track(TrackSlot::Cursor) = TypedPoint(o.abs(1), o.abs(5));
    // Leaves before DragPhase changes, so a pair closer than 50 starts no leader.
    if (PointDistance(ed.track(TrackSlot::SnapStart), ed.track(TrackSlot::Cursor)) < 50) return;
    // Phase 1 takes leaderClick past its starting step: a straight leader is then finished from
    // SnapStart and Cursor.
    ed.DragPhase = 1;
    ed.SnapStartPending = false;
    TypedToolClick(o.cx);
}

}  // namespace

ToolGroupHandlers DimensionsToolGroup(DimensionsState& ds) {
    ToolGroupHandlers h;
    // The handlers hold ds by reference, so it must outlive the ToolGroupHandlers returned here.
    h.setUp = [&ds](EditorContext& c) { bbz_7(c, ds); };
    h.press = [](EditorContext& c) {
        const EditingState& ed = c.ed;
        // A placed symbol is dragged from its frame.
        if (ed.SubTool == 0 && ed.DragPhase == 1 && ed.PlaceBuffer.Count > 1) StartPlacementDrag(c);
        return true;
    };
    h.move = [&ds](EditorContext& c) {
        // The band is resumed before the sub-tool sees the move, so that the sub-tool works with
        // the updated state.
        ResumeBandAtSnapStart(c);
        DimensionsToolMove(c, ds);
    };
    h.click = [&ds](EditorContext& c) { DimensionsToolClick(c, ds); };
    h.finish = [&ds](EditorContext& c) { dimensionsFinish(c, ds); };
    ShowCanvasAfterHandlers(h);
    // The leader's right press (the end of a chain) reaches the tool too.
    h.takesPress = [](const EditorContext& c, int button, int shift) {
        return shift == ShiftCode::None && button == MouseButtonCode::Right && c.ed.SubTool == 5;
    };
    h.subTools[2].typed = dimension;
    h.subTools[5].typed = leader;
    // The group starts on the leader, with the default arrow for its first leader.
    h.chooseDefault = [&ds](EditorContext& c) {
        if (c.panels.SelectedSubToolButton == 5 || !SubToolOffered(c, 5)) return;
        // Raised before sub-tool 5 is selected, because bbz_7 reads and clears it when that
        // sub-tool is set up.
        ds.defaultArrowPending = true;
        SelectSubToolButton(c, 5);
        c.ed.SubTool = 5;
    };
    return h;
}
