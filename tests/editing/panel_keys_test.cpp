// Invariant: a key reaches the handlers as the program's key code whichever block of the
// keyboard typed it (keypad digits, minus and point give the same characters as the main
// keys), and the coordinate panel's keys lead each letter A..H to the box it labels.
#include "editing/panel_keys.h"

#include <gtest/gtest.h>

namespace {

// keypad adds Qt's keypad modifier, which is what separates the two sevens: the same Qt key must
// give 103 with it and 55 without, yet both yield the character "7".
struct KeyCase {
    int qtKey;
    bool keypad;
    int code;
    const char* character;   // empty: the character whose code is the key code
};

class KeyCodeTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyCodeTest, MapsQtKeysToTheProgramsCodesAndCharacters) {
    const KeyCase& c = GetParam();
    const Qt::KeyboardModifiers mods = c.keypad ? Qt::KeypadModifier : Qt::NoModifier;
    EXPECT_EQ(VbKeyCode(c.qtKey, mods), c.code);
    // With an empty character the code itself is read as a Unicode value: 67 expects "C", and
    // PageUp's 33 expects "!", not an empty string.
    const QString expected = *c.character ? QString::fromUtf8(c.character) : QString(QChar(c.code));
    EXPECT_EQ(KeyCharacter(c.code), expected);
}

// Plus and Equal must share code 187, and Underscore and Minus 189, because Qt reports the shifted
// character as a key of its own while the program knows one code for both.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyCodeTest,
    ::testing::Values(KeyCase{Qt::Key_7, true, 103, "7"}, KeyCase{Qt::Key_7, false, 55, "7"},
                      KeyCase{Qt::Key_0, true, 96, "0"}, KeyCase{Qt::Key_Minus, true, 109, "-"},
                      KeyCase{Qt::Key_Minus, false, 189, "-"}, KeyCase{Qt::Key_Period, true, 110, "."},
                      KeyCase{Qt::Key_Period, false, 190, "."}, KeyCase{Qt::Key_Equal, false, 187, ""},
                      KeyCase{Qt::Key_Plus, false, 187, ""}, KeyCase{Qt::Key_C, false, 67, "C"},
                      KeyCase{Qt::Key_Return, false, 13, "\r"}, KeyCase{Qt::Key_Enter, true, 13, "\r"},
                      KeyCase{Qt::Key_PageUp, false, 33, ""}, KeyCase{Qt::Key_Delete, false, 46, ""},
                      KeyCase{Qt::Key_Control, false, 17, ""}, KeyCase{Qt::Key_F4, false, 115, ""},
                      KeyCase{Qt::Key_Underscore, false, 189, "-"}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// Ctrl must not change the key code: keypad 6 is 96 + 6 = 102 with or without it. In the shift
// mask Shift is 1, Ctrl 2 and Alt 4, so Shift with Alt gives 5, and the keypad modifier adds
// nothing.
TEST(KeyCode, KeypadSixWithCtrlIsTheFindPanelsCode) {
    EXPECT_EQ(VbKeyCode(Qt::Key_6, Qt::KeypadModifier | Qt::ControlModifier), 102);
    EXPECT_EQ(VbShift(Qt::ControlModifier | Qt::KeypadModifier), 2);
    EXPECT_EQ(VbShift(Qt::ShiftModifier | Qt::AltModifier), 5);
    EXPECT_TRUE(KeyCharacter(0).isEmpty());
    EXPECT_TRUE(KeyCharacter(300).isEmpty());
}

TEST(CoordinatePanelKeys, LettersLeadToTheirBoxes) {
    // The letters alternate between two runs of boxes: letter i leads to i / 2 when i is even and
    // to 4 + i / 2 when it is odd, so D (i = 3) leads to box 5.
    const int boxes[] = {0, 4, 1, 5, 2, 6, 3, 7};
    for (int i = 0; i < 8; ++i) {
        const auto row = FindPanelKey(KeyPhase::Up, KeyPlace::Canvas, 'A' + i, 0);
        // A missing row has to end the test here, because the next lines dereference the optional.
        ASSERT_TRUE(row.has_value()) << i;
        EXPECT_EQ(row->action, PanelKeyAction::FocusBox);
        EXPECT_EQ(row->box, boxes[i]);
        EXPECT_EQ(HotKeyBox('A' + i), boxes[i]);
    }
    EXPECT_FALSE(FindPanelKey(KeyPhase::Up, KeyPlace::Canvas, 'A', 2)) << "Ctrl+A is the undo key";
    EXPECT_FALSE(FindPanelKey(KeyPhase::Up, KeyPlace::Canvas, 'I', 0));
    EXPECT_FALSE(HotKeyBox('I'));
    // Inside a coordinate box a letter still matches with Shift held (1) but not with Alt (4).
    EXPECT_TRUE(FindPanelKey(KeyPhase::Up, KeyPlace::CoordinateBox, 'H', 1));
    EXPECT_FALSE(FindPanelKey(KeyPhase::Up, KeyPlace::CoordinateBox, 'H', 4));
    EXPECT_FALSE(FindPanelKey(KeyPhase::Down, KeyPlace::Canvas, 13, 0)) << "Enter on the canvas is the finish";
    for (const PanelKeyRow& r : CoordinatePanelKeys()) EXPECT_NE(r.keyCode, 0);
}

}  // namespace
