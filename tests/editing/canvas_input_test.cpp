// Invariant: the canvas handlers snap the cursor to the step grid as the events demand,
// reach the tool groups only through the dispatch filter, and survive a fault inside a
// tool with the error box, a repaint and the command reset.
#include "editing/canvas_input.h"
#include "editing/commit.h"
#include "editing/edit_undo.h"
#include "editing/editing_state.h"
#include "editing/select_group.h"
#include "editing/selection.h"
#include "editing_fixture.h"

#include <QDir>

#include <map>

namespace {

// Feeds mouse events to the canvas handlers and checks what they leave in the editing state, the
// canvas, the prompts and the recorded services. The fixture fills the press, move and click of
// each tool group with counters, so a test can see whether an event got past the dispatch filter
// without running a real tool. Tests then lay predicates, throwing handlers or the real select
// group over these stubs. The handlers share one context, where one event can leave a point, a
// phase or pan mode for the next, so the order of calls within a test matters.
struct CanvasInputTest : EditorFixture {
    std::map<std::string, int> calls;
    CanvasInputTest() {
        for (int g = 0; g < ToolGroupId::Count; ++g) {
            cx.groups[std::size_t(g)].press = [this](EditorContext&) {
                ++calls["press"];
                return true;
            };
            cx.groups[std::size_t(g)].move = [this](EditorContext&) { ++calls["move"]; };
            cx.groups[std::size_t(g)].click = [this](EditorContext&) { ++calls["click"]; };
        }
    }
};

TEST(StepGrid, RoundsHalvesToEven) {
    // 250 / 100 is 2.5 and goes to 2, while 3.5 goes to 4: a half takes the even multiple, on the
    // negative side too (-2.5 gives -200).
    EXPECT_EQ(SnapToStep({250, 350}, 100), (WorldPoint{200, 400}));
    EXPECT_EQ(SnapToStep({-250, 149}, 100), (WorldPoint{-200, 100}));
    EXPECT_EQ(SnapToStep({1234, 5678}, 10), (WorldPoint{1230, 5680}));
    EXPECT_EQ(SnapToStep({1234, 5678}, 0), (WorldPoint{1234, 5678})) << "no grid without a step";
}

TEST_F(CanvasInputTest, PressAndReleaseSnapOnlyAboveStepTenMovesAlways) {
    // Ten is the edge case: a press or release snaps only when the step is larger, while a move
    // snaps already at 10. The press therefore just rounds 1234.4 to the whole unit 1234.
    ed.StepSize = 10;
    Pic1_MouseDown(cx, 1, 0, 1234.4, 5678);
    EXPECT_EQ(ed.TrackPoints[0], (WorldPoint{1234, 5678}));
    Pic1_MouseMove(cx, 1, 0, 1234, 5678);
    EXPECT_EQ(ed.TrackPoints[0], (WorldPoint{1230, 5680}));
    // The release writes its own point over the snapped one left by the move, so 1230 becomes 1234
    // again.
    Pic1_MouseUp(cx, 1, 0, 1234, 5678);
    EXPECT_EQ(ed.TrackPoints[0], (WorldPoint{1234, 5678}));
    ed.StepSize = 100;
    Pic1_MouseUp(cx, 1, 0, 250, 350);
    EXPECT_EQ(ed.TrackPoints[0], (WorldPoint{200, 400}));
}

TEST_F(CanvasInputTest, PlainLeftReachesEveryGroupAndAGroupSaysWhatElseItTakes) {
    // Group 7 takes a plain right press; group 10 takes every click of its sub-tool 2.
    cx.groups[7].takesPress = [](const EditorContext& c, int b, int s) { return s == 0 && b == 2 && c.ed.SubTool == 5; };
    cx.groups[10].takesClick = [](const EditorContext& c, int, int) { return c.ed.SubTool == 2; };
    const std::pair<int, int> tools[] = {{0, 0}, {2, 1}, {7, 5}, {7, 4}, {10, 2}, {10, 5}};
    // 6 tools x 3 buttons x 6 shift values give 108 combinations. The pairs 7,4 and 10,5 are the
    // counter-examples: the same groups with a sub-tool their predicate turns down, where a plain
    // left button must still pass.
    for (const auto& [g, s] : tools)
        for (int button : {1, 2, 4})
            for (int shift : {0, 1, 2, 3, 4, 6}) {
                // For presses and clicks the group's predicate adds to the plain left button and
                // does not replace it: 7,5 takes button 1 as well as button 2.
                const bool press = shift == 0 && (button == 1 || (button == 2 && g == 7 && s == 5));
                const bool click = (g == 10 && s == 2) || (shift == 0 && button == 1);
                // A fresh state per combination keeps the phase, track points or pan mode of one
                // round from deciding the next.
                ed = EditingState{};
                ed.ToolGroup = g;
                ed.SubTool = s;
                EXPECT_EQ(PressIsDispatched(cx, button, shift), press) << g << "," << s << " b" << button << " s" << shift;
                EXPECT_EQ(ClickIsDispatched(cx, button, shift), click) << g << "," << s << " b" << button << " s" << shift;
                calls.clear();
                Pic1_MouseDown(cx, button, shift, 1000, 1000);
                ed.PanMode = 0;
                Pic1_MouseUp(cx, button, shift, 1000, 1000);
                EXPECT_EQ(calls["press"], press ? 1 : 0) << g << "," << s << " b" << button << " s" << shift;
                EXPECT_EQ(calls["click"], click ? 1 : 0) << g << "," << s << " b" << button << " s" << shift;
            }
}

TEST_F(CanvasInputTest, MovesAreDispatchedOnlyWithAButtonHeldOutsidePanModeUnlessTheGroupSays) {
    cx.groups[11].takesMove = [](const EditorContext& c, int b) { return b == 2 && c.ed.SubTool == 6; };
    struct MoveCase {
        int pan, group, sub, button;
        bool want;
    };
    // The rows with group 2 show the default: left button held and pan mode off. The rows with
    // group 11 follow its predicate alone, so a left drag is refused there and a right drag passes
    // even with PanMode at 99.
    const MoveCase cases[] = {{0, 2, 1, 1, true},   {0, 2, 1, 0, false},  {99, 2, 1, 1, false}, {0, 2, 1, 2, false},
                              {0, 11, 1, 1, false}, {0, 11, 6, 2, true},  {99, 11, 6, 2, true}};
    for (const auto& c : cases) {
        ed.PanMode = c.pan;
        ed.ToolGroup = c.group;
        ed.SubTool = c.sub;
        EXPECT_EQ(MoveIsDispatched(cx, c.button), c.want) << c.group << "," << c.sub << " b" << c.button;
    }
    // The last row leaves PanMode at 99, which would hold back the moves that follow.
    ed = EditingState{};
    ed.ToolGroup = ToolGroupId::Lines;
    Pic1_MouseMove(cx, 0, 0, 500, 500);
    Pic1_MouseMove(cx, 1, 0, 600, 600);
    // The first move has no button held and is not counted; the second one is.
    EXPECT_EQ(calls["move"], 1);
    EXPECT_EQ(canvas.DrawMode, DrawModeCode::Invert);
    EXPECT_EQ(ed.BandFirstMove, 0);
}

TEST_F(CanvasInputTest, ErrorTrapShowsTheBoxRepaintsAndResetsTheCommand) {
    cx.groups[ToolGroupId::Lines].move = [](EditorContext&) { throw ToolError(6); };
    ed.ToolGroup = ToolGroupId::Lines;
    ed.SubTool = 1;
    ed.DragPhase = 1;
    ed.RestartArmed = -1;
    // Puts something on the canvas first, so that a white canvas afterwards proves the repaint.
    GhostBox(cx, {1000, 1000}, {5000, 5000});
    Pic1_MouseMove(cx, 1, 0, 2000, 2000);
    ASSERT_EQ(prompts.shown.size(), 1u);
    // The text is made of group, sub-tool, phase, the word for the event and the error number:
    // Lines is group 2, sub-tool 1, phase 1, a move, error 6. The phase is the one at the time of
    // the fault, so the text must be built before the reset to 0.
    EXPECT_EQ(prompts.shown[0].text, QStringLiteral("2,1, 1,移动,6"));
    EXPECT_EQ(prompts.shown[0].title, QString());
    EXPECT_EQ(ed.DragPhase, 0);
    EXPECT_TRUE(canvasIsWhite()) << "the page was repainted";

    // A standard exception carries no tool error number; an out_of_range is reported as 9.
    cx.groups[ToolGroupId::Lines].click = [](EditorContext&) { throw std::out_of_range("index"); };
    ed.DragPhase = 2;
    Pic1_MouseUp(cx, 1, 0, 2000, 2000);
    EXPECT_EQ(prompts.shown.back().text, QStringLiteral("2,1, 2,弹起,9"));
    EXPECT_EQ(ed.DragPhase, 0);
}

// Unlike a fault in a move or a release, one in a double click shows the box but leaves DragPhase
// as it was, here 4.
TEST_F(CanvasInputTest, DoubleClickFaultKeepsThePhase) {
    cx.groups[ToolGroupId::Select].finish = [](EditorContext&) { throw ToolError(11); };
    ed.ToolGroup = ToolGroupId::Select;
    ed.SubTool = 6;
    ed.DragPhase = 4;
    ed.Selection.append(line({0, 0}, {100, 100}));
    ed.Boxes[1] = {0, 100, 100, 0};
    // The double click is called without button or position, so the test supplies what a press
    // would have left: the left button and a point inside the selection's box.
    ed.PressButton = 1;
    ed.TrackPoints[0] = {50, 50};
    Pic1_DblClick(cx);
    ASSERT_FALSE(prompts.shown.empty());
    EXPECT_EQ(prompts.shown.back().text, QStringLiteral("0,6, 4,双击,11"));
    EXPECT_EQ(ed.DragPhase, 4);
    EXPECT_EQ(ErrorTrapText(3, 0, 0, CanvasEvent::Press, 13), QStringLiteral("3,0, 0,压下,13"));
}

TEST_F(CanvasInputTest, PointerGoesBackOnTheSnappedPointAfterAClick) {
    const std::vector<QPoint>& put = services.pointerMoves;
    ed.StepSize = 1000;
    Pic1_MouseUp(cx, 1, 0, 12400, 27600);
    ASSERT_EQ(put.size(), 1u);
    // x is 12000 / 100 = 120. The y pixel is not 280, because world y grows upwards while pixels
    // count downwards.
    EXPECT_EQ(put[0], QPoint(120, 120));   // (12000, 28000) on a 100-units-per-pixel view
    Pic1_MouseUp(cx, 2, 0, 12400, 27600);
    EXPECT_EQ(put.size(), 1u) << "an undispatched release leaves the pointer alone";
}

TEST_F(CanvasInputTest, ReadOutsFollowTheSnappedPoint) {
    // No button is held, so no tool sees this move, yet the read-outs still follow it. 12340 world
    // units show as 123.4, a hundred units to one shown unit.
    Pic1_MouseMove(cx, 0, 0, 12340, 5670);
    EXPECT_EQ(cx.panels.Status.Label5[0].Caption, QStringLiteral("x:123.4 y:56.7"));
    EXPECT_EQ(cx.panels.Status.Label2[0].Caption, QStringLiteral("X:123.4"));
    EXPECT_EQ(cx.panels.Status.Label2[1].Caption, QStringLiteral("Y:56.7"));
}

TEST_F(CanvasInputTest, ShiftCtrlLeftReleasePastesAndIsNotDispatched) {
    // A folder that does not exist keeps the paste from finding anything copied earlier, which
    // makes the message below certain.
    ts.AppDir = QDir::tempPath() + QStringLiteral("/no-such-zarn-folder");
    Pic1_MouseMove(cx, 0, 0, 3000, 4000);
    // Shift 3 is Shift (1) plus Ctrl (2). The left button alone would be dispatched as a click;
    // with both modifiers it pastes instead.
    Pic1_MouseUp(cx, 1, 3, 9000, 9000);
    EXPECT_EQ(ed.Label22, QStringLiteral("尚未复制，不能进行粘贴")) << "the paste ran, with nothing to paste";
    EXPECT_EQ(calls["click"], 0);
}

TEST(ZoomSteps, LadderOfTheRightClickGestures) {
    EXPECT_EQ(ZoomStepIn(20), 30);
    EXPECT_EQ(ZoomStepIn(1), 2);
    // No value means there is no further step in that direction, which differs from the 0 that
    // stepping out from 60 gives. 60 is off the ladder and steps in to 40.
    EXPECT_EQ(ZoomStepIn(40), std::nullopt);
    EXPECT_EQ(ZoomStepIn(60), 40);
    EXPECT_EQ(ZoomStepOut(20), 15);
    EXPECT_EQ(ZoomStepOut(1), std::nullopt);
    EXPECT_EQ(ZoomStepOut(60), 0) << "no entry: the combo text becomes empty";
}

TEST_F(CanvasInputTest, RightCtrlZoomsWithoutSelectionAndScalesInsideTheFrame) {
    view.ZoomFactor = 20;
    Pic1_MouseUp(cx, 2, 2, 5000, 5000);
    Pic1_MouseUp(cx, 2, 1, 5000, 5000);
    // Both steps start from 20, in to 30 and out to 15: the recorded zoom request does not change
    // ZoomFactor here.
    EXPECT_EQ(services.zooms, (std::vector<int>{30, 15}));
    const int at = add(line({1000, 1000}, {3000, 3000}));
    ed.Selection.append(doc.PageElements[at]);
    // Selected records are read from slot 1, so slot 0 is filler and the index is given twice.
    ed.SelectedIndexes = {at, at};
    // The box has to be computed before the release, which compares its point with the frame to
    // choose whether to scale.
    ComputeSelectionBox(cx, 0);
    Pic1_MouseUp(cx, 2, 2, 9000, 9000);
    EXPECT_EQ(doc.PageElements[at].Points[2], (WorldPoint{3000, 3000})) << "outside the frame: nothing scales";
    Pic1_MouseUp(cx, 2, 2, 2000, 2000);
    // The centre is (2000, 2000) and the end lies 1000 away from it on each axis: 2000 + 1000 x
    // 1.1 = 3100.
    EXPECT_EQ(doc.PageElements[at].Points[2], (WorldPoint{3100, 3100})) << "1.1 about the frame's centre";
    EXPECT_EQ(cx.FrameStyle(), FrameStyleCode::Corners);
}

// The scale written back to the page is one Ctrl+Z step: the undo puts the line back, and
// the line drawn before it is not taken instead.
TEST_F(CanvasInputTest, ScalingTheSelectionIsUndoneAsOneStep) {
    add(line({0, 0}, {500, 0}));
    const int at = add(line({1000, 1000}, {3000, 3000}));
    // A copy of the whole record, so the last check covers its other fields as well as its points.
    const ElementRecord before = doc.PageElements[at];
    ed.Selection.append(doc.PageElements[at]);
    ed.SelectedIndexes = {at, at};
    ComputeSelectionBox(cx, 0);
    Pic1_MouseUp(cx, 2, 2, 2000, 2000);
    ASSERT_EQ(doc.PageElements[at].Points[2], (WorldPoint{3100, 3100}));
    ASSERT_TRUE(UndoLastEdit(cx));
    // Still two records: the undo restored the scaled line in its place and took neither line off
    // the page.
    EXPECT_EQ(cx.pageCount(), 2);
    EXPECT_EQ(doc.PageElements[at], before);
}

TEST_F(CanvasInputTest, PressNearTheFrameSwitchesToMovingTheSelection) {
    // The counting stubs know nothing of frames; the switch to sub-tool 2 needs the real select
    // handlers.
    cx.groups[ToolGroupId::Select] = SelectToolGroup();
    ed.Selection.append(line({1000, 1000}, {3000, 3000}));
    ed.Boxes[1] = {1000, 3000, 3000, 1000};
    // The point lies 40 units outside the corner (3000, 1000) on both axes, so the frame is caught
    // with a margin and not only on its line.
    Pic1_MouseDown(cx, 1, 0, 3040, 960);
    EXPECT_EQ(ed.SubTool, 2);
    EXPECT_EQ(cx.FrameStyle(), FrameStyleCode::FrameOnly);
}

TEST_F(CanvasInputTest, PanModeSwallowsPressesAndMovesAndPansAtTheRelease) {
    // The middle button turns pan mode on, and the double click at the end turns it off.
    Pic1_MouseDown(cx, 4, 0, 0, 0);
    EXPECT_EQ(ed.PanMode, kPanModeOn);
    view.ZoomFactor = 1;
    Pic1_MouseDown(cx, 1, 0, 100, 100);
    Pic1_MouseMove(cx, 1, 0, 200, 200);
    Pic1_MouseUp(cx, 1, 0, 5000, 5000);
    EXPECT_EQ(calls["press"] + calls["move"] + calls["click"], 0);
    EXPECT_EQ(view.HScrollValue, 0) << "nothing moves at zoom 1";
    Pic1_DblClick(cx);
    EXPECT_EQ(ed.PanMode, 0);
}

TEST_F(CanvasInputTest, PanDragFollowsTheHandAtEveryRulerRatio) {
    doc.SheetExtent = 2 * kSheetSide;
    view.ZoomFactor = 2;
    // Starting at 150 of 300 steps leaves room both ways, so a value stopped at an end of the bar
    // cannot pass for a right one.
    view.HScrollValue = view.VScrollValue = 150;
    ed.PanMode = kPanModeOn;
    Pic1_MouseDown(cx, 1, 0, 50000, 50000);
    Pic1_MouseUp(cx, 1, 0, 50000 - 12200, 50000 + 12200);
    ASSERT_EQ(services.scrolls.size(), 1u) << "the window is asked to scroll once";
    // 150 + 30 = 180 on both bars. Dragging left and dragging up both raise the scroll value,
    // since the sheet follows the hand.
    EXPECT_EQ(services.scrolls[0], (std::pair{180, 180})) << "12200 units of a scroll range of 122000 are 30 of its 300 steps";
}

TEST_F(CanvasInputTest, LongMoveWhileNotArmedRestartsTheCommand) {
    ed.RestartArmed = 0;
    ed.TrackPoints[0] = {1000, 1000};
    // Five units from the last point is too little to restart the command. The next move, about a
    // hundred units on, sets the phase to 1 and arms the flag with -1, so that it is not restarted
    // again at once.
    Pic1_MouseMove(cx, 0, 0, 1005, 1000);
    EXPECT_EQ(ed.DragPhase, 0);
    Pic1_MouseMove(cx, 0, 0, 1100, 1000);
    EXPECT_EQ(ed.DragPhase, 1);
    EXPECT_EQ(ed.RestartArmed, -1);
}

}  // namespace

namespace {

// A press on a snap point while a command is half done keeps its step: the second point of
// a two-point command comes from that press's release. The coordinate boxes show the snap
// point only when the tool is idle.
TEST_F(CanvasInputTest, PressOnASnapPointKeepsTheRunningStep) {
    painter.SnapMode = 1;
    // Snap points count from 1: slot 0 is filler, SnapCount is 1 and the point that is hit reports
    // index 1. The press lands 50 and 20 units away from it.
    painter.SnapPoints = {WorldPoint{}, WorldPoint{10000, 10000}};
    painter.SnapCount = 1;
    ed.ToolGroup = ToolGroupId::Points;
    ed.SubTool = 3;
    ed.DragPhase = 1;
    Pic1_MouseDown(cx, MouseButtonCode::Left, 0, 10050, 9980);
    EXPECT_EQ(ed.SnappedIndex, 1);
    EXPECT_EQ(ed.DragPhase, 1);
    EXPECT_EQ(cx.panels.Coordinates.TEX[0].Caption, QStringLiteral("0")) << "the box keeps its start";
    ed.DragPhase = 0;
    Pic1_MouseDown(cx, MouseButtonCode::Left, 0, 10050, 9980);
    // 10000 world units are shown as 100. Box 0 takes the x and box 4 the y of the snap point, not
    // those of the press.
    EXPECT_EQ(cx.panels.Coordinates.TEX[0].Caption, QStringLiteral("100"));
    EXPECT_EQ(cx.panels.Coordinates.TEX[4].Caption, QStringLiteral("100"));
}

}  // namespace
