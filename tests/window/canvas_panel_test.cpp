// Invariant: the canvas panel shows the page through the view: its controls carry the names
// the window's code looks up, the zoom list, buttons, wheel and scroll bars drive the view
// state and repaint, the scale box and caption follow the rules, and the page check runs
// only after a paint that repaired a record. Writes "canvas_panel.png" for a person to look at.
#include "paint/painter_fixture.h"
#include "window/canvas_panel.h"
#include "support/scripted_prompts.h"
#include "support/page_door.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

using namespace painter_test;

namespace {

// A feeder route of poles with spans and labels, on top of the fixture page.
void addRoute(Canvas& c) {
    for (int k = 0; k < 30; ++k) {
        const WorldPoint at{45000 + (k % 10) * 6000, 28000 - (k / 10) * 9000};
        addTemplate(c, at, QStringLiteral("#%1").arg(k + 1));
        c.add(line({at, {at.X + 6000, at.Y}}, 0x000000, 25));
        c.add(text(QStringLiteral("JKLYJ-10/70\r\n%1m").arg(50 + k), {at.X + 1200, at.Y - 500}, 300, 0,
                   QStringLiteral("宋体")));
    }
}

struct PanelRig {
    GuiAppScope app;
    Canvas page{QSize(10, 10), 1.0f};
    ScriptedPrompts prompts;
    ViewState view;
    std::unique_ptr<CanvasPanel> panel;

    PanelRig() {
        buildFixturePage(page);
        addRoute(page);
        view.ViewCentrePoint = {40000, 18000};
        view.ZoomIndex = ZoomListIndexOf(4);
        panel = std::make_unique<CanvasPanel>(page.doc, view, prompts);
        panel->resize(1200, 800);
        panel->show();
        QCoreApplication::processEvents();
    }
};

TEST(CanvasPanel, ControlsKeepTheirNamesAndTheViewFollowsThem) {
    PanelRig rig;
    CanvasPanel& p = *rig.panel;
    for (const char* name : {"Pic1", "Combo1_0", "Combo1_1", "Command19_0", "Command19_1", "VScroll1", "HScroll1",
                             "YHXY_0", "YHXY_1", "Text5", "Com3", "Label1_2"})
        EXPECT_NE(p.findChild<QWidget*>(QString::fromUtf8(name)), nullptr) << name;
    EXPECT_EQ(p.Command19[0]->text(), QStringLiteral("放大"));
    EXPECT_EQ(p.Combo1[0]->count(), kZoomEntryCount);
    EXPECT_EQ(rig.view.ZoomFactor, 4);
    EXPECT_EQ(p.Pic1->size(), rig.view.CanvasPixels);
    EXPECT_EQ(p.surface().constImage().size(), rig.view.CanvasPixels);

    p.Command19_Click(0);
    EXPECT_EQ(rig.view.ZoomFactor, 6);
    EXPECT_EQ(p.Combo1[0]->currentText(), QStringLiteral("6"));
    p.Command19_Click(1);
    EXPECT_EQ(rig.view.ZoomFactor, 4);

    const int top = rig.view.Window.Top;
    ASSERT_GE(p.VScroll1->value(), 10);
    p.VScroll1->setValue(p.VScroll1->value() - 10);
    EXPECT_EQ(rig.view.Window.Top, top + 10 * rig.view.ScrollStepY);

    const int index = p.Combo1[0]->currentIndex();
    p.ProcMouseWheel(120, QPoint(100, 100));
    EXPECT_EQ(p.Combo1[0]->currentIndex(), index - 1);
    EXPECT_EQ(rig.view.WheelZoomed, -1);

    p.selectZoomIndex(kZoomOneIndex);
    EXPECT_FALSE(p.VScroll1->isEnabled());
    EXPECT_EQ(p.Pic1->width(), p.Pic1->height());

    p.Text5->setText(QStringLiteral("-2"));
    p.Com3->setCurrentIndex(5);
    p.Text5_LostFocus();
    EXPECT_EQ(p.Text5->text(), QStringLiteral("2"));
    EXPECT_EQ(p.ScaleLabel->text(), QStringLiteral("比例尺:1MM=200米"));
    EXPECT_TRUE(rig.prompts.shown.empty());
}

TEST(CanvasPanel, PageCheckRunsOnceAfterARepairingPaint) {
    PanelRig rig;
    int checks = 0;
    rig.panel->RunPageCheck = [&] { ++checks; };
    rig.panel->RedrawPage();
    EXPECT_EQ(checks, 0);
    ElementRecord bad = line({{20000, 15000}});
    bad.Kind = ElementKind::Deleted;
    rig.page.doc.WorkElement = bad;
    const int at = AddElementToPage(rig.page.doc);
    TestPageRecords(rig.page.doc)[at].Box = {20000, 16000, 22000, 14000};
    rig.panel->RedrawPage();
    EXPECT_EQ(checks, 1);
    EXPECT_FALSE(rig.panel->painterState().RepairPending);
}

TEST(CanvasPanel, ScreenshotOfADrawingPage) {
    PanelRig rig;
    rig.panel->selectZoomIndex(ZoomListIndexOf(4));
    const QString dir = qEnvironmentVariable("ZARN_ARTEFACT_DIR", QDir::currentPath());
    EXPECT_TRUE(rig.panel->grab().save(QDir(dir).filePath(QStringLiteral("canvas_panel.png"))));
    // Under a real display the window can be kept open to look at it.
    const int seconds = qEnvironmentVariableIntValue("ZARN_SHOW_SECONDS");
    if (seconds > 0) {
        QTimer::singleShot(seconds * 1000, [] { QCoreApplication::quit(); });
        QCoreApplication::exec();
    }
}

}  // namespace
