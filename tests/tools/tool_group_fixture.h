// An editor without a window whose canvas events reach one tool group's handlers, as the
// group registers them in the tool-group table, through the real dispatcher (press, moves
// with the left button held, release, double-click, the finish and the commit), and a check
// that a finished command left no ghost behind: the canvas then equals a repaint.
#pragma once

#include "editing/canvas_input.h"
#include "editing/commit.h"
#include "editing/editing_fixture.h"
#include "editing/editing_state.h"
#include "paint/painter_test_support.h"

#include <functional>

struct ToolGroupFixture : EditorFixture {
    painter_test::GuiAppScope app;   // texts are measured and painted with real fonts

    ToolGroupFixture() {
        ed.StepSize = 1;
        ed.AngleStep = 0;
        ed.CurrentLineWidth = 0;
        ed.RestartArmed = -1;   // the mouse has already moved over the canvas
        RedrawCanvas(cx);
    }
    // Puts the group's handlers into the table and makes it the active group.
    void install(int group, ToolGroupHandlers handlers) {
        ed.ToolGroup = group;
        cx.groups[std::size_t(group)] = std::move(handlers);
    }
    void hover(WorldPoint p) { Pic1_MouseMove(cx, MouseButtonCode::None, 0, p.X, p.Y); }
    void click(WorldPoint p) {
        press(p);
        release(p);
        hover(p);
    }
    // A release without its press, and the pointer move that follows a click: the click
    // steps of a group whose press leaves its command as it was.
    void tap(WorldPoint p) {
        release(p);
        hover(p);
    }
    // The fixture's stroke, and the pointer move that follows it.
    void stroke(WorldPoint a, WorldPoint b) {
        EditorFixture::stroke(a, b);
        hover(b);
    }
    bool canvasMatchesRepaint() {
        const QImage shown = canvas.constImage().copy();
        RedrawCanvas(cx);
        return shown == canvas.constImage();
    }
    void addSnapPoint(WorldPoint p) {
        painter.SnapMode = 1;
        painter.SnapPoints.push_back(p);
        painter.SnapCount = int(painter.SnapPoints.size()) - 1;
    }
};
