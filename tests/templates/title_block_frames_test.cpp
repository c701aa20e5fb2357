// Invariant: the finished frames carry the project data where the masters hold macros, each
// field centred where its macro stood; the data survive in "cs.txt"; frames that are there
// already are replaced only when the user agrees.
#include "templates_fixture.h"

#include "model/shell_settings.h"
#include "templates/title_block_frames.h"

namespace {

// Eight numbered fields and the stage, as the user would type them. The values differ from each
// other, so a text found in a frame shows which field it came from.
struct TitleBlock : TemplatesFixture {
    TitleBlockFields fields;
    TitleBlock() {
        for (int i = 0; i < 8; ++i) fields.Text8[std::size_t(i)] = QStringLiteral("字段%1").arg(i);
        fields.Text8[0] = QStringLiteral("某设计院");
        fields.Stage = QStringLiteral("施工图");
    }
    // Points count from 1 and run from left-top over right-top and right-bottom to left-bottom.
    // They and Box must describe the same rectangle, as the tests compare positions with it.
    static ElementRecord macroText(const QString& s, BoxRect box) {
        ElementRecord t = text(s, {box.Left, box.Top});
        t.Points[2] = {box.Right, box.Top};
        t.Points[3] = {box.Right, box.Bottom};
        t.Points[4] = {box.Left, box.Bottom};
        t.Box = box;
        return t;
    }
};

TEST(TitleBlockMacros, FirstMacroWinsAndOnlyTheUnitIsCaseBlind) {
    EXPECT_EQ(TitleBlockMacroOf(QStringLiteral("&DWMC")), 0);
    EXPECT_EQ(TitleBlockMacroOf(QStringLiteral("&dwmc")), 0);
    // Small letters work for &DWMC only; the same spelling of another macro counts as ordinary
    // text and gives -1.
    EXPECT_EQ(TitleBlockMacroOf(QStringLiteral("&sdr")), -1);
    EXPECT_EQ(TitleBlockMacroOf(QStringLiteral("&SDR")), 1);
    EXPECT_EQ(TitleBlockMacroOf(QStringLiteral("&DWMC&SDR")), 0);
    EXPECT_EQ(TitleBlockMacroOf(QStringLiteral("&SJH")), 6);
    EXPECT_EQ(TitleBlockMacroOf(QStringLiteral("&PCMC")), 7);
    // A macro may stand inside a longer text. The stage is 8, just after the eight fields 0 to 7.
    EXPECT_EQ(TitleBlockMacroOf(QStringLiteral("阶段:&GCJD")), 8);
    EXPECT_EQ(TitleBlockMacroOf(QStringLiteral("比例")), -1);
}

TEST_F(TitleBlock, FieldsAreCentredSixUnitsLeftOfTheMacroAndTheStageStaysInPlace) {
    // Record 1 is the list's head, so the five texts are master[2] to master[6].
    ElementList master = templateList(QStringLiteral("A3标准横放图框"),
                                      {macroText(QStringLiteral("&DWMC"), {1000, 2000, 3000, 1600}),
                                       macroText(QStringLiteral("&dwmc&SDR"), {5000, 2000, 7000, 1600}),
                                       macroText(QStringLiteral("阶段:&GCJD"), {9000, 2000, 11000, 1600}),
                                       macroText(QStringLiteral("&ZTR"), {12000, 2000, 13000, 1600}),
                                       macroText(QStringLiteral("设计"), {14000, 2000, 15000, 1600})});
    // An emptied field must wipe its macro from the frame, not leave "&ZTR" printed there:
    // master[5] ends up empty.
    fields.Text8[5].clear();
    FillTitleBlockMacros(master, master.Count, fields, services, doc.SheetExtent);
    const ElementRecord& unit = master[2];
    EXPECT_EQ(unit.Text, QStringLiteral("某设计院"));
    // The macro's box has its centre at x (1000 + 3000) / 2 = 2000, and six less is 1994. The
    // height's centre, 1800, is kept.
    EXPECT_EQ((unit.Box.Left + unit.Box.Right) / 2, 1994);
    EXPECT_EQ((unit.Box.Top + unit.Box.Bottom) / 2, 1800);
    // The first macro decides and replaces the whole text, so nothing of the second is left.
    EXPECT_EQ(master[3].Text, QStringLiteral("某设计院"));
    const ElementRecord& stage = master[4];
    // The stage replaces only the macro and keeps the words before it, so the text stays at its
    // first point instead of being centred.
    EXPECT_EQ(stage.Text, QStringLiteral("阶段:施工图"));
    EXPECT_EQ(stage.Points[1], (WorldPoint{9000, 2000}));
    EXPECT_EQ(master[5].Text, QString());
    EXPECT_EQ(master[6].Text, QStringLiteral("设计"));
    EXPECT_EQ(master[6].Box, (BoxRect{14000, 2000, 15000, 1600}));
}

TEST_F(TitleBlock, GeneratesEveryMasterAndKeepsTheData) {
    ElementList master = templateList(QStringLiteral("A3标准横放图框"), {macroText(QStringLiteral("&PCMC"), {0, 500, 400, 100})});
    writeTemplate(QStringLiteral("图框/A3标准横放图框.mx"), master);
    writeTemplate(QStringLiteral("图框/A4标准横放图框.mx"), master);
    // The content equals that of the two masters, so the file name alone keeps it out.
    writeTemplate(QStringLiteral("图框/说明.mx"), master);   // not a frame master
    ASSERT_TRUE(Command5_Click(cx, ts, services, fields, QString()));
    const LoadedTemplate a3 = LoadTemplateFile(path(QStringLiteral("符号/1.常用/A3标准横放图框.mx")));
    ASSERT_TRUE(a3.ok);
    // &PCMC stands for field 7, and record 1 is the file head.
    EXPECT_EQ(a3.records[2].Text, QStringLiteral("字段7"));
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("符号/1.常用/A4标准横放图框.mx"))));
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("符号/1.常用/说明.mx"))));
    const TitleBlockData back = ReadTitleBlock(path(QStringLiteral("cs.txt")));
    // Nine lines are the eight fields and the stage.
    EXPECT_EQ(back.LinesRead, 9);
    EXPECT_EQ(back.Text8[0], QStringLiteral("某设计院"));
    EXPECT_EQ(back.Stage, QStringLiteral("施工图"));
    EXPECT_TRUE(prompts.shown.empty());

    // The frames exist now: a second press asks, and Cancel keeps them and the data.
    fields.Text8[7] = QStringLiteral("新工程");
    prompts.answers = {Answer::Cancel};
    // Cancel must come before anything is written: the frame and cs.txt both still hold the old
    // field 7, so the two can't drift apart.
    EXPECT_FALSE(Command5_Click(cx, ts, services, fields, QString()));
    EXPECT_EQ(LoadTemplateFile(path(QStringLiteral("符号/1.常用/A3标准横放图框.mx"))).records[2].Text, QStringLiteral("字段7"));
    EXPECT_EQ(ReadTitleBlock(path(QStringLiteral("cs.txt"))).Text8[7], QStringLiteral("字段7"));
    // A single Ok is scripted although two frames exist.
    prompts.answers = {Answer::Ok};
    EXPECT_TRUE(Command5_Click(cx, ts, services, fields, QString()));
    EXPECT_EQ(LoadTemplateFile(path(QStringLiteral("符号/1.常用/A3标准横放图框.mx"))).records[2].Text, QStringLiteral("新工程"));
}

TEST_F(TitleBlock, DataAreKeptEvenWithoutMasters) {
    // Having no masters is no failure: the call succeeds and the typed data are written all the
    // same.
    ASSERT_TRUE(Command5_Click(cx, ts, services, fields, QString()));
    EXPECT_EQ(ReadTitleBlock(path(QStringLiteral("cs.txt"))).LinesRead, 9);
}

}  // namespace
