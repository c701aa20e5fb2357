// Invariant: quick drawing is reached from the real main window. A quick template chosen in
// the library panel opens the quick-drawing panel; a start click on the canvas, a route typed
// into "S)档距" and "放置" lay out one pole and one span per entry as one step that "K)恢复"
// takes back; "H)完成" closes the route with its end pole; the construction status of the
// panel marks what is drawn; guy wires, status clicks, crossings, span texts and the quincunx
// duct work from their sub-tool buttons and menu item; and what the window drew is what the
// saved file holds.
#include "built_panel_widgets.h"
#include "editing/editing_state.h"
#include "library_window_fixture.h"

#include "common/template_file.h"
#include "model/document.h"

#include <QMenu>
#include <QMenuBar>

namespace {

class QuickDrawWindow : public LibraryWindowFixture {
protected:
    QuickDrawPanelControls& q() { return form_->quickDraw; }

    // Sub-tool 1 or 6 with the 10 kV Z-12 / JKLYJ-10/120 quick template confirmed.
    void startQuickDrawing(int subTool) {
        chooseTool(ToolGroupId::QuickDraw, subTool);
        ASSERT_TRUE(panelShown(PanelId::Library));
        chooseSubFolder(QStringLiteral("1.10kV线路"));
        pick(lib().File2, QStringLiteral("10kV直线杆Z-12-JKLYJ-10／120.mx"));
        press(lib().Command2[1]);
        ASSERT_TRUE(panelShown(PanelId::QuickDraw)) << prompts_.texts().join(u'|').toStdString();
    }
    void typeRoute(const QString& route) {
        QLineEdit* box = q().Combo3->lineEdit();
        clearBox(box);
        QTest::keyClicks(box, route);
        QApplication::processEvents();
    }
    int count(const ElementList& page, int kind, int role = -1) const {
        int n = 0;
        for (int i = 1; i <= page.Count; ++i)
            if (page[i].Kind == kind && (role < 0 || page[i].Role == role)) ++n;
        return n;
    }
    int poles(const ElementList& page) const {
        int n = 0;
        for (int i = 1; i <= page.Count; ++i)
            if (page[i].Kind == ElementKind::TemplateHead && page[i].Text.contains(QStringLiteral("杆"))) ++n;
        return n;
    }
    ElementList page() const {
        ElementList p = zarn_->Doc.PageElements;
        p.Count = zarn_->Doc.PageCounts[0];
        return p;
    }
};

TEST_F(QuickDrawWindow, TypedRoutePlacesPolesAndSpansUndoesAStepAndSavesWhatItDrew) {
    ASSERT_NO_FATAL_FAILURE(startQuickDrawing(1));
    click({300, 300});
    ASSERT_EQ(ed().DragPhase, 1) << "the start is chosen";
    typeRoute(QStringLiteral("50*3"));
    press(q().Command4[1]);   // 放置
    const int afterThree = doc().PageCounts[0];
    EXPECT_EQ(poles(page()), 3) << "a pole at the start of each span";
    typeRoute(QStringLiteral("40[90"));
    press(q().Command4[1]);
    EXPECT_EQ(poles(page()), 4);
    press(q().Command4[4]);   // K)恢复
    EXPECT_EQ(doc().PageCounts[0], afterThree) << "one step back";
    press(q().Command4[0]);   // H)完成
    EXPECT_EQ(poles(page()), 4) << "the end pole";
    shoot("quick-typed.png");
    const ElementList saved = saveAndRead();
    EXPECT_EQ(saved.Count, doc().PageCounts[0]);
    EXPECT_EQ(poles(saved), 4);
    EXPECT_TRUE(prompts_.shown.empty()) << prompts_.texts().join(u'|').toStdString();
}

TEST_F(QuickDrawWindow, NumberPicksAndTextEditsTakeTheTextUnderTheCursorAmongOverlappingLabels) {
    ASSERT_NO_FATAL_FAILURE(startQuickDrawing(1));
    clearBox(form_->Text6_0);
    QTest::keyClicks(form_->Text6_0, QStringLiteral("3000"));
    click({300, 300});
    typeRoute(QStringLiteral("50,60"));
    press(q().Command4[1]);   // 放置
    press(q().Command4[0]);   // H)完成
    const ElementList& p = doc().PageElements;
    std::vector<int> spans;
    for (int i = 1; i <= doc().PageCounts[0]; ++i)
        if (p[i].Kind == ElementKind::Text && p[i].Role == ElementRole::Span) spans.push_back(i);
    ASSERT_EQ(spans.size(), 2u);
    const auto onText = [&](int i) {
        const BoxRect& r = p[i].Box;
        return zarn_->View.transform().toPixel(WorldPoint{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
    };
    // At 1:3000 the poles' type labels run over the span lengths: the clicks land on both.
    int overlapped = 0;
    for (const int s : spans) {
        const QPoint c = onText(s);
        for (int i = 1; i <= doc().PageCounts[0]; ++i) {
            if (i == s || p[i].Kind != ElementKind::Text) continue;
            const QRect box(zarn_->View.transform().toPixel(WorldPoint{p[i].Box.Left, p[i].Box.Top}),
                            zarn_->View.transform().toPixel(WorldPoint{p[i].Box.Right, p[i].Box.Bottom}));
            if (box.normalized().adjusted(-3, -3, 3, 3).contains(c)) {
                ++overlapped;
                break;
            }
        }
    }
    shoot("quick-overlapping-labels.png");
    EXPECT_GT(overlapped, 0) << "the fixture shows no overlap";

    // 求和: 50 + 60 by hand, each taken span length marked red.
    chooseTool(ToolGroupId::Quantities, 7);
    click(onText(spans[0]));
    click(onText(spans[1]));
    EXPECT_EQ(form_->Label5[1]->text(), QStringLiteral("数据项:2数据和:110"));
    const QImage img = canvasImage();
    int red = 0;
    const BoxRect& b = p[spans[0]].Box;
    const QRect r = QRect(zarn_->View.transform().toPixel(WorldPoint{b.Left, b.Top}),
                          zarn_->View.transform().toPixel(WorldPoint{b.Right, b.Bottom})).normalized();
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) red += (img.pixel(x, y) & 0xFFFFFF) == 0xFF0000u ? 1 : 0;
    EXPECT_GT(red, 0) << "the taken span length is shown red";

    // 改字 on the span length opens the editor on it, not on the label over it.
    chooseTool(ToolGroupId::Edit, 6);
    click(onText(spans[1]));
    EXPECT_EQ(editing_->groups().text.Text2.Text, p[spans[1]].Text);
    EXPECT_EQ(p[spans[1]].Text, QStringLiteral("60"));
}

TEST_F(QuickDrawWindow, RouteByMouseDrawsASpanPerDragAndTheLetterHArmsItsEnd) {
    ASSERT_NO_FATAL_FAILURE(startQuickDrawing(6));
    EXPECT_TRUE(q().Check4[3]->isVisible() && q().Check4[3]->isEnabled()) << "D)不按比例 serves the mouse routes";
    click({500, 300});
    ASSERT_GE(ed().DragPhase, 1) << "the start is chosen";
    // Each drag draws one span along the rubber line from the pen to where it is let go.
    drag({500, 300}, {620, 300});
    EXPECT_EQ(poles(page()), 1) << prompts_.texts().join(u'|').toStdString();
    drag({620, 300}, {620, 180});
    EXPECT_EQ(poles(page()), 2);
    // "h" while the rubber line is up arms the finish: the next drag is the last span and
    // the end pole closes the route.
    QTest::keyClick(pic_, Qt::Key_H);
    QApplication::processEvents();
    EXPECT_EQ(poles(page()), 2);
    drag({620, 180}, {740, 180});
    EXPECT_EQ(poles(page()), 4) << "the last span's pole and the end pole";
    EXPECT_EQ(ed().DragPhase, 3);
    EXPECT_EQ(ed().track(TrackSlot::QuickPen), WorldPoint{}) << "the route is closed";
    const ElementList saved = saveAndRead();
    EXPECT_EQ(poles(saved), 4);
}

TEST_F(QuickDrawWindow, CrossingCutsTheFirstLineAndHopsOverTheSecond) {
    putLooseLine({300, 300}, {700, 300});
    putLooseLine({500, 150}, {500, 450});
    form_->redrawPage();
    chooseTool(ToolGroupId::QuickDraw, 10);
    ASSERT_TRUE(form_->SRB3[10]->isEnabled());
    click({400, 300});
    EXPECT_EQ(ed().DragPhase, 1) << "the first line is chosen";
    click({500, 200});
    const ElementList saved = saveAndRead();
    ASSERT_EQ(saved.Count, 4) << prompts_.texts().join(u'|').toStdString();
    EXPECT_EQ(count(saved, ElementKind::Line), 3) << "two pieces of the first line and the second";
    EXPECT_EQ(count(saved, ElementKind::Arc), 1) << "the hop";
}

TEST_F(QuickDrawWindow, QuincunxDuctFromTheMenuIsPlacedByAClick) {
    form_->mhg->trigger();
    QApplication::processEvents();
    ASSERT_TRUE(panelShown(PanelId::Duct));
    clearBox(DuctPanelOf(*form_).Text19_0);
    QTest::keyClicks(DuctPanelOf(*form_).Text19_0, QStringLiteral("600"));
    press(DuctPanelOf(*form_).mhok[0]);
    ASSERT_EQ(prompts_.texts(), QStringList{QStringLiteral("输入直径超出范围[3,500]")});
    prompts_.shown.clear();
    form_->mhg->trigger();
    QApplication::processEvents();
    clearBox(DuctPanelOf(*form_).Text19_0);
    QTest::keyClicks(DuctPanelOf(*form_).Text19_0, QStringLiteral("8"));
    press(DuctPanelOf(*form_).mhok[0]);
    EXPECT_FALSE(panelShown(PanelId::Duct));
    EXPECT_EQ(ed().ToolGroup, ToolGroupId::Select);
    EXPECT_EQ(ed().SubTool, 4);
    send(QEvent::MouseMove, {500, 300}, Qt::NoButton, Qt::NoButton);
    click({500, 300});
    const ElementList saved = saveAndRead();
    EXPECT_EQ(count(saved, ElementKind::Circle), 7) << "the centre, five outer holes and the duct";
}

}  // namespace
