/*
 * Keeps four recent paths, newest first, and stores them as one quoted, comma-separated line in
 * GBK. The changes to the list work in memory and leave saving to the caller, while File_A both
 * loads the list and resets it, on disk too, when loading fails.
 */
#include "model/recent_files.h"

#include "common/app_paths.h"
#include "common/element_record_text.h"
#include "common/gbk.h"
#include "common/whole_file.h"
#include "model/page_store.h"

#include <QFile>

#include <array>

namespace {

// The order here is the order of the strings in the file. The pointers lead into list itself, so
// writing through them changes it.
std::array<QString*, 4> entries(RecentFileList& list) {
    return {&list.CurrentFile, &list.RecentFile2, &list.RecentFile3, &list.RecentFile4};
}

}  // namespace

void PushOpenedFile(RecentFileList& list, const QString& path) {
    if (list.CurrentFile == path) return;
    // Moves entries from the back so that none is overwritten before it is copied. With A, B, C,
    // D, opening C gives C, A, B, D, and opening a new E gives E, A, B, C.
    if (list.RecentFile2 != path) {
        if (list.RecentFile3 != path) list.RecentFile4 = list.RecentFile3;
        list.RecentFile3 = list.RecentFile2;
    }
    list.RecentFile2 = list.CurrentFile;
    list.CurrentFile = path;
}

void PushNewFile(RecentFileList& list, const QString& path) {
    // A path already listed stays as a second entry: pushing B onto A, B, C, D gives B, A, B, C.
    list.RecentFile4 = list.RecentFile3;
    list.RecentFile3 = list.RecentFile2;
    list.RecentFile2 = list.CurrentFile;
    list.CurrentFile = path;
}

void RemoveRecentFile(RecentFileList& list, const QString& path) {
    QStringList kept;
    for (QString* e : entries(list))
        if (*e != path) kept << *e;
    // kept holds copies, so the slots can be refilled from the front: A, B, A, C without A becomes
    // B, C and two empty entries.
    auto places = entries(list);
    for (size_t k = 0; k < places.size(); ++k) *places[k] = k < size_t(kept.size()) ? kept[qsizetype(k)] : QString();
}

QString RecentListPath(const QString& appDir) { return resolveShippedPath(appDir, QStringLiteral("ht.ini")); }

QByteArray EncodeRecentList(const RecentFileList& list) {
    GbkCodec codec;
    QByteArray out;
    RecentFileList copy = list;
    bool first = true;
    for (QString* e : entries(copy)) {
        if (!first) out.append(',');
        first = false;
        appendQuoted(out, *e, codec);
    }
    out.append("\r\n");
    return out;
}

bool WriteRecentList(const RecentFileList& list, const QString& appDir) {
    const QString path = RecentListPath(appDir);
    MakeWritable(path);
    return ReplaceFileContents(path, EncodeRecentList(list));
}

bool File_A(RecentFileList& list, const QString& appDir) {
    QFile f(RecentListPath(appDir));
    if (f.exists() && f.open(QIODevice::ReadOnly)) {
        ItemReader in(f.readAll());
        GbkCodec codec;
        // Filled apart from list, so a file with fewer than four strings is not taken over in
        // part.
        RecentFileList read;
        bool complete = true;
        for (QString* e : entries(read)) {
            auto s = in.nextString(codec);
            if (!s) {
                complete = false;
                break;
            }
            *e = *s;
        }
        if (complete) {
            list = read;
            return true;
        }
    }
    // Reached when the file is missing, cannot be opened or is too short; the result is false even
    // if the fresh file is written.
    list = {};
    WriteRecentList(list, appDir);
    return false;
}

RecentCaptions f1_10_13(const RecentFileList& list, const QString& captionPrefix, const QString& caption) {
    return {{QStringLiteral("&1 ") + list.CurrentFile, QStringLiteral("&2 ") + list.RecentFile2,
             QStringLiteral("&3 ") + list.RecentFile3, QStringLiteral("&4 ") + list.RecentFile4},
            captionPrefix + caption};
}
