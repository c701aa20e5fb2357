// Invariant: the commands of the 维护 and 绘图 menus do, when a user opens the menus with the
// X server's own mouse and answers their real boxes with its keyboard, what they say: 比例初始化
// opens 初始化设置 on which the clicked paper sets the frame placed on an empty page; 清空路由记录
// empties "ZARN.TXT" on 确定 only; 打印模式转换 turns the mode on 是 only; 调整屏幕有效尺寸 writes
// the typed correction to "screen.txt"; 维护主材 edits "主材.txt", and Esc closes it, chooses the
// selection tool and the pick lists read the edit; 圆的处理 is offered only with a circle
// selected and 填充 fills it as one step; 绘制梅花管道's panel places the duct chosen; and the
// resize panel's 全部修改 widens the lines its boxes name. Screenshots go to $ZARN_SCREENSHOT_DIR when it is set.
#include "editing/editing_state.h"
#include "first_hour_window_fixture.h"

#include "common/gbk.h"
#include "quantities/form3.h"
#include "support/file_bytes.h"
#include "support/shape_records.h"
#include "window/floating_panel.h"
#include "window/pick_lists_panel.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

namespace {

class MenuCommandsX11 : public FirstHourX11 {
protected:
    // Opens `menu` as a user does: its title on the menu bar, or its item in the menu above it.
    void openMenu(QMenu* menu) {
        if (auto* up = qobject_cast<QMenu*>(menu->parentWidget())) {
            ASSERT_NO_FATAL_FAILURE(openMenu(up));
            run(Script().click(up->mapToGlobal(up->actionGeometry(menu->menuAction()).center())).wait(0.5));
        } else {
            QMenuBar* bar = form_->menuBar();
            run(Script().click(bar->mapToGlobal(bar->actionGeometry(menu->menuAction()).center())).wait(0.5));
        }
        ASSERT_TRUE(menu->isVisible()) << menu->title().toStdString() << " is open";
    }
    static QMenu* menuOf(QAction* item) { return qobject_cast<QMenu*>(item->parent()); }
    // Where the item of an open menu is on the screen.
    static QPoint itemAt(QAction* item) {
        QMenu* m = menuOf(item);
        return m->mapToGlobal(m->actionGeometry(item).center());
    }
    // Opens the item's menu and clicks the item; `then` goes on in the same script, as the
    // command's boxes hold the window's loop.
    void choose(QAction* item, const Script& then = {}) {
        ASSERT_NE(menuOf(item), nullptr);
        ASSERT_NO_FATAL_FAILURE(openMenu(menuOf(item)));
        ASSERT_TRUE(item->isEnabled()) << item->text().toStdString();
        Script s;
        s.click(itemAt(item)).wait(0.8);
        s.steps << then.steps;
        run(s);
    }
    // An option is clicked on its round mark: the width right of its caption takes no click.
    static QPoint onMark(QWidget* w) { return w->mapToGlobal(QPoint(8, w->height() / 2)); }
    QString appFile(const char* name) const { return QDir(appDir_).filePath(QString::fromUtf8(name)); }
};

TEST_F(MenuCommandsX11, ScaleSetUpFromTheMenuPlacesTheClickedPapersFrameUnderX11) {
    ASSERT_NO_FATAL_FAILURE(startOn({}));
    ASSERT_NO_FATAL_FAILURE(choose(form_->blcsh));
    FloatingPanel* settings = form_->panel(PanelId::InitialSettings);
    ASSERT_TRUE(settings->isVisible()) << "比例初始化 shows 初始化设置";
    // A4 lying, at the drawing's 1:3000: a sheet 210 wide is 630 long.
    run(Script().click(onMark(form_->PaperOptions[4])).click(onMark(form_->OrientationOptions[1])));
    EXPECT_TRUE(form_->PaperOptions[4]->isChecked());
    EXPECT_EQ(form_->RealLength->text(), QStringLiteral("630"));
    shoot("x11-30-01-scale-set-up.png");
    auto* confirm = settings->findChild<QPushButton*>(QStringLiteral("InitConfirm"));
    ASSERT_NE(confirm, nullptr);
    run(Script().click(on(confirm)).wait(0.5));
    EXPECT_FALSE(settings->isVisible());
    ASSERT_GT(count(), 2) << "the frame is placed on the empty page";
    EXPECT_EQ(rec(1).Kind, ElementKind::BlockHead);
    EXPECT_EQ(rec(1).Text, QStringLiteral("图框"));
    run(Script().click(on(form_->SCM1[2])));
    EXPECT_EQ(int(savedPage(0).size()), count()) << "saved with the frame";
}

TEST_F(MenuCommandsX11, ClearingTheRouteLogEmptiesItOnOkOnlyUnderX11) {
    ASSERT_NO_FATAL_FAILURE(startOn({}));
    const QByteArray logged = toGbk(QStringLiteral("R1...[1,2]\r\n"));
    WriteFileBytes(appFile("ZARN.TXT"), logged);
    Script cancel;
    cancel.screenshot("x11-30-02-clear-route-log-root.png").key(QStringLiteral("Escape")).wait(0.5);
    ASSERT_NO_FATAL_FAILURE(choose(form_->whmb, cancel));
    EXPECT_EQ(dialogs_.texts, QStringList{QStringLiteral("清空所记忆的路由文件吗?")});
    EXPECT_EQ(ReadFileBytes(appFile("ZARN.TXT")), logged) << "Esc keeps the log";
    ASSERT_NO_FATAL_FAILURE(choose(form_->whmb, Script().key(QStringLiteral("Return")).wait(0.5)));
    EXPECT_EQ(ReadFileBytes(appFile("ZARN.TXT")), QByteArray("\r\n")) << "确定 empties it";
}

TEST_F(MenuCommandsX11, PrintModeTurnsOnYesOnlyUnderX11) {
    ASSERT_NO_FATAL_FAILURE(startOn({}));
    zarn_->Settings.PrintDialogMode = 6;
    ASSERT_NO_FATAL_FAILURE(choose(form_->prnmodechang, Script().key(QStringLiteral("n")).wait(0.5)));
    EXPECT_EQ(dialogs_.texts.value(0), QStringLiteral("将Win9x打印模式转换为WinXP打印模式"));
    EXPECT_EQ(zarn_->Settings.PrintDialogMode, 6) << "否 keeps the mode";
    ASSERT_NO_FATAL_FAILURE(choose(form_->prnmodechang, Script().key(QStringLiteral("y")).wait(0.5)));
    EXPECT_EQ(zarn_->Settings.PrintDialogMode, 7) << "是 turns it";
    ASSERT_NO_FATAL_FAILURE(choose(form_->prnmodechang, Script().key(QStringLiteral("y")).wait(0.5)));
    EXPECT_EQ(dialogs_.texts.value(2), QStringLiteral("将WinXP打印模式转换为Win9x打印模式"));
    EXPECT_EQ(zarn_->Settings.PrintDialogMode, 6) << "and back";
}

TEST_F(MenuCommandsX11, ScreenCorrectionTypedIsWrittenForTheNextStartUnderX11) {
    ASSERT_NO_FATAL_FAILURE(startOn({}));
    QFile::remove(appFile("screen.txt"));
    zarn_->Settings.ScreenExtraWidth = QStringLiteral("0");
    zarn_->Settings.ScreenExtraHeight = QStringLiteral("0");
    // 是: the horizontal correction; its box takes 25; the notice is closed with Return.
    Script s;
    s.key(QStringLiteral("y")).wait(0.8).key(QStringLiteral("ctrl+a")).type(QStringLiteral("25"));
    s.screenshot("x11-30-03-screen-correction-root.png").key(QStringLiteral("Return")).wait(0.8);
    s.key(QStringLiteral("Return")).wait(0.5);
    ASSERT_NO_FATAL_FAILURE(choose(form_->Tscreen, s));
    EXPECT_EQ(dialogs_.texts.value(2), QStringLiteral("请退出系统，再次进入观察调整结果"));
    EXPECT_EQ(ReadFileBytes(appFile("screen.txt")), QByteArray("\"25\",\"0\"\r\n"));
    EXPECT_EQ(zarn_->Settings.ScreenExtraWidth, QStringLiteral("25"));
}

TEST_F(MenuCommandsX11, MainMaterialsEditedFromTheMenuReachThePickListsUnderX11) {
    ASSERT_NO_FATAL_FAILURE(startOn({}));
    run(Script().click(on(form_->srb1[ToolGroupId::Lines])));
    ASSERT_NO_FATAL_FAILURE(choose(form_->cd_whzc));
    QPointer<Form3> editor;   // it goes once it closes
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<Form3*>(w); f && f->isVisible()) editor = f;
    ASSERT_NE(editor, nullptr) << "维护主材 shows 主材库";
    QTableWidget* grid = editor->VsflexGrid1;
    const auto cellAt = [grid](int row, int column) {
        return grid->viewport()->mapToGlobal(grid->visualItemRect(grid->item(row, column)).center());
    };
    // The first pole's name retyped, taken by a click on the next row, then Esc.
    ASSERT_GT(grid->rowCount(), 2);
    const QString renamed = QStringLiteral("Z12A");
    run(Script().click(cellAt(0, 3)).key(QStringLiteral("ctrl+a")).type(renamed).click(cellAt(1, 3)).wait(0.3), editor);
    EXPECT_EQ(grid->item(0, 3)->text(), renamed);
    shoot("x11-30-04-main-materials.png");
    ASSERT_EQ(ed().ToolGroup, ToolGroupId::Lines);
    run(Script().key(QStringLiteral("Escape")).wait(0.8), editor);
    EXPECT_TRUE(!editor || !editor->isVisible()) << "Esc closes 主材库";
    EXPECT_EQ(ed().ToolGroup, ToolGroupId::Select) << "and chooses the selection tool";
    const QString list = fromGbk(ReadFileBytes(appFile("图标/主材.txt")));
    EXPECT_TRUE(list.startsWith(QStringLiteral("\"杆塔\",\"10kV\",\"Φ190×12m\",\"Z12A\","))) << list.left(80).toStdString();
    form_->buildAllPanels();   // to read the pick list the drawing tools open
    EXPECT_EQ(form_->pickLists().fa[0]->item(0, 3)->text(), renamed) << "the pick list read the file again";
}

TEST_F(MenuCommandsX11, CircleCommandsAreOfferedForASelectedCircleAndFillItUnderX11) {
    const ElementRecord circle = shapes::circle({6000, 112000}, 1500, 20);
    ASSERT_NO_FATAL_FAILURE(startOn({circle}));
    run(Script().click(on(form_->srb1[ToolGroupId::Lines])));
    ASSERT_NO_FATAL_FAILURE(openMenu(form_->huitu));
    EXPECT_FALSE(form_->gtggg->isEnabled()) << "not offered with the lines tool";
    run(Script().key(QStringLiteral("Escape")).wait(0.3));

    // The selection tool, a click on the circle's edge, then 绘图 → 圆的处理 → 填充.
    run(Script().click(on(form_->srb1[0])).click(at({7500, 112000})));
    ASSERT_EQ(ed().Selection.Count, 1);
    ASSERT_NO_FATAL_FAILURE(choose(form_->gtgggItems[0]));
    EXPECT_EQ(rec(1).FillStyle, FillStyleCode::Solid) << "填充 fills the circle";
    shoot("x11-30-05-circle-filled.png");
    run(Script().key(QStringLiteral("ctrl+z")).wait(0.3));
    EXPECT_EQ(rec(1).FillStyle, FillStyleCode::Transparent) << "one Ctrl+Z takes the fill back";
    EXPECT_EQ(count(), 1);
}

// 绘图 → 绘制梅花管道 opens the duct panel; 6 chosen in its list with the keys and 确定 clicked,
// a click on the page places the duct there: six outer holes, the centre hole and the
// enclosing duct.
TEST_F(MenuCommandsX11, DuctFromTheMenuIsPlacedWhereClickedUnderX11) {
    ASSERT_NO_FATAL_FAILURE(startOn({}));
    ASSERT_NO_FATAL_FAILURE(choose(form_->mhg));
    FloatingPanel* duct = form_->builtPanel(PanelId::Duct);
    ASSERT_TRUE(duct && duct->isVisible()) << "绘制梅花管道 shows its panel";
    auto* outer = duct->findChild<QComboBox*>(QStringLiteral("wkgs"));
    auto* ok = duct->findChild<QPushButton*>(QStringLiteral("mhok_0"));
    ASSERT_TRUE(outer && ok);
    run(Script().click(on(outer)).wait(0.4).key(QStringLiteral("Down")).key(QStringLiteral("Return")).wait(0.3));
    EXPECT_EQ(outer->currentText(), QStringLiteral("6"));
    run(Script().click(on(ok)).wait(0.5));
    EXPECT_FALSE(duct->isVisible()) << "确定 closes the panel";
    ASSERT_EQ(count(), 0) << "nothing is placed before the click";
    run(Script().click(at({6000, 112000})).wait(0.5));
    ASSERT_EQ(count(), 8) << "six outer holes, the centre hole and the enclosing duct";
    for (int i = 1; i <= count(); ++i) EXPECT_EQ(rec(i).Kind, ElementKind::Circle) << i;
    shoot("x11-30-06-duct-placed.png");
}

// The curves group's 线宽 sub-tool: "将 0.2 mm的", "线放缩到 0.5 mm" typed into the boxes set in
// their captions, then 全部修改, widens every 0.2 mm line of the page and leaves the others.
TEST_F(MenuCommandsX11, LineWidthsOfTheWholePageFromTheResizePanelUnderX11) {
    ASSERT_NO_FATAL_FAILURE(startOn({shapes::line({3000, 110000}, {9000, 110000}, 20),
                                     shapes::line({3000, 111000}, {9000, 111000}, 20),
                                     shapes::line({3000, 112000}, {9000, 112000}, 30)}));
    run(Script().click(on(form_->srb1[ToolGroupId::Curves])).click(on(form_->SRB3[7])).wait(0.3));
    FloatingPanel* resize = form_->builtPanel(PanelId::Resize);
    ASSERT_TRUE(resize && resize->isVisible()) << "线宽 shows the resize panel";
    auto* from = resize->findChild<QLineEdit*>(QStringLiteral("Text7_0"));
    auto* to = resize->findChild<QLineEdit*>(QStringLiteral("Text7_1"));
    auto* all = resize->findChild<QPushButton*>(QStringLiteral("Command7_0"));
    ASSERT_TRUE(from && to && all);
    run(Script().click(on(from)).key(QStringLiteral("ctrl+a")).type(QStringLiteral("0.2")));
    run(Script().click(on(to)).key(QStringLiteral("ctrl+a")).type(QStringLiteral("0.5")));
    EXPECT_EQ(from->text(), QStringLiteral("0.2"));
    EXPECT_EQ(to->text(), QStringLiteral("0.5"));
    run(Script().click(on(all)).wait(0.5));
    EXPECT_EQ(rec(1).LineWidth, 50);
    EXPECT_EQ(rec(2).LineWidth, 50);
    EXPECT_EQ(rec(3).LineWidth, 30) << "a 0.3 mm line stays as it was";
    shoot("x11-30-07-line-widths.png");
}

}  // namespace
