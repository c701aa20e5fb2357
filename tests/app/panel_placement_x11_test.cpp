// Invariant: at 1366×768, with the X server's own mouse, every panel the palette's groups and
// their sub-tools open stands wholly on the screen, in the column beside the canvas: it covers
// neither the canvas (drawing, rulers, scroll bars, zoom list) nor the palette, the sub-tool
// buttons or the status line's buttons, and a click inside it (a folder chosen, a file
// clicked in the library panel) leaves it where it was. No two open panels overlap.
#include "library_window_fixture.h"
#include "x11_script.h"
#include "window/pick_lists_panel.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QTabWidget>
#include <QTableWidget>

#include <vector>

namespace {

class PanelPlacementUnderX11 : public LibraryWindowFixture {
protected:
    void startScreen() {
        form_->setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
        form_->activateWindow();
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
    }
    static QRect global(const QWidget* w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); }
    std::vector<FloatingPanel*> openPanels() const {
        std::vector<FloatingPanel*> open;
        for (FloatingPanel* p : form_->Pic0->findChildren<FloatingPanel*>(Qt::FindDirectChildrenOnly))
            if (p->isVisible()) open.push_back(p);
        return open;
    }
    // The controls no panel may cover.
    std::vector<QWidget*> controls() const {
        std::vector<QWidget*> c{form_->Canvas};
        for (QWidget* b : form_->srb1) c.push_back(b);
        for (QWidget* b : form_->SRB3) c.push_back(b);
        for (QWidget* b : form_->Command3) c.push_back(b);
        c.push_back(form_->hand);
        return c;
    }
    void checkPanels(const QString& where) {
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        const std::vector<FloatingPanel*> open = openPanels();
        for (FloatingPanel* p : open) {
            const QRect r = global(p);
            const std::string name = QStringLiteral("%1 %2 at %3,%4 %5x%6").arg(where, p->objectName()).arg(r.x()).arg(r.y())
                                         .arg(r.width()).arg(r.height()).toStdString();
            EXPECT_TRUE(screen.contains(r)) << name << " off the screen";
            for (QWidget* c : controls()) {
                if (c && c->isVisible()) {
                    EXPECT_FALSE(r.intersects(global(c))) << name << " covers " << c->objectName().toStdString();
                }
            }
            for (FloatingPanel* o : open) {
                if (o != p) {
                    EXPECT_FALSE(r.intersects(global(o))) << name << " covers " << o->objectName().toStdString();
                }
            }
            ++checked_;
        }
    }

    // A window a sub-tool opened stands on the screen; it is closed so that the next clicks
    // reach the main window.
    void checkForms(const QString& where) {
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != form_.get() && w->isVisible() && (w->windowType() == Qt::Window || w->windowType() == Qt::Dialog)) {
                EXPECT_TRUE(screen.contains(w->frameGeometry()))
                    << (where + u' ' + w->objectName()).toStdString() << " off the screen";
                w->hide();
            }
        form_->activateWindow();
        QApplication::processEvents();
    }

    XScript x_;
    int checked_ = 0;
};

TEST_F(PanelPlacementUnderX11, EveryPanelStandsBesideTheCanvasAndStaysPutWhenClicked) {
    REQUIRE_X11_SCRIPT();
    startScreen();
    // Every group, then every sub-tool it shows, through the palette.
    for (int g = 0; g < int(form_->srb1.size()); ++g) {
        ASSERT_NO_FATAL_FAILURE(x_.press(form_->srb1[std::size_t(g)]));
        checkPanels(QStringLiteral("group %1").arg(g));
        for (int s = 0; s < int(form_->SRB3.size()); ++s) {
            QToolButton* b = form_->SRB3[std::size_t(s)];
            if (!b->isVisible() || !b->isEnabled()) continue;
            // A sub-tool may ask a question through a box; the scripted answer is the default.
            ASSERT_NO_FATAL_FAILURE(x_.press(b));
            checkPanels(QStringLiteral("group %1 sub-tool %2").arg(g).arg(s));
            if (g == ToolGroupId::Lines && s == 8) shoot("panels-x11-04-multi-line.png");
            checkForms(QStringLiteral("group %1 sub-tool %2").arg(g).arg(s));
        }
        shoot(QStringLiteral("panels-x11-group-%1.png").arg(g, 2, 10, QLatin1Char('0')).toUtf8().constData());
    }
    EXPECT_GT(checked_, 20) << "the walk opened panels";

    // The library panel of quick drawing: a folder chosen and a file clicked leave it, and
    // its 确定, where the pointer aims.
    ASSERT_NO_FATAL_FAILURE(x_.press(form_->srb1[std::size_t(ToolGroupId::QuickDraw)]));
    ASSERT_NO_FATAL_FAILURE(x_.press(form_->SRB3[1]));
    ASSERT_TRUE(panelShown(PanelId::Library));
    FloatingPanel* library = form_->panel(PanelId::Library);
    const QRect opened = global(library);
    const QRect confirm = global(lib().Command2[1]);
    chooseSubFolder(QStringLiteral("1.10kV线路"));
    EXPECT_EQ(global(library), opened) << "a folder chosen";
    ASSERT_GT(lib().File2->count(), 1);
    x_.clickAt(lib().File2->viewport()->mapToGlobal(lib().File2->visualItemRect(lib().File2->item(1)).center()));
    x_.run();
    EXPECT_EQ(global(library), opened) << "a file clicked";
    x_.clickAt(library->mapToGlobal(QPoint(library->width() - 3, library->height() - 3)));   // beside its controls
    x_.run();
    EXPECT_EQ(global(library), opened) << "a click on the panel itself";
    EXPECT_EQ(global(lib().Command2[1]), confirm);
    checkPanels(QStringLiteral("library after clicks"));
    shoot("panels-x11-02-library.png");

    // 确定 opens the quick drawing panel: it too stands beside the canvas.
    const int records = doc().PageCounts[0];
    pick(lib().File2, QStringLiteral("10kV直线杆Z-12-JKLYJ-10／120.mx"));
    ASSERT_NO_FATAL_FAILURE(x_.press(lib().Command2[1]));
    ASSERT_TRUE(panelShown(PanelId::QuickDraw)) << prompts_.texts().join(u'|').toStdString();
    EXPECT_EQ(doc().PageCounts[0], records) << "the click on 确定 placed nothing on the canvas";
    checkPanels(QStringLiteral("quick drawing"));
    // The pick lists beside it show every name and model whole.
    if (form_->pickLists().Picture3 && form_->pickLists().Picture3->isVisible()) {
        QTableWidget* t = form_->pickLists().fa[std::size_t(form_->pickLists().SSTAB1->currentIndex())];
        ASSERT_NE(t, nullptr);
        for (int r = 0; r < t->rowCount(); ++r)
            for (int c : {2, 3})
                if (const QTableWidgetItem* item = t->item(r, c); item && !t->isColumnHidden(c)) {
                    EXPECT_LE(t->fontMetrics().horizontalAdvance(item->text()), t->columnWidth(c))
                        << item->text().toStdString();
                }
        EXPECT_LE(global(form_->pickLists().Picture3).right(), global(form_->Canvas).right());
    }
    shoot("panels-x11-03-quick-drawing.png");
}

}  // namespace
