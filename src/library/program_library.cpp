/*
 * Finds templates, material lists and databases under one program folder and reads them on
 * request. The template readers fill their results only after a file has loaded completely, so a
 * failed read gives an empty result or leaves the caller's data alone. Paths are resolved to
 * canonical form before they are compared with a library root. The two free functions at the end
 * build on templateByName and pass its problem text to the prompts.
 */
#include "library/program_library.h"

#include "common/app_paths.h"
#include "common/main_material_list.h"
#include "common/material_library.h"
#include "common/prompts.h"
#include "common/template_file.h"

#include <QDir>
#include <QFileInfo>

namespace {

bool insideFolder(const QString& path, const QString& root) {
    // The added slash keeps a sibling with a longer name out: "/lib/ab" starts with "/lib/a" but
    // is not inside it.
    return path == root || path.startsWith(root + QLatin1Char('/'));
}

}  // namespace

NamedLookup ProgramLibrary::templateByName(const QString& name, int libraryFlag) const {
    NamedLookup out;
    if (appDir_.isEmpty()) return out;
    auto found = LoadTemplateByName(appDir_, name, libraryFlag);
    if (!found) return out;
    // Set before the load is checked, so a damaged file comes back as found with a problem, which
    // callers can tell from a missing one.
    out.found = true;
    if (!found->loaded.ok) {
        out.problem = TemplateFileProblem(found->path, found->loaded);
        return out;
    }
    out.frame = found->loaded.frame;
    out.records = std::move(found->loaded.records);
    out.materialList = std::move(found->materialList);
    return out;
}

int ProgramLibrary::readTemplateFile(const QString& path, ElementList& list, BoxRect& frame) const {
    if (appDir_.isEmpty()) return -1;
    // canonicalFilePath resolves links and ".." and is empty for a file that does not exist, which
    // then fails the test below.
    const QString file = QFileInfo(path).canonicalFilePath();
    bool inside = false;
    for (const QString& root : {LibraryRoot::Elements, LibraryRoot::Symbols}) {
        const QString folder = QDir(resolveShippedPath(appDir_, root)).canonicalPath();
        inside = inside || (!file.isEmpty() && !folder.isEmpty() && file.startsWith(folder + u'/'));
    }
    if (!inside) return -1;
    LoadedTemplate loaded = LoadTemplateFile(file);
    if (!loaded.ok) return -1;
    frame = loaded.frame;
    list = std::move(loaded.records);
    return list.Count;
}

ElementList ProgramLibrary::annotationTemplate(const QString& folder, const QString& fileName) const {
    if (appDir_.isEmpty()) return {};
    const QString root = QFileInfo(resolveShippedPath(appDir_, LibraryRoot::Annotations)).canonicalFilePath();
    const QString dir = QFileInfo(resolveShippedPath(appDir_, folder)).canonicalFilePath();
    if (root.isEmpty() || dir.isEmpty() || !insideFolder(dir, root)) return {};
    QString name = fileName;
    if (name.isEmpty()) {
        // Sorted by name without regard to case, so the default template does not depend on the
        // order the file system gives.
        const QStringList files =
            QDir(dir).entryList({QStringLiteral("*.mx")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
        if (files.isEmpty()) return {};
        name = files.first();
    }
    if (name.contains(QLatin1Char('\\')) || name == QStringLiteral("..")) return {};
    const QString found = matchNameInFolder(dir, name, QDir::Files);
    if (found.isEmpty()) return {};
    const QString path = QDir(dir).filePath(found);
    // The folder was checked above, but the file in it may itself be a link, so its resolved path
    // is checked against the root too.
    if (!PathIsInside(QFileInfo(path).canonicalFilePath(), root)) return {};
    LoadedTemplate loaded = LoadTemplateFile(path);
    return loaded.ok ? std::move(loaded.records) : ElementList{};
}

bool ProgramLibrary::isPoleMaterial(const QString& text) const {
    return !appDir_.isEmpty() && IsPoleMaterial(text, mainMaterialListPath(appDir_));
}

bool ProgramLibrary::is400VMaterial(const QString& text) const {
    return !appDir_.isEmpty() && Is400VMaterial(text, mainMaterialListPath(appDir_));
}

bool ProgramLibrary::is10kVMaterial(const QString& text) const {
    return !appDir_.isEmpty() && Is10kVMaterial(text, mainMaterialListPath(appDir_));
}

QString ProgramLibrary::materialLibraryPath() const { return locateMaterialLibrary(appDir_).MaterialLibraryPath; }

QString ProgramLibrary::quotaDatabasePath() const {
    // The leading :: is needed: inside the class the plain name finds this member, which takes no
    // argument, and hides the free function.
    return ::quotaDatabasePath(locateMaterialLibrary(appDir_).InstalledLibraryPath);
}

std::optional<QString> LoadNamedTemplate(const ProgramLibrary& library, Prompts& prompts, const QString& name,
                                         int libraryFlag, ElementList& buffer) {
    NamedLookup found = library.templateByName(name, libraryFlag);
    if (!found.found) return std::nullopt;
    // A damaged template is reported here, while a missing one returns silently; both give
    // nullopt, so the caller cannot tell them apart.
    if (!found.read()) {
        prompts.showMessage(found.problem, QStringLiteral("错误!"), Icon::Critical);
        return std::nullopt;
    }
    buffer = std::move(found.records);
    return found.materialList;
}

QString LibraryTemplateList(const ProgramLibrary& library, Prompts& prompts, const QString& name) {
    // The records land in a local buffer and are dropped on return.
    ElementList buffer;
    return LoadNamedTemplate(library, prompts, name, 0, buffer).value_or(QString());
}
