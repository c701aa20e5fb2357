// Invariant: the library's editing commands are reached on the real main window and leave
// their files and the drawing as the user asked: the attribute panel's roles, rename, copy
// and paste; restoring deleted elements from their backup (and leaving the backup when the
// user only looks); saving a selection as a new library element or symbol; building a
// quick template step by step; the quick template mode with its return to the last
// choice and its refresh.
#include "editing/editing_state.h"
#include "library_window_fixture.h"
#include "x11_script.h"

#include "common/template_file.h"
#include "model/page_store.h"
#include "window/pick_lists_panel.h"

#include <QHeaderView>

namespace {

class LibraryEditWindow : public LibraryWindowFixture {
protected:
    // Quick drawing's "放置" with one template of the library placed at `at`.
    void placeTemplate(const QString& subFolder, const QString& file, QPoint at) {
        chooseTool(ToolGroupId::QuickDraw, 5);
        chooseSubFolder(subFolder);
        pick(lib().File2, file);
        press(lib().Command2[1]);
        placeAt(at);
    }
    void clickCell(QTableWidget* grid, int row, int column) {
        const QRect r = grid->visualItemRect(grid->item(row, column));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, r.center());
        QApplication::processEvents();
    }
    int rowOf(QTableWidget* grid, const QString& key) {
        for (int r = 0; r < grid->rowCount(); ++r)
            if (grid->item(r, 0)->text() == key) return r;
        return -1;
    }
    // Chooses an entry of a combo with the keyboard, as the user does.
    void chooseEntry(QComboBox* c, int at) {
        c->setFocus();
        while (c->currentIndex() != at) QTest::keyClick(c, c->currentIndex() < at ? Qt::Key_Down : Qt::Key_Up);
        QApplication::processEvents();
    }
    void chooseEntry(QComboBox* c, const QString& text) {
        const int at = c->findText(text);
        ASSERT_GE(at, 0) << text.toStdString();
        if (c->currentIndex() == at) {   // the same entry again: choose it from the list
            QTest::keyClick(c, Qt::Key_Down);
            QTest::keyClick(c, Qt::Key_Up);
        }
        chooseEntry(c, at);
    }
    LoadedTemplate fileAt(const char* relative) { return LoadTemplateFile(path(relative)); }
};

TEST_F(LibraryEditWindow, AttributePanelSetsRolesAndRenamesCopiesAndPastesWithinTheLibrary) {
    chooseTool(ToolGroupId::QuickDraw, 5);
    chooseSubFolder(QStringLiteral("2.线路"));
    pick(lib().File2, QStringLiteral("JKLYJ-10／70.mx"));
    QTest::mouseClick(lib().Pic2, Qt::RightButton);
    QApplication::processEvents();
    ASSERT_TRUE(panelShown(PanelId::Attributes));
    QTableWidget* grid = lib().Grid1;
    EXPECT_EQ(lib().Label49[0]->text(), QStringLiteral("线路-「JKLYJ-10/70」"));
    EXPECT_EQ(lib().Text24->text(), QStringLiteral("JKLYJ-10/70"));
    ASSERT_EQ(grid->rowCount(), 3) << "the line and the two texts";
    const int lineRow = rowOf(grid, QStringLiteral("直线"));
    const int spanRow = rowOf(grid, QStringLiteral("50"));
    ASSERT_GE(lineRow, 0);
    ASSERT_GE(spanRow, 0);
    EXPECT_EQ(grid->item(lineRow, 1)->text(), QStringLiteral("连线"));
    EXPECT_EQ(grid->item(spanRow, 1)->text(), QStringLiteral("档距"));
    shoot("library-edit-01-attributes.png");

    // The role combo over the line's role cell: "档距" does not fit a line, "两点间" does.
    clickCell(grid, lineRow, 1);
    ASSERT_TRUE(lib().sxxz->isVisible());
    EXPECT_EQ(lib().sxxz->geometry(), grid->visualItemRect(grid->item(lineRow, 1)));
    chooseEntry(lib().sxxz, QStringLiteral("档距"));
    EXPECT_EQ(grid->item(lineRow, 1)->text(), QStringLiteral("连线"));
    clickCell(grid, lineRow, 1);
    chooseEntry(lib().sxxz, QStringLiteral("两点间"));
    EXPECT_EQ(grid->item(lineRow, 1)->text(), QStringLiteral("两点间"));
    EXPECT_FALSE(lib().sxxz->isVisible());
    prompts_.answers.push_back(Answer::Yes);
    press(lib().Command26);
    EXPECT_EQ(prompts_.shown.back().text, QStringLiteral("确认替换模型吗?"));
    {
        const LoadedTemplate t = fileAt("元素/2.线路/JKLYJ-10／70.mx");
        ASSERT_TRUE(t.ok);
        for (int i = 1; i <= t.count(); ++i)
            if (t.records[i].Kind == ElementKind::Line) { EXPECT_EQ(t.records[i].Role, ElementRole::BetweenPoints); }
    }

    // Rename: to a name that exists is refused; to a new one the head and list follow.
    clearBox(lib().Text24);
    typeText(lib().Text24, QStringLiteral("JKLYJ-10/50"));
    press(lib().Image6);
    EXPECT_EQ(prompts_.shown.back().text, QStringLiteral("有重名文件存在!"));
    clearBox(lib().Text24);
    typeText(lib().Text24, QStringLiteral("JKLYJ-10/70改"));
    prompts_.answers.push_back(Answer::Yes);
    press(lib().Image6);
    EXPECT_FALSE(QFile::exists(path("元素/2.线路/JKLYJ-10／70.mx")));
    {
        const LoadedTemplate t = fileAt("元素/2.线路/JKLYJ-10／70改.mx");
        ASSERT_TRUE(t.ok);
        EXPECT_EQ(t.records[1].Text, QStringLiteral("JKLYJ-10/70改"));
        EXPECT_TRUE(t.records[2].Text.startsWith(QStringLiteral("JKLYJ-10/70改,")));
    }
    EXPECT_EQ(lib().File2->currentItem()->text(), QStringLiteral("JKLYJ-10／70改.mx"));

    // Copy and paste twice into the same folder: "复制" in front, then twice.
    press(lib().Command24);
    EXPECT_EQ(lib().Label49[1]->text(), QStringLiteral("待粘贴-文件名：JKLYJ-10／70改.mx"));
    EXPECT_TRUE(lib().Command25->isEnabled());
    press(lib().Command25);
    EXPECT_TRUE(QFile::exists(path("元素/2.线路/复制JKLYJ-10／70改.mx")));
    EXPECT_EQ(lib().Label49[1]->text(), QStringLiteral("新文件-复制JKLYJ-10／70改.mx"));
    EXPECT_FALSE(lib().Command25->isEnabled());
    press(lib().Command24);
    press(lib().Command25);
    EXPECT_TRUE(QFile::exists(path("元素/2.线路/复制复制JKLYJ-10／70改.mx")));
    press(lib().Command27);
    EXPECT_FALSE(panelShown(PanelId::Attributes));
    // A plain left click on the file list puts it away too.
    QTest::mouseClick(lib().Pic2, Qt::RightButton);
    QApplication::processEvents();
    ASSERT_TRUE(panelShown(PanelId::Attributes));
    pick(lib().File2, QStringLiteral("JKLYJ-10／95.mx"));
    EXPECT_FALSE(panelShown(PanelId::Attributes));
}

// With the X server's own mouse and keyboard: a click on a role cell lays the role combo over
// it, showing the row's role and holding the keys; an arrow key chooses the role beside it,
// which the row takes as it fits; a click into another box puts the combo away and leaves the
// row's role as it was.
TEST_F(LibraryEditWindow, TheRoleComboTakesTheArrowKeysAndGoesAwayWhenLeftUnderX11) {
    REQUIRE_X11_SCRIPT();
    form_->activateWindow();
    QApplication::processEvents();
    chooseTool(ToolGroupId::QuickDraw, 5);
    chooseSubFolder(QStringLiteral("2.线路"));
    pick(lib().File2, QStringLiteral("JKLYJ-10／70.mx"));
    XScript script;
    script.rightClickAt(lib().Pic2->mapToGlobal(lib().Pic2->rect().center()));
    script.run();
    ASSERT_TRUE(panelShown(PanelId::Attributes));
    QTableWidget* grid = lib().Grid1;
    QComboBox* roles = lib().sxxz;
    const int lineRow = rowOf(grid, QStringLiteral("直线"));
    const int spanRow = rowOf(grid, QStringLiteral("50"));
    ASSERT_GE(lineRow, 0);
    ASSERT_GE(spanRow, 0);
    const auto roleCell = [grid](int row) { return grid->viewport()->mapToGlobal(grid->visualItemRect(grid->item(row, 1)).center()); };
    ASSERT_EQ(QApplication::widgetAt(roleCell(lineRow)), grid->viewport()) << "the role cells are on the screen";

    script.clickAt(roleCell(lineRow));
    script.run();
    ASSERT_TRUE(roles->isVisible());
    EXPECT_EQ(roles->geometry(), grid->visualItemRect(grid->item(lineRow, 1)));
    EXPECT_EQ(roles->currentText(), QStringLiteral("连线"));
    EXPECT_TRUE(roles->hasFocus());
    script.key(QStringLiteral("Up"));   // "两点间"
    script.run();
    EXPECT_EQ(grid->item(lineRow, 1)->text(), QStringLiteral("两点间"));
    EXPECT_FALSE(roles->isVisible());

    script.clickAt(roleCell(spanRow));
    script.run();
    ASSERT_TRUE(roles->isVisible());
    EXPECT_EQ(roles->currentText(), QStringLiteral("档距"));
    shoot("library-edit-02-role-combo-x11.png");
    script.click(lib().Text24);
    script.run();
    EXPECT_FALSE(roles->isVisible());
    EXPECT_EQ(grid->item(spanRow, 1)->text(), QStringLiteral("档距"));
    EXPECT_TRUE(lib().Text24->hasFocus());
}

TEST_F(LibraryEditWindow, DeletedElementsComeBackFromTheirBackupAsOneGroup) {
    const QPoint pole{640, 420};
    placeTemplate(QStringLiteral("1.杆型"), QStringLiteral("10kV直线杆Z-12.mx"), pole);
    const int placed = doc().PageCounts[0];
    ASSERT_EQ(placed, 4);
    const ElementList before = doc().PageElements;
    EXPECT_FALSE(form_->SCM3[1]->isEnabled()) << "nothing to restore yet";
    form_->Canvas->RedrawPage();
    const QImage shownBefore = canvasImage();

    // The select tool's delete with a window around the pole: inside, yes.
    chooseTool(ToolGroupId::Select);
    drag(pole + QPoint(-40, -40), pole + QPoint(80, 50));
    ASSERT_EQ(ed().Selection.Count, 4);
    prompts_.answers.push_back(Answer::Yes);
    prompts_.answers.push_back(Answer::Yes);
    subTool(3);
    QApplication::processEvents();
    ASSERT_EQ(doc().PageCounts[0], 0);
    ASSERT_EQ(doc().UndoDepth, 1);
    EXPECT_TRUE(form_->SCM3[1]->isEnabled());

    // Only looking: "退出" leaves the backup where it is.
    press(form_->SCM3[1]);
    ASSERT_TRUE(panelShown(PanelId::Library));
    EXPECT_EQ(lib().Label6[9]->text(), QStringLiteral("选择恢复元素"));
    EXPECT_EQ(lib().Command2[1]->text(), QStringLiteral("恢复"));
    EXPECT_EQ(lib().Command2[2]->text(), QStringLiteral("退出"));
    EXPECT_FALSE(lib().sele[0]->isVisible());
    EXPECT_EQ(ed().ToolGroup, ToolGroupId::Select + ToolGroupId::RestoreOffset);
    ASSERT_EQ(lib().File2->count(), 1);
    const QString backup = ts().library.File2Path + u'/' + lib().File2->item(0)->text();
    press(lib().Command2[2]);
    EXPECT_FALSE(panelShown(PanelId::Library));
    EXPECT_EQ(ed().ToolGroup, ToolGroupId::Select);
    EXPECT_TRUE(QFile::exists(backup));

    // "恢复": the records are back on the page as one group, the backup is gone.
    press(form_->SCM3[1]);
    pick(lib().File2, lib().File2->item(0)->text());
    shoot("library-edit-02-restore.png");
    press(lib().Command2[1]);
    EXPECT_FALSE(panelShown(PanelId::Library));
    EXPECT_EQ(ed().ToolGroup, ToolGroupId::Select);
    EXPECT_FALSE(QFile::exists(backup));
    // The canvas shows the page as a full repaint does, and as it was before the delete.
    shoot("library-edit-03-restored.png");
    const QImage shownAfter = canvasImage();
    EXPECT_EQ(shownAfter, shownBefore) << "the restored pole looks as it did";
    form_->Canvas->RedrawPage();
    EXPECT_EQ(shownAfter, canvasImage()) << "the restore left the canvas unlike a repaint of the page";
    EXPECT_EQ(doc().UndoDepth, 0);
    EXPECT_FALSE(form_->SCM3[1]->isEnabled());
    const ElementList saved = saveAndRead();
    ASSERT_EQ(saved.Count, placed);
    for (int i = 1; i <= placed; ++i) {
        EXPECT_EQ(saved[i].Text, before[i].Text);
        EXPECT_EQ(saved[i].Points, before[i].Points);
        EXPECT_EQ(saved[i].GroupNo, saved[1].GroupNo);
    }
}

TEST_F(LibraryEditWindow, ASelectionIsSavedAsANewElementAndAsABlockSymbol) {
    const QPoint pole{640, 420};
    placeTemplate(QStringLiteral("1.杆型"), QStringLiteral("10kV直线杆Z-12.mx"), pole);
    chooseTool(ToolGroupId::QuickDraw, 4);
    ASSERT_TRUE(panelShown(PanelId::TemplateParameters));
    EXPECT_EQ(lib().Label6[0]->text(), QStringLiteral("添加元素"));
    EXPECT_EQ(lib().Label6[1]->text(), QStringLiteral("添加名称"));
    EXPECT_FALSE(lib().Check9->isVisible());
    EXPECT_TRUE(lib().materialFrames->isVisible());
    EXPECT_EQ(lib().ma1_0->currentText(), QStringLiteral("ma1"));
    // The pole by a window, then its locating point.
    drag(pole + QPoint(-40, -40), pole + QPoint(80, 50));
    ASSERT_EQ(ed().Selection.Count, 4);
    ASSERT_EQ(ed().DragPhase, 2);
    click(pole);
    EXPECT_TRUE(lib().Label6[4]->text().startsWith(QStringLiteral("x:")));
    EXPECT_TRUE(lib().Text21->toPlainText().startsWith(QStringLiteral("10kV直线杆Z-12,"))) << "the list it joins";
    // Both lists: joining several templates is refused.
    typeText(lib().Text22, QStringLiteral("X"));
    chooseEntry(lib().Com1_0, QStringLiteral("9.其它"));
    press(lib().Command2[0]);
    EXPECT_EQ(lib().Command2[0]->text(), QStringLiteral("拒绝连接多模板-确定"));
    EXPECT_TRUE(lib().Text22->toPlainText().isEmpty());
    lib().ma1_0->setFocus();
    lib().ma1_0->lineEdit()->selectAll();
    QTest::keyClick(lib().ma1_0->lineEdit(), Qt::Key_Backspace);
    typeText(lib().ma1_0->lineEdit(), QStringLiteral("测试杆/12"));
    press(lib().Command2[0]);
    const LoadedTemplate t = fileAt("元素/9.其它/测试杆／12.mx");
    ASSERT_TRUE(t.ok) << t.error.toStdString();
    EXPECT_EQ(t.records[1].Kind, ElementKind::HeaderRecord);
    EXPECT_EQ(t.records[1].Text, QStringLiteral("测试杆/12"));
    EXPECT_EQ(t.records[1].LineWidth, 1);
    EXPECT_EQ(t.count(), 5);
    EXPECT_EQ(t.frame.Left, 0);
    EXPECT_EQ(t.frame.Top, doc().SheetExtent);
    EXPECT_EQ(t.records[2].Kind, ElementKind::TemplateHead) << "the pole's own list stays";
    for (int i = 1; i <= t.count(); ++i) EXPECT_EQ(t.records[i].GroupNo, 0);

    // The same as a graphic symbol with "块": a block head in front of the elements.
    chooseTool(ToolGroupId::QuickDraw, 5);
    press(lib().sele[1]);
    chooseTool(ToolGroupId::QuickDraw, 4);
    EXPECT_EQ(lib().Label6[0]->text(), QStringLiteral("添加图形符号"));
    ASSERT_TRUE(lib().Check9->isVisible());
    EXPECT_FALSE(lib().materialFrames->isVisible()) << "half height";
    QTest::mouseClick(lib().Check9, Qt::LeftButton, {}, QPoint(8, lib().Check9->height() / 2));   // its box
    ASSERT_TRUE(lib().Check9->isChecked());
    drag(pole + QPoint(-40, -40), pole + QPoint(80, 50));
    click(pole);
    chooseEntry(lib().Com1_0, QStringLiteral("2.图例"));
    lib().ma1_0->lineEdit()->selectAll();
    QTest::keyClick(lib().ma1_0->lineEdit(), Qt::Key_Backspace);
    typeText(lib().ma1_0->lineEdit(), QStringLiteral("杆块"));
    press(lib().Command2[0]);
    const LoadedTemplate b = fileAt("符号/2.图例/杆块.mx");
    ASSERT_TRUE(b.ok) << b.error.toStdString();
    EXPECT_EQ(b.records[1].Kind, ElementKind::HeaderRecord);
    EXPECT_EQ(b.records[2].Kind, ElementKind::BlockHead);
    EXPECT_EQ(b.records[2].Text, QStringLiteral("块"));
    shoot("library-edit-03-new-element.png");
}

TEST_F(LibraryEditWindow, AQuickTemplateIsBuiltStepByStepAndFoundInQuickTemplateMode) {
    // The drawing reaches as far right as the canvas of a window without the panel column:
    // the window is that much wider, so every point aimed at is on free canvas.
    form_->resize(form_->width() + form_->PanelSide->width(), form_->height());
    QApplication::processEvents();
    const QPoint pole{640, 420};
    placeTemplate(QStringLiteral("1.杆型"), QStringLiteral("10kV直线杆Z-12.mx"), pole);
    chooseSubFolder(QStringLiteral("2.线路"));
    pick(lib().File2, QStringLiteral("JKLYJ-10／70.mx"));
    press(lib().Command2[1]);
    placeAt(pole);   // the span leaves the pole to the right
    const int spanPx = int(5000 / zarn_->View.UnitsPerPixelX);

    chooseTool(ToolGroupId::QuickDraw, 0);
    ASSERT_TRUE(panelShown(PanelId::TemplateParameters));
    EXPECT_EQ(lib().Label6[0]->text(), QStringLiteral("设置自动放置参数"));
    EXPECT_EQ(lib().Label6[4]->text(), QStringLiteral("第一步:选择要放置的元素"));
    EXPECT_FALSE(lib().Command2[0]->isVisible());
    ASSERT_TRUE(lib().Command2[3]->isVisible());
    EXPECT_TRUE(lib().Com1_0->findText(QStringLiteral("2.常用")) >= 0);
    // Step 1: everything by a window.
    drag(pole + QPoint(-40, -40), pole + QPoint(spanPx + 20, 50));
    ASSERT_EQ(ed().Selection.Count, 8);
    press(lib().Command2[3]);
    EXPECT_EQ(lib().Label6[4]->text(), QStringLiteral("第2步:确定定位中心坐标"));
    // Step 2: the pole's circle is the locating centre.
    click(pole + QPoint(int(150 / zarn_->View.UnitsPerPixelX), 0));
    press(lib().Command2[3]);
    ASSERT_EQ(lib().Label6[4]->text(), QStringLiteral("第3步:确定2点中心的元素"));
    press(lib().Command2[3]);   // step 3: nothing between the points
    EXPECT_EQ(lib().Label6[4]->text(), QStringLiteral("第4步:确定连接2点的直线"));
    click(pole + QPoint(spanPx * 3 / 4, 0));   // the span's line connects
    press(lib().Command2[3]);
    EXPECT_EQ(lib().Label6[4]->text(), QStringLiteral("第5步:确定要居中的主型号"));
    const int textUp = int(280 / zarn_->View.UnitsPerPixelY);
    click(pole + QPoint(spanPx / 2, -textUp));   // "JKLYJ-10/70" is the centred model
    press(lib().Command2[3]);
    click(pole + QPoint(spanPx / 2, int(280 / zarn_->View.UnitsPerPixelY)));   // "50" is the span
    press(lib().Command2[3]);
    EXPECT_EQ(lib().Label6[4]->text(), QStringLiteral("第7步:完成"));
    chooseEntry(lib().Com1_0, QStringLiteral("2.常用"));
    lib().ma1_0->lineEdit()->selectAll();
    QTest::keyClick(lib().ma1_0->lineEdit(), Qt::Key_Backspace);
    typeText(lib().ma1_0->lineEdit(), QStringLiteral("测试组装"));
    press(lib().Command2[3]);
    const LoadedTemplate t = fileAt("自动/2.常用/测试组装.mx");
    ASSERT_TRUE(t.ok) << t.error.toStdString();
    EXPECT_EQ(t.records[1].Text, QStringLiteral("测试组装"));
    int connecting = 0, centred = 0, span = 0;
    for (int i = 2; i <= t.count(); ++i) {
        const ElementRecord& r = t.records[i];
        connecting += r.Kind == ElementKind::Line && r.Role == ElementRole::ConnectingLine;
        centred += r.Kind == ElementKind::Text && r.Role == ElementRole::CentredMainModel;
        span += r.Kind == ElementKind::Text && r.Role == ElementRole::Span;
    }
    EXPECT_EQ(connecting, 1);
    EXPECT_EQ(centred, 1);
    EXPECT_EQ(span, 1);
    EXPECT_FALSE(panelShown(PanelId::TemplateParameters));

    // The route sub-tool opens the quick templates; the new one is there.
    EXPECT_EQ(ed().SubTool, 1);
    ASSERT_TRUE(panelShown(PanelId::Library));
    EXPECT_EQ(lib().Label6[9]->text(), QStringLiteral("快速绘制模板"));
    chooseSubFolder(QStringLiteral("2.常用"));
    pick(lib().File2, QStringLiteral("测试组装.mx"));
    press(lib().Command2[1]);
    EXPECT_FALSE(panelShown(PanelId::Library)) << "the quick-drawing panel takes over";
    EXPECT_TRUE(form_->pickLists().Picture3->isVisible()) << "with the pick lists";
    EXPECT_GT(editing_->groups().quickDraw.route.placing.AssemblyBuffer.Count, 0);
    EXPECT_EQ(ts().quick.LastLineType, QStringLiteral("JKLYJ-10/70"));

    // Choosing the route again returns to the same template.
    subTool(1);
    QApplication::processEvents();
    ASSERT_TRUE(panelShown(PanelId::Library));
    EXPECT_EQ(lib().Com1_1->currentText(), QStringLiteral("2.常用"));
    ASSERT_NE(lib().File2->currentItem(), nullptr);
    EXPECT_EQ(lib().File2->currentItem()->text(), QStringLiteral("测试组装.mx"));

    // The right button on the file list refreshes the folder's quick templates.
    prompts_.answers.push_back(Answer::Yes);
    QTest::mouseClick(lib().File2->viewport(), Qt::RightButton);
    QApplication::processEvents();
    ASSERT_GE(prompts_.shown.size(), 2u);
    EXPECT_EQ(prompts_.shown[prompts_.shown.size() - 2].text, QStringLiteral("确认刷新自动模型吗?"));
    EXPECT_TRUE(prompts_.shown.back().text.startsWith(QStringLiteral("2.常用\\下的所有自动模板已刷新！")));
    shoot("library-edit-04-quick-templates.png");
}

TEST_F(LibraryEditWindow, APointSymbolIsPlacedAndSavedAsANewPointSymbol) {
    // The point tool places the symbol picked in the library at each click.
    chooseTool(ToolGroupId::Points, 0);
    pick(lib().File2, QStringLiteral("水井.mx"));
    press(lib().Command2[1]);
    const QPoint at{600, 400};
    const int before = doc().PageCounts[0];
    send(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
    click(at);
    ASSERT_GT(doc().PageCounts[0], before);
    const int placed = doc().PageCounts[0] - before;
    click(at + QPoint(80, 0));
    EXPECT_EQ(doc().PageCounts[0], before + 2 * placed) << "each click places one more";

    // "单替" on a placed symbol: the picked well becomes a tree where it stood, the other
    // well stays, and nothing is asked.
    chooseTool(ToolGroupId::Edit, 0);
    pick(lib().File2, QStringLiteral("树木.mx"));
    press(lib().Command2[1]);
    prompts_.shown.clear();
    const ElementList tree = ed().PlaceBuffer;
    const int countBefore = doc().PageCounts[0];
    click(at + QPoint(80, 0) + QPoint(int(150 / zarn_->View.UnitsPerPixelX), 0));
    EXPECT_TRUE(prompts_.shown.empty()) << prompts_.texts().join(u'|').toStdString();
    ASSERT_EQ(doc().PageCounts[0], countBefore - placed + tree.Count);
    for (int k = 1; k <= tree.Count; ++k)
        EXPECT_EQ(doc().PageElements[countBefore - placed + k].Kind, tree[k].Kind) << "the tree appended, record " << k;
    EXPECT_EQ(doc().PageElements[before + 1].Kind, ElementKind::PointHead) << "the first well kept";

    // The edit tool's new point symbol: a window around one, its centre is the locating point.
    chooseTool(ToolGroupId::Edit, 7);
    ASSERT_TRUE(panelShown(PanelId::TemplateParameters));
    drag(at + QPoint(-30, -30), at + QPoint(30, 30));
    ASSERT_GT(ed().Selection.Count, 0);
    EXPECT_TRUE(lib().Label6[4]->text().startsWith(QStringLiteral("x:")));
    chooseEntry(lib().Com1_0, QStringLiteral("1.地物"));
    lib().ma1_0->lineEdit()->selectAll();
    QTest::keyClick(lib().ma1_0->lineEdit(), Qt::Key_Backspace);
    typeText(lib().ma1_0->lineEdit(), QStringLiteral("新井"));
    press(lib().Command2[0]);
    const LoadedTemplate t = fileAt("点/1.地物/新井.mx");
    ASSERT_TRUE(t.ok) << t.error.toStdString();
    EXPECT_EQ(t.records[1].Kind, ElementKind::PointHead);
    EXPECT_EQ(t.records[1].Text, QStringLiteral("新井"));
    for (int i = 2; i <= t.count(); ++i) EXPECT_LT(t.records[i].Kind, ElementKind::TemplateHead) << "plain elements only";
    EXPECT_EQ(t.frame.Left, 0);
    EXPECT_EQ(t.frame.Top, doc().SheetExtent);
}

}  // namespace
