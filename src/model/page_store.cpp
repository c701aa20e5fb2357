#include "model/page_store.h"

#include "common/app_paths.h"
#include "common/string_helpers.h"
#include "common/vb_numeric.h"
#include "common/whole_file.h"
#include "model/page_store_door.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <limits>
#include <optional>

QString PageTempFile(const QString& pageFolder, int page) {
    return pageFolder + QLatin1Char('/') + QString::number(page) + QStringLiteral(".tmp");
}

QByteArray BlankPageFile() { return QByteArrayLiteral("0,0,0\r\n"); }

QByteArray EncodePage(int page, ElementList& records, int count, RecordFileState& state) {
    GbkCodec codec;
    QByteArray out;
    appendInteger(out, page);
    out.append(',');
    appendInteger(out, count);
    out.append(",\r\n");
    WriteElementRecords(out, records, count, state, codec);
    return out;
}

namespace {

// Past this size reading a file back to compare costs more than writing it.
constexpr qsizetype kComparedBytes = 64 * 1024;

// Whether the small file at path (links followed) holds exactly bytes. Sizes are compared
// first, so a changed file is seldom read.
bool holdsBytes(const QString& path, const QByteArray& bytes) {
    if (bytes.size() > kComparedBytes) return false;
    const QFileInfo info(path);
    if (!info.isFile() || info.size() != bytes.size()) return false;
    QFile f(path);
    return f.open(QIODevice::ReadOnly) && f.readAll() == bytes;
}

}  // namespace

bool ReplaceFileContents(const QString& path, const QByteArray& bytes, bool syncToDisk, QString* why) {
    // A small working copy that already holds these bytes stays as it is: writing it again
    // would change nothing but cost a rename over the old file, which makes the file system
    // write the new one out at once (every save rewrites the list of recent files).
    if (!syncToDisk && holdsBytes(path, bytes)) return true;
    // Page files, the clipboard and the lists are working copies: flushed to disk only when
    // asked, but never half-written in place.
    return ReplaceFileWhole(path, bytes, why, syncToDisk ? Durability::UserData : Durability::Scratch);
}

namespace {

// Splits IoPage into the page index and the branch; false when the page is out of range.
bool takePage(DocumentState& doc, bool& drawingBranch) {
    drawingBranch = doc.IoPage >= kMaxPages;
    if (drawingBranch) doc.IoPage -= kMaxPages;
    return doc.IoPage >= 0 && doc.IoPage < kMaxPages;
}

// Without a claimed page folder a page file would land in the file system's root.
bool hasPageFolder(const DocumentState& doc) { return !doc.PageFolder.isEmpty(); }

std::optional<QByteArray> readWholeFile(const QString& path, int& error) {
    QFile f(path);
    if (!f.exists()) {
        error = PageIoError::FileNotFound;
        return std::nullopt;
    }
    if (!f.open(QIODevice::ReadOnly)) {
        error = PageIoError::AccessError;
        return std::nullopt;
    }
    return f.readAll();
}

}  // namespace

int LoadPage(DocumentState& doc, ItemReader* drawingIn) {
    bool drawingBranch = false;
    if (!takePage(doc, drawingBranch)) return PageIoError::BadPageNumber;
    const int page = doc.IoPage;
    std::optional<ItemReader> own;
    ItemReader* in = drawingIn;
    if (drawingBranch) {
        if (!in) return PageIoError::NoDrawingStream;
    } else {
        if (!hasPageFolder(doc)) return PageIoError::AccessError;
        int error = 0;
        auto bytes = readWholeFile(PageTempFile(doc.PageFolder, page), error);
        if (!bytes) return error;
        own.emplace(std::move(*bytes));
        in = &*own;
    }
    int error = 0;
    if (!in->next()) return RecordReadError::EndOfFile;   // the page index, not needed
    auto count = in->nextInteger(&error);
    if (!count) return error;
    // The third item of the page line is empty in drawings ("i,count,") and 0 in a blank page
    // file; it is never used, so the rest of the line goes, whatever it holds.
    if (in->position() > 0 && in->data().at(in->position() - 1) == ',') in->readLine();
    if (*count < 0 || *count > std::numeric_limits<std::int32_t>::max()) return PageIoError::BadPageNumber;
    doc.PageCounts[size_t(page)] = int(*count);
    doc.PageRecordCount = int(*count);

    // The old records are dropped, but their storage is read into again: every field of a
    // record is set by the reader, and splitting a drawing then allocates far less.
    GbkCodec codec;
    ElementList target;
    target.Items = std::move(PageRecordsToLoad(PageStoreDoor::key(), doc).Items);
    if (target.Items.empty()) target.Items.resize(1);
    target.Items[0] = ElementRecord{};
    // Room for the records up front, but never more than the bytes left could hold, so that
    // a damaged count cannot make us allocate for records that are not there.
    const qsizetype left = in->data().size() - in->position();
    target.Items.reserve(size_t(std::min<long long>(doc.PageRecordCount, left / 32)) + 1);
    error = ReadElementRecords(*in, target, doc.PageRecordCount, doc.RecordIo, codec);
    target.Items.resize(size_t(error ? int(doc.RecordIo.RecordsRead) : doc.PageRecordCount) + 1);
    PageRecordsToLoad(PageStoreDoor::key(), doc).Items = std::move(target.Items);
    return error;
}

namespace {

// The page file's identity: a rewrite always makes a new file (a temporary renamed over the
// old one), so another inode or time means another file.
std::optional<PageFileFacts> pageFileIdentity(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return std::nullopt;
    PageFileFacts f;
    f.device = st.st_dev;
    f.inode = st.st_ino;
    f.size = st.st_size;
    f.modifiedNs = (long long)st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec;
    return f;
}

bool sameFile(const PageFileFacts& a, const PageFileFacts& b) {
    return a.device == b.device && a.inode == b.inode && a.size == b.size && a.modifiedNs == b.modifiedNs;
}

}  // namespace

bool PageGoesAsWritten(QByteArrayView bytes, int page, int count) {
    QByteArray pageLine;
    appendInteger(pageLine, page);
    pageLine.append(',');
    appendInteger(pageLine, count);
    pageLine.append(",\r\n");
    // "&自动" in GBK; memmem rather than a search that compares byte by byte.
    static const QByteArray macro = toGbk(QStringLiteral("&自动"));
    return bytes.startsWith(pageLine) && bytes.endsWith('\n') &&
           !::memmem(bytes.data(), size_t(bytes.size()), macro.constData(), size_t(macro.size()));
}

PageFileFacts PageFileFactsOf(const QString& pageFolder, int page, QByteArrayView bytes, int count) {
    if (pageFolder.isEmpty()) return {};
    PageFileFacts facts = pageFileIdentity(PageTempFile(pageFolder, page)).value_or(PageFileFacts{});
    facts.known = facts.size == bytes.size();
    facts.count = count;
    facts.appendAsIs = facts.known && PageGoesAsWritten(bytes, page, count);
    return facts;
}

void NotePageFile(DocumentState& doc, int page, QByteArrayView bytes) {
    if (page < 0 || page >= kMaxPages) return;
    doc.PageFiles[size_t(page)] = PageFileFactsOf(doc.PageFolder, page, bytes, doc.PageCounts[size_t(page)]);
}

const PageFileFacts* KnownPageFile(const DocumentState& doc, int page) {
    if (page < 0 || page >= kMaxPages || doc.PageFolder.isEmpty()) return nullptr;
    const PageFileFacts& facts = doc.PageFiles[size_t(page)];
    if (!facts.known || facts.count != doc.PageCounts[size_t(page)]) return nullptr;
    const auto now = pageFileIdentity(PageTempFile(doc.PageFolder, page));
    return now && sameFile(*now, facts) ? &facts : nullptr;
}

namespace {

// Whether page's file already holds what writing the current records as that page would
// give: they equal, field for field, the records last written to it, and the file is still
// the one written then. Equal records give equal bytes (a number is written from its value
// alone), so saving a page nobody has changed neither encodes nor writes it again.
bool pageFileHoldsRecords(const DocumentState& doc, int page, int count) {
    const WrittenPageRecords& last = doc.LastWrittenPage;
    // A template write cuts the texts it writes, so its bytes are not the records'.
    if (last.page != page || int(last.records.size()) != count || !doc.RecordIo.TemplateWriteMark.isEmpty()) return false;
    const PageFileFacts* known = KnownPageFile(doc, page);
    if (!known || !sameFile(*known, last.file)) return false;
    const std::vector<ElementRecord>& now = doc.PageElements.Items;
    return std::equal(last.records.begin(), last.records.end(), now.begin() + 1);
}

// The records just written to page's file, for pageFileHoldsRecords; they replace the last
// ones in place, so that their storage is used again.
void rememberWrittenRecords(DocumentState& doc, int page, int count) {
    WrittenPageRecords& last = doc.LastWrittenPage;
    const PageFileFacts& file = doc.PageFiles[size_t(page)];
    if (!file.known) return;
    const std::vector<ElementRecord>& now = doc.PageElements.Items;
    last.records.assign(now.begin() + 1, now.begin() + 1 + count);
    last.file = file;
    last.page = page;
}

}  // namespace

int SavePage(DocumentState& doc, QByteArray* drawingOut, QByteArray* written) {
    bool drawingBranch = false;
    if (!takePage(doc, drawingBranch)) return PageIoError::BadPageNumber;
    if (drawingBranch && !drawingOut) return PageIoError::NoDrawingStream;
    if (!drawingBranch && !hasPageFolder(doc)) return PageIoError::AccessError;
    const int page = doc.IoPage;
    doc.PageRecordCount = doc.PageCounts[size_t(page)];
    if (doc.PageRecordCount < 0 || doc.PageRecordCount > int(doc.PageElements.Items.size()) - 1)
        return PageIoError::BadPageNumber;
    if (!drawingBranch && pageFileHoldsRecords(doc, page, doc.PageRecordCount)) {
        doc.RecordIo.WriteFailure.clear();
        doc.RecordIo.RecordsRead = doc.PageRecordCount;
        return 0;
    }
    QByteArray bytes = EncodePage(page, PageRecordsToLoad(PageStoreDoor::key(), doc), doc.PageRecordCount, doc.RecordIo);
    if (drawingBranch) {
        drawingOut->append(bytes);
        return 0;
    }
    doc.RecordIo.WriteFailure.clear();
    doc.PageFiles[size_t(page)] = PageFileFacts{};
    doc.LastWrittenPage.page = -1;
    if (!ReplaceFileContents(PageTempFile(doc.PageFolder, page), bytes, false, &doc.RecordIo.WriteFailure))
        return PageIoError::AccessError;
    NotePageFile(doc, page, bytes);
    rememberWrittenRecords(doc, page, doc.PageRecordCount);
    if (written) *written = std::move(bytes);
    return 0;
}

namespace {

QString pageFolderOfCopy(const QString& appDir, int copy) {
    const QString name = copy == 1 ? QStringLiteral("图纸") : QStringLiteral("图纸_%1").arg(copy);
    return appDir + QLatin1Char('/') + name;
}

std::unique_ptr<QLockFile> pageFolderLock(const QString& folder) {
    auto lock = std::make_unique<QLockFile>(folder + QStringLiteral("/页面文件.lock"));
    // A copy that has run for hours still holds its folder; only a dead owner frees it.
    lock->setStaleLockTime(0);
    return lock;
}

}  // namespace

PageFolderClaim ClaimPageFolder(const QString& appDir, int maxCopies) {
    for (int copy = 1; copy <= maxCopies; ++copy) {
        const QString folder = pageFolderOfCopy(appDir, copy);
        if (!QDir().mkpath(folder)) continue;
        auto lock = pageFolderLock(folder);
        if (lock->tryLock(0)) return PageFolderClaim{folder, std::move(lock)};
    }
    return {};
}

bool AnotherCopyHoldsAPageFolder(const QString& appDir, const QString& ownFolder, int maxCopies) {
    const QString own = QFileInfo(ownFolder).absoluteFilePath();
    for (int copy = 1; copy <= maxCopies; ++copy) {
        const QString folder = pageFolderOfCopy(appDir, copy);
        if (QFileInfo(folder).absoluteFilePath() == own || !QFileInfo::exists(folder + QStringLiteral("/页面文件.lock")))
            continue;
        // Taking the lock for a moment tells a live owner from none; it is given back at once.
        auto lock = pageFolderLock(folder);
        if (!lock->tryLock(0)) return true;
        lock->unlock();
    }
    return false;
}

// ---- Page turn ----

namespace {

QString saveFailureText(const DocumentState& doc) {
    return QStringLiteral("不能保存文件!--页:%1  元素:%2").arg(doc.IoPage).arg(doc.PageCounts[size_t(doc.CurrentPage)]) +
           (doc.RecordIo.WriteFailure.isEmpty() ? QString() : u'\n' + doc.RecordIo.WriteFailure);
}

void notifyStatus(const DocumentState& doc) {
    if (doc.ShowPageStatus) doc.ShowPageStatus();
}

// Shows page target; the page left is written back first unless the preview is on.
PageTurnResult turnTo(DocumentState& doc, int target, PrintPreviewSeam* preview) {
    PageTurnResult r;
    const bool previewOn = preview && preview->active();
    if (previewOn) {
        preview->leavePage(doc);
    } else {
        doc.IoPage = doc.CurrentPage;
        if (SavePage(doc)) {
            r.outcome = PageTurnOutcome::Failed;
            r.message = saveFailureText(doc);
            return r;
        }
    }
    const int from = doc.CurrentPage;
    const int keptCount = doc.PageCounts[size_t(target)];
    std::vector<ElementRecord> kept = std::move(PageRecordsToLoad(PageStoreDoor::key(), doc).Items);
    doc.CurrentPage = target;
    doc.IoPage = target;
    if (const int e = LoadPage(doc)) {
        // The page left stays on screen; its page file is already up to date.
        PageRecordsToLoad(PageStoreDoor::key(), doc).Items = std::move(kept);
        doc.PageCounts[size_t(target)] = keptCount;
        doc.CurrentPage = from;
        r.outcome = PageTurnOutcome::Failed;
        r.message = QStringLiteral("不能打开文件!%1 第%2页 %3").arg(e).arg(target + 1).arg(doc.RecordIo.ReadDiagnostic);
        return r;
    }
    PageRecordsToLoad(PageStoreDoor::key(), doc).Count = doc.PageCounts[size_t(target)];
    if (previewOn) preview->enterPage(doc);
    notifyStatus(doc);
    r.outcome = PageTurnOutcome::Turned;
    return r;
}

PageTurnResult addPage(DocumentState& doc) {
    PageTurnResult r;
    if (doc.LastPage + 1 >= kMaxPages) {
        r.message = QStringLiteral("图纸最多%1页,不能再增加新页!").arg(kMaxPages);
        return r;
    }
    doc.IoPage = doc.CurrentPage;
    const int newPage = doc.LastPage + 1;
    if (SavePage(doc) ||
        !ReplaceFileContents(PageTempFile(doc.PageFolder, newPage), BlankPageFile(), false, &doc.RecordIo.WriteFailure)) {
        r.outcome = PageTurnOutcome::Failed;
        r.message = saveFailureText(doc);
        return r;
    }
    doc.LastPage = newPage;
    doc.Modified = true;
    doc.CurrentPage = newPage;
    doc.PageCounts[size_t(newPage)] = 0;
    doc.PrintAreas[size_t(newPage)] = BoxRect{};
    PageRecordsToLoad(PageStoreDoor::key(), doc).clear();
    notifyStatus(doc);
    r.outcome = PageTurnOutcome::NewPage;
    return r;
}

}  // namespace

PageTurnResult fanye(DocumentState& doc, int direction, PrintPreviewSeam* preview) {
    PageTurnResult r;
    if (direction == 1) {
        if (doc.CurrentPage < doc.LastPage) r = turnTo(doc, doc.CurrentPage + 1, preview);
        else if (doc.PageCounts[size_t(doc.CurrentPage)] > 0) r = addPage(doc);
    } else if (direction == 0 && doc.CurrentPage > 0) {
        r = turnTo(doc, doc.CurrentPage - 1, preview);
    }
    r.restoreButtonEnabled = doc.UndoDepth != 0;
    if (!r.restoreButtonEnabled) doc.DeleteBackupNo = 0;
    return r;
}

// ---- Clipboard ----

QString ClipboardFile(const QString& appDir) { return resolveShippedPath(appDir, QStringLiteral("dell\\memo.dbf")); }

ClipboardResult CopySelection(const DocumentState& doc, int selectionPage, const std::vector<int>& selectedIndexes,
                              const BoxRect& frame, const QString& clipboardPath) {
    if (selectionPage != doc.CurrentPage || selectedIndexes.empty()) return {};
    ElementList list;
    ElementRecord header;
    header.Text = QStringLiteral("复制");
    header.AuxValue = QStringLiteral("宋体");
    header.FillStyle = 1;
    header.LineWidth = 1;
    header.setPointCount(-1);
    header.Box = frame;
    list.append(header);
    for (int i : selectedIndexes)
        if (i >= 1 && i <= doc.PageElements.Count) list.append(doc.PageElements[i]);
    if (list.Count > std::numeric_limits<std::int16_t>::max())
        return {false, QStringLiteral("复制的元素太多,没有复制")};
    list[1].LineStyle = std::int16_t(list.Count);

    QByteArray out;
    RecordFileState state;
    GbkCodec codec;
    WriteElementRecords(out, list, list.Count, state, codec);
    QDir().mkpath(QFileInfo(clipboardPath).absolutePath());
    if (QString why; !ReplaceFileContents(clipboardPath, out, false, &why))
        return {false, QStringLiteral("复制失败,不能写入剪贴文件:") + why};
    return {true, QStringLiteral("复制成功")};
}

void TranslateRecords(ElementList& list, int first, int last, WorldPoint delta) {
    auto shift = [](std::int32_t v, std::int32_t d) {
        const long long s = (long long)v + d;
        return std::int32_t(std::clamp<long long>(s, std::numeric_limits<std::int32_t>::min(),
                                                  std::numeric_limits<std::int32_t>::max()));
    };
    for (int i = std::max(first, 0); i <= last && i < int(list.Items.size()); ++i) {
        ElementRecord& r = list[i];
        for (WorldPoint& p : r.Points) p = {shift(p.X, delta.X), shift(p.Y, delta.Y)};
        r.Box = {shift(r.Box.Left, delta.X), shift(r.Box.Top, delta.Y), shift(r.Box.Right, delta.X),
                 shift(r.Box.Bottom, delta.Y)};
    }
}

PasteResult PasteElements(DocumentState& doc, WorldPoint cursor, const QString& clipboardPath,
                          const MoveElementsFn& moveElements) {
    PasteResult r;
    if (!FileExists(clipboardPath)) {
        r.message = QStringLiteral("尚未复制，不能进行粘贴");
        return r;
    }
    int error = 0;
    auto bytes = readWholeFile(clipboardPath, error);
    GbkCodec codec;
    RecordFileState state;
    ElementList copied;
    int headerRecordCount = 0;
    if (bytes) {
        ItemReader headerIn(*bytes);
        error = ReadElementRecords(headerIn, copied, 1, state, codec);
        headerRecordCount = copied.Items.size() > 1 ? copied[1].LineStyle : 0;
        if (!error && headerRecordCount < 2) error = PageIoError::BadPageNumber;   // nothing copied
        if (!error) {
            ItemReader in(*bytes);   // from the start: the header record is pasted too
            error = ReadElementRecords(in, copied, headerRecordCount, state, codec);
        }
    }
    if (error) {
        r.message = QStringLiteral("剪贴文件有错误,不能粘贴!%1").arg(error);
        return r;
    }
    copied.Count = headerRecordCount;
    r.frame = copied[1].Box;
    const WorldPoint centre{std::int32_t(vbRound((double(r.frame.Left) + r.frame.Right) / 2)),
                            std::int32_t(vbRound((double(r.frame.Top) + r.frame.Bottom) / 2))};
    const WorldPoint delta{std::int32_t(std::clamp<long long>((long long)cursor.X - centre.X, INT32_MIN, INT32_MAX)),
                           std::int32_t(std::clamp<long long>((long long)cursor.Y - centre.Y, INT32_MIN, INT32_MAX))};
    if (moveElements) moveElements(copied, 1, headerRecordCount, delta);
    ElementList frameList;
    ElementRecord frameRecord;
    frameRecord.Box = r.frame;
    frameList.append(frameRecord);
    TranslateRecords(frameList, 1, 1, delta);
    r.frame = frameList[1].Box;

    // The header record is the clipboard file's own bookkeeping, without points: on the page
    // it would only be a broken record, saved with the drawing until a repaint's check took it
    // out again. Only the copied records are pasted.
    const int pasted = headerRecordCount - 1;
    int& count = doc.PageCounts[size_t(doc.CurrentPage)];
    doc.NextGroupNo = GroupNoAfter(doc.PageElements, count, count);
    r.first = count + 1;
    PageRecordsToLoad(PageStoreDoor::key(), doc).Count = count;
    PageRecordsToLoad(PageStoreDoor::key(), doc).ensureUpper(count + pasted);
    for (int k = 1; k <= pasted; ++k) {
        ElementRecord& added = PageRecordsToLoad(PageStoreDoor::key(), doc)[count + k];
        added = std::move(copied[k + 1]);
        added.GroupNo = doc.NextGroupNo;
        added.ObjectCode = 0;
    }
    count += pasted;
    PageRecordsToLoad(PageStoreDoor::key(), doc).Count = count;
    r.last = count;
    r.done = true;
    r.message = QStringLiteral("粘贴成功");
    notifyStatus(doc);
    return r;
}

// ---- Read-outs ----

PageStatusTexts ShowPageStatus(const DocumentState& doc) {
    return {QString::number(doc.PageCounts[size_t(std::clamp(doc.CurrentPage, 0, kMaxPages - 1))]),
            QStringLiteral("共%1页-第%2页").arg(doc.LastPage + 1).arg(doc.CurrentPage + 1)};
}

QString ShowKindName(const ElementRecord& r) {
    switch (r.Kind) {
    case ElementKind::Line: return r.PointCount() > 2 ? QStringLiteral("折线") : QStringLiteral("直线");
    case ElementKind::Circle: return QStringLiteral("圆");
    case ElementKind::Arc: return QStringLiteral("圆弧");
    case ElementKind::Ellipse: return QStringLiteral("椭圆");
    case ElementKind::Text: return QStringLiteral("文字");
    case ElementKind::Curve: return QStringLiteral("曲线");
    case ElementKind::Box: return QStringLiteral("框");
    case ElementKind::Fill: return QStringLiteral("填充");
    case ElementKind::TemplateHead: return QStringLiteral("模板");
    case ElementKind::BlockHead: return QStringLiteral("块");
    case ElementKind::AnnotationHead: return QStringLiteral("标注");
    case ElementKind::PointHead: return QStringLiteral("点");
    default: return {};
    }
}
