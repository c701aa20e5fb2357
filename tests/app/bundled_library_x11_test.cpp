// Invariant: with the X server's own mouse and keyboard (xdotool under Xvfb), a user of the
// real main window finds urban and cable work in the shipped library by typing the pinyin
// initials of its names, places a ring-main unit, a box-type substation, an 18 m
// double-circuit pole, a 10 kV cable with a joint and a termination at each end and a
// service drop, saves through the window, and the material viewer Qivo started from the
// "统计主要材料" button lists exactly what the placed templates list: every cable once, in
// the one unit the library counts it in. Screenshots go to $ZARN_SCREENSHOT_DIR when it is
// set.
#include "editing/editing_state.h"
#include "library_window_fixture.h"
#include "viewer_run.h"
#include "x11_script.h"

#include "common/template_file.h"
#include "companions/viewer/viewer_window.h"

#include <QScreen>

namespace {

using namespace viewer_run;

class BundledLibraryUnderX11 : public LibraryWindowFixture {
protected:
    static QString moveTo(QPoint global) {
        return QStringLiteral("xdotool mousemove %1 %2; sleep 0.1").arg(global.x()).arg(global.y());
    }
    // The global point of a widget's pixel, which must be on the screen for the X server.
    static QPoint onScreen(QWidget* w, QPoint local) {
        const QPoint g = w->mapToGlobal(local);
        EXPECT_TRUE(QGuiApplication::primaryScreen()->geometry().contains(g))
            << w->objectName().toStdString() << " at " << g.x() << "," << g.y() << " is off the screen";
        return g;
    }
    static void clickOn(QWidget* w) {
        RunXSteps({moveTo(onScreen(w, w->rect().center())), QStringLiteral("xdotool click 1; sleep 0.3")});
    }

    // Types the words into the library's sub-folder box and presses Enter: a search by
    // pinyin initials over every sub-folder. The found file is clicked and confirmed (确定).
    void findAndConfirm(const QString& words, const QString& file) {
        QLineEdit* box = lib().Com1_1->lineEdit();
        RunXSteps({moveTo(onScreen(box, box->rect().center())), QStringLiteral("xdotool click 1; sleep 0.2"),
             QStringLiteral("xdotool key ctrl+a BackSpace; sleep 0.1"),
             QStringLiteral("xdotool type --delay 40 '%1'; sleep 0.1").arg(words), QStringLiteral("xdotool key Return; sleep 0.4")});
        ASSERT_TRUE(lib().filelist->isVisible()) << words.toStdString();
        // Each result names its sub-folder before the file ("3.设备/环网箱….mx").
        const QList<QListWidgetItem*> found = lib().filelist->findItems(u'/' + file, Qt::MatchEndsWith);
        ASSERT_EQ(found.size(), 1) << words.toStdString() << " did not find " << file.toStdString();
        const QRect item = lib().filelist->visualItemRect(found[0]);
        ASSERT_TRUE(lib().filelist->viewport()->rect().contains(item.center())) << file.toStdString() << " is scrolled away";
        RunXSteps({moveTo(onScreen(lib().filelist->viewport(), item.center())), QStringLiteral("xdotool click 1; sleep 0.3")});
        ASSERT_EQ(ed().PlaceBuffer[1].Text, TemplateDisplayName(file));
        clickOn(lib().Command2[1]);
        ASSERT_EQ(ed().DragPhase, 1) << "确定 readies the placement of " << file.toStdString();
    }
    // A click places the element at the pointer as one group of the template's records; the
    // double click many users give after it adds no second copy.
    void placeAt(QPoint canvas, int records) {
        const int before = doc().PageCounts[0];
        const QPoint g = onScreen(pic_, canvas);
        ASSERT_EQ(QApplication::widgetAt(g), pic_) << "no panel covers the canvas at " << canvas.x() << "," << canvas.y();
        RunXSteps({moveTo(g - QPoint(30, 20)), moveTo(g), QStringLiteral("xdotool click 1; sleep 0.3"),
             QStringLiteral("xdotool click --repeat 2 --delay 60 1; sleep 0.4")});
        ASSERT_EQ(doc().PageCounts[0], before + records) << "one placement of " << records << " records";
        for (int i = before + 1; i <= before + records; ++i)
            EXPECT_EQ(doc().PageElements[i].GroupNo, doc().PageElements[before + 1].GroupNo);
    }
    // The records a placement adds: the confirmed template without its file head.
    int recordsToPlace() { return ed().PlaceBuffer.Count - 1; }
    int pixels(int worldUnits) const { return int(worldUnits / zarn_->View.UnitsPerPixelX); }
    void find(const QString& words, const QString& file, QPoint at) {
        ASSERT_NO_FATAL_FAILURE(findAndConfirm(words, file));
        ASSERT_NO_FATAL_FAILURE(placeAt(at, recordsToPlace()));
    }
    QString home() const { return root_.filePath(QStringLiteral("home")); }
};

TEST_F(BundledLibraryUnderX11, PlacesUrbanAndCableWorkSavesAndQivoListsWhatTheTemplatesList) {
    REQUIRE_X11_SCRIPT();
    ASSERT_NO_FATAL_FAILURE(openLibraryUnderX11());

    // Right of the library panel and left of the parameter panel, the canvas is free.
    const int span = pixels(5000);
    const QPoint cable{440, 330};
    ASSERT_NO_FATAL_FAILURE(find(QStringLiteral("hwx ejsc"), QStringLiteral("环网箱HXGN15-12二进四出.mx"), {460, 130}));
    ASSERT_NO_FATAL_FAILURE(find(QStringLiteral("xsbdz 630"), QStringLiteral("箱式变电站YBM-10／0.4-630.mx"), {640, 130}));
    ASSERT_NO_FATAL_FAILURE(find(QStringLiteral("shzxg 18"), QStringLiteral("10kV双回直线杆SZ-18.mx"), {820, 130}));
    shoot("bundled-01-equipment.png");
    // The cable from its left end, a joint in its middle, an outdoor termination on the pole
    // at its left end and an indoor one in the ring-main unit at its right end.
    ASSERT_NO_FATAL_FAILURE(find(QStringLiteral("yjv22-8"), QStringLiteral("YJV22-8.7／15-3×150.mx"), cable));
    ASSERT_NO_FATAL_FAILURE(find(QStringLiteral("dlzjjt"), QStringLiteral("10kV电缆中间接头3×150.mx"), cable + QPoint(span / 2, 0)));
    ASSERT_NO_FATAL_FAILURE(find(QStringLiteral("dlhwzdt"), QStringLiteral("10kV电缆户外终端头3×150.mx"), cable));
    ASSERT_NO_FATAL_FAILURE(find(QStringLiteral("dlhnzdt"), QStringLiteral("10kV电缆户内终端头3×150.mx"), cable + QPoint(span, 0)));
    // A three-phase service drop from a low-voltage pole to a house.
    ASSERT_NO_FATAL_FAILURE(find(QStringLiteral("jhx"), QStringLiteral("接户线JKLYJ-1／4×16.mx"), {440, 520}));
    shoot("bundled-02-placed.png");

    // 保存 through the window; the file holds every placed template with its list.
    clickOn(form_->SCM1[2]);
    const ElementList saved = readDrawing(zarn_->Files.FileToOpen);
    ASSERT_EQ(saved.Count, doc().PageCounts[0]);
    Quantities expected;
    QStringList placed;
    for (int i = 1; i <= saved.Count; ++i) {
        const ElementRecord& r = saved[i];
        if (r.Kind != ElementKind::TemplateHead) continue;
        placed << MaterialListText::parse(r.Text).templateName;
        double spanMetres = 0;
        for (int j = i + 1; j < i + r.LineStyle && j <= saved.Count; ++j)
            if (saved[j].Role == ElementRole::Span) spanMetres = saved[j].Text.toDouble();
        addListed(expected, r.Text, spanMetres);
    }
    EXPECT_EQ(placed.size(), 8) << placed.join(u',').toStdString();

    // "统计主要材料" starts Qivo on the saved drawing; here it runs unattended and exports.
    const QString qivo = builtProgram(QStringLiteral("Qivo"));
    ASSERT_FALSE(qivo.isEmpty()) << "build the Qivo target";
    ASSERT_TRUE(QFile::link(qivo, path("Qivo")));
    int exitCode = -2;
    QString errors;
    form_->StartProcess = [&](const QString& program, const QStringList& args) {
        exitCode = runViewer(program, args, appDir_, home(), &errors);
        return true;
    };
    clickOn(form_->SCM3[5]);
    ASSERT_EQ(exitCode, 0) << errors.toStdString();
    const auto rows = exportedRows(readWorkbook(home() + QStringLiteral("/Documents/20KV工程报表/村网改造.xlsx")));
    Quantities exported;
    std::map<QString, std::vector<ExportedRow>> byCode;
    for (const ExportedRow& r : rows) {
        exported[r.code] += r.amount;
        byCode[r.code].push_back(r);
    }
    ASSERT_EQ(exported.size(), expected.size());
    for (const auto& [code, qty] : expected) {
        ASSERT_TRUE(exported.count(code)) << code.toStdString();
        EXPECT_NEAR(exported.at(code), qty, 1e-3) << code.toStdString();
    }
    // The cable and the service drop's conductor: one row each, counted in kilometres.
    for (int i = 1; i <= saved.Count; ++i) {
        if (saved[i].Kind != ElementKind::TemplateHead || !saved[i].Text.section(u',', 4, 4).contains(u'L')) continue;
        const QString code = MaterialListText::parse(saved[i].Text).mainCode;
        ASSERT_EQ(byCode[code].size(), 1u) << code.toStdString();
        EXPECT_EQ(byCode[code][0].unit, QStringLiteral("千米")) << code.toStdString();
        EXPECT_NEAR(byCode[code][0].amount, 0.05, 1e-9) << code.toStdString() << ": one span of 50 m";
    }

    // The viewer's window on the same drawing and database, for the eye.
    ShownViewer viewer(appDir_, zarn_->Files.FileToOpen, {1000, 600});
    ASSERT_TRUE(viewer.shown) << viewer.ui.texts().join(u'|').toStdString();
    if (!qgetenv("ZARN_SCREENSHOT_DIR").isEmpty())
        viewer.window.grab().save(QString::fromLocal8Bit(qgetenv("ZARN_SCREENSHOT_DIR")) + QStringLiteral("/bundled-03-qivo.png"));
}

}  // namespace
