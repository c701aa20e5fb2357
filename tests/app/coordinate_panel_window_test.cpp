// Invariant: on the real main window, what a user types into the coordinate panel's boxes
// (numbers, expressions, keypad digits) reaches the lines tool as exactly those points, the
// saved records say so; a box refuses what it cannot take with the panel's message and
// takes the focus back; a focus never replaces a typed value; the letters A..H lead from a
// box or from the canvas to the box they label; "清除参数" clears the boxes or finishes the
// polyline typed in. Real mouse and key events only.
#include "panel_window_fixture.h"

namespace {

// Drives the coordinate panel on the real window and checks what its boxes accept, compute and
// show, and which records result. A test picks a lines sub-tool, types into the boxes numbered 0
// to 7, then presses SCM7[1] to confirm, or SCM7[0] to clear the boxes or finish a shape. Typed
// numbers are stored times 100, so 25 becomes 2500, and y grows upwards. The boxes keep their text
// between confirmations, so later steps of a test build on what earlier ones left there.
class CoordinatePanelWindow : public PanelWindowFixture {
protected:
    void linesPanel(int subTool) {
        chooseTool(ToolGroupId::Lines, subTool);
        // Asked for only when choosing the tool left the panel hidden, so a second call for
        // another sub-tool leaves a visible panel alone.
        if (!form_->panel(13)->isVisible()) keepCoordinatePanel();
    }
    // Focus leaves box `from` for box `to` by a click.
    void leave(int from, int to) {
        // Leaving the box is what sets off the check of its text, so the focus must really be
        // there first. A failing ASSERT ends this helper only; the calling test runs on.
        ASSERT_EQ(focused(), box(from));
        clickWidget(box(to));
    }
    void expectMessage(const char* text, const char* title) {
        // Guards the two back() calls, which are undefined on an empty list.
        ASSERT_FALSE(prompts_.shown.empty());
        EXPECT_EQ(prompts_.shown.back().text, QString::fromUtf8(text));
        EXPECT_EQ(prompts_.shown.back().title, QString::fromUtf8(title));
    }
};

TEST_F(CoordinatePanelWindow, BoxesRefuseWhatTheyCannotTakeWithThePanelsMessage) {
    linesPanel(0);
    struct Refusal {
        int box;
        const char* typed;
        const char* message;
        const char* title;
        const char* after;   // the box's text once refused
        bool focusBack;
    };
    // Two outcomes are covered. A value that can be computed but is out of range brings the focus
    // back, and a coordinate is also pulled to the limit it crossed, while the angle 400 stays as
    // typed. Text that gives no number stays as typed and the focus moves on. "2000/1" shows that
    // the range applies to the result of an expression: 2000 exceeds 1220, so the box shows 1220.
    const Refusal refusals[] = {
        {0, "1300", "参数不得大于1220", "参数错误!", "1220", true},
        {5, "-5", "参数不得小于0", "参数错误!", "0", true},
        {3, "400", "角度不得小于-360和大于360", "参数错误!", "400", true},
        {2, "3+-2", "数字错误!", "修改错误数字!", "3+-2", false},
        {2, "3 * 2", "符号错误!", "符号只能是+,-,*,/,!", "3 * 2", false},
        {2, "5/0", "表达式错误!", "参数错误!", "5/0", false},
        {1, "2000/1", "参数不得大于1220", "参数错误!", "1220", true},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.typed);
        // Emptied for each row so that the count of one below covers this refusal alone.
        prompts_.shown.clear();
        typeInto(r.box, QString::fromUtf8(r.typed));
        // Box 4 receives the focus, unless the row tests box 4 itself; the two must differ or
        // nothing would be left.
        const int other = r.box == 4 ? 0 : 4;
        leave(r.box, other);
        expectMessage(r.message, r.title);
        EXPECT_EQ(prompts_.shown.size(), 1u) << "one message, no ping-pong between two boxes";
        EXPECT_EQ(box(r.box)->text(), QString::fromUtf8(r.after));
        EXPECT_EQ(focused(), r.focusBack ? box(r.box) : box(other));
        // The user mends what was refused before going on.
        typeInto(r.box, QStringLiteral("10"));
    }

    // An emptied box says so and shows 0.
    prompts_.shown.clear();
    clickWidget(box(1));
    QTest::keyClick(box(1), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box(1), Qt::Key_Backspace);
    settle();
    leave(1, 4);
    expectMessage("没有参数!", "参数错误!");
    EXPECT_EQ(box(1)->text(), QStringLiteral("0"));
    EXPECT_EQ(focused(), box(1));

    // OK with a refused value draws nothing.
    prompts_.shown.clear();
    typeAndConfirm({{0, "10"}, {4, "10"}, {1, "30"}, {5, "10"}, {2, "0"}, {3, "0"}});
    typeInto(1, QStringLiteral("5/0"));
    // The click on OK takes the focus from box 1 while it still holds 5/0, so the message and the
    // confirmation compete here; the count below shows that no second line came of it.
    clickWidget(form_->SCM7[1]);
    EXPECT_EQ(lastMessage(), QStringLiteral("表达式错误!"));
    EXPECT_EQ(savedPage().Count, 1) << "only the line typed before";
}

TEST_F(CoordinatePanelWindow, ExpressionsAndKeypadDigitsGiveExactPoints) {
    linesPanel(0);
    typeInto(0, QStringLiteral("100/4"));
    typeInto(4, QStringLiteral("10"));
    clickWidget(box(1));
    // Selecting the text first makes the digits replace what the box holds instead of adding to
    // it.
    QTest::keyClick(box(1), Qt::Key_A, Qt::ControlModifier);
    for (Qt::Key k : {Qt::Key_5, Qt::Key_0}) QTest::keyClick(box(1), k, Qt::KeypadModifier);
    EXPECT_EQ(box(1)->text(), QStringLiteral("50")) << "keypad digits type as the main ones";
    typeInto(5, QStringLiteral("10"));
    clickWidget(form_->SCM7[1]);
    // From (25, 10) to (50, 10) the length is 50 - 25 = 25 and the direction is level.
    EXPECT_EQ(box(2)->text(), QStringLiteral("25")) << "the length read back";
    EXPECT_EQ(box(3)->text(), QStringLiteral("0")) << "the angle read back";

    // By start, length and angle: the end is computed and shown.
    typeAndConfirm({{1, "0"}, {5, "0"}, {2, "20"}, {3, "90"}});
    // The start (25, 10) is still in boxes 0 and 4. With the end typed as zeros, length 20 at 90
    // degrees is used: x stays 25 and y becomes 10 + 20 = 30.
    EXPECT_EQ(box(1)->text(), QStringLiteral("25"));
    EXPECT_EQ(box(5)->text(), QStringLiteral("30"));

    const ElementList page = savedPage();
    ASSERT_EQ(page.Count, 2);
    EXPECT_EQ(page[1].Kind, ElementKind::Line);
    // Records and their points count from 1; slot 0 of a line repeats its first point, so two ends
    // give three entries.
    EXPECT_EQ(page[1].Points, (std::vector<WorldPoint>{{2500, 1000}, {2500, 1000}, {5000, 1000}}));
    EXPECT_EQ(page[2].Points, (std::vector<WorldPoint>{{2500, 1000}, {2500, 1000}, {2500, 3000}}));
}

TEST_F(CoordinatePanelWindow, RectanglesPolylinesPolygonsAsTyped) {
    linesPanel(1);
    EXPECT_FALSE(box(3)->isEnabled()) << "the area is a read-out";
    // The diagonal corner is typed as zeros, so width 20 and height 10 decide it: 10 + 20 = 30 and
    // 10 + 10 = 20.
    typeAndConfirm({{0, "10"}, {4, "10"}, {1, "0"}, {5, "0"}, {2, "20"}, {6, "10"}});
    EXPECT_EQ(box(1)->text(), QStringLiteral("30"));
    EXPECT_EQ(box(5)->text(), QStringLiteral("20"));
    EXPECT_EQ(box(3)->text(), QStringLiteral("200")) << "the area of 20 by 10";

    linesPanel(2);
    EXPECT_EQ(form_->SCM7[0]->text(), QStringLiteral("完成折线"));
    typeAndConfirm({{0, "10"}, {4, "50"}, {1, "30"}, {5, "50"}});
    EXPECT_FALSE(box(0)->isEnabled()) << "the next start is the last end";
    EXPECT_EQ(box(0)->text(), QStringLiteral("30"));
    // Box 2 counts the segments typed so far, and finishing the polyline sets it back to 0.
    EXPECT_EQ(box(2)->text(), QStringLiteral("1"));
    typeAndConfirm({{1, "33"}, {5, "61"}});
    EXPECT_EQ(box(2)->text(), QStringLiteral("2"));
    // Finishing turns both confirmations into one record of three points; the page count of 4 at
    // the end relies on that.
    clickWidget(form_->SCM7[0]);
    EXPECT_TRUE(box(0)->isEnabled());
    EXPECT_EQ(box(2)->text(), QStringLiteral("0"));

    linesPanel(3);
    EXPECT_EQ(form_->SCM7[0]->text(), QStringLiteral("完成多边形"));
    typeAndConfirm({{0, "100"}, {4, "100"}, {1, "140"}, {5, "100"}});
    typeAndConfirm({{1, "140"}, {5, "130"}});
    clickWidget(form_->SCM7[0]);

    // The answer must be queued before the sub-tool is chosen, because choosing it asks for the
    // number of sides.
    prompts_.inputs.push_back(QStringLiteral("6"));
    linesPanel(4);
    EXPECT_EQ(box(6)->text(), QStringLiteral("6")) << "the side count shown";
    typeAndConfirm({{0, "200"}, {4, "200"}, {1, "220"}, {5, "200"}});

    const ElementList page = savedPage();
    ASSERT_EQ(page.Count, 4);
    EXPECT_EQ(page[1].Kind, ElementKind::Box);
    // The order is left, top, right, bottom; the top is the larger y, 2000 against 1000.
    EXPECT_EQ(page[1].Box, (BoxRect{1000, 2000, 3000, 1000}));
    EXPECT_EQ(page[2].Points, (std::vector<WorldPoint>{{1000, 5000}, {1000, 5000}, {3000, 5000}, {3300, 6100}}))
        << "18.4 degrees typed stays 18.4 degrees";
    EXPECT_EQ(page[3].Points, (std::vector<WorldPoint>{{10000, 10000}, {10000, 10000}, {14000, 10000}, {14000, 13000},
                                                        {10000, 10000}}))
        << "the polygon closes on its start";
    EXPECT_EQ(page[4].PointCount(), 7) << "six sides, closed";
    EXPECT_EQ(page[4].Points[1], (WorldPoint{20000, 20000}));
    // The corners run from the typed start the other way round, so the typed end is corner 6 and
    // the closing step from 6 to 7 is the typed side.
    EXPECT_EQ(page[4].Points[6], (WorldPoint{22000, 20000})) << "the typed side is one of the six";
    EXPECT_EQ(page[4].Points[7], page[4].Points[1]);
}

TEST_F(CoordinatePanelWindow, ClearEmptiesTheBoxesAndAFocusKeepsWhatWasTyped) {
    linesPanel(0);
    typeInto(0, QStringLiteral("2.5"));
    typeInto(3, QStringLiteral("30"));
    clickWidget(box(1));
    clickWidget(box(0));
    clickWidget(box(3));
    EXPECT_EQ(box(0)->text(), QStringLiteral("2.5")) << "a typed value survives its box's focus";
    EXPECT_EQ(box(3)->text(), QStringLiteral("30"));
    // For a single line this button clears, where for a polyline it finishes. Clearing also makes
    // the boxes count as untouched again: the clicks that follow bring up offered values, which
    // the earlier clicks on typed boxes did not.
    clickWidget(form_->SCM7[0]);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(box(i)->text(), QStringLiteral("0")) << i;
    clickWidget(box(3));
    EXPECT_EQ(box(3)->text(), QStringLiteral("15")) << "an untouched angle box offers 15 degrees";
    clickWidget(box(0));
    EXPECT_EQ(box(0)->text(), QStringLiteral("1.1"));
}

TEST_F(CoordinatePanelWindow, LettersLeadToTheirBoxesFromABoxAndFromTheCanvas) {
    linesPanel(0);
    // The letter is taken as a command and not as text, so box 0 keeps 12 and the next keys go to
    // box 1.
    typeInto(0, QStringLiteral("12c"));
    EXPECT_EQ(box(0)->text(), QStringLiteral("12"));
    EXPECT_EQ(focused(), box(1));
    typeKeys(QStringLiteral("7"));
    typeKeys(QStringLiteral("G"), Qt::ShiftModifier);
    EXPECT_EQ(box(1)->text(), QStringLiteral("7")) << "either case";
    EXPECT_EQ(focused(), box(3));
    QTest::keyClick(box(3), Qt::Key_A, Qt::ControlModifier);
    settle();
    EXPECT_EQ(focused(), box(3)) << "Ctrl+A selects the text; it leads nowhere";

    // The letters do not follow the box numbers: A, C, E, G lead to boxes 0 to 3, while B and D
    // lead to 4 and 5.
    const std::pair<Qt::Key, int> letters[] = {{Qt::Key_A, 0}, {Qt::Key_B, 4}, {Qt::Key_C, 1}, {Qt::Key_D, 5},
                                               {Qt::Key_E, 2}, {Qt::Key_G, 3}};
    for (const auto& [key, target] : letters) {
        keyOnCanvas(key);
        EXPECT_EQ(focused(), box(target)) << target;
    }
    keyOnCanvas(Qt::Key_F);
    EXPECT_EQ(focused(), pic_) << "box 6 is hidden for the line: F leads nowhere";
    keyOnCanvas(Qt::Key_H);
    EXPECT_EQ(focused(), pic_);
    // This button toggles the panel, so the click hides it here because it is visible.
    clickWidget(form_->Command3[0]);
    EXPECT_FALSE(form_->panel(13)->isVisible());
    keyOnCanvas(Qt::Key_A);
    EXPECT_EQ(focused(), pic_) << "with the panel away the letters are the canvas's";
}

}  // namespace
