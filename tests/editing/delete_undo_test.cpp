// Invariant: a delete removes exactly the selected records of the selection's own page
// (never more, whatever duplicates the selection holds), writes a backup that holds a
// "删除" head and the deleted records under AppDir/dell without touching the working
// directory or overwriting an older backup, and an undo removes one trailing group at a
// time or says "已不能执行此操作!" and leaves the page alone.
#include "common/gbk.h"
#include "editing/delete_undo.h"
#include "editing/editing_state.h"
#include "editing_fixture.h"
#include "support/page_door.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Runs deletes and undos on a small page and checks both the records left and the backup files
// written. select() puts record copies, their indexes and their page into the editor state,
// DeleteSelection() works from that state, and readBackup() parses the resulting file. An undo
// picks the trailing group itself, but also writes a numbered backup and raises UndoDepth. Backup
// and group numbers carry over between the steps of a test, so the order of adds, deletes and
// undos decides the expected values.
struct DeleteUndoTest : EditorFixture {
    QTemporaryDir home;
    TransformState ts;

    // Backups go under AppDir, so pointing it at the temporary folder keeps them apart from real
    // ones and gives each test an empty start.
    DeleteUndoTest() { ts.AppDir = home.path(); }

    // Indexes are taken as given, duplicates included, and refer to the page as it is now. After a
    // delete the later records move up, so a test has to select again.
    void select(std::vector<int> indexes) {
        ClearSelection(ed);
        for (int i : indexes) {
            ed.Selection.append(doc.PageElements[i]);
            ed.SelectedIndexes.push_back(i);
        }
        // A delete acts only when this page matches, so a test for another page must overwrite it
        // after calling select().
        ed.SelectionPage = doc.CurrentPage;
    }
    // Adds a head and its member lines, 100 units apart in Y, and returns the head's index; the
    // members follow at the next indexes.
    int templateAt(WorldPoint at, int members) {
        ElementRecord h = head(ElementKind::TemplateHead, members + 1, QStringLiteral("Φ190×12m"));
        h.Points[3] = at;
        const int first = add(h);
        for (int m = 0; m < members; ++m) {
            const int at2 = add(line({at.X, at.Y + 100 * m}, {at.X + 500, at.Y + 100 * m}));
            // The members must share the head's group number, or an undo would take them one by
            // one instead of with the head.
            TestPageRecords(doc)[at2].GroupNo = TestPageRecords(doc)[first].GroupNo;
        }
        closeGroup(first);
        return first;
    }
    // The count includes the "删除" head, so a template of three records is read back with 4.
    ElementList readBackup(int n, int count) {
        QFile f(DeleteBackupPath(home.path(), n));
        // EXPECT is used because googletest's fatal ASSERT macros need a function that returns
        // void.
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
        ItemReader in(f.readAll());
        ElementList list;
        RecordFileState state;
        GbkCodec codec;
        EXPECT_EQ(ReadElementRecords(in, list, count, state, codec), RecordReadError::None);
        list.Count = count;
        return list;
    }
    QStringList pageTexts() const {
        QStringList out;
        for (int i = 1; i <= doc.PageCounts[0]; ++i) out << doc.PageElements[i].Text;
        return out;
    }
};

TEST_F(DeleteUndoTest, DeletedTemplateBackupHoldsHeadThenTemplate) {
    add(line({0, 0}, {1000, 0}));
    const int h = templateAt({5000, 5000}, 2);
    // The selection box is set by hand because select() does not compute one. Its first pair
    // becomes Points[0] of the backup head and its last pair Points[2].
    ed.Boxes[1] = {4900, 5200, 5600, 4900};
    select({h, h + 1, h + 2});
    const QString cwd = QDir::currentPath();
    DeleteSelection(cx, ts, 0);
    EXPECT_EQ(QDir::currentPath(), cwd) << "a delete never changes the working directory";
    EXPECT_EQ(doc.PageCounts[0], 1);
    EXPECT_EQ(ed.Selection.Count, 0);
    EXPECT_EQ(doc.UndoDepth, 1);
    EXPECT_EQ(doc.DeleteBackupNo, 1);

    const ElementList b = readBackup(1, 4);
    EXPECT_EQ(b[1].Kind, ElementKind::HeaderRecord);
    EXPECT_EQ(b[1].Text, QStringLiteral("删除"));
    EXPECT_EQ(b[1].LineWidth, 1);
    EXPECT_EQ(b[1].LineStyle, 4) << "members + 2 records";
    EXPECT_EQ(b[1].PointCount(), 2);
    EXPECT_EQ(b[1].Points[0], (WorldPoint{4900, 5200}));
    EXPECT_EQ(b[1].Points[2], (WorldPoint{5600, 4900}));
    EXPECT_EQ(b[1].Box, (BoxRect{4900, 5200, 5600, 4900}));
    EXPECT_EQ(b[1].GroupNo, 1) << "other fields come from the first deleted record";
    EXPECT_EQ(b[2].Kind, ElementKind::TemplateHead);
    EXPECT_EQ(b[2].Text, QStringLiteral("Φ190×12m"));
    EXPECT_EQ(b[3].Kind, ElementKind::Line);
    // This is the second member, one step of 100 up: (5000 + 500, 5000 + 100).
    EXPECT_EQ(b[4].Points[2], (WorldPoint{5500, 5100}));
}

TEST_F(DeleteUndoTest, SelectionOfEveryRecordEmptiesThePageWithFullBackup) {
    for (int i = 0; i < 3; ++i) add(line({0, 100 * i}, {1000, 100 * i}));
    select({1, 2, 3});
    DeleteSelection(cx, ts, 0);
    EXPECT_EQ(doc.PageCounts[0], 0);
    EXPECT_EQ(readBackup(1, 4)[1].LineStyle, 4);
}

TEST_F(DeleteUndoTest, DuplicatesMatchingThePageCountNeverEmptyThePage) {
    for (int i = 0; i < 3; ++i) {
        ElementRecord r = line({0, 100 * i}, {1000, 100 * i});
        // The texts number the records, so the test can tell which one survived and not just how
        // many.
        r.Text = QString::number(i + 1);
        add(r);
    }
    // Three entries equal the page count of 3 but name only records 1 and 2. Comparing the two
    // counts alone would wrongly empty the page.
    select({1, 1, 2});
    // The last argument chooses the backup: 0 writes one, 1 deletes without it.
    DeleteSelection(cx, ts, 1);
    EXPECT_EQ(pageTexts(), QStringList{QStringLiteral("3")});
    EXPECT_EQ(ed.Selection.Count, 3) << "without backup the selection list stays";
    EXPECT_FALSE(QFile::exists(DeleteBackupPath(home.path(), 1)));
}

TEST_F(DeleteUndoTest, SelectionOfAnotherPageDeletesNothing) {
    add(line({0, 0}, {1000, 0}));
    select({1});
    ed.SelectionPage = 2;
    DeleteSelection(cx, ts, 0);
    EXPECT_EQ(doc.PageCounts[0], 1);
    EXPECT_EQ(doc.DeleteBackupNo, 0);
}

TEST_F(DeleteUndoTest, BackupNumbersRestartedByAPageTurnNeverOverwriteOlderBackups) {
    for (int i = 0; i < 3; ++i) add(line({0, 100 * i}, {1000, 100 * i}));
    select({1});
    DeleteSelection(cx, ts, 0);
    // The second record has moved up to index 1, so this removes a different line and writes
    // backup 2.
    select({1});
    DeleteSelection(cx, ts, 0);
    // The bytes of backup 1 are kept before the number is reset, so that an overwrite would show
    // in the comparison below.
    const QByteArray first = [&] {
        QFile f(DeleteBackupPath(home.path(), 1));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    doc.DeleteBackupNo = 0;   // what a page turn or a new drawing does
    select({1});
    DeleteSelection(cx, ts, 0);
    // Counting restarts from 0, but files 1 and 2 exist, so the next free number is 3.
    EXPECT_EQ(doc.DeleteBackupNo, 3);
    QFile f(DeleteBackupPath(home.path(), 1));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), first);
    EXPECT_TRUE(QFile::exists(DeleteBackupPath(home.path(), 3)));
}

TEST_F(DeleteUndoTest, FailedBackupLeavesThePageAsItWas) {
    add(line({0, 0}, {1000, 0}));
    // A plain file named "dell" stops the folder from being created, which makes the backup fail.
    QFile blocker(QDir(home.path()).filePath(QStringLiteral("dell")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));   // a file where the folder should be
    blocker.close();
    select({1});
    // The backup has to succeed before any record is removed; otherwise the records would be gone
    // with no copy to restore.
    EXPECT_THROW(DeleteSelection(cx, ts, 0), ToolError);
    EXPECT_EQ(doc.PageCounts[0], 1);
    EXPECT_EQ(doc.UndoDepth, 0);
    // The page still has a record to take and the folder is still blocked. Here the user gets a
    // message, where the delete above threw an error.
    UndoLastGroup(cx, ts);
    EXPECT_EQ(doc.PageCounts[0], 1);
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].text, QStringLiteral("已不能执行此操作!"));
}

TEST_F(DeleteUndoTest, CtrlARemovesOneTrailingGroupAtATime) {
    // Two templates of three records and one line make 7; the undos leave 6, 3 and 0.
    const int t1 = templateAt({1000, 1000}, 2);
    const int t2 = templateAt({3000, 1000}, 2);
    add(line({0, 5000}, {1000, 5000}));
    ASSERT_EQ(doc.PageCounts[0], 7);
    UndoLastGroup(cx, ts);
    EXPECT_EQ(doc.PageCounts[0], 6) << "only the line";
    UndoLastGroup(cx, ts);
    EXPECT_EQ(doc.PageCounts[0], 3) << "the last template, head and members together";
    EXPECT_EQ(doc.PageElements[t1].Kind, ElementKind::TemplateHead);
    // Each undo writes its own backup, so the second template is in number 2. Record 1 there is
    // the "删除" head and record 2 the template head.
    EXPECT_EQ(readBackup(2, 4)[2].Points[3], (WorldPoint{3000, 1000}));
    (void)t2;
    UndoLastGroup(cx, ts);
    EXPECT_EQ(doc.PageCounts[0], 0);
    EXPECT_TRUE(prompts.shown.empty());
    UndoLastGroup(cx, ts);
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].text, QStringLiteral("已不能执行此操作!"));
    EXPECT_EQ(prompts.shown[0].title, QStringLiteral("错误提示"));
    // Only the three undos that removed something count; the refused one on the empty page leaves
    // the depth alone.
    EXPECT_EQ(doc.UndoDepth, 3);
}

TEST_F(DeleteUndoTest, CtrlZAlsoMatchesTheSubGroup) {
    const int a = add(line({0, 0}, {1000, 0}));
    const int b = add(line({0, 100}, {1000, 100}));
    // Both lines share a group and differ only in the subgroup, so an undo matching the group
    // alone would remove both.
    TestPageRecords(doc)[b].GroupNo = TestPageRecords(doc)[a].GroupNo;
    TestPageRecords(doc)[b].SubGroupNo = 1;
    UndoLastSubGroup(cx, ts);
    EXPECT_EQ(doc.PageCounts[0], 1);
    EXPECT_EQ(doc.PageElements[1].Points[2], (WorldPoint{1000, 0}));
}

// After deletes the page count falls below group numbers already given, and after a group
// numbered one above the count (a mirrored copy, a multi-line run) it equals that group's
// number: in both cases the next record must still be a group of its own, or Ctrl+A takes
// the older record with it.
TEST_F(DeleteUndoTest, UndoTakesOnlyTheNewRecordAfterDeletesAndAfterAGroupNumberedAboveTheCount) {
    for (int k = 0; k < 3; ++k) add(line({0, 1000 * k}, {1000, 1000 * k}));
    select({1});
    DeleteSelection(cx, ts, 0);
    ASSERT_EQ(doc.PageCounts[0], 2);
    // This snapshot is compared field by field later, because a correct page count alone would not
    // show that the right records stayed.
    const ElementList before = doc.PageElements;
    add(line({0, 5000}, {1000, 5000}));
    // An undo takes the trailing records that share a number, so a new number must exceed the last
    // record's, whatever the page count is.
    EXPECT_GT(doc.PageElements[3].GroupNo, doc.PageElements[2].GroupNo);
    UndoLastGroup(cx, ts);
    ASSERT_EQ(doc.PageCounts[0], 2) << "only the new line";
    EXPECT_EQ(doc.PageElements[1], before[1]);
    EXPECT_EQ(doc.PageElements[2], before[2]);

    // A single record numbered as a mirrored copy is (the page count before it, plus one).
    const int mirrored = add(line({0, 6000}, {1000, 6000}));
    // The record's index equals the count before it plus one: 2 + 1 = 3. The page count is now 3
    // as well, so numbering the next record by the count would join the two.
    TestPageRecords(doc)[mirrored].GroupNo = mirrored;
    add(line({0, 7000}, {1000, 7000}));
    UndoLastSubGroup(cx, ts);
    // The index of the mirrored copy is also the page count at which it is the last record, so
    // equality means that only the newer line went.
    EXPECT_EQ(doc.PageCounts[0], mirrored) << "the mirrored copy stays";
}

}  // namespace
