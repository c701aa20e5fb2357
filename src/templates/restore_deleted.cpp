// Restore mode of the library panel: the delete backups "dell/dell<n>.del" are listed,
// previewed like templates, and one of them goes back onto the current page.
#include "editing/editing_state.h"
#include "templates/library_panel.h"

#include "model/page_store.h"
#include "templates/library_preview.h"
#include "common/template_file.h"
#include "editing/undo_door.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <vector>

void EnterRestoreMode(EditorContext& cx, TemplatesState& ts) {
    if (cx.doc.UndoDepth <= 0) return;
    LibraryPanelState& lib = ts.library;
    EditorPanels& p = cx.panels;
    lib.Mode = LibraryMode::Restore;
    p.Library.Command2[1].Caption = QStringLiteral("恢复");
    p.Library.Command2[2].Caption = QStringLiteral("退出");
    p.Library.sele.Visible = false;
    p.Library.Label6_9 = Control{QStringLiteral("选择恢复元素"), true, true};
    p.Library.LibraryFolder.Caption = LibraryRoot::DeletedElements + u'/';
    // The sub-folder list of another mode would search folders that hold no backups.
    lib.Com1_1.clear();
    lib.Com1_1Index = -1;
    lib.Com1_1Text.clear();
    lib.File2Path = QDir::cleanPath(LibraryFolderPath(cx, ts));
    lib.File2Pattern = QStringLiteral("*.del");
    lib.File2 = ListTemplateFiles(lib.File2Path, lib.File2Pattern);
    lib.File2Index = -1;
    lib.File2Shown = true;
    lib.filelistShown = false;
    lib.LibraryFilePath.clear();
    lib.LibraryFileName.clear();
    ClearPreview(lib.Pic2);
    cx.ed.PlaceBuffer.clear();
    if (lib.File2.isEmpty()) return;
    p.shzp[PanelId::Library] = true;
    cx.ed.ToolGroup += ToolGroupId::RestoreOffset;
}

void RestoreDeletedElements(EditorContext& cx, TemplatesState& ts) {
    EditingState& ed = cx.ed;
    DocumentState& doc = cx.doc;
    LibraryPanelState& lib = ts.library;
    const int n = ed.PlaceBuffer.Count;
    if (n <= 0) return;
    const QString backup = lib.LibraryFilePath;
    int& count = doc.PageCounts[std::size_t(doc.CurrentPage % kMaxPages)];
    const int before = count;
    // The records move from the buffer to the page (a large backup is copied no more than
    // once) and move back if the page cannot be written; the page's records before them
    // are never touched.
    // Putting records back from their backup is the undo of a delete.
    ElementList& page = PageRecordsToLoad(UndoDoor::key(), doc);
    doc.Modified = true;
    const std::size_t slotsBefore = page.Items.size();
    const int groupBefore = doc.NextGroupNo;
    doc.NextGroupNo = GroupNoAfter(doc.PageElements, before, before + 1);
    page.ensureUpper(before + n - 1);
    std::vector<int> groups;
    groups.reserve(std::size_t(n));
    for (int i = 2; i <= n; ++i) {
        ElementRecord& slot = page[before + i - 1];
        slot = std::move(ed.PlaceBuffer[i]);
        groups.push_back(slot.GroupNo);
        slot.GroupNo = doc.NextGroupNo;
    }
    count = before + n - 1;
    page.Count = count;
    // The backup is the only copy of these records until the page file holds them: the
    // page is written first, and a page that cannot be written keeps the backup.
    if (!doc.PageFolder.isEmpty()) {
        doc.IoPage = doc.CurrentPage;
        if (SavePage(doc) != 0) {
            for (int i = 2; i <= n; ++i) {
                ElementRecord& slot = page[before + i - 1];
                slot.GroupNo = groups[std::size_t(i - 2)];
                ed.PlaceBuffer[i] = std::move(slot);
            }
            page.Items.resize(slotsBefore);
            doc.NextGroupNo = groupBefore;
            count = before;
            page.Count = before;
            cx.prompts.showMessage(QStringLiteral("页面文件不能写入,删除的元素没有恢复,备份文件「%1」保留。")
                                       .arg(QDir::toNativeSeparators(backup)),
                                   QStringLiteral("错误!"), Icon::Critical);
            return;
        }
    }
    cx.panels.shzp[PanelId::Library] = false;
    ed.ToolGroup -= ToolGroupId::RestoreOffset;
    ed.PlaceBuffer.clear();
    if (doc.ShowPageStatus) doc.ShowPageStatus();
    RedrawCanvas(cx);
    if (!backup.isEmpty() && PathIsInside(backup, LibraryFolderPath(cx, ts)) && QFile::remove(backup)) {
        --doc.UndoDepth;
    }
}

void ExitRestoreMode(EditorContext& cx, TemplatesState& ts) {
    Q_UNUSED(ts);
    cx.panels.shzp[PanelId::Library] = false;
    if (cx.ed.ToolGroup >= ToolGroupId::RestoreOffset) cx.ed.ToolGroup -= ToolGroupId::RestoreOffset;
}
