// Invariant: the canvas handlers snap the cursor to the step grid as the events demand,
// reach the tool groups only through the dispatch filter, and survive a fault inside a
// tool with the error box, a repaint and the command reset.
#include "editing/canvas_input.h"
#include "editing/commit.h"
#include "editing/selection.h"
#include "editing_fixture.h"

#include <map>

namespace {

struct CanvasInputTest : EditorFixture {
    std::map<std::string, int> calls;
    CanvasInputTest() {
        for (int g = 0; g < ToolGroupId::Count; ++g) {
            cx.groups[std::size_t(g)].press = [this](EditorContext&) { ++calls["press"]; };
            cx.groups[std::size_t(g)].move = [this](EditorContext&) { ++calls["move"]; };
            cx.groups[std::size_t(g)].click = [this](EditorContext&) { ++calls["click"]; };
        }
    }
};

TEST(StepGrid, RoundsHalvesToEven) {
    EXPECT_EQ(SnapToStep({250, 350}, 100), (WorldPoint{200, 400}));
    EXPECT_EQ(SnapToStep({-250, 149}, 100), (WorldPoint{-200, 100}));
    EXPECT_EQ(SnapToStep({1234, 5678}, 10), (WorldPoint{1230, 5680}));
    EXPECT_EQ(SnapToStep({1234, 5678}, 0), (WorldPoint{1234, 5678})) << "no grid without a step";
}

TEST_F(CanvasInputTest, PressAndReleaseSnapOnlyAboveStepTenMovesAlways) {
    ed.StepSize = 10;
    Pic1_MouseDown(cx, 1, 0, 1234.4, 5678);
    EXPECT_EQ(ed.TrackPoints[0], (WorldPoint{1234, 5678}));
    Pic1_MouseMove(cx, 1, 0, 1234, 5678);
    EXPECT_EQ(ed.TrackPoints[0], (WorldPoint{1230, 5680}));
    Pic1_MouseUp(cx, 1, 0, 1234, 5678);
    EXPECT_EQ(ed.TrackPoints[0], (WorldPoint{1234, 5678}));
    ed.StepSize = 100;
    Pic1_MouseUp(cx, 1, 0, 250, 350);
    EXPECT_EQ(ed.TrackPoints[0], (WorldPoint{200, 400}));
}

struct FilterCase {
    int group, sub, button, shift;
    bool press, click;
};

TEST_F(CanvasInputTest, DispatchFilterForEveryButtonAndModifier) {
    const std::pair<int, int> tools[] = {{0, 0}, {2, 1}, {7, 5}, {8, 5}, {10, 2}, {10, 5}, {11, 6}, {11, 1}};
    for (const auto& [g, s] : tools)
        for (int button : {1, 2, 4})
            for (int shift : {0, 1, 2, 3, 4, 6}) {
                const bool press = shift == 0 && (button == 1 || (button == 2 && ((g == 11 && s == 6) || (g == 7 && s == 5))));
                const bool click = (g == 10 && (s == 2 || s == 5)) || (shift == 0 && button == 1) ||
                                   (shift == 0 && button == 2 && g == 11 && s == 6) ||
                                   (button == 1 && shift == 2 && g == 8 && s == 5);
                EXPECT_EQ(PressIsDispatched(g, s, button, shift), press) << g << "," << s << " b" << button << " s" << shift;
                EXPECT_EQ(ClickIsDispatched(g, s, button, shift), click) << g << "," << s << " b" << button << " s" << shift;
                ed = EditingState{};
                ed.ToolGroup = g;
                ed.SubTool = s;
                calls.clear();
                Pic1_MouseDown(cx, button, shift, 1000, 1000);
                ed.PanMode = 0;
                Pic1_MouseUp(cx, button, shift, 1000, 1000);
                EXPECT_EQ(calls["press"], press ? 1 : 0) << g << "," << s << " b" << button << " s" << shift;
                EXPECT_EQ(calls["click"], click ? 1 : 0) << g << "," << s << " b" << button << " s" << shift;
            }
}

TEST_F(CanvasInputTest, MovesAreDispatchedOnlyWithAButtonHeldOutsidePanMode) {
    struct MoveCase {
        int pan, group, sub, button;
        bool ticked, want;
    };
    const MoveCase cases[] = {{0, 2, 1, 1, false, true},   {0, 2, 1, 0, false, false}, {99, 2, 1, 1, false, false},
                              {0, 2, 1, 2, false, false},  {0, 11, 1, 1, false, false}, {0, 11, 1, 1, true, true},
                              {0, 11, 2, 1, false, false}, {0, 11, 6, 2, false, true},  {99, 11, 6, 2, false, true},
                              {0, 11, 3, 1, false, true}};
    for (const auto& c : cases) EXPECT_EQ(MoveIsDispatched(c.pan, c.group, c.sub, c.button, c.ticked), c.want) << c.group << "," << c.sub;
    ed.ToolGroup = ToolGroupId::Lines;
    Pic1_MouseMove(cx, 0, 0, 500, 500);
    Pic1_MouseMove(cx, 1, 0, 600, 600);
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
    GhostBox(cx, {1000, 1000}, {5000, 5000});
    Pic1_MouseMove(cx, 1, 0, 2000, 2000);
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].text, QStringLiteral("2,1, 1,移动,6"));
    EXPECT_EQ(prompts.shown[0].title, QString());
    EXPECT_EQ(ed.DragPhase, 0);
    EXPECT_TRUE(canvasIsWhite()) << "the page was repainted";

    cx.groups[ToolGroupId::Lines].click = [](EditorContext&) { throw std::out_of_range("index"); };
    ed.DragPhase = 2;
    Pic1_MouseUp(cx, 1, 0, 2000, 2000);
    EXPECT_EQ(prompts.shown.back().text, QStringLiteral("2,1, 2,弹起,9"));
    EXPECT_EQ(ed.DragPhase, 0);
}

TEST_F(CanvasInputTest, DoubleClickFaultKeepsThePhase) {
    cx.hooks.rotateSelection = [](double, WorldPoint) { throw ToolError(11); };
    ed.ToolGroup = ToolGroupId::Select;
    ed.SubTool = 6;
    ed.DragPhase = 4;
    ed.Selection.append(line({0, 0}, {100, 100}));
    ed.Boxes[1] = {0, 100, 100, 0};
    ed.PressButton = 1;
    ed.TrackPoints[0] = {50, 50};
    Pic1_DblClick(cx);
    ASSERT_FALSE(prompts.shown.empty());
    EXPECT_EQ(prompts.shown.back().text, QStringLiteral("0,6, 4,双击,11"));
    EXPECT_EQ(ed.DragPhase, 4);
    EXPECT_EQ(ErrorTrapText(3, 0, 0, CanvasEvent::Press, 13), QStringLiteral("3,0, 0,压下,13"));
}

TEST_F(CanvasInputTest, PointerGoesBackOnTheSnappedPointAfterAClick) {
    std::vector<QPoint> put;
    cx.hooks.putPointer = [&](QPoint p) { put.push_back(p); };
    ed.StepSize = 1000;
    Pic1_MouseUp(cx, 1, 0, 12400, 27600);
    ASSERT_EQ(put.size(), 1u);
    EXPECT_EQ(put[0], QPoint(120, 120));   // (12000, 28000) on a 100-units-per-pixel view
    Pic1_MouseUp(cx, 2, 0, 12400, 27600);
    EXPECT_EQ(put.size(), 1u) << "an undispatched release leaves the pointer alone";
}

TEST_F(CanvasInputTest, ReadOutsFollowTheSnappedPoint) {
    Pic1_MouseMove(cx, 0, 0, 12340, 5670);
    EXPECT_EQ(ed.CursorLabel, QStringLiteral("x:123.4 y:56.7"));
    EXPECT_EQ(cx.panels.captions[QStringLiteral("Label2(0)")], QStringLiteral("X:123.4"));
    EXPECT_EQ(cx.panels.captions[QStringLiteral("Label2(1)")], QStringLiteral("Y:56.7"));
}

TEST_F(CanvasInputTest, ShiftCtrlLeftReleasePastesAndIsNotDispatched) {
    WorldPoint pasted{-1, -1};
    cx.hooks.pasteElements = [&](WorldPoint p) { pasted = p; };
    Pic1_MouseMove(cx, 0, 0, 3000, 4000);
    Pic1_MouseUp(cx, 1, 3, 9000, 9000);
    EXPECT_EQ(pasted, (WorldPoint{3000, 4000}));
    EXPECT_EQ(calls["click"], 0);
}

TEST(ZoomSteps, LadderOfTheRightClickGestures) {
    EXPECT_EQ(ZoomStepIn(20), 30);
    EXPECT_EQ(ZoomStepIn(1), 2);
    EXPECT_EQ(ZoomStepIn(40), std::nullopt);
    EXPECT_EQ(ZoomStepIn(60), 40);
    EXPECT_EQ(ZoomStepOut(20), 15);
    EXPECT_EQ(ZoomStepOut(1), std::nullopt);
    EXPECT_EQ(ZoomStepOut(60), 0) << "no entry: the combo text becomes empty";
}

TEST_F(CanvasInputTest, RightCtrlZoomsWithoutSelectionAndScalesInsideTheFrame) {
    std::vector<int> zooms;
    double factor = 0;
    cx.hooks.setZoom = [&](int z) { zooms.push_back(z); };
    cx.hooks.scaleSelection = [&](double f, WorldPoint) { factor = f; };
    view.ZoomFactor = 20;
    Pic1_MouseUp(cx, 2, 2, 5000, 5000);
    Pic1_MouseUp(cx, 2, 1, 5000, 5000);
    EXPECT_EQ(zooms, (std::vector<int>{30, 15}));
    ed.Selection.append(line({1000, 1000}, {3000, 3000}));
    ed.Boxes[1] = {1000, 3000, 3000, 1000};
    Pic1_MouseUp(cx, 2, 2, 9000, 9000);
    EXPECT_EQ(factor, 0);
    Pic1_MouseUp(cx, 2, 2, 2000, 2000);
    EXPECT_DOUBLE_EQ(factor, 1.1);
    EXPECT_EQ(cx.FrameStyle(), FrameStyleCode::Corners);
}

TEST_F(CanvasInputTest, PressNearTheFrameSwitchesToMovingTheSelection) {
    ed.Selection.append(line({1000, 1000}, {3000, 3000}));
    ed.Boxes[1] = {1000, 3000, 3000, 1000};
    Pic1_MouseDown(cx, 1, 0, 3040, 960);
    EXPECT_EQ(ed.SubTool, 2);
    EXPECT_EQ(cx.FrameStyle(), FrameStyleCode::FrameOnly);
}

TEST_F(CanvasInputTest, PanModeSwallowsPressesAndMovesAndPansAtTheRelease) {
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

TEST_F(CanvasInputTest, LongMoveWhileNotArmedRestartsTheCommand) {
    ed.RestartArmed = 0;
    ed.TrackPoints[0] = {1000, 1000};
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
    painter.SnapPoints = {WorldPoint{}, WorldPoint{10000, 10000}};
    painter.SnapCount = 1;
    ed.ToolGroup = ToolGroupId::Points;
    ed.SubTool = 3;
    ed.DragPhase = 1;
    Pic1_MouseDown(cx, MouseButtonCode::Left, 0, 10050, 9980);
    EXPECT_EQ(ed.SnappedIndex, 1);
    EXPECT_EQ(ed.DragPhase, 1);
    EXPECT_FALSE(cx.panels.captions.contains(QStringLiteral("TEX(0)")));
    ed.DragPhase = 0;
    Pic1_MouseDown(cx, MouseButtonCode::Left, 0, 10050, 9980);
    EXPECT_EQ(cx.panels.captions.value(QStringLiteral("TEX(0)")), QStringLiteral("100"));
    EXPECT_EQ(cx.panels.captions.value(QStringLiteral("TEX(4)")), QStringLiteral("100"));
}

}  // namespace
