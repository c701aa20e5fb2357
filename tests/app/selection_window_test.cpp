// Invariant: what a user does with the mouse and keys on the real main window is what the
// drawing holds afterwards. A new drawing gets its framed title block; lines drawn, moved by
// dragging inside the frame, turned by a side handle, scaled by a corner, mirrored, copied
// 3 x 2 from the copy panel, deleted and undone with Ctrl+Z and Ctrl+A, copied and pasted
// onto page 2 are saved and read back identical. Every step goes through the window's own
// widgets and keys; screenshots go to $ZARN_SCREENSHOT_DIR when it is set.
#include "app/editor_binding.h"
#include "editing/editing_state.h"
#include "window/canvas_panel.h"
#include "window/floating_panel.h"
#include "window/form1.h"
#include "model/geometry.h"
#include "model/page_store.h"
#include "model/drawing_file.h"
#include "support/drawing_bytes.h"
#include "support/window_fixture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

class SelectionWindowTest : public WindowFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(openSeededWindow());
    }
    QString drawing() const { return root_.filePath(QStringLiteral("线路图.tz")); }
    // The records of the page shown, which need not be the first.
    int count() { return doc().PageCounts[std::size_t(doc().CurrentPage)]; }
    static WorldPoint middleOf(const ElementRecord& r) {
        return {(r.Points[1].X + r.Points[2].X) / 2, (r.Points[1].Y + r.Points[2].Y) / 2};
    }
    // The title block at the bottom of the frame, scrolled into view with the scroll bar.
    void showTitleBlock() {
        // The title block's top edge (4500 above the frame's bottom) near the top of the view.
        const int top = doc().SheetExtent - 29700 + 5500;
        form_->Canvas->VScroll1->setValue((doc().SheetExtent - top) / std::max(zarn_->View.ScrollStepY, 1));
        QApplication::processEvents();
    }
    int captionText(const QString& text) {
        for (int i = 1; i <= count(); ++i)
            if (rec(i).Kind == ElementKind::Text && rec(i).Text == text) return i;
        return 0;
    }

    // 文件 → 新建, the file named in the box, then 确定 of the initial settings (A3 landscape).
    void newDrawing() {
        prompts_.files.push_back(drawing());
        form_->f1[0]->trigger();
        auto* confirm = form_->findChild<QPushButton*>(QStringLiteral("InitConfirm"));
        ASSERT_NE(confirm, nullptr);
        ASSERT_TRUE(confirm->isVisible()) << "the initial settings come up for a new drawing";
        QTest::mouseClick(confirm, Qt::LeftButton);
    }
    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        pic_->setFocus();
        QTest::keyClick(pic_, k, m);
        QApplication::processEvents();
    }
    void pressButton(QAbstractButton* b) {
        ASSERT_NE(b, nullptr);
        ASSERT_TRUE(b->isVisible() && b->isEnabled()) << b->objectName().toStdString();
        QTest::mouseClick(b, Qt::LeftButton);
        QApplication::processEvents();
    }
    // A line dragged with the lines tool from a to b (world units).
    void drawLine(WorldPoint a, WorldPoint b) {
        pressButton(form_->srb1[ToolGroupId::Lines]);
        pressButton(form_->SRB3[0]);
        const int before = count();
        drag(px(a), px(b));
        ASSERT_EQ(count(), before + 1);
    }
    void save() {
        pressButton(form_->SCM1[2]);
        ASSERT_EQ(form_->Label22->text(), QStringLiteral("工程保存成功"));
    }
    // A one-page drawing file holding these records, as the program writes one.
    QString writeDrawing(const QString& name, const std::vector<ElementRecord>& records) {
        const QString path = root_.filePath(name);
        EXPECT_TRUE(WriteOnePageDrawing(path, records));
        return path;
    }
    ElementList savedPage0() {
        QFile f(drawing());
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        DrawingContent content;
        EXPECT_EQ(ReadDrawing(f.readAll(), content).error, 0);
        return content.pages.empty() ? ElementList{} : content.pages[0];
    }
};

TEST_F(SelectionWindowTest, ASessionOfTheSelectToolIsWhatTheSavedDrawingHolds) {
    ASSERT_NO_FATAL_FAILURE(newDrawing());
    const int frameRecords = count();
    ASSERT_GT(frameRecords, 30) << "the A3 frame and its title block";
    EXPECT_EQ(zarn_->View.Window.Left, 0) << "the view opens on the sheet's top left corner, where the frame is";
    EXPECT_EQ(zarn_->View.Window.Top, doc().SheetExtent);
    shoot("13-01-new-drawing.png");

    // The title block, scrolled into view with the scroll bar: its captions are drawn.
    showTitleBlock();
    QScrollBar* v = form_->Canvas->VScroll1;
    int captions = 0;
    for (int i = 1; i <= count(); ++i)
        if (rec(i).Kind == ElementKind::Text && rec(i).Text == QStringLiteral("设计单位")) {
            const BoxRect b = rec(i).Box;
            const QRect area(px({b.Left, b.Top}), px({b.Right, b.Bottom}));
            ASSERT_TRUE(canvasImage().rect().contains(area)) << "the caption is in view";
            const QImage img = canvasImage().copy(area);
            int ink = 0;
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < img.width(); ++x) ink += (img.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
            EXPECT_GT(ink, 20) << "设计单位 is written in the title block";
            ++captions;
        }
    EXPECT_EQ(captions, 1);
    shoot("13-02-title-block.png");
    v->setValue(0);
    QApplication::processEvents();

    // Two lines, then the select tool: a click picks one, a drag inside its frame moves it.
    drawLine({10000, 115000}, {20000, 115000});
    drawLine({10000, 112000}, {20000, 112000});
    const int firstLine = frameRecords + 1;
    EXPECT_TRUE(form_->PageStatus->text().endsWith(QString::number(count()))) << "the status line counts the new lines";
    pressButton(form_->srb1[ToolGroupId::Select]);
    click(px({15000, 115000}));
    ASSERT_EQ(ed().Selection.Count, 1);
    EXPECT_EQ(form_->Label1_4->text(), QStringLiteral("直线")) << "the kind read-out";
    drag(px({15000, 115000}), px({17000, 113000}));
    const double pixel = 2.0 * zarn_->View.UnitsPerPixelX;   // the mouse moves in whole pixels
    EXPECT_NEAR(rec(firstLine).Points[1].X, 12000, pixel) << "moved by the drag inside its frame";
    EXPECT_NEAR(rec(firstLine).Points[1].Y, 113000, pixel);
    shoot("13-03-moved.png");

    // Turn it by dragging a side handle of the rotate sub-tool: a quarter turn about the centre.
    pressButton(form_->SRB3[6]);
    const WorldPoint centre = ed().Handles[8];
    const WorldPoint right = ed().Handles[5];
    drag(px(right), px({centre.X, centre.Y + (right.X - centre.X)}));
    const ElementRecord& turned = rec(firstLine);
    EXPECT_NEAR(turned.Points[1].X, turned.Points[2].X, 150) << "the line stands upright after the turn";
    shoot("13-04-rotated.png");

    // Ctrl+Z and Ctrl+A undo the last drawn groups, one step each.
    drawLine({10000, 108000}, {20000, 108000});
    const int beforeUndo = count();
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(count(), beforeUndo - 1);
    drawLine({10000, 108000}, {20000, 108000});
    key(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(count(), beforeUndo - 1) << "Ctrl+A undoes the last group, it does not select all";
    shoot("13-06-undone.png");

    // The array copy: 3 rows and 2 columns from the copy panel, placed by a click.
    pressButton(form_->srb1[ToolGroupId::Select]);
    click(px({15000, 112000}));
    ASSERT_EQ(ed().Selection.Count, 1);
    pressButton(form_->SRB3[4]);
    ASSERT_TRUE(form_->panel(2)->isVisible()) << "the copy panel";
    EXPECT_TRUE(form_->SRB6[0]->isChecked()) << "rows and columns";
    for (auto [box, text] : {std::pair{3, "2"}, std::pair{2, "3"}, std::pair{4, "10"}, std::pair{5, "120"}}) {
        QLineEdit* e = form_->Text3[std::size_t(box)];
        e->selectAll();
        QTest::keyClicks(e, QString::fromLatin1(text));
    }
    const int beforeCopies = count();
    pressButton(form_->SCM5[0]);
    EXPECT_FALSE(form_->panel(2)->isVisible());
    click(px({40000, 110000}));
    EXPECT_EQ(count(), beforeCopies + 6) << "3 x 2 copies";
    shoot("13-05-array.png");

    // Delete with the Delete key: the copies the selection holds go, with the two questions.
    pressButton(form_->srb1[ToolGroupId::Select]);
    click(px({15000, 112000}));
    ASSERT_EQ(ed().Selection.Count, 1);
    prompts_.answers.push_back(Answer::Yes);   // inside the frame
    prompts_.answers.push_back(Answer::Yes);   // really delete
    const int beforeDelete = count();
    key(Qt::Key_Delete);
    EXPECT_EQ(count(), beforeDelete - 1);

    // Copy with Ctrl+C, the next page with Page Up, paste with Ctrl+V at the pointer.
    pressButton(form_->srb1[ToolGroupId::Select]);
    click(px({15000, 113000 - 5000}));   // nothing there: an empty selection
    click(px(rec(firstLine).Points[1]));
    ASSERT_EQ(ed().Selection.Count, 1);
    const ElementRecord copied = rec(ed().SelectedIndexes[1]);
    key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(ed().Selection.Count, 0);
    key(Qt::Key_PageUp);
    ASSERT_EQ(doc().CurrentPage, 1);
    send(QEvent::MouseMove, px({30000, 100000}), Qt::NoButton, Qt::NoButton);
    key(Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(count(), 1) << "the line, without the clipboard's header record";
    EXPECT_EQ(rec(1).Kind, copied.Kind);
    EXPECT_EQ(rec(1).Points.size(), copied.Points.size());
    const ElementRecord pasted = rec(1);
    shoot("13-07-pasted.png");
    key(Qt::Key_PageDown);
    ASSERT_EQ(doc().CurrentPage, 0);

    // Save through the window, and the file holds what the window shows.
    const ElementList shown = doc().PageElements;
    const int shownCount = count();
    save();
    const ElementList saved = savedPage0();
    ASSERT_EQ(saved.Count, shownCount);
    for (int i = 1; i <= shownCount; ++i) EXPECT_EQ(saved[i], shown[i]) << "record " << i;

    // Open it again through 文件 → 打开, and page 2 holds the pasted line.
    prompts_.answers.push_back(Answer::No);   // the drawing is saved already
    prompts_.files.push_back(drawing());
    form_->f1[1]->trigger();
    ASSERT_EQ(count(), shownCount);
    for (int i = 1; i <= shownCount; ++i) EXPECT_EQ(rec(i), shown[i]) << "reopened record " << i;
    key(Qt::Key_PageUp);
    ASSERT_GE(count(), 1);
    EXPECT_EQ(rec(count()), pasted) << "page 2 holds the pasted line";
    shoot("13-08-reopened.png");
}

TEST_F(SelectionWindowTest, ScaleByACornerMirrorByAnEdgeAndTheZoomButtonsScaleTheSelection) {
    ASSERT_NO_FATAL_FAILURE(newDrawing());
    drawLine({10000, 115000}, {20000, 110000});
    const int line = count();
    pressButton(form_->srb1[ToolGroupId::Select]);
    click(px(middleOf(rec(line))));
    ASSERT_EQ(ed().Selection.Count, 1);

    // Scale by dragging the top-left corner outward: doubled about the frame's centre.
    pressButton(form_->SRB3[5]);
    const WorldPoint c = ed().Handles[8], corner = ed().Handles[0];
    drag(px(corner), px({2 * corner.X - c.X, 2 * corner.Y - c.Y}));
    EXPECT_NEAR(PointDistance(rec(line).Points[1], rec(line).Points[2]), 2 * PointDistance({10000, 115000}, {20000, 110000}),
                300);

    // The zoom buttons scale a selection instead of zooming.
    const int zoom = zarn_->View.ZoomFactor;
    const double before = PointDistance(rec(line).Points[1], rec(line).Points[2]);
    pressButton(form_->srb1[ToolGroupId::Select]);
    click(px(middleOf(rec(line))));
    ASSERT_EQ(ed().Selection.Count, 1);
    pressButton(form_->Canvas->Command19[0]);
    EXPECT_EQ(zarn_->View.ZoomFactor, zoom);
    EXPECT_NEAR(PointDistance(rec(line).Points[1], rec(line).Points[2]), before * 1.1, 50);

    // Mirror by the frame's right edge: one new group, the original stays.
    pressButton(form_->srb1[ToolGroupId::Select]);
    click(px(middleOf(rec(line))));
    ASSERT_EQ(ed().Selection.Count, 1);
    const ElementRecord original = rec(line);
    prompts_.answers.push_back(Answer::Yes);   // 按边翻转
    pressButton(form_->SRB3[7]);
    const BoxRect f = ed().Boxes[1];
    const int beforeMirror = count();
    click(px({f.Right, (f.Top + f.Bottom) / 2}));
    ASSERT_EQ(count(), beforeMirror + 1);
    EXPECT_EQ(rec(line), original);
    const ElementRecord& mirrored = rec(count());
    EXPECT_EQ(mirrored.Points[1].X, 2 * f.Right - original.Points[1].X);
    EXPECT_EQ(mirrored.Points[1].Y, original.Points[1].Y);
    shoot("13-09-mirrored.png");
}

// A move of a selected line is one Ctrl+Z step of its own: the key puts the line back where
// it was and leaves the line drawn after it alone; the saved drawing holds both as they were.
TEST_F(SelectionWindowTest, CtrlZAfterAMoveTakesTheMoveBackAndKeepsTheLastLine) {
    ASSERT_NO_FATAL_FAILURE(newDrawing());
    drawLine({10000, 115000}, {20000, 115000});
    const int moved = count();
    drawLine({10000, 108000}, {20000, 108000});
    const int last = count();
    const ElementRecord before = rec(moved), lastLine = rec(last);

    pressButton(form_->srb1[ToolGroupId::Select]);
    click(px(middleOf(rec(moved))));
    ASSERT_EQ(ed().Selection.Count, 1);
    drag(px({15000, 115000}), px({17000, 112000}));
    ASSERT_NE(rec(moved).Points[1], before.Points[1]) << "the drag inside the frame moved the line";
    ASSERT_EQ(count(), last);

    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(count(), last) << "the line drawn last is still there";
    EXPECT_EQ(rec(moved), before) << "the moved line is back in its place";
    EXPECT_EQ(rec(last), lastLine);
    shoot("13-10-move-undone.png");

    save();
    const ElementList saved = savedPage0();
    ASSERT_EQ(saved.Count, last);
    EXPECT_EQ(saved[moved], before);
    EXPECT_EQ(saved[last], lastLine);
}

// An array copy shows its progress, copy by copy; stopped part-way (取消 on the progress box,
// pressed at the third copy) it takes back the copies already made: the saved drawing is
// byte for byte the one saved before. Run whole afterwards it adds every copy.
TEST_F(SelectionWindowTest, AnArrayCopyStoppedPartWayLeavesTheSavedDrawingAsItWas) {
    ASSERT_NO_FATAL_FAILURE(newDrawing());
    drawLine({10000, 115000}, {20000, 115000});
    drawLine({10000, 112000}, {20000, 112000});
    save();
    QFile file(drawing());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray savedBefore = file.readAll();
    file.close();
    const int before = count();

    const auto arrayCopy = [&] {
        pressButton(form_->srb1[ToolGroupId::Select]);
        click(px({15000, 112000}));
        ASSERT_EQ(ed().Selection.Count, 1);
        pressButton(form_->SRB3[4]);
        for (auto [box, text] : {std::pair{2, "3"}, std::pair{3, "2"}, std::pair{4, "10"}, std::pair{5, "120"}}) {
            QLineEdit* e = form_->Text3[std::size_t(box)];
            e->selectAll();
            QTest::keyClicks(e, QString::fromLatin1(text));
        }
        pressButton(form_->SCM5[0]);
        click(px({40000, 110000}));
    };

    prompts_.stopProgressAt = 2;   // 取消 while the third copy is due
    ASSERT_NO_FATAL_FAILURE(arrayCopy());
    ASSERT_FALSE(prompts_.progress.empty());
    EXPECT_EQ(prompts_.progress.front().what, QStringLiteral("正在阵列复制，请稍等..."));
    EXPECT_EQ(prompts_.progress.front().total, 6) << "3 x 2 copies";
    EXPECT_EQ(prompts_.progress.back().done, 2);
    EXPECT_EQ(prompts_.progressEnded, 1) << "the box is closed";
    EXPECT_EQ(count(), before) << "the two copies made are taken back";
    shoot("13-11-array-stopped.png");
    save();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), savedBefore) << "the saved drawing is as it was";
    file.close();

    prompts_.stopProgressAt = -1;
    prompts_.progress.clear();
    ASSERT_NO_FATAL_FAILURE(arrayCopy());
    EXPECT_EQ(count(), before + 6);
    EXPECT_EQ(prompts_.progress.size(), 7u) << "each copy, from none made";
    key(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(count(), before + 5) << "Ctrl+A takes back the last copy, as after any array copy";
}

// The keys of the canvas that need no tool: Esc, Page Down on the first page, Home/End,
// Ctrl+K with its undo, Ctrl+P, and Enter finishing a polyline.
TEST_F(SelectionWindowTest, CanvasKeys) {
    ASSERT_NO_FATAL_FAILURE(newDrawing());
    pressButton(form_->srb1[ToolGroupId::Lines]);
    key(Qt::Key_Escape);
    EXPECT_EQ(ed().ToolGroup, ToolGroupId::Select);
    EXPECT_TRUE(form_->srb1[0]->isChecked());

    key(Qt::Key_PageDown);
    EXPECT_EQ(doc().CurrentPage, 0) << "no page before the first";
    key(Qt::Key_End);
    EXPECT_EQ(form_->Canvas->HScroll1->value(), form_->Canvas->HScroll1->maximum());
    key(Qt::Key_Home);
    EXPECT_EQ(form_->Canvas->VScroll1->value(), 0);

    // Enter finishes a polyline drawn segment by segment.
    pressButton(form_->srb1[ToolGroupId::Lines]);
    pressButton(form_->SRB3[2]);
    const int before = count();
    drag(px({10000, 115000}), px({15000, 115000}));
    drag(px({15000, 115000}), px({15000, 110000}));
    send(QEvent::MouseMove, px({15000, 110000}), Qt::NoButton, Qt::NoButton);
    key(Qt::Key_Return);
    ASSERT_EQ(count(), before + 1);
    EXPECT_EQ(rec(count()).PointCount(), 3);

    // Ctrl+K makes a selected text a drawing-number link; Ctrl+Z takes it back. The text is
    // one of a drawing opened through the window.
    ElementRecord label;
    label.Kind = ElementKind::Text;
    label.Text = QStringLiteral("图号");
    label.AuxValue = QStringLiteral("宋体");
    label.LineWidth = 1;
    label.Points = {{10000, 114000}, {10000, 114000}, {12000, 114000}, {12000, 113500}, {10000, 113500},
                    {2000, -500}, {0, 1}, {0, 0}, {500, 0}, {0, 0}};
    label.Box = {10000, 114000, 12000, 113500};
    prompts_.answers.push_back(Answer::No);
    prompts_.files.push_back(writeDrawing(QStringLiteral("图号.tz"), {label}));
    form_->f1[1]->trigger();
    ASSERT_EQ(count(), 1);
    const int text = 1;
    pressButton(form_->srb1[ToolGroupId::Select]);
    const BoxRect b = rec(text).Box;
    click(px({(b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2}));
    if (ed().Selection.Count == 1 && rec(ed().SelectedIndexes[1]).Kind == ElementKind::Text) {
        const int picked = ed().SelectedIndexes[1];
        key(Qt::Key_K, Qt::ControlModifier);
        EXPECT_EQ(rec(picked).Kind, ElementKind::DrawingNumberLink);
        EXPECT_EQ(prompts_.shown.back().text, QStringLiteral("已收集为图号链接块！"));
        key(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(rec(picked).Kind, ElementKind::Text) << "one Ctrl+Z takes the link back";
    } else {
        ADD_FAILURE() << "the click did not pick the caption text alone";
    }
}

}  // namespace
