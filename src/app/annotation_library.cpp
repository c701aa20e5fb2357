/*
 * Finds one annotation template by folder and name and loads it. Both the folder and the file
 * found in it are compared with the annotation root as canonical paths, so links and ".." are
 * resolved before the comparison. Each step that fails ends in an empty list.
 */
#include "app/annotation_library.h"

#include "common/app_paths.h"
#include "common/template_file.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString kAnnotationRoot = QStringLiteral("标注");

// The added slash keeps a neighbour out: "/a/标注2" starts with "/a/标注" but does not lie in it.
bool inside(const QString& path, const QString& root) { return path == root || path.startsWith(root + QLatin1Char('/')); }

}  // namespace

ElementList LoadAnnotationTemplate(const QString& appDir, const QString& folder, const QString& fileName) {
    const QString root = QFileInfo(resolveShippedPath(appDir, kAnnotationRoot)).canonicalFilePath();
    const QString dir = QFileInfo(resolveShippedPath(appDir, folder)).canonicalFilePath();
    // canonicalFilePath is empty for a path that does not exist.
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
    const QString path = QDir(dir).filePath(found);
    if (!PathIsInside(QFileInfo(path).canonicalFilePath(), root)) return {};
    LoadedTemplate loaded = LoadTemplateFile(path);
    return loaded.ok ? std::move(loaded.records) : ElementList{};
}
