// Invariant: on the real main window, the lines tool's vertex edit (sub-tool 5) changes the
// picked record only when it is finished, and one Ctrl+Z then puts the record back as drawn.
#include "drawing_window_fixture.h"
#include "editing/editing_state.h"

namespace {

class LinesEditWindowTest : public DrawingWindowTest {};

TEST_F(LinesEditWindowTest, AFinishedVertexEditIsOneCtrlZ) {
    drawRectangle({300, 300}, {600, 500});
    const int at = count();
    const ElementRecord drawn = rec(at);
    ASSERT_EQ(drawn.Kind, ElementKind::Box);
    subTool(5);
    tap({450, 300});   // the top side
    ASSERT_EQ(ed().DragPhase, 1) << "the rectangle is open for editing";
    const QPoint side = px(ed().Handles[4]);   // the grip of a side
    stroke(side, side + QPoint(0, 80));
    EXPECT_EQ(rec(at), drawn) << "nothing changes before the finish";
    doubleClick({900, 650});
    EXPECT_EQ(ed().DragPhase, 0);
    ASSERT_NE(rec(at).Points, drawn.Points) << "the finish writes the edit";
    EXPECT_EQ(rec(at).Box, ComputeElementBox(rec(at), zarn_->Doc.SheetExtent));
    shoot("lines-edit-01-stretched.png");
    undo();
    EXPECT_EQ(rec(at), drawn) << "one Ctrl+Z puts the rectangle back";
    EXPECT_EQ(count(), at);
    expectNoGhost();
}

}  // namespace
