// Invariant: what is typed into the coordinate panel reaches the tools as exactly the value
// typed, converted to world units (x 100 / DrawingScale, halves to even); a box never loses
// a typed value to a focus; a bad expression, a division by zero or a value beyond the sheet
// gives the panel's message and changes nothing, and never a crash or a wrong number.
#include "editing/canvas_input.h"
#include "editing/click_spy.h"
#include "editing/coordinate_fixture.h"
#include "editing/coordinate_panel.h"
#include "editing/copy_array.h"
#include "editing/editing_fixture.h"
#include "editing/canvas_keys.h"
#include "editing/editing_state.h"
#include "editing/points_tool.h"
#include "editing/select_group.h"
#include "editing/selection.h"
#include "model/geometry.h"
#include "model/tool_tables.h"

#include <cmath>

namespace {

// Checks the path of a typed value: text goes into a box, is evaluated as an expression, checked
// against the range, converted to world units and handed to the active sub-tool when OK is
// pressed. The first tests call the evaluator and the number parser alone; later ones go through
// the box events, then through OK and Clear, and last through the canvas keys. The fixture
// connects the typed values of the select and points groups to the real tools, while some tests
// replace a group's click with a spy or a fault. Box texts stay after OK, so a test can press it
// again after changing one box or the scale.
struct CoordinatePanelTest : CoordinateFixture {
    // The values typed reach the select and points sub-tools through their groups' slots.
    CoordinatePanelTest() {
        AddSelectTypedSlots(cx.groups[ToolGroupId::Select]);
        AddPointsTypedSlots(cx.groups[ToolGroupId::Points]);
    }
    // An empty string stands for no prompt at all, since back() must not be called on an empty
    // list.
    QString lastMessage() const { return prompts.shown.empty() ? QString() : prompts.shown.back().text; }
};

// ---- the evaluator as the panel calls it

struct EvalCase {
    const char* text;
    double value;          // when message is empty
    // Empty marks a case that must give a value and show nothing; otherwise it is the text of the
    // single prompt expected.
    const char* message;
    const char* title;
};

class EvalExpressionTest : public ::testing::TestWithParam<EvalCase> {};

TEST_P(EvalExpressionTest, GivesTheValueOrThePanelsMessage) {
    const EvalCase& c = GetParam();
    ScriptedPrompts prompts;
    const QString text = QString::fromUtf8(c.text);
    const auto v = EvalExpression(prompts, text);
    // Compares the first character with the terminator, which is the test for an empty C string.
    if (*c.message == 0) {
        ASSERT_TRUE(v.has_value()) << c.text;
        EXPECT_DOUBLE_EQ(*v, c.value) << c.text;
        EXPECT_TRUE(prompts.shown.empty());
    } else {
        EXPECT_FALSE(v.has_value()) << c.text;
        ASSERT_EQ(prompts.shown.size(), 1u) << c.text;
        EXPECT_EQ(prompts.shown[0].text, QString::fromUtf8(c.message)) << c.text;
        EXPECT_EQ(prompts.shown[0].title, QString::fromUtf8(c.title)) << c.text;
    }
}

// Equal operators group from the left: 10/4/5 is 2.5/5 = 0.5 and 8-2-1 is 5, not 7. A minus may
// lead the expression but not follow another operator, and a blank between number and operator
// counts as a wrong symbol. A missing operand and a zero divisor share one message, also when the
// zero comes second, as in 1/0.5/0.
INSTANTIATE_TEST_SUITE_P(
    Panel, EvalExpressionTest,
    ::testing::Values(EvalCase{"2+3*4", 14, "", ""}, EvalCase{"10/4/5", 0.5, "", ""}, EvalCase{"8-2-1", 5, "", ""},
                      EvalCase{"-2*3", -6, "", ""}, EvalCase{"100/4", 25, "", ""},
                      EvalCase{"3+-2", 0, "数字错误!", "修改错误数字!"},
                      EvalCase{"3 * 2", 0, "符号错误!", "符号只能是+,-,*,/,!"},
                      EvalCase{"3+", 0, "表达式错误!", "参数错误!"}, EvalCase{"x", 0, "没有数字!", "参数错误!"},
                      EvalCase{"5/0", 0, "表达式错误!", "参数错误!"},
                      EvalCase{"1/0.5/0", 0, "表达式错误!", "参数错误!"}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(EvalExpressionOverflow, IsABadNumberNeverInfinity) {
    ScriptedPrompts prompts;
    // A double ends near 1.8e308. 400 nines overflow on reading, and the times 0 must not hide
    // that; 300 nines still fit, but their product, near 1e600, does not. So both the operands and
    // the results have to be checked.
    for (const QString& text : {QString(400, u'9') + QStringLiteral("*0"), QString(300, u'9') + QStringLiteral("*") +
                                                                               QString(300, u'9')}) {
        EXPECT_FALSE(EvalExpression(prompts, text).has_value());
        EXPECT_EQ(prompts.shown.back().text, QStringLiteral("数字错误!"));
    }
}

TEST(PanelNumber, AcceptsPlainDecimalsOnly) {
    EXPECT_EQ(PanelNumber(QStringLiteral(" 12.5 ")), 12.5);
    EXPECT_EQ(PanelNumber(QStringLiteral("-3")), -3.0);
    EXPECT_EQ(PanelNumber(QStringLiteral(".5")), 0.5);
    // Stricter than a general number parser: exponents, inf, nan, hexadecimal and digit grouping
    // are refused. 100/4 is refused too, as expressions belong to EvalExpression. A lone point has
    // no digit and is no number.
    for (const char* t : {"", ".", "1e3", "inf", "nan", "1,000", "1.2.3", "--1", "0x10", "100/4"})
        EXPECT_FALSE(PanelNumber(QString::fromUtf8(t)).has_value()) << t;
}

// ---- leaving a box

struct LeaveCase {
    int box;
    const char* text;
    const char* message;   // empty: none
    // The text the box shows afterwards: the typed one, or the limit or 0 put in its place.
    const char* after;
    bool focusBack;
};

// The fixture already brings in the test base class, so the parameter comes through
// WithParamInterface; TestWithParam would bring in that base a second time.
struct LeaveBoxTest : CoordinatePanelTest, ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeaveBoxTest, ChecksTheBoxRange) {
    const LeaveCase& c = GetParam();
    type(c.box, c.text);
    TEX_LostFocus(cx, c.box);
    if (*c.message == 0) {
        EXPECT_TRUE(prompts.shown.empty()) << c.text;
    } else {
        EXPECT_EQ(lastMessage(), QString::fromUtf8(c.message)) << c.text;
    }
    EXPECT_EQ(box(c.box), QString::fromUtf8(c.after));
    // TEXFocus is the box that is asked to take the focus, or -1 for none.
    EXPECT_EQ(panel.Coordinates.TEXFocus, c.focusBack ? c.box : -1);
}

// A length out of range is replaced by the nearer limit, and an empty box by 0; an angle out of
// range keeps its text. All of these take the focus back, while the bad expression in box 4 gives
// its message without doing so. The limits themselves, 1220 and -360, are accepted. 2000/1 is
// evaluated before the check, and a valid 100/4 stays as typed. Box 8 takes 5000 without a
// message.
INSTANTIATE_TEST_SUITE_P(
    Boxes, LeaveBoxTest,
    ::testing::Values(LeaveCase{0, "1300", "参数不得大于1220", "1220", true},
                      LeaveCase{5, "-5", "参数不得小于0", "0", true},
                      LeaveCase{1, "", "没有参数!", "0", true},
                      LeaveCase{3, "400", "角度不得小于-360和大于360", "400", true},
                      LeaveCase{7, "-360", "", "-360", false}, LeaveCase{6, "1220", "", "1220", false},
                      LeaveCase{2, "100/4", "", "100/4", false},
                      LeaveCase{4, "3 * 2", "符号错误!", "3 * 2", false},
                      LeaveCase{1, "2000/1", "参数不得大于1220", "1220", true},
                      LeaveCase{8, "5000", "", "5000", false}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(CoordinatePanelTest, TheRangeFollowsScaleAndSheet) {
    view.DrawingScale = 2;
    doc.SheetExtent = 244000;
    type(0, "5000");
    TEX_LostFocus(cx, 0);
    // 244000 world units are 2440 at scale 1 and 4880 at scale 2. The usual limit of 1220 comes
    // from the same sum with half the sheet and scale 1.
    EXPECT_EQ(lastMessage(), QStringLiteral("参数不得大于4880"));
}

// ---- focus and hot keys

TEST_F(CoordinatePanelTest, FocusNeverReplacesATypedValue) {
    type(0, "2.5");
    type(3, "30");
    // Going back and forth several times matters, as a value could survive the first focus and be
    // lost on a later one.
    for (int i = 0; i < 3; ++i) {
        TEX_GotFocus(panel, 0);
        TEX_GotFocus(panel, 3);
    }
    EXPECT_EQ(box(0), QStringLiteral("2.5"));
    EXPECT_EQ(box(3), QStringLiteral("30"));
    // 0 is also what an untouched box shows, so the text alone cannot tell them apart; the box has
    // to remember that it was typed into.
    type(0, "0");
    TEX_GotFocus(panel, 0);
    EXPECT_EQ(box(0), QStringLiteral("0")) << "a typed zero is a value too";
    // This value comes from the program and not through TEX_Change, and it must block the start
    // value just as typing does.
    SetBoxText(panel, 3, QStringLiteral("12.3"));
    TEX_GotFocus(panel, 3);
    EXPECT_EQ(box(3), QStringLiteral("12.3")) << "a value the program showed stays";
}

TEST_F(CoordinatePanelTest, AnUntouchedBoxOffersItsStartValue) {
    // Nothing has been typed or shown yet, and this is the one situation where a focus may fill in
    // a start value.
    TEX_GotFocus(panel, 0);
    TEX_GotFocus(panel, 3);
    TEX_GotFocus(panel, 1);
    EXPECT_EQ(box(0), QStringLiteral("1.1"));
    EXPECT_EQ(box(3), QStringLiteral("15"));
    EXPECT_EQ(box(1), QStringLiteral("0")) << "other boxes offer nothing: they keep their start";
}

TEST_F(CoordinatePanelTest, HotLetterLeavesTheBoxAndMovesOn) {
    type(0, "12c");
    // The letter has already landed in the text when the key comes up, so the handler has to take
    // it out again before moving the focus.
    TEX_KeyUp(panel, 0, 'C', 0);
    EXPECT_EQ(box(0), QStringLiteral("12"));
    // Letters do not follow box numbers: C leads to box 1 and D to box 5, while B leads to box 4
    // and G to box 3. A pair such as C and D covers the x and y of one point.
    EXPECT_EQ(panel.Coordinates.TEXFocus, 1);
    panel.Coordinates.TEXFocus = -1;
    type(2, "c1C2");
    TEX_KeyUp(panel, 2, 'C', ShiftCode::Shift);
    EXPECT_EQ(box(2), QStringLiteral("12")) << "both cases go, the first of each";
    // Back to -1, so that the next check cannot pass on the focus left by the previous key.
    panel.Coordinates.TEXFocus = -1;
    panel.Coordinates.TEX[5].Visible = false;
    type(1, "7d");
    TEX_KeyUp(panel, 1, 'D', 0);
    // The letter is removed even though box 5 is hidden and cannot take the focus.
    EXPECT_EQ(box(1), QStringLiteral("7"));
    EXPECT_EQ(panel.Coordinates.TEXFocus, -1) << "a hidden box takes no focus";
    type(1, "7a");
    TEX_KeyUp(panel, 1, 'A', ShiftCode::Ctrl);
    EXPECT_EQ(box(1), QStringLiteral("7a")) << "Ctrl+A keeps its editing meaning";
    EXPECT_EQ(panel.Coordinates.TEXFocus, -1);
}

// ---- OK: conversion and refusal

TEST_F(CoordinatePanelTest, ExpressionsBecomeWorldUnitsOfTheDrawingScale) {
    use(ToolGroupId::Points, 3);
    type(0, "100/4");
    type(4, "10");
    type(1, "50");
    type(5, "");
    ok();
    ASSERT_EQ(count(), 1);
    EXPECT_EQ(rec(1).Kind, ElementKind::Line);
    // The first end stands twice, since slot 0 repeats it and the line itself runs from slot 1 to
    // slot 2. 100/4 is 25 and becomes 2500; the empty box gives the y of 0.
    EXPECT_EQ(rec(1).Points, (std::vector<WorldPoint>{{2500, 1000}, {2500, 1000}, {5000, 0}}));
    EXPECT_EQ(box(5), QStringLiteral("0")) << "an empty box counts as 0 and shows it";

    view.DrawingScale = 2;
    // OK runs again on the texts still in the boxes. At scale 2 the same 25 and 10 become 25 x 100
    // / 2 = 1250 and 500.
    ok();
    ASSERT_EQ(count(), 2);
    EXPECT_EQ(rec(2).Points[1], (WorldPoint{1250, 500}));
}

TEST_F(CoordinatePanelTest, BadValuesEndTheCommandWithTheirMessage) {
    use(ToolGroupId::Points, 3);
    type(0, "10");
    type(4, "10");
    type(5, "10");
    // Far beyond what an integer holds, so the range must be checked on the evaluated number
    // before it is converted to world units.
    type(1, "99999999999999999999");
    ok();
    EXPECT_EQ(lastMessage(), QStringLiteral("参数不得大于1220"));
    EXPECT_EQ(box(1), QStringLiteral("1220"));
    EXPECT_EQ(panel.Coordinates.TEXFocus, 1);
    type(1, "-99999");
    ok();
    EXPECT_EQ(lastMessage(), QStringLiteral("参数不得小于0"));
    type(1, "5/0");
    ok();
    EXPECT_EQ(lastMessage(), QStringLiteral("表达式错误!"));
    // A bad expression stays in the box to be corrected, unlike an out-of-range value, which gives
    // way to the limit.
    EXPECT_EQ(box(1), QStringLiteral("5/0"));
    type(1, "3+-2");
    ok();
    EXPECT_EQ(lastMessage(), QStringLiteral("数字错误!"));
    // Four refusals in a row have added no record, and the canvas check shows that they left
    // nothing drawn either.
    EXPECT_EQ(count(), 0);
    EXPECT_TRUE(canvasIsWhite());
}

TEST_F(CoordinatePanelTest, AToolWithoutARowIgnoresOk) {
    use(ToolGroupId::Templates, 0);
    // Filled in beforehand so that the last check means something: OK empties the position
    // read-out even when the tool takes no typed values.
    cx.panels.Status.Label5[0].Caption = QStringLiteral("x:1 y:2");
    type(0, "10");
    ok();
    EXPECT_EQ(count(), 0);
    EXPECT_TRUE(prompts.shown.empty());
    EXPECT_TRUE(cx.panels.Status.Label5[0].Caption.isEmpty());
}

TEST_F(CoordinatePanelTest, PointsToolLineAndCircleOnADiameter) {
    use(ToolGroupId::Points, 4);
    type(0, "100");
    type(4, "100");
    type(1, "120");
    type(5, "100");
    ok();
    ASSERT_EQ(count(), 1);
    EXPECT_EQ(rec(1).Kind, ElementKind::Circle);
    // The typed points (100, 100) and (120, 100) are the ends of a diameter, so the centre is
    // (11000, 10000) and the radius 1000. The other two points are opposite corners of the square
    // around the circle.
    EXPECT_EQ(rec(1).Points, (std::vector<WorldPoint>{{11000, 10000}, {10000, 11000}, {12000, 9000}}));
    // 0.4 of a shown unit is 40 world units, under the minimum distance of 50.
    type(1, "100.4");
    ok();
    EXPECT_EQ(count(), 1) << "points less than 50 apart make nothing";
}

TEST_F(CoordinatePanelTest, PlacesACopyOfTheBufferAtTheTypedPoint) {
    use(ToolGroupId::Points, 0);
    ElementRecord header;
    // The first record of the buffer is a header and is not placed: two records go in and one line
    // reaches the page.
    ed.PlaceBuffer.append(header);
    ed.PlaceBuffer.append(line({0, 0}, {500, 0}));
    ed.track(TrackSlot::DragStart) = {0, 0};
    type(0, "10");
    type(4, "20");
    ok();
    ASSERT_EQ(count(), 1);
    // The copy moves by the typed point minus DragStart, here (1000, 2000), so the end at (500, 0)
    // arrives at (1500, 2000).
    EXPECT_EQ(rec(1).Points[2], (WorldPoint{1500, 2000}));
}

// ---- OK: the selection tool

TEST_F(CoordinatePanelTest, ScaleFactorIsTheNumberTypedWithinItsLimits) {
    use(ToolGroupId::Select, 5);
    select(add(line({10000, 10000}, {12000, 10000})));
    type(0, "12");
    ok();
    EXPECT_EQ(lastMessage(), QStringLiteral("放缩率不能小于0.1和不能大于10"));
    // 12 is above the largest factor of 10, so the line keeps its length.
    EXPECT_EQ(rec(1).Points[2], (WorldPoint{12000, 10000}));
    view.DrawingScale = 2;
    type(0, "2");
    ok();
    EXPECT_FLOAT_EQ(ts.TypedScaleFactor, 2.0f) << "a factor is no length: the scale does not divide it";
    // The line's middle is x 11000 and each end lies 1000 away; twice that gives 9000 and 13000.
    EXPECT_EQ(rec(1).Points[1], (WorldPoint{9000, 10000}));
    EXPECT_EQ(rec(1).Points[2], (WorldPoint{13000, 10000}));
    EXPECT_EQ(cx.FrameStyle(), FrameStyleCode::Corners);
}

TEST_F(CoordinatePanelTest, RotatesTheSelectionAboutItsCentre) {
    use(ToolGroupId::Select, 6);
    select(add(line({10000, 10000}, {12000, 10000})));
    // The turn is made about this point, here the line's first end and not its middle. The other
    // end lies 2000 to the right and after 90 degrees 2000 above, at (10000, 12000).
    ed.RotationCentre = {10000, 10000};
    type(3, "90");
    ok();
    EXPECT_EQ(rec(1).Points[2], (WorldPoint{10000, 12000}));
    EXPECT_EQ(ed.HandleUnderCursor, 5);
    EXPECT_EQ(cx.FrameStyle(), FrameStyleCode::Sides);
}

TEST_F(CoordinatePanelTest, WindowSelectionOfTheTypedRectangle) {
    // The window selection is done by the group's own click, so the real select handlers are
    // needed.
    cx.groups[ToolGroupId::Select] = SelectToolGroup();
    use(ToolGroupId::Select, 0);
    add(line({10000, 10000}, {12000, 12000}));
    add(line({30000, 30000}, {32000, 32000}));
    type(0, "50");
    type(4, "50");
    type(1, "150");
    type(5, "150");
    ok();
    // The typed corners span 5000 to 15000 on both axes, which holds the first line and leaves out
    // the second. Its index is in slot 1, as selected records count from there.
    ASSERT_EQ(ed.Selection.Count, 1);
    EXPECT_EQ(ed.SelectedIndexes[1], 1);
}

// The sub-tools whose typed values go to their own click: what the click finds when it runs.
struct ClickRowsTest : CoordinatePanelTest {
    ClickSeen seen;
    // The spy takes the place of the real click, so the tool cannot alter the track points before
    // they are read.
    void spy(int group) { SpyOnClick(cx.groups[std::size_t(group)], seen); }
};

TEST_F(ClickRowsTest, MoveAndArrayPointsGoToTheSelectionClick) {
    spy(ToolGroupId::Select);
    use(ToolGroupId::Select, 2);
    ed.Handles[0] = {1000, 9000};
    type(0, "30");
    type(4, "-40");
    ok();
    ASSERT_EQ(seen.calls, 1);
    EXPECT_EQ(seen.t1, (WorldPoint{1000, 9000}));
    // The sign is dropped: -40 arrives as 4000. The two-point line of the points group refuses a
    // negative value instead.
    EXPECT_EQ(seen.t0, (WorldPoint{3000, 4000})) << "coordinates are taken absolute";
    EXPECT_EQ(seen.phase, 1);
    use(ToolGroupId::Select, 4);
    type(0, "5");
    ok();
    EXPECT_EQ(seen.calls, 2);
    // Only box 0 was typed anew; the -40 still in box 4 gives the 4000 again.
    EXPECT_EQ(seen.t0, (WorldPoint{500, 4000}));
}

TEST_F(ClickRowsTest, AFaultInTheToolEndsTheCommandWithTheTrapMessage) {
    cx.groups[ToolGroupId::Select].click = [](EditorContext&) { throw ToolError(6); };
    use(ToolGroupId::Select, 4);
    type(0, "5");
    ok();
    // A fault in a click started by OK goes through the same trap as one on the canvas and is
    // reported with the word for a release.
    EXPECT_EQ(lastMessage(), QStringLiteral("0,4, 0,弹起,6"));
    EXPECT_EQ(ed.DragPhase, 0);
}

// ---- clear

TEST_F(CoordinatePanelTest, ClearPutsZeroInEveryBoxOutsideThePolylineEntry) {
    use(ToolGroupId::Circles, 0);
    for (int i = 0; i < kCoordinateBoxes; ++i) type(i, "7");
    SCM7_Click(cx, 0);
    for (int i = 0; i < kCoordinateBoxes; ++i) {
        EXPECT_EQ(box(i), QStringLiteral("0"));
        // Clearing the typed mark matters as much as the text: with it set, the 0 would count as a
        // value the user had entered.
        EXPECT_FALSE(panel.Coordinates.TEXTyped[std::size_t(i)]);
    }
    cx.groups[ToolGroupId::Lines].subTools[2].typedRun = true;   // as the polyline's points typed in
    use(ToolGroupId::Lines, 2);
    type(0, "7");
    // Phase 1 stands for a polyline with a single point so far, too short to keep. In such a run
    // Clear ends the run and leaves the boxes alone, which is why box 0 still shows 7.
    ed.DragPhase = 1;
    SCM7_Click(cx, 0);
    EXPECT_EQ(ed.DragPhase, 0) << "a run of fewer than two points is dropped";
    EXPECT_EQ(box(0), QStringLiteral("7"));
}

// ---- the panel keys

TEST_F(CoordinatePanelTest, CanvasLettersLeadToTheBoxesWhileThePanelIsShown) {
    InstallCoreKeys(cx);
    InstallCoordinatePanelKeys(cx);
    // The letter must do nothing before the panel is shown; the same key is then tried again with
    // the flag set.
    Pic1_KeyUp(cx, 'G', 0);
    EXPECT_EQ(panel.Coordinates.TEXFocus, -1) << "the panel is not shown";
    panel.shzp[PanelId::Coordinates] = true;
    Pic1_KeyUp(cx, 'G', 0);
    EXPECT_EQ(panel.Coordinates.TEXFocus, 3);
    Pic1_KeyUp(cx, 'B', 0);
    EXPECT_EQ(panel.Coordinates.TEXFocus, 4);
    panel.Coordinates.TEXFocus = -1;
    Pic1_KeyUp(cx, 'B', ShiftCode::Shift);
    Pic1_KeyUp(cx, 'I', 0);
    EXPECT_EQ(panel.Coordinates.TEXFocus, -1) << "only a..h without a modifier";
    panel.Coordinates.TEX[7].Visible = false;
    Pic1_KeyUp(cx, 'H', 0);
    EXPECT_EQ(panel.Coordinates.TEXFocus, -1) << "a hidden box takes no focus";

    // Enter finishes nothing while the panel is up; Ctrl tapped alone still clicks with the
    // keyboard mouse, its release included.
    int finishes = 0, releases = 0;
    // These handlers hold references to local counters, so they must not be called after the test
    // body ends.
    cx.groups[ToolGroupId::Lines].finish = [&](EditorContext&) { ++finishes; };
    cx.groups[ToolGroupId::Lines].release = [&](EditorContext&) { ++releases; };
    use(ToolGroupId::Lines, 2);
    ed.DragPhase = 3;
    services.pointer = {100, 100};
    // While the panel is shown Enter must not finish the polyline, though its phase says that it
    // is under way.
    Pic1_KeyUp(cx, KeyCode::Enter, 0);
    EXPECT_EQ(finishes, 0);
    // Ctrl pressed and let go with no other key between acts as a mouse click at the pointer, so
    // the group's release runs once.
    Pic1_KeyDown(cx, KeyCode::Ctrl, ShiftCode::Ctrl);
    Pic1_KeyUp(cx, KeyCode::Ctrl, 0);
    EXPECT_EQ(releases, 1);
    Pic1_MouseMove(cx, MouseButtonCode::None, 0, 10000, 10000);   // the move the window reports after a click
    panel.shzp[PanelId::Coordinates] = false;
    // With the panel hidden the same key reaches the tool, which shows that the panel flag alone
    // had held it back.
    Pic1_KeyUp(cx, KeyCode::Enter, 0);
    EXPECT_EQ(finishes, 1);
}

}  // namespace
