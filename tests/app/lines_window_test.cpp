// Invariant: on the real main window, a drawing made with the lines tools (a polyline, a
// rectangle, a regular polygon and a double line from the parameter panel's mode) is saved
// with the window's button and opened again in a new window with the same records; no band
// or ghost pixel is left on the canvas after any command. Screenshots go to
// $ZARN_SCREENSHOT_DIR when it is set.
#include "common/gbk.h"
#include "app/editor_binding.h"
#include "editing/copy_array.h"
#include "editing/delete_undo.h"
#include "editing/editing_state.h"
#include "editing/selection.h"
#include "editing/tool_palette.h"
#include "editing/transforms.h"
#include "window/canvas_panel.h"
#include "model/file_commands.h"
#include "window/floating_panel.h"
#include "window/form1.h"
#include "model/geometry.h"
#include "support/window_fixture.h"
#include "tools/lines_tool.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPushButton>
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
};

TEST_F(LinesWindowTest, DrawSaveReopen) {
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
    ASSERT_EQ(editing_->groups().lines.polygonSides, 6);
    drag({560, 200}, {620, 200});
    // The parameter panel (up since the start; 参 toggles it) has the double-line mode.
    if (!form_->panel(0)->isVisible()) form_->SCM3[2]->click();
    ASSERT_TRUE(form_->panel(0)->isVisible());
    form_->SRB3[0]->click();
    form_->SCM6[0]->click();   // 5 degree steps
    form_->SCM6[0]->click();   // pressed again: double lines
    ASSERT_EQ(ed.DoubleLineCrossMode, -1);
    drag({100, 300}, {400, 300});
    form_->SCM6[0]->click();   // and off again
    EXPECT_EQ(ed.DoubleLineCrossMode, 0);
    ASSERT_EQ(doc.PageCounts[0], 5) << "polyline, rectangle, polygon and the two lines";
    EXPECT_EQ(doc.PageElements[1].PointCount(), 4);
    EXPECT_EQ(doc.PageElements[2].Kind, ElementKind::Box);
    EXPECT_EQ(doc.PageElements[3].PointCount(), 7);
    expectNoGhost();
    shoot("lines-01-drawn.png");

    // Saved with the 存 button, then opened in a new window with 文件 → 打开.
    form_->SCM1[2]->click();
    ASSERT_EQ(form_->Label22->text(), QStringLiteral("工程保存成功"));
    std::vector<ElementRecord> onScreen(doc.PageElements.Items.begin() + 1,
                                        doc.PageElements.Items.begin() + 1 + doc.PageCounts[0]);
    quit();

    // The new window reopens the last drawing by itself; 文件 → 打开 opens it again.
    open();
    ASSERT_EQ(zarn_->Doc.PageCounts[0], int(onScreen.size()));
    prompts_.answers.push_back(Answer::No);   // nothing changed that needs saving
    prompts_.files.push_back(drawingPath());
    form_->f1[1]->trigger();
    QApplication::processEvents();
    shoot("lines-02-reopened.png");
    ASSERT_EQ(zarn_->Doc.PageCounts[0], int(onScreen.size()));
    for (int i = 1; i <= zarn_->Doc.PageCounts[0]; ++i)
        EXPECT_EQ(zarn_->Doc.PageElements[i], onScreen[std::size_t(i - 1)]) << "record " << i;
}

}  // namespace
