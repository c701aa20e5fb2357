// Invariant: Ctrl is the keyboard mouse's left button only when it is tapped alone (a click at
// the pointer) or held while the arrows move the pointer (a drag); as the first key of a chord
// (Ctrl+C, Ctrl+V, Ctrl+Z, Ctrl+A), or with a real mouse button, it clicks nothing, whichever
// key comes up first, and the chord still does its command.
#include "editing/canvas_keys.h"
#include "editing/canvas_input.h"
#include "editing/editing_state.h"
#include "editing/selection.h"
#include "editing_fixture.h"
#include "model/page_store.h"

#include <QDir>
#include <QTemporaryDir>

namespace {

// One step of a replayed sequence. code and shift go to the key handlers as they stand; a
// RealPress ignores code, since play presses the left button at a fixed canvas point.
struct Ev {
    enum Type { Down, Up, RealPress } type;
    int code = 0;
    int shift = 0;
};

// The three counts are what the stub Lines tool must have seen once the whole sequence has run, so
// a chord such as Ctrl+C is written 0, 0, 0.
struct Case {
    const char* name;
    std::vector<Ev> events;
    int presses, heldMoves, releases;
};

class KeyboardMouseTest : public EditorFixture, public ::testing::WithParamInterface<Case> {
protected:
    void SetUp() override {
        InstallCoreKeys(cx);
        ed.ToolGroup = ToolGroupId::Lines;
        ToolGroupHandlers& g = cx.groups[ToolGroupId::Lines];
        // Counting stubs take the place of the group's handlers, so a click shows up as one press
        // and one release and no drawing tool runs.
        g.mouseDown = [this](EditorContext&) { ++presses; };
        // The bool adds 1 just while the left button is reported down, so an arrow pressed without
        // Ctrl leaves the count at 0 although the pointer moves.
        g.move = [this](EditorContext& c) { heldMoves += c.ed.MouseButton == MouseButtonCode::Left; };
        g.release = [this](EditorContext&) { ++releases; };
        services.pointer = {200, 200};
    }
    void play(const std::vector<Ev>& events) {
        for (const Ev& e : events) {
            if (e.type == Ev::Down) Pic1_KeyDown(cx, e.code, e.shift);
            else if (e.type == Ev::Up) Pic1_KeyUp(cx, e.code, e.shift);
            else Pic1_MouseDown(cx, MouseButtonCode::Left, e.shift, 20000, 20000);
        }
    }
    int presses = 0, heldMoves = 0, releases = 0;
};

constexpr int C = ShiftCode::Ctrl;

TEST_P(KeyboardMouseTest, CtrlClicksOnlyWhenItIsNoChord) {
    const Case& c = GetParam();
    play(c.events);
    EXPECT_EQ(presses, c.presses);
    EXPECT_EQ(heldMoves, c.heldMoves);
    EXPECT_EQ(releases, c.releases);
    EXPECT_EQ(ed.KeyboardMouse, KeyboardMouseCode::Idle) << "nothing is left waiting";
}

// In ctrl_held_with_arrows the press cannot come with Ctrl itself, which may still start a chord;
// the two arrows give two held moves and Ctrl coming up gives the release. In
// ctrl_with_a_real_button the one press is the real button's: Ctrl adds none, and no release
// follows because the sequence never lets the real button up.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyboardMouseTest,
    ::testing::Values(
        Case{"ctrl_tapped_alone", {{Ev::Down, KeyCode::Ctrl, C}, {Ev::Up, KeyCode::Ctrl, C}}, 1, 0, 1},
        Case{"ctrl_c_ctrl_up_first",
             {{Ev::Down, KeyCode::Ctrl, C}, {Ev::Down, KeyCode::C, C}, {Ev::Up, KeyCode::Ctrl, C}, {Ev::Up, KeyCode::C, C}},
             0, 0, 0},
        Case{"ctrl_v_letter_up_first",
             {{Ev::Down, KeyCode::Ctrl, C}, {Ev::Down, KeyCode::V, C}, {Ev::Up, KeyCode::V, C}, {Ev::Up, KeyCode::Ctrl, C}},
             0, 0, 0},
        Case{"ctrl_held_with_arrows",
             {{Ev::Down, KeyCode::Ctrl, C}, {Ev::Down, KeyCode::Right, C}, {Ev::Down, KeyCode::Down, C}, {Ev::Up, KeyCode::Ctrl, C}},
             1, 2, 1},
        Case{"ctrl_with_a_real_button",
             {{Ev::Down, KeyCode::Ctrl, C}, {Ev::RealPress, 0, C}, {Ev::Up, KeyCode::Ctrl, C}}, 1, 0, 0},
        Case{"arrow_alone_moves_without_the_button", {{Ev::Down, KeyCode::Right, 0}}, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

using ClipboardKeysTest = EditorFixture;

TEST_F(ClipboardKeysTest, CtrlCCopiesAndCtrlVPastesWithThePointerOnTheSelection) {
    QTemporaryDir dir;
    // The clipboard file is looked for under AppDir, so a temporary folder keeps the test away
    // from any real one.
    ts.AppDir = dir.path();
    InstallCoreKeys(cx);
    const int at = [&] {
        doc.WorkElement = line({10000, 20000}, {30000, 20000});
        return AddElementToPage(doc);
    }();
    // Copying works on the selection, so the new line is selected by its page index and its page
    // and box are set before the first key.
    AppendPageRange(cx, at, at);
    ed.SelectionPage = 0;
    ComputeSelectionBox(cx, 0);
    // The pointer lies on the line: a click there would change the selection before the copy.
    services.pointer = {200, 200};
    Pic1_KeyDown(cx, KeyCode::Ctrl, ShiftCode::Ctrl);
    Pic1_KeyDown(cx, KeyCode::C, ShiftCode::Ctrl);
    // Ctrl comes up before the letter, the order in which a lone Ctrl tap is easiest to mistake
    // for a click.
    Pic1_KeyUp(cx, KeyCode::Ctrl, ShiftCode::Ctrl);
    Pic1_KeyUp(cx, KeyCode::C, ShiftCode::Ctrl);
    EXPECT_TRUE(QFile::exists(ClipboardFile(dir.path())));
    EXPECT_EQ(ed.Label22, QStringLiteral("复制成功"));
    ed.LastMousePoint = {20000, 10000};
    Pic1_KeyDown(cx, KeyCode::Ctrl, ShiftCode::Ctrl);
    Pic1_KeyDown(cx, KeyCode::V, ShiftCode::Ctrl);
    Pic1_KeyUp(cx, KeyCode::Ctrl, ShiftCode::Ctrl);
    Pic1_KeyUp(cx, KeyCode::V, ShiftCode::Ctrl);
    EXPECT_EQ(ed.Label22, QStringLiteral("粘贴成功"));
    // The page count doubles as the index of the last record, which is where the paste lands. The
    // copied line is 20000 long, so centred on x = 20000 it starts at 20000 - 10000 = 10000.
    ASSERT_EQ(doc.PageElements[doc.PageCounts[0]].Kind, ElementKind::Line);
    EXPECT_EQ(doc.PageElements[doc.PageCounts[0]].Points[1], (WorldPoint{10000, 10000})) << "centred on the pointer";
}

}  // namespace
