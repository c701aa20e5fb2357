#include "app/annotation_library.h"

#include "app/template_files.h"
#include "common/app_paths.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString kAnnotationRoot = QStringLiteral("标注");

bool inside(const QString& path, const QString& root) { return path == root || path.startsWith(root + QLatin1Char('/')); }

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
    ElementList list;
    BoxRect frame;
    if (ReadTemplateFileInside(dir, QDir(dir).filePath(found), list, frame) < 0) return {};
    return list;
}
