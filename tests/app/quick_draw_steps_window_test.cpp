// Invariant: what a crossing or a construction-status click changes on the page is one step
// of Ctrl+Z in the real main window: after it the saved file holds exactly the records it held
// before the click (the cut line, the looks, the status letters of the material lists). The
// "高级" button of the quick-drawing panel chooses the treatment of the pole circles the next
// route places, kept in "yclcs.txt".
#include "library_window_fixture.h"

#include "model/document.h"
#include "tools/circle_treatment_panel.h"
#include "window/control_ids.h"
#include "window/in_canvas_text_box.h"

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QRadioButton>
#include <QWheelEvent>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

class QuickDrawSteps : public LibraryWindowFixture {
protected:
    QuickDrawPanelControls& q() { return form_->quickDraw; }

    // One notch of the mouse wheel towards the screen over a canvas pixel.
    void wheel(QPoint at) {
        QWheelEvent e(QPointF(at), QPointF(pic_->mapToGlobal(at)), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(pic_, &e);
        QApplication::processEvents();
    }
    void ctrlZ() {
        QTest::keyClick(pic_, Qt::Key_Z, Qt::ControlModifier);
        QApplication::processEvents();
    }
    // "状态" (quick drawing's sub-tool 9) with `word` chosen in its list.
    void chooseStatus(const QString& word) {
        chooseTool(ToolGroupId::QuickDraw, 9);
        QComboBox* status = form_->findChild<QComboBox*>(QStringLiteral("Combo18"));
        ASSERT_TRUE(status);
        status->setCurrentIndex(status->findText(word));
        QApplication::processEvents();
    }
    // A click in the middle of the route's first span, where the canvas shows it.
    void clickFirstSpan() {
        const QPoint m0 = spanMiddle(0);
        ASSERT_TRUE(pic_->rect().contains(m0)) << m0.x() << "," << m0.y();
        click(m0);
    }
    static bool differ(const ElementList& a, const ElementList& b) {
        bool changed = a.Count != b.Count;
        for (int i = 1; i <= b.Count && !changed; ++i) changed = !(a[i] == b[i]);
        return changed;
    }
    static void expectSame(const ElementList& now, const ElementList& before, const char* what) {
        ASSERT_EQ(now.Count, before.Count) << what;
        for (int i = 1; i <= now.Count; ++i) EXPECT_TRUE(now[i] == before[i]) << what << ": record " << i;
    }
};

TEST_F(QuickDrawSteps, ACrossingIsOneUndoStep) {
    putLooseLine({300, 300}, {700, 300});
    putLooseLine({500, 150}, {500, 450});
    putLooseLine({200, 500}, {300, 550});   // a record after the cut line moves up and must come back
    form_->redrawPage();
    const ElementList before = saveAndRead();
    ASSERT_EQ(before.Count, 3);
    chooseTool(ToolGroupId::QuickDraw, 10);
    click({400, 300});
    click({500, 200});
    const ElementList crossed = saveAndRead();
    ASSERT_EQ(crossed.Count, 5) << prompts_.texts().join(u'|').toStdString();
    ctrlZ();
    expectSame(saveAndRead(), before, "Ctrl+Z after the crossing");
    ctrlZ();
    EXPECT_EQ(doc().PageCounts[0], 2) << "the next Ctrl+Z takes the last drawn group as before";
}

TEST_F(QuickDrawSteps, AStatusClickIsOneUndoStep) {
    ASSERT_NO_FATAL_FAILURE(drawRoute());
    // The file as "状态" shows the page (the save itself goes back to the select tool).
    ASSERT_NO_FATAL_FAILURE(chooseStatus(QStringLiteral("原有")));
    const ElementList drawn = saveAndRead();
    ASSERT_NO_FATAL_FAILURE(chooseStatus(QStringLiteral("原有")));
    const ElementList shown = page();
    ASSERT_NO_FATAL_FAILURE(clickFirstSpan());
    ASSERT_TRUE(differ(page(), shown)) << "the click marked the span existing";
    ctrlZ();
    expectSame(page(), shown, "Ctrl+Z after 原有");
    expectSame(saveAndRead(), drawn, "saved after Ctrl+Z of 原有");
}

// The red of the templates while "状态" is up is a mark of the display: leaving the sub-tool
// takes it off and must leave the status click undoable.
TEST_F(QuickDrawSteps, AStatusClickStaysUndoableAfterLeavingTheSubTool) {
    ASSERT_NO_FATAL_FAILURE(drawRoute());
    const ElementList drawn = saveAndRead();
    const int drawnCount = doc().PageCounts[0];
    ASSERT_NO_FATAL_FAILURE(chooseStatus(QStringLiteral("原有")));
    ASSERT_NO_FATAL_FAILURE(clickFirstSpan());
    chooseTool(ToolGroupId::QuickDraw, 10);   // leaving "状态" takes the red off
    ASSERT_TRUE(differ(page(), drawn)) << "the click marked the span existing";
    ctrlZ();
    expectSame(saveAndRead(), drawn, "Ctrl+Z after 原有 and leaving the sub-tool");
    EXPECT_EQ(doc().PageCounts[0], drawnCount) << "the drawn route is still there";
}

// The red of "状态" is a mark the painter lays over the records, never written into them:
// a save, a page turn or another tool with the marks up leaves the file as the records are.
TEST_F(QuickDrawSteps, StatusMarksNeverReachTheFile) {
    ASSERT_NO_FATAL_FAILURE(drawRoute());
    const ElementList drawn = saveAndRead();
    const QByteArray drawnBytes = savedBytes();
    struct Case {
        const char* what;
        std::function<void()> act;
        bool addsAPage = false;   // 页+ past the last page makes a new one: the header counts it
    };
    const Case cases[] = {
        {"存", [] {}},
        {"another tool", [this] { chooseTool(ToolGroupId::Lines, 0); }},
        {"another sub-tool", [this] { chooseTool(ToolGroupId::QuickDraw, 10); }},
        {"页+ and 页-",
         [this] {
             press(form_->Command3[BottomButton::PageForward]);
             press(form_->Command3[BottomButton::PageBack]);
         },
         true},   // last: the page it adds stays
    };
    for (const Case& c : cases) {
        chooseTool(ToolGroupId::QuickDraw, 9);
        ASSERT_GT(markedPixels(), 0) << c.what << ": the templates show red";
        expectSame(page(), drawn, c.what);
        c.act();
        expectSame(saveAndRead(), drawn, c.what);
        if (c.addsAPage) continue;
        EXPECT_EQ(savedBytes(), drawnBytes) << c.what;
    }
}

// A status click made while the marks are up stays one step of Ctrl+Z after a save.
TEST_F(QuickDrawSteps, AStatusClickIsUndoneAfterASave) {
    ASSERT_NO_FATAL_FAILURE(drawRoute());
    const ElementList drawn = saveAndRead();
    const QByteArray drawnBytes = savedBytes();
    ASSERT_NO_FATAL_FAILURE(chooseStatus(QStringLiteral("原有")));
    ASSERT_NO_FATAL_FAILURE(clickFirstSpan());
    const ElementList existing = saveAndRead();
    EXPECT_NE(savedBytes(), drawnBytes) << "the click marked the span existing";
    expectSame(existing, page(), "the file holds the records as they are");
    ctrlZ();
    expectSame(saveAndRead(), drawn, "Ctrl+Z after the save");
    EXPECT_EQ(savedBytes(), drawnBytes);
}

TEST_F(QuickDrawSteps, AdvancedChoosesTheCircleTreatmentOfTheNextRoute) {
    chooseTool(ToolGroupId::QuickDraw, 1);
    chooseSubFolder(QStringLiteral("1.10kV线路"));
    pick(lib().File2, QStringLiteral("10kV直线杆Z-12-JKLYJ-10／120.mx"));
    press(lib().Command2[1]);
    ASSERT_TRUE(panelShown(PanelId::QuickDraw));
    press(q().yclgj);
    ASSERT_TRUE(panelShown(PanelId::CircleTreatment));
    // Beside the canvas with the quick-drawing panel, neither over the other.
    const QRect quick = form_->panel(PanelId::QuickDraw)->geometry();
    const QRect circle = form_->panel(PanelId::CircleTreatment)->geometry();
    EXPECT_TRUE(form_->PanelSide->geometry().contains(circle));
    EXPECT_FALSE(circle.intersects(quick)) << "the circle-treatment panel covers the quick-drawing panel";
    const auto option = [this](int i) { return form_->findChild<QRadioButton*>(ControlName("mbycl", i)); };
    for (int i = 0; i < CircleTreatmentPanel::kOptions; ++i) {
        ASSERT_NE(option(i), nullptr) << i;
        EXPECT_FALSE(option(i)->isChecked()) << "no yclcs.txt, nothing chosen";
    }
    press(option(3));   // 圆内添加同心圆并填充
    QFile kept(path("yclcs.txt"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll().trimmed(), QByteArray("3"));
    press(form_->findChild<QPushButton*>(QStringLiteral("mbclcls")));   // 返回
    EXPECT_FALSE(panelShown(PanelId::CircleTreatment));
    // A route of one span: the pole's circle gets a filled concentric circle inside it.
    clearBox(form_->Text6_0);
    QTest::keyClicks(form_->Text6_0, QStringLiteral("500"));
    click({200, 250});
    QLineEdit* box = q().Combo3->lineEdit();
    clearBox(box);
    QTest::keyClicks(box, QStringLiteral("50"));
    press(q().Command4[1]);
    const ElementList saved = saveAndRead();
    int circles = 0, solid = 0;
    for (int i = 1; i <= saved.Count; ++i)
        if (saved[i].Kind == ElementKind::Circle) {
            ++circles;
            solid += saved[i].FillStyle == FillStyleCode::Solid;
        }
    EXPECT_EQ(circles, 2) << "the pole circle and the one added inside it";
    EXPECT_GE(solid, 1);
    // Opened again, the panel shows the kept choice.
    press(q().yclgj);
    EXPECT_TRUE(option(3)->isChecked());
}

// "档距" (sub-tool 11): a click on the ink of a span text opens the editor on it (the pick
// looks for the text's own pixels within 3 pixels of the cursor), the typed length replaces
// it on Enter and the editor walks on to the next span.
TEST_F(QuickDrawSteps, SpanToolRewritesTheClickedSpanText) {
    ASSERT_NO_FATAL_FAILURE(drawRoute());
    const ElementList drawn = saveAndRead();
    int span = 0;
    for (int i = 1; i <= drawn.Count && span == 0; ++i)
        if (drawn[i].Kind == ElementKind::Text && drawn[i].Role == ElementRole::Span) span = i;
    ASSERT_GT(span, 0) << "the route has span texts";
    chooseTool(ToolGroupId::QuickDraw, 11);
    const BoxRect b = drawn[span].Box;
    const QRect box = QRect(px({b.Left, b.Top}), px({b.Right, b.Bottom})).normalized();
    const QImage shown = pic_->grab().toImage();
    // Ink nearest the middle of the text first: the connecting line may pass by its edge.
    std::vector<QPoint> ink;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            if (shown.rect().contains(x, y) && (shown.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) ink.emplace_back(x, y);
    std::sort(ink.begin(), ink.end(), [c = box.center()](QPoint a, QPoint b) {
        return (a - c).manhattanLength() < (b - c).manhattanLength();
    });
    ASSERT_FALSE(ink.empty()) << "the span text shows";
    click(ink.front());
    QWidget* editor = form_->textPanels.Text2;   // made when first opened
    ASSERT_TRUE(editor && editor->isVisible()) << "a click on the span text opens the editor";
    QTest::keyClicks(pic_, QStringLiteral("65"));
    QTest::keyClick(pic_, Qt::Key_Return);
    QApplication::processEvents();
    // The editor walks on to the next span text of the route, holding its length.
    int next = 0;
    for (int i = span + 1; i <= drawn.Count && next == 0; ++i)
        if (drawn[i].Kind == ElementKind::Text && drawn[i].Role == ElementRole::Span) next = i;
    ASSERT_GT(next, 0);
    EXPECT_TRUE(editor->isVisible()) << "Enter walks on to the next span";
    EXPECT_LE((editor->geometry().topLeft() - px(drawn[next].Points[1])).manhattanLength(), 2)
        << "the editor stands on the next span text";
    const ElementList saved = saveAndRead();
    ASSERT_EQ(saved.Count, drawn.Count);
    EXPECT_EQ(saved[span].Text, QStringLiteral("65"));
    for (int i = 1; i <= saved.Count; ++i) {
        if (i == span) continue;
        EXPECT_TRUE(saved[i] == drawn[i]) << "record " << i << " is untouched";
    }
}

// "拆除" on a loose part puts a removal cross where the user clicked (a template gets only
// its status code, no cross); a click on an arm of the cross takes it away again. Each is
// one Ctrl+Z step.
TEST_F(QuickDrawSteps, ARemovalCrossAndItsDeletionAreUndoneStepByStep) {
    ElementRecord r;
    r.Kind = ElementKind::Line;
    r.LineWidth = 20;
    r.FillStyle = FillStyleCode::Transparent;
    r.Points = {worldAt({300, 300}), worldAt({300, 300}), worldAt({700, 300})};
    doc().WorkElement = r;
    AddElementToPage(doc());
    form_->redrawPage();
    const ElementList plain = saveAndRead();
    QComboBox* status = form_->findChild<QComboBox*>(QStringLiteral("Combo18"));
    const auto removalTool = [&] {
        chooseTool(ToolGroupId::QuickDraw, 9);
        status->setCurrentIndex(status->findText(QStringLiteral("拆除")));
        QApplication::processEvents();
    };
    removalTool();
    // The pointer comes over the line and clicks: the cross goes where it is.
    showAt({450, 300});
    const ElementList removed = saveAndRead();
    ASSERT_EQ(removed.Count, plain.Count + 1) << "the removal cross";
    const ElementRecord& cross = removed[removed.Count];
    ASSERT_EQ(cross.Role, ElementRole::StatusMark);
    ASSERT_GE(cross.PointCount(), 3);
    EXPECT_LE((px(cross.Points[2]) - QPoint(450, 300)).manhattanLength(), 2) << "the cross is where the user clicked";
    // The cross is a few pixels wide at this zoom: the wheel brings it closer first, over it.
    const WorldPoint a = cross.Points[2];
    removalTool();
    const int zoom = zarn_->View.ZoomFactor;
    for (int notch = 0; notch < 3; ++notch) wheel(px(a));
    ASSERT_GT(zarn_->View.ZoomFactor, zoom) << "the wheel zoomed in";
    // An arm of the cross, far enough below the line that the pick does not take the line.
    const QPoint arm = px({a.X + 80, a.Y - 79});
    ASSERT_GE(arm.y() - px(plain[1].Points[1]).y(), 5) << "the arm is clear of the line at this zoom";
    ASSERT_TRUE(pic_->rect().contains(arm));
    removalTool();
    showAt(arm);
    const ElementList gone = saveAndRead();
    ASSERT_EQ(gone.Count, plain.Count) << "the click on the arm takes the cross away";
    removalTool();
    ctrlZ();
    expectSame(saveAndRead(), removed, "Ctrl+Z after deleting the cross");
    ctrlZ();
    expectSame(saveAndRead(), plain, "Ctrl+Z after 拆除");
}


}  // namespace
