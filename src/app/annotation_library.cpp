#include "app/annotation_library.h"

#include "common/app_paths.h"
#include "common/element_record_text.h"
#include "common/gbk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QString kAnnotationRoot = QStringLiteral("标注");

bool inside(const QString& path, const QString& root) { return path == root || path.startsWith(root + QLatin1Char('/')); }

// The records of a template file: the head's LineStyle says how many.
ElementList readTemplate(const QByteArray& bytes) {
    GbkCodec codec;
    RecordFileState state;
    ElementList head;
    ItemReader first(bytes);
    if (ReadElementRecords(first, head, 1, state, codec) != RecordReadError::None) return {};
    const int n = head[1].LineStyle;
    if (n < 1) return {};
    ElementList all;
    ItemReader in(bytes);
    if (ReadElementRecords(in, all, n, state, codec) != RecordReadError::None) return {};
    all.Count = n;
    return all;
}

}  // namespace

ElementList LoadAnnotationTemplate(const QString& appDir, const QString& folder, const QString& fileName) {
    const QString root = QFileInfo(resolveShippedPath(appDir, kAnnotationRoot)).canonicalFilePath();
    const QString dir = QFileInfo(resolveShippedPath(appDir, folder)).canonicalFilePath();
    if (root.isEmpty() || dir.isEmpty() || !inside(dir, root)) return {};
    QString name = fileName;
    if (name.isEmpty()) {
        const QStringList files =
            QDir(dir).entryList({QStringLiteral("*.mx")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
        if (files.isEmpty()) return {};
        name = files.first();
    }
    if (name.contains(QLatin1Char('\\')) || name == QStringLiteral("..")) return {};
    const QString found = matchNameInFolder(dir, name, QDir::Files);
    if (found.isEmpty()) return {};
    const QString path = QFileInfo(QDir(dir).filePath(found)).canonicalFilePath();
    if (!inside(path, dir)) return {};
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return readTemplate(f.readAll());
}
