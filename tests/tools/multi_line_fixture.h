// The multi-line tool on a headless editor, driven through the canvas handlers as a user
// drives it: each segment is a press, a drag and a release; the finish is FinishCommand.
// The tool is plugged into the lines and roads groups as the program plugs it in.
#pragma once

#include "editing/canvas_input.h"
#include "editing/commit.h"
#include "editing/editing_fixture.h"
#include "editing/editing_state.h"
#include "tools/lines_tool.h"
#include "tools/multi_line.h"
#include "tools/multi_line_group.h"
#include "tools/roads.h"

struct MultiLineFixture : EditorFixture {
    LinesState ls;
    MultiLineState ms{ls.parallel};

    explicit MultiLineFixture(int group = ToolGroupId::Lines) {
        cx.groups[std::size_t(ToolGroupId::Lines)] = LinesToolGroup(ts, ls);
        cx.groups[std::size_t(ToolGroupId::Roads)] = RoadsToolGroup(ts, ls, ms);
        PlugMultiLineTool(ts, ls, ms);
        ed.ToolGroup = group;
        ed.SubTool = 8;
        ed.StepSize = 1;
        ed.AngleStep = 0;
        ed.CurrentLineWidth = 40;
        ls.parallel.spacing = 400;
        ls.parallel.side = 1;
        ed.RestartArmed = -1;   // the mouse has already moved over the canvas
        ms.panel.Text12.Caption = QStringLiteral("2000");
        panels().CopyLine.Text3[8].Caption = QStringLiteral("50");
        ms.panel.Combo12.Caption = QStringLiteral("虚线");
        RedrawCanvas(cx);
    }
    EditorPanels& panels() { return cx.panels; }
    // A run through the points, each segment one stroke (pressed at one point, dragged by way
    // of a detour, released at the next).
    void run(std::initializer_list<WorldPoint> pts) {
        const std::vector<WorldPoint> v(pts);
        for (std::size_t i = 1; i < v.size(); ++i) stroke(v[i - 1], v[i]);
    }
    // The double-click finish: its first click adds the last point once more.
    void doubleClick(WorldPoint p) {
        press(p);
        release(p);
        ed.PressButton = MouseButtonCode::None;
        FinishCommand(cx);
    }
    // The canvas as a fresh repaint of the page shows it.
    QImage repainted() {
        ImageSurface fresh(QSize(400, 400));
        PaintContext pc{doc, view, fresh, painter};
        RedrawPage(pc);
        return fresh.constImage().copy();
    }
};

inline std::vector<WorldPoint> pts(const ElementRecord& r) { return r.Points; }
