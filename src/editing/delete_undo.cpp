#include "editing/delete_undo.h"

#include "common/gbk.h"
#include "common/template_file.h"
#include "editing/editing_state.h"
#include "editing/selection.h"
#include "model/page_store.h"
#include "editing/undo_door.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <limits>

namespace {

constexpr int kBackupWriteFailed = 75;

const QString kUndoRefused = QStringLiteral("已不能执行此操作!");
const QString kUndoTitle = QStringLiteral("错误提示");

// The next backup number whose file does not exist yet.
int nextFreeBackupNo(const QString& appDir, int after) {
    int n = after + 1;
    while (QFileInfo::exists(DeleteBackupPath(appDir, n))) ++n;
    return n;
}

void writeBackup(EditorContext& cx, TransformState& ts) {
    EditingState& ed = cx.ed;
    ElementList& selected = ed.Selection;
    const int count = std::min(selected.Count, int(selected.Items.size()) - 1);
    if (count <= 0) return;
    // Written from the selection itself: a copy of a large selection costs more than the
    // writing.
    ElementList head;
    head.append(DeleteBackupHead(selected[1], count, ed.Boxes[1]));
    QByteArray bytes;
    bytes.reserve(qsizetype(count) * 128);
    GbkCodec codec;
    WriteElementRecords(bytes, head, 1, cx.doc.RecordIo, codec);
    WriteElementRecords(bytes, selected, count, cx.doc.RecordIo, codec);
    cx.doc.RecordIo.RecordsRead = count + 1;
    const int n = nextFreeBackupNo(ts.AppDir, cx.doc.DeleteBackupNo);
    const QString path = DeleteBackupPath(ts.AppDir, n);
    if (!QDir().mkpath(QFileInfo(path).absolutePath()) || !ReplaceFileContents(path, bytes))
        throw ToolError(kBackupWriteFailed, "delete backup not written");
    cx.doc.DeleteBackupNo = n;
    ++cx.doc.UndoDepth;
}

// Removes the page records at the selected indexes (and any already marked deleted).
void removeSelectedRecords(EditorContext& cx) {
    EditingState& ed = cx.ed;
    // The backup of these records is on disk already: it is what the undo restores.
    ElementList& page = PageRecordsToLoad(UndoDoor::key(), cx.doc);
    cx.doc.Modified = true;
    const int count = std::min(cx.pageCount(), int(page.Items.size()) - 1);
    // Each index counts once, so a selection listing a record twice never looks like the
    // whole page.
    for (std::size_t i = 1; i < ed.SelectedIndexes.size() && int(i) <= ed.Selection.Count; ++i) {
        const int at = ed.SelectedIndexes[i];
        if (at >= 1 && at <= count) page[at].Kind = ElementKind::Deleted;
    }
    int kept = 0;
    for (int i = 1; i <= count; ++i) {
        if (page[i].Kind == ElementKind::Deleted) continue;
        ++kept;
        if (kept != i) page[kept] = std::move(page[i]);
    }
    page.Items.resize(std::size_t(kept) + 1);
    page.Count = kept;
    cx.doc.PageCounts[std::size_t(cx.doc.CurrentPage % kMaxPages)] = kept;
}

// Selects the run of records at the end of the page that match the last one.
void selectTrailingRun(EditorContext& cx, bool matchSubGroup) {
    EditingState& ed = cx.ed;
    const ElementList& page = cx.doc.PageElements;
    const int count = cx.pageCount();
    const ElementRecord& last = page[count];
    int first = count;
    while (first > 1 && page[first - 1].GroupNo == last.GroupNo &&
           (!matchSubGroup || page[first - 1].SubGroupNo == last.SubGroupNo))
        --first;
    ClearSelection(ed);
    AppendPageRange(cx, first, count);
    ed.SelectionPage = cx.doc.CurrentPage;
}

void undoTrailingRun(EditorContext& cx, TransformState& ts, bool matchSubGroup) {
    const int count = cx.pageCount();
    if (count <= 0 || count >= int(cx.doc.PageElements.Items.size())) {
        cx.prompts.showMessage(kUndoRefused, kUndoTitle, Icon::Critical);
        return;
    }
    try {
        selectTrailingRun(cx, matchSubGroup);
        ComputeSelectionBox(cx, 0);
        DeleteSelection(cx, ts, 0);
    } catch (const std::exception&) {
        cx.prompts.showMessage(kUndoRefused, kUndoTitle, Icon::Critical);
    }
    RedrawCanvas(cx);
}

}  // namespace

QString DeleteBackupPath(const QString& appDir, int n) {
    return QDir(appDir).filePath(QStringLiteral("dell/dell%1.del").arg(n));
}

ElementRecord DeleteBackupHead(const ElementRecord& first, int deleted, const BoxRect& frame) {
    ElementRecord head = first;
    head.Kind = ElementKind::HeaderRecord;
    head.Text = kDeleteBackupHeadText;
    head.LineWidth = 1;
    const int inFile = deleted + 1;
    head.LineStyle = inFile <= std::numeric_limits<std::int16_t>::max() ? std::int16_t(inFile) : std::int16_t(0);
    head.Points = {WorldPoint{frame.Left, frame.Top}, WorldPoint{frame.Left, frame.Top},
                   WorldPoint{frame.Right, frame.Bottom}};
    head.Box = frame;
    return head;
}

void DeleteSelection(EditorContext& cx, TransformState& ts, int noBackup) {
    EditingState& ed = cx.ed;
    if (ed.Selection.Count <= 0 || ed.SelectionPage != cx.doc.CurrentPage) return;
    cx.canvas.DrawMode = DrawModeCode::CopyPen;
    // The backup is written first: a backup that fails leaves the page as it was.
    if (noBackup == 0) writeBackup(cx, ts);
    removeSelectedRecords(cx);
    if (noBackup == 0) ClearSelection(ed);
    cx.FrameStyle() = 0;
    RedrawCanvas(cx);
    if (cx.doc.ShowPageStatus) cx.doc.ShowPageStatus();
}

void UndoLastGroup(EditorContext& cx, TransformState& ts) { undoTrailingRun(cx, ts, false); }

void UndoLastSubGroup(EditorContext& cx, TransformState& ts) { undoTrailingRun(cx, ts, true); }
