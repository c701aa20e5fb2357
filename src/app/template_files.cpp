/*
 * Loads template records and their frame box from a file once its link-resolved path proves to lie
 * under an allowed folder. The two path readers differ in that check alone and share one parser;
 * the lookup by name walks a library's sub-folders, then goes through the first reader. Parsing
 * fills local lists handed over only at the end, so a failure leaves the caller's list and frame
 * unchanged.
 */
#include "app/template_files.h"

#include "common/app_paths.h"
#include "common/element_record_text.h"
#include "common/string_helpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

QString libraryRoot(const QString& appDir, int libraryFlag) {
    return resolveShippedPath(appDir, libraryFlag == 0 ? QStringLiteral("元素") : QStringLiteral("符号"));
}

// Whether the file lies inside one of the two library folders (links resolved).
bool insideLibraries(const QString& appDir, const QString& path) {
    const QString file = QFileInfo(path).canonicalFilePath();
    if (file.isEmpty()) return false;
    for (int flag : {0, 1}) {
        // A missing library folder gives an empty root and is skipped, since the prefix would
        // shrink to a bare "/". The added slash keeps a sibling such as 元素2 from passing as 元素.
        const QString root = QDir(libraryRoot(appDir, flag)).canonicalPath();
        if (!root.isEmpty() && file.startsWith(root + u'/')) return true;
    }
    return false;
}

}  // namespace

namespace {

int readTemplate(const QString& path, ElementList& list, BoxRect& frame) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return -1;
    const QByteArray bytes = f.readAll();
    GbkCodec codec;
    RecordFileState state;
    ItemReader head(bytes);
    ElementList first;
    // This pass reads the head alone for the record count in its LineStyle. The next starts again
    // at the first byte, so a count of 12 gives records 1 to 12, head included.
    if (ReadElementRecords(head, first, 1, state, codec) != RecordReadError::None) return -1;
    const int n = first[1].LineStyle;
    if (n < 1) return -1;
    ItemReader in(bytes);
    ElementList read;
    if (ReadElementRecords(in, read, n, state, codec) != RecordReadError::None) return -1;
    read.Count = n;
    frame = read[1].Box;
    list = std::move(read);
    return n;
}

}  // namespace

int ReadTemplateFile(const QString& appDir, const QString& path, ElementList& list, BoxRect& frame) {
    if (!insideLibraries(appDir, path)) return -1;
    return readTemplate(path, list, frame);
}

int ReadTemplateFileInside(const QString& folder, const QString& path, ElementList& list, BoxRect& frame) {
    const QString root = QDir(folder).canonicalPath(), file = QFileInfo(path).canonicalFilePath();
    if (root.isEmpty() || file.isEmpty() || !file.startsWith(root + u'/')) return -1;
    return readTemplate(path, list, frame);
}

std::optional<QString> FindTemplateByName(const QString& appDir, const QString& name, int libraryFlag, ElementList& buffer) {
    const QDir root(libraryRoot(appDir, libraryFlag));
    const QString fileName = SlashToFullWidth(name) + QStringLiteral(".mx");
    for (const QString& sub : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QDir folder(root.filePath(sub));
        if (!folder.entryList(QDir::Files).contains(fileName)) continue;   // exact spelling only
        ElementList loaded;
        BoxRect frame;
        // The first folder holding the name decides: if its file cannot be read, later folders are
        // not tried.
        if (ReadTemplateFile(appDir, folder.filePath(fileName), loaded, frame) < 0) return std::nullopt;
        buffer = std::move(loaded);
        for (int i = 1; i <= buffer.Count; ++i)
            if (buffer[i].Kind == ElementKind::TemplateHead) return buffer[i].Text;
        return QString();
    }
    return std::nullopt;
}
