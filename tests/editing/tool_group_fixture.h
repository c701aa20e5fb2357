// The points and edit tool groups driven as the canvas delivers the mouse: both groups are
// in the tool-group table, and the real handlers of Pic1 take each event (step grid, snap
// search, dispatch filter, draw modes) and call the active group's press, move or click.
#pragma once

#include "editing/canvas_input.h"
#include "editing/edit_tool.h"
#include "editing/editing_state.h"
#include "editing/points_tool.h"
#include "editing/selection.h"
#include "editing_fixture.h"

#include <QImage>

struct ToolGroupFixture : EditorFixture {
    EditState es;
    PointsState ps;

    ToolGroupFixture() {
        cx.groups[ToolGroupId::Points] = PointsToolGroup(ps);
        cx.groups[ToolGroupId::Edit] = EditToolGroup(es);
        ed.RestartArmed = -1;   // the mouse has already moved over the canvas
        RedrawCanvas(cx);
    }
    void use(int group, int subTool) {
        ed.ToolGroup = group;
        ed.SubTool = subTool;
        ed.DragPhase = 0;
    }
    void click(WorldPoint p) {
        press(p);
        release(p);
    }
    // A press at a, moves along the way, a release at b.
    void stroke(WorldPoint a, WorldPoint b) {
        press(a);
        drag({(a.X + b.X) / 2, (a.Y + b.Y) / 2});
        drag(b);
        release(b);
    }
    // A double-click: a move without a button, then the finish.
    void finish() {
        Pic1_MouseMove(cx, MouseButtonCode::None, 0, ed.track(0).X, ed.track(0).Y);
        Pic1_DblClick(cx);
    }
    void snapAt(std::vector<WorldPoint> points) {
        painter.SnapMode = 1;
        painter.SnapPoints = {WorldPoint{}};
        painter.SnapPoints.insert(painter.SnapPoints.end(), points.begin(), points.end());
        painter.SnapCount = int(points.size());
    }
    QRgb pixelAt(WorldPoint p) const {
        const QPoint px = view.transform().toPixel(p);
        return canvas.constImage().pixel(px) & 0xFFFFFF;
    }
    // What a fresh repaint of the page shows: no ghost, grip or band may differ from it.
    bool canvasShowsOnlyThePage() {
        const QImage now = canvas.constImage().copy();
        RedrawCanvas(cx);
        return now == canvas.constImage();
    }
};
