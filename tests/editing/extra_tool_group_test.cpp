// Invariant: a tool group is its row and nothing else. A group made up here, which no file of
// the editor names, is chosen from the palette with the buttons and the default sub-tool its
// row gives, refuses the sub-tool its row marks missing, takes typed coordinates through its
// sub-tool's slot, marks its work again after a repaint, and Enter on the canvas finishes its
// command with the element it built on the page. A sub-tool lent to the group by a library
// above adds its steps beside the group's handlers, never wrapping them.
#include "editing/canvas_input.h"
#include "editing/canvas_keys.h"
#include "editing/commit.h"
#include "editing/coordinate_panel.h"
#include "editing/editing_state.h"
#include "editing/remark.h"
#include "editing/tool_palette.h"
#include "editing/typed_values.h"
#include "editing_fixture.h"

#include <string>
#include <vector>

namespace {

constexpr int kFenceSubTool = 2;   // the made-up group draws a fence between two typed points

struct ExtraToolGroupTest : EditorFixture {
    std::vector<std::string> log;
    int fence = -1;   // the group's index in the table

    ExtraToolGroupTest() {
        InstallCoreKeys(cx);
        ToolGroupHandlers h;
        h.subToolButtons = 3;
        h.defaultSubTool = kFenceSubTool;
        h.missing[1] = true;
        h.setUp = [this](EditorContext& c) { log.push_back("set-up " + std::to_string(c.ed.SubTool)); };
        h.subTools[kFenceSubTool].typed = [this](TypedValues& v) {
            log.push_back("typed");
            ElementRecord& w = v.cx.doc.WorkElement;
            w.Kind = ElementKind::Line;
            const WorldPoint a = TypedPoint(v.abs(0), v.abs(4)), b = TypedPoint(v.abs(1), v.abs(5));
            w.Points = {a, a, b};
            v.ed().DragPhase = 1;   // open until the user finishes it
        };
        h.finish = [this](EditorContext& c) {
            log.push_back("finish");
            CommitElement(c);
        };
        h.remark = [this](EditorContext&) {
            log.push_back("remark");
            return true;
        };
        fence = AddToolGroup(cx, std::move(h));
    }
    void type(int box, const char* text) { TEX_Change(cx.panels, box, QString::fromUtf8(text)); }
};

TEST_F(ExtraToolGroupTest, IsChosenTypedIntoAndFinishedThroughItsRowAlone) {
    ASSERT_GE(fence, kToolGroupCount);
    SRb1_Click(cx, fence);
    EXPECT_EQ(ed.ToolGroup, fence);
    EXPECT_EQ(ed.SubTool, kFenceSubTool);
    EXPECT_EQ(cx.panels.SelectedSubToolButton, kFenceSubTool);
    EXPECT_EQ(cx.panels.SubToolButtonsShown, 3);
    EXPECT_TRUE(cx.panels.shzp[PanelId::SubTools]);
    EXPECT_EQ(log, (std::vector<std::string>{"set-up 0", "set-up 2"}));

    SRb3_Click(cx, 1);
    EXPECT_EQ(ed.SubTool, kFenceSubTool) << "the sub-tool its row marks missing is refused";

    log.clear();
    type(0, "10");
    type(4, "20");
    type(1, "110");
    type(5, "20");
    SCM7_Click(cx, 1);
    EXPECT_EQ(log, std::vector<std::string>{"typed"});
    EXPECT_EQ(doc.PageCounts[0], 0) << "typed, not yet finished";

    const int changes = services.canvasChanges;
    RemarkAfterRepaint(cx);
    EXPECT_EQ(log.back(), "remark");
    EXPECT_EQ(services.canvasChanges, changes + 1) << "what the group marked is shown";

    Pic1_KeyUp(cx, KeyCode::Enter, 0);
    EXPECT_EQ(log.back(), "finish");
    ASSERT_EQ(doc.PageCounts[0], 1);
    EXPECT_EQ(doc.PageElements[1].Kind, ElementKind::Line);
    EXPECT_EQ(doc.PageElements[1].Points[1], (WorldPoint{1000, 2000}));
    EXPECT_EQ(doc.PageElements[1].Points[2], (WorldPoint{11000, 2000}));
    EXPECT_EQ(ed.DragPhase, 0);
}

TEST_F(ExtraToolGroupTest, LentSubToolAddsItsStepsBesideTheGroupsOwn) {
    ToolGroupHandlers& g = cx.groups[std::size_t(fence)];
    g.click = [this](EditorContext&) { log.push_back("group click"); };
    constexpr int kLent = 0;
    g.beforeSetUp.push_back([this](EditorContext&) { log.push_back("lent reset"); });
    g.subTools[kLent].afterClick = [this](EditorContext& c) {
        log.push_back("after click " + std::to_string(c.ed.SubTool));
    };
    g.subTools[kLent].takesMove = [](const EditorContext&, int button) { return button == MouseButtonCode::None; };

    SRb1_Click(cx, fence);
    EXPECT_EQ(log, (std::vector<std::string>{"lent reset", "set-up 0", "lent reset", "set-up 2"}))
        << "the reset runs before the group's set-up on every choice";
    EXPECT_FALSE(MoveIsDispatched(cx, MouseButtonCode::None)) << "only the lent sub-tool takes a bare move";
    EXPECT_TRUE(MoveIsDispatched(cx, MouseButtonCode::Left));

    log.clear();
    SRb3_Click(cx, kLent);
    EXPECT_TRUE(MoveIsDispatched(cx, MouseButtonCode::None));
    EXPECT_TRUE(MoveIsDispatched(cx, MouseButtonCode::Left)) << "the group's own moves stay taken";
    log.clear();
    DispatchToolClick(cx);
    EXPECT_EQ(log, (std::vector<std::string>{"group click", "after click 0"}));

    // A click that chooses another sub-tool is still followed by the step of the one clicked.
    g.click = [this](EditorContext& c) {
        log.push_back("group click");
        c.ed.SubTool = kFenceSubTool;
    };
    log.clear();
    DispatchToolClick(cx);
    EXPECT_EQ(log, (std::vector<std::string>{"group click", "after click 2"}));
}

}  // namespace
