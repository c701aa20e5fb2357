// Invariant: with the X server's own mouse and keyboard (xdotool under Xvfb), a user of the
// real main window, on a drawing made of the bundled library (a 10 kV branch, a pole-mounted
// station and a 400 V line crossing nothing but the branch crossing a road), writes the
// project overview into the frame, which also marks the crossing with its span, exports the
// page as a JPEG, gives the poles of a band the soil of one of them through the right-button
// menu, dissolves a template and takes it back with Ctrl+Z; the saved drawing holds each
// step. The templates "模板材料" marks red stay marked after a zoom and never reach the file.
// Screenshots go to $ZARN_SCREENSHOT_DIR when it is set.
#include "editing/editing_state.h"
#include "quantities_window_fixture.h"
#include "x11_script.h"
#include "support/page_door.h"
#include "window/pick_lists_panel.h"

#include <QImage>
#include <QScreen>

namespace {

class QuantitiesUnderX11 : public QuantitiesWindowFixture {
protected:
    QPoint global(QPoint canvasPixel) const { return pic_->mapToGlobal(canvasPixel); }
    void chooseByMouse(int subTool) {
        x_.click(form_->srb1[std::size_t(ToolGroupId::Quantities)]);
        x_.click(form_->SRB3[std::size_t(subTool)]);
        x_.run();
        ASSERT_EQ(ed().ToolGroup, ToolGroupId::Quantities);
        ASSERT_EQ(ed().SubTool, subTool);
    }
    void saveByMouse() {
        x_.click(form_->SCM1[2]);
        x_.run();
    }
    // The open pop-up menu's item, clicked where the X server shows it.
    void clickMenuItem(const char* item) {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_TRUE(menu) << "no pop-up menu is open";
        QAction* a = menu->findChild<QAction*>(QString::fromLatin1(item));
        ASSERT_TRUE(a) << item << " is not in " << menu->objectName().toStdString();
        x_.clickAt(menu->mapToGlobal(menu->actionGeometry(a).center()));
        x_.run();
    }
    XScript x_;
};

TEST_F(QuantitiesUnderX11, OverviewCrossingPictureSoilAndUndoWithTheRealMouseAndKeys) {
    REQUIRE_X11_SCRIPT();
    form_->activateWindow();
    // 缩小 once, so that the whole drawing stands on the canvas beside the panel column.
    x_.click(form_->Canvas->Command19[1]);
    x_.run();
    buildDrawing();
    saveByMouse();
    shoot("quantities-01-drawing.png");

    // 概况: a click in the sheet, Yes to "确认更新工程概况吗?".
    ASSERT_NO_FATAL_FAILURE(chooseByMouse(0));
    prompts_.answers.push_back(Answer::Yes);
    x_.clickAt(global({600, 120}));
    x_.run();
    ASSERT_FALSE(prompts_.shown.empty());
    EXPECT_EQ(prompts_.shown.back().text, QStringLiteral("确认更新工程概况吗?"));
    saveByMouse();
    shoot("quantities-02-overview.png");
    ElementList page = readDrawing(zarn_->Files.FileToOpen);
    const ElementRecord* overview = nullptr;
    for (int i = 1; i <= page.Count; ++i)
        if (page[i].ObjectCode == ObjectMarker::OverviewSlot) overview = &page[i];
    ASSERT_TRUE(overview);
    // Counted by hand: 3 spans x 50 m of 10 kV on three 12 m poles = 0.15 km, 2 spans x 50 m
    // of 400 V on two 10 m poles = 0.1 km, one 200 kVA station, one road crossing.
    EXPECT_EQ(overview->Text, QStringLiteral("工程概况：\r\n"
                                             "1、新建10kV线路0.15km，共用12m电杆3根。\r\n"
                                             "2、新建400V线路0.1km，共用10m电杆2根。\r\n"
                                             "3、安装S11-M-200/10杆上变台变压器1台；采用双杆式台架；\r\n"
                                             "4、导线跨越公路1处\r\n"
                                             "本工程新建拉线0组。\r\n"));
    // The crossing lies in the branch's second span: it learns that span's pole numbers and
    // keeps its soil class.
    const QStringList marked = page[crossing].Text.split(u',');
    ASSERT_GE(marked.size(), 6);
    EXPECT_EQ(marked[1], QStringLiteral("普通土"));
    EXPECT_TRUE(marked[2].contains(u'#')) << page[crossing].Text.toStdString();

    // 图片: a band around the drawing, the proposed name taken as it is.
    ASSERT_NO_FATAL_FAILURE(chooseByMouse(4));
    const QString jpeg = root_.filePath(QStringLiteral("村网改造.jpg"));
    prompts_.inputs.push_back(jpeg);
    const BoxRect& first = doc().PageElements[spans10[0]].Box;
    const BoxRect& last = doc().PageElements[recordAfter(spans400[1], ElementKind::Line)].Box;
    x_.drag(global(pixelOf({first.Left - 500, first.Top + 1500})), global(pixelOf({last.Right + 500, last.Bottom - 2000})));
    x_.run();
    const QImage picture(jpeg);
    ASSERT_FALSE(picture.isNull()) << jpeg.toStdString();
    if (!qgetenv("ZARN_SCREENSHOT_DIR").isEmpty())
        QFile::copy(jpeg, QString::fromLocal8Bit(qgetenv("ZARN_SCREENSHOT_DIR")) + QStringLiteral("/quantities-03-export.jpg"));
    EXPECT_EQ(doc().PageCounts[0], page.Count) << "the export leaves the page as it was";

    // 查替: the pole of the third span as reference, after it has been given hard soil; a band
    // around the drawing; the right button opens "模板材料处理"; 框选-统一土质, Yes.
    const int reference = headFrom(spans10[2]);
    QStringList f = doc().PageElements[reference].Text.split(u',');
    f[1] = QStringLiteral("坚土");
    TestPageRecords(doc())[reference].Text = f.join(u',');
    ASSERT_NO_FATAL_FAILURE(chooseByMouse(2));
    x_.clickAt(global(onCircle(recordAfter(reference, ElementKind::Circle))));
    x_.run();
    // The pole's pick lists open over the canvas; the user closes them before the band.
    ASSERT_TRUE(form_->pickLists().Picture3->isVisible());
    x_.click(form_->findChild<QToolButton*>(QStringLiteral("Picture3Close")));
    x_.run();
    ASSERT_FALSE(form_->pickLists().Picture3->isVisible());
    x_.drag(global(pixelOf({first.Left - 500, first.Top + 1500})), global(pixelOf({last.Right + 500, last.Bottom - 2000})));
    x_.moveTo(global({700, 150}));
    x_.run();
    EXPECT_EQ(form_->Label22->text(), QStringLiteral("框选模板 12 个"));
    // The right button, pressed and released by the X server: the menu opens at the pointer.
    QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("click"), QStringLiteral("3")});
    for (int i = 0; i < 40; ++i) QApplication::processEvents();
    shoot("quantities-04-batch-menu.png");
    prompts_.answers.push_back(Answer::Yes);
    ASSERT_NO_FATAL_FAILURE(clickMenuItem("cd_tytz"));
    EXPECT_EQ(prompts_.shown.back().text, QStringLiteral("确认将框选杆塔土质统一设置为「坚土」吗?"));
    saveByMouse();
    page = readDrawing(zarn_->Files.FileToOpen);
    int hard = 0;
    for (int i = 1; i <= page.Count; ++i)
        if (page[i].Kind == ElementKind::TemplateHead && page[i].SubGroupNo < 1000 &&
            page[i].Text.section(u',', 0, 0).contains(QStringLiteral("直线杆")))
            hard += page[i].Text.section(u',', 1, 1) == QStringLiteral("坚土");
    EXPECT_EQ(hard, 3) << "the three 10 kV poles";

    // 分解 with a real click, Yes; Ctrl+Z on the canvas puts the template back.
    const int count = doc().PageCounts[0];
    const int line = recordAfter(spans10[1], ElementKind::Line, ElementRole::ConnectingLine);
    ASSERT_NO_FATAL_FAILURE(chooseByMouse(1));
    prompts_.answers.push_back(Answer::Yes);
    x_.clickAt(global(onLine(line)));
    x_.run();
    ASSERT_EQ(doc().PageCounts[0], count - 1);
    shoot("quantities-05-dissolved.png");
    x_.key(QStringLiteral("ctrl+z"));
    x_.run();
    EXPECT_EQ(doc().PageCounts[0], count);
    EXPECT_EQ(doc().PageElements[line - 1].Kind, ElementKind::TemplateHead);
    shoot("quantities-06-undone.png");
    // Zoomed out with "缩小": the frame with the overview in its corner.
    x_.click(form_->Canvas->Command19[1]);
    x_.click(form_->Canvas->Command19[1]);
    x_.run();
    shoot("quantities-07-frame.png");

    // 模板材料 marks the templates red; after "放大" the repaint lays the marks again, and the
    // saved drawing holds the records without them.
    ASSERT_NO_FATAL_FAILURE(chooseByMouse(5));
    x_.click(form_->Canvas->Command19[0]);
    x_.run();
    const int wire = recordAfter(spans10[0], ElementKind::Line);
    const QImage shown = canvasImage();
    const QPoint onWire = onLine(wire);
    int red = 0;
    for (int dx = -2; dx <= 2; ++dx)
        for (int dy = -2; dy <= 2; ++dy) red += (shown.pixel(onWire + QPoint(dx, dy)) & 0xFFFFFF) == 0xFF0000u;
    EXPECT_GT(red, 0) << "the span's wire, marked";
    shoot("quantities-08-marked.png");
    saveByMouse();
    const ElementList saved = readDrawing(zarn_->Files.FileToOpen);
    ASSERT_EQ(saved.Count, doc().PageCounts[0]);
    EXPECT_NE(saved[wire].LineColor, 255u) << "the wire is not red itself";
    for (int i = 1; i <= saved.Count; ++i) {
        EXPECT_EQ(saved[i].LineColor, doc().PageElements[i].LineColor) << "record " << i;
        EXPECT_EQ(saved[i].FillColor, doc().PageElements[i].FillColor) << "record " << i;
    }
}

}  // namespace
