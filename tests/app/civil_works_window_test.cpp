// Invariant: on the real main window a user takes off the pipeline quantities of two manholes
// and a duct trench placed from the shipped pipeline templates with quick drawing's "管道":
// the sums stand in the question and, answered Yes, in a text on the page; answered No, the
// counted templates show red over the page while their own colours stay as they were, and a
// click on each one fills the manhole or trench calculator, whose "计算" and "更新" store the
// panel in the picked head as one undoable step and put the panel away (its caption names the
// manhole it edits); the calculators cut hundredths from the decimal value. A window
// selection over the manholes then draws their elevation profile with its table, after a
// question when manholes lack elevations or numbers of their own, and all of it is saved.
#include "civil_works_window_fixture.h"

#include "common/template_file.h"
#include "editing/editing_state.h"
#include "quantities/profile_command.h"
#include "quantities/profile_drawing.h"

#include <QLabel>
#include <QLineEdit>

namespace {

// By hand: two 直线中号 manholes (pit 45.78, body 18.87, road 25.31) and half of the 4-way
// trench's 100 m row (span 50: volume 195.25, bank 38.44, foundation 10.2, road 173,
// encasement 28.82). Dug 2 × 45.78 + 97.625 = 189.185; carried away 2 × 18.87 + 19.22 + 5.1
// = 62.06 (the foundation displaces soil as the bank does); backfill 127.125. The templates'
// own quota entries say 127.1 and 62.1.
const QString kWorkedReport = QStringLiteral("挖土方: 189\r\n破路面: 137\r\n回填土: 127\r\n运余土: 62\r\n包封砼用量: 14\r\n");
constexpr QPoint kEmpty{520, 250};

class CivilWorksWindowTest : public CivilWorksWindowFixture {
protected:
    void setField(int i, const QString& text) {
        QLineEdit* box = civ().text13[std::size_t(i)];
        ASSERT_TRUE(box->isVisible()) << "text13(" << i << ")";
        clearBox(box);
        typeText(box, text);
    }
    // The six elevations in suffix order: road, rear pipe, front pipe, cover, roof, floor.
    void setElevations(const QStringList& e) {
        for (int k = 0; k < 6; ++k) ASSERT_NO_FATAL_FAILURE(setField(CivilField::RoadElevation + k, e[k]));
    }
    // Sub-tool 8 chosen anew and its first click answered No: the editing step.
    void startEditingStep() {
        chooseTool(ToolGroupId::QuickDraw, 8);
        prompts_.answers.push_back(Answer::No);
        click(kEmpty);
        ASSERT_TRUE(editing_->groups().civil.pipelineHeadPick) << prompts_.texts().join(u'|').toStdString();
    }
    void pickStructure(QPoint at, int head) {
        click(onWall(at, head));
        ASSERT_EQ(ed().SelectedIndexes.size() > 1 ? ed().SelectedIndexes[1] : 0, head);
    }
    // The trench picked in the middle of its top wall, clear of the manholes: its calculator opens.
    void pickTrench(int head) {
        const BoxRect& wall = doc().PageElements[head + 1].Box;
        click(px(WorldPoint{(wall.Left + wall.Right) / 2, wall.Top}));
        ASSERT_TRUE(panelShown(PanelId::TrenchParams));
    }
    // The route placed and, in the editing step, the trench's calculator opened first and
    // then the first manhole's.
    void openBothCalculators() {
        ASSERT_NO_FATAL_FAILURE(placeRoute());
        const std::vector<int> heads = civilHeads();
        ASSERT_NO_FATAL_FAILURE(startEditingStep());
        ASSERT_NO_FATAL_FAILURE(pickTrench(heads[1]));
        ASSERT_NO_FATAL_FAILURE(pickStructure(kManhole1, heads[0]));
        ASSERT_TRUE(panelShown(PanelId::ManholeParams));
    }
    // Both manholes with their elevations stored through the manhole panel.
    void storeElevations() {
        const std::vector<int> heads = civilHeads();
        ASSERT_NO_FATAL_FAILURE(startEditingStep());
        ASSERT_NO_FATAL_FAILURE(pickStructure(kManhole1, heads[0]));
        ASSERT_NO_FATAL_FAILURE(setElevations({"12.5", "11.0", "11.2", "12.6", "12.3", "10.2"}));
        press(civ().Command17);
        ASSERT_NO_FATAL_FAILURE(pickStructure(kManhole2, heads[2]));
        ASSERT_NO_FATAL_FAILURE(setElevations({"12.4", "10.8", "10.9", "12.5", "12.2", "9.9"}));
        press(civ().Command17);
    }
};

TEST_F(CivilWorksWindowTest, TakeOffAsksWithTheSumsAndWritesTheReportOnYes) {
    ASSERT_NO_FATAL_FAILURE(placeRoute());
    chooseTool(ToolGroupId::QuickDraw, 8);
    ASSERT_TRUE(form_->SRB3[8]->isEnabled());
    const int before = doc().PageCounts[0];
    prompts_.answers.push_back(Answer::Yes);
    click(kEmpty);
    ASSERT_FALSE(prompts_.shown.empty());
    EXPECT_EQ(prompts_.shown.back().title, QStringLiteral("检查选择数据!"));
    EXPECT_TRUE(prompts_.shown.back().text.startsWith(kWorkedReport)) << prompts_.shown.back().text.toStdString();
    ASSERT_EQ(doc().PageCounts[0], before + 1);
    const ElementRecord& report = doc().PageElements[before + 1];
    EXPECT_EQ(report.Kind, ElementKind::Text);
    EXPECT_EQ(report.Text, kWorkedReport);
    EXPECT_EQ(report.LineWidth, 6) << "five lines, each ended by the line break every text uses";
    const ElementList saved = saveAndRead();
    ASSERT_EQ(saved.Count, before + 1);
    EXPECT_EQ(saved[before + 1].Text, kWorkedReport);
}

TEST_F(CivilWorksWindowTest, PageWithoutPipelineTemplatesSaysSo) {
    chooseTool(ToolGroupId::QuickDraw, 8);
    click(kEmpty);
    ASSERT_FALSE(prompts_.shown.empty());
    EXPECT_EQ(prompts_.shown.back().text, QStringLiteral("没有管道工程模板！"));
    EXPECT_FALSE(editing_->groups().civil.pipelineHeadPick);
}

// Opened before the manhole calculator ever was, the trench calculator stands just below
// where that one opens, clear of it, over the canvas's top left.
// Both calculators open in the panel column beside the canvas, one clear of the other.
TEST_F(CivilWorksWindowTest, TheTwoCalculatorsOpenInThePanelColumnClearOfEachOther) {
    ASSERT_NO_FATAL_FAILURE(openBothCalculators());
    const QRect manhole = form_->panel(PanelId::ManholeParams)->geometry();
    const QRect trench = form_->panel(PanelId::TrenchParams)->geometry();
    const QRect column = form_->PanelSide->geometry();
    EXPECT_TRUE(column.contains(manhole)) << manhole.x() << "," << manhole.y() << " " << manhole.width() << "x" << manhole.height();
    EXPECT_TRUE(column.contains(trench)) << trench.x() << "," << trench.y() << " " << trench.width() << "x" << trench.height();
    EXPECT_FALSE(manhole.intersects(trench));
}

// The two calculators as a pick opens them: every field under its own caption, as the
// rows of the panels list them.
TEST_F(CivilWorksWindowTest, EveryCalculatorFieldStandsUnderItsCaption) {
    ASSERT_NO_FATAL_FAILURE(openBothCalculators());
    const char* captions[] = {"掘路面积", "坑体积", "人孔体积", "坑深度", "坑底短边长度", "坑底长边长度", "放坡系数",
                              "左管道接口深度", "右管道接口深度", "掘路面积", "沟体积", "管群体积", "沟深度", "沟底宽度",
                              "沟长度", "放坡系数", "基础宽度", "基础厚度", "基础体积", "包封厚度", "顶包宽度", "侧包高度",
                              "包封砼用量", "路面现状高程", "后管道设计高程", "前管道设计高程", "人孔盖顶设计高程",
                              "人孔上覆顶设计高程", "人孔底设计高程"};
    for (int i = 0; i < 29; ++i) {
        const QLineEdit* box = form_->civilPanels.text13[std::size_t(i)];
        ASSERT_TRUE(box) << i;
        const QList<QLabel*> labels = box->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
        ASSERT_EQ(labels.size(), 1) << i;
        EXPECT_EQ(labels[0]->text(), QString::fromUtf8(captions[i])) << "text13(" << i << ")";
        EXPECT_LT(labels[0]->geometry().bottom(), box->geometry().top()) << "the caption stands above its box";
        EXPECT_TRUE(form_->panel(i <= 8 || i >= 23 ? PanelId::ManholeParams : PanelId::TrenchParams)->isAncestorOf(box))
            << "text13(" << i << ") on its calculator";
    }
}

TEST_F(CivilWorksWindowTest, CountedTemplatesShowRedWhileThePageKeepsItsColours) {
    ASSERT_NO_FATAL_FAILURE(placeRoute());
    const ElementList page = doc().PageElements;
    ASSERT_NO_FATAL_FAILURE(startEditingStep());
    for (int i = 1; i <= doc().PageCounts[0]; ++i) ASSERT_EQ(doc().PageElements[i], page[i]) << "record " << i;
    const int head = civilHeads()[0];
    const QPoint wall = onWall(kManhole1, head);
    const QColor shown = canvasImage().pixelColor(wall);
    EXPECT_GT(shown.red(), 200) << "the counted manhole's wall is painted red";
    EXPECT_LT(shown.green(), 60);
    // A new choice of the sub-tool ends the editing step: the page shows its own colours.
    chooseTool(ToolGroupId::QuickDraw, 8);
    EXPECT_LT(canvasImage().pixelColor(wall).red(), 100);
    // A click on a plain spot in the editing step changes nothing.
    ASSERT_NO_FATAL_FAILURE(startEditingStep());
    click(kEmpty);
    EXPECT_FALSE(panelShown(PanelId::ManholeParams));
    EXPECT_FALSE(panelShown(PanelId::TrenchParams));    // A picked manhole shows its calculator; a click on a sub-tool button puts it away.
    ASSERT_NO_FATAL_FAILURE(pickStructure(kManhole1, head));
    ASSERT_TRUE(panelShown(PanelId::ManholeParams));
    press(form_->SRB3[6]);
    EXPECT_FALSE(panelShown(PanelId::ManholeParams));
}

TEST_F(CivilWorksWindowTest, PickedHeadsFillTheirPanelAndUpdateStoresThePanelAsOneStep) {
    ASSERT_NO_FATAL_FAILURE(placeRoute());
    const std::vector<int> heads = civilHeads();
    ASSERT_NO_FATAL_FAILURE(startEditingStep());
    ASSERT_NO_FATAL_FAILURE(pickStructure(kManhole1, heads[0]));
    ASSERT_TRUE(panelShown(PanelId::ManholeParams));
    EXPECT_FALSE(panelShown(PanelId::TrenchParams));
    EXPECT_EQ(civ().Combo10->currentText(), QStringLiteral("砖砌人孔[直线中号]"));
    EXPECT_EQ(civ().text13[0]->text(), QStringLiteral("25.31"));
    EXPECT_EQ(civ().text13[3]->text(), QStringLiteral("2.6"));
    // A deeper pit: "计算" gives the area and volume of the sloped pit.
    ASSERT_NO_FATAL_FAILURE(setField(CivilField::PitDepth, QStringLiteral("3")));
    press(civ().Command13);
    EXPECT_EQ(civ().text13[0]->text(), QStringLiteral("28.05"));
    EXPECT_EQ(civ().text13[1]->text(), QStringLiteral("56.44"));
    ASSERT_NO_FATAL_FAILURE(setElevations({"12.5", "11.0", "11.2", "12.6", "12.3", "10.2"}));
    // Enter walks the fields in the panel's own order.
    civ().text13[CivilField::RoadElevation]->setFocus();
    QTest::keyClick(civ().text13[CivilField::RoadElevation], Qt::Key_Return);
    EXPECT_TRUE(civ().text13[CivilField::CoverElevation]->hasFocus());
    const ElementList before = doc().PageElements;
    press(civ().Command17);
    const ElementRecord& h = doc().PageElements[heads[0]];
    EXPECT_TRUE(h.Text.endsWith(QStringLiteral("?12.5?11.0?11.2?12.6?12.3?10.2"))) << h.Text.toStdString();
    EXPECT_DOUBLE_EQ(ParamAt(h, 3), 28.05);
    EXPECT_DOUBLE_EQ(ParamAt(h, 4), 56.44);
    EXPECT_DOUBLE_EQ(ParamAt(h, 6), 3);
    // Only the head and its label text changed; nothing else was recoloured.
    for (int i = 1; i <= doc().PageCounts[0]; ++i) {
        if (i == heads[0] || doc().PageElements[i].Text != before[i].Text) continue;
        EXPECT_EQ(doc().PageElements[i], before[i]) << "record " << i;
    }

    // The trench: its panel alone, with the attributes of its suffix.
    const int trench = heads[1];
    ASSERT_NO_FATAL_FAILURE(pickTrench(trench));
    EXPECT_FALSE(panelShown(PanelId::ManholeParams));
    EXPECT_EQ(civ().Combo11->currentText(), QStringLiteral("MPP排管[4孔Φ175]"));
    EXPECT_EQ(civ().Combo14[0]->currentText(), QStringLiteral("混凝土路面"));
    civ().Combo14[0]->setFocus();
    civ().Combo14[0]->lineEdit()->selectAll();
    typeText(civ().Combo14[0]->lineEdit(), QStringLiteral("柏油路面"));
    press(civ().Command15);
    EXPECT_TRUE(doc().PageElements[trench].Text.contains(QStringLiteral("?柏油路面?普通土?")))
        << doc().PageElements[trench].Text.toStdString();

    // "更新" put the panel away.
    EXPECT_FALSE(panelShown(PanelId::TrenchParams));
    // Ctrl+Z takes the trench's update back.
    pic_->setFocus();
    QTest::keyClick(pic_, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(doc().PageElements[trench].Text.contains(QStringLiteral("?混凝土路面?")));
    const ElementList saved = saveAndRead();
    EXPECT_EQ(saved[heads[0]].Text, doc().PageElements[heads[0]].Text);
    EXPECT_DOUBLE_EQ(ParamAt(saved[heads[0]], 4), 56.44);
}

TEST_F(CivilWorksWindowTest, WindowSelectionOverTheManholesDrawsTheirProfileAndTable) {
    ASSERT_NO_FATAL_FAILURE(placeRoute());
    renumber(civilHeads()[2], QStringLiteral("2#"));
    ASSERT_NO_FATAL_FAILURE(storeElevations());
    chooseTool(ToolGroupId::Select, 0);
    const int before = doc().PageCounts[0];
    prompts_.answers.push_back(Answer::Ok);
    drag(kManhole1 + QPoint(-80, -80), kManhole2 + QPoint(80, 80));
    ASSERT_FALSE(prompts_.shown.empty());
    EXPECT_EQ(prompts_.shown.back().text, QStringLiteral("是否绘制相应高程图"));
    // Cover tops 12.6 and 12.5, floors 10.2 and 9.9: Top 14, Bot 9, m = 5 metres; two rows.
    const int m = 5, n = 2;
    ASSERT_EQ(doc().PageCounts[0], before + 6 * m + 23 * n + 29 + 1) << prompts_.texts().join(u'|').toStdString();
    QStringList texts;
    for (int i = before + 1; i <= doc().PageCounts[0]; ++i)
        if (doc().PageElements[i].Kind == ElementKind::Text) texts << doc().PageElements[i].Text;
    EXPECT_TRUE(texts.contains(QStringLiteral(" 14.000")));
    EXPECT_TRUE(texts.contains(QStringLiteral("人孔编号及规格")));
    EXPECT_TRUE(texts.contains(QStringLiteral("12.60")));
    shoot("civil-window-profile.png");
    // Cancel draws nothing.
    prompts_.answers.push_back(Answer::Cancel);
    const int drawn = doc().PageCounts[0];
    drag(kManhole1 + QPoint(-80, -80), kManhole2 + QPoint(80, 80));
    EXPECT_EQ(doc().PageCounts[0], drawn);
    EXPECT_EQ(saveAndRead().Count, drawn);
}

// "更新" puts the calculator away, so the next click on the canvas picks the next manhole
// instead of landing on the panel, and the panel's caption names the manhole it edits: each
// manhole keeps its own elevations.
TEST_F(CivilWorksWindowTest, UpdateClosesTheCalculatorAndTheNextClickEditsTheNextManhole) {
    ASSERT_NO_FATAL_FAILURE(placeRoute());
    const std::vector<int> heads = civilHeads();
    renumber(heads[2], QStringLiteral("2#"));
    ASSERT_NO_FATAL_FAILURE(startEditingStep());
    ASSERT_NO_FATAL_FAILURE(pickStructure(kManhole1, heads[0]));
    EXPECT_EQ(civilCaption(), QStringLiteral("人孔参数：1#"));
    ASSERT_NO_FATAL_FAILURE(setElevations({"12.5", "11.0", "11.2", "12.6", "12.3", "10.2"}));
    press(civ().Command17);
    EXPECT_FALSE(panelShown(PanelId::ManholeParams)) << "更新 puts the panel away";
    // The click meant for manhole 2 reaches the canvas where it is.
    const QPoint second = onWall(kManhole2, heads[2]);
    EXPECT_EQ(pic_->childAt(second), nullptr);
    ASSERT_NO_FATAL_FAILURE(pickStructure(kManhole2, heads[2]));
    ASSERT_TRUE(panelShown(PanelId::ManholeParams));
    EXPECT_EQ(civilCaption(), QStringLiteral("人孔参数：2#"));
    shoot("civil-caption-2.png");
    ASSERT_NO_FATAL_FAILURE(setElevations({"12.4", "10.8", "10.9", "12.5", "12.2", "9.9"}));
    press(civ().Command17);
    EXPECT_FALSE(panelShown(PanelId::ManholeParams));
    const ElementList saved = saveAndRead();
    EXPECT_TRUE(saved[heads[0]].Text.endsWith(QStringLiteral("?12.5?11.0?11.2?12.6?12.3?10.2"))) << saved[heads[0]].Text.toStdString();
    EXPECT_TRUE(saved[heads[2]].Text.endsWith(QStringLiteral("?12.4?10.8?10.9?12.5?12.2?9.9"))) << saved[heads[2]].Text.toStdString();
}

// "计算" of the trench panel cuts hundredths from the decimal value, not from a binary one
// that falls a hair below it.
struct TrenchSum {
    const char *name, *depth, *width, *length, *slope, *area, *volume;
};
class CivilTrenchCalculator : public CivilWorksWindowTest, public ::testing::WithParamInterface<TrenchSum> {};

TEST_P(CivilTrenchCalculator, CutsTheHandValue) {
    const TrenchSum& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(placeRoute());
    const int trench = civilHeads()[1];
    ASSERT_NO_FATAL_FAILURE(startEditingStep());
    ASSERT_NO_FATAL_FAILURE(pickTrench(trench));
    ASSERT_NO_FATAL_FAILURE(setField(CivilField::TrenchDepth, QString::fromUtf8(c.depth)));
    ASSERT_NO_FATAL_FAILURE(setField(CivilField::TrenchWidth, QString::fromUtf8(c.width)));
    ASSERT_NO_FATAL_FAILURE(setField(CivilField::TrenchLength, QString::fromUtf8(c.length)));
    ASSERT_NO_FATAL_FAILURE(setField(CivilField::TrenchSlope, QString::fromUtf8(c.slope)));
    press(civ().Command14);
    EXPECT_EQ(civ().text13[CivilField::TrenchRoadArea]->text(), QString::fromUtf8(c.area));
    EXPECT_EQ(civ().text13[CivilField::TrenchVolume]->text(), QString::fromUtf8(c.volume));
}

INSTANTIATE_TEST_SUITE_P(
    HandValues, CivilTrenchCalculator,
    ::testing::Values(TrenchSum{"volume_7_70", "1.1", "0.7", "10", "0", "7", "7.7"},          // 1.1 × 10 × 0.7
                      TrenchSum{"road_7_20", "0.9", "0.3", "15", "0.1", "7.2", "5.26"},       // 15 × 0.48; 13.5 × 0.39
                      TrenchSum{"two_way_bank", "1.18", "1.02", "100", "0.25", "161", "155.17"}),
    [](const auto& info) { return std::string(info.param.name); });

// A profile from manholes without elevations or numbers of their own says which ones, and is
// drawn only when the user answers Yes; complete data draws without the question.
struct MissingCase {
    const char* name;
    bool elevations;
    const char* secondNumber;   // the number text of manhole 2 (the template's own is "1#")
    std::vector<const char*> lines;
};
class CivilProfileQuestion : public CivilWorksWindowTest, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(CivilProfileQuestion, NamesWhatIsMissingAndDrawsOnlyOnYes) {
    const MissingCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(placeRoute());
    renumber(civilHeads()[2], QString::fromUtf8(c.secondNumber));
    if (c.elevations) {
        ASSERT_NO_FATAL_FAILURE(storeElevations());
    }
    chooseTool(ToolGroupId::Select, 0);
    const int before = doc().PageCounts[0];
    QStringList lines;
    for (const char* l : c.lines) lines << QString::fromUtf8(l);
    const auto band = [&] { drag(kManhole1 + QPoint(-80, -80), kManhole2 + QPoint(80, 80)); };
    if (!lines.isEmpty()) {
        prompts_.answers = {Answer::Ok, Answer::No};
        band();
        ASSERT_FALSE(prompts_.shown.empty());
        EXPECT_EQ(prompts_.shown.back().text, ProfileMissingDataQuestion(lines));
        EXPECT_EQ(doc().PageCounts[0], before) << "No draws nothing";
        prompts_.answers = {Answer::Ok, Answer::Yes};
    } else {
        prompts_.answers = {Answer::Ok};
    }
    band();
    EXPECT_TRUE(prompts_.answers.empty()) << prompts_.texts().join(u'|').toStdString();
    // All-zero elevations make a band of one metre: fewer records, but drawn.
    EXPECT_GT(doc().PageCounts[0], before + (c.elevations ? 100 : 50)) << prompts_.texts().join(u'|').toStdString();
    EXPECT_EQ(saveAndRead().Count, doc().PageCounts[0]);
}

INSTANTIATE_TEST_SUITE_P(
    Profiles, CivilProfileQuestion,
    ::testing::Values(
        MissingCase{"nothing_typed", false, "1#", {"第1个人孔（1#）：没有设计高程，编号重复", "第2个人孔（1#）：没有设计高程，编号重复"}},
        MissingCase{"same_numbers", true, "1#", {"第1个人孔（1#）：编号重复", "第2个人孔（1#）：编号重复"}},
        MissingCase{"second_without_number", true, "", {"第2个人孔：没有编号"}},
        MissingCase{"no_elevations", false, "2#", {"第1个人孔（1#）：没有设计高程", "第2个人孔（2#）：没有设计高程"}},
        MissingCase{"complete", true, "2#", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CivilWorksWindowTest, SelectionWithoutManholesOffersNoProfile) {
    ASSERT_NO_FATAL_FAILURE(placeRoute());
    chooseTool(ToolGroupId::Select, 0);
    const std::size_t shown = prompts_.shown.size();
    drag(kTrench + QPoint(10, -60), kTrench + QPoint(140, 60));
    for (std::size_t i = shown; i < prompts_.shown.size(); ++i)
        EXPECT_NE(prompts_.shown[i].text, QStringLiteral("是否绘制相应高程图"));
}

// A right press on the preview of a pipeline template opens both calculators on it; "更新"
// asks before it writes the panel into the library file, and never touches a file that is
// not a pipeline template.
TEST_F(CivilWorksWindowTest, PreviewOfAPipelineTemplateOpensTheCalculatorsAndUpdatesItsFile) {
    chooseTool(ToolGroupId::QuickDraw, 5);
    chooseSubFolder(QStringLiteral("6.管道自动"));
    ASSERT_NO_FATAL_FAILURE(pick(lib().File2, QStringLiteral("人孔-直线大号.mx")));
    const QString file = ts().library.LibraryFilePath;
    ASSERT_TRUE(file.endsWith(QStringLiteral("人孔-直线大号.mx"))) << file.toStdString();
    QTest::mouseClick(lib().Pic2, Qt::RightButton);
    QApplication::processEvents();
    ASSERT_TRUE(panelShown(PanelId::ManholeParams));
    ASSERT_TRUE(panelShown(PanelId::TrenchParams));
    EXPECT_EQ(civ().Combo10->currentText(), QStringLiteral("砖砌人孔[直线大号]"));
    EXPECT_EQ(civ().text13[CivilField::RoadElevation]->text(), QString());
    ASSERT_NO_FATAL_FAILURE(setField(CivilField::ManholeVolume, QStringLiteral("27.5")));
    // Declined: the file stays as it was.
    const QByteArray before = [&] { QFile f(file); f.open(QIODevice::ReadOnly); return f.readAll(); }();
    prompts_.answers.push_back(Answer::No);
    press(civ().Command17);
    { QFile f(file); ASSERT_TRUE(f.open(QIODevice::ReadOnly)); EXPECT_EQ(f.readAll(), before); }
    prompts_.answers.push_back(Answer::Yes);
    press(civ().Command17);
    const LoadedTemplate written = LoadTemplateFile(file);
    ASSERT_TRUE(written.ok) << written.error.toStdString();
    int heads = 0;
    for (int i = 1; i <= written.count(); ++i) {
        if (!IsCivilHead(written.records[i])) continue;
        ++heads;
        EXPECT_DOUBLE_EQ(ParamAt(written.records[i], 5), 27.5);
    }
    EXPECT_EQ(heads, 1);
    EXPECT_FALSE(panelShown(PanelId::ManholeParams)) << "更新 puts the panels away";
    // Opened again, then another template previewed since: "更新" writes neither file.
    QTest::mouseClick(lib().Pic2, Qt::RightButton);
    QApplication::processEvents();
    ASSERT_TRUE(panelShown(PanelId::ManholeParams));
    const QByteArray updated = [&] { QFile f(file); f.open(QIODevice::ReadOnly); return f.readAll(); }();
    ASSERT_NO_FATAL_FAILURE(pick(lib().File2, QStringLiteral("人孔-直线小号.mx")));
    const QString other = ts().library.LibraryFilePath;
    const QByteArray otherBefore = [&] { QFile f(other); f.open(QIODevice::ReadOnly); return f.readAll(); }();
    const std::size_t asked = prompts_.answers.size();
    press(civ().Command17);
    EXPECT_EQ(prompts_.answers.size(), asked) << "nothing to ask about";
    EXPECT_TRUE(prompts_.shown.back().text.contains(QStringLiteral("预览的模板已经改变")));
    { QFile f(file); ASSERT_TRUE(f.open(QIODevice::ReadOnly)); EXPECT_EQ(f.readAll(), updated); }
    { QFile f(other); ASSERT_TRUE(f.open(QIODevice::ReadOnly)); EXPECT_EQ(f.readAll(), otherBefore); }
}

}  // namespace
