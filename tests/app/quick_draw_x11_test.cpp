// Invariant: with the X server's own mouse and keyboard (xdotool under Xvfb), a new user of
// the real main window draws a 10 kV line by quick drawing: a quick template chosen in the
// library panel, the pole type and JKLYJ-10/120 picked from the main-material pick lists, a
// route of 15 spans with two turns typed into "S)档距" and closed with its end pole, a branch
// of 5 spans from a pole of it, guy wires at the two angle poles, three poles marked "原有"
// and one span "拆除"; the drawing is saved, and the pole table program Tolm started from
// "杆表" lists the 21 poles with their spans while the material viewer Qivo started from
// "统计主要材料" lists the removed conductor as removed. Screenshots go to
// $ZARN_SCREENSHOT_DIR when it is set.
#include "editing/editing_state.h"
#include "library_window_fixture.h"
#include "viewer_run.h"
#include "x11_script.h"

#include "common/database.h"
#include "common/gbk.h"
#include "common/string_helpers.h"
#include "common/template_file.h"
#include "companions/viewer/viewer_window.h"

#include "window/in_canvas_text_box.h"
#include "window/pick_lists_panel.h"
#include "window/text_window.h"

#include <QByteArray>
#include <QDir>
#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QCursor>
#include <QProcess>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>

namespace {

using namespace viewer_run;

class QuickDrawUnderX11 : public LibraryWindowFixture {
protected:
    // The program builds its shipped databases when it starts; the guy wires read the
    // strands' codes from the material library.
    void SetUp() override {
        makeProgramFolder();
        ASSERT_NO_FATAL_FAILURE(seedProgramFolder());
        ASSERT_EQ(ensureDatabases(appDir_), QStringList());
        openWindow();
        newDrawing(QStringLiteral("村网改造.tz"));
    }
    QuickDrawPanelControls& q() { return form_->quickDraw; }
    QString home() const { return root_.filePath(QStringLiteral("home")); }

    // A canvas pixel, which no panel may cover.
    QPoint onCanvas(QPoint px) {
        const QPoint g = pic_->mapToGlobal(px);
        EXPECT_TRUE(QGuiApplication::primaryScreen()->geometry().contains(g)) << px.x() << "," << px.y();
        const QWidget* over = QApplication::widgetAt(g);
        EXPECT_EQ(over, pic_) << "a panel covers the canvas at " << px.x() << "," << px.y() << ": "
                              << (over ? over->metaObject()->className() + std::string(" ") +
                                             over->objectName().toStdString() + " in " +
                                             (over->window() ? over->window()->objectName().toStdString() : "")
                                       : std::string("nothing"));
        return g;
    }
    QPoint pixelOf(WorldPoint p) const { return zarn_->View.transform().toPixel(p); }
    void clickCanvas(QPoint px) {
        const QPoint g = onCanvas(px);
        x_.moveTo(g - QPoint(20, 10));
        x_.clickAt(g);
        x_.run();
    }
    void typeInto(QLineEdit* box, const QString& text) {
        x_.click(box);
        x_.key(QStringLiteral("ctrl+a"));
        x_.key(QStringLiteral("BackSpace"));
        x_.type(text);
        x_.run();
        ASSERT_EQ(box->text(), text);
    }
    // The row of a pick list whose model column reads `model`, clicked.
    void pickModel(QTableWidget* grid, const QString& model) {
        const QList<QTableWidgetItem*> found = grid->findItems(model, Qt::MatchExactly);
        ASSERT_FALSE(found.isEmpty()) << model.toStdString();
        grid->scrollToItem(found[0]);
        QApplication::processEvents();
        x_.clickAt(grid->viewport()->mapToGlobal(grid->visualItemRect(found[0]).center()));
        x_.run();
    }
    // The pole circles of the page (the first circle of each pole template), in page order.
    std::vector<ElementRecord> poleCircles() const {
        std::vector<ElementRecord> out;
        const ElementList& page = zarn_->Doc.PageElements;
        const int n = zarn_->Doc.PageCounts[0];
        for (int i = 1; i <= n; ++i) {
            if (page[i].Kind != ElementKind::TemplateHead || !page[i].Text.contains(QStringLiteral("杆"))) continue;
            for (int j = i + 1; j <= n && page[j].Kind != ElementKind::TemplateHead; ++j)
                if (page[j].Kind == ElementKind::Circle) {
                    out.push_back(page[j]);
                    break;
                }
        }
        return out;
    }
    int headsWith(const QString& word) const {
        int k = 0;
        const ElementList& page = zarn_->Doc.PageElements;
        for (int i = 1; i <= zarn_->Doc.PageCounts[0]; ++i)
            if (page[i].Kind == ElementKind::TemplateHead && page[i].Text.contains(word)) ++k;
        return k;
    }
    void shootAs(const char* name) { shoot(name); }
    // The mouse wheel turned towards the screen, where the pointer is.
    // Wheel notches under the pointer: button 4 turns it up (closer), 5 down.
    static void wheel(int notches, int button = 4) {
        QProcess p;
        p.start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("xdotool click --repeat %1 --delay 300 %2; sleep 0.4").arg(notches).arg(button)});
        while (p.state() != QProcess::NotRunning) {
            p.waitForFinished(20);
            QApplication::processEvents();
        }
        for (int i = 0; i < 20; ++i) QApplication::processEvents();
    }

    // In the library panel: the folder stepped to with the keys, the file clicked, 确定.
    void chooseLibraryFile(const QString& folder, const QString& name) {
        ASSERT_TRUE(panelShown(PanelId::Library));
        const int at = lib().Com1_1->findText(folder);
        ASSERT_GE(at, 0) << folder.toStdString();
        x_.click(lib().Com1_1);
        for (int i = lib().Com1_1->currentIndex(); i < at; ++i) x_.key(QStringLiteral("Down"));
        for (int i = lib().Com1_1->currentIndex(); i > at; --i) x_.key(QStringLiteral("Up"));
        x_.run();
        ASSERT_EQ(lib().Com1_1->currentText(), folder);
        const QList<QListWidgetItem*> file = lib().File2->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(file.size(), 1) << name.toStdString();
        x_.clickAt(lib().File2->viewport()->mapToGlobal(lib().File2->visualItemRect(file[0]).center()));
        x_.run();
        x_.press(lib().Command2[1]);   // 确定
    }
    // With the X server's mouse and keys: a route of 10 kV Z-12 poles and JKLYJ-10/70 typed
    // from `start` (a canvas pixel), placed and finished.
    void drawRouteWithX(QPoint start, const QString& route) {
        ASSERT_NO_FATAL_FAILURE(openQuickTemplate());
        pickModel(form_->pickLists().fa[0], QStringLiteral("10kV直线杆Z-12"));
        pickModel(form_->pickLists().fa[2], QStringLiteral("JKLYJ-10/70"));
        clickCanvas(start);
        ASSERT_NO_FATAL_FAILURE(typeInto(q().Combo3->lineEdit(), route));
        x_.press(q().Command4[1]);   // 放置
        x_.press(q().Command4[0]);   // H)完成
    }
    // "路由" with a quick template of "1.10kV线路", confirmed.
    void openQuickTemplate(const QString& name = QStringLiteral("10kV直线杆Z-12-JKLYJ-10／70.mx")) {
        x_.press(form_->srb1[std::size_t(ToolGroupId::QuickDraw)]);
        x_.press(form_->SRB3[1]);
        ASSERT_NO_FATAL_FAILURE(chooseLibraryFile(QStringLiteral("1.10kV线路"), name));
        ASSERT_TRUE(panelShown(PanelId::QuickDraw));
    }
    void fullWindow() {
        form_->move(0, 0);
        form_->resize(1360, 730);
        form_->activateWindow();
        QApplication::processEvents();
    }
    // The records of the page, 1..count.
    std::vector<ElementRecord> pageRecords() const {
        const ElementList& page = zarn_->Doc.PageElements;
        return {page.Items.begin() + 1, page.Items.begin() + 1 + zarn_->Doc.PageCounts[0]};
    }
    // The route wires (connecting lines) of the page, by page index.
    std::vector<int> wires() const {
        std::vector<int> out;
        const ElementList& page = zarn_->Doc.PageElements;
        for (int i = 1; i <= zarn_->Doc.PageCounts[0]; ++i)
            if (page[i].Kind == ElementKind::Line && page[i].Role == ElementRole::ConnectingLine) out.push_back(i);
        return out;
    }

    XScript x_;
};

TEST_F(QuickDrawUnderX11, RouteBranchGuyWiresAndStatusReachThePoleTableAndTheMaterialList) {
    REQUIRE_X11_SCRIPT();
    // The whole window on the 1366 x 768 screen.
    form_->move(0, 0);
    form_->resize(1360, 730);
    form_->activateWindow();
    QApplication::processEvents();
    ASSERT_LE(form_->frameGeometry().bottom(), 768) << "the window fits a 1366 x 768 screen";
    // 缩小 once: a placed run is centred on its end, and the whole route must stay on the
    // canvas beside the panel column to branch from its fourth pole.
    x_.press(form_->Canvas->Command19[1]);

    // "路由": the quick templates of "1.10kV线路" (Up from "2.常用" in the folder box).
    ASSERT_NO_FATAL_FAILURE(openQuickTemplate());
    ASSERT_TRUE(panelShown(PanelId::QuickDraw));
    ASSERT_TRUE(form_->pickLists().Picture3->isVisible()) << "the pick lists come up with the panel";

    // The pole type from "10kV杆塔", the conductor from "10kV缆线".
    pickModel(form_->pickLists().fa[0], QStringLiteral("10kV直线杆Z-12"));
    EXPECT_EQ(q().Combo15->currentText(), QStringLiteral("10kV直线杆Z-12"));
    ASSERT_EQ(form_->pickLists().SSTAB1->currentIndex(), 2) << "the pick moves on to the 10 kV lines";
    pickModel(form_->pickLists().fa[2], QStringLiteral("JKLYJ-10/120"));
    EXPECT_EQ(q().Combo4->currentText(), QStringLiteral("JKLYJ-10/120"));
    EXPECT_FALSE(form_->pickLists().Picture3->isVisible());
    EXPECT_EQ(headsWith(QStringLiteral("JKLYJ-10/120")), 0) << "nothing is drawn yet";
    shootAs("quick-x11-01-panel.png");

    // The start, then 15 spans with two turns typed and placed, closed with the end pole.
    clickCanvas({140, 420});
    ASSERT_EQ(ed().DragPhase, 1);
    ASSERT_NO_FATAL_FAILURE(typeInto(q().Combo3->lineEdit(), QStringLiteral("40*6,40*5[30,40*4[0")));
    x_.press(q().Command4[1]);   // 放置
    ASSERT_EQ(poleCircles().size(), 15u) << prompts_.texts().join(u'|').toStdString();
    x_.press(q().Command4[0]);   // H)完成
    ASSERT_EQ(poleCircles().size(), 16u);
    shootAs("quick-x11-02-route.png");

    // A branch of 5 spans from the fourth pole.
    const std::vector<ElementRecord> main = poleCircles();
    clickCanvas(pixelOf(main[3].Points[0]));
    ASSERT_EQ(ed().DragPhase, 1);
    ASSERT_NO_FATAL_FAILURE(typeInto(q().Combo3->lineEdit(), QStringLiteral("30*5[-90")));
    x_.press(q().Command4[1]);
    x_.press(q().Command4[0]);
    const std::vector<ElementRecord> poles = poleCircles();
    ASSERT_EQ(poles.size(), 21u);

    for (const ElementRecord& c : poles)
        ASSERT_TRUE(pic_->rect().contains(pixelOf(c.Points[0]))) << "the whole line is in view";
    // "拉线" at the two angle poles (the 7th and the 12th), dragged away from the line.
    const int before = doc().PageCounts[0];
    x_.press(form_->SRB3[3]);
    ASSERT_TRUE(panelShown(PanelId::GuyWire));
    const QLabel* guyCaption = form_->panel(PanelId::GuyWire)->findChild<QLabel*>(QStringLiteral("caption"));
    ASSERT_TRUE(guyCaption);
    EXPECT_EQ(guyCaption->text(), QStringLiteral("拉线"));
    EXPECT_EQ(form_->Label5[2]->text(), QStringLiteral("按住杆塔拖向拉线方向放置拉线"));
    for (int k : {6, 11}) {
        const QPoint at = pixelOf(poles[std::size_t(k)].Points[0]);
        x_.drag(onCanvas(at), onCanvas(at + QPoint(-40, -40)));
        x_.run();
    }
    EXPECT_EQ(headsWith(QStringLiteral("拉线")), 2) << prompts_.texts().join(u'|').toStdString();
    EXPECT_GT(doc().PageCounts[0], before);

    // "放置": the road crossing of "9.其它" on the middle of the span 13#~14#, where the
    // library panel leaves the canvas free.
    x_.press(form_->SRB3[5]);
    ASSERT_NO_FATAL_FAILURE(chooseLibraryFile(QStringLiteral("9.其它"), QStringLiteral("导线跨越公路.mx")));
    shootAs("quick-x11-03a-crossing-chosen.png");
    clickCanvas((pixelOf(poles[12].Points[0]) + pixelOf(poles[13].Points[0])) / 2);
    ASSERT_EQ(headsWith(QStringLiteral("导线跨越公路")), 1) << prompts_.texts().join(u'|').toStdString();

    // "状态": three poles existing ("原有" is chosen first), one span removed.
    x_.press(form_->SRB3[9]);
    EXPECT_EQ(guyCaption->text(), QStringLiteral("状态")) << "the shared panel names the sub-tool it serves";
    QComboBox* status = form_->findChild<QComboBox*>(QStringLiteral("Combo18"));
    ASSERT_EQ(status->currentText(), QStringLiteral("原有"));
    // On the circle's rim below the wire, which passes through its centre.
    // The poles are small at this scale: the wheel brings them closer first, and the click
    // goes on a circle's rim below the wire, which passes through its centre.
    x_.moveTo(onCanvas(pixelOf(poles[1].Points[0])));
    x_.run();
    wheel(4);
    for (int k : {0, 1, 2})
        clickCanvas(pixelOf(WorldPoint{poles[std::size_t(k)].Points[0].X, poles[std::size_t(k)].Points[2].Y}));
    x_.click(status);   // its list opens on "原有"
    x_.key(QStringLiteral("Up"));
    x_.key(QStringLiteral("Return"));
    x_.run();
    ASSERT_EQ(status->currentText(), QStringLiteral("拆除"));
    // The wheel turned back over the same pole brings the rest of the route back.
    x_.moveTo(onCanvas(pixelOf(poles[1].Points[0])));
    x_.run();
    wheel(4, 5);
    const QPoint a = pixelOf(poles[13].Points[0]), b = pixelOf(poles[14].Points[0]);
    clickCanvas((a + b) / 2);
    shootAs("quick-x11-03-status.png");

    // 量 → 概况 in a free part of the sheet, 是 to its question: the crossing learns its span.
    x_.press(form_->srb1[std::size_t(ToolGroupId::Quantities)]);
    x_.press(form_->SRB3[0]);
    prompts_.answers.push_back(Answer::Yes);
    clickCanvas({600, 120});
    EXPECT_TRUE(prompts_.texts().contains(QStringLiteral("确认更新工程概况吗?"))) << prompts_.texts().join(u'|').toStdString();

    // 保存, then "杆表" saves again and starts Tolm, "统计主要材料" starts Qivo.
    x_.press(form_->SCM1[2]);
    const ElementList saved = readDrawing(zarn_->Files.FileToOpen);
    ASSERT_EQ(saved.Count, doc().PageCounts[0]);
    int existing = 0, removed = 0;
    for (int i = 1; i <= saved.Count; ++i) {
        if (saved[i].Kind != ElementKind::TemplateHead) continue;
        const QString mainQuantity = saved[i].Text.section(u',', 4, 4);
        existing += mainQuantity.startsWith(u'Y');
        removed += mainQuantity.contains(u'C');
    }
    EXPECT_EQ(existing, 3) << "three poles existing";
    EXPECT_GE(removed, 1) << "the removed span's conductor";
    int crossings = 0;
    for (int i = 1; i <= saved.Count; ++i)
        if (saved[i].Kind == ElementKind::TemplateHead && saved[i].Text.startsWith(QStringLiteral("导线跨越公路"))) {
            ++crossings;
            EXPECT_EQ(saved[i].Text.section(u',', 2, 2), QStringLiteral("13#~14#")) << saved[i].Text.toStdString();
        }
    EXPECT_EQ(crossings, 1);

    QString errors;
    int exitCode = -2;
    form_->StartProcess = [&](const QString& program, const QStringList& args) {
        exitCode = runViewer(program, args, appDir_, home(), &errors);
        return true;
    };
    for (const char* program : {"Tolm", "Qivo"}) {
        const QString built = builtProgram(QString::fromLatin1(program));
        ASSERT_FALSE(built.isEmpty()) << "build the " << program << " target";
        ASSERT_TRUE(QFile::link(built, path(program)));
    }
    // The save went back to the select tool: "快" again, then "杆表".
    x_.press(form_->srb1[std::size_t(ToolGroupId::QuickDraw)]);
    x_.press(form_->SRB3[7]);
    ASSERT_EQ(exitCode, 0) << errors.toStdString() << prompts_.texts().join(u'|').toStdString();
    const QJsonArray poleSheets = readWorkbook(home() + QStringLiteral("/Documents/20KV工程报表/村网改造_杆塔明细.xlsx"));
    ASSERT_EQ(poleSheets.size(), 1);
    const QJsonObject cells = poleSheets[0].toObject()[QStringLiteral("cells")].toObject();
    const auto value = [&](QChar column, int row) {
        return cells[QStringLiteral("%1%2").arg(column).arg(row)].toObject()[QStringLiteral("value")].toVariant();
    };
    int poleRows = 0, row = 6;
    double spans = 0;
    for (; row < 400 && value(u'A', row).toString() != QStringLiteral("合计"); ++row) {
        const QString spec = value(u'C', row).toString();
        if (!spec.isEmpty() && spec != QStringLiteral("分支")) ++poleRows;
        spans += value(u'E', row).toDouble();
    }
    EXPECT_EQ(poleRows, 21);
    // Numbered as counted by hand: the main line 1#..16#, the branch from 4# on 17#..21#.
    QStringList numbers, expected;
    int row13 = 0;
    for (int r = 6; r < row; ++r) {
        const QString spec = value(u'C', r).toString();
        if (spec.isEmpty() || spec == QStringLiteral("分支")) continue;
        numbers << value(u'A', r).toString();
        if (numbers.back() == QStringLiteral("13#")) row13 = r;
    }
    for (int k = 1; k <= 21; ++k) expected << QStringLiteral("%1#").arg(k);
    EXPECT_EQ(numbers, expected) << numbers.join(u' ').toStdString();
    // The road crossing in the span after 13#, and nowhere else.
    QStringList roadCells;
    for (auto c = cells.begin(); c != cells.end(); ++c)
        if (c.value().toObject()[QStringLiteral("value")].toString().contains(QStringLiteral("公路"))) roadCells << c.key();
    EXPECT_EQ(roadCells, QStringList{QStringLiteral("G%1").arg(row13 + 1)});
    EXPECT_NEAR(value(u'E', row).toDouble(), 15 * 40 + 5 * 30, 1e-6) << "the spans' total";

    exitCode = -2;
    x_.press(form_->SCM3[5]);
    ASSERT_EQ(exitCode, 0) << errors.toStdString();
    const QJsonArray materialSheets = readWorkbook(home() + QStringLiteral("/Documents/20KV工程报表/村网改造.xlsx"));
    int removedRows = 0;
    for (const QJsonValue& sheet : materialSheets)
        for (const QJsonValue& c : sheet.toObject()[QStringLiteral("cells")].toObject())
            removedRows += c.toObject()[QStringLiteral("value")].toString() == QStringLiteral("拆除");
    EXPECT_GE(removedRows, 1) << "the removed conductor is listed as removed";

    // The companions' windows on the same drawing, for the eye.
    if (qgetenv("ZARN_SCREENSHOT_DIR").isEmpty()) return;
    const QString dir = QString::fromLocal8Bit(qgetenv("ZARN_SCREENSHOT_DIR"));
    ShownViewer viewer(appDir_, zarn_->Files.FileToOpen, {1000, 600});
    ASSERT_TRUE(viewer.shown) << viewer.ui.texts().join(u'|').toStdString();
    viewer.window.grab().save(dir + QStringLiteral("/quick-x11-04-qivo.png"));
    viewer.window.hide();
    // Tolm as the user sees it, started on the saved drawing in the same X server.
    QProcess tolm;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ZARN_HOME"), appDir_);
    env.insert(QStringLiteral("HOME"), home());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home() + QStringLiteral("/config"));
    env.insert(QStringLiteral("ZARN_CONFIG_DIR"), home() + QStringLiteral("/config"));
    tolm.setProcessEnvironment(env);
    tolm.start(path("Tolm"), {zarn_->Files.FileToOpen});
    for (int i = 0; i < 40 && XScript::query({QStringLiteral("search"), QStringLiteral("--name"), QStringLiteral("生成杆塔明细")}).isEmpty(); ++i)
        QTest::qWait(100);
    QTest::qWait(500);
    QProcess::execute(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), dir + QStringLiteral("/quick-x11-05-tolm-root.png")});
    tolm.kill();
    tolm.waitForFinished();
}

// The crossing of two lines taken back with Ctrl+Z pressed as a real chord (the Ctrl press
// reaches the window before the Z): the saved file is again the one from before.
TEST_F(QuickDrawUnderX11, ACrossingIsTakenBackByTheCtrlZChord) {
    REQUIRE_X11_SCRIPT();
    form_->move(0, 0);
    form_->resize(1360, 730);
    form_->activateWindow();
    QApplication::processEvents();
    putLooseLine({500, 350}, {900, 350});
    putLooseLine({700, 200}, {700, 500});
    form_->redrawPage();
    x_.press(form_->SCM1[2]);   // 保存
    const ElementList before = readDrawing(zarn_->Files.FileToOpen);
    ASSERT_EQ(before.Count, 2);

    x_.press(form_->srb1[std::size_t(ToolGroupId::QuickDraw)]);
    x_.press(form_->SRB3[10]);
    clickCanvas({600, 350});   // the line to cut
    clickCanvas({700, 250});   // the line it crosses
    ASSERT_EQ(doc().PageCounts[0], 4) << prompts_.texts().join(u'|').toStdString();
    shootAs("quick-x11-06-crossing.png");
    x_.key(QStringLiteral("ctrl+z"));
    x_.run();
    EXPECT_EQ(doc().PageCounts[0], 2) << "Ctrl+Z takes the crossing back";
    shootAs("quick-x11-07-undone.png");

    x_.press(form_->SCM1[2]);
    const ElementList after = readDrawing(zarn_->Files.FileToOpen);
    ASSERT_EQ(after.Count, before.Count);
    for (int i = 1; i <= after.Count; ++i) EXPECT_TRUE(after[i] == before[i]) << "record " << i;
}

// "状态" with the X server's mouse and keys: the drawing saved while the red marks are up
// holds the records without them; a status click, 存, then the real Ctrl+Z chord takes the
// click back, and the next save gives the bytes of the route as drawn.
TEST_F(QuickDrawUnderX11, StatusMarksStayOutOfTheFileAndCtrlZTakesBackAClickAfterASave) {
    REQUIRE_X11_SCRIPT();
    form_->move(0, 0);
    form_->resize(1360, 730);
    form_->activateWindow();
    QApplication::processEvents();
    ASSERT_NO_FATAL_FAILURE(drawRoute());
    x_.press(form_->SCM1[2]);   // 保存
    const ElementList drawn = readDrawing(zarn_->Files.FileToOpen);
    const QByteArray drawnBytes = savedBytes();
    ASSERT_EQ(drawn.Count, doc().PageCounts[0]);

    x_.press(form_->srb1[std::size_t(ToolGroupId::QuickDraw)]);
    x_.press(form_->SRB3[9]);
    ASSERT_GT(markedPixels(), 0) << "the templates show red";
    shootAs("quick-x11-08-status-marks.png");
    x_.press(form_->SCM1[2]);
    EXPECT_EQ(savedBytes(), drawnBytes) << "saved with the marks up";

    x_.press(form_->srb1[std::size_t(ToolGroupId::QuickDraw)]);
    x_.press(form_->SRB3[9]);
    QComboBox* status = form_->findChild<QComboBox*>(QStringLiteral("Combo18"));
    ASSERT_EQ(status->currentText(), QStringLiteral("原有"));
    clickCanvas(spanMiddle(0));
    x_.press(form_->SCM1[2]);
    const ElementList clicked = readDrawing(zarn_->Files.FileToOpen);
    bool changed = clicked.Count != drawn.Count;
    for (int i = 1; i <= drawn.Count && !changed; ++i) changed = !(clicked[i] == drawn[i]);
    ASSERT_TRUE(changed) << "the click marked the span existing";

    x_.key(QStringLiteral("ctrl+z"));
    x_.run();
    shootAs("quick-x11-09-status-undone.png");
    x_.press(form_->SCM1[2]);
    const ElementList after = readDrawing(zarn_->Files.FileToOpen);
    ASSERT_EQ(after.Count, drawn.Count);
    for (int i = 1; i <= after.Count; ++i) EXPECT_TRUE(after[i] == drawn[i]) << "record " << i;
    EXPECT_EQ(savedBytes(), drawnBytes);
}

// "档距" with the X server's mouse and keys: a click on the ink of a span text opens the
// editor on it, the typed length and Enter replace it, and the saved file holds the new span.
TEST_F(QuickDrawUnderX11, TheSpanToolRewritesAClickedSpanText) {
    REQUIRE_X11_SCRIPT();
    fullWindow();
    ASSERT_NO_FATAL_FAILURE(openQuickTemplate(QStringLiteral("10kV直线杆Z-12-JKLYJ-10／120.mx")));
    pickModel(form_->pickLists().fa[0], QStringLiteral("10kV直线杆Z-12"));
    pickModel(form_->pickLists().fa[2], QStringLiteral("JKLYJ-10/120"));
    ASSERT_FALSE(form_->pickLists().Picture3->isVisible());
    clickCanvas({300, 420});
    ASSERT_NO_FATAL_FAILURE(typeInto(q().Combo3->lineEdit(), QStringLiteral("50*3")));
    x_.press(q().Command4[1]);   // 放置
    x_.press(q().Command4[0]);   // H)完成
    x_.press(form_->SCM1[2]);    // 保存
    const ElementList drawn = readDrawing(zarn_->Files.FileToOpen);
    int span = 0;
    for (int i = 1; i <= drawn.Count && span == 0; ++i)
        if (drawn[i].Kind == ElementKind::Text && drawn[i].Role == ElementRole::Span) span = i;
    ASSERT_GT(span, 0) << "the route has span texts";

    x_.press(form_->srb1[std::size_t(ToolGroupId::QuickDraw)]);
    x_.press(form_->SRB3[11]);
    // The ink of the span text nearest its middle, as the canvas shows it.
    const BoxRect b = drawn[span].Box;
    const QRect box = QRect(pixelOf({b.Left, b.Top}), pixelOf({b.Right, b.Bottom})).normalized();
    const QImage shown = pic_->grab().toImage();
    QPoint ink(-1, -1);
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            if (shown.rect().contains(x, y) && (shown.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF &&
                (ink.x() < 0 || (QPoint(x, y) - box.center()).manhattanLength() < (ink - box.center()).manhattanLength()))
                ink = QPoint(x, y);
    ASSERT_GE(ink.x(), 0) << "the span text shows";
    clickCanvas(ink);
    ASSERT_TRUE(form_->textPanels.Text2 && form_->textPanels.Text2->isVisible()) << "a click on the span text opens the editor";
    shootAs("quick-x11-08-span-editor.png");
    x_.type(QStringLiteral("65"));
    x_.key(QStringLiteral("Return"));
    x_.run();
    shootAs("quick-x11-09-span-next.png");
    EXPECT_TRUE(form_->textPanels.Text2->isVisible()) << "Enter walks on to the next span";

    x_.press(form_->SCM1[2]);
    const ElementList saved = readDrawing(zarn_->Files.FileToOpen);
    ASSERT_EQ(saved.Count, drawn.Count);
    EXPECT_EQ(saved[span].Text, QStringLiteral("65"));
    for (int i = 1; i <= saved.Count; ++i)
        if (i != span) {
            EXPECT_TRUE(saved[i] == drawn[i]) << "record " << i << " is untouched";
        }
}

// A route typed into "S)档距" is placed as typed, never completed from a longer logged
// route; Ctrl+Z of a placement puts the pen, the pole counter and the route entries back,
// so that placing again gives the very same records; the pick lists mark the row picked,
// say the change in the message line and open again on the pole tab; the route log
// "ZARN.TXT" gets each route once.
TEST_F(QuickDrawUnderX11, TypedRoutesArePlacedAsTypedAndCtrlZPutsThePenAndTheNumbersBack) {
    REQUIRE_X11_SCRIPT();
    fullWindow();
    ASSERT_NO_FATAL_FAILURE(openQuickTemplate());
    ASSERT_TRUE(form_->pickLists().Picture3->isVisible());
    EXPECT_EQ(form_->pickLists().SSTAB1->currentIndex(), 0) << "the lists open on the 10 kV poles";
    pickModel(form_->pickLists().fa[0], QStringLiteral("10kV直线杆Z-15"));
    const QList<QTableWidgetItem*> picked = form_->pickLists().fa[0]->findItems(QStringLiteral("10kV直线杆Z-15"), Qt::MatchExactly);
    ASSERT_FALSE(picked.isEmpty());
    EXPECT_EQ(form_->pickLists().fa[0]->item(picked[0]->row(), 4)->text(), QStringLiteral("1")) << "the picked row is marked";
    EXPECT_EQ(picked[0]->background().color(), QColor(255, 0, 0));
    EXPECT_EQ(form_->Label22->text(), QStringLiteral("杆型已改为 10kV直线杆Z-15"));
    ASSERT_EQ(form_->pickLists().SSTAB1->currentIndex(), 2);
    pickModel(form_->pickLists().fa[2], QStringLiteral("JKLYJ-10/70"));
    EXPECT_FALSE(form_->pickLists().Picture3->isVisible());
    // "J)再选" and 确定 again: the lists come back on the pole tab, not where they were left.
    x_.press(q().Command4[3]);
    x_.press(lib().Command2[1]);
    ASSERT_TRUE(form_->pickLists().Picture3->isVisible());
    EXPECT_EQ(form_->pickLists().SSTAB1->currentIndex(), 0) << "the lists open again on the 10 kV poles";
    pickModel(form_->pickLists().fa[0], QStringLiteral("10kV直线杆Z-15"));
    pickModel(form_->pickLists().fa[2], QStringLiteral("JKLYJ-10/70"));
    ASSERT_FALSE(form_->pickLists().Picture3->isVisible());

    // The first route, 8 spans, logged when it is finished.
    clickCanvas({150, 480});
    const QString longer = QStringLiteral("40*3,50[90,60*2,30*2");
    ASSERT_NO_FATAL_FAILURE(typeInto(q().Combo3->lineEdit(), longer));
    x_.press(q().Command4[1]);   // 放置
    x_.press(q().Command4[0]);   // H)完成
    ASSERT_EQ(poleCircles().size(), 9u);
    shootAs("quick-x11-10-first-route.png");

    // The second route is the first one's beginning: what is typed stays what is placed.
    clickCanvas({700, 300});   // above the quick-drawing panel at the canvas bottom
    const WorldPoint start = ed().track(TrackSlot::QuickPen);
    const QString typed = QStringLiteral("40*3,50[90,60*2");
    ASSERT_NO_FATAL_FAILURE(typeInto(q().Combo3->lineEdit(), typed));
    x_.press(q().Command4[1]);
    ASSERT_EQ(poleCircles().size(), 9u + 6u) << "6 spans, not the 8 of the logged route";
    const std::vector<ElementRecord> placed = pageRecords();
    const int counter = editing_->groups().quickDraw.route.QuickDrawSteps;
    shootAs("quick-x11-11-second-route.png");

    // Ctrl+Z on the canvas, where 放置 left the focus.
    ASSERT_TRUE(pic_->hasFocus());
    x_.key(QStringLiteral("ctrl+z"));
    x_.run();
    ASSERT_EQ(poleCircles().size(), 9u) << "Ctrl+Z takes the placement back";
    EXPECT_EQ(ed().track(TrackSlot::QuickPen), start) << "the pen is back at the route's start";
    EXPECT_EQ(editing_->groups().quickDraw.route.QuickDrawSteps, counter - 6) << "the pole numbers are free again";
    shootAs("quick-x11-11-undone.png");

    x_.press(q().Command4[1]);   // 放置 again
    const std::vector<ElementRecord> again = pageRecords();
    ASSERT_EQ(again.size(), placed.size());
    for (std::size_t i = 0; i < again.size(); ++i)
        EXPECT_TRUE(again[i] == placed[i]) << "record " << i + 1 << ": " << again[i].Text.toStdString() << " vs "
                                           << placed[i].Text.toStdString();
    x_.press(q().Command4[0]);   // H)完成

    // 保存 writes the routes logged, each once.
    x_.press(form_->SCM1[2]);
    QFile logFile(path("ZARN.TXT"));
    ASSERT_TRUE(logFile.open(QIODevice::ReadOnly)) << "the route log is written";
    const QString log = fromGbk(logFile.readAll());
    EXPECT_EQ(log.count(longer + QStringLiteral("...(1).")), 1) << log.toStdString();
    EXPECT_EQ(log.count(typed + QStringLiteral("...(2).")), 1) << log.toStdString();
    EXPECT_EQ(log.count(typed), 2) << "the undone placement is not in the log: " << log.toStdString();
}

// A click on the picture at the end of "A)比例" shows the route log the save wrote, in the
// program's text window, and leaves the panel where it stands.
TEST_F(QuickDrawUnderX11, ThePictureOfTheQuickDrawingPanelShowsTheRouteLog) {
    REQUIRE_X11_SCRIPT();
    fullWindow();
    const QString route = QStringLiteral("50*2,40");
    ASSERT_NO_FATAL_FAILURE(drawRouteWithX({400, 420}, route));
    x_.press(form_->SCM1[2]);    // 保存
    ASSERT_TRUE(form_->findChildren<GbkTextWindow*>().isEmpty());

    FloatingPanel* panel = form_->panel(PanelId::QuickDraw);
    const QPoint panelAt = panel->pos();
    ASSERT_NO_FATAL_FAILURE(x_.press(q().Picture1));
    const QList<GbkTextWindow*> opened = form_->findChildren<GbkTextWindow*>();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened[0]->isVisible());
    EXPECT_EQ(opened[0]->windowTitle(), QStringLiteral("ZARN.TXT - 记事本"));
    EXPECT_TRUE(opened[0]->text().startsWith(route + QStringLiteral("[0...(1)."))) << opened[0]->text().toStdString();
    EXPECT_EQ(panel->pos(), panelAt) << "the click is the picture's, not the panel's";
    EXPECT_TRUE(panel->isVisible());
    shootAs("quick-x11-20-route-log.png");
}

// A click on a pole's centre takes the pole, not the wire drawn through it: a branch started
// there places no second pole, and 拉线 and 状态 take the pole by a click inside its circle.
// 交叉 cuts a route's wire inside its line group.
TEST_F(QuickDrawUnderX11, APoleCentreIsThePoleAndACrossingCutsARouteWire) {
    REQUIRE_X11_SCRIPT();
    fullWindow();
    ASSERT_NO_FATAL_FAILURE(drawRouteWithX({250, 300}, QStringLiteral("60*4")));
    const std::vector<ElementRecord> main = poleCircles();
    ASSERT_EQ(main.size(), 5u);

    // The branch from the centre of the third pole, where the two wires meet.
    clickCanvas(pixelOf(main[2].Points[0]));
    ASSERT_EQ(ed().DragPhase, 1);
    EXPECT_EQ(ed().track(TrackSlot::QuickPen), main[2].Points[0]) << "the route leaves the pole";
    ASSERT_NO_FATAL_FAILURE(typeInto(q().Combo3->lineEdit(), QStringLiteral("40*2[-90")));
    x_.press(q().Command4[1]);
    x_.press(q().Command4[0]);
    const std::vector<ElementRecord> poles = poleCircles();
    ASSERT_EQ(poles.size(), 7u) << "two new poles, none on the third";
    int onThird = 0;
    for (const ElementRecord& c : poles) onThird += c.Points[0] == main[2].Points[0];
    EXPECT_EQ(onThird, 1);
    shootAs("quick-x11-12-branch.png");

    // 拉线 from the second pole's centre.
    x_.press(form_->SRB3[3]);
    const QPoint second = pixelOf(main[1].Points[0]);
    x_.drag(onCanvas(second), onCanvas(second + QPoint(-40, -40)));
    x_.run();
    EXPECT_EQ(headsWith(QStringLiteral("拉线")), 1) << prompts_.texts().join(u'|').toStdString();

    // 状态 "原有" by a click on the fourth pole's centre.
    x_.press(form_->SRB3[9]);
    QComboBox* status = form_->findChild<QComboBox*>(QStringLiteral("Combo18"));
    ASSERT_EQ(status->currentText(), QStringLiteral("原有"));
    clickCanvas(pixelOf(main[3].Points[0]));
    int existing = 0;
    const ElementList& page = doc().PageElements;
    for (int i = 1; i <= doc().PageCounts[0]; ++i)
        if (page[i].Kind == ElementKind::TemplateHead && page[i].Text.section(u',', 4, 4).startsWith(u'Y')) ++existing;
    EXPECT_EQ(existing, 1) << "the pole clicked is existing";

    // 交叉: the first span's wire, then a road line across it.
    const ElementRecord span1 = page[wires().front()];
    const QPoint a = pixelOf(span1.Points[1]), b = pixelOf(span1.Points[2]);
    const QPoint across = a + (b - a) / 4;
    putLooseLine(across + QPoint(0, -60), across + QPoint(0, 60));
    form_->redrawPage();
    const int before = doc().PageCounts[0];
    const int wire = wires().front();
    int head = wire - 1;
    while (head > 0 && page[head].Kind != ElementKind::TemplateHead) --head;
    const int members = page[head].LineStyle;
    x_.press(form_->SRB3[10]);
    clickCanvas(across + QPoint(0, 0) + (b - a) / 8);
    clickCanvas(across + QPoint(0, 40));
    EXPECT_FALSE(prompts_.texts().contains(QStringLiteral("选择的不是直线!")));
    ASSERT_EQ(doc().PageCounts[0], before + 2) << prompts_.texts().join(u'|').toStdString();
    EXPECT_EQ(doc().PageElements[head].LineStyle, members + 2) << "the pieces and the hop stay in the line group";
    EXPECT_EQ(doc().PageElements[wire + 2].Kind, ElementKind::Arc);
    EXPECT_EQ(doc().PageElements[wire + 2].GroupNo, span1.GroupNo);
    shootAs("quick-x11-13-crossing.png");
}

// The arrow keys on the canvas set "C)角度" while the quick-drawing panel is up, and leave
// the pointer where it is; the typed route then runs the way the last arrow set, as the
// saved drawing shows.
TEST_F(QuickDrawUnderX11, ArrowKeysOnTheCanvasSetTheAngleTheRouteTakes) {
    REQUIRE_X11_SCRIPT();
    fullWindow();
    ASSERT_NO_FATAL_FAILURE(openQuickTemplate());
    pickModel(form_->pickLists().fa[0], QStringLiteral("10kV直线杆Z-12"));
    pickModel(form_->pickLists().fa[2], QStringLiteral("JKLYJ-10/70"));
    clickCanvas({400, 420});
    ASSERT_EQ(ed().DragPhase, 1);
    ASSERT_TRUE(pic_->hasFocus());
    const QPoint pointer = QCursor::pos();
    const std::pair<const char*, const char*> arrows[] = {{"Left", "180"}, {"Down", "-90"}, {"Right", "0"}, {"Up", "90"}};
    for (const auto& [key, angle] : arrows) {
        x_.key(QString::fromLatin1(key));
        x_.run();
        EXPECT_EQ(q().Text6_2->text(), QString::fromLatin1(angle)) << key;
    }
    EXPECT_EQ(QCursor::pos(), pointer) << "the arrows do not move the pointer while the panel is up";
    shootAs("quick-x11-14-arrow-angle.png");

    ASSERT_NO_FATAL_FAILURE(typeInto(q().Combo3->lineEdit(), QStringLiteral("60*2")));
    x_.press(q().Command4[1]);   // 放置
    x_.press(q().Command4[0]);   // H)完成
    x_.press(form_->SCM1[2]);    // 保存
    const ElementList saved = readDrawing(zarn_->Files.FileToOpen);
    std::vector<WorldPoint> centres;
    for (int i = 1; i <= saved.Count; ++i) {
        if (saved[i].Kind != ElementKind::TemplateHead || !saved[i].Text.contains(QStringLiteral("杆"))) continue;
        for (int j = i + 1; j <= saved.Count && saved[j].Kind != ElementKind::TemplateHead; ++j)
            if (saved[j].Kind == ElementKind::Circle) {
                centres.push_back(saved[j].Points[0]);
                break;
            }
    }
    ASSERT_EQ(centres.size(), 3u);
    for (std::size_t k = 1; k < centres.size(); ++k) {
        EXPECT_NEAR(centres[k].X, centres[0].X, 2) << "pole " << k << " stands straight above the start";
        EXPECT_GT(centres[k].Y, centres[k - 1].Y) << "pole " << k << " is further up";
    }
}

// Letters typed into "A)比例", "S)档距" and "C)角度" are not text: the panel's hot letters
// give their command and move the keys to the box they name, the others are dropped.
TEST_F(QuickDrawUnderX11, LettersInTheNumberBoxesAreHotKeysOrDropped) {
    REQUIRE_X11_SCRIPT();
    fullWindow();
    ASSERT_NO_FATAL_FAILURE(openQuickTemplate());
    pickModel(form_->pickLists().fa[0], QStringLiteral("10kV直线杆Z-12"));
    pickModel(form_->pickLists().fa[2], QStringLiteral("JKLYJ-10/70"));
    ASSERT_EQ(ed().SubTool, 1);
    x_.click(form_->Text6_0);
    x_.key(QStringLiteral("ctrl+a"));
    x_.key(QStringLiteral("BackSpace"));
    x_.type(QStringLiteral("x5s7"));
    x_.run();
    EXPECT_EQ(form_->Text6_0->text(), QStringLiteral("5")) << "x is dropped, s leaves the box";
    EXPECT_TRUE(q().Combo3->hasFocus()) << "s gives the keys to S)档距";
    EXPECT_TRUE(q().Combo3->currentText().endsWith(u'7')) << q().Combo3->currentText().toStdString();
    shootAs("quick-x11-15-hot-letters.png");

    // Each box's letter from another box, and a toggle that leaves the box's text alone.
    struct Step {
        const char* letter;
        QWidget* focused;
    };
    const Step steps[] = {{"c", q().Text6_2}, {"a", form_->Text6_0}, {"s", q().Combo3}, {"c", q().Text6_2}};
    for (const Step& st : steps) {
        x_.type(QString::fromLatin1(st.letter));
        x_.run();
        EXPECT_TRUE(st.focused->hasFocus()) << st.letter << " focuses " << st.focused->objectName().toStdString();
    }
    const QString angle = q().Text6_2->text();
    const bool marked = q().Check4[0]->isChecked();
    x_.type(QStringLiteral("ez"));
    x_.run();
    EXPECT_NE(q().Check4[0]->isChecked(), marked) << "e toggles E)标记分叉";
    EXPECT_EQ(q().Text6_2->text(), angle) << "neither letter is typed into C)角度";
    EXPECT_EQ(form_->Text6_0->text(), QStringLiteral("5"));
}

// The pick lists with the X server's wheel, scroll bar and pointer: the wheel over a list
// and the pole list's scroll-bar arrows move ten rows, the pointer leaving a list by its
// left edge turns to the next tab shown, and a line-type box entered opens the lists on
// the line tab.
TEST_F(QuickDrawUnderX11, PickListsScrollByTenTurnAtTheLeftEdgeAndOpenForATypeBox) {
    REQUIRE_X11_SCRIPT();
    fullWindow();
    // More 10 kV poles than the list shows at once.
    QFile list(path("图标/主材.txt"));
    ASSERT_TRUE(list.open(QIODevice::Append));
    for (int k = 1; k <= 60; ++k)
        list.write(toGbk(QStringLiteral("\"杆塔\",\"10kV\",\"Φ190×12m\",\"10kV测试杆T-%1\",0\r\n").arg(k)));
    list.close();
    form_->pickLists().loadFromFile();
    ASSERT_NO_FATAL_FAILURE(openQuickTemplate());
    ASSERT_TRUE(form_->pickLists().Picture3->isVisible());
    ASSERT_EQ(form_->pickLists().SSTAB1->currentIndex(), 0);
    QTableWidget* poles = form_->pickLists().fa[0];
    QScrollBar* bar = poles->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 30) << poles->rowCount();
    ASSERT_EQ(bar->value(), 0);

    x_.moveTo(poles->viewport()->mapToGlobal(poles->viewport()->rect().center()));
    x_.run();
    wheel(1, 5);   // towards the user
    EXPECT_EQ(bar->value(), 10) << "the wheel moves the list ten rows on";
    wheel(1, 5);
    EXPECT_EQ(bar->value(), 20);
    wheel(1);
    EXPECT_EQ(bar->value(), 10);
    wheel(1);
    EXPECT_EQ(bar->value(), 0);

    // The scroll bar's own arrows: one row becomes ten more, and back up to the first row.
    const QPoint down = bar->mapToGlobal(QPoint(bar->width() / 2, bar->height() - 5));
    const QPoint up = bar->mapToGlobal(QPoint(bar->width() / 2, 5));
    x_.clickAt(down);
    x_.run();
    EXPECT_EQ(bar->value(), 11) << "the step down becomes ten rows more";
    x_.clickAt(down);
    x_.run();
    EXPECT_EQ(bar->value(), 22);
    x_.clickAt(up);
    x_.run();
    EXPECT_EQ(bar->value(), 11) << "the step up goes ten rows back from the row it reached";
    x_.clickAt(up);
    x_.run();
    EXPECT_EQ(bar->value(), 0) << "near the top the list goes back to its first row";
    shootAs("quick-x11-16-pick-scroll.png");

    // The pointer over the rows, then at the list's left edge: the next tab shown (the 10 kV
    // template shows the two 10 kV tabs).
    ASSERT_FALSE(form_->pickLists().SSTAB1->isTabVisible(1));
    ASSERT_TRUE(form_->pickLists().SSTAB1->isTabVisible(2));
    x_.moveTo(poles->viewport()->mapToGlobal(QPoint(80, 60)));
    x_.moveTo(poles->viewport()->mapToGlobal(QPoint(1, 60)));
    x_.run();
    EXPECT_EQ(form_->pickLists().SSTAB1->currentIndex(), 2) << "leaving 10kV杆塔 by its left edge turns to 10kV缆线";
    EXPECT_TRUE(form_->pickLists().fa[2]->hasFocus());
    QTableWidget* lines = form_->pickLists().fa[2];
    x_.moveTo(lines->viewport()->mapToGlobal(QPoint(1, 80)));
    x_.run();
    EXPECT_EQ(form_->pickLists().SSTAB1->currentIndex(), 2) << "staying at the edge turns no further";
    x_.moveTo(lines->viewport()->mapToGlobal(QPoint(80, 80)));
    x_.moveTo(lines->viewport()->mapToGlobal(QPoint(1, 80)));
    x_.run();
    EXPECT_EQ(form_->pickLists().SSTAB1->currentIndex(), 0) << "and from 10kV缆线 back to 10kV杆塔";

    // Both types picked, the lists go; entering the line-type box brings them back on its tab.
    pickModel(form_->pickLists().fa[0], QStringLiteral("10kV直线杆Z-12"));
    pickModel(form_->pickLists().fa[2], QStringLiteral("JKLYJ-10/70"));
    ASSERT_FALSE(form_->pickLists().Picture3->isVisible());
    ASSERT_NE(ts().library.File2Index, 1);
    x_.click(q().Combo4);
    x_.run();
    EXPECT_TRUE(q().Combo4->hasFocus());
    EXPECT_TRUE(form_->pickLists().Picture3->isVisible()) << "the line-type box opens the pick lists";
    EXPECT_EQ(form_->pickLists().SSTAB1->currentIndex(), 2) << "on the 10 kV lines";
    shootAs("quick-x11-17-type-box-lists.png");
}

// The pointer going over the vertical ruler brings the pick lists back beside the quick
// drawing panel, and back on the canvas puts them away; with no such panel up the ruler
// leaves them hidden.
TEST_F(QuickDrawUnderX11, TheVerticalRulerBringsThePickListsBackBesideTheQuickPanel) {
    REQUIRE_X11_SCRIPT();
    fullWindow();
    QWidget* ruler = form_->Canvas->YHXY[1];
    ASSERT_TRUE(ruler->isVisible());
    const auto listsShown = [this] {
        const QFrame* lists = form_->pickLists().Picture3;
        return lists && lists->isVisible();
    };
    // From the canvas, right of where the lists stand, onto the ruler half way down the page.
    const auto overRuler = [&] {
        x_.moveTo(onCanvas(QPoint(pic_->width() / 2, pic_->height() / 2)));
        x_.moveTo(ruler->mapToGlobal(QPoint(ruler->width() / 2, ruler->height() / 2)));
        x_.moveTo(ruler->mapToGlobal(QPoint(ruler->width() / 2, ruler->height() / 2 + 20)));
        x_.run();
    };
    overRuler();
    EXPECT_FALSE(listsShown()) << "no quick drawing panel: the ruler brings nothing";

    ASSERT_NO_FATAL_FAILURE(openQuickTemplate());
    ASSERT_TRUE(listsShown());
    pickModel(form_->pickLists().fa[0], QStringLiteral("10kV直线杆Z-12"));
    pickModel(form_->pickLists().fa[2], QStringLiteral("JKLYJ-10/70"));
    ASSERT_FALSE(listsShown());
    ASSERT_TRUE(panelShown(PanelId::QuickDraw));
    overRuler();
    EXPECT_TRUE(listsShown()) << "the ruler brings the lists back";
    EXPECT_EQ(form_->pickLists().Picture3->geometry().topLeft(), pic_->mapTo(form_->Pic0, QPoint(0, 0)))
        << "over the canvas's left edge";
    x_.moveTo(onCanvas(QPoint(pic_->width() / 2, pic_->height() / 2)));
    x_.run();
    EXPECT_FALSE(listsShown()) << "the pointer back on the canvas puts them away";
}

}  // namespace

// "收藏" on the quick-drawing panel keeps the assembly as it stands (the pole type picked from
// the lists in place of the template's) in "自动/2.常用", named after its types; that file,
// chosen again with "J)再选", draws routes of the picked pole.
TEST_F(QuickDrawUnderX11, TheCollectButtonKeepsTheAssemblyInTheCommonFolderAndRoutesAreDrawnFromIt) {
    REQUIRE_X11_SCRIPT();
    fullWindow();
    ASSERT_NO_FATAL_FAILURE(openQuickTemplate());
    pickModel(form_->pickLists().fa[0], QStringLiteral("10kV直线杆Z-15"));
    pickModel(form_->pickLists().fa[2], QStringLiteral("JKLYJ-10/70"));
    ASSERT_FALSE(form_->pickLists().Picture3->isVisible());
    shootAs("quick-x11-20-collect-button.png");
    ASSERT_EQ(q().Image2->text(), QStringLiteral("收藏"));
    const ElementList assembly = editing_->groups().quickDraw.route.placing.AssemblyBuffer;
    ASSERT_GT(assembly.Count, 2);

    prompts_.answers.push_back(Answer::Yes);
    x_.press(q().Image2);
    ASSERT_EQ(prompts_.texts().count(QStringLiteral("确认将此组装模式收藏到常用模板」吗?")), 1)
        << prompts_.texts().join(u'|').toStdString();
    const QString name = QStringLiteral("10kV直线杆Z-15-JKLYJ-10／70.mx");
    const QString file = QDir(appDir_).filePath(QStringLiteral("自动/2.常用/") + name);
    const LoadedTemplate kept = LoadTemplateFile(file);
    ASSERT_TRUE(kept.ok) << file.toStdString() << ": " << kept.error.toStdString();
    ASSERT_EQ(kept.records.Count, assembly.Count + 1) << "the head and the assembly's records";
    const ElementRecord& head = kept.records[1];
    EXPECT_EQ(head.Kind, ElementKind::HeaderRecord);
    EXPECT_EQ(head.Text, QStringLiteral("10kV直线杆Z-15-JKLYJ-10/70"));
    EXPECT_EQ(head.Points[3], assembly[1].Points[3]) << "placed at the pole's reference point";
    int poles = 0;
    for (int i = 1; i <= assembly.Count; ++i) {
        const ElementRecord& r = kept.records[i + 1];
        EXPECT_TRUE(r == assembly[i]) << "record " << i << ": " << r.Text.toStdString();
        EXPECT_TRUE(head.Box.Left <= r.Box.Left && r.Box.Right <= head.Box.Right && head.Box.Bottom <= r.Box.Bottom &&
                    r.Box.Top <= head.Box.Top)
            << "record " << i << " inside the frame";
        if (r.Kind == ElementKind::TemplateHead && r.Text.startsWith(QStringLiteral("10kV直线杆Z-15,"))) ++poles;
    }
    EXPECT_EQ(poles, 1) << "the pole picked, not the template's Z-12";

    // The collected file, chosen as a user chooses a quick template, draws a route of it.
    x_.press(q().Command4[3]);   // J)再选
    ASSERT_NO_FATAL_FAILURE(chooseLibraryFile(QStringLiteral("2.常用"), name));
    ASSERT_TRUE(panelShown(PanelId::QuickDraw));
    if (form_->pickLists().Picture3->isVisible()) {
        pickModel(form_->pickLists().fa[0], QStringLiteral("10kV直线杆Z-15"));
        pickModel(form_->pickLists().fa[2], QStringLiteral("JKLYJ-10/70"));
    }
    EXPECT_EQ(q().Combo15->currentText(), QStringLiteral("10kV直线杆Z-15"));
    clickCanvas({150, 300});
    ASSERT_NO_FATAL_FAILURE(typeInto(q().Combo3->lineEdit(), QStringLiteral("40*3")));
    x_.press(q().Command4[1]);   // 放置
    x_.press(q().Command4[0]);   // H)完成
    shootAs("quick-x11-21-drawn-from-collected.png");
    x_.press(form_->SCM1[2]);    // 保存
    const ElementList saved = readDrawing(zarn_->Files.FileToOpen);
    int z15 = 0, z12 = 0;
    for (int i = 1; i <= saved.Count; ++i) {
        if (saved[i].Kind != ElementKind::TemplateHead) continue;
        if (saved[i].Text.startsWith(QStringLiteral("10kV直线杆Z-15,"))) ++z15;
        if (saved[i].Text.startsWith(QStringLiteral("10kV直线杆Z-12,"))) ++z12;
    }
    EXPECT_GE(z15, 3) << "the route's poles are the collected pole";
    EXPECT_EQ(z12, 0);
}

// Digits typed after a click on a disabled panel box (C)角度 outside the typed-route
// sub-tool) go nowhere: the canvas's keys would put them into S)档距.
TEST_F(QuickDrawUnderX11, DigitsTypedIntoADisabledBoxDoNotReachTheCanvasKeys) {
    REQUIRE_X11_SCRIPT();
    fullWindow();
    x_.press(form_->srb1[std::size_t(ToolGroupId::QuickDraw)]);
    x_.press(form_->SRB3[6]);
    ASSERT_NO_FATAL_FAILURE(chooseLibraryFile(QStringLiteral("1.10kV线路"), QStringLiteral("10kV直线杆Z-12-JKLYJ-10／70.mx")));
    ASSERT_TRUE(panelShown(PanelId::QuickDraw));
    pickModel(form_->pickLists().fa[0], QStringLiteral("10kV直线杆Z-12"));
    pickModel(form_->pickLists().fa[2], QStringLiteral("JKLYJ-10/70"));
    ASSERT_EQ(ed().SubTool, 6);
    ASSERT_FALSE(q().Text6_2->isEnabled());
    clickCanvas({150, 300});
    const QString span = q().Combo3->currentText(), angle = q().Text6_2->text();
    x_.click(q().Text6_2);
    x_.type(QStringLiteral("25"));
    x_.run();
    QWidget* focus = QApplication::focusWidget();
    EXPECT_EQ(q().Combo3->currentText(), span) << "focus on " << (focus ? focus->objectName().toStdString() : "none");
    EXPECT_EQ(q().Text6_2->text(), angle);
    EXPECT_NE(focus, form_->Pic1);
}
