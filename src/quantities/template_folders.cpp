/*
 * Answers template lookups from a listing read once in the constructor. folders_, files_ and
 * sorted_ share one index per sub-folder: the sets serve the exact-name test in find, the lists
 * keep the order for templateNames. The free functions at the end classify a path by its text
 * alone and need no index.
 */
#include "quantities/template_folders.h"

#include "common/string_helpers.h"
#include "common/template_file.h"

#include <QDir>

TemplateFolders::TemplateFolders(const QString& appDir) : root_(QDir(appDir).filePath(LibraryRoot::Elements)) {
    if (!QDir(root_).exists()) return;
    folders_ = ListSubfolders(root_);
    for (const QString& folder : folders_) {
        const QStringList names = ListTemplateFiles(QDir(root_).filePath(folder));
        sorted_.push_back(names);
        files_.emplace_back(names.begin(), names.end());
    }
}

TemplateFolders::Lookup TemplateFolders::find(const QString& templateName) const {
    const QString fileName = SlashToFullWidth(templateName.trimmed()) + kTemplateExtension;
    Lookup out;
    for (std::size_t k = 0; k < files_.size(); ++k) {
        // Path and relative are set before the test, so a miss leaves them at the last sub-folder
        // tried. With no sub-folders the loop does not run and the block below fills them from the
        // root.
        out.relative = folders_[qsizetype(k)] + u'/' + fileName;
        out.path = root_ + u'/' + out.relative;
        if (files_[k].contains(fileName)) {
            out.folder = folders_[qsizetype(k)];
            out.found = true;
            return out;
        }
    }
    if (folders_.isEmpty()) {
        out.relative = fileName;
        out.path = root_ + u'/' + fileName;
    }
    return out;
}

QStringList TemplateFolders::templateNames(const QString& folder) const {
    const qsizetype k = folders_.indexOf(folder);
    if (k < 0) return {};
    QStringList out;
    for (const QString& file : sorted_[std::size_t(k)]) out << TemplateDisplayName(file);
    return out;
}

int CategoryOfPath(const QString& path) {
    // The text is matched anywhere in the path and the first match wins.
    if (path.contains(QStringLiteral("1.杆型"))) return OverviewCategory::Pole;
    if (path.contains(QStringLiteral("2.线"))) return OverviewCategory::Line;
    if (path.contains(QStringLiteral("3.设备"))) return OverviewCategory::Equipment;
    if (path.contains(QStringLiteral("4.拉线"))) return OverviewCategory::GuyWire;
    return OverviewCategory::Other;
}

bool IsPoleFolder(const QString& path) { return path.contains(QStringLiteral("1.杆型")); }
// Narrower than CategoryOfPath, which accepts "2.线" alone.
bool IsLineFolder(const QString& path) { return path.contains(QStringLiteral("2.线路")); }
