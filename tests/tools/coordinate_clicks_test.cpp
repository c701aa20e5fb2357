// Invariant: the values typed for a dimension, a leader and a text's angle reach the click of
// their own tool as the points and angle it expects (x 100 / DrawingScale), and a leader
// shorter than 50 units or a turn without exactly one selected text is not begun.
#include "editing/click_spy.h"
#include "editing/coordinate_fixture.h"
#include "editing/coordinate_panel.h"
#include "editing/editing_fixture.h"
#include "editing/editing_state.h"
#include "editing/selection.h"
#include "model/geometry.h"
#include "paint/painter_test_support.h"
#include "paint/text_metrics.h"
#include "tools/dimensions_tool.h"
#include "tools/text_group.h"
#include "tools/text_state.h"

namespace {

struct TypedClicksTest : CoordinateFixture {
    painter_test::GuiAppScope app;
    QtTextMetrics metrics;
    QString distance = QStringLiteral("5");
    DimensionsState dims{distance, metrics};
    TextState text;
    TransformState tr;
    ClickSeen seen;

    TypedClicksTest() {
        cx.groups[ToolGroupId::Dimensions] = DimensionsToolGroup(dims);
        cx.groups[ToolGroupId::Text] = TextToolGroup(tr, text);
    }
    // The group's own row, its click replaced by one that records what it finds.
    void spy(int group) { SpyOnClick(cx.groups[std::size_t(group)], seen); }
};

TEST_F(TypedClicksTest, DimensionLeaderAndTextAngle) {
    spy(ToolGroupId::Dimensions);
    use(ToolGroupId::Dimensions, 2);
    type(0, "10");
    type(4, "10");
    type(1, "50");
    type(5, "10");
    ok();
    ASSERT_EQ(seen.calls, 1);
    EXPECT_EQ(seen.t8, (WorldPoint{1000, 1000}));
    EXPECT_EQ(seen.t7, (WorldPoint{5000, 1000}));
    EXPECT_EQ(seen.phase, 2);
    EXPECT_EQ(ed.DragPhase, 0);

    use(ToolGroupId::Dimensions, 5);
    type(1, "10.4");
    type(5, "10");
    ok();
    EXPECT_EQ(seen.calls, 1) << "a leader shorter than 50 units is not begun";
    type(1, "20");
    ed.SnapStartPending = true;
    ok();
    ASSERT_EQ(seen.calls, 2);
    EXPECT_EQ(seen.t13, (WorldPoint{1000, 1000}));
    EXPECT_EQ(seen.t0, (WorldPoint{2000, 1000}));
    EXPECT_EQ(seen.phase, 1);
    EXPECT_FALSE(seen.snapStartPending);

    spy(ToolGroupId::Text);
    use(ToolGroupId::Text, 4);
    type(3, "30");
    ok();
    EXPECT_EQ(seen.calls, 2) << "only with exactly one selected element";
    select(add(line({0, 0}, {100, 0})));
    ok();
    ASSERT_EQ(seen.calls, 3);
    EXPECT_EQ(seen.phase, 2);
    EXPECT_NEAR(seen.turnAngle, 30 * 3.1415926535 / 180, 1e-12);
}

}  // namespace
