// Invariant: a user of the real main window can draw a small 10 kV line from the shipped
// library alone — find the straight pole by typing "zx", place it, a conductor span on each
// side, a pole-mounted transformer station and a guy wire turned down from the pole, fill
// the title block and place the A3 frame with it — save the drawing, and the material
// viewer Qivo started from the window's "统计主要材料" button takes off exactly what the
// placed templates list. Screenshots of the drawing and of the viewer go to
// $ZARN_SCREENSHOT_DIR when it is set.
#include "editing/editing_state.h"
#include "library_window_fixture.h"
#include "viewer_run.h"

#include "common/material_list.h"
#include "companions/viewer/viewer_window.h"
#include "support/scripted_prompts.h"

#include <QAction>
#include <QDir>
#include <QTabBar>
#include <QTableWidget>

#include <map>
#include <set>
#include <utility>

namespace {

using viewer_run::Quantities;
using viewer_run::addListed;
using viewer_run::builtProgram;
using viewer_run::ExportedRow;
using viewer_run::exportedRows;
using viewer_run::readWorkbook;
using viewer_run::ShownViewer;

class LibraryScriptedRun : public LibraryWindowFixture {
protected:
    // Chooses a sub-folder and a file of the library panel and confirms it.
    void choose(const QString& subFolder, const QString& file) {
        chooseSubFolder(subFolder);
        pick(lib().File2, file);
        press(lib().Command2[1]);
        ASSERT_EQ(ed().DragPhase, 1) << "the confirm readies the placement";
    }
    int pixels(int worldUnits) const { return int(worldUnits / zarn_->View.UnitsPerPixelX); }
    // Records added by the last placement, which must all be one new group.
    void expectOneGroupAdded(int before, int records) {
        ASSERT_EQ(doc().PageCounts[0], before + records);
        for (int i = before + 1; i <= before + records; ++i)
            EXPECT_EQ(doc().PageElements[i].GroupNo, doc().PageElements[before + 1].GroupNo);
    }

    // The real Qivo program, as the window starts it, run unattended until it ends.
    QString home() const { return root_.filePath(QStringLiteral("home")); }
    int runViewer(const QString& program, const QStringList& args) {
        return viewer_run::runViewer(program, args, appDir_, home(), &viewerErrors_);
    }
    QString viewerErrors_;
};

TEST_F(LibraryScriptedRun, PlacesALineFromTheLibraryFillsTheTitleBlockSavesAndTakesItOffInQivo) {
    // The library panel of quick drawing's "放置" sub-tool, on the pole types.
    chooseTool(ToolGroupId::QuickDraw, 5);
    ASSERT_TRUE(panelShown(PanelId::Library));
    ASSERT_TRUE(lib().sele[0]->isChecked());
    EXPECT_EQ(lib().Com1_1->currentText(), QStringLiteral("1.杆型"));
    EXPECT_TRUE(panelShown(PanelId::TurnAndScale)) << "the turn-and-scale panel beside it";

    // "zx": every template whose pinyin initials hold z and x, the straight poles first.
    search(QStringLiteral("zx"));
    ASSERT_TRUE(lib().filelist->isVisible());
    EXPECT_FALSE(lib().File2->isVisible());
    const QStringList found = [&] {
        QStringList out;
        for (int i = 0; i < lib().filelist->count(); ++i) out << lib().filelist->item(i)->text();
        return out;
    }();
    // Each result names its sub-folder: the pole and its installation drawing share a name.
    EXPECT_TRUE(found.contains(QStringLiteral("1.杆型/10kV直线杆Z-12.mx"))) << found.join(u',').toStdString();
    EXPECT_TRUE(found.contains(QStringLiteral("Z.安装图/10kV直线杆Z-12.mx")));
    EXPECT_TRUE(found.contains(QStringLiteral("1.杆型/400V直线杆Z4-10.mx")));
    EXPECT_FALSE(found.contains(QStringLiteral("1.杆型/10kV耐张杆NJ-12.mx")));
    shoot("library-01-search-zx.png");

    pick(lib().filelist, QStringLiteral("1.杆型/10kV直线杆Z-12.mx"));
    press(lib().Command2[1]);
    ASSERT_EQ(ed().DragPhase, 1);
    const QPoint pole{640, 420};
    int before = doc().PageCounts[0];
    placeAt(pole);
    ASSERT_NO_FATAL_FAILURE(expectOneGroupAdded(before, 4));
    const WorldPoint poleCentre = worldAt(pole);
    // The pole's reference point (the centre of its circle) is where the user clicked.
    const ElementRecord& circle = doc().PageElements[before + 2];
    ASSERT_EQ(circle.Kind, ElementKind::Circle);
    EXPECT_NEAR(circle.Points[0].X, poleCentre.X, zarn_->View.UnitsPerPixelX);
    EXPECT_NEAR(circle.Points[0].Y, poleCentre.Y, zarn_->View.UnitsPerPixelY);

    // A span on each side: a line template's reference point is its left end.
    ASSERT_NO_FATAL_FAILURE(choose(QStringLiteral("2.线路"), QStringLiteral("JKLYJ-10／70.mx")));
    const int span = pixels(5000);
    before = doc().PageCounts[0];
    placeAt(pole - QPoint(span, 0));
    ASSERT_NO_FATAL_FAILURE(expectOneGroupAdded(before, 4));
    before = doc().PageCounts[0];
    placeAt(pole);
    ASSERT_NO_FATAL_FAILURE(expectOneGroupAdded(before, 4));

    // The transformer station at the end of the right span.
    ASSERT_NO_FATAL_FAILURE(choose(QStringLiteral("3.设备"), QStringLiteral("S11-M-200／10杆上变台.mx")));
    before = doc().PageCounts[0];
    placeAt(pole + QPoint(span + pixels(300), 0));
    EXPECT_GT(doc().PageCounts[0], before);

    // The guy wire, turned a quarter down on the turn-and-scale panel, then placed at the pole.
    ASSERT_NO_FATAL_FAILURE(choose(QStringLiteral("4.拉线"), QStringLiteral("普通拉线GJ-50.mx")));
    before = doc().PageCounts[0];
    for (int i = 0; i < 6; ++i) press(form_->Command6[1]);
    placeAt(pole);
    ASSERT_GT(doc().PageCounts[0], before);
    bool downward = false;
    for (int i = before + 1; i <= doc().PageCounts[0]; ++i) {
        const ElementRecord& r = doc().PageElements[i];
        if (r.Kind == ElementKind::Line && r.PointCount() >= 2)
            downward = downward || (std::abs(r.Points[1].X - r.Points[2].X) < 50 && r.Box.Bottom < poleCentre.Y - 500);
    }
    EXPECT_TRUE(downward) << "the guy wire points down from the pole";
    shoot("library-02-line-placed.png");

    // The title block: 图框设置, the nine fields, 确定 regenerates the frames of "符号/1.常用".
    form_->csh->trigger();
    QApplication::processEvents();
    ASSERT_TRUE(panelShown(PanelId::TitleBlock));
    const QStringList fields{QStringLiteral("东方电力勘察设计有限公司"), QStringLiteral("王审定"), QStringLiteral("李审核"),
                             QStringLiteral("张设计"), QStringLiteral("赵校对"), QStringLiteral("刘制图"),
                             QStringLiteral("A123456"), QStringLiteral("青山村10kV线路改造工程")};
    for (int i = 0; i < 8; ++i) {
        QLineEdit* box = form_->Text8[std::size_t(i)];
        clearBox(box);
        typeText(box, fields[i]);
        ASSERT_EQ(box->text(), fields[i]);
    }
    clearBox(form_->Combo17[0]->lineEdit());
    typeText(form_->Combo17[0]->lineEdit(), QStringLiteral("初步设计"));
    ASSERT_EQ(form_->Combo17[0]->currentText(), QStringLiteral("初步设计"));
    prompts_.answers.push_back(Answer::Ok);   // the shipped frames are replaced
    press(form_->findChild<QPushButton*>(QStringLiteral("Command5")));
    EXPECT_FALSE(panelShown(PanelId::TitleBlock));
    EXPECT_EQ(form_->Combo17[1]->currentText(), QStringLiteral("初步设计"));
    {
        QFile cs(path("cs.txt"));
        ASSERT_TRUE(cs.open(QIODevice::ReadOnly));
        const QStringList lines = fromGbk(cs.readAll()).split(QStringLiteral("\r\n"));
        ASSERT_GE(lines.size(), 9);
        EXPECT_EQ(lines.mid(0, 8), fields);
        EXPECT_EQ(lines[8], QStringLiteral("初步设计"));
    }

    // The A3 frame from the symbols: it lands in the middle of the sheet under the pointer.
    press(lib().sele[1]);
    ASSERT_NO_FATAL_FAILURE(choose(QStringLiteral("1.常用"), QStringLiteral("A3标准横放图框.mx")));
    before = doc().PageCounts[0];
    placeAt(pole);
    ASSERT_GT(doc().PageCounts[0], before);
    QStringList frameTexts;
    for (int i = before + 1; i <= doc().PageCounts[0]; ++i)
        if (doc().PageElements[i].Kind == ElementKind::Text) frameTexts << doc().PageElements[i].Text;
    for (const QString& f : fields) EXPECT_TRUE(frameTexts.contains(f)) << f.toStdString();
    EXPECT_TRUE(frameTexts.join(u'|').contains(QStringLiteral("初步设计")));
    for (const QString& t : frameTexts) EXPECT_FALSE(t.contains(u'&')) << t.toStdString();
    // The whole sheet on the canvas for the picture.
    form_->Canvas->selectZoomIndex(ZoomListIndexOf(4));
    shoot("library-03-drawing-with-frame.png");

    // Saved through the window: every placed template is in the file with its list.
    const ElementList saved = saveAndRead();
    ASSERT_EQ(saved.Count, doc().PageCounts[0]);
    Quantities expected;
    int heads = 0;
    for (int i = 1; i <= saved.Count; ++i) {
        const ElementRecord& r = saved[i];
        if (r.Kind != ElementKind::TemplateHead) continue;
        ++heads;
        EXPECT_EQ(r.Text, doc().PageElements[i].Text);
        double spanMetres = 0;
        for (int j = i + 1; j < i + r.LineStyle && j <= saved.Count; ++j)
            if (saved[j].Role == ElementRole::Span) spanMetres = saved[j].Text.toDouble();
        addListed(expected, r.Text, spanMetres);
    }
    EXPECT_EQ(heads, 5) << "pole, two spans, station, guy wire";

    // "统计主要材料" starts Qivo on the saved drawing; here it runs unattended and exports.
    const QString qivo = builtProgram(QStringLiteral("Qivo"));
    if (qivo.isEmpty()) GTEST_SKIP() << "build the Qivo target to run the viewer";
    ASSERT_TRUE(QFile::link(qivo, path("Qivo")));
    QStringList started;
    int exitCode = -2;
    form_->StartProcess = [&](const QString& program, const QStringList& args) {
        started = QStringList{program} + args;
        exitCode = runViewer(program, args);
        return true;
    };
    press(form_->SCM3[5]);
    ASSERT_EQ(started.size(), 2);
    EXPECT_EQ(started[1], zarn_->Files.FileToOpen);
    ASSERT_EQ(exitCode, 0) << viewerErrors_.toStdString();
    const QJsonArray sheets = readWorkbook(home() + QStringLiteral("/Documents/20KV工程报表/村网改造.xlsx"));
    ASSERT_FALSE(sheets.isEmpty());
    Quantities exported;
    for (const QJsonValue& sheet : sheets) {
        const QJsonObject cells = sheet.toObject()[QStringLiteral("cells")].toObject();
        for (int row = 4;; ++row) {
            const QString code = cells[QStringLiteral("A%1").arg(row)].toObject()[QStringLiteral("value")].toString();
            const QString amount = cells[QStringLiteral("E%1").arg(row)].toObject()[QStringLiteral("value")].toVariant().toString();
            if (code.isEmpty() || code.startsWith(u' ')) break;
            exported[code] += amount.toDouble();
        }
    }
    ASSERT_EQ(exported.size(), expected.size());
    for (const auto& [code, qty] : expected) {
        ASSERT_TRUE(exported.count(code)) << code.toStdString();
        EXPECT_NEAR(exported.at(code), qty, 1e-3) << code.toStdString();
    }
    // Templates placed from the library carry no status: all of it is new work, the pole, the
    // conductor and the station as well as their fittings, each code on one row of its sheet.
    std::set<std::pair<QString, QString>> rowKeys;
    for (const ExportedRow& r : exportedRows(sheets)) {
        EXPECT_EQ(r.status, QStringLiteral("新建")) << r.code.toStdString();
        EXPECT_TRUE(rowKeys.insert({r.sheet, r.code}).second) << r.code.toStdString() << " on two rows";
    }

    // The viewer's window on the same drawing and database, for the eye and its rows.
    ShownViewer viewer(appDir_, zarn_->Files.FileToOpen, {1000, 640});
    ASSERT_TRUE(viewer.shown) << viewer.ui.texts().join(u'|').toStdString();
    Quantities shown;
    for (int tab = 0; tab < viewer.window.RzTC_CL->count(); ++tab) {
        viewer.window.RzTC_CL->setCurrentIndex(tab);
        QApplication::processEvents();
        if (tab == 0 && qgetenv("ZARN_SCREENSHOT_DIR").size())
            viewer.window.grab().save(QString::fromLocal8Bit(qgetenv("ZARN_SCREENSHOT_DIR")) + QStringLiteral("/library-04-qivo.png"));
        for (int r = 0; r < viewer.window.Eh_CL->rowCount(); ++r) {
            shown[viewer.window.Eh_CL->item(r, 0)->text()] += viewer.window.Eh_CL->item(r, 4)->text().toDouble();
            EXPECT_EQ(viewer.window.Eh_CL->item(r, 8)->text(), QStringLiteral("新建")) << viewer.window.Eh_CL->item(r, 0)->text().toStdString();
        }
    }
    EXPECT_EQ(shown, exported);
}

}  // namespace
