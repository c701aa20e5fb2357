// Invariant: the "圆的处理" submenu can be chosen only when its commands have a circle to act
// on, and each command's change of the page (a filled circle, an added circle or square, a
// ring fill) is taken back whole by one Ctrl+Z step.
#include "editing/edit_undo.h"
#include "editing/editing_state.h"
#include "tools/circle_menu.h"
#include "tools/tool_group_fixture.h"

namespace {

// Checks when the circle commands can be chosen and that one undo takes back what they changed.
// The fixture puts a line and then a circle on the page, as records 1 and 2, and selects the
// circle under the Select tool. select() rebuilds the selection's entries and page indexes side by
// side, in the same order. The tests then vary the tool, the selection or the current fill style.
struct CircleMenuTest : ToolGroupFixture {
    int circle = 0;
    CircleMenuTest() {
        ElementRecord e;
        e.Kind = ElementKind::Circle;
        e.FillStyle = FillStyleCode::Transparent;
        e.LineWidth = 10;
        e.Points = {{20000, 20000}, {18000, 22000}, {22000, 18000}};
        add(line({1000, 1000}, {5000, 1000}));
        circle = add(e);
        RedrawCanvas(cx);
        ed.ToolGroup = ToolGroupId::Select;
        ed.SubTool = 0;
        select({circle});
    }
    void select(std::vector<int> indexes) {
        ClearSelection(ed);
        for (int i : indexes) {
            ed.Selection.append(rec(i));
            ed.SelectedIndexes.push_back(i);
        }
        ed.SelectionPage = doc.CurrentPage;
    }
};

TEST_F(CircleMenuTest, SubmenuNeedsTheSelectToolAndACircle) {
    EXPECT_TRUE(CircleMenuEnabled(cx));
    ed.ToolGroup = ToolGroupId::Circles;
    EXPECT_FALSE(CircleMenuEnabled(cx));
    ed.ToolGroup = ToolGroupId::Select;
    select({1});
    EXPECT_FALSE(CircleMenuEnabled(cx)) << "a line is no circle";
    select({1, circle});
    EXPECT_TRUE(CircleMenuEnabled(cx));
}

TEST_F(CircleMenuTest, FillItemsOnlyForAnUnfilledFirstRecord) {
    EXPECT_TRUE(CircleMenuItemEnabled(cx, CircleMenuItem::Fill));
    EXPECT_TRUE(CircleMenuItemEnabled(cx, CircleMenuItem::RingFill));
    // Selection counts from 1, so this is the selected circle; a new style on that entry is enough
    // to close both fill items.
    ed.Selection[1].FillStyle = FillStyleCode::Solid;
    EXPECT_FALSE(CircleMenuItemEnabled(cx, CircleMenuItem::Fill));
    EXPECT_FALSE(CircleMenuItemEnabled(cx, CircleMenuItem::RingFill));
    EXPECT_TRUE(CircleMenuItemEnabled(cx, CircleMenuItem::Unfill));
}

TEST_F(CircleMenuTest, FillIsOneUndoStep) {
    // Held as a copy: a reference would follow the fill, and the last check would compare the
    // record with itself.
    const ElementRecord before = rec(circle);
    ed.CurrentFillStyle = FillStyleCode::Cross;
    RunCircleMenuCommand(cx, CircleMenuItem::Fill);
    EXPECT_EQ(rec(circle).FillStyle, FillStyleCode::Cross);
    ASSERT_TRUE(UndoLastEdit(cx));
    EXPECT_EQ(rec(circle), before);
}

TEST_F(CircleMenuTest, RingFillAndItsInnerCircleGoBackTogether) {
    ed.CurrentFillStyle = FillStyleCode::Solid;
    RunCircleMenuCommand(cx, CircleMenuItem::RingFill);
    // The inner circle and the fill join the two fixture records as 3 and 4, and a single undo
    // call has to remove both.
    ASSERT_EQ(count(), 4);
    EXPECT_EQ(rec(3).Kind, ElementKind::Circle);
    EXPECT_EQ(rec(4).Kind, ElementKind::Fill);
    ASSERT_TRUE(UndoLastEdit(cx));
    EXPECT_EQ(count(), 2);
}

}  // namespace
