// Invariant: what a new user meets in the first hour on the real main window holds: the
// pick lists wait hidden until a tool asks for them and then show every tab caption whole;
// a new drawing shows its whole frame, whose 比例 cell reads the scale 初始化设置 confirmed;
// 图框设置 opens with the data the frame shows and its 确定 reaches the frame on the page; a
// Bezier curve is ended as its hint says and saved; a fill in a hatch stays visible, in a
// circle too (the circle it was traced on is no hole of it); a red line is red at every
// zoom and a plain line carries no text of a template placed before it; changing the tool
// leaves no gap where the selection's grips were.
#include "drawing_window_fixture.h"
#include "editing/editing_state.h"
#include "window/pick_lists_panel.h"

#include <QAction>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QTabBar>
#include <QTabWidget>

namespace {

void replaceText(QLineEdit* box, const QString& text) {
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    typeText(box, text);
}

// The window right after its start, and 新建 through it.
class FirstHourStartTest : public WindowFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(openSeededWindow());
    }
    QString drawingPath() const { return root_.filePath(QStringLiteral("新线路.tz")); }
    FloatingPanel* settings() { return form_->panel(22); }
    void newDrawing() {
        prompts_.files.push_back(drawingPath());
        QTest::mouseClick(form_->SCM1[0], Qt::LeftButton);
        QApplication::processEvents();
        ASSERT_TRUE(settings()->isVisible()) << "the new drawing asks for its settings";
    }
    void confirmSettings() {
        QTest::mouseClick(settings()->findChild<QPushButton*>(QStringLiteral("InitConfirm")), Qt::LeftButton);
        QApplication::processEvents();
    }
    // The drawing frame on the page: its block head, then its members.
    int frameHead() const {
        const DocumentState& d = zarn_->Doc;
        for (int i = 1; i <= d.PageCounts[0]; ++i)
            if (d.PageElements[i].Kind == ElementKind::BlockHead && d.PageElements[i].Text == QStringLiteral("图框")) return i;
        return 0;
    }
    // The text that follows the frame's label `label` (its value cell).
    QString frameValue(const QString& label) const {
        const DocumentState& d = zarn_->Doc;
        const int h = frameHead();
        for (int i = h + 1; h > 0 && i < h + d.PageElements[h].LineStyle; ++i) {
            QString t = d.PageElements[i].Text;
            if (t.remove(u' ') != label) continue;
            for (int j = i + 1; j < h + d.PageElements[h].LineStyle; ++j)
                if (d.PageElements[j].Kind == ElementKind::Text) return d.PageElements[j].Text;
        }
        return {};
    }
    std::vector<ElementRecord> saved() {
        QTest::mouseClick(form_->SCM1[2], Qt::LeftButton);
        return readDrawing(drawingPath());
    }
};

TEST_F(FirstHourStartTest, PickListsWaitHiddenAndShowEveryTabCaptionWhole) {
    // Not built until called for, they are not shown either.
    const auto shown = [this] { return form_->pickLists().Picture3 && form_->pickLists().Picture3->isVisible(); };
    EXPECT_FALSE(shown()) << "nothing covers the canvas at the start";
    // On a new drawing, quick drawing's 路由 with a template confirmed (确定) calls for them.
    ASSERT_NO_FATAL_FAILURE(newDrawing());
    confirmSettings();
    group(ToolGroupId::QuickDraw);
    subTool(1);
    QApplication::processEvents();
    EXPECT_FALSE(shown()) << "choosing the tool alone leaves the canvas free";
    ASSERT_TRUE(form_->libraryPanels.Command2[1]->isVisible());
    QTest::mouseClick(form_->libraryPanels.Command2[1], Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_TRUE(form_->pickLists().Picture3->isVisible());
    const QTabBar* bar = form_->pickLists().SSTAB1->tabBar();
    ASSERT_EQ(bar->count(), 4);
    EXPECT_EQ(bar->tabText(3), QStringLiteral("400V缆线"));
    EXPECT_TRUE(bar->isTabVisible(bar->currentIndex())) << "they open on a tab of the template's voltage";
    for (int i = 0; i < bar->count(); ++i) {
        if (!bar->isTabVisible(i)) continue;   // the other voltage's tabs wait hidden
        EXPECT_GT(bar->tabRect(i).width(), bar->fontMetrics().horizontalAdvance(bar->tabText(i))) << i;
        EXPECT_LE(bar->tabRect(i).right(), bar->width()) << "tab " << i << " lies inside the bar";
    }
    const QWidget* corner = form_->pickLists().SSTAB1->cornerWidget(Qt::TopRightCorner);
    int last = bar->count() - 1;
    while (last > 0 && !bar->isTabVisible(last)) --last;
    EXPECT_GE(corner->geometry().left(), bar->mapTo(form_->pickLists().SSTAB1, bar->tabRect(last).topRight()).x())
        << "the close button covers no caption";
    EXPECT_LE(form_->pickLists().SSTAB1->geometry().right(), form_->pickLists().Picture3->width());
    shoot("first-hour-pick-lists.png");
}

TEST_F(FirstHourStartTest, NewDrawingShowsTheWholeFrameWithTheConfirmedScale) {
    ASSERT_NO_FATAL_FAILURE(newDrawing());
    QComboBox* scale = form_->Combo13;
    replaceText(scale->lineEdit(), QStringLiteral("2500"));
    QTest::keyClick(scale->lineEdit(), Qt::Key_Return);
    ASSERT_EQ(scale->currentText(), QStringLiteral("2500"));
    confirmSettings();
    const int h = frameHead();
    ASSERT_GT(h, 0) << "the A3 frame is placed";
    const BoxRect f = zarn_->Doc.PageElements[h].Box, w = zarn_->View.Window;
    EXPECT_TRUE(f.Left >= w.Left && f.Right <= w.Right && f.Top <= w.Top && f.Bottom >= w.Bottom)
        << "the whole frame is in view, not its corner";
    // The border is drawn at both sides of the canvas.
    const QImage img = canvasImage();
    const auto inkInColumn = [&](int x) {
        int n = 0;
        for (int y = 0; y < img.height(); ++y) n += (img.pixel(std::clamp(x, 0, img.width() - 1), y) & 0xFFFFFF) == 0;
        return n;
    };
    const ViewTransform t = zarn_->View.transform();
    EXPECT_GT(inkInColumn(t.toPixel(f.Left + 2500, 0).x()), 50) << "the left border";
    EXPECT_GT(inkInColumn(t.toPixel(f.Right - 500, 0).x()), 50) << "the right border";
    EXPECT_EQ(frameValue(QStringLiteral("比例")), QStringLiteral("1:2500"));
    shoot("first-hour-new-drawing.png");

    // 比例初始化 later with another scale: the frame on the page follows.
    form_->blcsh->trigger();
    replaceText(scale->lineEdit(), QStringLiteral("3000"));
    QTest::keyClick(scale->lineEdit(), Qt::Key_Return);
    confirmSettings();
    EXPECT_EQ(frameValue(QStringLiteral("比例")), QStringLiteral("1:3000"));
    bool found = false;
    for (const ElementRecord& r : saved()) found = found || r.Text == QStringLiteral("1:3000");
    EXPECT_TRUE(found) << "saved with the frame";
}

TEST_F(FirstHourStartTest, TitleBlockSettingsOpenWithTheFrameDataAndReachTheFrameOnThePage) {
    ASSERT_NO_FATAL_FAILURE(newDrawing());
    confirmSettings();
    ASSERT_GT(frameHead(), 0);
    EXPECT_EQ(frameValue(QStringLiteral("设计单位")), QStringLiteral("XX电力勘察设计有限公司"));
    form_->csh->trigger();
    QApplication::processEvents();
    ASSERT_TRUE(form_->panel(PanelId::TitleBlock)->isVisible());
    EXPECT_EQ(form_->Text8[0]->text(), QStringLiteral("XX电力勘察设计有限公司")) << "what the frame shows";
    EXPECT_EQ(form_->Text8[7]->text(), QStringLiteral("XX县XX年农网改造升级工程"));
    replaceText(form_->Text8[0], QStringLiteral("东方电力勘察设计有限公司"));
    replaceText(form_->Text8[7], QStringLiteral("青山村10kV线路改造工程"));
    replaceText(form_->Text8[5], QStringLiteral("刘制图"));
    prompts_.answers.push_back(Answer::Ok);   // the finished frames of the library are replaced
    QTest::mouseClick(form_->findChild<QPushButton*>(QStringLiteral("Command5")), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(frameValue(QStringLiteral("设计单位")), QStringLiteral("东方电力勘察设计有限公司")) << "the frame on the page";
    EXPECT_EQ(frameValue(QStringLiteral("工程名称")), QStringLiteral("青山村10kV线路改造工程"));
    EXPECT_EQ(frameValue(QStringLiteral("制图人")), QStringLiteral("刘制图"));
    EXPECT_EQ(frameValue(QStringLiteral("比例")), QStringLiteral("1:3000")) << "the drawing's scale stays";
    QStringList texts;
    for (const ElementRecord& r : saved()) texts << r.Text;
    EXPECT_TRUE(texts.contains(QStringLiteral("东方电力勘察设计有限公司")));
    EXPECT_FALSE(texts.contains(QStringLiteral("XX电力勘察设计有限公司")));
    QTest::keyClick(pic_, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(frameValue(QStringLiteral("设计单位")), QStringLiteral("XX电力勘察设计有限公司")) << "one Ctrl+Z takes it back";
}

class FirstHourDrawingTest : public DrawingWindowTest {
protected:
    int frame_ = 0;
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(DrawingWindowTest::SetUp());
        frame_ = count();
    }
    void curves(int s) {
        group(ToolGroupId::Curves);
        subTool(s);
    }
    bool canvasMatchesRepaint() {
        const QImage now = canvasImage();
        form_->Canvas->RedrawPage();
        return now == canvasImage();
    }
    QRgb pixel(QPoint p) { return canvasImage().pixel(p) & 0xFFFFFF; }
    void zoomTo(const QString& zoom) {
        CanvasPanel* canvas = form_->Canvas;
        canvas->Combo1[0]->setCurrentIndex(canvas->Combo1[0]->findText(zoom));
        canvas->Combo1_Click(0);
    }
};

TEST_F(FirstHourDrawingTest, BezierCurveEndsAsItsHintSaysAndIsSaved) {
    curves(0);
    const QString hint = form_->Label5[2]->text();
    EXPECT_TRUE(hint.contains(QStringLiteral("右键结束"))) << hint.toStdString();
    stroke({200, 400}, {400, 300});
    stroke({400, 300}, {600, 450});
    EXPECT_EQ(count(), frame_) << "the curve stays open while segments are dragged";
    rightClick({600, 450});
    ASSERT_EQ(count(), frame_ + 1) << "the right click ends and keeps the curve";
    EXPECT_EQ(rec(count()).Kind, ElementKind::Curve);
    EXPECT_TRUE(canvasMatchesRepaint()) << "the curve stays through a repaint";
    const QPoint start = px(rec(count()).Points[1]), end = px(rec(count()).Points[rec(count()).PointCount()]);
    EXPECT_GT(darkPixels(QRect(start - QPoint(3, 3), QSize(7, 7))), 0) << "drawn from its start";
    EXPECT_GT(darkPixels(QRect(end - QPoint(3, 3), QSize(7, 7))), 0) << "to its end";
    const ElementList saved = saveAndRead();
    ASSERT_EQ(saved.Count, frame_ + 1);
    EXPECT_EQ(saved[frame_ + 1].Kind, ElementKind::Curve);
}

TEST_F(FirstHourDrawingTest, AHatchedFillStaysVisibleAtEveryZoomAndAfterReopening) {
    drawRectangle({300, 300}, {600, 500});
    fillStyle(FillStyleCode::UpwardDiagonal);   // 4: the upward diagonal hatch
    curves(2);
    ASSERT_EQ(ed().SubTool, 2);
    tap({450, 400});
    ASSERT_EQ(count(), frame_ + 2);
    const ElementRecord fill = rec(count());
    EXPECT_EQ(fill.Kind, ElementKind::Fill);
    EXPECT_EQ(fill.FillStyle, FillStyleCode::UpwardDiagonal);
    EXPECT_EQ(fill.FillColor, 0u) << "in the fill colour, black";
    const auto hatch = [&] {
        const ViewTransform t = zarn_->View.transform();
        const QPoint a = t.toPixel(fill.Box.Left, fill.Box.Top), b = t.toPixel(fill.Box.Right, fill.Box.Bottom);
        return darkPixels(QRect(a, b).adjusted(3, 3, -3, -3));
    };
    EXPECT_GT(hatch(), 100) << "the hatch shows";
    zoomTo(QStringLiteral("4"));
    EXPECT_GT(hatch(), 20) << "and at the zoom of the whole sheet";
    ASSERT_EQ(saveAndRead().Count, frame_ + 2);
    prompts_.files.push_back(drawingPath());
    prompts_.answers.push_back(Answer::Yes);   // save before opening, if asked
    QTest::mouseClick(form_->SCM1[1], Qt::LeftButton);   // 开: the drawing read back
    QApplication::processEvents();
    ASSERT_EQ(count(), frame_ + 2);
    EXPECT_EQ(rec(count()).FillStyle, FillStyleCode::UpwardDiagonal);
    zoomTo(QStringLiteral("2"));
    EXPECT_GT(hatch(), 20) << "after reopening";
}

TEST_F(FirstHourDrawingTest, AHatchedFillInACircleIsNotItsOwnHole) {
    group(ToolGroupId::Circles);
    subTool(0);
    stroke({450, 400}, {550, 400});   // centre and radius: 100 pixels at zoom 6
    fillStyle(FillStyleCode::UpwardDiagonal);
    curves(2);
    tap({450, 400});
    ASSERT_EQ(count(), frame_ + 2);
    const ElementRecord fill = rec(count());
    ASSERT_EQ(fill.Kind, ElementKind::Fill);
    EXPECT_EQ(fill.Points[0].X, 1) << "the outline alone: the circle it was traced on is no hole";
    EXPECT_GT(darkPixels(QRect(400, 350, 100, 100)), 300) << "the hatch shows inside the circle";
    EXPECT_TRUE(canvasMatchesRepaint());
    const ElementList saved = saveAndRead();
    EXPECT_EQ(saved[saved.Count].Points[0].X, 1);
}

TEST_F(FirstHourDrawingTest, ARedLineIsRedAtEveryZoomAndALineCarriesNoTemplateText) {
    prompts_.colors.push_back(QColor(255, 0, 0));
    QTest::mouseClick(form_->ParamPanel.shzp1[4], Qt::LeftButton);   // 线条颜色
    ASSERT_EQ(ed().CurrentLineColor, 255u);
    zoomTo(QStringLiteral("4"));   // the whole sheet, where level lines were painted black
    drawLine({300, 400}, {700, 400});
    const QPoint mid = px(rec(count()).Points[1]) / 2 + px(rec(count()).Points[2]) / 2;
    EXPECT_EQ(pixel(mid), 0xFF0000u) << "red as soon as it is drawn";
    EXPECT_TRUE(canvasMatchesRepaint());
    EXPECT_EQ(pixel(mid), 0xFF0000u) << "and after a repaint";

    // A pole from the library, then a plain line: the line has no text of the pole's.
    group(ToolGroupId::QuickDraw);
    subTool(5);
    QListWidget* files = form_->libraryPanels.File2;
    const QList<QListWidgetItem*> pole = files->findItems(QStringLiteral("10kV直线杆Z-12.mx"), Qt::MatchExactly);
    ASSERT_FALSE(pole.isEmpty());
    QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, files->visualItemRect(pole[0]).center());
    const int before = count();
    send(QEvent::MouseMove, {500, 250}, Qt::NoButton, Qt::NoButton);
    tap({500, 250});
    ASSERT_GT(count(), before) << "the pole is placed by the click";
    drawLine({300, 600}, {700, 600});
    const ElementList saved = saveAndRead();
    EXPECT_EQ(saved[saved.Count].Kind, ElementKind::Line);
    EXPECT_TRUE(saved[saved.Count].Text.isEmpty()) << saved[saved.Count].Text.toStdString();
    EXPECT_EQ(saved[saved.Count].LineColor, 255u);
}

TEST_F(FirstHourDrawingTest, ChangingTheToolLeavesNoGapWhereTheGripsWere) {
    group(ToolGroupId::Circles);
    subTool(0);
    stroke({450, 400}, {550, 400});
    ASSERT_EQ(rec(count()).Kind, ElementKind::Circle);
    group(ToolGroupId::Select);
    tap({550, 400});   // on the circle: selected, its frame and grips drawn
    ASSERT_EQ(ed().Selection.Count, 1);
    ASSERT_NE(editing_->context().FrameStyle(), 0) << "the frame with its grips is shown";
    group(ToolGroupId::Lines);
    EXPECT_TRUE(canvasMatchesRepaint()) << "the outline under the grips is whole";
}

}  // namespace
