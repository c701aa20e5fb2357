// Invariant: with the X server's own mouse and keyboard (xdotool under Xvfb), a user of the
// real main window finds, on a drawing of twenty placed 10 kV straight poles from the shipped
// library, the poles numbered 5# to 12# with the quantities tool's "查替" panel, replaces
// exactly those by another model with "全部替换(A" (which stay marked red through a zoom out and
// in), places the count label of the new model,
// opens the installation drawing of a replaced pole from "模板材料" with the right button,
// saves through the window, and the material viewer Qivo lists the new model's pole for
// eight poles and the old one's for twelve. Screenshots go to $ZARN_SCREENSHOT_DIR.
#include "editing/editing_state.h"
#include "twenty_poles_fixture.h"
#include "viewer_run.h"
#include "x11_script.h"

#include "app/form5.h"
#include "app/template_find_binding.h"
#include "window/pick_lists_panel.h"

#include <QComboBox>
#include <QScreen>

#include <set>
#include <utility>

namespace {

using namespace viewer_run;

const QString& kOld = kPoleZ12;
const QString& kNew = kPoleZ15;

class TemplateFindUnderX11 : public TwentyPolesFixture {
protected:
    // A picked pole shows its pick list over the canvas's left; the user closes it.
    void closePickList() {
        if (!form_->pickLists().Picture3->isVisible()) return;
        script_.click(form_->pickLists().Picture3->findChild<QToolButton*>(QStringLiteral("Picture3Close")));
        script_.run();
        ASSERT_FALSE(form_->pickLists().Picture3->isVisible());
    }
    // Chooses a model of the replacement list with the Down key, as a user does.
    void chooseReplacement(const QString& model) {
        const int from = panel().Combo16->currentIndex(), to = panel().Combo16->findText(model);
        ASSERT_GE(to, 0) << model.toStdString();
        script_.click(panel().Combo16);
        for (int k = from; k < to; ++k) script_.key(QStringLiteral("Down"));
        script_.run();
        ASSERT_EQ(panel().Combo16->currentText(), model);
    }

    XScript script_;
};

TEST_F(TemplateFindUnderX11, FindsPolesFiveToTwelveReplacesThemCountsAndShowsTheInstallationDrawing) {
    REQUIRE_X11_SCRIPT();
    form_->activateWindow();
    QApplication::processEvents();
    ASSERT_NO_FATAL_FAILURE(openTwentyPoles());

    // 工作量, then 查替: the panel "查找替换当前页的模板".
    script_.click(form_->srb1[std::size_t(ToolGroupId::Quantities)]);
    script_.click(form_->SRB3[2]);
    script_.run();
    ASSERT_EQ(ed().SubTool, 2);
    ASSERT_TRUE(panelShown(PanelId::TemplateFind));
    shoot("template-find-00-poles.png");

    // The number labels of poles 5 and 12 give the range, a pole gives the name and its
    // sibling models; "编号" makes the range count.
    script_.clickAt(onNumber(5));
    script_.clickAt(onNumber(12));
    script_.clickAt(onPole(1));
    script_.run();
    EXPECT_EQ(panel().Text4_2->text(), QStringLiteral("5#"));
    EXPECT_EQ(panel().Text4_4->text(), QStringLiteral("12#"));
    ASSERT_EQ(panel().Text4_3->text(), kOld);
    ASSERT_TRUE(panel().Combo16->isEnabled());
    ASSERT_TRUE(panel().Option5[0]->isEnabled());
    ASSERT_TRUE(form_->pickLists().Picture3->isVisible()) << "the 10 kV poles' pick list";
    shoot("template-find-01-picked.png");
    ASSERT_NO_FATAL_FAILURE(closePickList());
    script_.click(panel().Option5[0]);
    // The new model from the list with the keyboard.
    ASSERT_NO_FATAL_FAILURE(chooseReplacement(kNew));
    shoot("template-find-02-range.png");

    // 查找 shows the first pole of the range, 全部替换 replaces all eight.
    script_.click(panel().Command1[0]);
    script_.run();
    ASSERT_GT(ed().Selection.Count, 0);
    EXPECT_EQ(ed().SelectedIndexes[1], headOf(5));
    script_.click(panel().Command1[2]);
    script_.run();
    for (int n = 1; n <= 20; ++n) EXPECT_EQ(nameOf(n), n >= 5 && n <= 12 ? kNew : kOld) << "pole " << n;
    shoot("template-find-03-replaced.png");
    // The replaced poles stay red through "缩小" and "放大": each repaint lays the marks again.
    const auto redOnPole = [&](int n) {
        const QImage shown = canvasImage();
        const QPoint c = local({centres_[std::size_t(n - 1)].X + 150, centres_[std::size_t(n - 1)].Y});
        int red = 0;
        for (int dx = -3; dx <= 3; ++dx)
            for (int dy = -3; dy <= 3; ++dy)
                if (shown.rect().contains(c + QPoint(dx, dy))) red += (shown.pixel(c + QPoint(dx, dy)) & 0xFFFFFF) == 0xFF0000u;
        return red;
    };
    for (int zoom : {1, 0}) {
        script_.click(form_->Canvas->Command19[std::size_t(zoom)]);
        script_.run();
        for (int n : {5, 12}) EXPECT_GT(redOnPole(n), 0) << "replaced pole " << n << ", zoom button " << zoom;
        for (int n : {4, 13}) EXPECT_EQ(redOnPole(n), 0) << "pole " << n << ", zoom button " << zoom;
    }
    shoot("template-find-03-replaced-zoomed.png");

    // The count of the new model in the range: its name from a replaced pole (the find box
    // emptied by a double click first), the picture Image3, then a click places the label.
    script_.doubleClick(panel().Text4_3);
    script_.run();
    ASSERT_TRUE(panel().Text4_3->text().isEmpty());
    script_.clickAt(onPole(6));
    script_.click(panel().Image3);
    script_.run();
    ASSERT_EQ(panel().Text4_3->text(), kNew);
    ASSERT_NO_FATAL_FAILURE(closePickList());
    const int before = doc().PageCounts[0];
    script_.clickAt(pic_->mapToGlobal(QPoint(760, 640)));
    script_.run();
    ASSERT_EQ(doc().PageCounts[0], before + 1) << prompts_.texts().join(u'|').toStdString();
    EXPECT_EQ(doc().PageElements[before + 1].Text, QStringLiteral("5#~12#\r\n") + kNew + QStringLiteral("-8"));
    shoot("template-find-04-count-label.png");

    // 模板材料, the right button on a replaced pole: its installation drawing.
    script_.click(form_->SRB3[5]);
    script_.run();
    ASSERT_EQ(ed().SubTool, 5);
    // On its model label: a right click on the pole's circle opens the pole-status menu instead.
    script_.rightClickAt(global(modelLabelCentre(7)));
    script_.run();
    Form5* viewer = editing_->binder<TemplateFindBinding>().viewer();
    ASSERT_NE(viewer, nullptr);
    ASSERT_TRUE(viewer->isVisible());
    EXPECT_EQ(viewer->Combo1[0]->currentText(), kNew);
    EXPECT_GT(viewer->view().records().Count, 0);
    EXPECT_TRUE(viewer->view().path().endsWith(QStringLiteral("Z.安装图/10kV直线杆Z-15.mx")));
    QApplication::processEvents();
    if (!qgetenv("ZARN_SCREENSHOT_DIR").isEmpty()) {
        const QString dir = QString::fromLocal8Bit(qgetenv("ZARN_SCREENSHOT_DIR"));
        viewer->grab().save(dir + QStringLiteral("/template-find-05-installation.png"));
        QProcess::execute(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"),
                                                     dir + QStringLiteral("/template-find-05-installation-root.png")});
    }
    viewer->close();

    // 保存; the file holds the new model for poles 5..12, and Qivo counts it.
    script_.click(form_->SCM1[2]);
    script_.run();
    const ElementList saved = readDrawing(zarn_->Files.FileToOpen);
    ASSERT_EQ(saved.Count, doc().PageCounts[0]);
    std::map<QString, int> poles;
    Quantities expected;
    QString newCode, oldCode;
    for (int i = 1; i <= saved.Count; ++i) {
        if (saved[i].Kind != ElementKind::TemplateHead) continue;
        const MaterialListText list = MaterialListText::parse(saved[i].Text);
        ++poles[list.templateName];
        (list.templateName == kNew ? newCode : oldCode) = list.mainCode;
        addListed(expected, saved[i].Text, 0);
    }
    EXPECT_EQ(poles[kNew], 8);
    EXPECT_EQ(poles[kOld], 12);

    const QString qivo = builtProgram(QStringLiteral("Qivo"));
    ASSERT_FALSE(qivo.isEmpty()) << "build the Qivo target";
    ASSERT_TRUE(QFile::link(qivo, path("Qivo")));
    const QString home = root_.filePath(QStringLiteral("home"));
    int exitCode = -2;
    QString errors;
    form_->StartProcess = [&](const QString& program, const QStringList& args) {
        exitCode = runViewer(program, args, appDir_, home, &errors);
        return true;
    };
    script_.click(form_->SCM3[5]);
    script_.run();
    ASSERT_EQ(exitCode, 0) << errors.toStdString();
    const auto rows = exportedRows(readWorkbook(home + QStringLiteral("/Documents/20KV工程报表/二十基杆.xlsx")));
    Quantities exported;
    for (const ExportedRow& r : rows) exported[r.code] += r.amount;
    ASSERT_FALSE(newCode.isEmpty());
    for (const auto& [code, qty] : expected) EXPECT_NEAR(exported[code], qty, 1e-3) << code.toStdString();
    // Replaced and placed poles carry no status: new work, main material and fittings alike,
    // so each code is one row of its sheet.
    std::set<std::pair<QString, QString>> rowKeys;
    for (const ExportedRow& r : rows) {
        EXPECT_EQ(r.status, QStringLiteral("新建")) << r.code.toStdString();
        EXPECT_TRUE(rowKeys.insert({r.sheet, r.code}).second) << r.code.toStdString() << " on two rows";
    }
    if (newCode != oldCode) {
        EXPECT_NEAR(exported[newCode], 8, 1e-9) << "the new model's pole";
        EXPECT_NEAR(exported[oldCode], 12, 1e-9) << "the old model's pole";
    }
}

// Enter in the replacement list replaces the next template of the find name; with "点选" a
// click on a pole replaces that pole at once; Ctrl+Z on the canvas takes a replacement back.
TEST_F(TemplateFindUnderX11, EnterReplacesTheNextPointPickReplacesThePoleAndCtrlZTakesItBack) {
    REQUIRE_X11_SCRIPT();
    form_->activateWindow();
    QApplication::processEvents();
    ASSERT_NO_FATAL_FAILURE(openTwentyPoles());
    script_.click(form_->srb1[std::size_t(ToolGroupId::Quantities)]);
    script_.click(form_->SRB3[2]);
    script_.clickAt(onPole(2));
    script_.run();
    ASSERT_EQ(panel().Text4_3->text(), kOld);
    ASSERT_NO_FATAL_FAILURE(closePickList());
    const QString strain = QStringLiteral("10kV耐张杆NJ-12");
    ASSERT_NO_FATAL_FAILURE(chooseReplacement(strain));

    // Enter: the first Z-12 of the page, pole 1.
    script_.key(QStringLiteral("Return"));
    script_.run();
    EXPECT_EQ(nameOf(1), strain);
    EXPECT_EQ(nameOf(2), kOld);

    // 点选, then a click on pole 9: that pole, none other.
    script_.click(panel().Option5[1]);
    script_.clickAt(onPole(9));
    script_.run();
    EXPECT_EQ(nameOf(9), strain);
    for (int n : {2, 8, 10}) EXPECT_EQ(nameOf(n), kOld) << n;
    shoot("template-find-06-point-pick.png");

    // Ctrl+Z with the pointer on the canvas: pole 9 is a Z-12 again, record for record.
    const int records = doc().PageCounts[0];
    script_.moveTo(pic_->mapToGlobal(QPoint(800, 600)));
    script_.key(QStringLiteral("ctrl+z"));
    script_.run();
    EXPECT_EQ(nameOf(9), kOld);
    EXPECT_EQ(nameOf(1), strain);
    EXPECT_NE(doc().PageCounts[0], records);
    shoot("template-find-07-undone.png");
}

}  // namespace
