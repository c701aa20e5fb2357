// Invariant: a delete backup goes back onto the current page whole, as one group, and its
// file is removed only once the page holds the records safely; leaving restore mode keeps
// every backup; a delete of more records than a backup head's 16-bit count can say is kept
// and restored whole too.
#include "editing/editing_state.h"
#include "templates_fixture.h"

#include "editing/delete_undo.h"
#include "model/page_store.h"
#include "templates/library_panel.h"
#include "templates/library_preview.h"

namespace {

// A backup file as the delete writes it: its head, then the deleted records.
ElementList backupFile(const ElementList& deleted, const BoxRect& frame) {
    ElementList file;
    file.append(DeleteBackupHead(deleted[1], deleted.Count, frame));
    for (int i = 1; i <= deleted.Count; ++i) file.append(deleted[i]);
    return file;
}

struct RestoreMode : TemplatesFixture {
    // A backup of three records from groups 2, 5 and 7, and a page of ten records.
    void setUpPageAndBackup() {
        for (int i = 0; i < 10; ++i) add(line({100 * i, 0}, {100 * i + 50, 50}));
        ElementList deleted;
        for (int g : {2, 5, 7}) {
            ElementRecord r = line({1000 * g, 1000}, {1000 * g + 10, 1010});
            r.GroupNo = g;
            deleted.append(r);
        }
        const ElementList file = backupFile(deleted, {2000, 1010, 7010, 1000});
        writeTemplate(QStringLiteral("dell/dell1.del"), file);
        writeTemplate(QStringLiteral("dell/dell2.del"), file);
        doc.UndoDepth = 2;
        ed.ToolGroup = ToolGroupId::Select;
    }
};

TEST_F(RestoreMode, NothingToRestoreLeavesTheToolAlone) {
    EnterRestoreMode(cx, ts);
    EXPECT_EQ(ed.ToolGroup, ToolGroupId::Select);
    EXPECT_FALSE(cx.panels.shzp[PanelId::Library]);
    doc.UndoDepth = 1;   // counted, but the folder holds no backup
    EnterRestoreMode(cx, ts);
    EXPECT_EQ(ed.ToolGroup, ToolGroupId::Select);
}

TEST_F(RestoreMode, RestoresTheBackupAsOneGroupAndRemovesItsFile) {
    setUpPageAndBackup();
    EnterRestoreMode(cx, ts);
    EXPECT_EQ(ed.ToolGroup, ToolGroupId::Select + ToolGroupId::RestoreOffset);
    EXPECT_EQ(cx.panels.Library.Label6_9.Caption, QStringLiteral("选择恢复元素"));
    EXPECT_EQ(cx.panels.Library.Command2[1].Caption, QStringLiteral("恢复"));
    EXPECT_EQ(ts.library.File2, (QStringList{QStringLiteral("dell1.del"), QStringLiteral("dell2.del")}));
    const WorldPoint before9 = ed.track(TrackSlot::DragStart);
    File2_Click(cx, ts, 0);
    EXPECT_EQ(ed.track(TrackSlot::DragStart), before9);   // a backup has no insertion point
    Command2_1_Click(cx, ts, services);
    ASSERT_EQ(cx.pageCount(), 13);
    for (int i = 11; i <= 13; ++i) EXPECT_EQ(doc.PageElements[i].GroupNo, 11) << i;
    EXPECT_EQ(doc.PageElements[12].Points[1], (WorldPoint{5000, 1000}));
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("dell/dell1.del"))));
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("dell/dell2.del"))));
    EXPECT_EQ(doc.UndoDepth, 1);
    EXPECT_EQ(ed.ToolGroup, ToolGroupId::Select);
    EXPECT_EQ(ed.PlaceBuffer.Count, 0);
    EXPECT_FALSE(cx.panels.shzp[PanelId::Library]);
}

TEST_F(RestoreMode, RestoreWithNothingPickedChangesNothing) {
    setUpPageAndBackup();
    EnterRestoreMode(cx, ts);
    Command2_1_Click(cx, ts, services);
    EXPECT_EQ(cx.pageCount(), 10);
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("dell/dell1.del"))));
}

TEST_F(RestoreMode, ExitKeepsEveryBackup) {
    setUpPageAndBackup();
    EnterRestoreMode(cx, ts);
    File2_Click(cx, ts, 1);
    Command2_2_Click(cx, ts, services);
    EXPECT_EQ(ed.ToolGroup, ToolGroupId::Select);
    EXPECT_FALSE(cx.panels.shzp[PanelId::Library]);
    EXPECT_EQ(ListTemplateFiles(path(QStringLiteral("dell")), QStringLiteral("*.del")).size(), 2);
    EXPECT_EQ(cx.pageCount(), 10);
}

TEST_F(RestoreMode, APageThatCannotBeWrittenKeepsTheBackupAndThePage) {
    setUpPageAndBackup();
    writeBytes(QStringLiteral("页面"), "not a folder");
    doc.PageFolder = path(QStringLiteral("页面"));
    EnterRestoreMode(cx, ts);
    File2_Click(cx, ts, 0);
    Command2_1_Click(cx, ts, services);
    EXPECT_EQ(cx.pageCount(), 10);
    EXPECT_EQ(doc.PageElements.Count, 10);
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("dell/dell1.del"))));
    EXPECT_EQ(doc.UndoDepth, 2);
    ASSERT_FALSE(prompts.shown.empty());
    EXPECT_TRUE(prompts.shown.back().text.contains(QStringLiteral("dell1.del")));

    // With a page folder that takes the page, the records reach its file before the backup goes.
    mkdir(QStringLiteral("图纸"));
    doc.PageFolder = path(QStringLiteral("图纸"));
    Command2_1_Click(cx, ts, services);
    EXPECT_EQ(cx.pageCount(), 13);
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("dell/dell1.del"))));
    DocumentState reread;
    reread.PageFolder = doc.PageFolder;
    reread.IoPage = 0;
    reread.PageCounts[0] = 13;
    ASSERT_EQ(LoadPage(reread), 0);
    EXPECT_EQ(reread.PageElements.Items.size(), 14u);
}

// The panel reads each pick into the memory of the last one: a pick holds the records of its
// own file only, as a fresh read gives them, and paints the preview that read would paint,
// whatever was picked before it (a larger file, the same file before it was rewritten, a
// damaged one).
TEST_F(RestoreMode, EachPickHoldsWhatAFreshReadOfItsFileGives) {
    const auto backup = [](int records, const QString& words) {
        ElementList deleted;
        for (int i = 1; i <= records; ++i) {
            ElementRecord r = i % 2 ? line({10 * i, 0}, {10 * i + 5, 700}) : text(words.arg(i), {10 * i, 300});
            r.GroupNo = i;
            deleted.append(r);
        }
        return backupFile(deleted, {0, 1000, 10 * records + 5, 0});
    };
    struct Pick {
        const char* name;
        const char* file;
        int records;     // written before the pick; 0: the file is damaged, -1: left as it is
        const char* text;
    };
    const Pick picks[] = {
        {"a_damaged_one", "dell3.del", 0, ""},
        {"a_small_one", "dell2.del", 3, "小%1"},
        {"a_large_one_after_it", "dell1.del", 12000, "第%1号杆"},
        {"the_small_one_again", "dell2.del", -1, ""},
        {"the_large_one_rewritten_smaller", "dell1.del", 7000, "改%1"},
        {"the_damaged_one_again", "dell3.del", -1, ""},
        {"the_large_one_rewritten_longer", "dell1.del", 14000, "又一个更长的文字%1"},
        {"the_small_one_last", "dell2.del", -1, ""},
    };
    const auto write = [&](const Pick& p) {
        const QString relative = QStringLiteral("dell/") + QLatin1String(p.file);
        if (p.records > 0) writeTemplate(relative, backup(p.records, QString::fromUtf8(p.text)));
        if (p.records == 0) writeBytes(relative, "3,0,0,0,0,0,\"删除\",,1,1,9,0,0,2,0,0,0,0\r\n");
        return relative;
    };
    for (const Pick& p : picks)
        if (!QFileInfo::exists(path(QStringLiteral("dell/") + QLatin1String(p.file)))) write(p);
    doc.UndoDepth = 3;
    // One visit to the restore mode, which empties the buffer only on the way in.
    EnterRestoreMode(cx, ts);
    for (const Pick& p : picks) {
        const QString relative = write(p);
        const int at = int(ts.library.File2.indexOf(QLatin1String(p.file)));
        ASSERT_GE(at, 0) << p.name;
        File2_Click(cx, ts, at);

        const LoadedTemplate fresh = LoadTemplateFile(path(relative));
        ASSERT_EQ(ed.PlaceBuffer.Count, fresh.ok ? fresh.records.Count : 0) << p.name;
        ASSERT_EQ(ed.PlaceBuffer.Items.size(), fresh.ok ? fresh.records.Items.size() : 1u) << p.name;
        for (std::size_t i = 1; i < ed.PlaceBuffer.Items.size(); ++i)
            ASSERT_EQ(ed.PlaceBuffer.Items[i], fresh.records.Items[i]) << p.name << " record " << i;
        EXPECT_EQ(ts.library.HeaderRecordCount, fresh.ok ? fresh.records.Count : 0) << p.name;
        ImageSurface picture(ts.library.Pic2.constImage().size());
        PainterState painter;
        if (fresh.ok) PaintLibraryPreview(picture, painter, fresh.records, fresh.records.Count, fresh.frame);
        else ClearPreview(picture);
        EXPECT_EQ(ts.library.Pic2.constImage(), picture.constImage()) << p.name;
    }
}

// Deletes of 32,766 and 32,767 records: the head of the second would count 32,768 records,
// one more than 16 bits hold.
class LargeDelete : public RestoreMode, public ::testing::WithParamInterface<int> {};

TEST_P(LargeDelete, IsRestoredWhole) {
    const int deleted = GetParam();
    for (int i = 0; i < deleted + 2; ++i) add(line({i, 0}, {i, 100}));
    // Everything but the first and the last record.
    ClearSelection(ed);
    for (int i = 2; i <= deleted + 1; ++i) {
        ed.Selection.append(doc.PageElements[i]);
        ed.SelectedIndexes.push_back(i);
    }
    ed.SelectionPage = doc.CurrentPage;
    ed.Boxes[1] = {1, 100, deleted, 0};
    TransformState deleting;
    deleting.AppDir = dir.path();
    DeleteSelection(cx, deleting, 0);
    ASSERT_EQ(cx.pageCount(), 2);
    ASSERT_EQ(doc.UndoDepth, 1);

    EnterRestoreMode(cx, ts);
    ASSERT_EQ(ts.library.File2, QStringList{QStringLiteral("dell1.del")});
    File2_Click(cx, ts, 0);
    ASSERT_EQ(ed.PlaceBuffer.Count, deleted + 1) << "the head and every deleted record";
    EXPECT_TRUE(prompts.shown.empty());
    Command2_1_Click(cx, ts, services);
    ASSERT_EQ(cx.pageCount(), deleted + 2);
    EXPECT_EQ(doc.PageElements[3].Points[1], (WorldPoint{1, 0}));
    EXPECT_EQ(doc.PageElements[deleted + 2].Points[1], (WorldPoint{deleted, 0}));
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("dell/dell1.del"))));
    EXPECT_EQ(doc.UndoDepth, 0);
}

INSTANTIATE_TEST_SUITE_P(Records, LargeDelete, ::testing::Values(32766, 32767));

}  // namespace
