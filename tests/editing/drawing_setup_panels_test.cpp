// Invariant: the drawing's paper, scale, page lines and title block are what its two set-up
// panels show. A paper or orientation ticked sizes the sheet (no height without page lines)
// and the real length of its width follows the scale; a typed scale or real length is
// confirmed outside 1500..3000 and rounded up; the stage is the same on both panels after
// either is chosen; 确认 keeps the fields with the settings panel's stage in "cs.txt" and
// puts a frame only on a page without one; a drawing's header takes and gives the paper
// ticked and the page lines.
#include "editing/drawing_setup_panels.h"
#include "editing_fixture.h"
#include "model/drawing_file.h"
#include "model/shell_settings.h"

#include <QDir>
#include <QTemporaryDir>

namespace {

struct DrawingSetupTest : EditorFixture {
    InitialSettingsPanel& settings() { return cx.panels.InitialSettings; }
    TitleBlockPanel& titleBlock() { return cx.panels.TitleBlock; }
    void tick(int paper, int orientation) {
        for (std::size_t i = 0; i < settings().PaperOption.size(); ++i) settings().PaperOption[i].Value = int(i) == paper;
        for (std::size_t i = 0; i < 2; ++i) settings().Orientation[i].Value = int(i) == orientation;
    }

    // A text typed into the scale or the real-length box: the answer to the question it asks,
    // if it asks one, and the two boxes after the check.
    struct TypedCase {
        const char* typed;
        std::optional<Answer> answer;
        const char* scale;
        const char* realLength;
    };
    template <typename Check>
    void expectTyped(const TypedCase& c, Check check) {
        prompts.shown.clear();
        if (c.answer) prompts.answers.push_back(*c.answer);
        check(cx);
        EXPECT_EQ(prompts.shown.size(), c.answer ? 1u : 0u) << c.typed;
        EXPECT_EQ(settings().Combo13.Text, QString::fromLatin1(c.scale)) << c.typed;
        EXPECT_EQ(settings().RealLength.Caption, QString::fromLatin1(c.realLength)) << c.typed;
    }
};

TEST_F(DrawingSetupTest, ANewPanelStartsOnA3LandscapeAtScale3000) {
    EXPECT_EQ(ChosenPaper(settings()), kDefaultPaperIndex);
    EXPECT_EQ(ChosenOrientation(settings()), kLandscape);
    EXPECT_EQ(ChosenFrameTemplate(settings()), QStringLiteral("A3标准横放图框"));
    EXPECT_EQ(settings().Combo13.Text, QStringLiteral("3000"));
    EXPECT_EQ(settings().RealLength.Caption, QStringLiteral("891"));
    EXPECT_FALSE(settings().Check8.Value);
    EXPECT_EQ(settings().Combo17_1.Text, QStringLiteral("施工图设计"));
    EXPECT_EQ(titleBlock().Combo17_0.Text, QStringLiteral("施工图设计"));
    EXPECT_EQ(ConfirmedScale(settings()), QStringLiteral("3000"));
    settings().Combo13.Text.clear();
    EXPECT_EQ(ConfirmedScale(settings()), QStringLiteral("2000")) << "an empty scale";
}

TEST_F(DrawingSetupTest, APaperOrOrientationTickedSizesTheSheetAndItsRealLength) {
    const struct {
        int paper, orientation;
        const char* scale;
        bool pageLines;
        int width, height;
        const char* realLength;
    } cases[] = {
        {3, 0, "3000", true, 42000, 29700, "1260"},   // A3 landscape
        {4, 1, "3000", true, 21000, 29700, "630"},    // A4 portrait
        {10, 0, "2000", true, 100000, 70700, "2000"},  // B1 landscape
        {4, 0, "2500", false, 29700, 0, "742.5"},     // no page lines: no height
    };
    for (const auto& c : cases) {
        tick(c.paper, c.orientation);
        settings().Combo13.Text = QString::fromLatin1(c.scale);
        settings().Check8.Value = c.pageLines;
        SheetOptionClicked(cx);
        EXPECT_EQ(view.SheetWidth, c.width) << c.paper;
        EXPECT_EQ(view.SheetHeight, c.height) << c.paper;
        EXPECT_EQ(settings().RealLength.Caption, QString::fromLatin1(c.realLength)) << c.paper;
    }
    // With no paper ticked the sheet stays as it was.
    for (Toggle& t : settings().PaperOption) t.Value = false;
    view.SheetWidth = 123;
    settings().Check8.Value = true;
    SheetOptionClicked(cx);
    EXPECT_EQ(view.SheetWidth, 123);
    EXPECT_EQ(ChosenPaper(settings()), std::nullopt);
    EXPECT_EQ(ChosenFrameTemplate(settings()), QStringLiteral("A4标准横放图框"));
}

TEST_F(DrawingSetupTest, AChosenScaleSizesTheSheetEvenWithoutPageLines) {
    tick(4, 1);
    settings().Combo13.Text = QStringLiteral("1500");
    ScaleChosen(cx);
    EXPECT_EQ(view.SheetHeight, 29700) << "a chosen scale leaves the page lines alone";
    EXPECT_EQ(settings().RealLength.Caption, QStringLiteral("315"));
}

TEST_F(DrawingSetupTest, ATypedScaleIsConfirmedOutsideTheUsualRangeAndRoundedUp) {
    // Asked when outside 1500..3000; the real length on A4 portrait, 210 mm wide.
    const TypedCase cases[] = {
        {"2050", std::nullopt, "2100", "441"},
        {"2100", std::nullopt, "2100", "441"},
        {"5000", Answer::Ok, "5000", "1050"},
        {"5000", Answer::Cancel, "3000", "630"},
        {"abc", std::nullopt, "3000", "630"},
    };
    tick(4, 1);
    for (const TypedCase& c : cases) {
        settings().Combo13.Text = QString::fromLatin1(c.typed);
        expectTyped(c, ScaleTyped);
    }
}

TEST_F(DrawingSetupTest, ATypedRealLengthGivesItsScaleConfirmedOutsideTheUsualRangeAndRoundedUp) {
    // On A3 landscape, 420 mm wide: the scale is 1000 x 420 / the length, rounded up to 100.
    const TypedCase cases[] = {
        {"210", std::nullopt, "2000", "210"},
        {"170", std::nullopt, "2500", "170"},
        {"840", Answer::Cancel, "3000", "1260"},   // 1:500 refused: 3000 and its length
        {"840", Answer::Ok, "500", "840"},
        {"", std::nullopt, "2700", ""},            // nothing usable: both boxes stay
        {"abc", std::nullopt, "2700", "abc"},
    };
    tick(3, 0);
    for (const TypedCase& c : cases) {
        settings().Combo13.Text = QStringLiteral("2700");
        settings().RealLength.Caption = QString::fromLatin1(c.typed);
        expectTyped(c, RealLengthTyped);
    }
}

TEST_F(DrawingSetupTest, ThePageLinesDecideWhetherTheSheetHasAHeight) {
    tick(3, 0);
    EXPECT_TRUE(SetPageLines(cx, true));
    EXPECT_EQ(view.SheetHeight, 29700);
    EXPECT_EQ(view.SheetWidth, 42000);
    EXPECT_FALSE(SetPageLines(cx, true)) << "already ticked: nothing changes";
    EXPECT_TRUE(SetPageLines(cx, false));
    EXPECT_EQ(view.SheetHeight, 0);
    EXPECT_FALSE(settings().Check8.Value);
    settings().Check8.Value = true;
    ApplyPageLines(cx);
    EXPECT_EQ(view.SheetHeight, 29700);
}

TEST_F(DrawingSetupTest, TheStageIsTheSameOnBothPanelsAfterEitherIsChosen) {
    titleBlock().Combo17_0.Text = QStringLiteral("初步设计");
    CopyStage(cx.panels, 0);
    EXPECT_EQ(settings().Combo17_1.Text, QStringLiteral("初步设计"));
    settings().Combo17_1.Text = QStringLiteral("竣工图");
    CopyStage(cx.panels, 1);
    EXPECT_EQ(titleBlock().Combo17_0.Text, QStringLiteral("竣工图"));
    // 比例初始化 opens with the title block's stage.
    titleBlock().Combo17_0.Text = QStringLiteral("可行性研究");
    InitialSettingsOpened(cx);
    EXPECT_EQ(settings().Combo17_1.Text, QStringLiteral("可行性研究"));
}

TEST_F(DrawingSetupTest, TheTitleBlockOffersItsSamples) {
    TitleBlockOpened(titleBlock());
    EXPECT_EQ(titleBlock().Text8[7].Caption, kSampleProjectName) << "an empty project name";
    titleBlock().Text8[7].Caption = QStringLiteral("青山村工程");
    TitleBlockOpened(titleBlock());
    EXPECT_EQ(titleBlock().Text8[7].Caption, QStringLiteral("青山村工程")) << "a name typed stays";
    for (int i = 0; i < 8; ++i) titleBlock().Text8[std::size_t(i)].Caption = QStringLiteral("x");
    for (int i = 0; i < 8; ++i) TitleBlockFieldDoubleClicked(titleBlock(), i);
    const std::array<QString, 8> texts = TitleBlockTexts(titleBlock());
    EXPECT_EQ(texts[0], kSampleDesignUnit);
    EXPECT_EQ(texts[7], kSampleProjectName);
    for (int i = 1; i < 7; ++i) EXPECT_EQ(texts[std::size_t(i)], QStringLiteral("x")) << i;
}

TEST_F(DrawingSetupTest, ConfirmingKeepsTheFieldsAndPutsAFrameOnlyWhereThereIsNone) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString cs = dir.filePath(QStringLiteral("cs.txt"));
    for (int i = 0; i < 8; ++i) titleBlock().Text8[std::size_t(i)].Caption = QStringLiteral("字段%1").arg(i);
    titleBlock().Combo17_0.Text = QStringLiteral("施工图设计");
    settings().Combo17_1.Text = QStringLiteral("初步设计");

    // No template for the paper under the program folder: said, and nothing placed.
    InitialFrame f = ConfirmInitialSettings(cx, cs, dir.path());
    EXPECT_EQ(f.placement, FramePlacement::TemplateMissing);
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("请先在维护中进行「图框设置」!")});
    EXPECT_EQ(cx.pageCount(), 0);
    EXPECT_EQ(f.SheetWidth, 42000) << "the paper's sheet, though the page lines are off";
    EXPECT_EQ(f.SheetHeight, 29700);
    const TitleBlockData kept = ReadTitleBlock(cs);
    EXPECT_EQ(kept.LinesRead, 9);
    EXPECT_EQ(kept.Text8[3], QStringLiteral("字段3"));
    EXPECT_EQ(kept.Stage, QStringLiteral("初步设计")) << "the settings panel's stage";
    EXPECT_EQ(titleBlock().Combo17_0.Text, QStringLiteral("初步设计"));

    // A page with a frame keeps it and is not asked about templates.
    ElementRecord frameSlot;
    frameSlot.Kind = ElementKind::Text;
    frameSlot.ObjectCode = ObjectMarker::OverviewSlot;
    frameSlot.Points.assign(10, WorldPoint{});
    add(frameSlot);
    prompts.shown.clear();
    f = ConfirmInitialSettings(cx, cs, dir.path());
    EXPECT_EQ(f.placement, FramePlacement::AlreadyFramed);
    EXPECT_TRUE(prompts.shown.empty());
    EXPECT_EQ(cx.pageCount(), 1);

    // "cs.txt" that cannot be written is said.
    f = ConfirmInitialSettings(cx, dir.filePath(QStringLiteral("无此目录/cs.txt")), dir.path());
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("图框数据文件cs.txt不能写入!")});
}

TEST_F(DrawingSetupTest, TheDrawingsHeaderTakesAndGivesThePaperAndThePageLines) {
    DrawingSettings opened;
    opened.PaperIndex = 12;
    opened.ShowPageLines = true;
    opened.DrawingScale = 2;
    opened.UnitIndex = 3;
    add(line({50000, 60000}, {60000, 40000}));
    ApplyDrawingSettings(cx, opened);
    EXPECT_EQ(ChosenPaper(settings()), 12);
    EXPECT_TRUE(settings().Check8.Value);
    EXPECT_EQ(view.DrawingScale, 2);
    EXPECT_EQ(view.UnitIndex, 3);
    EXPECT_EQ(view.ViewCentrePoint, (WorldPoint{55000, 50000})) << "the view centres on what the page holds";
    DrawingSettings saved;
    CollectDrawingSettings(cx, QStringLiteral("2500"), saved);
    EXPECT_EQ(saved.PaperIndex, 12);
    EXPECT_TRUE(saved.ShowPageLines);
    EXPECT_EQ(saved.ScaleText, QStringLiteral("2500")) << "the route's scale";
    EXPECT_EQ(saved.DrawingScale, 2);
    EXPECT_EQ(saved.UnitIndex, 3);

    // A paper the header does not name leaves the one ticked; none ticked is saved as A3.
    opened.PaperIndex = kPaperOptionCount;
    opened.ShowPageLines = false;
    ApplyDrawingSettings(cx, opened);
    EXPECT_EQ(ChosenPaper(settings()), 12);
    EXPECT_FALSE(settings().Check8.Value);
    for (Toggle& t : settings().PaperOption) t.Value = false;
    CollectDrawingSettings(cx, QStringLiteral("3000"), saved);
    EXPECT_EQ(saved.PaperIndex, kDefaultPaperIndex);
    EXPECT_FALSE(saved.ShowPageLines);
}

}  // namespace
