// Invariant: with the X server's own mouse and keyboard (xdotool under Xvfb), a user of the
// real main window places a pole from the shipped library, opens the adjust form on it with
// the quantities tool, doubles one fitting, adds a self-maintained item and picks its
// material from the pick list, replaces the main material through the pick list, saves the
// list and the drawing; the drawing opened again holds the edited list, and the material
// viewer Qivo started from "统计主要材料" changes its rows exactly as edited. The
// template-making form opens by a real double click on the library preview and saves its
// file. Screenshots go to $ZARN_SCREENSHOT_DIR when it is set.
#include "editing/editing_state.h"
#include "template_window_fixture.h"
#include "viewer_run.h"
#include "x11_script.h"

#include "app/adjust_form.h"
#include "app/form2.h"
#include "app/form5.h"
#include "app/making_form.h"
#include "common/database.h"
#include "common/material_list.h"
#include "common/template_file.h"
#include "templates/adjust_grid.h"
#include "templates/making_grid.h"
#include "window/help_window.h"

#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QTextBrowser>
#include <QPointer>
#include <QPushButton>
#include <QGuiApplication>
#include <QScreen>
#include <QThread>

#include <optional>

namespace {

using namespace viewer_run;

class TemplateFormsWindowUnderX11 : public TemplateWindowFixture {
protected:
    static QPoint onScreen(QWidget* w, QPoint local) {
        const QPoint g = w->mapToGlobal(local);
        EXPECT_TRUE(QGuiApplication::primaryScreen()->geometry().contains(g))
            << w->objectName().toStdString() << " at " << g.x() << "," << g.y() << " is off the screen";
        return g;
    }
    static QString moveTo(QPoint global) {
        return QStringLiteral("xdotool mousemove %1 %2; sleep 0.15").arg(global.x()).arg(global.y());
    }
    static void clickAt(QWidget* w, QPoint local, int button = 1) {
        RunXSteps({moveTo(onScreen(w, local)), QStringLiteral("xdotool click %1; sleep 0.3").arg(button)});
    }
    static void clickOn(QWidget* w) { clickAt(w, w->rect().center()); }
    static void doubleClickAt(QWidget* w, QPoint local) {
        RunXSteps({moveTo(onScreen(w, local)), QStringLiteral("xdotool click --repeat 2 --delay 80 1; sleep 0.4")});
    }
    static void type(const QString& keys) {
        RunXSteps({QStringLiteral("xdotool type --delay 60 '%1'; sleep 0.3").arg(keys)});
    }
    static void key(const QString& keys) { RunXSteps({QStringLiteral("xdotool key %1; sleep 0.3").arg(keys)}); }
    static QPoint cell(QTableWidget* grid, int gridRow, int column) {
        grid->scrollToItem(grid->item(gridRow - 1, column));
        QApplication::processEvents();
        return grid->visualItemRect(grid->item(gridRow - 1, column)).center();
    }
    // A point of a list's item inside the list's viewport (a long line reaches past it).
    static QPoint itemPoint(QListWidget* list, int row) {
        const QRect r = list->visualItemRect(list->item(row));
        return {std::min(r.center().x(), list->viewport()->width() / 2), r.center().y()};
    }
    static void waitActive(QWidget* w) {
        for (int i = 0; i < 50 && !w->isActiveWindow(); ++i) {
            QApplication::processEvents();
            QThread::msleep(20);
        }
    }
    // A window's own picture, for the eye.
    static void shootWidget(QWidget* w, const char* name) {
        const QByteArray dir = qgetenv("ZARN_SCREENSHOT_DIR");
        if (!dir.isEmpty()) w->grab().save(QString::fromLocal8Bit(dir) + u'/' + QString::fromLatin1(name));
    }

    // The library's search by initials, the found file clicked and confirmed (确定), then
    // shown at the pointer and placed by a double click.
    void placeFromLibrary(const QString& words, const QString& file, QPoint at) {
        QLineEdit* box = lib().Com1_1->lineEdit();
        RunXSteps({moveTo(onScreen(box, box->rect().center())), QStringLiteral("xdotool click 1; sleep 0.2"),
             QStringLiteral("xdotool key ctrl+a BackSpace; sleep 0.1"),
             QStringLiteral("xdotool type --delay 40 '%1'; sleep 0.1").arg(words), QStringLiteral("xdotool key Return; sleep 0.4")});
        const int found = poleFound(file);
        ASSERT_GE(found, 0) << words.toStdString() << " did not find " << file.toStdString();
        clickAt(lib().filelist->viewport(), lib().filelist->visualItemRect(lib().filelist->item(found)).center());
        clickOn(lib().Command2[1]);
        ASSERT_EQ(ed().DragPhase, 1);
        const int before = doc().PageCounts[0];
        const QPoint g = onScreen(pic_, at);
        RunXSteps({moveTo(g - QPoint(30, 20)), moveTo(g), QStringLiteral("xdotool click 1; sleep 0.3"),
             QStringLiteral("xdotool click --repeat 2 --delay 60 1; sleep 0.4")});
        ASSERT_GT(doc().PageCounts[0], before);
    }
    // The search result that is the file of that name among the poles, -1 when none.
    int poleFound(const QString& file) {
        const QStringList& paths = ts().library.LibraryListPaths;
        for (int i = 0; i < lib().filelist->count() && i < paths.size(); ++i)
            if (paths[i].endsWith(QStringLiteral("/1.杆型/") + file)) {
                lib().filelist->scrollToItem(lib().filelist->item(i));
                return i;
            }
        return -1;
    }
    static int rowOf(const AdjustGrid& g, const QString& code) {
        for (int r = 2; r < g.rowCount(); ++r)
            if (g.at(r, AdjustColumn::Code) == code) return r;
        return -1;
    }
    // 统计主要材料 with the viewer run unattended; its exported rows summed by code.
    Quantities viewerRows() {
        // The viewer keeps an earlier report of the same drawing and writes beside it: the
        // one read back is this run's.
        const QString report = home() + QStringLiteral("/Documents/20KV工程报表/村网改造.xlsx");
        QFile::remove(report);
        int exitCode = -2;
        QString errors;
        form_->StartProcess = [&](const QString& program, const QStringList& args) {
            exitCode = runViewer(program, args, appDir_, home(), &errors);
            return true;
        };
        clickOn(form_->SCM3[5]);
        EXPECT_EQ(exitCode, 0) << errors.toStdString();
        Quantities out;
        for (const ExportedRow& r : exportedRows(readWorkbook(report)))
            out[r.code] += r.amount;
        return out;
    }
    QString home() const { return root_.filePath(QStringLiteral("home")); }
};

// What the change of one material list changes in the take-off.
Quantities difference(const QString& before, const QString& after) {
    Quantities d;
    Quantities a, b;
    addListed(b, before, 0);
    addListed(a, after, 0);
    for (const auto& [code, q] : a) d[code] += q;
    for (const auto& [code, q] : b) d[code] -= q;
    return d;
}

TEST_F(TemplateFormsWindowUnderX11, AdjustsAPlacedPoleAndQivoTakesOffExactlyTheEdits) {
    REQUIRE_X11_SCRIPT();
    form_->activateWindow();
    QApplication::processEvents();
    const QString qivo = builtProgram(QStringLiteral("Qivo"));
    ASSERT_FALSE(qivo.isEmpty()) << "build the Qivo target";
    ASSERT_TRUE(QFile::link(qivo, path("Qivo")));

    // The pole placed from the shipped library and the drawing saved: the take-off before.
    clickOn(form_->srb1[std::size_t(ToolGroupId::QuickDraw)]);
    clickOn(form_->SRB3[5]);
    ASSERT_TRUE(panelShown(PanelId::Library));
    ASSERT_NO_FATAL_FAILURE(placeFromLibrary(QStringLiteral("zxg z-12"), QStringLiteral("10kV直线杆Z-12.mx"), {620, 300}));
    const int head = lastHead();
    ASSERT_GT(head, 0);
    const QString placed = doc().PageElements[head].Text;
    clickOn(form_->SCM1[2]);
    const Quantities before = viewerRows();
    ASSERT_FALSE(before.empty());

    // Quantities sub-tool 5 ("模板材料"), a click on the pole: the adjust form.
    clickOn(form_->srb1[std::size_t(ToolGroupId::Quantities)]);
    clickOn(form_->SRB3[5]);
    clickAt(pic_, labelOf(head));
    xgmb* form = form_->findChild<xgmb*>();
    ASSERT_NE(form, nullptr) << prompts_.texts().join(u'|').toStdString();
    ASSERT_TRUE(form->isVisible());
    // It opens on the screen, every column inside it (存 and 分类 at the right too).
    EXPECT_TRUE(QGuiApplication::primaryScreen()->availableGeometry().contains(form->frameGeometry()));
    for (int c = 0; c < form->axGrid1->columnCount(); ++c) {
        if (!form->axGrid1->isColumnHidden(c)) {
            EXPECT_LE(form->axGrid1->columnViewportPosition(c) + form->axGrid1->columnWidth(c),
                      form->axGrid1->viewport()->width()) << "column " << c;
        }
    }
    // Without a window manager the form has no title bar; the user's place for it is a
    // little below the screen's top edge.
    form->move(20, 40);
    waitActive(form);
    QTableWidget* grid = form->axGrid1;
    QWidget* vp = grid->viewport();

    // One fitting doubled: its quantity typed over in the cell editor.
    const int tj = rowOf(form->grid(), QStringLiteral("TJ001"));
    ASSERT_GT(tj, 1);
    ASSERT_EQ(form->grid().at(tj, AdjustColumn::Quantity), "1");

    // 借用其它工程自维附材 from the pop-up menu: the borrow form stands wholly on the screen.
    // No sample drawing here: it asks for the other drawing, cancelled.
    prompts_.files.push_back(std::nullopt);
    clickAt(vp, cell(grid, tj, AdjustColumn::Name), 3);
    ASSERT_TRUE(form->cd_slcl->isVisible());
    clickAt(form->cd_slcl, form->cd_slcl->actionGeometry(form->cd_jygc).center());
    Form2* borrow = form_->findChild<Form2*>();
    ASSERT_NE(borrow, nullptr);
    ASSERT_TRUE(borrow->isVisible());
    const QRect borrowAt = borrow->frameGeometry();
    EXPECT_TRUE(QGuiApplication::primaryScreen()->availableGeometry().contains(borrowAt))
        << borrowAt.x() << "," << borrowAt.y() << " " << borrowAt.width() << "x" << borrowAt.height();
    shootWidget(borrow, "template-forms-x11-borrow.png");
    clickOn(borrow->Command3);   // 取消
    EXPECT_FALSE(borrow->isVisible());
    waitActive(form);
    clickAt(vp, cell(grid, tj, AdjustColumn::Quantity));
    ASSERT_TRUE(form->txtedit->isVisible());
    key(QStringLiteral("ctrl+a"));
    type(QStringLiteral("2"));
    clickAt(vp, cell(grid, tj, AdjustColumn::Name));
    EXPECT_EQ(form->grid().at(tj, AdjustColumn::Quantity), "2");

    // 增加附材 from the pop-up menu "数量处理".
    const int rows = form->grid().rowCount();
    clickAt(vp, cell(grid, tj, AdjustColumn::Name), 3);
    ASSERT_TRUE(form->cd_slcl->isVisible());
    clickAt(form->cd_slcl, form->cd_slcl->actionGeometry(form->cd_ZJFC).center());
    ASSERT_EQ(form->grid().rowCount(), rows + 1);
    const int own = rows;
    EXPECT_EQ(form->grid().at(own, AdjustColumn::Own), QStringLiteral("√"));
    // Its material from the pick list, narrowed by typing "hd" (横担).
    doubleClickAt(vp, cell(grid, own, AdjustColumn::Name));
    ASSERT_TRUE(form->List1->isVisible());
    type(QStringLiteral("hd"));
    int hd = -1;   // a cross-arm the pole does not list yet
    for (int i = 0; i < form->List1->count() && hd < 0; ++i)
        if (!placed.contains(u',' + form->List1->item(i)->text().section(u',', 0, 0) + u'[')) hd = i;
    ASSERT_GE(hd, 0);
    const QString chosenOwn = form->List1->item(hd)->text().section(u',', 0, 0);
    form->List1->scrollToItem(form->List1->item(hd));
    doubleClickAt(form->List1->viewport(), itemPoint(form->List1, hd));
    EXPECT_EQ(form->grid().at(own, AdjustColumn::Code), chosenOwn);
    clickAt(vp, cell(grid, own, AdjustColumn::Quantity));
    ASSERT_TRUE(form->txtedit->isVisible());
    type(QStringLiteral("3"));
    clickAt(vp, cell(grid, own, AdjustColumn::Name));
    EXPECT_EQ(form->grid().at(own, AdjustColumn::Quantity), "3");

    // The main material replaced through the pick list of the head row: another 水泥杆.
    doubleClickAt(vp, cell(grid, 1, AdjustColumn::Name));
    ASSERT_TRUE(form->List1->isVisible());
    int other = -1;
    for (int i = 0; i < form->List1->count() && other < 0; ++i)
        if (!form->List1->item(i)->text().startsWith(QStringLiteral("GT007,")) &&
            form->List1->item(i)->text().section(u',', 1, 1) == QStringLiteral("水泥杆"))
            other = i;
    ASSERT_GE(other, 0);
    const QString newMain = form->List1->item(other)->text().section(u',', 0, 0);
    prompts_.answers.push_back(Answer::Yes);
    form->List1->scrollToItem(form->List1->item(other));
    doubleClickAt(form->List1->viewport(), itemPoint(form->List1, other));
    ASSERT_FALSE(prompts_.shown.empty());
    EXPECT_TRUE(prompts_.shown.back().text.startsWith(QStringLiteral("确认将附材替换为「水泥杆")));
    EXPECT_EQ(form->grid().at(1, AdjustColumn::Code), newMain);
    shootWidget(form, "template-forms-x11-01-adjust.png");
    shoot("template-forms-x11-01-window.png");

    // 存: the list goes into the placed head, as one step; then the drawing is saved.
    clickAt(vp, cell(grid, 1, AdjustColumn::Save));
    EXPECT_EQ(form_->Label22->text(), QStringLiteral("模板已保存！"));
    const QString edited = doc().PageElements[head].Text;
    const MaterialListText list = MaterialListText::parse(edited);
    EXPECT_EQ(list.mainCode, newMain);
    EXPECT_TRUE(edited.contains(QStringLiteral(",TJ001[2G,")));
    ASSERT_FALSE(list.entries.empty());
    EXPECT_EQ(list.entries.back().code, chosenOwn);
    EXPECT_TRUE(list.entries.back().selfMaintained);
    form_->activateWindow();
    clickOn(form_->SCM1[2]);
    EXPECT_EQ(form_->Label22->text(), QStringLiteral("工程保存成功"));

    // Opened again through 文件 → 打开: the edited list is on the page.
    prompts_.answers.push_back(Answer::No);
    prompts_.files.push_back(zarn_->Files.FileToOpen);
    form_->f1[1]->trigger();
    QApplication::processEvents();
    ASSERT_EQ(doc().PageElements[head].Text, edited);

    // The viewer's rows change exactly as the list was edited.
    const Quantities after = viewerRows();
    const Quantities expected = difference(placed, edited);
    EXPECT_NEAR(expected.at(QStringLiteral("TJ001")), 1, 1e-9);
    EXPECT_NEAR(expected.at(chosenOwn), 3, 1e-9);
    EXPECT_NEAR(expected.at(newMain), 1, 1e-9);
    EXPECT_NEAR(expected.at(QStringLiteral("GT007")), -1, 1e-9);
    std::set<QString> codes;
    for (const auto& [c, q] : before) codes.insert(c);
    for (const auto& [c, q] : after) codes.insert(c);
    for (const auto& [c, q] : expected) codes.insert(c);
    for (const QString& c : codes) {
        const double was = before.count(c) ? before.at(c) : 0, is = after.count(c) ? after.at(c) : 0;
        const double change = expected.count(c) ? expected.at(c) : 0;
        EXPECT_NEAR(is - was, change, 1e-6) << c.toStdString();
    }
}

TEST_F(TemplateFormsWindowUnderX11, PreviewDoubleClickOpensTheMakingFormWhichSavesItsFile) {
    REQUIRE_X11_SCRIPT();
    ASSERT_NO_FATAL_FAILURE(openLibraryUnderX11());
    QLineEdit* box = lib().Com1_1->lineEdit();
    RunXSteps({moveTo(onScreen(box, box->rect().center())), QStringLiteral("xdotool click 1; sleep 0.2"),
         QStringLiteral("xdotool key ctrl+a BackSpace; sleep 0.1"), QStringLiteral("xdotool type --delay 40 'zxg z-12'"),
         QStringLiteral("xdotool key Return; sleep 0.4")});
    const int found = poleFound(QStringLiteral("10kV直线杆Z-12.mx"));
    ASSERT_GE(found, 0);
    clickAt(lib().filelist->viewport(), lib().filelist->visualItemRect(lib().filelist->item(found)).center());
    doubleClickAt(lib().Pic2, lib().Pic2->rect().center());
    zzmb* form = form_->findChild<zzmb*>();
    ASSERT_NE(form, nullptr) << prompts_.texts().join(u'|').toStdString();
    ASSERT_TRUE(form->isVisible());
    EXPECT_TRUE(QGuiApplication::primaryScreen()->availableGeometry().contains(form->frameGeometry()));
    waitActive(form);
    form->resize(900, 500);
    QApplication::processEvents();
    QTableWidget* grid = form->axGrid1;
    EXPECT_EQ(form->grid().at(1, MakingColumn::TemplateName), QStringLiteral("10kV直线杆Z-12"));
    // 改 makes the first entry self-maintained; 存 writes the file.
    clickAt(grid->viewport(), cell(grid, 2, MakingColumn::Own));
    EXPECT_EQ(form->grid().at(2, MakingColumn::Own), QStringLiteral("√"));
    shootWidget(form, "template-forms-x11-02-making.png");
    shoot("template-forms-x11-02-window.png");
    prompts_.shown.clear();
    clickAt(grid->viewport(), cell(grid, 1, MakingColumn::Save));
    ASSERT_FALSE(prompts_.shown.empty());
    EXPECT_EQ(prompts_.shown.back().text, QStringLiteral("模板保存完毕！"));
    const LoadedTemplate back = LoadTemplateFile(form->filePath());
    ASSERT_TRUE(back.ok);
    EXPECT_TRUE(back.records[2].Text.contains(QStringLiteral(",TJ001[-1G,"))) << back.records[2].Text.toStdString();
    // Esc closes the form; nothing is left unsaved, so nothing is asked.
    prompts_.shown.clear();
    waitActive(form);
    key(QStringLiteral("Escape"));
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(prompts_.shown.empty()) << prompts_.texts().join(u'|').toStdString();
}

// The manual opened from the menu with the keyboard (Alt+H, Enter) goes away with Esc while
// its text has the focus, and with its "关闭" button.
TEST_F(TemplateFormsWindowUnderX11, TheManualClosesWithEscAndWithItsCloseButton) {
    REQUIRE_X11_SCRIPT();
    const auto openManual = [this]() -> HelpWindow* {
        form_->activateWindow();
        waitActive(form_.get());
        key(QStringLiteral("alt+h"));
        key(QStringLiteral("Return"));
        auto* help = form_->findChild<HelpWindow*>(QStringLiteral("HelpWindow"));
        if (!help || !help->isVisible()) return nullptr;
        help->move(20, 40);
        help->activateWindow();
        waitActive(help);
        return help;
    };
    QPointer<HelpWindow> help = openManual();
    ASSERT_TRUE(help) << prompts_.texts().join(u'|').toStdString();
    clickAt(help->browser()->viewport(), {40, 40});
    ASSERT_TRUE(help->browser()->hasFocus());
    shootWidget(help, "template-forms-x11-03-manual.png");
    key(QStringLiteral("Escape"));
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    EXPECT_TRUE(!help || !help->isVisible()) << "Esc closes the manual";

    help = openManual();
    ASSERT_TRUE(help);
    auto* close = help->findChild<QPushButton*>(QStringLiteral("HelpClose"));
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->text(), QStringLiteral("关闭"));
    clickOn(close);
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    EXPECT_TRUE(!help || !help->isVisible()) << "关闭 closes the manual";
}

// The making form, the adjust form and the installation drawing each go away with a real Esc
// and with their own "关闭"; "图" on a template whose installation drawing is not in the
// library leaves a word on the message line instead of nothing.
TEST_F(TemplateFormsWindowUnderX11, TheTemplateFormsAndTheInstallationDrawingCloseWithEscAndClose) {
    REQUIRE_X11_SCRIPT();
    form_->activateWindow();
    QApplication::processEvents();
    ASSERT_NO_FATAL_FAILURE(placePole(kPoleFile, {620, 300}));
    const int head = lastHead();
    ASSERT_GT(head, 0);

    // 制作模板元素: a real double click on the library preview opens it. Closing a form
    // goes back to the select tool: the pole is picked again each time.
    const auto openMaking = [this]() -> zzmb* {
        form_->activateWindow();
        waitActive(form_.get());
        chooseTool(ToolGroupId::QuickDraw, 5);
        chooseSubFolder(QStringLiteral("1.杆型"));
        pick(lib().File2, kPoleFile);
        doubleClickAt(lib().Pic2, lib().Pic2->rect().center());
        zzmb* form = making();
        if (!form || !form->isVisible()) return nullptr;
        form->move(20, 40);
        form->resize(900, 500);
        waitActive(form);
        return form;
    };
    zzmb* mk = openMaking();
    ASSERT_NE(mk, nullptr) << prompts_.texts().join(u'|').toStdString();
    key(QStringLiteral("Escape"));
    EXPECT_FALSE(mk->isVisible()) << "Esc closes 制作模板元素";
    ASSERT_EQ(openMaking(), mk);
    ASSERT_EQ(mk->cd_close->text(), QStringLiteral("关闭"));
    shootWidget(mk, "template-forms-x11-04-making-close.png");
    clickAt(mk->menuBar, mk->menuBar->actionGeometry(mk->cd_close).center());
    EXPECT_FALSE(mk->isVisible()) << "关闭 closes 制作模板元素";
    EXPECT_TRUE(prompts_.shown.empty()) << prompts_.texts().join(u'|').toStdString();

    // 安装图 from 图 (the picture cell of the main row): Esc, then its 关闭 button.
    ASSERT_EQ(openMaking(), mk);
    const auto openDrawing = [&]() -> Form5* {
        clickAt(mk->axGrid1->viewport(), cell(mk->axGrid1, 1, MakingColumn::Picture));
        Form5* view = form_->findChild<Form5*>();
        if (!view || !view->isVisible()) return nullptr;
        view->move(20, 40);
        view->activateWindow();
        waitActive(view);
        return view;
    };
    Form5* view = openDrawing();
    ASSERT_NE(view, nullptr) << form_->Label22->text().toStdString();
    key(QStringLiteral("Escape"));
    EXPECT_FALSE(view->isVisible()) << "Esc closes 安装图";
    mk->activateWindow();
    waitActive(mk);
    ASSERT_EQ(openDrawing(), view);
    ASSERT_EQ(view->CloseButton->text(), QStringLiteral("关闭"));
    shootWidget(view, "template-forms-x11-05-installation-drawing.png");
    clickOn(view->CloseButton);
    EXPECT_FALSE(view->isVisible()) << "关闭 closes 安装图";

    // Without the drawing in the library, 图 says so on the main window's message line.
    const QString drawing = QDir(appDir_).filePath(QStringLiteral("元素/Z.安装图/") + kPoleFile);
    ASSERT_TRUE(QFile::remove(drawing)) << drawing.toStdString();
    ASSERT_FALSE(QFile::exists(QDir(appDir_).filePath(QStringLiteral("元素/Z.部件图/") + kPoleFile)));
    mk->activateWindow();
    waitActive(mk);
    form_->Label22->clear();
    clickAt(mk->axGrid1->viewport(), cell(mk->axGrid1, 1, MakingColumn::Picture));
    EXPECT_EQ(form_->Label22->text(), QStringLiteral("数据源不存在！")) << "from 制作模板元素";
    EXPECT_FALSE(view->isVisible());
    key(QStringLiteral("Escape"));
    ASSERT_FALSE(mk->isVisible());

    // 模板调整: quantities sub-tool 5, a click on the pole's label.
    const auto openAdjust = [&]() -> xgmb* {
        form_->activateWindow();
        waitActive(form_.get());
        clickOn(form_->srb1[std::size_t(ToolGroupId::Quantities)]);
        clickOn(form_->SRB3[5]);
        clickAt(pic_, labelOf(head));
        xgmb* form = adjust();
        if (!form || !form->isVisible()) return nullptr;
        form->move(20, 40);
        waitActive(form);
        return form;
    };
    xgmb* adj = openAdjust();
    ASSERT_NE(adj, nullptr) << prompts_.texts().join(u'|').toStdString();
    form_->Label22->clear();
    clickAt(adj->axGrid1->viewport(), cell(adj->axGrid1, 1, AdjustColumn::Picture));
    EXPECT_EQ(form_->Label22->text(), QStringLiteral("数据源不存在！")) << "from 模板调整";
    waitActive(adj);
    key(QStringLiteral("Escape"));
    EXPECT_FALSE(adj->isVisible()) << "Esc closes 模板调整";
    ASSERT_EQ(openAdjust(), adj);
    clickAt(adj->axGrid1->viewport(), cell(adj->axGrid1, 2, AdjustColumn::Name), 3);
    ASSERT_TRUE(adj->cd_slcl->isVisible());
    ASSERT_EQ(adj->cd_close->text(), QStringLiteral("关闭"));
    shootWidget(adj->cd_slcl, "template-forms-x11-06-adjust-menu.png");
    clickAt(adj->cd_slcl, adj->cd_slcl->actionGeometry(adj->cd_close).center());
    EXPECT_FALSE(adj->isVisible()) << "关闭 closes 模板调整";
    EXPECT_TRUE(prompts_.shown.empty()) << prompts_.texts().join(u'|').toStdString();
}

}  // namespace
