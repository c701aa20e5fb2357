// Invariant: with the X server's own mouse and keyboard (xdotool under Xvfb), a user of the
// real main window finds two manholes and a duct trench in the shipped pipeline library by
// the pinyin initials of their names and places them, takes off the pipeline quantities with
// quick drawing's "管道", opens each manhole in its calculator, types its depth and its design
// elevations (Enter walking the fields), computes and stores them, sets the trench's road
// surface from its list, writes the quantity report onto the page, and draws the elevation
// profile with its table from a window selection; the saved drawing holds all of it.
// Screenshots go to $ZARN_SCREENSHOT_DIR when it is set.
#include "civil_works_window_fixture.h"
#include "editing/editing_state.h"
#include "x11_script.h"

#include "quantities/profile_command.h"

#include <QScreen>

namespace {

class CivilWorksUnderX11 : public CivilWorksWindowFixture {
protected:
    XScript x;

    QPoint global(QWidget* w, QPoint local) {
        const QPoint g = w->mapToGlobal(local);
        EXPECT_TRUE(QGuiApplication::primaryScreen()->geometry().contains(g)) << w->objectName().toStdString();
        return g;
    }
    void clickOn(QWidget* w) {
        x.clickAt(global(w, w->rect().center()));
        x.run();
    }
    void clickCanvas(QPoint at) {
        x.moveTo(global(pic_, at) - QPoint(20, 10));
        x.clickAt(global(pic_, at));
        x.run();
    }
    // Words typed into the sub-folder box and Enter: the file found is clicked and confirmed.
    void findAndPlace(const QString& words, const QString& file, QPoint at) {
        QLineEdit* box = lib().Com1_1->lineEdit();
        x.clickAt(global(box, box->rect().center()));
        x.key(QStringLiteral("ctrl+a BackSpace"));
        x.type(words);
        x.key(QStringLiteral("Return"));
        x.run();
        // Each result names its sub-folder before the file.
        const QList<QListWidgetItem*> found = lib().filelist->findItems(u'/' + file, Qt::MatchEndsWith);
        ASSERT_EQ(found.size(), 1) << words.toStdString() << " did not find " << file.toStdString();
        x.clickAt(global(lib().filelist->viewport(), lib().filelist->visualItemRect(found[0]).center()));
        x.run();
        clickOn(lib().Command2[1]);
        ASSERT_EQ(ed().DragPhase, 1) << file.toStdString();
        const int before = doc().PageCounts[0], records = ed().PlaceBuffer.Count - 1;
        const QPoint g = global(pic_, at);
        ASSERT_EQ(QApplication::widgetAt(g), pic_) << "no panel covers the canvas at " << at.x() << "," << at.y();
        x.moveTo(g - QPoint(30, 20));
        x.moveTo(g);
        x.run();
        // A click shows the template at the pointer, a double click adds it to the page.
        RunXSteps({QStringLiteral("xdotool click 1; sleep 0.3"), QStringLiteral("xdotool click --repeat 2 --delay 60 1; sleep 0.4")});
        ASSERT_EQ(doc().PageCounts[0], before + records) << file.toStdString();
    }
    // Types into a field of a calculator from its first box, Enter moving along the chain.
    void typeChain(int first, const QStringList& values) {
        QLineEdit* box = civ().text13[std::size_t(first)];
        ASSERT_TRUE(box->isVisible());
        x.clickAt(global(box, box->rect().center()));
        for (const QString& v : values) {
            x.key(QStringLiteral("ctrl+a BackSpace"));
            x.type(v);
            x.key(QStringLiteral("Return"));
        }
        x.run();
    }
};

TEST_F(CivilWorksUnderX11, PlacesManholesAndTrenchTakesOffQuantitiesAndDrawsTheProfile) {
    REQUIRE_X11_SCRIPT();
    ASSERT_NO_FATAL_FAILURE(openLibraryUnderX11());
    ASSERT_NO_FATAL_FAILURE(findAndPlace(QStringLiteral("rk zxzh"), QStringLiteral("人孔-直线中号.mx"), kManhole1));
    ASSERT_NO_FATAL_FAILURE(findAndPlace(QStringLiteral("gg 4k"), QStringLiteral("管沟-4孔Φ175.mx"), kTrench));
    ASSERT_NO_FATAL_FAILURE(findAndPlace(QStringLiteral("rk zxzh"), QStringLiteral("人孔-直线中号.mx"), kManhole2));
    const std::vector<int> heads = civilHeads();
    ASSERT_EQ(heads.size(), 3u);
    shoot("civil-01-placed.png");

    // "管道": the take-off asks with the sums; No opens the editing step.
    clickOn(form_->SRB3[8]);
    ASSERT_EQ(ed().SubTool, 8);
    prompts_.answers.push_back(Answer::No);
    clickCanvas({520, 250});
    ASSERT_TRUE(editing_->groups().civil.pipelineHeadPick) << prompts_.texts().join(u'|').toStdString();
    EXPECT_EQ(prompts_.shown.back().title, QStringLiteral("检查选择数据!"));
    shoot("civil-02-counted.png");

    // Manhole 1: a 3 m pit computed, its elevations typed; Enter walks road → cover → roof
    // → front pipe → rear pipe → floor.
    clickCanvas(onWall(kManhole1, heads[0]));
    ASSERT_TRUE(panelShown(PanelId::ManholeParams));
    ASSERT_NO_FATAL_FAILURE(typeChain(CivilField::PitDepth, {"3"}));
    ASSERT_NO_FATAL_FAILURE(typeChain(CivilField::RoadElevation, {"12.5", "12.6", "12.3", "11.2", "11.0", "10.2"}));
    clickOn(civ().Command13);
    EXPECT_EQ(civ().text13[1]->text(), QStringLiteral("56.44"));
    shoot("civil-03-manhole-panel.png");
    clickOn(civ().Command17);
    EXPECT_TRUE(doc().PageElements[heads[0]].Text.endsWith(QStringLiteral("?12.5?11.0?11.2?12.6?12.3?10.2")))
        << doc().PageElements[heads[0]].Text.toStdString();
    // "更新" puts the panel away: the next click reaches the canvas and the next manhole.
    EXPECT_FALSE(panelShown(PanelId::ManholeParams));

    ASSERT_EQ(QApplication::widgetAt(global(pic_, onWall(kManhole2, heads[2]))), pic_);
    clickCanvas(onWall(kManhole2, heads[2]));
    ASSERT_TRUE(panelShown(PanelId::ManholeParams));
    EXPECT_EQ(civilCaption(), QStringLiteral("人孔参数：1#"));
    EXPECT_EQ(civilPickedHead(), heads[2]);
    ASSERT_NO_FATAL_FAILURE(typeChain(CivilField::RoadElevation, {"12.4", "12.5", "12.2", "10.9", "10.8", "9.9"}));
    clickOn(civ().Command17);
    EXPECT_TRUE(doc().PageElements[heads[2]].Text.endsWith(QStringLiteral("?12.4?10.8?10.9?12.5?12.2?9.9")));

    // The trench: its road surface chosen from the list with the keyboard.
    const BoxRect& wall = doc().PageElements[heads[1] + 1].Box;
    clickCanvas(zarn_->View.transform().toPixel(WorldPoint{(wall.Left + wall.Right) / 2, wall.Top}));
    ASSERT_TRUE(panelShown(PanelId::TrenchParams));
    QComboBox* road = civ().Combo14[0];
    x.clickAt(global(road->lineEdit(), road->lineEdit()->rect().center()));
    x.key(QStringLiteral("ctrl+a BackSpace"));
    x.run();
    road->setFocus();
    x.key(QStringLiteral("Home"));   // a movement key in an empty editable box: the first entry
    x.key(QStringLiteral("alt+Down"));
    x.key(QStringLiteral("Return"));
    x.run();
    if (road->currentText().isEmpty()) {
        x.key(QStringLiteral("Down"));
        x.run();
    }
    EXPECT_EQ(road->currentText(), QStringLiteral("柏油路面"));
    shoot("civil-04-trench-panel.png");
    clickOn(civ().Command15);
    EXPECT_TRUE(doc().PageElements[heads[1]].Text.contains(QStringLiteral("?柏油路面?"))) << doc().PageElements[heads[1]].Text.toStdString();
    clickOn(civ().Command18);
    EXPECT_FALSE(panelShown(PanelId::TrenchParams));

    // "管道" again: Yes writes the report where the click was.
    clickOn(form_->SRB3[8]);
    prompts_.answers.push_back(Answer::Yes);
    const int beforeReport = doc().PageCounts[0];
    clickCanvas({700, 300});
    ASSERT_EQ(doc().PageCounts[0], beforeReport + 1);
    EXPECT_TRUE(doc().PageElements[beforeReport + 1].Text.startsWith(QStringLiteral("挖土方: ")));

    // The selection tool: a window over both manholes offers the profile.
    clickOn(form_->srb1[std::size_t(ToolGroupId::Select)]);
    prompts_.answers.push_back(Answer::Ok);
    // Both manholes carry their template's "1#": the profile says so and draws on Yes.
    prompts_.answers.push_back(Answer::Yes);
    const int beforeProfile = doc().PageCounts[0];
    x.drag(global(pic_, kManhole1 + QPoint(-80, -80)), global(pic_, kManhole2 + QPoint(80, 80)));
    x.run();
    ASSERT_GT(doc().PageCounts[0], beforeProfile + 100) << prompts_.texts().join(u'|').toStdString();
    ASSERT_GE(prompts_.shown.size(), 2u);
    EXPECT_EQ(prompts_.shown[prompts_.shown.size() - 2].text, QStringLiteral("是否绘制相应高程图"));
    EXPECT_EQ(prompts_.shown.back().text,
              ProfileMissingDataQuestion({QStringLiteral("第1个人孔（1#）：编号重复"), QStringLiteral("第2个人孔（1#）：编号重复")}));
    clickCanvas({1000, 200});   // away from the selection: the frame goes
    shoot("civil-05-profile.png");

    clickOn(form_->SCM1[2]);
    const ElementList saved = readDrawing(zarn_->Files.FileToOpen);
    ASSERT_EQ(saved.Count, doc().PageCounts[0]);
    EXPECT_EQ(saved[heads[0]].Text, doc().PageElements[heads[0]].Text);
    EXPECT_EQ(saved[beforeReport + 1].Text, doc().PageElements[beforeReport + 1].Text);
}

}  // namespace

namespace {

// "人孔管沟计算" under the library preview opens both calculators on a pipeline template with
// a left click; on any other template it says on the message line where they are. The
// pipeline sub-tool's hint names the button.
TEST_F(CivilWorksUnderX11, TheCalculatorButtonOpensThemWithoutARightClick) {
    REQUIRE_X11_SCRIPT();
    chooseTool(ToolGroupId::QuickDraw, 8);
    EXPECT_TRUE(form_->Label5[2]->text().contains(QStringLiteral("人孔管沟计算"))) << form_->Label5[2]->text().toStdString();
    chooseTool(ToolGroupId::QuickDraw, 5);
    chooseSubFolder(QStringLiteral("1.杆型"));
    ASSERT_GT(lib().File2->count(), 0);
    x.clickAt(global(lib().File2->viewport(), lib().File2->visualItemRect(lib().File2->item(0)).center()));
    x.run();
    QPushButton* button = lib().civilCalculators;
    ASSERT_TRUE(button->isVisible());
    clickOn(button);
    EXPECT_FALSE(panelShown(PanelId::ManholeParams));
    EXPECT_TRUE(form_->Label22->text().contains(QStringLiteral("管道自动"))) << form_->Label22->text().toStdString();

    chooseSubFolder(QStringLiteral("6.管道自动"));
    const QList<QListWidgetItem*> file = lib().File2->findItems(QStringLiteral("人孔-直线大号.mx"), Qt::MatchExactly);
    ASSERT_EQ(file.size(), 1);
    x.clickAt(global(lib().File2->viewport(), lib().File2->visualItemRect(file[0]).center()));
    x.run();
    clickOn(button);
    ASSERT_TRUE(panelShown(PanelId::ManholeParams));
    ASSERT_TRUE(panelShown(PanelId::TrenchParams));
    EXPECT_EQ(civ().Combo10->currentText(), QStringLiteral("砖砌人孔[直线大号]"));
    shoot("civil-x11-20-calculator-button.png");
}

}  // namespace
