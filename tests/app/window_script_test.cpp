// Invariant: on the real main window, the mouse of Pic1 draws, selects by click and by
// window, and leaves the frame and its handles where the selection is, with no band or
// ghost pixels left once a command has ended. Screenshots go to $ZARN_SCREENSHOT_DIR when
// it is set.
#include "app/editor_binding.h"
#include "editing/editing_state.h"
#include "window/canvas_panel.h"
#include "window/form1.h"
#include "support/window_fixture.h"
#include "x11_script.h"

#include <QApplication>
#include <QMouseEvent>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

class WindowScriptTest : public WindowFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(openSeededWindowOn(root_.filePath(QStringLiteral("demo.tz"))));
    }

    // The canvas must equal a fresh repaint: nothing of a band or ghost is left.
    void expectNoGhost() {
        const QImage now = canvasImage();
        form_->Canvas->RedrawPage();
        EXPECT_EQ(now, canvasImage());
    }
    QRgb pixelAt(WorldPoint p) {
        const QPoint px = zarn_->View.transform().toPixel(p);
        return canvasImage().pixel(px) & 0xFFFFFF;
    }
};

TEST_F(WindowScriptTest, DrawsThenSelectsByClickAndByWindow) {
    EditingState& ed = editing_->state();
    DocumentState& doc = zarn_->Doc;
    form_->srb1[2]->click();
    ASSERT_EQ(ed.ToolGroup, ToolGroupId::Lines);
    ASSERT_EQ(ed.SubTool, 0);
    const int before = doc.PageCounts[0];
    drag({150, 150}, {450, 300});
    if (doc.PageCounts[0] == before) {
        // A line that takes two clicks: the second press drags the band to the end.
        drag({450, 300}, {450, 300});
    }
    ASSERT_EQ(doc.PageCounts[0], before + 1) << "the lines tool added one line";
    drag({150, 400}, {450, 400});
    if (doc.PageCounts[0] == before + 1) drag({450, 400}, {450, 400});
    ASSERT_EQ(doc.PageCounts[0], before + 2);
    EXPECT_EQ(ed.DragPhase, 0);
    expectNoGhost();
    shoot("01-drawn.png");

    form_->srb1[0]->click();
    ASSERT_EQ(ed.ToolGroup, ToolGroupId::Select);
    // The slanted line snapped to the angle step: click the level one.
    click({300, 400});
    ASSERT_EQ(ed.Selection.Count, 1) << "the line under the cursor";
    EXPECT_EQ(ed.SelectedIndexes[1], before + 2);
    EXPECT_EQ(editing_->context().FrameStyle(), FrameStyleCode::AllHandles);
    const BoxRect f = ed.Boxes[1];
    EXPECT_NE(pixelAt({f.Left, f.Top}), 0xFFFFFFu) << "a handle dot on the frame corner";
    EXPECT_NE(pixelAt({f.Right, f.Bottom}), 0xFFFFFFu);
    expectNoGhost();
    shoot("02-click-selected.png");

    // A window from lower right to upper left around both lines.
    drag({500, 450}, {100, 100});
    EXPECT_EQ(ed.Selection.Count, 2);
    EXPECT_EQ(ed.DragPhase, 0);
    expectNoGhost();
    shoot("03-window-selected.png");

    // A polyline: each side is dragged (bands follow only a held button), and a double-click
    // finishes it. The finish relies on the move the pointer warp posts after each click.
    form_->srb1[2]->click();
    form_->SRB3[2]->click();
    ASSERT_EQ(ed.SubTool, 2);
    const int beforePolyline = doc.PageCounts[0];
    drag({600, 150}, {750, 300});
    drag({750, 300}, {600, 450});
    send(QEvent::MouseButtonDblClick, {600, 450}, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, {600, 450}, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(doc.PageCounts[0], beforePolyline + 1) << "the double-click finished the polyline";
    EXPECT_EQ(doc.PageElements[doc.PageCounts[0]].PointCount(), 3);
    EXPECT_EQ(ed.DragPhase, 0);
    expectNoGhost();
    shoot("04-polyline.png");
    form_->srb1[0]->click();

    // An empty click clears it again.
    click({700, 600});
    EXPECT_EQ(ed.Selection.Count, 0);
    EXPECT_EQ(editing_->context().FrameStyle(), 0);
    expectNoGhost();
}

}  // namespace

namespace {

// The same session driven by the X server's own mouse (xdotool), so that pointer warps,
// the synthetic moves after a click and real double-clicks are exercised. Runs only when
// ZARN_XDOTOOL is set and the window system is X11 (xvfb-run with QT_QPA_PLATFORM=xcb).
TEST_F(WindowScriptTest, RealMouseUnderX11) {
    REQUIRE_X11_SCRIPT();
    EditingState& ed = editing_->state();
    DocumentState& doc = zarn_->Doc;
    form_->activateWindow();
    QApplication::processEvents();
    const auto at = [this](QPoint px) { return pic_->mapToGlobal(px); };
    const auto onButton = [](QWidget* w) { return w->mapToGlobal(w->rect().center()); };
    const auto xy = [](QPoint g) { return QStringLiteral("%1 %2").arg(g.x()).arg(g.y()); };
    QStringList steps;
    const auto moveTo = [&](QPoint g) { steps << QStringLiteral("xdotool mousemove %1; sleep 0.1").arg(xy(g)); };
    const auto dragTo = [&](QPoint from, QPoint to) {
        moveTo(from);
        steps << QStringLiteral("xdotool mousedown 1; sleep 0.1");
        for (int k = 1; k <= 6; ++k) moveTo(from + (to - from) * k / 6);
        steps << QStringLiteral("xdotool mouseup 1; sleep 0.2");
    };
    const auto clickAt = [&](QPoint g) {
        moveTo(g);
        steps << QStringLiteral("xdotool click 1; sleep 0.3");
    };
    clickAt(onButton(form_->srb1[2]));
    dragTo(at({150, 150}), at({450, 300}));
    dragTo(at({150, 400}), at({450, 400}));
    clickAt(onButton(form_->srb1[0]));
    clickAt(at({300, 400}));
    steps << QStringLiteral("sleep 0.5");
    QStringList firstHalf = steps;
    steps.clear();
    dragTo(at({500, 450}), at({100, 100}));
    steps << QStringLiteral("sleep 0.5");

    const int before = doc.PageCounts[0];
    RunXSteps(firstHalf);
    EXPECT_EQ(doc.PageCounts[0], before + 2);
    EXPECT_EQ(ed.ToolGroup, ToolGroupId::Select);
    ASSERT_EQ(ed.Selection.Count, 1);
    EXPECT_EQ(ed.SelectedIndexes[1], before + 2);
    shoot("x11-02-click-selected.png");
    RunXSteps(steps);
    EXPECT_EQ(ed.Selection.Count, 2);
    EXPECT_EQ(ed.DragPhase, 0);
    expectNoGhost();
    shoot("x11-03-window-selected.png");

    // A polyline of three clicks finished by a double-click: the finish sees the move the
    // pointer warp after each click produces.
    form_->srb1[2]->click();
    form_->SRB3[2]->click();
    QApplication::processEvents();
    ASSERT_EQ(ed.SubTool, 2);
    steps.clear();
    dragTo(at({600, 150}), at({750, 300}));
    dragTo(at({750, 300}), at({600, 450}));
    steps << QStringLiteral("xdotool click --repeat 2 --delay 60 1; sleep 0.5");
    const int beforePolyline = doc.PageCounts[0];
    RunXSteps(steps);
    EXPECT_EQ(doc.PageCounts[0], beforePolyline + 1) << "the double-click finished the polyline";
    EXPECT_EQ(doc.PageElements[doc.PageCounts[0]].PointCount(), 3);
    EXPECT_EQ(ed.DragPhase, 0);
    expectNoGhost();
    shoot("x11-04-polyline.png");
}

}  // namespace
