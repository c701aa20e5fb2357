// Invariant: on the real main window driven by the X server's own mouse and keyboard, long
// work started through the user's path on a drawing large enough to take more than a second
// shows the real progress box; a click on its 取消 stops it with no template changed (the
// drawing saved afterwards is byte for byte the one saved before, and nothing waits in the
// undo); run to its end the same work changes every template it reaches as one undo step,
// which one Ctrl+Z takes back. The works stopped here: 全部替换 of the "查替" panel, the
// material viewer Qivo's take-off started from the window, and the pole table Tolm's, whose
// box shows from the read of the drawing on. The quantities tool's
// "模板材料处理" items over a band and the adjust form's "数量处理" items do their work a
// pole at a time at a few microseconds each, so their box shows only on drawings of hundreds
// of thousands of poles: the band's command is run to its end here, and both are stopped
// offscreen. Screenshots of each box go to $ZARN_SCREENSHOT_DIR when it is set.
#include "first_hour_window_fixture.h"
#include "built_panel_widgets.h"
#include "viewer_run.h"
#include "x11_script.h"

#include "common/database.h"
#include "common/material_list.h"
#include "common/template_file.h"
#include "companions/companion_base.h"
#include "editing/transforms.h"
#include "model/geometry.h"
#include "window/control_ids.h"
#include "window/form1.h"
#include "window/pick_lists_panel.h"

#include <QAction>
#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

const QString kPole = QStringLiteral("10kV直线杆Z-12");
const QString kNewPole = QStringLiteral("10kV直线杆Z-15");
const QString kProgress = QStringLiteral("正在修改模板，请稍等...");
const QString kReplaceProgress = QStringLiteral("正在替换模板，请稍等...");
// Poles enough that Tolm's read and take-off of the drawing runs a few seconds past the
// moment its box shows.
constexpr int kTolmPoles = 100000;

// The X mouse clicked at a point, from outside the window's loop: the loop may be held by a
// box or by the work itself, which lets events in only as its progress box does.
void clickDetached(QPoint g, const QString& shot = QStringLiteral("true")) {
    QProcess::startDetached(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("xdotool mousemove %1 %2; sleep 0.1; %3; xdotool click 1")
                                                                              .arg(g.x())
                                                                              .arg(g.y())
                                                                              .arg(shot)});
}

// While a command runs: a question is answered 是 with a click, and its progress box is
// stopped with a click on 取消 (or, when the command is to run to its end, only looked at).
class BoxWatch {
public:
    // screenshot: the shell step that takes the screen while the box is up.
    BoxWatch(bool stop, QString screenshot) : stop_(stop), screenshot_(std::move(screenshot)) {
        QObject::connect(&timer_, &QTimer::timeout, [this] { look(); });
    }
    void start() { timer_.start(20); }
    QStringList questions;
    QString progressText;
    bool progressShown = false;
    bool cancelClicked = false;

private:
    void look() {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            if (box == answered_ || !box->isVisible()) return;
            auto* yes = box->findChild<QPushButton*>(QStringLiteral("yes"));
            if (!yes || !yes->isVisible()) return;
            answered_ = box;
            questions << box->text();
            clickDetached(yes->mapToGlobal(yes->rect().center()));
            return;
        }
        auto* box = qobject_cast<QProgressDialog*>(modal);
        if (progressShown || !box || !box->isVisible()) return;
        QPushButton* cancel = box->findChild<QPushButton*>();
        if (!cancel || !cancel->isVisible()) return;
        progressShown = true;
        progressText = box->labelText();
        EXPECT_EQ(cancel->text(), QStringLiteral("取消"));
        if (stop_) {
            cancelClicked = true;
            clickDetached(cancel->mapToGlobal(cancel->rect().center()), screenshot_);
        } else {
            QProcess::startDetached(QStringLiteral("sh"), {QStringLiteral("-c"), screenshot_});
        }
    }

    bool stop_;
    QString screenshot_;
    QMessageBox* answered_ = nullptr;
    QTimer timer_;
};

class LongWorkUnderX11 : public FirstHourX11 {
protected:
    // A drawing of `poles` poles, enough that the command under test runs well past the
    // second after which its box shows, so that the click on 取消 comes while it still runs.
    // Pole 1# stands alone on the left; the others stand in a pile to its right, ninety-nine
    // to a row, as a large drawing's poles come at a distant zoom. Every pole but 1# had its
    // main quantity (field 4) changed to "2G" by hand.
    void startOnPoles(int poles) {
        poles_ = poles;
        const int rows = (poles + 98) / 99;
        const int rowStep = std::max(1, 6000 / rows);
        ASSERT_TRUE(ensureDatabases(appDir_).isEmpty());
        const LoadedTemplate pole = LoadTemplateFile(path("元素/1.杆型/10kV直线杆Z-12.mx"));
        ASSERT_GT(pole.records.Count, 2);
        const WorldPoint insertion = pole.records[2].Points[3];
        ElementList page;
        for (int k = 0; k < poles; ++k) {
            const WorldPoint at = k == 0 ? WorldPoint{4500, 113000} : WorldPoint{7000 + (k - 1) % 99 * 40, 114000 - (k - 1) / 99 * rowStep};
            const int head = page.Count + 1;
            for (int i = 2; i <= pole.records.Count; ++i) {
                ElementRecord r = pole.records[i];
                ShiftElement(r, {at.X - insertion.X, at.Y - insertion.Y});
                r.GroupNo = head;
                if (i > 2) r.Box = ComputeElementBox(r, DocumentState{}.SheetExtent);
                if (r.Kind == ElementKind::Text && r.Role == ElementRole::Number) r.Text = QStringLiteral("%1#").arg(k + 1);
                if (i == 2 && k > 0) {
                    QStringList f = r.Text.split(u',');
                    f[4] = QStringLiteral("2G");
                    r.Text = f.join(u',');
                }
                page.append(r);
            }
            page[head].Box = CompositeMembersBox(page, head, DocumentState{}.SheetExtent);
            centres_.push_back(at);
        }
        ASSERT_NO_FATAL_FAILURE(startOnPage(std::move(page)));
        heads_.clear();
        for (int i = 1; i <= count(); ++i)
            if (rec(i).Kind == ElementKind::TemplateHead) heads_.push_back(i);
        ASSERT_EQ(int(heads_.size()), poles_);
        ASSERT_EQ(rec(heads_[0]).GroupNo, heads_[0]) << "the poles are whole templates";
        run(Script().click(on(form_->SCM1[2])));
        before_ = FileBytes(drawing());
        ASSERT_FALSE(before_.isEmpty());
        first_ = rec(heads_[0]).Text;
        texts_ = headTexts();
        undoSteps_ = ed().EditSteps.size();
    }
    std::vector<QString> headTexts() const {
        std::vector<QString> all;
        for (int h : heads_) all.push_back(rec(h).Text);
        return all;
    }
    QPoint onPole(int n) const { return at({centres_[std::size_t(n - 1)].X + 150, centres_[std::size_t(n - 1)].Y}); }
    // The middle of pole n's model label, where a click reaches the template itself.
    QPoint onLabel(int n) const {
        const int h = heads_[std::size_t(n - 1)];
        for (int i = h + 1; i < h + rec(h).LineStyle; ++i)
            if (rec(i).Kind == ElementKind::Text && rec(i).Text.startsWith(u'1')) {
                const WorldPoint a = rec(i).Points[1], b = rec(i).Points[3];
                return at({(a.X + b.X) / 2, (a.Y + b.Y) / 2});
            }
        ADD_FAILURE() << "pole " << n << " has no model label";
        return {};
    }
    // The command stopped from its box: the box said what it does and closed, no pole changed,
    // nothing waits in the undo and the drawing saved now is the one saved before.
    void expectStopped(const BoxWatch& watch, const char* shot, const QString& progress = kProgress) {
        EXPECT_TRUE(watch.progressShown) << "the progress box was shown";
        EXPECT_TRUE(watch.cancelClicked);
        EXPECT_EQ(watch.progressText, progress);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the box is closed";
        EXPECT_TRUE(headTexts() == texts_) << "no pole changed";
        EXPECT_EQ(ed().EditSteps.size(), undoSteps_) << "nothing to take back";
        shoot(shot);
        run(Script().click(on(form_->SCM1[2])));
        EXPECT_EQ(FileBytes(drawing()), before_) << "the saved drawing is as it was";
    }
    // The command run to its end: every pole has pole 1#'s list, in one undo step, which one
    // Ctrl+Z takes back, leaving the drawing as it was saved.
    void expectAllChangedInOneStep(const BoxWatch& watch, bool boxDue = true) {
        if (boxDue) {
            EXPECT_TRUE(watch.progressShown) << "the progress box was shown";
            EXPECT_EQ(watch.progressText, kProgress);
        }
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the box is closed";
        int same = 0;
        for (int h : heads_) same += rec(h).Text == first_;
        EXPECT_EQ(same, poles_);
        EXPECT_EQ(ed().EditSteps.size(), undoSteps_ + 1) << "one undo step";
        run(Script().click(on(form_->SCM1[2])));
        int saved = 0;
        for (const ElementRecord& r : savedPage(0)) saved += r.Kind == ElementKind::TemplateHead && r.Text == first_;
        EXPECT_EQ(saved, poles_);
        ASSERT_NO_FATAL_FAILURE(undoAndExpectAsSaved());
    }
    // One Ctrl+Z on the canvas, beside the poles: the page and the saved drawing as before.
    void undoAndExpectAsSaved() {
        form_->activateWindow();
        run(Script().click(at({16500, 110500})).key(QStringLiteral("ctrl+z")));
        EXPECT_EQ(ed().EditSteps.size(), undoSteps_) << "one Ctrl+Z takes the command back";
        run(Script().click(on(form_->SCM1[2])));
        EXPECT_EQ(FileBytes(drawing()), before_) << "the drawing as it was";
    }
    // The template name of every head of the page.
    QStringList poleNames() const {
        QStringList names;
        for (int i = 1; i <= count(); ++i)
            if (rec(i).Kind == ElementKind::TemplateHead) names << rec(i).Text.section(u',', 0, 0);
        return names;
    }

    // Pole 1# clicked as the reference with the 基准 sub-tool (2), a band drawn round every
    // pole, the canvas right-clicked beside them and the "模板材料处理" item clicked.
    void unifyOverBand(const char* action, BoxWatch& watch) {
        run(Script().click(on(form_->srb1[ToolGroupId::Quantities])).click(on(form_->SRB3[2])).click(onPole(1)));
        ASSERT_TRUE(form_->Label22->text().contains(QStringLiteral("基准模板"))) << form_->Label22->text().toStdString();
        if (form_->pickLists().Picture3->isVisible()) run(Script().click(on(form_->pickLists().Picture3->findChild<QToolButton*>(QStringLiteral("Picture3Close")))));
        run(Script().drag(at({3500, 114800}), at({13500, 106800})));
        ASSERT_EQ(form_->Label22->text(), QStringLiteral("框选模板 %1 个").arg(poles_)) << form_->Label22->text().toStdString();
        XScript x;
        x.rightClickAt(at({16500, 110500}));
        x.run();
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_TRUE(menu && menu->objectName() == QStringLiteral("cd_mbclcl")) << "模板材料处理 opens";
        QAction* a = menu->findChild<QAction*>(QString::fromLatin1(action));
        ASSERT_TRUE(a) << action;
        watch.start();
        x.clickAt(menu->mapToGlobal(menu->actionGeometry(a).center()));
        x.run();
    }

    // The poles' main material (GT…), as the list of pole 1# names it.
    QString mainCode() const { return MaterialListText::parse(first_).mainCode; }
    // How much of it the material table shared by the companions holds.
    double mainMaterialTaken(const QString& file) const {
        double sum = 0;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("long-work-table"));
            db.setDatabaseName(file);
            EXPECT_TRUE(db.open()) << file.toStdString();
            QSqlQuery q(db);
            q.prepare(QStringLiteral("SELECT SL FROM CLHZ WHERE BM=?"));
            q.addBindValue(mainCode());
            EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
            while (q.next()) sum += q.value(0).toDouble();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("long-work-table"));
        return sum;
    }
    // The pole numbers of the pole rows of the pole table the companions share, in its order.
    static QStringList poleRows(const QString& file) {
        QStringList numbers;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("long-work-poles"));
            db.setDatabaseName(file);
            EXPECT_TRUE(db.open()) << file.toStdString();
            QSqlQuery q(db);
            EXPECT_TRUE(q.exec(QStringLiteral("SELECT GH FROM GXXX WHERE substr(ZLID,1,1)='G' ORDER BY ID")))
                << q.lastError().text().toStdString();
            while (q.next()) numbers << q.value(0).toString();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("long-work-poles"));
        return numbers;
    }
    // A visible window of another program whose title matches, waited for up to `seconds`
    // while this window goes on; its X id, or empty.
    static QStringList windowsNamed(const QString& title) {
        return XScript::query({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), title});
    }
    static QString waitForWindow(const QString& title, double seconds) {
        QElapsedTimer t;
        t.start();
        for (;;) {
            const QStringList ids = windowsNamed(title);
            if (!ids.isEmpty()) return ids.front();
            if (t.elapsed() >= seconds * 1000) return {};
            QTest::qWait(100);
        }
    }
    static bool waitForWindowGone(const QString& title, double seconds) {
        QElapsedTimer t;
        t.start();
        while (!windowsNamed(title).isEmpty()) {
            if (t.elapsed() >= seconds * 1000) return false;
            QTest::qWait(100);
        }
        return true;
    }
    // What the X server shows in rect of the screen, whichever program drew it.
    static QImage screenRegion(const QRect& rect) {
        return QGuiApplication::primaryScreen()->grabWindow(0, rect.x(), rect.y(), rect.width(), rect.height()).toImage().convertToFormat(QImage::Format_RGB32);
    }
    static qint64 samePixels(const QImage& a, const QImage& b) {
        if (a.size() != b.size()) return 0;
        qint64 same = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) same += a.pixel(x, y) == b.pixel(x, y);
        return same;
    }
    static void saveShot(const QImage& image, const char* name) {
        const QByteArray dir = qgetenv("ZARN_SCREENSHOT_DIR");
        if (!dir.isEmpty()) image.save(QString::fromLocal8Bit(dir) + u'/' + QLatin1String(name));
    }
    static QRect windowGeometry(const QString& id) {
        int x = 0, y = 0, w = 0, h = 0;
        for (const QString& line : XScript::query({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), id})) {
            const int v = line.section(u'=', 1).toInt();
            if (line.startsWith(QStringLiteral("X="))) x = v;
            if (line.startsWith(QStringLiteral("Y="))) y = v;
            if (line.startsWith(QStringLiteral("WIDTH="))) w = v;
            if (line.startsWith(QStringLiteral("HEIGHT="))) h = v;
        }
        return {x, y, w, h};
    }
    // A companion's progress box, titled by the program's name, stopped by a real click on its
    // 取消: the box closes and no message follows.
    void stopFromItsBox(const QString& title, const char* shotName) {
        const QString box = waitForWindow(title, 60);
        ASSERT_FALSE(box.isEmpty()) << "the progress box was shown";
        const QRect at = windowGeometry(box);
        ASSERT_TRUE(at.isValid());
        // QProgressDialog puts its one button, 取消, in its lower right corner.
        run(Script().screenshot(shotName).click(at.bottomRight() - QPoint(40, 22)));
        EXPECT_TRUE(waitForWindowGone(title, 10)) << "the box is closed";
        EXPECT_TRUE(waitForWindow(QStringLiteral("^提示$"), 2).isEmpty()) << "no message after a stop";
    }

    int poles_ = 0;
    std::vector<WorldPoint> centres_;
    std::vector<int> heads_;
    QByteArray before_;
    QString first_;
    std::vector<QString> texts_;
    std::size_t undoSteps_ = 0;
};

// 框选-相同模板-主材量统一, which asks nothing, over a band of 20,000 poles. Each caught head
// is found again in one pass over the page, so even 100,000 poles end before a box is due:
// the command is checked to run to its end as one step; its box and 取消 are the ones the
// replace-all below stops from, and the offscreen tests stop it part-way.
TEST_F(LongWorkUnderX11, TheBandsMainQuantityCommandRunsAsOneStep) {
    ASSERT_NO_FATAL_FAILURE(startOnPoles(20000));
    BoxWatch whole(false, Script::screenshotStep("x11-long-band-running-root.png"));
    ASSERT_NO_FATAL_FAILURE(unifyOverBand("cd_zcty", whole));
    EXPECT_TRUE(whole.questions.isEmpty()) << whole.questions.join(u'|').toStdString();
    ASSERT_NO_FATAL_FAILURE(expectAllChangedInOneStep(whole, false));
}

// 全部替换 of the quantities tool's "查替" panel over every Z-12 of the page, stopped from its
// box "正在替换模板，请稍等...", then run to its end: every pole becomes a Z-15 as one step.
TEST_F(LongWorkUnderX11, ReplaceAllStopsFromItsBoxAndRunsAsOneStep) {
    ASSERT_NO_FATAL_FAILURE(startOnPoles(20000));
    run(Script().click(on(form_->srb1[ToolGroupId::Quantities])).click(on(form_->SRB3[2])).click(onPole(1)));
    const TemplateFindWidgets panel = TemplateFindPanelOf(*form_);
    ASSERT_EQ(panel.Text4_3->text(), kPole);
    if (form_->pickLists().Picture3->isVisible()) run(Script().click(on(form_->pickLists().Picture3->findChild<QToolButton*>(QStringLiteral("Picture3Close")))));
    const int from = panel.Combo16->currentIndex(), to = panel.Combo16->findText(kNewPole);
    ASSERT_GE(to, 0);
    Script choose;
    choose.click(on(panel.Combo16));
    for (int k = from; k < to; ++k) choose.key(QStringLiteral("Down"));
    run(choose);
    ASSERT_EQ(panel.Combo16->currentText(), kNewPole);

    BoxWatch stopped(true, Script::screenshotStep("x11-long-replace-progress-root.png"));
    stopped.start();
    XScript x;
    x.click(panel.Command1[2]);
    x.run();
    ASSERT_NO_FATAL_FAILURE(expectStopped(stopped, "x11-long-replace-stopped.png", kReplaceProgress));
    EXPECT_EQ(poleNames().count(kPole), poles_);

    BoxWatch whole(false, Script::screenshotStep("x11-long-replace-running-root.png"));
    whole.start();
    x.click(panel.Command1[2]);
    x.run();
    EXPECT_TRUE(whole.progressShown) << "the progress box was shown";
    EXPECT_EQ(whole.progressText, kReplaceProgress);
    EXPECT_EQ(poleNames().count(kNewPole), poles_) << "every pole replaced";
    EXPECT_EQ(ed().EditSteps.size(), undoSteps_ + 1) << "one undo step";
    run(Script().click(on(form_->SCM1[2])));
    int saved = 0;
    for (const ElementRecord& r : savedPage(0)) saved += r.Kind == ElementKind::TemplateHead && r.Text.startsWith(kNewPole + u',');
    EXPECT_EQ(saved, poles_);
    ASSERT_NO_FATAL_FAILURE(undoAndExpectAsSaved());
}

// The material viewer Qivo, started from the window's "统计主要材料" button on the large
// drawing, shows its window first and its own progress box "正在生成材料表，请稍等..." over it:
// a click on its 取消 ends the take-off with no message and leaves the shared material table as
// it was; started again and left to its end, it lists every pole's main material, stored in
// the shared table before the box closes (the grids fill under it too), and where the box stood
// the window shows its own picture as soon as the box has gone. The drawing is only read.
TEST_F(LongWorkUnderX11, QivosTakeOffStopsFromItsBoxAndRunsToItsEnd) {
    ASSERT_NO_FATAL_FAILURE(startOnPoles(100000));
    const QString qivo = viewer_run::builtProgram(QStringLiteral("Qivo"));
    ASSERT_FALSE(qivo.isEmpty()) << "build the Qivo target";
    ASSERT_TRUE(QFile::link(qivo, path("Qivo")));
    // The window starts the program as it always does; the test keeps hold of the process,
    // so that it can end it, and gives it a home of its own.
    QProcess viewer;
    const QString home = root_.filePath(QStringLiteral("home"));
    form_->StartProcess = [&](const QString& program, const QStringList& args) {
        viewer.setProcessEnvironment(viewer_run::viewerEnvironment(appDir_, home));
        viewer.start(program, args);
        return viewer.waitForStarted();
    };
    const auto endViewer = [&] {
        viewer.terminate();
        if (!viewer.waitForFinished(10000)) viewer.kill();
        viewer.waitForFinished();
    };
    const QString table = companionDatabasePath(appDir_);
    const double before = mainMaterialTaken(table);
    viewer_run::Quantities listed;
    for (const QString& text : texts_) viewer_run::addListed(listed, text, 0);
    const double all = listed[mainCode()];
    ASSERT_GT(all, poles_ - 1);

    // The box stands over the viewer's window, which is on the screen before the take-off starts,
    // not alone over this one.
    const auto expectBoxOverViewer = [&] {
        const QString box = waitForWindow(QStringLiteral("^Qivo$"), 60);
        ASSERT_FALSE(box.isEmpty()) << "the progress box was shown";
        const QString shown = waitForWindow(QStringLiteral("^查看材料信息$"), 0);
        ASSERT_FALSE(shown.isEmpty()) << "the viewer's window shows under its box";
        EXPECT_TRUE(windowGeometry(shown).contains(windowGeometry(box).center()))
            << "the box is centred on the viewer's window";
    };
    run(Script().click(on(form_->SCM3[SideButton::Materials])));
    ASSERT_NO_FATAL_FAILURE(expectBoxOverViewer());
    ASSERT_NO_FATAL_FAILURE(stopFromItsBox(QStringLiteral("^Qivo$"), "x11-long-qivo-progress-root.png"));
    EXPECT_EQ(viewer.state(), QProcess::Running) << "the viewer stays for another try";
    shoot("x11-long-qivo-stopped.png");
    EXPECT_EQ(mainMaterialTaken(table), before) << "the shared table is as it was";
    endViewer();

    run(Script().click(on(form_->SCM3[SideButton::Materials])));
    ASSERT_NO_FATAL_FAILURE(expectBoxOverViewer()) << "the box comes again";
    const QRect stood = windowGeometry(waitForWindow(QStringLiteral("^Qivo$"), 0));
    ASSERT_TRUE(stood.isValid());
    const QImage box = screenRegion(stood);
    ASSERT_TRUE(waitForWindowGone(QStringLiteral("^Qivo$"), 120)) << "the take-off ends";
    EXPECT_NEAR(mainMaterialTaken(table), all, 1e-6) << "every pole taken off and stored while the box showed";
    const QImage after = screenRegion(stood);
    shoot("x11-long-qivo-done.png");
    saveShot(box, "x11-long-qivo-box-region.png");
    saveShot(after, "x11-long-qivo-after-box-region.png");
    // A picture of the box left behind matches the box nearly everywhere; the grids and the
    // splitter that belong there match it only here and there.
    EXPECT_LT(samePixels(box, after), box.width() * box.height() / 2) << "no picture of the box stays where it stood";
    EXPECT_FALSE(waitForWindow(QStringLiteral("^查看材料信息$"), 0).isEmpty()) << "the viewer's window stays";
    endViewer();
    EXPECT_EQ(FileBytes(drawing()), before_) << "the drawing is only read";
}

// The pole table program Tolm, started from the quick drawing group's "杆表" on the large
// drawing, proposes its workbook in its window "生成杆塔明细"; on its 确定 it shows its
// progress box "正在生成杆塔明细表，请稍等..." from the read of the drawing on, until the
// workbook is written. A click on the box's 取消, during the read or while the workbook is
// written, ends the take-off with no message and no workbook, the pole table shared by the
// companions as it was, and the window stays for another try: its 确定 again runs to the end,
// every pole with its number in the shared table, and the workbook written is the one the
// program opens as it ends. The drawing is only read.
TEST_F(LongWorkUnderX11, TolmsTakeOffStopsFromItsBoxAndRunsToItsEnd) {
    ASSERT_NO_FATAL_FAILURE(startOnPoles(kTolmPoles));
    const QString built = viewer_run::builtProgram(QStringLiteral("Tolm"));
    ASSERT_FALSE(built.isEmpty()) << "build the Tolm target";
    ASSERT_TRUE(QFile::link(built, path("Tolm")));
    // The program opens the workbook it wrote with the desktop's opener, xdg-open: here one
    // that notes what it was asked to open.
    const QString bin = root_.filePath(QStringLiteral("bin")), opened = root_.filePath(QStringLiteral("opened.txt"));
    ASSERT_TRUE(QDir().mkpath(bin));
    {
        QFile opener(bin + QStringLiteral("/xdg-open"));
        ASSERT_TRUE(opener.open(QIODevice::WriteOnly));
        opener.write(QStringLiteral("#!/bin/sh\nprintf '%s' \"$1\" > '%1'\n").arg(opened).toUtf8());
        opener.close();
        opener.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QProcess tolm;
    const QString home = root_.filePath(QStringLiteral("home"));
    form_->StartProcess = [&](const QString& program, const QStringList& args) {
        QProcessEnvironment env = viewer_run::viewerEnvironment(appDir_, home);
        env.insert(QStringLiteral("PATH"), bin + u':' + env.value(QStringLiteral("PATH")));
        tolm.setProcessEnvironment(env);
        tolm.start(program, args);
        return tolm.waitForStarted();
    };
    const auto endTolm = [&] {
        if (tolm.state() == QProcess::NotRunning) return;
        tolm.terminate();
        if (!tolm.waitForFinished(10000)) tolm.kill();
        tolm.waitForFinished();
    };
    const QString table = companionDatabasePath(appDir_);
    const QStringList before = poleRows(table);
    const QString workbook = home + QStringLiteral("/Documents/20KV工程报表/线路_杆塔明细.xlsx");

    run(Script().click(on(form_->srb1[ToolGroupId::QuickDraw])).click(on(form_->SRB3[7])));
    const QString window = waitForWindow(QStringLiteral("^生成杆塔明细$"), 60);
    ASSERT_FALSE(window.isEmpty()) << "Tolm's window shows";
    const QRect shown = windowGeometry(window);
    ASSERT_TRUE(shown.isValid());
    // 确定 stands at (270, 66), 75 by 25, in the window's fixed 445 by 101.
    const QPoint ok = shown.topLeft() + QPoint(270 + 37, 66 + 12);
    run(Script().click(ok));
    ASSERT_NO_FATAL_FAILURE(stopFromItsBox(QStringLiteral("^Tolm$"), "x11-long-tolm-progress-root.png"));
    EXPECT_EQ(tolm.state(), QProcess::Running) << "Tolm stays for another try";
    EXPECT_FALSE(waitForWindow(QStringLiteral("^生成杆塔明细$"), 0).isEmpty()) << "its window stays";
    shoot("x11-long-tolm-stopped.png");
    EXPECT_FALSE(QFileInfo::exists(workbook)) << "no workbook";
    EXPECT_FALSE(QFileInfo::exists(opened)) << "nothing opened";
    EXPECT_EQ(poleRows(table), before) << "the shared pole table is as it was";

    // Stopped again while the workbook is being written, which its temporary file beside the
    // report shows: the box still up, 取消 leaves no workbook and nothing half-written beside
    // it once the program has let go of it, and the shared pole table as it was.
    const QString reports = QFileInfo(workbook).absolutePath();
    const auto inReports = [&] {
        return QDir(reports).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    };
    run(Script().click(ok));
    const QString box = waitForWindow(QStringLiteral("^Tolm$"), 60);
    ASSERT_FALSE(box.isEmpty()) << "the box comes again";
    QElapsedTimer writing;
    writing.start();
    while (inReports().isEmpty() && writing.elapsed() < 120000 && !windowsNamed(QStringLiteral("^Tolm$")).isEmpty())
        QTest::qWait(50);
    ASSERT_FALSE(inReports().isEmpty()) << "the workbook is written while the box shows";
    ASSERT_NO_FATAL_FAILURE(stopFromItsBox(QStringLiteral("^Tolm$"), "x11-long-tolm-workbook-progress-root.png"));
    writing.restart();
    while (!inReports().isEmpty() && writing.elapsed() < 60000) QTest::qWait(100);
    EXPECT_TRUE(inReports().isEmpty()) << "nothing half-written: " << inReports().join(u' ').toStdString();
    EXPECT_EQ(poleRows(table), before) << "the shared pole table is as it was";
    EXPECT_EQ(tolm.state(), QProcess::Running) << "Tolm stays for another try";
    QTest::qWait(500);

    run(Script().click(ok));
    ASSERT_FALSE(waitForWindow(QStringLiteral("^Tolm$"), 60).isEmpty()) << "the box comes again";
    // The box stays up until the workbook is in place and the shared table holds the build.
    ASSERT_TRUE(waitForWindowGone(QStringLiteral("^Tolm$"), 180)) << "the take-off ends";
    EXPECT_TRUE(QFileInfo::exists(workbook)) << "the workbook is in place the moment the box has gone";
    ASSERT_TRUE(tolm.waitForFinished(180000)) << "the take-off ends and Tolm with it";
    EXPECT_EQ(tolm.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(tolm.exitCode(), 0);
    const QStringList after = poleRows(table);
    QStringList numbers;
    for (int k = 1; k <= poles_; ++k) numbers << QStringLiteral("%1#").arg(k);
    EXPECT_TRUE(after == numbers) << "every pole taken off with its number, in order: " << after.size();
    EXPECT_TRUE(QFileInfo(workbook).size() > 0) << "the workbook is written";
    QFile note(opened);
    ASSERT_TRUE(note.open(QIODevice::ReadOnly)) << "the workbook is opened";
    EXPECT_EQ(QUrl::fromEncoded(note.readAll()).toLocalFile(), workbook);
    endTolm();
    EXPECT_EQ(FileBytes(drawing()), before_) << "the drawing is only read";
}

}  // namespace
