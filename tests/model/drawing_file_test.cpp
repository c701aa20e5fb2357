// Invariant: a drawing saved and opened again is the same drawing, byte for byte; a save
// either writes a whole new file (the old one kept as ".bak") or reports a failure and leaves
// the old file alone; an open either succeeds (a cut-off last page repaired) or leaves the
// open drawing, its page files and the recent-file list exactly as they were.
#include "drawing_fixture.h"

#include "model/drawing_file.h"

#include <QRandomGenerator>

namespace {

// Runs the new, open, save, save-as and quit commands against real files in a temporary folder and
// checks the bytes on disk, the document and the prompts shown. The commands take their answers
// and file names from queues in the fixture, so a test fills those queues before it calls the
// command. The tests on the plain fixture build a drawing and follow it through saving and
// reopening. The failure tests first call prepare(), which leaves one drawing open with an unsaved
// edit and snapshots its page file and the recent list; they then provoke a failure and compare
// the state with what was there before.
class DrawingFile : public DrawingFixture {};

TEST_F(DrawingFile, NewOnePageDrawingWritesHeaderPageTableAndPage) {
    files.CaptionPrefix = QStringLiteral("Zarn 绘图 - ");
    const QString path = drawingPath(QStringLiteral("新工程.tz"));
    makeDrawing(path, {{lineRecord(0, 0, 100, 0), textRecord(QStringLiteral("杆号"), 10, 10)}});
    // The split is on '\n' alone, so each line keeps its '\r'; that is why the expected strings
    // below end in one.
    const QList<QByteArray> l = lines(readBytes(path));
    ASSERT_GE(l.size(), 4);
    EXPECT_EQ(l[0], "0,1,0,3,,10,\"3000\"\r");
    EXPECT_EQ(fromGbk(l[1]), QStringLiteral("\"Zarn 绘图 - \",2,0,0,0,0\r"));
    // A page starts with its zero-based number and its record count: page 0 holds the line and the
    // text, so "0,2,". The cut and damage tests further down search for the same pattern.
    EXPECT_EQ(l[2], "0,2,\r");
    EXPECT_TRUE(l[3].startsWith("0,0,0,0,0,1,"));
    EXPECT_EQ(files.Recent.CurrentFile, path);
    EXPECT_EQ(readBytes(RecentListPath(dir.path())), toGbk(QStringLiteral("\"%1\",\"\",\"\",\"\"\r\n").arg(path)));
}

TEST_F(DrawingFile, SaveWithoutADrawingWritesOnlyTheRecentList) {
    int result = 0;
    // No file name has been chosen, so the save has no drawing to write. This still counts as
    // success: the result stays 0 and no .tz appears in the drawing folder.
    SAVE_FILL(session, result);
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("ht.ini"))));
    EXPECT_TRUE(QDir(dir.filePath(QStringLiteral("图纸"))).entryList({QStringLiteral("*.tz")}).isEmpty());
}

TEST_F(DrawingFile, SavingTwiceKeepsTheFirstSaveInTheBackup) {
    const QString path = drawingPath(QStringLiteral("a.tz"));
    makeDrawing(path, {{lineRecord(0, 0, 100, 0)}});
    // These bytes are the state after makeDrawing's own save. The next save must move exactly them
    // into the backup, while the drawing file gets the added record.
    const QByteArray first = readBytes(path);
    addToPage(lineRecord(5, 5, 10, 10));
    int result = 0;
    SAVE_FILL(session, result);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(readBytes(BackupPath(path)), first);
    EXPECT_NE(readBytes(path), first);
    EXPECT_TRUE(BackupPath(path).endsWith(QStringLiteral("/a.bak")));
    const QStringList expected{QStringLiteral("a.tz"), QStringLiteral("a.bak"), QStringLiteral("0.tmp"), QStringLiteral("页面文件.lock"),
                                QStringLiteral(".a.tz.lock")};   // this copy's claim on the drawing
    // The loop goes over what is in the folder, so it catches unexpected leftovers but does not
    // demand that each expected name exists. QDir::Hidden is needed to see names starting with a
    // dot, such as the claim's lock file.
    for (const QString& name : QDir(dir.filePath(QStringLiteral("图纸"))).entryList(QDir::Files | QDir::Hidden))
        EXPECT_TRUE(expected.contains(name)) << "left behind: " << name.toStdString();
}

// Page p gets p + 1 lines and p + 1 texts, so page 0 has 2 records and page 19 has 40. Different
// counts and coordinates make a swapped or truncated page show up, and the texts carry a line
// break inside a record, which the reader must not take for the end of it.
TEST_F(DrawingFile, TwentyPagesRoundTripByteForByte) {
    std::vector<std::vector<ElementRecord>> pages(kMaxPages);
    for (int p = 0; p < kMaxPages; ++p)
        for (int k = 0; k <= p; ++k) {
            pages[size_t(p)].push_back(lineRecord(p * 1000 + k, k, p * 1000 + k + 500, k * 3));
            pages[size_t(p)].push_back(textRecord(QStringLiteral("第%1页第%2个\r\n两行").arg(p + 1).arg(k), k * 10, p));
        }
    const QString path = drawingPath(QStringLiteral("二十页.tz"));
    makeDrawing(path, pages);
    doc.PrintAreas[4] = {1, 2, 3, 4};
    int result = 0;
    SAVE_FILL(session, result);
    // Taken after the second save because the print area was set after makeDrawing had already
    // saved.
    const QByteArray saved = readBytes(path);

    prompts.answers.push_back(Answer::No);
    prompts.files.push_back(path);
    open_file(session);
    EXPECT_EQ(doc.LastPage, kMaxPages - 1);
    EXPECT_EQ(doc.CurrentPage, 0);
    EXPECT_EQ(doc.PrintAreas[4], (BoxRect{1, 2, 3, 4}));
    EXPECT_EQ(doc.PageElements.Count, 2);
    // Two turns leave page 2 in memory and send the first pages through their page files. The save
    // that follows must gather the pages from there and give the same bytes whichever page is
    // shown.
    fanye(doc, 1);
    fanye(doc, 1);
    SAVE_FILL(session, result);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(readBytes(path), saved);
    // The file replaced by this save was already identical to the new one, so the backup equals it
    // too.
    EXPECT_EQ(readBytes(BackupPath(path)), saved);
}

TEST_F(DrawingFile, OpeningGoesToPageZeroWhateverPageWasShown) {
    const QString small = drawingPath(QStringLiteral("small.tz"));
    makeDrawing(small, {{lineRecord(0, 0, 1, 1), lineRecord(2, 2, 3, 3)}});
    makeDrawing(drawingPath(QStringLiteral("big.tz")),
                {{lineRecord(0, 0, 1, 1)}, {lineRecord(0, 0, 1, 1)}, {lineRecord(0, 0, 1, 1)}, {lineRecord(0, 0, 1, 1)}});
    // makeDrawing stops on the last page it filled, so the four-page drawing shows page 3. The
    // one-page drawing opened next has no such page, so a current page carried over would point
    // past its end.
    ASSERT_EQ(doc.CurrentPage, 3);
    prompts.answers.push_back(Answer::No);
    prompts.files.push_back(small);
    open_file(session);
    EXPECT_EQ(doc.CurrentPage, 0);
    EXPECT_EQ(doc.LastPage, 0);
    EXPECT_EQ(doc.PageElements.Count, 2);
    EXPECT_EQ(doc.NextGroupNo, 2);
    EXPECT_EQ(files.FileToOpen, small);
    EXPECT_EQ(view.zoomEntries.back(), 35);
}

TEST_F(DrawingFile, HeaderItemsComeBack) {
    const QString path = drawingPath(QStringLiteral("h.tz"));
    makeDrawing(path, {{lineRecord(0, 0, 1, 1)}});
    files.Settings = DrawingSettings{0.5, 2, 7, false, QStringLiteral("5000")};
    int result = 0;
    SAVE_FILL(session, result);
    EXPECT_TRUE(readBytes(path).startsWith("0,0.5,2,7,,20,\"5000\"\r\n"));
    // Resetting to the defaults first means the values compared below can only have come from the
    // file.
    files.Settings = {};
    prompts.answers.push_back(Answer::No);
    prompts.files.push_back(path);
    open_file(session);
    EXPECT_EQ(files.Settings, (DrawingSettings{0.5, 2, 7, false, QStringLiteral("5000")}));

    DrawingContent c;
    // This reads a minimal drawing directly, without the open command: one page with no records,
    // an empty paper item and a scale of 80. Both items fall back to defaults instead of making
    // the read fail.
    EXPECT_EQ(ReadDrawing("0,1,0,,,10,\"80\"\r\n\"\",0,0,0,0,0\r\n0,0,\r\n", c).error, 0);
    EXPECT_EQ(c.settings.PaperIndex, 3);                     // empty paper item
    EXPECT_EQ(c.settings.ScaleText, QStringLiteral("3000"));  // a scale of 100 or less
    EXPECT_TRUE(c.settings.ShowPageLines);
}

// Holds the open drawing's path, a second drawing's path and the snapshots that expectUntouched()
// compares with. prepare() must run first, since the paths and snapshots are empty until then.
class BadDrawing : public DrawingFixture {
protected:
    QString openPath, otherPath;
    QByteArray pageFilesBefore;
    RecentFileList listBefore;

    // An open drawing "open.tz" with edits in its page file, and a second drawing of two
    // pages of 10 records each whose bytes the test then damages.
    QByteArray prepare() {
        // The second drawing is made first so that open.tz, made after it, is the one left open.
        otherPath = drawingPath(QStringLiteral("other.tz"));
        std::vector<ElementRecord> ten;
        for (int k = 0; k < 10; ++k) ten.push_back(lineRecord(k * 100, 0, k * 100 + 50, 70));
        std::vector<ElementRecord> last = ten;
        last[6] = lineRecord(100, 0, 150, 70);   // a duplicate of record 2: the repair's check removes it
        makeDrawing(otherPath, {ten, last});
        const QByteArray bytes = readBytes(otherPath);
        openPath = drawingPath(QStringLiteral("open.tz"));
        makeDrawing(openPath, {{lineRecord(1, 2, 3, 4)}});
        addToPage(lineRecord(5, 6, 7, 8));
        doc.IoPage = 0;
        SavePage(doc);   // an edit not yet saved to the drawing, as after a page turn
        // An open that wrote the new pages before it had accepted the whole file would change this
        // page file, and the comparison with these bytes would show it.
        pageFilesBefore = readBytes(PageTempFile(doc.PageFolder, 0));
        listBefore = files.Recent;
        // Drops the prompts from building the drawings, so that tests looking at the first or last
        // prompt see those of the command under test.
        prompts.shown.clear();
        return bytes;
    }
    // The two records are the one saved in open.tz plus the one added afterwards, so a count of 1
    // would mean the unsaved edit was lost. The page file is found through doc.PageFolder, so a
    // test that redirects the folder must restore it before calling this.
    void expectUntouched() {
        EXPECT_EQ(files.FileToOpen, openPath);
        EXPECT_EQ(files.Recent, listBefore);
        EXPECT_EQ(readBytes(PageTempFile(doc.PageFolder, 0)), pageFilesBefore);
        EXPECT_EQ(doc.PageElements.Count, 2);
        EXPECT_EQ(doc.LastPage, 0);
    }
    // Puts path second in the recent list and opens it from there; index 1 selects RecentFile2.
    // The list snapshot is taken again after the swap, because a refused open must keep the entry
    // just added. The No answers the save question raised by prepare()'s unsaved edit.
    void openFromRecentList(const QString& path) {
        PushOpenedFile(files.Recent, path);
        std::swap(files.Recent.CurrentFile, files.Recent.RecentFile2);   // open.tz stays first
        listBefore = files.Recent;
        prompts.answers.push_back(Answer::No);
        openRecentFile(session, 1);
    }
};

TEST_F(BadDrawing, CutInsideTheLastPageIsRepaired) {
    QByteArray bytes = prepare();
    // Finds the heading of the second page, number 1 with 10 records. The pattern is 9 bytes long,
    // so lastPage + 9 is the first byte of that page's first record.
    const qsizetype lastPage = bytes.indexOf("\r\n1,10,\r\n");
    ASSERT_GT(lastPage, 0);
    // Keep 7 whole records of the last page and half of the 8th.
    qsizetype cut = lastPage + 9;
    // A line record takes two text lines, so each pass skips two line ends. After seven passes cut
    // stands at the start of the eighth record, and the 12 extra bytes kept below are a fragment
    // of it.
    for (int k = 0; k < 7; ++k) cut = bytes.indexOf("\r\n", bytes.indexOf("\r\n", cut) + 2) + 2;
    bytes.truncate(cut + 12);
    const QString cutPath = drawingPath(QStringLiteral("cut.tz"));
    ASSERT_TRUE(writeBytes(cutPath, bytes));

    openFromRecentList(cutPath);
    ASSERT_FALSE(prompts.shown.empty());
    const ShownPrompt& box = prompts.shown.back();
    EXPECT_EQ(box.title, QStringLiteral("打开文件错误!"));
    EXPECT_TRUE(box.text.startsWith(QStringLiteral("第2页文件有错误,需要修复!\n原文件元素10个,修复后元素长度7个!寻找区域:")))
        << box.text.toStdString();
    EXPECT_TRUE(box.text.contains(QStringLiteral("最后元素序号:7")));
    EXPECT_EQ(files.FileToOpen, cutPath);
    EXPECT_EQ(doc.CurrentPage, 0);
    EXPECT_EQ(doc.PageElements.Count, 10);
    EXPECT_EQ(doc.PageCounts[1], 6);   // 7 kept, one of them a duplicate
    EXPECT_EQ(view.zoomEntries.back(), 42);
    // Turning to the page loads it from its page file, so this shows the repaired six records were
    // stored there and not just counted in PageCounts. The outcome Turned also tells it apart from
    // a page newly made by the turn.
    ASSERT_EQ(fanye(doc, 1).outcome, PageTurnOutcome::Turned);
    EXPECT_EQ(doc.PageElements.Count, 6);
}

// One way to spoil a good drawing: damage receives the valid bytes and returns the bad ones,
// messageStart is the beginning of the error text expected, and name becomes part of the test's
// name.
struct BadInputCase {
    const char* name;
    std::function<QByteArray(const QByteArray&)> damage;
    const char* messageStart;
};

class BadDrawingInput : public BadDrawing, public ::testing::WithParamInterface<BadInputCase> {};

TEST_P(BadDrawingInput, LeavesTheOpenDrawingAndRecentListAlone) {
    // prepare() runs here as the argument, so the open drawing and its snapshots exist before the
    // damaged file is written.
    const QByteArray bytes = GetParam().damage(prepare());
    const QString badPath = drawingPath(QStringLiteral("bad.tz"));
    ASSERT_TRUE(writeBytes(badPath, bytes));
    openFromRecentList(badPath);
    ASSERT_FALSE(prompts.shown.empty());
    EXPECT_TRUE(prompts.shown.back().text.startsWith(QString::fromUtf8(GetParam().messageStart)))
        << prompts.shown.back().text.toStdString();
    EXPECT_TRUE(prompts.shown.back().title.startsWith(QStringLiteral("打开文件错误!")));
    expectUntouched();
    EXPECT_EQ(view.diagnostics.size(), 1);
}

// Only a cut in the last page is repaired, so the cut 20 bytes before the second page's heading,
// inside page 0, must be refused. In the page-count case the leading "1", the last page's
// zero-based number, becomes "20", which means 21 pages, one more than allowed. Expected texts
// with a number end in a space, so that 62 cannot match a longer number.
INSTANTIATE_TEST_SUITE_P(Cases, BadDrawingInput, ::testing::Values(
    BadInputCase{"cut_in_earlier_page", [](const QByteArray& b) { return b.left(b.indexOf("\r\n1,10,\r\n") - 20); }, "不能打开文件!62 "},
    BadInputCase{"cut_in_page_table", [](const QByteArray& b) { return b.left(b.indexOf("\r\n") + 5); }, "不能打开文件!62 "},
    BadInputCase{"random_bytes", [](const QByteArray&) {
        // The fixed seed gives the same junk on each run, so a failure can be repeated. The
        // expected message has no number, as the error met first depends on those bytes.
        QRandomGenerator gen(7);
        QByteArray junk(4096, 0);
        for (char& c : junk) c = char(gen.bounded(256));
        return junk; }, "不能打开文件!"},
    BadInputCase{"more_than_20_pages", [](const QByteArray& b) { return "20" + b.mid(1); }, "不能打开文件!9 "},
    BadInputCase{"letters_in_a_count", [](const QByteArray& b) { QByteArray c = b; return c.replace("\r\n1,10,\r\n", "\r\n1,x0,\r\n"); }, "不能打开文件!13 "}),
    [](const auto& info) { return std::string(info.param.name); });

// Unlike a damaged file, which keeps its place in the list, an entry with a wrong suffix or no
// file behind it is dropped and the fourth entry moves up to third. Index 2 selects RecentFile3,
// and the entries before it must not move.
TEST_F(BadDrawing, WrongExtensionAndMissingFileLeaveTheListWithoutThatEntry) {
    prepare();
    const QString txt = drawingPath(QStringLiteral("x.txt"));
    ASSERT_TRUE(writeBytes(txt, "0"));
    const QString gone = drawingPath(QStringLiteral("gone.tz"));
    struct Case { QString path; QString text; };
    for (const Case& c : {Case{txt, QStringLiteral("文件后缀错误")}, Case{gone, QStringLiteral("该文件已不存在,没有打开文件!")}}) {
        files.Recent.RecentFile3 = c.path;
        const RecentFileList withEntry = files.Recent;
        prompts.answers.push_back(Answer::No);
        openRecentFile(session, 2);
        EXPECT_EQ(prompts.shown.back().text, c.text);
        EXPECT_EQ(files.Recent.CurrentFile, withEntry.CurrentFile);
        EXPECT_EQ(files.Recent.RecentFile2, withEntry.RecentFile2);
        EXPECT_EQ(files.Recent.RecentFile3, withEntry.RecentFile4);
        EXPECT_EQ(files.FileToOpen, openPath);
        EXPECT_EQ(readBytes(PageTempFile(doc.PageFolder, 0)), pageFilesBefore);
    }
    EXPECT_EQ(prompts.shown.back().title, QStringLiteral("打开文件错误!"));
}

TEST_F(BadDrawing, RecentFileOpenAsksTheSaveQuestion) {
    prepare();
    files.Recent.RecentFile2 = otherPath;
    prompts.answers.push_back(Answer::Yes);
    openRecentFile(session, 1);
    EXPECT_EQ(prompts.shown.front().text, QStringLiteral("是否保存对当前工程的修改？"));
    EXPECT_EQ(prompts.shown.front().title, QStringLiteral("选择当前文件是否存盘"));
    EXPECT_EQ(files.FileToOpen, otherPath);
    // Yes saved the edit of the drawing left.
    DrawingContent c;
    ASSERT_EQ(ReadDrawing(readBytes(openPath), c).error, 0);
    // The file held one record when prepare() saved it; the second is the edit, written because
    // the answer was Yes before the other drawing replaced it.
    EXPECT_EQ(c.pages[0].Count, 2);
}

TEST_F(BadDrawing, AFailedSaveKeepsTheOldFileAndSaysSo) {
    prepare();
    const QByteArray before = readBytes(openPath);
    // The page folder cannot be written (a file stands where it should be).
    doc.PageFolder = dir.filePath(QStringLiteral("blocked"));
    ASSERT_TRUE(writeBytes(doc.PageFolder, "x"));
    // Saving needs the page folder as well as the drawing's own folder, so blocking the page
    // folder alone is enough to make it fail while open.tz itself could still be written.
    EXPECT_EQ(SaveProjectCommand(session), QStringLiteral("文件有错误没有存盘,修改错误,再试一次!"));
    // The message keeps its text and says why.
    EXPECT_EQ(prompts.shown.back().text, QStringLiteral("不能保存文件!--页:0  元素:2\n原因：路径中有一项不是文件夹"));
    EXPECT_EQ(prompts.shown.back().title, QStringLiteral("存盘错误!"));
    EXPECT_EQ(readBytes(openPath), before);
    EXPECT_EQ(doc.PageElements.Count, 2);
}

TEST_F(BadDrawing, AWriteThatFailsAtTheLastStepLeavesTheOldFileWholeAndNoLeftovers) {
    prepare();
    const QByteArray before = readBytes(openPath);
    // A folder where the backup should go: the old file cannot become the ".bak".
    QFile::remove(BackupPath(openPath));
    // A plain file at this path would make mkpath fail, hence the removal before it. The inner
    // folder keeps the blocking folder non-empty, so it cannot be cleared away by a simple folder
    // removal.
    ASSERT_TRUE(QDir().mkpath(BackupPath(openPath) + QStringLiteral("/inside")));
    // Listed after the obstacle is in place and with hidden files included, so a temporary file
    // left by the failed save would make the later list differ.
    const QStringList filesBefore = QDir(QFileInfo(openPath).path()).entryList(QDir::Files | QDir::Hidden);
    int result = 0;
    SAVE_FILL(session, result);
    EXPECT_EQ(result, kSaveFailed);
    EXPECT_EQ(prompts.shown.back().title, QStringLiteral("存盘错误!"));
    EXPECT_EQ(readBytes(openPath), before);
    EXPECT_EQ(QDir(QFileInfo(openPath).path()).entryList(QDir::Files | QDir::Hidden), filesBefore);
}

TEST_F(BadDrawing, SaveIntoAnUnwritableFolderFailsWithoutLosingTheDrawing) {
    prepare();
    const QByteArray before = readBytes(openPath);
    const QString blocked = dir.filePath(QStringLiteral("blocked"));
    ASSERT_TRUE(writeBytes(blocked, "a file, not a folder"));
    prompts.files.push_back(blocked + QStringLiteral("/new.tz"));
    gaifilename(session);
    EXPECT_EQ(prompts.shown.back().title, QStringLiteral("存盘错误!"));
    EXPECT_EQ(files.FileToOpen, openPath);
    EXPECT_EQ(files.Recent, listBefore);
    EXPECT_EQ(readBytes(openPath), before);
    // A normal save must work straight after the failed save-as, which shows the session still
    // points at open.tz and not at the name that could not be written.
    EXPECT_EQ(SaveProjectCommand(session), QStringLiteral("工程保存成功"));
}

TEST_F(BadDrawing, NewDrawingInAnUnwritableFolderKeepsTheOpenDrawing) {
    prepare();
    const QString blocked = dir.filePath(QStringLiteral("blocked"));
    ASSERT_TRUE(writeBytes(blocked, "a file, not a folder"));
    prompts.answers.push_back(Answer::No);
    prompts.files.push_back(blocked + QStringLiteral("/new.tz"));
    // The new drawing's file cannot be created because its parent is a plain file. The open
    // drawing's pages and records must therefore survive until the new file is known to be
    // written.
    NEW_FILE(session);
    EXPECT_EQ(prompts.shown.back().title, QStringLiteral("存盘错误!"));
    expectUntouched();
}

TEST_F(BadDrawing, OpenWithAnUnwritablePageFolderChangesNothing) {
    prepare();
    // The real folder is put back before expectUntouched(), which would otherwise look for page 0
    // under the blocked path. The drawing being opened is sound; what fails is storing its pages.
    const QString realFolder = doc.PageFolder;
    doc.PageFolder = dir.filePath(QStringLiteral("blocked"));
    ASSERT_TRUE(writeBytes(doc.PageFolder, "x"));
    prompts.answers.push_back(Answer::No);
    prompts.files.push_back(otherPath);
    open_file(session);
    EXPECT_TRUE(prompts.shown.back().text.startsWith(QStringLiteral("不能打开文件!75")));
    doc.PageFolder = realFolder;
    expectUntouched();
}

// Quits three times in one session: Cancel, Yes with a save that fails, then No. The first two
// must return false and keep the delete backups; the last returns true and removes them.
TEST_F(BadDrawing, QuitAsksFirstAndRemovesDeleteBackupsOnlyWhenQuitting) {
    prepare();
    const QString backup = dir.filePath(QStringLiteral("dell/3.DEL"));
    // A second backup with a lower-case suffix, because on a case-sensitive file system a pattern
    // for one spelling would miss the other.
    const QString lower = dir.filePath(QStringLiteral("dell/4.del"));
    ASSERT_TRUE(writeBytes(backup, "0,0,\r\n"));
    ASSERT_TRUE(writeBytes(lower, "0,0,\r\n"));
    // This file must outlive the quit, which shows the clean-up is limited to the delete backups.
    const QString clip = ClipboardFile(dir.path());
    ASSERT_TRUE(writeBytes(clip, "keep"));

    prompts.answers.push_back(Answer::Cancel);
    EXPECT_FALSE(QUIT(session));
    EXPECT_TRUE(files.QuitCancelled);
    EXPECT_TRUE(QFile::exists(backup));
    EXPECT_EQ(prompts.shown.back().text, QStringLiteral("是否保存对%1的修改？").arg(openPath));
    EXPECT_EQ(prompts.shown.back().title, QStringLiteral("退出时选择绘图文件是否存盘"));

    // Yes with a save that fails: the program stays, backups too.
    const QString realFolder = doc.PageFolder;
    doc.PageFolder = dir.filePath(QStringLiteral("nowhere/at/all"));
    writeBytes(dir.filePath(QStringLiteral("nowhere")), "x");
    prompts.answers.push_back(Answer::Yes);
    EXPECT_FALSE(QUIT(session));
    EXPECT_EQ(prompts.shown.back().text, QStringLiteral("文件有错误没有存盘,修改错误,再试一次!"));
    EXPECT_TRUE(QFile::exists(backup));
    doc.PageFolder = realFolder;

    prompts.answers.push_back(Answer::No);
    EXPECT_TRUE(QUIT(session));
    EXPECT_FALSE(files.QuitCancelled);
    EXPECT_FALSE(QFile::exists(backup));
    EXPECT_FALSE(QFile::exists(lower));
    EXPECT_TRUE(QFile::exists(clip));
}

TEST_F(DrawingFile, NewFileCommandsCheckNamesAndExistingFilesOpen) {
    const QString existing = drawingPath(QStringLiteral("有.tz"));
    makeDrawing(existing, {{lineRecord(0, 0, 9, 9)}});
    // New with an existing name opens it; a wrong suffix asks again. The drawing just saved
    // has nothing to save.
    prompts.files = {drawingPath(QStringLiteral("n.txt")), existing};
    NEW_FILE(session);
    EXPECT_TRUE(prompts.texts().contains(QStringLiteral("文件后缀错误")));
    EXPECT_EQ(files.FileToOpen, existing);
    // One record shows that the existing drawing was loaded rather than replaced by an empty new
    // one.
    EXPECT_EQ(doc.PageElements.Count, 1);

    // Save as over an existing name: Yes asks for another name; a wrong suffix asks again.
    const QString copy = drawingPath(QStringLiteral("副本.tz"));
    // Consumed in order: the existing name raises the question that Yes answers, c.dwg is refused
    // for its suffix, and the third name is accepted.
    prompts.files = {existing, drawingPath(QStringLiteral("c.dwg")), copy};
    prompts.answers.push_back(Answer::Yes);
    gaifilename(session);
    EXPECT_TRUE(prompts.texts().contains(QStringLiteral("文件后缀错误,重新选择文件后缀为*.tz")));
    EXPECT_EQ(files.FileToOpen, copy);
    EXPECT_EQ(files.Recent.CurrentFile, copy);
    EXPECT_EQ(files.Recent.RecentFile2, existing);
    EXPECT_TRUE(QFile::exists(existing));
    // The copy must match the original from the second line on; the header line is left out of the
    // comparison.
    EXPECT_EQ(lines(readBytes(copy)).mid(1), lines(readBytes(existing)).mid(1));

    // Open rejects a wrong suffix and a vanished file, then cancels.
    const QString txt = drawingPath(QStringLiteral("n.txt"));
    writeBytes(txt, "x");
    prompts.answers.push_back(Answer::No);
    prompts.files = {txt, drawingPath(QStringLiteral("nope.tz")), std::nullopt};
    open_file(session);
    EXPECT_TRUE(prompts.texts().contains(QStringLiteral("文件后缀错误,必须选择*.tz的文件名!")));
    // After the two refused names, the empty choice cancels the command, and the copy remains the
    // open drawing.
    EXPECT_EQ(files.FileToOpen, copy);
}

}  // namespace
