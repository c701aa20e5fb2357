// Invariant: a page survives every trip through its page file and the drawing branch
// unchanged; the page turn never loses the page left, never passes 20 pages and never shows
// a page it could not read; the clipboard pastes what was copied, centred on the cursor, as
// one group; two running copies never share page files; and a link planted where a page
// file, the clipboard or the recent list is staged is never followed.
#include "drawing_fixture.h"
#include "support/page_door.h"

#include <QLockFile>

#include <sys/stat.h>

namespace {

// Drives one document through saving, loading, page turns, copy and paste, and compares the files
// and the page with what was there before. SetUp writes a blank file for page 0 once the base
// fixture has prepared the folder, so each test starts with that page on disk. SavePage and
// LoadPage take their target from doc.IoPage, which must be set beforehand; fanye needs no such
// setting and moves CurrentPage. Records count from 1 and pages from 0. PageCounts must agree with
// the record list, so a test that clears the list also zeroes the count.
class PageStore : public DrawingFixture {
protected:
    void SetUp() override {
        DrawingFixture::SetUp();
        ASSERT_TRUE(writeBytes(PageTempFile(doc.PageFolder, 0), BlankPageFile()));
    }
};

TEST_F(PageStore, PageFileHoldsPageLineThenRecordsAndLoadsBack) {
    addToPage(lineRecord(0, 0, 100, 50));
    addToPage(textRecord(QStringLiteral("10kV线路"), 500, 500));
    doc.IoPage = 0;
    ASSERT_EQ(SavePage(doc), 0);
    const QByteArray bytes = readBytes(PageTempFile(doc.PageFolder, 0));
    // The first line is the page index and its record count, here page 0 with 2 records, ended by
    // CR LF; the first record follows directly.
    EXPECT_TRUE(bytes.startsWith("0,2,\r\n0,0,0,0,0,1,")) << bytes.left(40).toStdString();

    const ElementList before = doc.PageElements;
    // Both the records and the count are wiped, so the comparison below can pass only on what
    // LoadPage reads back from the file.
    TestPageRecords(doc).clear();
    doc.PageCounts[0] = 0;
    ASSERT_EQ(LoadPage(doc), 0);
    EXPECT_EQ(doc.PageCounts[0], 2);
    for (int i = 1; i <= 2; ++i) EXPECT_EQ(doc.PageElements[i], before[i]);
}

TEST_F(PageStore, DrawingBranchWritesThePageNumberedAndLeavesIoPageAtTheIndex) {
    addToPage(lineRecord(0, 0, 10, 10));
    doc.PageCounts[3] = 1;   // SavePage writes PageElements whatever page IoPage names
    QByteArray out;
    // An IoPage of 20 or more selects the drawing stream instead of a page file: 23 means page 23
    // - 20 = 3. Both directions leave IoPage at 3, so a caller that goes on to another page must
    // set it again.
    doc.IoPage = 23;
    ASSERT_EQ(SavePage(doc, &out), 0);
    EXPECT_EQ(doc.IoPage, 3);
    EXPECT_TRUE(out.startsWith("3,1,\r\n"));

    DocumentState other;
    ItemReader in(out);
    other.IoPage = 23;
    ASSERT_EQ(LoadPage(other, &in), 0);
    EXPECT_EQ(other.IoPage, 3);
    EXPECT_EQ(other.PageCounts[3], 1);
    EXPECT_EQ(other.PageElements[1], doc.PageElements[1]);
    // The load must consume exactly one page; reading further would eat into whatever follows it
    // in the stream.
    EXPECT_TRUE(in.atEnd());
}

TEST_F(PageStore, PageNumbersOutsideTheStoreAreRefused) {
    QByteArray out;
    // The accepted numbers end at 39, twice the 20 pages: -1 lies below the page files, 40 is the
    // first number past the stream range and 45 lies further out.
    for (int io : {-1, 40, 45}) {
        doc.IoPage = io;
        EXPECT_EQ(SavePage(doc, &out), PageIoError::BadPageNumber) << io;
        // Set again so that LoadPage is tried with the same number, whatever the refused save left
        // in IoPage.
        doc.IoPage = io;
        EXPECT_EQ(LoadPage(doc), PageIoError::BadPageNumber) << io;
    }
    // 21 is a valid number for page 1 in a drawing, but without a stream argument there is nowhere
    // to write, which has its own error code.
    doc.IoPage = 21;
    EXPECT_EQ(SavePage(doc), PageIoError::NoDrawingStream);
    EXPECT_TRUE(out.isEmpty());
}

TEST_F(PageStore, NextPageAddsAPageOnlyAfterANonEmptyLastPage) {
    // Direction 1 turns forward and 0 turns back. Page 0 is the last page and still empty, so
    // going forward adds nothing and LastPage stays 0.
    EXPECT_EQ(fanye(doc, 1).outcome, PageTurnOutcome::Nothing);
    EXPECT_EQ(doc.LastPage, 0);

    addToPage(lineRecord(0, 0, 100, 0));
    ASSERT_EQ(fanye(doc, 1).outcome, PageTurnOutcome::NewPage);
    EXPECT_EQ(doc.LastPage, 1);
    EXPECT_EQ(doc.CurrentPage, 1);
    EXPECT_EQ(doc.PageElements.Count, 0);
    EXPECT_EQ(readBytes(PageTempFile(doc.PageFolder, 1)), BlankPageFile());
    // The status text counts from 1 while the fields count from 0: LastPage 1 and CurrentPage 1
    // read as 2 pages, page 2.
    EXPECT_EQ(ShowPageStatus(doc).pages, QStringLiteral("共2页-第2页"));
    EXPECT_EQ(ShowPageStatus(doc).recordCount, QStringLiteral("0"));
    // The turn wrote the page it left before showing the new one, so the blank file from SetUp now
    // holds one record.
    EXPECT_TRUE(readBytes(PageTempFile(doc.PageFolder, 0)).startsWith("0,1,\r\n"));
}

TEST_F(PageStore, TurningForwardAndBackShowsTheSameRecords) {
    addToPage(lineRecord(0, 0, 100, 0));
    addToPage(lineRecord(5, 5, 50, 70));
    const ElementList page0 = doc.PageElements;
    ASSERT_EQ(fanye(doc, 1).outcome, PageTurnOutcome::NewPage);
    addToPage(textRecord(QStringLiteral("第二页"), 1, 2));
    const ElementList page1 = doc.PageElements;
    // Page 1 has been saved by nothing but this turn. The text record added after it was created
    // must reach its file here, or the later turn forward would show an empty page.
    ASSERT_EQ(fanye(doc, 0).outcome, PageTurnOutcome::Turned);
    EXPECT_EQ(doc.CurrentPage, 0);
    ASSERT_EQ(doc.PageElements.Count, 2);
    for (int i = 1; i <= 2; ++i) EXPECT_EQ(doc.PageElements[i], page0[i]);
    EXPECT_EQ(fanye(doc, 0).outcome, PageTurnOutcome::Nothing);   // no page before the first
    ASSERT_EQ(fanye(doc, 1).outcome, PageTurnOutcome::Turned);
    ASSERT_EQ(doc.PageElements.Count, 1);
    EXPECT_EQ(doc.PageElements[1], page1[1]);
    EXPECT_EQ(ShowPageStatus(doc).pages, QStringLiteral("共2页-第2页"));
}

TEST_F(PageStore, NeverMoreThanTwentyPages) {
    for (int p = 0; p < kMaxPages; ++p) {
        addToPage(lineRecord(p, 0, p + 10, 0));
        const PageTurnResult r = fanye(doc, 1);
        // Turns 0 to 18 create pages 1 to 19. The turn at p = 19 starts from the twentieth page,
        // which is not empty, so the refusal comes from the limit and carries a message for the
        // user.
        if (p < kMaxPages - 1) ASSERT_EQ(r.outcome, PageTurnOutcome::NewPage) << p;
        else {
            EXPECT_EQ(r.outcome, PageTurnOutcome::Nothing);
            EXPECT_FALSE(r.message.isEmpty());
        }
    }
    EXPECT_EQ(doc.LastPage, kMaxPages - 1);
    EXPECT_EQ(doc.CurrentPage, kMaxPages - 1);
    // Index 20 would be a twenty-first page; the refused turn must not leave a file for it either.
    EXPECT_FALSE(QFile::exists(PageTempFile(doc.PageFolder, kMaxPages)));
}

TEST_F(PageStore, AMissingPageFileKeepsThePageOnScreen) {
    addToPage(lineRecord(0, 0, 100, 0));
    ASSERT_EQ(fanye(doc, 1).outcome, PageTurnOutcome::NewPage);
    addToPage(lineRecord(1, 1, 2, 2));
    // Page 0 is known to the document but can no longer be read, so the turn back fails after it
    // has been asked to leave page 1.
    ASSERT_TRUE(QFile::remove(PageTempFile(doc.PageFolder, 0)));
    const PageTurnResult r = fanye(doc, 0);
    EXPECT_EQ(r.outcome, PageTurnOutcome::Failed);
    EXPECT_FALSE(r.message.isEmpty());
    // A failed turn leaves the current page, its records and the count of the unread page as they
    // were. Had CurrentPage moved, the next save would put page 1's records into page 0's file.
    EXPECT_EQ(doc.CurrentPage, 1);
    ASSERT_EQ(doc.PageElements.Count, 1);
    EXPECT_EQ(doc.PageElements[1].Points[2], (WorldPoint{2, 2}));
    EXPECT_EQ(doc.PageCounts[0], 1);
}

TEST_F(PageStore, RestoreButtonFollowsTheDeleteBackups) {
    doc.DeleteBackupNo = 7;
    doc.UndoDepth = 2;
    // There is no page before the first, so no turn happens here, yet the button state is still
    // filled in from UndoDepth.
    EXPECT_TRUE(fanye(doc, 0).restoreButtonEnabled);
    EXPECT_EQ(doc.DeleteBackupNo, 7);
    doc.UndoDepth = 0;
    EXPECT_FALSE(fanye(doc, 0).restoreButtonEnabled);
    // With no undo level left the backup number restarts at 0; with depth 2 above it kept its 7.
    EXPECT_EQ(doc.DeleteBackupNo, 0);
}

// Reports an active preview to fanye and counts the two calls, so a test can see that a turn
// leaves one page and enters the next exactly once.
struct FakePreview final : PrintPreviewSeam {
    int left = 0, entered = 0;
    bool active() const override { return true; }
    void leavePage(DocumentState&) override { ++left; }
    void enterPage(DocumentState&) override { ++entered; }
};

TEST_F(PageStore, PreviewTurnDoesNotWriteThePageLeftBack) {
    addToPage(lineRecord(0, 0, 100, 0));
    ASSERT_EQ(fanye(doc, 1).outcome, PageTurnOutcome::NewPage);
    ASSERT_EQ(fanye(doc, 0).outcome, PageTurnOutcome::Turned);
    // This changes memory alone; page 0's file still ends its line at (100, 0).
    TestPageRecords(doc)[1].Points[2] = {9999, 9999};   // the preview moved it for printing
    FakePreview preview;
    ASSERT_EQ(fanye(doc, 1, &preview).outcome, PageTurnOutcome::Turned);
    EXPECT_EQ(preview.left, 1);
    EXPECT_EQ(preview.entered, 1);
    // This turn has no preview and reads page 0 from its file. Had the preview turn saved the page
    // it left, (9999, 9999) would come back instead of (100, 0).
    ASSERT_EQ(fanye(doc, 0).outcome, PageTurnOutcome::Turned);
    EXPECT_EQ(doc.PageElements[1].Points[2], (WorldPoint{100, 0}));
}

TEST_F(PageStore, CopyWritesTheHeaderRecordAndPasteCentresOneGroupOnTheCursor) {
    addToPage(lineRecord(0, 0, 100, 0));
    addToPage(lineRecord(0, 0, 0, 200));
    addToPage(lineRecord(-50, -50, 50, 50));
    const QString clip = ClipboardFile(dir.path());
    const BoxRect frame{0, 200, 100, 0};
    // The current page is 0, so record numbers chosen on page 1 would pick the wrong records. This
    // call and the empty selection are refused before a clipboard file is created.
    EXPECT_FALSE(CopySelection(doc, 1, {1, 2}, frame, clip).done);   // a selection of another page
    EXPECT_FALSE(CopySelection(doc, 0, {}, frame, clip).done);
    EXPECT_FALSE(QFile::exists(clip));

    // The selection order is kept: record 2, the vertical line, goes into the file before record
    // 1.
    const ClipboardResult copied = CopySelection(doc, 0, {2, 1}, frame, clip);
    EXPECT_TRUE(copied.done);
    EXPECT_EQ(copied.message, QStringLiteral("复制成功"));
    // The header line ends with the frame 0,200,100,0, from which a paste can find the centre. The
    // file is GBK text with CR LF line ends, hence the \r left on the split line.
    EXPECT_EQ(fromGbk(lines(readBytes(clip)).first()), QStringLiteral("0,0,0,0,0,0,\"复制\",\"宋体\",1,1,3,0,0,-1,0,200,100,0\r"));

    // Pasting twice shows that the clipboard survives a paste and that the second group gets its
    // own number.
    for (int round = 0; round < 2; ++round) {
        const int before = doc.PageElements.Count;
        const PasteResult p = PasteElements(doc, {1000, 2000}, clip);
        ASSERT_TRUE(p.done);
        EXPECT_EQ(p.message, QStringLiteral("粘贴成功"));
        // The two copied records, without the clipboard's header record (it has no points).
        EXPECT_EQ(p.first, before + 1);
        EXPECT_EQ(p.last, before + 2);
        EXPECT_EQ(doc.PageCounts[0], before + 2);
        EXPECT_EQ(doc.PageElements.Count, before + 2);
        for (int i = p.first; i <= p.last; ++i) {
            // The group number is the record count before the paste: the first round starts at 3
            // and gives records 4 and 5 group 3, the second starts at 5 and gives records 6 and 7
            // group 5.
            EXPECT_EQ(doc.PageElements[i].GroupNo, before);
            EXPECT_EQ(doc.PageElements[i].ObjectCode, 0);
            EXPECT_EQ(doc.PageElements[i].Kind, ElementKind::Line);
        }
        // Frame centre (50, 100) lands on the cursor: the vertical line first, as selected.
        EXPECT_EQ(doc.PageElements[p.first].Points[2], (WorldPoint{950, 2100}));
        EXPECT_EQ(doc.PageElements[p.first + 1].Points[2], (WorldPoint{1050, 1900}));
        // The shift is (1000 - 50, 2000 - 100) = (950, 1900), applied to the frame's corners as to
        // the points: 0 and 100 become 950 and 1050, 200 and 0 become 2100 and 1900.
        EXPECT_EQ(p.frame, (BoxRect{950, 2100, 1050, 1900}));
    }
}

TEST_F(PageStore, PasteWithoutAClipboardFileChangesNothing) {
    addToPage(lineRecord(0, 0, 100, 0));
    const PasteResult p = PasteElements(doc, {0, 0}, ClipboardFile(dir.path()));
    EXPECT_FALSE(p.done);
    EXPECT_EQ(p.message, QStringLiteral("尚未复制，不能进行粘贴"));
    EXPECT_EQ(doc.PageElements.Count, 1);
    EXPECT_EQ(doc.PageCounts[0], 1);
}

// The fixed staging names ("NAME.new" and the like) were followed when a link stood there.
// A working file that already holds the bytes is left as it is; any other bytes replace it,
// also bytes of the same length (a look at the size alone would keep the old page).
TEST_F(PageStore, APageFileIsRewrittenExactlyWhenItsBytesChange) {
    const QString page = PageTempFile(doc.PageFolder, 0);
    addToPage(lineRecord(0, 0, 100, 50));
    doc.IoPage = 0;
    ASSERT_EQ(SavePage(doc), 0);
    const QByteArray first = readBytes(page);
    // A file put in place by renaming a new one over it has another inode, so an unchanged inode
    // shows that the old file was not replaced.
    const auto inode = [&] {
        struct stat st {};
        return ::stat(QFile::encodeName(page).constData(), &st) == 0 ? st.st_ino : ino_t(0);
    };
    const auto before = inode();

    doc.IoPage = 0;
    ASSERT_EQ(SavePage(doc), 0);
    EXPECT_EQ(inode(), before) << "the same bytes again leave the file alone";

    // 100 becomes 101, three digits either way, so the encoded page keeps its length and a
    // comparison of sizes would miss the change.
    TestPageRecords(doc)[1].Points[2].X = 101;
    doc.IoPage = 0;
    ASSERT_EQ(SavePage(doc), 0);
    const QByteArray second = readBytes(page);
    ASSERT_EQ(second.size(), first.size()) << "the test needs a change of the same length";
    EXPECT_NE(second, first);
    EXPECT_TRUE(second.contains(",101,")) << second.toStdString();
    // Emptied so that the 101 checked below comes from the file and not from memory.
    TestPageRecords(doc).clear();
    doc.PageCounts[0] = 0;
    ASSERT_EQ(LoadPage(doc), 0);
    EXPECT_EQ(doc.PageElements[1].Points[2].X, 101);
}

// A page whose records and page file are as last written is not written again; anything that
// changes either, the records, their number or the file behind the store, writes the page.
TEST_F(PageStore, APageIsWrittenAgainWhenItsRecordsOrItsFileChanged) {
    const QString page = PageTempFile(doc.PageFolder, 0);
    // The changes run after two saves, when the store has every reason to regard the page as
    // already written.
    const struct {
        const char* what;
        std::function<void()> change;
    } cases[] = {
        {"a point moved", [this] { TestPageRecords(doc)[1].Points[1].Y = 7; }},
        {"a text of the same length", [this] { TestPageRecords(doc)[2].Text = QStringLiteral("10kV电缆"); }},
        {"a record appended", [this] { addToPage(lineRecord(5, 5, 6, 6)); }},
        {"the page file replaced by other bytes of its length",
         [&] {
             // The records in memory stay as they are and the file keeps its length; the next save
             // must still notice and put the page's own bytes back.
             QByteArray other = readBytes(page);
             other.replace(other.indexOf("100"), 3, "999");
             ASSERT_TRUE(writeBytes(page, other));
         }},
        {"the page file removed", [&] { QFile::remove(page); }},
    };
    for (const auto& c : cases) {
        // Each case builds the same two-record page anew, because the previous change may have
        // altered the records or the file.
        TestPageRecords(doc).clear();
        doc.PageCounts[0] = 0;
        addToPage(lineRecord(0, 0, 100, 50));
        addToPage(textRecord(QStringLiteral("10kV线路"), 500, 500));
        doc.IoPage = 0;
        ASSERT_EQ(SavePage(doc), 0) << c.what;
        doc.IoPage = 0;
        ASSERT_EQ(SavePage(doc), 0) << c.what;   // unchanged: nothing to write

        c.change();
        doc.IoPage = 0;
        ASSERT_EQ(SavePage(doc), 0) << c.what;
        ElementList records = doc.PageElements;
        // A fresh state keeps the expected bytes independent of whatever the store remembers about
        // its last write; they are encoded from the records as they stand now.
        RecordFileState state;
        EXPECT_EQ(readBytes(page), EncodePage(0, records, doc.PageCounts[0], state)) << c.what;
    }
}

TEST_F(PageStore, LinksPlantedBesideTheWorkingFilesAreNeverFollowed) {
    const QString victim = dir.filePath(QStringLiteral("victim.txt"));
    ASSERT_TRUE(writeBytes(victim, "precious"));
    const QString page = PageTempFile(doc.PageFolder, 0);
    const QString clip = dir.filePath(QStringLiteral("dell/memo.dbf"));
    const QString recent = RecentListPath(dir.path());
    // Nine links are planted, three suffixes beside each of the three files, all pointing at the
    // victim. A writer that opened one of these names for writing would overwrite the victim's
    // text.
    for (const QString& file : {page, clip, recent})
        for (const char* staged : {".new", ".open", ".part"}) ASSERT_TRUE(QFile::link(victim, file + QLatin1String(staged)));
    addToPage(lineRecord(0, 0, 100, 50));
    doc.IoPage = 0;
    ASSERT_EQ(SavePage(doc), 0);
    ASSERT_TRUE(CopySelection(doc, 0, {1}, {0, 50, 100, 0}, clip).done);
    ASSERT_TRUE(WriteRecentList(RecentFileList{}, dir.path()));
    // The victim must be untouched although all three writes reported success; the checks below
    // show that the page and the clipboard really received their content.
    EXPECT_EQ(readBytes(victim), "precious");
    EXPECT_TRUE(readBytes(page).startsWith("0,1,"));
    EXPECT_FALSE(readBytes(clip).isEmpty());
}

TEST(PageReadOuts, KindNames) {
    struct Case { int kind; int pointUpper; const char* name; };
    // Kind 1 is named by its highest point index, 2 for a straight line and 4 for a polyline.
    // Kinds 9, 0 and 1000 yield an empty name, and an index of -1 is accepted too.
    const Case cases[] = {{1, 2, "直线"}, {1, 4, "折线"}, {2, 2, "圆"}, {3, 4, "圆弧"}, {4, 7, "椭圆"}, {5, 9, "文字"},
                          {6, 4, "曲线"}, {7, 4, "框"}, {8, 4, "填充"}, {9, 4, ""}, {10, 0, "模板"}, {20, 0, "块"},
                          {30, 0, "标注"}, {40, 0, "点"}, {0, -1, ""}, {1000, 2, ""}};
    for (const Case& c : cases) {
        ElementRecord r;
        r.Kind = std::int16_t(c.kind);
        r.setPointCount(c.pointUpper);
        EXPECT_EQ(ShowKindName(r), QString::fromUtf8(c.name)) << c.kind;
    }
    DocumentState doc;
    doc.LastPage = 2;
    // The record list of this document is empty, so the 12 shown must come from PageCounts of the
    // current page.
    doc.PageCounts[0] = 12;
    EXPECT_EQ(ShowPageStatus(doc).pages, QStringLiteral("共3页-第1页"));
    EXPECT_EQ(ShowPageStatus(doc).recordCount, QStringLiteral("12"));
}

TEST(PageFolders, ASecondRunningCopyGetsItsOwnPageFolder) {
    QTemporaryDir dir;
    PageFolderClaim first = ClaimPageFolder(dir.path());
    // Both claims are alive together; a claim holds its folder for as long as the object lives, so
    // the first must not be dropped before the second is made.
    PageFolderClaim second = ClaimPageFolder(dir.path());
    ASSERT_TRUE(first.valid());
    ASSERT_TRUE(second.valid());
    EXPECT_EQ(first.folder, dir.filePath(QStringLiteral("图纸")));
    EXPECT_NE(second.folder, first.folder);
    // Assigning an empty claim releases the folder held until now, while the first claim stays in
    // force and the third must avoid it.
    second = {};   // that copy ends: its folder is free again
    PageFolderClaim third = ClaimPageFolder(dir.path());
    ASSERT_TRUE(third.valid());
    EXPECT_NE(third.folder, first.folder);
    // The first and third claims are still held, so a call given 2 as its second argument finds no
    // folder and returns an invalid claim instead of sharing one.
    EXPECT_FALSE(ClaimPageFolder(dir.path(), 2).valid());
}

}  // namespace
