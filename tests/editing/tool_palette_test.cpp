// Invariant: a sub-tool this version lacks is never chosen, whoever asks for it: the palette
// choosing the group, a sub-tool button, or a group's own step back to its start sub-tool.
// Choosing a group lands on its default sub-tool when it has it, else on its first one.
#include "editing/edit_tool.h"
#include "editing/editing_state.h"
#include "editing/offered_sub_tools.h"
#include "editing/tool_palette.h"
#include "editing_fixture.h"

#include <vector>

namespace {

struct ToolPaletteTest : EditorFixture {
    std::vector<int> setUps;   // the sub-tools whose set-up ran, in order

    // A group that records each set-up, lacking the given sub-tools, whose row names the
    // sub-tool choosing it lands on.
    void install(int group, std::vector<int> lacking, int defaultSubTool = 0) {
        ToolGroupHandlers h;
        h.defaultSubTool = defaultSubTool;
        h.setUp = [this](EditorContext& c) { setUps.push_back(c.ed.SubTool); };
        for (int s : lacking) h.missing[std::size_t(s)] = true;
        cx.groups[std::size_t(group)] = h;
    }
};

struct LackingCase {
    const char* name;
    int group;
    std::vector<int> lacking;
    int defaultSubTool;
    int landsOn;
};

class GroupStart : public ToolPaletteTest, public ::testing::WithParamInterface<LackingCase> {};

TEST_P(GroupStart, LandsOnASubToolTheGroupHas) {
    const LackingCase& c = GetParam();
    install(c.group, c.lacking, c.defaultSubTool);
    SRb1_Click(cx, c.group);
    EXPECT_EQ(ed.SubTool, c.landsOn);
    EXPECT_EQ(cx.panels.SelectedSubToolButton, c.landsOn);
    for (int s : setUps)
        for (int l : c.lacking) EXPECT_NE(s, l) << "the set-up of a lacking sub-tool ran";
}

INSTANTIATE_TEST_SUITE_P(
    Groups, GroupStart,
    ::testing::Values(LackingCase{"default_kept", ToolGroupId::Quantities, {0, 1}, 5, 5},
                      LackingCase{"default_lacking", ToolGroupId::Quantities, {5}, 5, 0},
                      LackingCase{"first_lacking", ToolGroupId::Trim, {0}, 1, 1},
                      LackingCase{"first_and_default_lacking", ToolGroupId::Text, {0, 1, 5}, 5, 2},
                      LackingCase{"edit_default_lacking", ToolGroupId::Edit, {1}, 1, 0},
                      LackingCase{"nothing_lacking", ToolGroupId::Curves, {}, 3, 3}),
    [](const auto& info) { return std::string(info.param.name); });

// The edit group's own start (sub-tool 1, set as the one it left) gives way too.
TEST_F(ToolPaletteTest, AGroupsOwnStartSkipsALackingDefault) {
    EditState es;
    cx.groups[ToolGroupId::Edit] = EditToolGroup(es);
    cx.groups[ToolGroupId::Edit].missing[1] = true;
    SRb1_Click(cx, ToolGroupId::Edit);
    EXPECT_EQ(ed.SubTool, 0);
    cx.groups[ToolGroupId::Edit].missing[1] = false;
    SRb1_Click(cx, ToolGroupId::Edit);
    EXPECT_EQ(ed.SubTool, 1);
}

TEST_F(ToolPaletteTest, ASubToolButtonOfALackingSubToolChangesNothing) {
    install(ToolGroupId::Quantities, {3}, 5);
    SRb1_Click(cx, ToolGroupId::Quantities);
    ASSERT_EQ(ed.SubTool, 5);
    setUps.clear();
    ed.DragPhase = 2;   // a command under way stays under way
    SRb3_Click(cx, 3);
    EXPECT_EQ(ed.SubTool, 5);
    EXPECT_EQ(cx.panels.SelectedSubToolButton, 5);
    EXPECT_EQ(ed.DragPhase, 2);
    EXPECT_TRUE(setUps.empty());
    SRb3_Click(cx, 2);
    EXPECT_EQ(ed.SubTool, 2);
    EXPECT_EQ(setUps, std::vector<int>{2});
}

TEST_F(ToolPaletteTest, OfferedSubToolFallsBackToTheFirstTheGroupHas) {
    install(ToolGroupId::Quantities, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
    ed.ToolGroup = ToolGroupId::Quantities;
    EXPECT_EQ(OfferedSubTool(cx, 5), -1) << "a group with nothing offered has no sub-tool to land on";
    cx.groups[ToolGroupId::Quantities].missing[7] = false;
    EXPECT_EQ(OfferedSubTool(cx, 5), 7);
    EXPECT_EQ(OfferedSubTool(cx, 7), 7);
    EXPECT_FALSE(SubToolOffered(cx, 12)) << "past the last button";
    EXPECT_FALSE(SubToolOffered(cx, -1));
}

}  // namespace
