// Invariant: every sub-tool of the quantities tool group and the items of its two pop-up
// menus are reached through the real main window's palette, canvas and menus, change the
// page as one undo step each, and what they leave is what the saved drawing holds; a road
// crossing over a quick-drawn span is marked with the poles at both ends of that span.
#include "editing/editing_state.h"
#include "quantities_window_fixture.h"

#include "model/document.h"
#include "support/page_door.h"
#include "window/pick_lists_panel.h"

#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QWheelEvent>

#include <algorithm>

namespace {

class QuantitiesWindow : public QuantitiesWindowFixture {
protected:
    ElementList saved() { return saveAndRead(); }
    static int framesIn(const ElementList& page) {
        int n = 0;
        for (int i = 1; i <= page.Count; ++i)
            if (page[i].Kind == ElementKind::BlockHead && page[i].Text.contains(QStringLiteral("图框"))) ++n;
        return n;
    }
    static const ElementRecord* withObjectCode(const ElementList& page, int code) {
        for (int i = 1; i <= page.Count; ++i)
            if (page[i].ObjectCode == code) return &page[i];
        return nullptr;
    }
};

const QString kOverview = QStringLiteral("工程概况：\r\n"
                                         "1、新建10kV线路0.15km，共用12m电杆3根。\r\n"
                                         "2、新建400V线路0.1km，共用10m电杆2根。\r\n"
                                         "3、安装S11-M-200/10杆上变台变压器1台；采用双杆式台架；\r\n"
                                         "4、导线跨越公路1处\r\n"
                                         "本工程新建拉线0组。\r\n");

TEST_F(QuantitiesWindow, TheOverviewIsWrittenIntoOneFrameAndSaved) {
    buildDrawing();
    chooseTool(ToolGroupId::Quantities, 0);
    ASSERT_EQ(ed().SubTool, 0);
    // No leaves the page alone.
    const int before = doc().PageCounts[0];
    prompts_.answers.push_back(Answer::No);
    click({600, 200});
    EXPECT_EQ(doc().PageCounts[0], before);
    ASSERT_FALSE(prompts_.shown.empty());
    EXPECT_EQ(prompts_.shown.back().text, QStringLiteral("确认更新工程概况吗?"));

    prompts_.answers.push_back(Answer::Yes);
    click({600, 200});
    EXPECT_EQ(ed().ToolGroup, ToolGroupId::Select) << "the overview hands back to the select tool";
    ElementList page = saved();
    EXPECT_EQ(framesIn(page), 1);
    const ElementRecord* slot = withObjectCode(page, ObjectMarker::OverviewSlot);
    ASSERT_TRUE(slot);
    // Counted by hand: three 50 m spans of JKLYJ-10/70 on three 12 m poles, two 50 m spans of
    // JKLYJ-1/70 on two 10 m poles, one station and the one road crossing.
    EXPECT_EQ(slot->Text, kOverview);
    const ElementRecord* reserve = withObjectCode(page, ObjectMarker::ReserveLengthList);
    ASSERT_TRUE(reserve);
    EXPECT_EQ(reserve->Text, QStringLiteral("预留：JKLYJ-10/70[10kV] 0m*3,JKLYJ-1/70[400V] 0m*4"));
    EXPECT_EQ(page[crossing].Text.split(u',')[1], QStringLiteral("普通土")) << "the crossing keeps its soil class";

    // A second run rewrites the same frame's overview and appends no other frame.
    const int after = doc().PageCounts[0];
    chooseTool(ToolGroupId::Quantities, 0);
    prompts_.answers.push_back(Answer::Yes);
    click({600, 200});
    page = saved();
    EXPECT_EQ(doc().PageCounts[0], after);
    EXPECT_EQ(framesIn(page), 1);
    EXPECT_EQ(withObjectCode(page, ObjectMarker::OverviewSlot)->Text, kOverview);
}

// A route drawn with quick drawing ("50*3", 放置, H)完成: poles 1# to 4#) and a road crossing
// laid over its second and over its third span: 概况 marks each crossing with the poles at
// the two ends of the span it crosses, the pair the pole table looks its 跨越 cell up by.
struct RouteCrossing {
    const char* name;
    int span;            // 1-based, along the route
    const char* poles;
};
class QuantitiesRouteCrossing : public QuantitiesWindow, public ::testing::WithParamInterface<RouteCrossing> {};

TEST_P(QuantitiesRouteCrossing, TheOverviewNamesThePolesAtBothEndsOfTheCrossedSpan) {
    chooseTool(ToolGroupId::QuickDraw, 1);
    ASSERT_TRUE(panelShown(PanelId::Library));
    chooseSubFolder(QStringLiteral("1.10kV线路"));
    pick(lib().File2, QStringLiteral("10kV直线杆Z-12-JKLYJ-10／70.mx"));
    press(lib().Command2[1]);
    ASSERT_TRUE(panelShown(PanelId::QuickDraw)) << prompts_.texts().join(u'|').toStdString();
    click({200, 420});
    QLineEdit* route = form_->quickDraw.Combo3->lineEdit();
    clearBox(route);
    QTest::keyClicks(route, QStringLiteral("50*3"));
    press(form_->quickDraw.Command4[1]);   // 放置
    press(form_->quickDraw.Command4[0]);   // H)完成
    std::vector<int> wires;
    for (int i = 1; i <= doc().PageCounts[0]; ++i)
        if (doc().PageElements[i].Kind == ElementKind::Line && doc().PageElements[i].Role == ElementRole::ConnectingLine)
            wires.push_back(i);
    ASSERT_EQ(wires.size(), 3u) << prompts_.texts().join(u'|').toStdString();
    // The crossing template centred on the middle of the chosen span.
    const ElementRecord& wire = doc().PageElements[wires[std::size_t(GetParam().span - 1)]];
    const WorldPoint mid{(wire.Points[1].X + wire.Points[2].X) / 2, (wire.Points[1].Y + wire.Points[2].Y) / 2};
    const LoadedTemplate t = LoadTemplateFile(path("元素/9.其它/导线跨越公路.mx"));
    ASSERT_TRUE(t.ok);
    const BoxRect& b = t.records[2].Box;
    const int crossingHead = place(QStringLiteral("元素/9.其它/导线跨越公路.mx"),
                                   {mid.X - (b.Left + b.Right) / 2, mid.Y - (b.Top + b.Bottom) / 2});
    form_->runEditor(PageReplaced);
    RedrawCanvas(editing_->context());

    chooseTool(ToolGroupId::Quantities, 0);
    prompts_.answers.push_back(Answer::Yes);
    click({900, 150});
    const ElementList page = saved();
    const QStringList fields = page[crossingHead].Text.split(u',');
    ASSERT_GE(fields.size(), 6) << page[crossingHead].Text.toStdString();
    EXPECT_EQ(fields[2], QString::fromUtf8(GetParam().poles)) << page[crossingHead].Text.toStdString();
    EXPECT_EQ(page[crossingHead].SubGroupNo, page[wires[std::size_t(GetParam().span - 1)]].SubGroupNo);
    const ElementRecord* slot = withObjectCode(page, ObjectMarker::OverviewSlot);
    ASSERT_TRUE(slot);
    EXPECT_TRUE(slot->Text.contains(QStringLiteral("导线跨越公路1处"))) << slot->Text.toStdString();
    shoot(QStringLiteral("route-crossing-%1.png").arg(QString::fromUtf8(GetParam().name)).toUtf8().constData());
}

INSTANTIATE_TEST_SUITE_P(Spans, QuantitiesRouteCrossing,
                         ::testing::Values(RouteCrossing{"first", 1, "1#~2#"}, RouteCrossing{"second", 2, "2#~3#"},
                                           RouteCrossing{"third", 3, "3#~4#"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QuantitiesWindow, ABandTellsTheOverviewWhatToCount) {
    // The drawing reaches as far right as the canvas of a window without the panel column:
    // the window is that much wider, so every point aimed at is on free canvas.
    form_->resize(form_->width() + form_->PanelSide->width(), form_->height());
    QApplication::processEvents();
    buildDrawing();
    chooseTool(ToolGroupId::Quantities, 0);
    // The band around the 10 kV branch shows its frame and waits for the click.
    const BoxRect& first = doc().PageElements[spans10[0]].Box;
    const BoxRect& station = doc().PageElements[this->station].Box;
    drag(pixelOf({first.Left - 500, first.Top + 1500}), pixelOf({station.Right + 500, first.Bottom - 2500}));
    EXPECT_TRUE(prompts_.shown.empty()) << "the band only chooses what the overview counts";
    EXPECT_EQ(ed().SubTool, 0);
    prompts_.answers.push_back(Answer::Yes);
    click({600, 200});
    const ElementList page = saved();
    const ElementRecord* slot = withObjectCode(page, ObjectMarker::OverviewSlot);
    ASSERT_TRUE(slot);
    EXPECT_TRUE(slot->Text.contains(QStringLiteral("新建10kV线路0.15km，共用12m电杆3根。"))) << slot->Text.toStdString();
    EXPECT_FALSE(slot->Text.contains(QStringLiteral("400V线路"))) << "the 400 V line lies outside the band";
}

TEST_F(QuantitiesWindow, DissolvingATemplateAsksAndCtrlZPutsItsListBack) {
    buildDrawing();
    const ElementList before = doc().PageElements;
    const int count = doc().PageCounts[0];
    const int line = recordAfter(spans10[1], ElementKind::Line, ElementRole::ConnectingLine);
    const int head = line - 1;   // the span's own template
    ASSERT_EQ(doc().PageElements[head].Kind, ElementKind::TemplateHead);
    chooseTool(ToolGroupId::Quantities, 1);
    prompts_.answers.push_back(Answer::No);
    click(onLine(line));
    ASSERT_FALSE(prompts_.shown.empty()) << "a template is dissolved only when the user says so";
    EXPECT_TRUE(prompts_.shown.back().text.startsWith(QStringLiteral("分解模板「")));
    EXPECT_EQ(doc().PageCounts[0], count);

    prompts_.answers.push_back(Answer::Yes);
    click(onLine(line));
    ASSERT_EQ(doc().PageCounts[0], count - 1);
    EXPECT_EQ(doc().PageElements[head].Kind, ElementKind::Line) << "the head is gone, its line stays";
    EXPECT_EQ(doc().PageElements[head].LineWidth, 1) << "the members are thinned";

    QTest::keyClick(pic_, Qt::Key_Z, Qt::ControlModifier);
    QApplication::processEvents();
    ASSERT_EQ(doc().PageCounts[0], count);
    for (int i = 1; i <= count; ++i) EXPECT_EQ(doc().PageElements[i], before[i]) << i;
}

TEST_F(QuantitiesWindow, TheRunningSumAddsAndTakesBackTheClickedNumbers) {
    buildDrawing();
    chooseTool(ToolGroupId::Quantities, 7);
    QLabel* sum = form_->Label5[1];
    ASSERT_TRUE(sum->isVisible());
    EXPECT_EQ(sum->text(), QStringLiteral("数据项:0数据和:0"));
    const int a = recordAfter(spans10[0], ElementKind::Text, ElementRole::Span);
    const int b = recordAfter(spans10[1], ElementKind::Text, ElementRole::Span);
    const auto onText = [&](int i) {
        const BoxRect& r = doc().PageElements[i].Box;
        return pixelOf({(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
    };
    click(onText(a));
    click(onText(b));
    EXPECT_EQ(sum->text(), QStringLiteral("数据项:2数据和:100"));
    click(onText(a));
    EXPECT_EQ(sum->text(), QStringLiteral("数据项:1数据和:50"));

    // A zoom repaints the page: the number still summed is red again, the one taken back not.
    QWheelEvent w(QPointF(onText(b)), QPointF(pic_->mapToGlobal(onText(b))), QPoint(), QPoint(0, 120), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(pic_, &w);
    QApplication::processEvents();
    const QImage img = canvasImage();
    const auto redIn = [&](int i) {
        const BoxRect& r = doc().PageElements[i].Box;
        const QRect box = QRect(pixelOf({r.Left, r.Top}), pixelOf({r.Right, r.Bottom})).normalized();
        int red = 0;
        for (int y = std::max(0, box.top()); y <= std::min(img.height() - 1, box.bottom()); ++y)
            for (int x = std::max(0, box.left()); x <= std::min(img.width() - 1, box.right()); ++x)
                red += (img.pixel(x, y) & 0xFFFFFF) == 0xFF0000u ? 1 : 0;
        return red;
    };
    EXPECT_GT(redIn(b), 0) << "the summed number is marked again after the repaint";
    EXPECT_EQ(redIn(a), 0) << "the number taken back is plain";
}

TEST_F(QuantitiesWindow, ThePageIsExportedAsAJpegAndStaysAsItWas) {
    // The drawing reaches as far right as the canvas of a window without the panel column:
    // the window is that much wider, so every point aimed at is on free canvas.
    form_->resize(form_->width() + form_->PanelSide->width(), form_->height());
    QApplication::processEvents();
    buildDrawing();
    const ElementList before = saved();
    chooseTool(ToolGroupId::Quantities, 4);
    // A band around nothing offers the whole page; No writes nothing.
    prompts_.answers.push_back(Answer::No);
    drag({1000, 80}, {1040, 100});
    ASSERT_FALSE(prompts_.shown.empty());
    EXPECT_EQ(prompts_.shown.back().text, QStringLiteral("输出整个页面?"));
    EXPECT_FALSE(QDir(path("图片")).exists() && !QDir(path("图片")).isEmpty());

    const QString out = root_.filePath(QStringLiteral("branch.jpg"));
    prompts_.inputs.push_back(out);
    const BoxRect& first = doc().PageElements[spans10[0]].Box;
    const BoxRect& last = doc().PageElements[recordAfter(spans400[1], ElementKind::Line)].Box;
    drag(pixelOf({first.Left - 500, first.Top + 1500}), pixelOf({last.Right + 500, last.Bottom - 2000}));
    EXPECT_EQ(prompts_.shown.back().text, QStringLiteral("请确定输出文件名称:"));
    QImage picture(out);
    ASSERT_FALSE(picture.isNull()) << "no JPEG at " << out.toStdString();
    // No transfer file is left behind, and the band is at 300 dpi of the paper: the canvas
    // shows it far coarser.
    EXPECT_FALSE(QFile::exists(path("图片/Temp.bmp")));
    EXPECT_TRUE(!QDir(path("图片")).exists() || QDir(path("图片")).isEmpty());
    const double bandMm = (double(last.Right) - first.Left) / 100.0 * kSheetSide / doc().SheetExtent;
    EXPECT_GE(picture.width(), int(bandMm / 25.4 * 300)) << doc().SheetExtent << " " << zarn_->View.UnitsPerPixelX << " " << (double(last.Right) - first.Left);
    // Black strokes on white: the poles and lines are in the picture.
    int dark = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) dark += qGray(picture.pixel(x, y)) < 100;
    EXPECT_GT(dark, 100);
    const ElementList after = saved();
    ASSERT_EQ(after.Count, before.Count);
    for (int i = 1; i <= after.Count; ++i) EXPECT_EQ(after[i], before[i]) << i;
}

TEST_F(QuantitiesWindow, ThePoleStatusMenuMarksAnExistingPoleAndSavesIt) {
    buildDrawing();
    const int head = headFrom(spans10[0]);
    const int circle = recordAfter(head, ElementKind::Circle);
    ASSERT_GT(circle, 0);
    chooseTool(ToolGroupId::Quantities, 5);
    rightClick(onCircle(circle));
    ASSERT_NO_FATAL_FAILURE(chooseMenuItem("cd_ywcl", "cd_yy"));
    ElementList page = saved();
    EXPECT_EQ(page[circle].FillStyle, 0) << "an existing pole is filled";
    EXPECT_TRUE(page[head].Text.section(u',', 4, 4).startsWith(u'Y')) << page[head].Text.toStdString();

    chooseTool(ToolGroupId::Quantities, 5);   // saving hands back to the select tool
    rightClick(onCircle(circle));
    ASSERT_NO_FATAL_FAILURE(chooseMenuItem("cd_ywcl", "cd_xj"));
    page = saved();
    EXPECT_EQ(page[circle].FillStyle, FillStyleCode::Transparent);
    EXPECT_FALSE(page[head].Text.section(u',', 4, 4).startsWith(u'Y'));

    chooseTool(ToolGroupId::Quantities, 5);
    rightClick(onCircle(circle));
    ASSERT_NO_FATAL_FAILURE(chooseMenuItem("cd_ywcl", "cd_yw"));
    page = saved();
    EXPECT_EQ(page[circle].FillStyle, FillStyleCode::DiagonalCross) << "a relocated pole is cross-hatched";
    EXPECT_FALSE(page[head].Text.section(u',', 4, 4).startsWith(u'Y'));
}

TEST_F(QuantitiesWindow, AShiftClickShowsTheTemplatesMaterialsInBlueAndAddsNothing) {
    buildDrawing();
    const int count = doc().PageCounts[0];
    const int head = headFrom(spans10[0]);
    chooseTool(ToolGroupId::Quantities, 5);
    const auto blue = [&] {
        const QImage img = canvasImage();
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) n += img.pixel(x, y) == qRgb(0, 0, 255);
        return n;
    };
    const int before = blue();
    const QPoint at = onCircle(recordAfter(head, ElementKind::Circle));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), QPointF(pic_->mapToGlobal(at)), Qt::LeftButton, Qt::LeftButton,
                      Qt::ShiftModifier);
    QCoreApplication::sendEvent(pic_, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), QPointF(pic_->mapToGlobal(at)), Qt::LeftButton,
                        Qt::NoButton, Qt::ShiftModifier);
    QCoreApplication::sendEvent(pic_, &release);
    QApplication::processEvents();
    EXPECT_GT(blue(), before + 50) << "the materials label is painted in blue";
    EXPECT_EQ(doc().PageCounts[0], count);
}

TEST_F(QuantitiesWindow, TheBatchMenuGivesEveryPoleInTheBandTheSoilOfTheReference) {
    buildDrawing();
    // One pole was set to hard soil earlier; its soil goes to every pole of the band.
    const int reference = headFrom(spans10[2]);
    QStringList f = doc().PageElements[reference].Text.split(u',');
    f[1] = QStringLiteral("坚土");
    TestPageRecords(doc())[reference].Text = f.join(u',');
    chooseTool(ToolGroupId::Quantities, 2);
    click(onCircle(recordAfter(reference, ElementKind::Circle)));
    EXPECT_TRUE(form_->Label22->text().contains(QStringLiteral("基准模板"))) << form_->Label22->text().toStdString();
    // A 10 kV pole: the pick lists show the 10 kV poles.
    EXPECT_TRUE(form_->pickLists().Picture3->isVisible());
    EXPECT_EQ(form_->pickLists().SSTAB1->currentIndex(), 0);
    const BoxRect& first = doc().PageElements[spans10[0]].Box;
    const BoxRect& last = doc().PageElements[recordAfter(spans400[1], ElementKind::Line)].Box;
    drag(pixelOf({first.Left - 500, first.Top + 1500}), pixelOf({last.Right + 500, last.Bottom - 2000}));
    EXPECT_EQ(form_->Label22->text(), QStringLiteral("框选模板 12 个"));
    // The user edits a pole after the band: the command works on the page as it is now.
    const int edited = headFrom(spans10[0]);
    TestPageRecords(doc())[edited].Text.replace(QStringLiteral("TJ001[1G"), QStringLiteral("TJ001[2G"));
    prompts_.answers.push_back(Answer::Yes);
    rightClick({600, 200});
    ASSERT_NO_FATAL_FAILURE(chooseMenuItem("cd_mbclcl", "cd_tytz"));
    EXPECT_EQ(prompts_.shown.back().text, QStringLiteral("确认将框选杆塔土质统一设置为「坚土」吗?"));
    const ElementList page = saved();
    // The 10 kV poles take the soil; the 400 V poles of the bundled line templates are
    // numbered in their own sub-groups from 1000 on and keep theirs.
    int changed = 0, kept = 0;
    for (int i = 1; i <= page.Count; ++i) {
        if (page[i].Kind != ElementKind::TemplateHead || !page[i].Text.section(u',', 0, 0).contains(QStringLiteral("直线杆")))
            continue;
        const QString soil = page[i].Text.section(u',', 1, 1);
        if (page[i].SubGroupNo < 1000) {
            ++changed;
            EXPECT_EQ(soil, QStringLiteral("坚土")) << page[i].Text.toStdString();
        } else {
            ++kept;
            EXPECT_EQ(soil, QStringLiteral("普通土")) << page[i].Text.toStdString();
        }
    }
    EXPECT_EQ(changed, 3);
    EXPECT_EQ(kept, 2);
    EXPECT_TRUE(page[edited].Text.contains(QStringLiteral("TJ001[2G"))) << "the edit made after the band is kept";
}

}  // namespace
