// The trim tool group on a headless editor: clicks go to TrimToolClick as the click
// dispatcher sends them (after looking for a snap point while snapping is on), and the
// page can be compared with what it was before a command.
#pragma once

#include "editing/edit_undo.h"
#include "editing/editing_fixture.h"
#include "editing/editing_state.h"
#include "editing/picking.h"
#include "editing/selection.h"
#include "editing/trim_tool.h"
#include "support/shape_records.h"

struct TrimFixture : EditorFixture {
    std::array<QString, 5> defaults{QStringLiteral("45"), QStringLiteral("1"), QString(), QStringLiteral("1"),
                                    QStringLiteral("5")};
    TrimState ts{defaults};

    TrimFixture() {
        ed.ToolGroup = ToolGroupId::Trim;
        RedrawCanvas(cx);
    }
    void use(int subTool) {
        ed.SubTool = subTool;
        ed.DragPhase = 0;
    }
    void click(WorldPoint p) {
        ed.TrackPoints[0] = p;
        ed.MouseButton = MouseButtonCode::Left;
        if (painter.SnapMode == 1) FindSnapPointAtCursor(cx);
        TrimToolClick(cx, ts);
    }
    std::vector<ElementRecord> page() const {
        return {doc.PageElements.Items.begin() + 1, doc.PageElements.Items.begin() + 1 + count()};
    }
    static ElementRecord box(WorldPoint a, WorldPoint b) { return shapes::box(a, b, 10); }
    static ElementRecord circle(WorldPoint c, int r) { return shapes::circle(c, r, 10); }
    static ElementRecord arc(WorldPoint c, int r, WorldPoint start, WorldPoint end) {
        return shapes::arc(c, r, start, end, 10);
    }
    static ElementRecord polyline(std::vector<WorldPoint> pts) { return shapes::polyline(std::move(pts), 10); }
    // Takes back the newest edit step; true when the page is then as `before`.
    bool undoneTo(const std::vector<ElementRecord>& before) {
        if (!UndoLastEdit(cx)) return false;
        return page() == before;
    }
};
