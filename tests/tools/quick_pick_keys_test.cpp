// Invariant: a pick-list click picks for the one box that is up (quick drawing's type boxes
// first) and moves on to the list the quick template needs next; the quick-drawing letters
// and numbers typed on the canvas reach the command and the box they name.
#include "editing/key_binding.h"
#include "tools/quick_keys.h"
#include "tools/quick_pick_lists.h"

#include <gtest/gtest.h>

namespace {

// Gives a scene with quick drawing up and its line type box shown. The template path matters
// because PickFromGrid reads from it which line list comes after a pole. Tests change fields on
// the copy they get back.
PickScene quickScene(const char* path = "自动/1.10kV线路/x.mx") {
    PickScene s;
    s.quickPanelShown = true;
    s.lineTypeShown = true;
    s.libraryFilePath = QString::fromUtf8(path);
    return s;
}

TEST(PickLists, PoleThenLineThenPlace) {
    PickScene s = quickScene();
    // Lists 1 and 3 are hidden, so the pole picked in list 0 can only lead on to list 2.
    s.tabVisible = {true, false, true, false};
    PickOutcome o = PickFromGrid(0, 3, QStringLiteral("10kV直线杆Z-12"), s, {});
    EXPECT_EQ(o.target, PickTarget::PoleType);
    EXPECT_EQ(o.nextTab, 2);
    EXPECT_FALSE(o.hideLists);
    o = PickFromGrid(2, 3, QStringLiteral("JKLYJ-10/120"), s, {});
    EXPECT_EQ(o.target, PickTarget::LineType);
    // The line is the last choice this template needs, so the lists close and the focus goes to
    // placing.
    EXPECT_TRUE(o.hideLists);
    EXPECT_TRUE(o.focusPlace);
}

TEST(PickLists, FourHundredVoltTemplatesGoOnToTheLowVoltageLines) {
    PickScene s = quickScene("自动/3.400V线路/x.mx");
    // The 400V folder in the path sends the pole pick to list 3, where the 10kV path above went to
    // list 2.
    EXPECT_EQ(PickFromGrid(1, 3, QStringLiteral("400V直线杆Z4-10"), s, {}).nextTab, 3);
    // With list 3 hidden there is nowhere to go on to: the next tab is -1 and the pick ends as if
    // it were the last one.
    s.tabVisible[3] = false;
    const PickOutcome o = PickFromGrid(1, 3, QStringLiteral("400V直线杆Z4-10"), s, {});
    EXPECT_EQ(o.nextTab, -1);
    EXPECT_TRUE(o.hideLists && o.focusPlace);
}

TEST(PickLists, SharedPolesGoOnToTheSecondLine) {
    PickScene s = quickScene("自动/2.常用/10kV／0.4kV同杆直线杆.mx");
    s.secondLineTypeShown = true;
    EXPECT_EQ(PickFromGrid(2, 3, QStringLiteral("JKLYJ-10/70"), s, {}).nextTab, 3);
    EXPECT_EQ(PickFromGrid(3, 3, QStringLiteral("JKLYJ-1/70"), s, {}).target, PickTarget::SecondLineType);
    // List 3 serves whichever box is up: the second line type if shown, otherwise the first.
    s.secondLineTypeShown = false;
    EXPECT_EQ(PickFromGrid(3, 3, QStringLiteral("JKLYJ-1/70"), s, {}).target, PickTarget::LineType);
    s.lineTypeShown = false;
    // With neither line box up the pick goes nowhere, yet the lists still close because the quick
    // panel is shown. The bare scene in OtherTargetsAndNone leaves them open.
    const PickOutcome o = PickFromGrid(3, 3, QStringLiteral("JKLYJ-1/70"), s, {});
    EXPECT_EQ(o.target, PickTarget::None);
    EXPECT_TRUE(o.hideLists);
}

TEST(PickLists, ColumnFivePicksTheExistingPoleWhenItsTemplateExists) {
    // Stands in for the template lookup and knows ZJY-12 alone. Column 5 therefore turns ZJ-12
    // into ZJY-12, while Z-15 stays as clicked; column 3 keeps ZJ-12 although the other template
    // exists.
    const auto exists = [](const QString& m) { return m == QStringLiteral("ZJY-12"); };
    EXPECT_EQ(PickFromGrid(0, 5, QStringLiteral("ZJ-12"), quickScene(), exists).pick, QStringLiteral("ZJY-12"));
    EXPECT_EQ(PickFromGrid(0, 5, QStringLiteral("Z-15"), quickScene(), exists).pick, QStringLiteral("Z-15"));
    EXPECT_EQ(PickFromGrid(0, 3, QStringLiteral("ZJ-12"), quickScene(), exists).pick, QStringLiteral("ZJ-12"));
}

TEST(PickLists, OtherTargetsAndNone) {
    PickScene s;
    s.modelComboShown = true;
    s.modelComboItems = {QStringLiteral("A")};
    // The model combo takes only a name it already lists, so A is picked and B is dropped.
    EXPECT_EQ(PickFromGrid(2, 3, QStringLiteral("A"), s, {}).target, PickTarget::ModelCombo);
    EXPECT_EQ(PickFromGrid(2, 3, QStringLiteral("B"), s, {}).target, PickTarget::None);
    s = {};
    s.findReplaceShown = true;
    EXPECT_EQ(PickFromGrid(2, 3, QStringLiteral("B"), s, {}).target, PickTarget::FindReplace);
    const PickOutcome none = PickFromGrid(2, 3, QStringLiteral("B"), PickScene{}, {});
    EXPECT_EQ(none.target, PickTarget::None);
    EXPECT_FALSE(none.hideLists);
}

TEST(PickLists, TabsScrollingAndTheTypeBoxes) {
    // The current tab is not an answer to its own search: from 2, with only 2 visible, the result
    // is -1.
    EXPECT_EQ(NextVisibleTab(1, {true, true, false, false}), 0);
    EXPECT_EQ(NextVisibleTab(0, {true, false, false, true}), 3);
    EXPECT_EQ(NextVisibleTab(2, {false, false, true, false}), -1);
    EXPECT_EQ(TopRowAfterScroll(0, 16, 15, 60), 1);
    EXPECT_EQ(TopRowAfterScroll(1, 16, 15, 60), 5);
    // A change from 1 to 2 is widened and lands on row 12, while the longer move from 1 to 11 is
    // taken as it is.
    EXPECT_EQ(TopRowAfterScroll(0, 1, 2, 60), 12);
    EXPECT_EQ(TopRowAfterScroll(0, 1, 11, 60), 11);
    // The wheel moves ten rows. From 55 of 60 it stays, as 65 would pass the end; from 8 upwards
    // it stops at row 1 instead of -2.
    EXPECT_EQ(TopRowAfterWheel(5, 60, true), 15);
    EXPECT_EQ(TopRowAfterWheel(55, 60, true), 55);
    EXPECT_EQ(TopRowAfterWheel(15, 60, false), 5);
    EXPECT_EQ(TopRowAfterWheel(8, 60, false), 1);
    EXPECT_EQ(TabForTypeBox(0, true), 1);
    EXPECT_EQ(TabForTypeBox(1, false), 2);
    EXPECT_EQ(TabForTypeBox(2, false), 3);
}

TEST(QuickKeys, SOneTwoZeroGivesSpan120) {
    QuickEntry e;
    QString span = QStringLiteral("50");
    EXPECT_EQ(QuickLetterCommand(u'S', 6, e), QuickCommand::SpanBox);
    // The first digit replaces the old 50 instead of joining it, so the box reads 1, 12, 120. This
    // works only after the letter has opened the entry.
    for (QChar c : {u'1', u'2', u'0'}) EXPECT_TRUE(QuickNumberKey(e, c, span));
    EXPECT_EQ(span, QStringLiteral("120"));
    EXPECT_FALSE(QuickNumberKey(e, u'-', span));   // a sign only starts a number
}

TEST(QuickKeys, LettersNameTheirCommands) {
    QuickEntry e;
    EXPECT_EQ(QuickLetterCommand(u'a', 6, e), QuickCommand::ScaleBox);
    EXPECT_EQ(e.box, QuickEntry::Scale);
    EXPECT_EQ(QuickLetterCommand(u'c', 6, e), QuickCommand::None);   // typed routes only
    EXPECT_EQ(QuickLetterCommand(u'c', 1, e), QuickCommand::AngleBox);
    EXPECT_EQ(e.box, QuickEntry::Angle);
    const std::pair<char16_t, QuickCommand> table[] = {
        {u'd', QuickCommand::ToggleNotToScale}, {u'e', QuickCommand::ToggleMarkBranch},
        {u'f', QuickCommand::ToggleAddElements}, {u'g', QuickCommand::ToggleMarkAngle},
        {u'H', QuickCommand::Finish},           {u'i', QuickCommand::Branch},
        {u'j', QuickCommand::Reselect},         {u'k', QuickCommand::Undo},
        {u'x', QuickCommand::ToggleFlip},       {u'q', QuickCommand::None}};
    for (const auto& [c, cmd] : table) EXPECT_EQ(QuickLetterCommand(QChar(c), 6, e), cmd) << char(c);
    // Letters count in either case. The set is narrower than the command table: x toggles the flip
    // above but is no panel hot letter.
    for (QChar c : QStringLiteral("acdefghijksACS")) EXPECT_TRUE(IsPanelHotLetter(c)) << c.toLatin1();
    for (QChar c : QStringLiteral("blmnxz")) EXPECT_FALSE(IsPanelHotLetter(c)) << c.toLatin1();
}

TEST(QuickKeys, ArrowsWriteAngles) {
    // The text is ready to follow a span in the route box: the bracket opens the angle and the
    // blank ends it, so the next digits start a new span. Left and Right write only when the flag
    // is set.
    EXPECT_EQ(ArrowAngleText(Qt::Key_Up, false), QStringLiteral("[90 "));
    EXPECT_EQ(ArrowAngleText(Qt::Key_Down, false), QStringLiteral("[-90 "));
    EXPECT_EQ(ArrowAngleText(Qt::Key_Left, true), QStringLiteral("[180 "));
    EXPECT_EQ(ArrowAngleText(Qt::Key_Right, true), QStringLiteral("[0 "));
    EXPECT_TRUE(ArrowAngleText(Qt::Key_Left, false).isEmpty());
    // ArrowAngle gives the bare number, without bracket or blank, and nothing for a key that is
    // not an arrow.
    EXPECT_EQ(ArrowAngle(KeyCode::Left), QStringLiteral("180"));
    EXPECT_EQ(ArrowAngle(KeyCode::Down), QStringLiteral("-90"));
    EXPECT_TRUE(ArrowAngle(KeyCode::Home).isEmpty());
}

}  // namespace
