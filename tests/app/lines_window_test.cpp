// Invariant: on the real main window, a drawing made with the lines tools, moved, turned,
// copied in a 3 x 2 array, with one copy deleted and put back from its backup, is saved
// and opened again in a new window with the same records; no band or ghost pixel is left
// on the canvas after any command. Screenshots go to $ZARN_SCREENSHOT_DIR when it is set.
#include "common/gbk.h"
#include "app/editor_binding.h"
#include "editing/copy_array.h"
#include "editing/delete_undo.h"
#include "editing/selection.h"
#include "editing/tool_palette.h"
#include "editing/transforms.h"
#include "shell/canvas_panel.h"
#include "shell/file_commands.h"
#include "shell/form1.h"
#include "shell/geometry.h"
#include "support/window_fixture.h"
#include "tools/lines_tool.h"

#include <QApplication>
#include <QFile>
#include <QToolButton>
#include <gtest/gtest.h>

#include <vector>

namespace {

class LinesWindowTest : public WindowFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(seededProgramFolder());
        open();
        zarn_->Files.FileToOpen = zarn_->Files.Recent.CurrentFile = drawingPath();
        QFile(drawingPath()).open(QIODevice::WriteOnly);
    }
    void open() {
        openWindow();
    }
    void quit() {
        editing_ = nullptr;
        form_.reset();
        zarn_.reset();
        QApplication::processEvents();
    }
    QString drawingPath() const { return root_.filePath(QStringLiteral("线路.tz")); }

    void expectNoGhost() {
        const QImage now = canvasImage();
        RedrawCanvas(editing_->context());
        EXPECT_EQ(now, canvasImage());
    }
    void select(int first, int last) {
        EditorContext& cx = editing_->context();
        ClearSelection(cx.ed);
        AppendPageRange(cx, first, last);
        cx.ed.SelectionPage = cx.doc.CurrentPage;
        ComputeSelectionBox(cx, 0);
    }
    // What the library's restore does with a backup: its records 2.. become one new group.
    void restoreBackup(int n) {
        EditorContext& cx = editing_->context();
        QFile f(DeleteBackupPath(appDir_, n));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        ItemReader in(f.readAll());
        ElementList file;
        RecordFileState state;
        GbkCodec codec;
        ASSERT_EQ(ReadElementRecords(in, file, 1, state, codec), 0);
        const int k = file[1].LineStyle - 1;   // the records after the "删除" head
        ASSERT_EQ(ReadElementRecords(in, file, k, state, codec), 0);
        ClearSelection(cx.ed);
        for (int i = 1; i <= k; ++i) cx.ed.Selection.append(file[i]);
        cx.ed.PlaceBuffer = cx.ed.Selection;
        AppendSelectionToPage(cx, 1);
        ClearSelection(cx.ed);
        RedrawCanvas(cx);
    }

    LinesState lines_;
};

TEST_F(LinesWindowTest, DrawTransformCopyDeleteRestoreSaveReopen) {
    EditingState& ed = editing_->state();
    DocumentState& doc = zarn_->Doc;
    form_->srb1[2]->click();
    ASSERT_EQ(ed.ToolGroup, ToolGroupId::Lines);

    form_->SRB3[2]->click();   // polyline, finished by a double-click
    drag({100, 100}, {250, 100});
    drag({250, 100}, {250, 200});
    drag({250, 200}, {350, 200});
    doubleClick({350, 200});
    form_->SRB3[1]->click();   // rectangle
    drag({400, 100}, {500, 180});
    prompts_.inputs.push_back(QStringLiteral("6"));
    form_->SRB3[4]->click();   // regular polygon of 6 sides
    ASSERT_EQ(ed.PolygonSides, 6);
    drag({560, 200}, {620, 200});
    form_->SRB3[0]->click();   // double line
    ed.DoubleLineCrossMode = -1;
    drag({100, 300}, {400, 300});
    ed.DoubleLineCrossMode = 0;
    ASSERT_EQ(doc.PageCounts[0], 5) << "polyline, rectangle, polygon and the two lines";
    EXPECT_EQ(doc.PageElements[1].PointCount(), 4);
    EXPECT_EQ(doc.PageElements[2].Kind, ElementKind::Box);
    EXPECT_EQ(doc.PageElements[3].PointCount(), 7);
    expectNoGhost();
    shoot("lines-01-drawn.png");

    EditorContext& cx = editing_->context();
    form_->srb1[0]->click();
    select(1, 5);
    MoveElements(cx, 1, ed.Selection, 1, 5, ed.SelectedIndexes, {0, 0}, {500, -1500});
    WorldPoint centre = ComputeHandles(ed.Boxes[1])[8];
    RotateSelection(cx, 15 * kPi / 180, centre);
    ClearSelection(ed);
    RedrawCanvas(cx);
    expectNoGhost();
    shoot("lines-02-moved-turned.png");

    select(2, 3);   // the rectangle and the polygon
    SelectSubToolButton(cx, 4);
    ASSERT_TRUE(cx.panels.shzp[2]) << "the copy panel";
    SRB6_Click(cx, editing_->context().ts, 0);
    cx.panels.Text3[2].Caption = QStringLiteral("2");
    cx.panels.Text3[3].Caption = QStringLiteral("3");
    cx.panels.Text3[4].Caption = QStringLiteral("30");
    cx.panels.Text3[5].Caption = QStringLiteral("40");
    SCM5_Click(cx, editing_->context().ts, 0);
    ASSERT_EQ(ed.DragPhase, 1);
    const WorldPoint base{cx.panels.Label3[12].Caption.toInt(),
                          cx.panels.Label3[13].Caption.toInt()};
    ed.TrackPoints[0] = {base.X + 2000, base.Y - 5000};
    ArrayCopyClick(cx, editing_->context().ts);
    ASSERT_EQ(doc.PageCounts[0], 5 + 12) << "six copies of two records";
    SCM5_Click(cx, editing_->context().ts, 1);
    shoot("lines-03-array.png");

    select(doc.PageCounts[0] - 1, doc.PageCounts[0]);
    DeleteSelection(cx, editing_->context().ts, 0);
    ASSERT_EQ(doc.PageCounts[0], 15);
    shoot("lines-04-deleted.png");
    restoreBackup(doc.DeleteBackupNo);
    ASSERT_EQ(doc.PageCounts[0], 17);
    expectNoGhost();
    shoot("lines-05-restored.png");

    FileCommandView view;
    FileSession save{doc, zarn_->Files, prompts_, view};
    int result = 0;
    SAVE_FILL(save, result);
    ASSERT_NE(result, kSaveFailed);
    std::vector<ElementRecord> onScreen(doc.PageElements.Items.begin() + 1,
                                        doc.PageElements.Items.begin() + 1 + doc.PageCounts[0]);
    const ViewState shownView = zarn_->View;
    quit();

    open();
    FileSession reopen{zarn_->Doc, zarn_->Files, prompts_, view};
    ASSERT_TRUE(openfile_A(reopen, drawingPath()));
    form_->srb1[0]->click();
    zarn_->View = shownView;   // look at the same place as before the quit
    RedrawCanvas(editing_->context());
    shoot("lines-06-reopened.png");
    ASSERT_EQ(zarn_->Doc.PageCounts[0], int(onScreen.size()));
    for (int i = 1; i <= zarn_->Doc.PageCounts[0]; ++i)
        EXPECT_EQ(zarn_->Doc.PageElements[i], onScreen[std::size_t(i - 1)]) << "record " << i;
}

}  // namespace
