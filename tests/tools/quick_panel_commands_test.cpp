// Invariant: the quick-drawing panel opens with the angle box and "放置" usable for the typed
// routes only, and "高级" usable exactly while single elements are not being added; a preset
// chosen becomes the angle.
#include "editing/editing_fixture.h"
#include "editing/editing_state.h"
#include "tools/quick_draw_tools.h"

namespace {

struct QuickPanelCommandsTest : EditorFixture {
    QuickDrawToolState st;
};

TEST_F(QuickPanelCommandsTest, OpeningThePanelOffersWhatTheSubToolAndTheAddingTickServe) {
    struct Case {
        int subTool;
        bool adding;
        bool typedOnly;   // the angle box and "放置"
        bool advanced;    // "高级"
    };
    for (const Case c : {Case{1, false, true, true}, Case{1, true, true, false}, Case{6, false, false, true},
                         Case{6, true, false, false}}) {
        ed.SubTool = c.subTool;
        cx.panels.QuickDraw.Check4[1].Value = c.adding;
        // What the panel showed before it opened does not count.
        st.settings.Text6_2.Enabled = st.commands.Command4[1].Enabled = !c.typedOnly;
        st.commands.yclgj.Enabled = !c.advanced;
        QuickPanelOpened(st, cx);
        EXPECT_EQ(st.settings.Text6_2.Enabled, c.typedOnly) << c.subTool << c.adding;
        EXPECT_EQ(st.commands.Command4[1].Enabled, c.typedOnly) << c.subTool << c.adding;
        EXPECT_EQ(st.commands.yclgj.Enabled, c.advanced) << c.subTool << c.adding;
        // The other buttons serve every route.
        for (const std::size_t i : {0u, 2u, 3u, 4u, 5u}) EXPECT_TRUE(st.commands.Command4[i].Enabled) << i;
    }
}

TEST_F(QuickPanelCommandsTest, TickingAddingElementsTakesAdvancedAwayAndUntickingGivesItBack) {
    for (const bool adding : {true, false, true}) {
        cx.panels.QuickDraw.Check4[1].Value = adding;
        OfferCircleTreatment(st.commands, cx.panels.QuickDraw);
        EXPECT_EQ(st.commands.yclgj.Enabled, !adding);
    }
}

TEST_F(QuickPanelCommandsTest, APresetChosenIsTheAngleAndNoneIsChosenAtFirst) {
    EXPECT_EQ(st.commands.Combo19.index(), -1);
    st.settings.Text6_2.Caption = QStringLiteral("30");
    st.commands.Combo19.choose(5);
    AnglePresetChosen(st);
    EXPECT_EQ(st.settings.Text6_2.Caption, QStringLiteral("135"));
}

}  // namespace
