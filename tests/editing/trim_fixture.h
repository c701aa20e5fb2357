// The trim tool group on a headless editor: clicks go to TrimToolClick as the click
// dispatcher sends them (after looking for a snap point while snapping is on), and the
// page can be compared with what it was before a command.
#pragma once

#include "editing/edit_undo.h"
#include "editing/editing_fixture.h"
#include "editing/picking.h"
#include "editing/selection.h"
#include "editing/trim_tool.h"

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
    int count() const { return doc.PageCounts[0]; }
    const ElementRecord& rec(int i) const { return doc.PageElements[i]; }
    std::vector<ElementRecord> page() const {
        return {doc.PageElements.Items.begin() + 1, doc.PageElements.Items.begin() + 1 + count()};
    }
    static ElementRecord box(WorldPoint a, WorldPoint b) {
        ElementRecord r;
        r.Kind = ElementKind::Box;
        r.FillStyle = FillStyleCode::Transparent;
        r.LineWidth = 10;
        r.AuxValue = 1.0;
        r.Points = {a, a, {b.X, a.Y}, b, {a.X, b.Y}, a};
        return r;
    }
    static ElementRecord circle(WorldPoint c, int r) {
        ElementRecord e;
        e.Kind = ElementKind::Circle;
        e.FillStyle = FillStyleCode::Transparent;
        e.LineWidth = 10;
        e.Points = {c, {c.X - r, c.Y + r}, {c.X + r, c.Y - r}};
        return e;
    }
    static ElementRecord arc(WorldPoint c, int r, WorldPoint start, WorldPoint end) {
        ElementRecord e = circle(c, r);
        e.Kind = ElementKind::Arc;
        e.Points.push_back(start);
        e.Points.push_back(end);
        return e;
    }
    static ElementRecord polyline(std::vector<WorldPoint> pts) {
        ElementRecord r = line(pts[0], pts[1]);
        pts.insert(pts.begin(), pts[0]);
        r.Points = pts;
        return r;
    }
    // Takes back the newest edit step; true when the page is then as `before`.
    bool undoneTo(const std::vector<ElementRecord>& before) {
        if (!UndoLastEdit(cx)) return false;
        return page() == before;
    }
};
