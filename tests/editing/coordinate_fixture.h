// An editor whose coordinate panel is used as a user uses it: a group and sub-tool chosen,
// values typed into its boxes, 确定 pressed, what a box shows read back, and page records
// selected as a pick selects them. The test installs the groups whose typed values it follows.
#pragma once

#include "editing/coordinate_panel.h"
#include "editing/editing_fixture.h"
#include "editing/selection.h"

struct CoordinateFixture : EditorFixture {
    EditorPanels& panel = cx.panels;

    void use(int group, int subTool) {
        ed.ToolGroup = group;
        ed.SubTool = subTool;
    }
    void type(int box, const char* text) { TEX_Change(panel, box, QString::fromUtf8(text)); }
    void ok() { SCM7_Click(cx, 1); }
    QString box(int i) const { return cx.panels.Coordinates.TEX[std::size_t(i)].Caption; }
    void select(int index) {
        ed.Selection.append(doc.PageElements[index]);
        ed.SelectedIndexes.push_back(index);
        ed.SelectionPage = doc.CurrentPage;
        ComputeSelectionBox(cx, 0);
        ed.Handles = ComputeHandles(ed.Boxes[1]);
    }
};
