/*
 * Writes a drawing to disk and reads one back. EncodeDrawingHead produces the header and page
 * table in the item order that readHeader and readPageTable expect, so the three must change
 * together. WriteDrawingWithBackup builds the new file under a temporary name, secures the old one
 * as the backup and only then renames, so path names a complete drawing throughout. ReadDrawing
 * passes one ItemReader through header, table and pages, each part starting where the previous one
 * stopped.
 */
#include "shell/drawing_file.h"

#include "common/vb_numeric.h"
#include "shell/page_store.h"

#include <QFile>
#include <QFileInfo>
#include <QUuid>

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
    // The two commas enclose an empty item, which readHeader skips with a bare next().
    out.append(",,");
    appendInteger(out, settings.ShowPageLines ? 10 : 20);
    out.append(',');
    appendQuoted(out, settings.ScaleText.isEmpty() ? QStringLiteral("3000") : settings.ScaleText, codec);
    out.append("\r\n");
    // LastPage is zero-based and included: a value of 2 writes three rows.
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

// A name beside target that no other writer uses.
QString besideName(const QString& target, const char* what) {
    // The name stays in the target's own folder because rename cannot cross file systems.
    const QFileInfo info(target);
    return info.absolutePath() + QStringLiteral("/.") + info.fileName() + QLatin1Char('.') + QLatin1String(what) +
           QLatin1Char('-') + QUuid::createUuid().toString(QUuid::Id128).left(12);
}

bool writeAll(int fd, const QByteArray& bytes) {
    const char* p = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        // write may take only part of the bytes, so the loop goes on from where it stopped. An
        // interrupted call is repeated; any other error, or no progress, fails.
        const ssize_t n = ::write(fd, p, size_t(left));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        left -= n;
    }
    return true;
}

// The complete new file at temp, on disk, with mode; false leaves no file.
bool writeFlushed(const QString& temp, const std::vector<QByteArray>& chunks, std::optional<mode_t> mode) {
    const QByteArray name = nativePath(temp);
    // O_EXCL makes the open fail if the name already exists, so no existing file is overwritten.
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    bool ok = true;
    for (const QByteArray& chunk : chunks) ok = ok && writeAll(fd, chunk);
    // Set explicitly because the mode given to open is reduced by the umask. Without an old file
    // there is no mode to carry over and the umask result stands.
    if (ok && mode) ok = ::fchmod(fd, *mode) == 0;
    // The data must reach the disk before the caller renames the file; otherwise a crash could
    // leave the drawing's name on incomplete contents.
    ok = ok && ::fsync(fd) == 0;
    // close stands first so that it runs even after an earlier failure; its own error also counts
    // as a failed write.
    ok = ::close(fd) == 0 && ok;
    if (!ok) ::unlink(name.constData());
    return ok;
}

// The old drawing as the backup: a second name for the same file where the file system
// allows it, else a copy; put in place in one step.
bool linkBackup(const QString& path, const QString& backupPath) {
    // link refuses a name that exists, so the link is made under a fresh name and rename then
    // replaces any earlier backup.
    const QString staged = besideName(backupPath, "bak");
    const QByteArray from = nativePath(path), to = nativePath(staged);
    bool ok = ::link(from.constData(), to.constData()) == 0;
    if (!ok) ok = QFile::copy(path, staged);
    if (ok) ok = ::rename(to.constData(), nativePath(backupPath).constData()) == 0;
    if (!ok) ::unlink(to.constData());
    return ok;
}

// Flushes the folder entry so that the rename itself survives a crash. A failure is not reported,
// as the new drawing is already in place.
void syncFolder(const QString& path) {
    const int fd = ::open(nativePath(QFileInfo(path).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

bool WriteDrawingWithBackup(const QString& path, const QString& backupPath, const std::vector<QByteArray>& chunks) {
    struct stat old {};
    const bool hadFile = ::stat(nativePath(path).constData(), &old) == 0;
    // A folder or device under this name is refused before anything is written.
    if (hadFile && !S_ISREG(old.st_mode)) return false;
    const QString temp = besideName(path, "saving");
    if (!writeFlushed(temp, chunks, hadFile ? std::optional<mode_t>(old.st_mode & 07777) : std::nullopt)) return false;
    // Must come before the final rename: with a hard link both names mean the old file, and the
    // rename then moves only path to the new one. If this fails, the temporary file is removed and
    // path still holds the old drawing.
    if (hadFile && !linkBackup(path, backupPath)) {
        ::unlink(nativePath(temp).constData());
        return false;
    }
    if (::rename(nativePath(temp).constData(), nativePath(path).constData()) != 0) {
        ::unlink(nativePath(temp).constData());
        return false;
    }
    syncFolder(path);
    return true;
}

namespace {

// A header or page-table number; empty when the item is blank.
struct NumberItem {
    int error = 0;
    bool blank = false;
    double value = 0;
};

NumberItem readNumber(ItemReader& in) {
    NumberItem n;
    auto item = in.next();
    if (!item) {
        n.error = RecordReadError::EndOfFile;
        return n;
    }
    n.blank = item->bytes.empty();
    // A blank item is no error and keeps value 0, so callers can put in their own default.
    if (n.blank) return n;
    // The item is parsed by a reader of its own, so in has moved past exactly one item whether or
    // not the number is valid.
    ItemReader one{QByteArray(item->bytes.data(), qsizetype(item->bytes.size()))};
    auto v = one.nextDouble(&n.error);
    if (v) n.value = *v;
    return n;
}

int readWhole(ItemReader& in, long long lo, long long hi, long long& out) {
    const NumberItem n = readNumber(in);
    if (n.error) return n.error;
    // Halves go to the even neighbour in the default rounding mode: 2.5 gives 2 and 3.5 gives 4.
    // The range is tested on the rounded value before the cast, because casting a double that does
    // not fit is undefined. A blank item reads as 0.
    const double r = std::nearbyint(n.value);
    if (r < double(lo) || r > double(hi)) return RecordReadError::Overflow;
    out = static_cast<long long>(r);
    return 0;
}

int readHeader(ItemReader& in, DrawingContent& c, QString& diagnostic) {
    long long last = 0;
    if (int e = readWhole(in, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max(), last))
        return e;
    // last is a zero-based index, so kMaxPages itself is already too large; the message shows last
    // + 1 as the number of pages.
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
    if (!n.blank && (n.value < 0 || n.value > 99)) return RecordReadError::Overflow;
    c.settings.PaperIndex = n.blank ? 3 : int(vbRound(n.value));
    if (!in.next()) return RecordReadError::EndOfFile;
    GbkCodec codec;
    auto flag = in.nextString(codec);
    // Read only when the flag was there, so the one test below covers both items.
    auto scale = flag ? in.nextString(codec) : std::nullopt;
    if (!scale) return RecordReadError::EndOfFile;
    // Looks at the last character but one: "10" has '1' there and turns the lines on, "20" has '2'
    // and does not.
    c.settings.ShowPageLines = flag->size() >= 2 && flag->at(flag->size() - 2) == QLatin1Char('1');
    // Text worth 100 or less, or not a number, becomes "3000"; "500" is kept as written.
    c.settings.ScaleText = Val(*scale) > 100 ? *scale : QStringLiteral("3000");
    return 0;
}

int readPageTable(ItemReader& in, DrawingContent& c) {
    constexpr long long lo = std::numeric_limits<std::int32_t>::min(), hi = std::numeric_limits<std::int32_t>::max();
    for (int i = 0; i <= c.LastPage; ++i) {
        // Skips the caption that starts each row.
        if (!in.next()) return RecordReadError::EndOfFile;
        long long count = 0;
        // A negative or too large count is reported as a bad page, while an overflowing print area
        // below keeps its own error.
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
    if ((r.error = readHeader(in, content, r.diagnostic))) return r;
    if ((r.error = readPageTable(in, content))) return r;
    // The page routines' drawing branch reads each page, as it has always split drawings.
    DocumentState scratch;
    content.pages.resize(size_t(content.LastPage) + 1);
    for (int i = 0; i <= content.LastPage; ++i) {
        // LoadPage is given the page number raised by kMaxPages, yet the count is read back under
        // the plain index i.
        scratch.IoPage = i + kMaxPages;
        scratch.PageRecordCount = -1;   // stays -1 when the page line itself is missing
        const qsizetype start = in.position();
        const int e = LoadPage(scratch, &in);
        ElementList& page = content.pages[size_t(i)];
        // Only the page shown first and a page to repair are kept; the others are checked and
        // their storage read into again for the next page.
        if (i == 0 || e) {
            // The move takes the storage out of scratch, so the list is cleared before LoadPage
            // fills it for another page.
            page.Items = std::move(scratch.PageElements.Items);
            scratch.PageElements.clear();
        }
        if (e) {
            r.error = e;
            r.failedPage = i;
            r.recordsKept = scratch.PageRecordCount >= 0 ? int(scratch.RecordIo.RecordsRead) : 0;
            r.diagnostic = scratch.RecordIo.ReadDiagnostic;
            // Only a file that breaks off inside its last page can be repaired, and only if that
            // page's own line was read. If the last page declares 50 records and 37 were read,
            // recordsKept is 37 and the page can be repaired; the same break in an earlier page
            // cannot.
            r.repairable = i == content.LastPage && e == RecordReadError::EndOfFile && scratch.PageRecordCount >= 0;
            page.Count = r.recordsKept;
            // One more than the records kept, for the unused slot 0.
            page.Items.resize(size_t(r.recordsKept) + 1);
            return r;
        }
        // Pages after the first get their Count here although their records were not kept, so
        // Count does not bound Items for them.
        page.Count = scratch.PageCounts[size_t(i)];
        // Added only for a page read without error, so a failure at page i leaves i spans.
        content.pageSpans.emplace_back(start, in.position() - start);
        r.diagnostic = scratch.RecordIo.ReadDiagnostic;
    }
    return r;
}
