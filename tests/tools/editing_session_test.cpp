// Invariant: one whole editing loop (draw with the lines tools, move and turn, copy in a
// 3 x 2 array, delete with a backup, put the backup back, save, open again) gives back a
// drawing whose records equal what the editor held on screen.
#include "common/gbk.h"
#include "editing/canvas_input.h"
#include "editing/commit.h"
#include "editing/copy_array.h"
#include "editing/delete_undo.h"
#include "editing/edit_undo.h"
#include "editing/editing_state.h"
#include "editing_fixture.h"
#include "editing/selection.h"
#include "editing/transforms.h"
#include "model/file_commands.h"
#include "model/geometry.h"
#include "tools/lines_tool.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Calls the editor's mouse and panel handlers directly on one drawing held in doc and ed. stroke()
// draws, selectRange() builds the selection that the move, turn, array copy and delete work on,
// and restoreBackup() reads a delete backup into that same selection before putting it on the
// page. selectRange() picks records by page index, so it has to run again once an edit has changed
// which records are wanted.
struct SessionTest : EditorFixture {
    QTemporaryDir home;
    LinesState ls;

    SessionTest() {
        ts.AppDir = home.path();
        doc.PageFolder = QDir(home.path()).filePath(QStringLiteral("图纸"));
        QDir().mkpath(doc.PageFolder);
        cx.groups[ToolGroupId::Lines] = LinesToolGroup(ts, ls);
        ed.StepSize = 1;
        ed.AngleStep = 0;
        // -1 means the mouse has already moved over the canvas; with 0 the first move would itself
        // raise the drag phase.
        ed.RestartArmed = -1;
    }
    void stroke(WorldPoint a, WorldPoint b) {
        Pic1_MouseDown(cx, MouseButtonCode::Left, 0, a.X, a.Y);
        // Stopping halfway gives the band two positions, so the second move has an earlier band to
        // replace.
        Pic1_MouseMove(cx, MouseButtonCode::Left, 0, (a.X + b.X) / 2.0, (a.Y + b.Y) / 2.0);
        Pic1_MouseMove(cx, MouseButtonCode::Left, 0, b.X, b.Y);
        Pic1_MouseUp(cx, MouseButtonCode::Left, 0, b.X, b.Y);
    }
    void tool(int sub) {
        ed.ToolGroup = ToolGroupId::Lines;
        ed.SubTool = sub;
        // A phase left over from the previous sub-tool would make the next press continue that
        // command instead of starting a new one.
        ed.DragPhase = 0;
    }
    void selectRange(int first, int last) {
        ClearSelection(ed);
        AppendPageRange(cx, first, last);
        ed.SelectionPage = doc.CurrentPage;
        ComputeSelectionBox(cx, 0);
    }
    void restoreBackup(int n) {
        QFile f(DeleteBackupPath(home.path(), n));
        // ASSERT_* returns from this helper alone, not from the test; the record count checked
        // after the call catches a restore that stopped early.
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        ItemReader in(f.readAll());
        ElementList file;
        RecordFileState state;
        GbkCodec codec;
        // The backup opens with one leading record whose LineStyle counts itself too, hence the -
        // 1 for the number of elements.
        ASSERT_EQ(ReadElementRecords(in, file, 1, state, codec), 0);
        const int k = file[1].LineStyle - 1;
        // The same reader carries on behind the leading record, and the k elements are read into
        // file from index 1 again.
        ASSERT_EQ(ReadElementRecords(in, file, k, state, codec), 0);
        ClearSelection(ed);
        for (int i = 1; i <= k; ++i) ed.Selection.append(file[i]);
        ed.PlaceBuffer = ed.Selection;
        AppendSelectionToPage(cx, 1);
    }
};

TEST_F(SessionTest, DrawTransformCopyDeleteRestoreSaveAndReopen) {
    tool(2);   // polyline
    stroke({2000, 30000}, {8000, 30000});
    stroke({8000, 30000}, {8000, 36000});
    stroke({8000, 36000}, {14000, 36000});
    ed.PressButton = MouseButtonCode::None;
    FinishCommand(cx);
    tool(1);   // rectangle
    stroke({2000, 20000}, {6000, 24000});
    tool(4);   // regular polygon
    ls.polygonSides = 5;
    stroke({10000, 20000}, {13000, 20000});
    tool(0);   // double line
    ed.DoubleLineCrossMode = -1;
    ls.parallel.spacing = 300;
    stroke({16000, 20000}, {24000, 26000});
    ed.DoubleLineCrossMode = 0;
    // One polyline, one rectangle, one polygon and the two records of the double line make 5.
    ASSERT_EQ(doc.PageCounts[0], 5);
    EXPECT_EQ(doc.PageElements[1].PointCount(), 4);
    // Five sides give six points, because the closing vertex repeats the first.
    EXPECT_EQ(doc.PageElements[3].PointCount(), 6);

    ed.ToolGroup = ToolGroupId::Select;
    ed.SubTool = 0;
    selectRange(1, 5);
    {
        EditStep step(cx);
        MoveElements(cx, &step, ed.Selection, 1, 5, ed.SelectedIndexes, {0, 0}, {1000, -2000});
        step.commit();
    }
    WorldPoint centre{20000, 20000};
    RotateSelection(cx, 10 * kPi / 180, centre);
    // The stored box has to be worked out again after the turn; a box that was merely moved would
    // differ here.
    EXPECT_EQ(doc.PageElements[2].Box, ComputeElementBox(doc.PageElements[2], doc.SheetExtent));

    selectRange(2, 3);
    ed.SubTool = 4;
    cx.panels.CopyLine.Label3[12].Caption = QStringLiteral("1000");
    cx.panels.CopyLine.Label3[13].Caption = QStringLiteral("1000");
    SRB6_Click(cx, ts, 0);
    cx.panels.CopyLine.Text3[2].Caption = QStringLiteral("2");
    cx.panels.CopyLine.Text3[3].Caption = QStringLiteral("3");
    cx.panels.CopyLine.Text3[4].Caption = QStringLiteral("50");
    cx.panels.CopyLine.Text3[5].Caption = QStringLiteral("90");
    SCM5_Click(cx, ts, 0);
    ed.TrackPoints[0] = {1000, 1000};
    ArrayCopyClick(cx, ts);
    // 2 x 3 cells of two records each add 12, on top of the five already there.
    ASSERT_EQ(doc.PageCounts[0], 5 + 12);

    selectRange(8, 9);
    DeleteSelection(cx, ts, 0);
    ASSERT_EQ(doc.PageCounts[0], 15);
    restoreBackup(doc.DeleteBackupNo);
    ASSERT_EQ(doc.PageCounts[0], 17);
    RedrawCanvas(cx);
    canvas.constImage().save(QDir(home.path()).filePath(QStringLiteral("session.png")));
    if (!qEnvironmentVariableIsEmpty("ZARN_SESSION_PNG")) canvas.constImage().save(qEnvironmentVariable("ZARN_SESSION_PNG"));

    FileState files;
    files.AppDir = home.path();
    const QString path = QDir(home.path()).filePath(QStringLiteral("session.tz"));
    // The temporary QFile closes at the end of the statement, leaving an empty file on disk for
    // the save to fill.
    QFile(path).open(QIODevice::WriteOnly);
    files.FileToOpen = files.Recent.CurrentFile = path;
    FileCommandView view;
    FileSession save{doc, files, prompts, view};
    int result = 0;
    SAVE_FILL(save, result);
    ASSERT_NE(result, kSaveFailed);
    ASSERT_TRUE(prompts.shown.empty());

    // A second document with its own page folder, so equal records can come only from the saved
    // file and not from state shared with doc.
    DocumentState reopened;
    reopened.PageFolder = QDir(home.path()).filePath(QStringLiteral("图纸_2"));
    QDir().mkpath(reopened.PageFolder);
    FileState files2;
    files2.AppDir = home.path();
    FileSession open{reopened, files2, prompts, view};
    ASSERT_TRUE(openfile_A(open, path));
    ASSERT_EQ(reopened.PageCounts[0], doc.PageCounts[0]);
    for (int i = 1; i <= doc.PageCounts[0]; ++i) EXPECT_EQ(reopened.PageElements[i], doc.PageElements[i]) << "record " << i;
}

}  // namespace
