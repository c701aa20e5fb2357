/*
 * Encodes, writes and parses a drawing: a header line, one page-table line for each page, then the
 * pages themselves. EncodeDrawingHead and the pair readHeader and readPageTable must agree on the
 * order of the items, since nothing in the file names them. ReadDrawing passes one ItemReader
 * through the header, the table and LoadPage for each page in turn, so each step must consume
 * exactly its own items. WriteDrawingWithBackup takes finished chunks and replaces the old file,
 * with its backup made in the middle of the commit.
 */
#include "model/drawing_file.h"

#include "common/vb_numeric.h"
#include "common/whole_file.h"
#include "model/page_store.h"
#include "model/page_store_door.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <fcntl.h>
#include <limits>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

QByteArray EncodeDrawingHead(const DrawingSettings& settings, const DocumentState& doc, const QString& captionPrefix) {
    GbkCodec codec;
    QByteArray out;
    appendInteger(out, doc.LastPage);
    out.append(',');
    appendDouble(out, settings.DrawingScale);
    out.append(',');
    appendDouble(out, settings.UnitIndex);
    out.append(',');
    appendInteger(out, settings.PaperIndex);
    // The two commas leave an empty item, which readHeader steps over without looking at it.
    out.append(",,");
    appendInteger(out, settings.ShowPageLines ? 10 : 20);
    out.append(',');
    appendQuoted(out, settings.ScaleText.isEmpty() ? QStringLiteral("3000") : settings.ScaleText, codec);
    out.append("\r\n");
    // LastPage is an index, so 2 writes three lines; it must stay below kMaxPages for the arrays
    // read here.
    for (int i = 0; i <= doc.LastPage; ++i) {
        appendQuoted(out, captionPrefix, codec);
        out.append(',');
        appendInteger(out, doc.PageCounts[size_t(i)]);
        const BoxRect& a = doc.PrintAreas[size_t(i)];
        for (long long v : {a.Left, a.Top, a.Right, a.Bottom}) {
            out.append(',');
            appendInteger(out, v);
        }
        out.append("\r\n");
    }
    return out;
}

namespace {

QByteArray nativePath(const QString& path) { return QFile::encodeName(path); }

// The old drawing as the backup: a second name for the same file where the file system
// allows it, else a copy; put in place in one step.
bool linkBackup(const QString& drawing, const QString& backupPath, int& error) {
    RemoveStaleTemporaries(backupPath);
    const QString staged = TemporaryNameFor(backupPath);
    const QByteArray from = nativePath(drawing), to = nativePath(staged);
    // link() refuses a name that exists, so the link is made under the staged name and the rename
    // then replaces an older backup in one step.
    if (::link(from.constData(), to.constData()) == 0) {
        if (::rename(to.constData(), nativePath(backupPath).constData()) == 0) {
            // A save stopped between its backup and its drawing leaves the backup a second
            // name of the drawing; a rename between two names of one file does nothing and
            // would leave the staged name beside them for good.
            ::unlink(to.constData());
            return true;
        }
        // Kept before unlink, which may overwrite errno.
        error = errno;
        ::unlink(to.constData());
        return false;
    }
    // Reached when no hard link could be made, for instance on a file system without them; the old
    // drawing is then read into memory and written out as a copy.
    QFile old(drawing);
    if (!old.open(QIODevice::ReadOnly)) {
        error = EACCES;
        return false;
    }
    WholeFileWriter copy(backupPath, Durability::UserData);
    if (copy.write(old.readAll()) && copy.commit()) return true;
    error = copy.errorCode();
    return false;
}

}  // namespace

bool WriteDrawingWithBackup(const QString& path, const QString& backupPath, const std::vector<QByteArray>& chunks,
                            BackupStep backup, QString* why) {
    std::vector<DrawingChunk> pieces;
    pieces.reserve(chunks.size());
    // An empty file name marks a chunk as plain bytes. QByteArray shares its data, so the pages
    // are not duplicated here.
    for (const QByteArray& chunk : chunks) pieces.push_back(DrawingChunk{chunk, {}, 0});
    return WriteDrawingWithBackup(path, backupPath, pieces, backup, why);
}

bool WriteDrawingWithBackup(const QString& path, const QString& backupPath, const std::vector<DrawingChunk>& chunks,
                            BackupStep backup, QString* why) {
    WholeFileWriter out(path, Durability::UserData);
    for (const DrawingChunk& chunk : chunks) {
        if (chunk.file.isEmpty()) out.write(chunk.bytes);
        else out.writeFileContents(chunk.file, chunk.fileSize);
    }
    struct stat old {};
    // Looked up before the commit, while the name still belongs to the old file; a drawing saved
    // for the first time has nothing to back up.
    const bool hadFile = ::stat(nativePath(out.target()).constData(), &old) == 0;
    int backupError = 0;
    const bool written = out.commit([&] {
        // True also when there is nothing to do. The resolved target is linked rather than `path`,
        // so the backup is the drawing itself and not a symbolic link to it.
        return backup == BackupStep::KeepOld || !hadFile || linkBackup(out.target(), backupPath, backupError);
    });
    // A nonzero backupError means the backup step stopped the save, so its cause is reported ahead
    // of the writer's own code.
    if (!written && why) *why = FileErrorReason(backupError ? backupError : out.errorCode(), FileOperation::Write);
    return written;
}

namespace {

// A header or page-table number; empty when the item is blank.
struct NumberItem {
    int error = 0;
    bool blank = false;
    double value = 0;
};

// Takes one whole item and parses its bytes with a reader of their own, so a malformed number
// cannot run on into the next item. A blank item is no error: value stays 0 and `blank` lets the
// caller choose another default.
NumberItem readNumber(ItemReader& in) {
    NumberItem n;
    auto item = in.next();
    if (!item) {
        n.error = RecordReadError::EndOfFile;
        return n;
    }
    n.blank = item->bytes.empty();
    if (n.blank) return n;
    ItemReader one{QByteArray(item->bytes.data(), qsizetype(item->bytes.size()))};
    auto v = one.nextDouble(&n.error);
    if (v) n.value = *v;
    return n;
}

// Reads a whole number within lo..hi, writing out only on success. A blank item counts as 0, and
// halves go to the even neighbour under the default rounding mode: 2.5 gives 2, 3.5 gives 4.
int readWhole(ItemReader& in, long long lo, long long hi, long long& out) {
    const NumberItem n = readNumber(in);
    if (n.error) return n.error;
    const double r = std::nearbyint(n.value);
    // Compared as doubles before the cast, because converting a value that does not fit is
    // undefined.
    if (r < double(lo) || r > double(hi)) return RecordReadError::Overflow;
    out = static_cast<long long>(r);
    return 0;
}

int readHeader(ItemReader& in, DrawingContent& c, QString& diagnostic) {
    long long last = 0;
    if (int e = readWhole(in, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max(), last))
        return e;
    // The file holds the last page's index, so 19 is the largest accepted and 20 would mean 21
    // pages. Later loops index arrays of kMaxPages by it and rely on this check.
    if (last < 0 || last >= kMaxPages) {
        diagnostic = QStringLiteral("图纸共%1页,最多只能有%2页").arg(last + 1).arg(kMaxPages);
        return PageIoError::BadPageNumber;
    }
    c.LastPage = int(last);
    NumberItem n = readNumber(in);
    if (n.error) return n.error;
    c.settings.DrawingScale = n.blank ? 1 : n.value;   // lengths are divided by it
    if ((n = readNumber(in)).error) return n.error;
    c.settings.UnitIndex = n.value;
    if ((n = readNumber(in)).error) return n.error;
    // The limits apply to the number as written, before rounding; a blank item passes and becomes
    // paper 3 below.
    if (!n.blank && (n.value < 0 || n.value > 99)) return RecordReadError::Overflow;
    c.settings.PaperIndex = n.blank ? 3 : int(vbRound(n.value));
    if (!in.next()) return RecordReadError::EndOfFile;
    GbkCodec codec;
    auto flag = in.nextString(codec);
    auto scale = flag ? in.nextString(codec) : std::nullopt;
    if (!scale) return RecordReadError::EndOfFile;
    // Only the last digit but one decides: "10" shows the page lines, "20" hides them, and a text
    // of one character hides them too.
    c.settings.ShowPageLines = flag->size() >= 2 && flag->at(flag->size() - 2) == QLatin1Char('1');
    c.settings.ScaleText = Val(*scale) > 100 ? *scale : QStringLiteral("3000");
    return 0;
}

int readPageTable(ItemReader& in, DrawingContent& c) {
    constexpr long long lo = std::numeric_limits<std::int32_t>::min(), hi = std::numeric_limits<std::int32_t>::max();
    for (int i = 0; i <= c.LastPage; ++i) {
        // Steps over the caption that EncodeDrawingHead puts first on each line.
        if (!in.next()) return RecordReadError::EndOfFile;
        long long count = 0;
        // A count outside the range is reported as a bad page number, while a missing or
        // unreadable one keeps its own code.
        if (int e = readWhole(in, 0, hi, count)) return e == RecordReadError::Overflow ? PageIoError::BadPageNumber : e;
        c.TableCounts[size_t(i)] = int(count);
        BoxRect& a = c.PrintAreas[size_t(i)];
        for (std::int32_t* v : {&a.Left, &a.Top, &a.Right, &a.Bottom}) {
            long long x = 0;
            if (int e = readWhole(in, lo, hi, x)) return e;
            *v = std::int32_t(x);
        }
    }
    return 0;
}

}  // namespace

DrawingReadResult ReadDrawing(const QByteArray& bytes, DrawingContent& content) {
    DrawingReadResult r;
    content = DrawingContent{};
    ItemReader in(bytes);
    // A failure in the header or the table returns with failedPage still 0 and content only partly
    // filled, so the error must be checked before content is used.
    if ((r.error = readHeader(in, content, r.diagnostic))) return r;
    if ((r.error = readPageTable(in, content))) return r;
    // The page routines' drawing branch reads each page, as it has always split drawings.
    DocumentState scratch;
    content.pages.resize(size_t(content.LastPage) + 1);
    for (int i = 0; i <= content.LastPage; ++i) {
        // Adding kMaxPages selects the drawing branch of LoadPage: page 2 is asked for as 22 and
        // comes from `in`.
        scratch.IoPage = i + kMaxPages;
        scratch.PageRecordCount = -1;   // stays -1 when the page line itself is missing
        const qsizetype start = in.position();
        const int e = LoadPage(scratch, &in);
        ElementList& page = content.pages[size_t(i)];
        // Only the page shown first and a page to repair are kept; the others are checked and
        // their storage read into again for the next page.
        if (i == 0 || e) {
            page.Items = std::move(PageRecordsToLoad(PageStoreDoor::key(), scratch).Items);
            // The vector was moved from, so the list is cleared before the next page is read into
            // it.
            PageRecordsToLoad(PageStoreDoor::key(), scratch).clear();
        }
        if (e) {
            r.error = e;
            r.failedPage = i;
            // Without a page line, no records of this page were read, so none are kept.
            r.recordsKept = scratch.PageRecordCount >= 0 ? int(scratch.RecordIo.RecordsRead) : 0;
            r.diagnostic = scratch.RecordIo.ReadDiagnostic;
            // Only a cut in the last page can be mended by dropping the tail; a page that fails
            // earlier would leave the pages after it unread.
            r.repairable = i == content.LastPage && e == RecordReadError::EndOfFile && scratch.PageRecordCount >= 0;
            page.Count = r.recordsKept;
            // One more than the records kept, as slot 0 is not a record: 7 whole records need 8
            // items.
            page.Items.resize(size_t(r.recordsKept) + 1);
            return r;
        }
        // Set for each page read whole, though after page 0 Items stays empty; Count alone
        // therefore does not show that records can be indexed.
        page.Count = scratch.PageCounts[size_t(i)];
        // Reached only by pages read whole and in order, so entry i belongs to page i and a failed
        // read leaves fewer entries than pages.
        content.pageSpans.emplace_back(start, in.position() - start);
        r.diagnostic = scratch.RecordIo.ReadDiagnostic;
    }
    return r;
}
