// Invariant: choosing a tool group or sub-tool ends the running command and runs the set-up
// of the new sub-tool; set-ups that cannot run fall back to sub-tool 0; the parameter boxes
// ask again until the answer is valid or empty.
#include "editing/editing_state.h"
#include "editing/tool_palette.h"
#include "editing/selection.h"

#include <QTemporaryDir>

#include <vector>
#include "registered_editor_fixture.h"

namespace {

// The tests call the two palette handlers directly, without a window: SRb1_Click chooses a group,
// then SRb3_Click chooses a sub-tool of the group now current, so the order of the two calls
// matters. Set-ups take their answers from scripted prompts, where `inputs` feeds the value boxes
// and `answers` the yes/no questions, and what was displayed collects in `shown`. Results are read
// from the editor state, the per-group states and the panel values, all of which carry over from
// one click to the next within a test.
struct PaletteTest : RegisteredEditorFixture {
    // Counts messages as well as questions, since the start of the test or the last
    // `prompts.shown.clear()`.
    int questionsAsked() const { return int(prompts.shown.size()); }
};

TEST_F(PaletteTest, NoDrawingYetKeepsTheSelectTool) {
    services.drawing = false;
    SRb1_Click(cx, ToolGroupId::Circles);
    EXPECT_EQ(ed.ToolGroup, ToolGroupId::Select);
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].text, QStringLiteral("请先新建或打开工程!"));
    EXPECT_EQ(prompts.shown[0].title, QStringLiteral("重要提示"));
}

TEST_F(PaletteTest, SubToolButtonsAndDefaultSubTools) {
    struct Case {
        int group, buttons, sub;
    };
    // The cases run in one session, so a group is entered from the state the previous one left.
    // The last number is the sub-tool the group opens at, which need not be 0: group 8 shows 8
    // buttons and starts at sub-tool 5.
    const Case cases[] = {{0, 8, 0}, {1, 8, 0}, {2, 10, 0}, {3, 8, 0}, {4, 8, 0}, {6, 8, 1}, {8, 8, 5},
                          {9, 0, 0}, {10, 8, 5}, {12, 0, 8}};
    for (const auto& c : cases) {
        SRb1_Click(cx, c.group);
        EXPECT_EQ(cx.panels.SubToolButtonsShown, c.buttons) << c.group;
        EXPECT_EQ(ed.SubTool, c.sub) << c.group;
        EXPECT_EQ(ed.DragPhase, 0);
    }
    // Reads the panel as the last case, group 12, left it; a case added behind that one changes
    // what is checked here.
    EXPECT_FALSE(cx.panels.shzp[14]) << "roads hide the sub-tool buttons";
}

TEST_F(PaletteTest, ChoosingAToolEndsTheRunningCommand) {
    // A command in progress is imitated by hand: a phase above 0, one element waiting to be placed
    // and one selected.
    ed.ToolGroup = ToolGroupId::Lines;
    ed.DragPhase = 3;
    ed.PlaceBuffer.append(line({0, 0}, {1, 1}));
    ed.Selection.append(line({0, 0}, {1, 1}));
    SRb1_Click(cx, ToolGroupId::Circles);
    EXPECT_EQ(ed.DragPhase, 0);
    EXPECT_EQ(ed.PlaceBuffer.Count, 0);
    EXPECT_EQ(ed.Selection.Count, 0);
}

TEST_F(PaletteTest, RegularPolygonSidesAreAskedUntilValid) {
    SRb1_Click(cx, ToolGroupId::Lines);
    // 2 and 51 are refused and 6 is taken, which makes three boxes.
    prompts.inputs = {QStringLiteral("2"), QStringLiteral("51"), QStringLiteral("6")};
    SRb3_Click(cx, 4);
    EXPECT_EQ(questionsAsked(), 3);
    EXPECT_EQ(states.lines.polygonSides, 6);
    EXPECT_EQ(cx.panels.Coordinates.TEX[6].Caption, QStringLiteral("6"));
    EXPECT_EQ(ed.SubTool, 4);

    prompts.shown.clear();
    // An input of nullopt is a cancelled box: the side count goes to 3 instead of keeping the 6
    // given before.
    prompts.inputs = {std::nullopt};
    SRb3_Click(cx, 4);
    EXPECT_EQ(states.lines.polygonSides, 3);
    EXPECT_EQ(ed.SubTool, 0) << "cancel returns to sub-tool 0";
}

TEST_F(PaletteTest, RingWidthAndDivideParts) {
    SRb1_Click(cx, ToolGroupId::Circles);
    prompts.inputs = {QStringLiteral("0.2"), QStringLiteral("60"), QStringLiteral("5")};
    SRb3_Click(cx, 5);
    EXPECT_EQ(questionsAsked(), 3);
    // The box takes millimetres and the state holds drawing units, 100 to the millimetre: 5
    // becomes 500.
    EXPECT_EQ(states.circles.ringWidth, 500);
    prompts.inputs = {std::nullopt};
    SRb3_Click(cx, 5);
    EXPECT_EQ(ed.SubTool, 0);

    SRb1_Click(cx, ToolGroupId::Points);
    prompts.inputs = {QStringLiteral("400")};
    SRb3_Click(cx, 1);
    EXPECT_EQ(states.points.divideParts, 0);
    prompts.inputs = {QStringLiteral("12.6")};
    SRb3_Click(cx, 1);
    // Fractions are rounded, not cut off: 12.6 gives 13 parts.
    EXPECT_EQ(states.points.divideParts, 13);
}

TEST_F(PaletteTest, DeleteDialogue) {
    QTemporaryDir home;
    ts.AppDir = home.path();
    // Identifies the surviving lines by the X of their start. Page records count from 1, and a
    // line's start is Points[1].
    const auto remaining = [this] {
        std::vector<int> xs;
        for (int i = 1; i <= cx.pageCount(); ++i) xs.push_back(doc.PageElements[i].Points[1].X);
        return xs;
    };
    SRb1_Click(cx, ToolGroupId::Select);
    prompts.shown.clear();
    SRb3_Click(cx, 3);
    EXPECT_EQ(questionsAsked(), 0) << "nothing selected: no question";
    EXPECT_EQ(ed.SubTool, 0);

    // The starts lie at X 0, 1000 and 2000, so record 2, the one selected below, shows up as 1000.
    for (int i = 0; i < 3; ++i) add(line({1000 * i, 0}, {1000 * i + 500, 500}));
    ed.Selection.append(doc.PageElements[2]);
    ed.SelectedIndexes = {2, 2};
    // The first answer chooses between the selection (Yes) and everything outside it (No); the
    // second confirms. A No to the second leaves the page alone whatever the first was.
    prompts.answers = {Answer::Yes, Answer::No};
    SRb3_Click(cx, 3);
    EXPECT_EQ(remaining(), (std::vector<int>{0, 1000, 2000})) << "deletion given up";
    EXPECT_EQ(questionsAsked(), 2) << "both questions are always asked";

    ed.Selection.append(doc.PageElements[2]);
    ed.SelectedIndexes = {2, 2};
    prompts.answers = {Answer::No, Answer::Yes};
    SRb3_Click(cx, 3);
    EXPECT_EQ(remaining(), (std::vector<int>{1000})) << "outside the frame: the complement goes";

    quanxuan(cx);
    prompts.answers = {Answer::No, Answer::Yes};
    SRb3_Click(cx, 3);
    EXPECT_EQ(remaining(), (std::vector<int>{1000})) << "everything selected: nothing outside to delete";
}

// "状态" shows the plain black members of the templates in red beside the records, never in
// them; another sub-tool or another group takes the marks away.
TEST_F(PaletteTest, QuickDrawStatusMarksLieBesideTheRecords) {
    const int h = add(head(ElementKind::TemplateHead, 3));
    add(line({0, 0}, {100, 100}));
    ElementRecord coloured = line({0, 0}, {100, 100}, 255);
    add(coloured);
    closeGroup(h);
    // A snapshot to compare with, since the marks must not leak into the records.
    const ElementList before = doc.PageElements;
    const auto markedIndexes = [&] {
        std::vector<int> at;
        for (const auto& [i, m] : painter.Marks.holding(doc)) {
            at.push_back(i);
            // Red sits in the low byte: 0x0101FD is red 253, green 1, blue 1, so a mark differs
            // from a line coloured plain red, 255.
            EXPECT_EQ(m->lineColor, 0x0101FDu);
        }
        return at;
    };
    // Two ways out of the status display: -1 stands for another sub-tool of the same group, the
    // other value is a group to change to.
    for (const int leaveTo : {-1, int(ToolGroupId::Lines)}) {
        SRb1_Click(cx, ToolGroupId::QuickDraw);
        ed.MouseButton = MouseButtonCode::Left;
        SRb3_Click(cx, 9);
        EXPECT_EQ(markedIndexes(), std::vector<int>{2}) << "the black member only";
        for (int i = 1; i <= 3; ++i) EXPECT_TRUE(doc.PageElements[i] == before[i]) << "record " << i;
        if (leaveTo < 0) SRb3_Click(cx, 1);
        else SRb1_Click(cx, leaveTo);
        EXPECT_TRUE(painter.Marks.empty()) << leaveTo;
        for (int i = 1; i <= 3; ++i) EXPECT_TRUE(doc.PageElements[i] == before[i]) << "record " << i;
    }
}

TEST_F(PaletteTest, SelectAllSubToolFramesTheWholePage) {
    add(line({1000, 1000}, {5000, 5000}));
    SRb1_Click(cx, ToolGroupId::Select);
    SRb3_Click(cx, 1);
    EXPECT_EQ(ed.Selection.Count, 1);
    EXPECT_EQ(ed.SubTool, 0);
    EXPECT_EQ(cx.FrameStyle(), FrameStyleCode::AllHandles);
    // Handle 8 is the middle of the frame: halfway between 1000 and 5000 is 3000 on both axes.
    EXPECT_EQ(ed.Handles[8], (WorldPoint{3000, 3000}));
}

TEST_F(PaletteTest, LeaderArrowQuestions) {
    SRb1_Click(cx, ToolGroupId::Dimensions);
    EXPECT_EQ(states.dimensions.arrowStyle, 6) << "the first leader takes the default arrow";
    prompts.answers = {Answer::No, Answer::No};
    SRb3_Click(cx, 5);
    // Two No answers lead to style 77, replacing the 6 that choosing the group had set.
    EXPECT_EQ(states.dimensions.arrowStyle, 77);
    EXPECT_TRUE(states.dimensions.leaderMode);
}

TEST_F(PaletteTest, FaultInsideASetUpIsReportedAndTheCommandReset) {
    // The group's set-up is replaced by one that throws, so the handlers must catch the error
    // themselves and put its number, 53, into the message.
    cx.groups[ToolGroupId::Text].setUp = [](EditorContext&) { throw ToolError(53); };
    SRb1_Click(cx, ToolGroupId::Text);
    SRb3_Click(cx, 7);
    ASSERT_FALSE(prompts.shown.empty());
    EXPECT_EQ(prompts.shown.back().text, QStringLiteral("错误-53,返回！"));
    EXPECT_EQ(ed.DragPhase, 0);
}

}  // namespace
