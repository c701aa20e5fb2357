// Invariant: the recent-file list keeps the order users rely on and survives a restart; the
// text macros put the drawing's name and today's date into the saved file only; the auto-save
// reminder keeps to its 5..60-minute rules.
#include "drawing_fixture.h"

#include "model/auto_save.h"
#include "model/drawing_file.h"
#include "model/text_macros.h"

namespace {

// The list has four slots. Opening a path puts it first and takes it out of the slot it held
// before, so an opened file is listed once, while PushNewFile skips that search.
TEST(RecentFiles, OpenedPathsMoveToTheFront) {
    RecentFileList list;
    // Five pushes into four slots: the oldest path, "A", falls off the end.
    for (const char* p : {"A", "B", "C", "D", "E"}) PushOpenedFile(list, QString::fromLatin1(p));
    EXPECT_EQ(list, (RecentFileList{"E", "D", "C", "B"}));
    // "C" stands third, so just the two entries ahead of it move down and "B" keeps the last slot.
    PushOpenedFile(list, QStringLiteral("C"));
    EXPECT_EQ(list, (RecentFileList{"C", "E", "D", "B"}));
    PushOpenedFile(list, QStringLiteral("E"));
    EXPECT_EQ(list, (RecentFileList{"E", "C", "D", "B"}));
    PushOpenedFile(list, QStringLiteral("E"));
    EXPECT_EQ(list, (RecentFileList{"E", "C", "D", "B"}));
    PushNewFile(list, QStringLiteral("D"));   // no test for a repeated path
    EXPECT_EQ(list, (RecentFileList{"D", "E", "C", "D"}));
    // Both copies of "D" go, the rest close up in order and the freed slots at the end become
    // empty strings.
    RemoveRecentFile(list, QStringLiteral("D"));
    EXPECT_EQ(list, (RecentFileList{"E", "C", "", ""}));
}

TEST(RecentFiles, ListFileSurvivesARestartAndABrokenFileIsRenewed) {
    QTemporaryDir dir;
    // The empty third slot is deliberate: it has to be written as "" so that the fourth path comes
    // back in its own place.
    RecentFileList list{QStringLiteral("/x/图纸/甲.tz"), QStringLiteral("/x/b.tz"), QString(), QStringLiteral("/y/c.tz")};
    ASSERT_TRUE(WriteRecentList(list, dir.path()));
    EXPECT_EQ(readBytes(dir.filePath(QStringLiteral("ht.ini"))),
              toGbk(QStringLiteral("\"/x/图纸/甲.tz\",\"/x/b.tz\",\"\",\"/y/c.tz\"\r\n")));
    RecentFileList read;
    EXPECT_TRUE(File_A(read, dir.path()));
    EXPECT_EQ(read, list);

    // The file in other letter case is the same file.
    ASSERT_TRUE(QFile::rename(dir.filePath(QStringLiteral("ht.ini")), dir.filePath(QStringLiteral("HT.INI"))));
    EXPECT_TRUE(File_A(read, dir.path()));
    EXPECT_EQ(read, list);
    // The folder now holds "HT.INI" alone. The write has to reuse that file, and the check below
    // shows it on a file system that tells letter case apart, where a second "ht.ini" would exist
    // beside it.
    ASSERT_TRUE(WriteRecentList(RecentFileList{}, dir.path()));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("ht.ini"))));

    // One field where four are expected makes the read fail. The variable still holds the earlier
    // paths, so the empty result shows that a failed read clears it, and the file is rewritten
    // with four empty fields.
    ASSERT_TRUE(writeBytes(dir.filePath(QStringLiteral("HT.INI")), "\"only one\""));
    EXPECT_FALSE(File_A(read, dir.path()));
    EXPECT_EQ(read, RecentFileList{});
    EXPECT_EQ(readBytes(dir.filePath(QStringLiteral("HT.INI"))), "\"\",\"\",\"\",\"\"\r\n");

    // Menu numbers follow the slot, not the count of paths, so the empty third slot still yields
    // "&3 " and the last path keeps 4.
    const RecentCaptions c = f1_10_13(list, QStringLiteral("Zarn - "), list.CurrentFile);
    EXPECT_EQ(c.menuItems, (QStringList{QStringLiteral("&1 /x/图纸/甲.tz"), QStringLiteral("&2 /x/b.tz"),
                                        QStringLiteral("&3 "), QStringLiteral("&4 /y/c.tz")}));
    EXPECT_EQ(c.windowCaption, QStringLiteral("Zarn - /x/图纸/甲.tz"));
}

TEST(TextMacros, DrawingNameBreaksAfterTheTwelfthOrThirteenthCharacter) {
    struct Case { const char* file; const char* text; };
    // Folder and extension are cut before counting, with either slash as separator. In "a.tz.b.tz"
    // both ".tz" parts go, not just the last. At 13 characters the break comes after the whole
    // name, leaving an empty second line.
    const Case cases[] = {
        {"/d/图纸/一二三四五六七八九十甲乙.tz", "一二三四五六七八九十甲乙"},                      // 12: whole
        {"/d/图纸/一二三四五六七八九十甲乙丙.tz", "一二三四五六七八九十甲乙丙\r\n"},              // 13: after the 13th
        {"/d/图纸/一二三四五六七八九十甲乙丙丁.tz", "一二三四五六七八九十甲乙\r\n丙丁"},           // 14: after the 12th
        {"/d/a.tz.b.tz", "a.b"},
        {"c:\\old\\10kV线路.tz", "10kV线路"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExpandTextMacro(QStringLiteral("&自动图纸名称"), QString::fromUtf8(c.file), {}), QString::fromUtf8(c.text))
            << c.file;
}

// An empty optional means that no macro applies and the text stays as it is. The full date is
// recognised anywhere in the text, the other two just at the start, and the drawing name wins over
// a full date that follows it.
TEST(TextMacros, DatesAndTheOrderOfTheMacros) {
    const QDate day(2024, 3, 5);
    struct Case { const char* text; std::optional<QString> result; };
    // The result replaces the whole text, so the words around a macro, such as "附注" or "图号", are
    // lost.
    const Case cases[] = {
        {"&自动日期", QStringLiteral("2024年3月")},
        {"&自动日期 附注", QStringLiteral("2024年3月")},
        {"图号 &自动全日期", QStringLiteral("2024年3月5日")},
        {"&自动全日期", QStringLiteral("2024年3月5日")},
        {"日期 &自动日期", std::nullopt},   // only at the start
        {"图号 &自动图纸名称", std::nullopt},
        {"&自动图纸名称 &自动全日期", QStringLiteral("甲")},
        {"普通文字", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExpandTextMacro(QString::fromUtf8(c.text), QStringLiteral("/d/甲.tz"), day), c.result) << c.text;
    EXPECT_EQ(LongDateText(QDate(2025, 12, 31)), QStringLiteral("2025年12月31日"));
}

class MacroSave : public DrawingFixture {};

// Macros are expanded on the way into the drawing file, while the record in memory and the page's
// temporary file keep the macro, so a later save can fill it in again. The date expected here
// depends on the fixture giving 5 March 2024 as today.
TEST_F(MacroSave, TheFileGetsTheTextThePageKeepsTheMacro) {
    const QString path = drawingPath(QStringLiteral("一二三四五六七八九十甲乙丙丁.tz"));
    makeDrawing(path, {{textRecord(QStringLiteral("&自动图纸名称"), 0, 0), textRecord(QStringLiteral("图号 &自动全日期"), 0, 500),
                        lineRecord(0, 0, 1, 1)}});
    // The 14-character name puts a line break inside a quoted field, so one record spans two lines
    // of the saved file.
    const QString saved = fromGbk(readBytes(path));
    EXPECT_TRUE(saved.contains(QStringLiteral(",\"一二三四五六七八九十甲乙\r\n丙丁\",\"宋体\",")));
    EXPECT_TRUE(saved.contains(QStringLiteral(",\"2024年3月5日\",")));
    // Records of a page count from 1, so this is the first text passed to makeDrawing.
    EXPECT_EQ(doc.PageElements[1].Text, QStringLiteral("&自动图纸名称"));
    EXPECT_TRUE(fromGbk(readBytes(PageTempFile(doc.PageFolder, 0))).contains(QStringLiteral("\"图号 &自动全日期\"")));
}

TEST(AutoSave, IntervalFromTheInputBox) {
    struct Case { const char* input; int minutes; };
    // The sign is dropped, the number rounded with halves going to the even neighbour, and the
    // result held within 5 to 60: "-7.6" gives 8, "12.5" gives 12 and "13.5" gives 14. Text that
    // is no number gives 5, and so does "1e400", which overflows a double, rather than 60.
    const Case cases[] = {{"100", 60}, {"abc", 5}, {"3", 5}, {"-7.6", 8}, {"12.5", 12}, {"13.5", 14},
                          {"60", 60}, {" 30 ", 30}, {"", 5}, {"1e400", 5}};
    for (const Case& c : cases) EXPECT_EQ(AutoSaveMinutesFromInput(QString::fromLatin1(c.input)), c.minutes) << c.input;
    // One tick is one minute, which lets the tick counter be compared with the interval in minutes
    // directly.
    EXPECT_EQ(kAutoSaveTickMs, 60000);
}

TEST(AutoSave, MenuTurnsTheReminderOnAndOff) {
    ScriptedPrompts prompts;
    AutoSaveState state;
    prompts.answers = {Answer::Cancel};
    zdcp_Click(state, prompts);
    EXPECT_FALSE(state.running);
    prompts.answers = {Answer::Ok};
    prompts.inputs = {QStringLiteral("100")};
    zdcp_Click(state, prompts);
    EXPECT_TRUE(state.running);
    EXPECT_EQ(state.AutoSaveMinutes, 60);
    EXPECT_EQ(prompts.shown.back().title, QStringLiteral("自动存盘时间设置"));
    // While the reminder runs, the same menu item asks whether to stop it, and no interval is
    // requested.
    prompts.answers = {Answer::Ok};
    zdcp_Click(state, prompts);
    EXPECT_FALSE(state.running);
    EXPECT_EQ(prompts.shown.back().text, QStringLiteral("取消自动存盘(Yes)"));
    // Cancelling the interval box after saying yes still turns it on, at 5 minutes.
    prompts.answers = {Answer::Ok};
    prompts.inputs = {std::nullopt};
    zdcp_Click(state, prompts);
    EXPECT_TRUE(state.running);
    EXPECT_EQ(state.AutoSaveMinutes, 5);
}

TEST(AutoSave, AsksEveryIntervalAndStaysSilentDuringPreview) {
    ScriptedPrompts prompts;
    AutoSaveState state{true, 5, 0};
    std::vector<int> asked;
    // Minute 5 is answered with Ok and reported, minute 10 is asked but cancelled, and minute 15
    // falls into the preview. Running on to minute 16 shows that the skipped question is not made
    // up for once the preview ends.
    for (int minute = 1; minute <= 16; ++minute) {
        const bool preview = minute == 15;
        if (minute % 5 == 0 && !preview) prompts.answers.push_back(minute == 10 ? Answer::Cancel : Answer::Ok);
        if (Timer2_Timer(state, prompts, preview)) asked.push_back(minute);
    }
    EXPECT_EQ(asked, (std::vector<int>{5}));
    EXPECT_EQ(prompts.shown.size(), 2u);
    EXPECT_EQ(prompts.shown.front().text, QStringLiteral("当前工程是否存盘"));
    EXPECT_EQ(prompts.shown.front().title, QStringLiteral("自动存盘提示"));

    AutoSaveState odd{true, 99, 7};   // out of range: 5 minutes; a counter past it wraps
    EXPECT_FALSE(Timer2_Timer(odd, prompts, false));
    EXPECT_EQ(odd.AutoSaveMinutes, 5);
    // The counter of 7 plus this tick is 8, and taking off one interval of 5 leaves 3.
    EXPECT_EQ(odd.tickCounter, 3);
}

}  // namespace
