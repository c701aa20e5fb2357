// Invariant: what a new user types and clicks in the first hour, through the X server's own
// keyboard, mouse and message boxes, is what the saved drawing holds: Ctrl+C and Ctrl+V copy
// the selection and paste it on another page whichever key comes up first, and no clipboard
// record is saved; Esc cancels the delete question and the save question of 新建, and leaves a
// panel's box for the select tool; Ctrl+A in a coordinate box stays in that box; Ctrl+Z takes
// back exactly the last thing drawn, and an unfinished grip edit rather than the shape; 复
// shows a deleted line's backup and 恢复 puts the line back; a drag
// inside the selection frame moves the selection; the first circle of a session grows from
// its press; a save keeps the chosen tool; after the road tool and a save the palette is still
// on a 1366-pixel screen; the title block, made when 维护 → 图框设置 first shows it, takes
// typed fields (Tab going on to the next box) to "cs.txt". Screenshots go to $ZARN_SCREENSHOT_DIR when it is set.
#include "editing/editing_state.h"
#include "first_hour_window_fixture.h"

#include "common/gbk.h"
#include "window/floating_panel.h"
#include "support/shape_records.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

namespace {

using shapes::line;

ElementRecord rectangle(WorldPoint a, WorldPoint b) {
    return shapes::polyline({a, {b.X, a.Y}, b, {a.X, b.Y}, a}, 20);
}

TEST_F(FirstHourX11, CtrlCAndCtrlVCopyToPage2AndTheClipboardRecordIsNotSavedUnderX11) {
    const ElementRecord drawn = line({3000, 115000}, {9000, 115000}, 20);
    ASSERT_NO_FATAL_FAILURE(startOn({drawn}));
    const QString clip = ClipboardFile(appDir_);
    QFile::remove(clip);
    // The pointer stays on the selected line while Ctrl goes down: Ctrl+C must not click there.
    run(Script().click(on(form_->srb1[0])).click(at({6000, 115000})).key(QStringLiteral("ctrl+c")));
    EXPECT_TRUE(QFile::exists(clip)) << "the clipboard file is written";
    EXPECT_EQ(ed().Label22, QStringLiteral("复制成功"));
    EXPECT_EQ(ed().Selection.Count, 0) << "the copy empties the selection";
    ASSERT_EQ(count(), 1);

    run(Script().key(QStringLiteral("Prior")).click(at({6000, 113000})).key(QStringLiteral("ctrl+v")));
    ASSERT_EQ(doc().CurrentPage, 1) << "Page Up turned to a new page 2";
    ASSERT_GE(count(), 1);
    const ElementRecord& pasted = rec(count());
    EXPECT_EQ(pasted.Kind, ElementKind::Line);
    EXPECT_EQ(ed().Label22, QStringLiteral("粘贴成功"));
    const WorldPoint middle{(pasted.Points[1].X + pasted.Points[2].X) / 2, (pasted.Points[1].Y + pasted.Points[2].Y) / 2};
    const int pixel = int(2 * zarn_->View.UnitsPerPixelX) + 10;
    EXPECT_NEAR(middle.X, 6000, pixel) << "centred on the pointer";
    EXPECT_NEAR(middle.Y, 113000, pixel);
    shoot("x11-24-01-pasted.png");

    // Saved at once, before anything repaints the page.
    run(Script().click(on(form_->SCM1[2])));
    const std::vector<ElementRecord> page2 = savedPage(1);
    ASSERT_EQ(page2.size(), 1u) << "the pasted line, without the clipboard's header record";
    EXPECT_EQ(page2[0].Kind, ElementKind::Line);
    EXPECT_EQ(page2[0].Points.size(), drawn.Points.size());
    for (const ElementRecord& r : page2) EXPECT_NE(r.Text, QStringLiteral("复制"));
    EXPECT_EQ(savedPage(0).size(), 1u) << "page 1 keeps its line";
}

TEST_F(FirstHourX11, EscAtTheFirstDeleteQuestionCancelsTheDeleteUnderX11) {
    ASSERT_NO_FATAL_FAILURE(startOn({line({3000, 115000}, {9000, 115000}, 20), line({3000, 113000}, {9000, 113000}, 20)}));
    run(Script().click(on(form_->srb1[0])).click(at({6000, 115000})));
    ASSERT_EQ(ed().Selection.Count, 1);
    Script s;
    s.key(QStringLiteral("Delete")).wait(1);
    s.screenshot("x11-24-02-delete-question-root.png");
    s.key(QStringLiteral("Escape")).wait(1);
    run(s);
    EXPECT_EQ(dialogs_.texts, QStringList{QStringLiteral("删除框内的元素(Y),删除框外的元素(N)")})
        << "Esc ends the command: the second question is not asked";
    EXPECT_EQ(count(), 2) << "nothing inside or outside the frame is deleted";
    EXPECT_EQ(ed().SubTool, 0);
    run(Script().click(on(form_->SCM1[2])));
    EXPECT_EQ(savedPage(0).size(), 2u);
}

TEST_F(FirstHourX11, CtrlATypedInACoordinateBoxStaysInThatBoxUnderX11) {
    ASSERT_NO_FATAL_FAILURE(startOn({}));
    run(Script().click(on(form_->srb1[ToolGroupId::Lines])).click(on(form_->Command3[0])));
    QLineEdit* endX = form_->TEX[1];
    ASSERT_TRUE(endX->isVisible()) << "the coordinate panel shows the end point's boxes";
    const QString boxA = form_->TEX[0]->text();
    run(Script().click(on(endX)).type(QStringLiteral("123")).key(QStringLiteral("ctrl+a")).type(QStringLiteral("45")));
    EXPECT_EQ(QApplication::focusWidget(), endX) << "the focus stays in the box typed in";
    EXPECT_EQ(endX->text(), QStringLiteral("45")) << "Ctrl+A selected the box's text, which the typing replaced";
    EXPECT_EQ(form_->TEX[0]->text(), boxA) << "box A is not written";
    shoot("x11-24-03-ctrl-a-in-box.png");
}

TEST_F(FirstHourX11, LineTypedIntoTheCoordinatePanelIsDrawnByARealClickOnOkUnderX11) {
    ASSERT_NO_FATAL_FAILURE(startOn({}));
    run(Script().click(on(form_->srb1[ToolGroupId::Lines])).click(on(form_->Command3[0])));
    ASSERT_TRUE(form_->TEX[5]->isVisible()) << "the coordinate panel shows both points' boxes";
    // Start (100, 1100), end (300, 1150): boxes 0 and 4 hold the start, 1 and 5 the end.
    Script typing;
    const std::pair<int, const char*> boxes[] = {{0, "100"}, {4, "1100"}, {1, "300"}, {5, "1150"}};
    for (const auto& [box, text] : boxes)
        typing.click(on(form_->TEX[std::size_t(box)])).key(QStringLiteral("ctrl+a")).type(QString::fromLatin1(text));
    run(typing.click(on(form_->SCM7[1])));
    ASSERT_EQ(count(), 1) << "确 定 drew the line";
    EXPECT_EQ(rec(1).Kind, ElementKind::Line);
    EXPECT_EQ(rec(1).Points[1], (WorldPoint{10000, 110000}));
    EXPECT_EQ(rec(1).Points[2], (WorldPoint{30000, 115000}));
    shoot("x11-24-03b-line-typed.png");
    run(Script().click(on(form_->SCM1[2])));
    EXPECT_EQ(savedPage(0).size(), 1u) << "the typed line is saved";
}

TEST_F(FirstHourX11, EscInABoxOfThePanelChoosesTheSelectToolAndSaysWhyUnderX11) {
    ASSERT_NO_FATAL_FAILURE(startOn({}));
    run(Script().click(on(form_->srb1[ToolGroupId::Lines])).click(on(form_->Command3[0])));
    ASSERT_EQ(ed().ToolGroup, ToolGroupId::Lines);
    run(Script().click(on(form_->TEX[0])).key(QStringLiteral("Escape")));
    EXPECT_EQ(ed().ToolGroup, ToolGroupId::Select);
    EXPECT_TRUE(form_->srb1[0]->isChecked());
    EXPECT_EQ(form_->Label22->text(), QStringLiteral("已按Esc键结束当前命令,回到选择工具"));
    shoot("x11-24-04-esc-in-box.png");
}

TEST_F(FirstHourX11, UndoRemovesOnlyTheLineDrawnAfterADeleteUnderX11) {
    ASSERT_NO_FATAL_FAILURE(startOn({line({3000, 117000}, {9000, 117000}, 20), line({3000, 115000}, {9000, 115000}, 20),
                                     line({3000, 113000}, {9000, 113000}, 20)}));
    // Delete the first line, inside its frame (Return takes the default 是 of both questions).
    run(Script().click(on(form_->srb1[0])).click(at({6000, 117000})).key(QStringLiteral("Delete")).wait(0.8)
            .key(QStringLiteral("Return")).wait(0.8).key(QStringLiteral("Return")).wait(0.5));
    ASSERT_EQ(count(), 2);
    const ElementRecord kept1 = rec(1), kept2 = rec(2);
    // A new line, then Ctrl+Z.
    run(Script().click(on(form_->srb1[ToolGroupId::Lines])).drag(at({3000, 111000}), at({9000, 111000})));
    ASSERT_EQ(count(), 3) << "the line is drawn";
    EXPECT_NE(rec(3).GroupNo, rec(2).GroupNo) << "the new line is a group of its own";
    run(Script().key(QStringLiteral("ctrl+z")));
    ASSERT_EQ(count(), 2) << "only the new line goes";
    EXPECT_EQ(rec(1), kept1);
    EXPECT_EQ(rec(2), kept2);
    run(Script().click(on(form_->SCM1[2])));
    EXPECT_EQ(savedPage(0).size(), 2u);
}

TEST_F(FirstHourX11, ADeletedLineIsShownAndPutBackByRestoreUnderX11) {
    ASSERT_NO_FATAL_FAILURE(startOn({line({3000, 117000}, {9000, 117000}, 20), line({3000, 115000}, {9000, 115000}, 20)}));
    const ElementRecord deleted = rec(1);
    run(Script().click(on(form_->srb1[0])).click(at({6000, 117000})).key(QStringLiteral("Delete")).wait(0.8)
            .key(QStringLiteral("Return")).wait(0.8).key(QStringLiteral("Return")).wait(0.5));
    ASSERT_EQ(count(), 1);
    // 复 lists the delete's backup; a click on it shows the deleted line in the preview.
    run(Script().click(on(form_->SCM3[1])));
    QListWidget* backups = form_->libraryPanels.File2;
    ASSERT_TRUE(backups->isVisible());
    ASSERT_EQ(backups->count(), 1);
    run(Script().click(backups->viewport()->mapToGlobal(backups->visualItemRect(backups->item(0)).center())));
    // Inside the frame, which is dark itself.
    QLabel* box = form_->libraryPanels.Pic2;
    const QImage preview = box->grab(box->contentsRect().adjusted(2, 2, -2, -2)).toImage().convertToFormat(QImage::Format_RGB32);
    int inked = 0;
    for (int y = 0; y < preview.height(); ++y)
        for (int x = 0; x < preview.width(); ++x) inked += qGray(preview.pixel(x, y)) < 128;
    EXPECT_GT(inked, 20) << "the deleted line in the preview";
    shoot("x11-restore-preview.png");
    // 恢复 puts it back on the page, and the save holds it.
    run(Script().click(on(form_->libraryPanels.Command2[1])));
    ASSERT_EQ(count(), 2);
    ElementRecord back = rec(2);
    back.GroupNo = deleted.GroupNo;
    EXPECT_EQ(back, deleted);
    run(Script().click(on(form_->SCM1[2])));
    EXPECT_EQ(savedPage(0).size(), 2u);
}

TEST_F(FirstHourX11, DraggingInsideTheFrameWithPointSelectMovesTheSelectionUnderX11) {
    ASSERT_NO_FATAL_FAILURE(startOn({line({3000, 115000}, {9000, 115000}, 20)}));
    run(Script().click(on(form_->srb1[0])).click(at({6000, 115000})));
    ASSERT_EQ(ed().Selection.Count, 1);
    ASSERT_EQ(ed().SubTool, 0);
    // Two moves of 40 pixels: the first move already lies well beyond the 500 units a move drag
    // may start outside the frame, as a quick hand's does.
    const QPoint from = at({6000, 115000});
    const QPoint to = from + QPoint(0, 80);
    ASSERT_GT(40 * zarn_->View.UnitsPerPixelY, 500);
    run(Script().drag(from, to, 2));
    EXPECT_EQ(ed().SubTool, 2) << "the press inside the frame chose 移动";
    const WorldPoint delta{world(to).X - world(from).X, world(to).Y - world(from).Y};
    const int pixel = int(2 * zarn_->View.UnitsPerPixelY) + 1;
    EXPECT_NEAR(rec(1).Points[1].Y, 115000 + delta.Y, pixel) << "the line moved with the drag";
    EXPECT_NEAR(rec(1).Points[2].X, 9000 + delta.X, pixel);
    shoot("x11-24-05-moved-by-point-select.png");
}

TEST_F(FirstHourX11, TheFirstCircleOfASessionGrowsFromItsPressUnderX11) {
    ASSERT_NO_FATAL_FAILURE(startOn({}));
    // Straight to the palette, then onto the canvas: the first move over the canvas comes
    // after 圆 was chosen, on the way to the press.
    const QPoint press = at({8000, 114000});
    run(Script().click(on(form_->srb1[ToolGroupId::Circles])).move(at({3000, 119000})).drag(press, press + QPoint(20, 0), 4));
    ASSERT_EQ(count(), 1) << "one circle";
    const ElementRecord& c = rec(1);
    ASSERT_EQ(c.Kind, ElementKind::Circle);
    const WorldPoint p = world(press);
    const int pixel = int(2 * zarn_->View.UnitsPerPixelX) + 10;
    EXPECT_NEAR(c.Points[0].X, p.X, pixel) << "the centre is the press point";
    EXPECT_NEAR(c.Points[0].Y, p.Y, pixel);
    EXPECT_NEAR((c.Points[2].X - c.Points[1].X) / 2.0, 20 * zarn_->View.UnitsPerPixelX, pixel) << "the radius is the drag";
    shoot("x11-24-06-first-circle.png");
}

TEST_F(FirstHourX11, ARightClickEndsTheBezierCurveAndCommitsItUnderX11) {
    ASSERT_NO_FATAL_FAILURE(startOn({}));
    run(Script().click(on(form_->srb1[ToolGroupId::Curves])).click(on(form_->SRB3[0])));
    ASSERT_EQ(ed().ToolGroup, ToolGroupId::Curves);
    EXPECT_EQ(form_->Label5[2]->text(), QStringLiteral("逐段拖动画曲线,右键结束")) << "the hint says how it ends";
    // Two drags, then the X server's own right click on the canvas.
    const QPoint a = at({5000, 115000}), b = at({8000, 118000}), c = at({11000, 114000});
    Script s;
    s.drag(a, b).drag(b, c).move(c + QPoint(40, 30));
    s.steps << QStringLiteral("xdotool click 3; sleep 0.4");
    run(s);
    ASSERT_EQ(count(), 1) << "the right click committed the curve";
    const ElementRecord& curve = rec(1);
    EXPECT_EQ(curve.Kind, ElementKind::Curve);
    EXPECT_EQ(curve.PointCount(), 7) << "two segments";
    const int pixel = int(2 * zarn_->View.UnitsPerPixelX) + 10;
    EXPECT_NEAR(curve.Points[1].X, world(a).X, pixel);
    EXPECT_NEAR(curve.Points[7].X, world(c).X, pixel);
    EXPECT_NEAR(curve.Points[7].Y, world(c).Y, pixel);
    EXPECT_EQ(ed().DragPhase, 0) << "the curve is ended";
    // A right click with no curve under way adds nothing; the next drag starts a new curve.
    Script again;
    again.steps << QStringLiteral("xdotool click 3; sleep 0.4");
    run(again);
    EXPECT_EQ(count(), 1);
    shoot("x11-54-11-bezier-right-click.png");
}

TEST_F(FirstHourX11, ASaveKeepsTheChosenToolAndEscSaysWhyItChangesUnderX11) {
    ASSERT_NO_FATAL_FAILURE(startOn({line({3000, 115000}, {9000, 115000}, 20), line({6000, 117000}, {6000, 112000}, 20)}));
    run(Script().click(on(form_->srb1[ToolGroupId::Trim])).click(on(form_->SRB3[0])));
    ASSERT_EQ(ed().ToolGroup, ToolGroupId::Trim);
    ASSERT_EQ(ed().SubTool, 0);
    run(Script().click(on(form_->SCM1[2])));
    EXPECT_EQ(form_->Label22->text(), QStringLiteral("工程保存成功"));
    EXPECT_EQ(ed().ToolGroup, ToolGroupId::Trim) << "the save keeps the tool";
    EXPECT_EQ(ed().SubTool, 0);
    EXPECT_TRUE(form_->srb1[ToolGroupId::Trim]->isChecked());
    EXPECT_TRUE(form_->SRB3[0]->isChecked());
    // The next clicks trim: the horizontal line loses its piece right of the vertical one.
    run(Script().click(at({4000, 115000})).click(at({6000, 116000})).click(at({8000, 115000})));
    EXPECT_NEAR(rec(1).Points.back().X, 6000, int(2 * zarn_->View.UnitsPerPixelX) + 10) << "trimmed at the crossing";
    // Esc on the canvas chooses the select tool and says so.
    run(Script().key(QStringLiteral("Escape")));
    EXPECT_EQ(ed().ToolGroup, ToolGroupId::Select);
    EXPECT_EQ(form_->Label22->text(), QStringLiteral("已按Esc键结束当前命令,回到选择工具"));
    shoot("x11-24-07-esc-on-canvas.png");
}

TEST_F(FirstHourX11, AfterTheRoadToolAndASaveThePaletteIsStillOnTheScreenUnderX11) {
    ASSERT_NO_FATAL_FAILURE(startOn({line({3000, 115000}, {9000, 115000}, 20)}));
    const int screenRight = QGuiApplication::primaryScreen()->geometry().right();
    ASSERT_LE(form_->frameGeometry().right(), screenRight);
    run(Script().click(on(form_->srb1[ToolGroupId::Roads])).click(on(form_->SCM1[2])));
    const auto onScreen = [&](QWidget* w) { return w->mapToGlobal(QPoint(w->width() - 1, 0)).x() <= screenRight; };
    EXPECT_LE(form_->frameGeometry().right(), screenRight) << "the window still fits the screen";
    EXPECT_TRUE(onScreen(form_->srb1[0])) << "the tool-group column is on the screen";
    EXPECT_TRUE(onScreen(form_->SRB3[0])) << "and so is the sub-tool column";
    shoot("x11-24-08-after-road-and-save.png");
    // 绘图 → a group brings the sub-tool column and the palette, both on the screen.
    run(Script().click(on(form_->srb1[ToolGroupId::Roads])));
    QAction* lines = form_->h1[ToolGroupId::Lines];
    QMenu* draw = qobject_cast<QMenu*>(lines->parent());
    ASSERT_NE(draw, nullptr);
    QMenuBar* bar = form_->menuBar();
    run(Script().click(bar->mapToGlobal(bar->actionGeometry(draw->menuAction()).center())).wait(0.5));
    ASSERT_TRUE(draw->isVisible()) << "the 绘图 menu is open";
    run(Script().click(draw->mapToGlobal(draw->actionGeometry(lines).center())).wait(0.5));
    EXPECT_EQ(ed().ToolGroup, ToolGroupId::Lines) << "the menu chose the group";
    EXPECT_TRUE(onScreen(form_->srb1[0]));
    EXPECT_TRUE(onScreen(form_->SRB3[0]));
}

TEST_F(FirstHourX11, CtrlZDuringAGripEditTakesBackTheCornerNotTheShapeUnderX11) {
    const ElementRecord box = rectangle({3000, 117000}, {9000, 113000});
    ASSERT_NO_FATAL_FAILURE(startOn({box}));
    run(Script().click(on(form_->srb1[ToolGroupId::Edit])));
    ASSERT_EQ(ed().SubTool, 1) << "编辑元素 starts on moving vertices";
    const QPoint corner = at({3000, 117000});
    run(Script().click(at({6000, 117000})).drag(corner, corner + QPoint(-40, -30), 4));
    shoot("x11-24-09-corner-dragged.png");
    run(Script().key(QStringLiteral("ctrl+z")));
    ASSERT_EQ(count(), 1) << "the rectangle stays";
    EXPECT_EQ(rec(1).Points, box.Points) << "its corner went back";
    const QImage now = canvasImage();
    form_->Canvas->RedrawPage();
    EXPECT_EQ(now, canvasImage()) << "the canvas shows the rectangle as the page holds it";

    // Finished with a double-click, the edit is one Ctrl+Z step.
    run(Script().click(at({6000, 117000})).drag(corner, corner + QPoint(-40, -30), 4).doubleClick(at({12000, 111000})));
    ASSERT_NE(rec(1).Points, box.Points) << "the finish wrote the edit";
    run(Script().key(QStringLiteral("ctrl+z")));
    EXPECT_EQ(rec(1).Points, box.Points);
    EXPECT_EQ(count(), 1);
}

TEST_F(FirstHourX11, NewAsksAboutTheModifiedDrawingAndEscKeepsItUnderX11) {
    ASSERT_NO_FATAL_FAILURE(startOn({line({3000, 115000}, {9000, 115000}, 20)}));
    run(Script().click(on(form_->srb1[ToolGroupId::Lines])).drag(at({3000, 113000}), at({9000, 113000})));
    ASSERT_EQ(count(), 2) << "the drawing is modified";
    Script s;
    s.click(on(form_->SCM1[0])).wait(1);
    s.screenshot("x11-24-10-save-question-root.png");
    s.key(QStringLiteral("Escape")).wait(0.5);
    run(s);
    EXPECT_EQ(dialogs_.texts, QStringList{QStringLiteral("是否保存对当前工程的修改？")});
    EXPECT_EQ(zarn_->Files.FileToOpen, drawing()) << "Esc cancels 新建: no file box, the drawing stays open";
    EXPECT_EQ(count(), 2);
    // Return answers 是: the drawing is saved before the file box (cancelled here) comes up.
    dialogs_.texts.clear();
    run(Script().click(on(form_->SCM1[0])).wait(1).key(QStringLiteral("Return")).wait(0.5));
    ASSERT_EQ(dialogs_.texts.size(), 2);
    EXPECT_EQ(dialogs_.texts[1], QStringLiteral("新命名或打开工程"));
    EXPECT_EQ(savedPage(0).size(), 2u) << "the modified drawing was saved";
}

// 开 right after a successful 存 asks nothing and shows the file box; an edit after the save,
// and the undo of an edit, make it ask again.
TEST_F(FirstHourX11, OpenAsksToSaveOnlyWhenTheDrawingChangedSinceItsSaveUnderX11) {
    const QString question = QStringLiteral("是否保存对当前工程的修改？");
    ASSERT_NO_FATAL_FAILURE(startOn({line({3000, 115000}, {9000, 115000}, 20)}));
    run(Script().click(on(form_->srb1[ToolGroupId::Lines])).drag(at({3000, 113000}), at({9000, 113000})));
    ASSERT_EQ(count(), 2);
    run(Script().click(on(form_->SCM1[2])).wait(0.5));
    ASSERT_EQ(savedPage(0).size(), 2u) << "存 saved the drawing";
    dialogs_.texts.clear();
    Script open;
    open.click(on(form_->SCM1[1])).wait(1);
    open.screenshot("x11-24-13-open-after-save-root.png");
    open.key(QStringLiteral("Escape")).wait(0.5);
    run(open);
    EXPECT_FALSE(dialogs_.texts.contains(question)) << dialogs_.texts.join(u'|').toStdString();
    EXPECT_FALSE(dialogs_.texts.isEmpty()) << "the file box came up at once";
    EXPECT_EQ(zarn_->Files.FileToOpen, drawing()) << "Esc in the file box keeps the drawing";

    // A line drawn after the save: 开 asks, and Esc keeps the drawing with the line.
    run(Script().click(on(form_->srb1[ToolGroupId::Lines])).drag(at({3000, 111000}), at({9000, 111000})));
    ASSERT_EQ(count(), 3);
    dialogs_.texts.clear();
    run(Script().click(on(form_->SCM1[1])).wait(1).key(QStringLiteral("Escape")).wait(0.5));
    EXPECT_EQ(dialogs_.texts, QStringList{question});
    EXPECT_EQ(count(), 3);

    // Saved again, then the line taken back with Ctrl+Z: the page differs from the file again.
    run(Script().click(on(form_->SCM1[2])).wait(0.5));
    run(Script().click(on(form_->srb1[ToolGroupId::Select])).click(at({12000, 100000})).key(QStringLiteral("ctrl+z")));
    ASSERT_EQ(count(), 2) << "Ctrl+Z took the line back";
    dialogs_.texts.clear();
    run(Script().click(on(form_->SCM1[1])).wait(1).key(QStringLiteral("Escape")).wait(0.5));
    EXPECT_EQ(dialogs_.texts, QStringList{question});
}

// The question of 正多 (polygon sides) ends its prompt without a stray bracket and takes the
// number typed; every caption of 查找替换 fits its control at the window's font.
TEST_F(FirstHourX11, PolygonSidesBoxAndFindPanelCaptionsShowWholeUnderX11) {
    ASSERT_NO_FATAL_FAILURE(startOn({}));
    Script sides;
    sides.click(on(form_->srb1[ToolGroupId::Lines])).click(on(form_->SRB3[4])).wait(1);
    sides.screenshot("x11-24-14-polygon-sides-root.png");
    sides.key(QStringLiteral("ctrl+a")).type(QStringLiteral("6")).key(QStringLiteral("Return")).wait(0.5);
    run(sides);
    EXPECT_TRUE(dialogs_.texts.contains(QStringLiteral("多边形边数在 3-50 之间,不能有小数"))) << dialogs_.texts.join(u'|').toStdString();
    EXPECT_EQ(editing_->groups().lines.polygonSides, 6);
    EXPECT_EQ(ed().SubTool, 4);

    run(Script().click(on(form_->srb1[ToolGroupId::Text])).click(on(form_->SRB3[3])).wait(0.5));
    FloatingPanel* find = form_->panel(PanelId::FindText);
    ASSERT_TRUE(find->isVisible()) << "查找替换 is shown";
    shoot("x11-24-15-find-panel.png");
    for (QAbstractButton* b : find->findChildren<QAbstractButton*>()) {
        if (!b->isVisible() || b->text().isEmpty()) continue;
        EXPECT_GE(b->width(), b->sizeHint().width()) << b->text().toStdString() << " is cut";
        EXPECT_EQ(b->text().count(u'('), b->text().count(u')')) << b->text().toStdString() << " reads as cut short";
    }
}

// The file box of 新 takes a name typed without ".tz" and the new drawing gets it.
TEST_F(FirstHourX11, NewTakesANameTypedWithoutItsExtensionUnderX11) {
    ASSERT_NO_FATAL_FAILURE(startOn({}));
    dialogs_.realSaveBox = true;
    Script s;
    // The drawing just opened has nothing to save: the file box comes up at once.
    s.click(on(form_->SCM1[0])).wait(1.5);
    s.screenshot("x11-24-11-new-file-box-root.png");
    s.type(QStringLiteral("line2")).wait(0.3);
    s.screenshot("x11-24-12-new-name-typed-root.png");
    s.key(QStringLiteral("Return")).wait(1);
    run(s);
    EXPECT_TRUE(dialogs_.texts.contains(QStringLiteral("新命名或打开工程"))) << dialogs_.texts.join(u'|').toStdString();
    EXPECT_FALSE(dialogs_.texts.contains(QStringLiteral("文件后缀错误")));
    EXPECT_FALSE(dialogs_.texts.contains(QStringLiteral("是否保存对当前工程的修改？")));
    EXPECT_EQ(QFileInfo(zarn_->Files.FileToOpen).fileName(), QStringLiteral("line2.tz"));
    run(Script().click(on(form_->srb1[ToolGroupId::Lines])).drag(at({3000, 113000}), at({9000, 113000})).click(on(form_->SCM1[2])).wait(0.5));
    EXPECT_TRUE(QFileInfo::exists(zarn_->Files.FileToOpen)) << "存 writes the drawing under the name with its extension";
}

TEST_F(FirstHourX11, TheTitleBlockFromTheMenuWritesTheFieldsTypedInItUnderX11) {
    ASSERT_NO_FATAL_FAILURE(startOn({}));
    ASSERT_FALSE(form_->panelsBuilt(PanelGroup::TitleBlock)) << "a start does not build the title block";
    auto* maint = qobject_cast<QMenu*>(form_->csh->parent());
    ASSERT_NE(maint, nullptr);
    QMenuBar* bar = form_->menuBar();
    run(Script().click(bar->mapToGlobal(bar->actionGeometry(maint->menuAction()).center())).wait(0.5));
    ASSERT_TRUE(maint->isVisible()) << "the 维护 menu is open";
    run(Script().click(maint->mapToGlobal(maint->actionGeometry(form_->csh).center())).wait(0.5));
    FloatingPanel* block = form_->panel(PanelId::TitleBlock);
    ASSERT_TRUE(block->isVisible()) << "图框设置 shows the title block";
    auto* confirm = block->findChild<QPushButton*>(QStringLiteral("Command5"));
    ASSERT_NE(confirm, nullptr);
    // 审定, then Tab to 审核; 确定 asks before it rewrites the frames, and Return says yes.
    run(Script()
            .click(on(form_->Text8[1]))
            .key(QStringLiteral("ctrl+a"))
            .type(QStringLiteral("ZHANG"))
            .key(QStringLiteral("Tab"))
            .type(QStringLiteral("LI"))
            .click(on(confirm))
            .wait(1)
            .key(QStringLiteral("Return"))
            .wait(1));
    EXPECT_EQ(form_->Text8[2]->text(), QStringLiteral("LI")) << "Tab went from 审定 to 审核";
    QFile cs(QDir(appDir_).filePath(QStringLiteral("cs.txt")));
    ASSERT_TRUE(cs.open(QIODevice::ReadOnly));
    const QStringList lines = fromGbk(cs.readAll()).split(QStringLiteral("\r\n"));
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines[1], QStringLiteral("ZHANG"));
    EXPECT_EQ(lines[2], QStringLiteral("LI"));
    shoot("x11-24-12-title-block.png");
}

}  // namespace
