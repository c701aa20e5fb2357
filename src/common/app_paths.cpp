#include "common/app_paths.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <string_view>
#include <vector>

#include "common/whole_file.h"

namespace {

constexpr QDir::Filters kAnyEntry = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;

QString executableDir() {
    if (QCoreApplication::instance()) return QCoreApplication::applicationDirPath();
    const QString exe = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    return exe.isEmpty() ? QString() : QFileInfo(exe).absolutePath();
}

// What QDir's listing would decide for the entry name at path under filters. A start looks
// up over a hundred names: one lstat (and a stat for a link) answers what QFileInfo asks the
// file system three times for.
bool passesFilters(const QString& path, const QString& name, QDir::Filters filters) {
    const QByteArray native = QFile::encodeName(path);
    struct stat own {};
    if (::lstat(native.constData(), &own) != 0) return false;
    if (name.startsWith(u'.') && !(filters & QDir::Hidden)) return false;
    mode_t mode = own.st_mode;
    if (S_ISLNK(mode)) {
        struct stat target {};
        if (::stat(native.constData(), &target) != 0) return bool(filters & QDir::System);  // dangling link
        mode = target.st_mode;
    }
    if (S_ISDIR(mode)) return bool(filters & (QDir::Dirs | QDir::AllDirs));
    if (S_ISREG(mode)) return bool(filters & QDir::Files);
    return bool(filters & QDir::System);
}

bool entryExists(const QString& path) {
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();  // a dangling link still occupies the name
}

// Copies one shipped file into the user's folder unless a file of that name is there. Another
// copy of a program seeding the same folder at the same moment may put it there first: that
// is no problem, the file is in place.
QString copyShippedFile(const QString& source, const QString& target) {
    const QString folder = QFileInfo(target).absolutePath();
    if (!QDir().mkpath(folder)) return QStringLiteral("无法创建文件夹 %1").arg(folder);
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) return QStringLiteral("无法读取 %1：%2").arg(source, in.errorString());
    QString why;
    // Written whole under a temporary name and put in place only if the name is still free,
    // so a broken copy never leaves a partial file that would later pass for the user's own.
    const CreateOutcome outcome = CreateFileWhole(target, in.readAll(), &why, Durability::Scratch);
    if (outcome == CreateOutcome::Failed) return QStringLiteral("无法复制 %1 到 %2：%3").arg(source, target, why);
    // Installed files may be read-only; the user's copy must be editable.
    if (outcome == CreateOutcome::Created)
        QFile::setPermissions(target, QFile::permissions(target) | QFile::ReadOwner | QFile::WriteOwner);
    return {};
}

// Every entry under root, links to folders not entered, by its path relative to root as the
// file system spells it, with
// whether it is a folder and whether a file (links followed, as QFileInfo tells). A folder that
// may not be read is passed over. The listing types nearly every entry itself, so only a link
// (or a file system that leaves the type out) costs a status; the standard library's walk did
// the same but built and split a path object for each entry, which was most of a start's
// seeding. False when an error cut the walk short.
template <class Visit>
bool walkFolder(const std::string& folder, std::string& relative, Visit& visit) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return errno == EACCES;
    bool whole = true;
    const std::size_t base = relative.size();
    for (;;) {
        errno = 0;
        const dirent* entry = ::readdir(dir);
        if (!entry) {
            whole = errno == 0;
            break;
        }
        const std::string_view name(entry->d_name);
        if (name == "." || name == "..") continue;
        const std::string path = folder + '/' + entry->d_name;
        bool real = entry->d_type == DT_DIR, link = entry->d_type == DT_LNK, folderEntry = real,
             fileEntry = entry->d_type == DT_REG;
        if (entry->d_type == DT_UNKNOWN) {
            struct stat own {};
            if (::lstat(path.c_str(), &own) == 0) {
                real = folderEntry = S_ISDIR(own.st_mode);
                fileEntry = S_ISREG(own.st_mode);
                link = S_ISLNK(own.st_mode);
            }
        }
        if (link) {
            struct stat target {};
            const bool reached = ::stat(path.c_str(), &target) == 0;
            folderEntry = reached && S_ISDIR(target.st_mode);
            fileEntry = reached && S_ISREG(target.st_mode);
        }
        relative.resize(base);
        if (base) relative += '/';
        relative += name;
        visit(std::string_view(relative), folderEntry, fileEntry);
        if (real && !walkFolder(path, relative, visit)) {
            whole = false;
            break;
        }
    }
    relative.resize(base);
    ::closedir(dir);
    return whole;
}

template <class Visit>
bool walkTree(const QString& rootDir, Visit visit) {
    std::string relative;
    return walkFolder(QFile::encodeName(QDir::cleanPath(rootDir)).toStdString(), relative, visit);
}

// Every entry under appDir by its exact relative path, and which of them are folders. Nearly
// every start finds all shipped files in place; one walk over the folder tells that for all
// of them, where resolving each name part by part asks the file system several times a file.
// A walk cut short only leaves more files to the full look-up. The names stay as listed, so
// that only a missing one is ever made a text.
struct PresentEntries {
    std::vector<std::string> entries, folders;
    static bool holds(const std::vector<std::string>& sorted, const std::string& name) {
        return std::binary_search(sorted.begin(), sorted.end(), name);
    }
};

PresentEntries presentEntries(const QString& appDir) {
    PresentEntries present;
    walkTree(appDir, [&](std::string_view relative, bool folder, bool) {
        present.entries.emplace_back(relative);
        if (folder) present.folders.emplace_back(relative);
    });
    std::sort(present.entries.begin(), present.entries.end());
    std::sort(present.folders.begin(), present.folders.end());
    return present;
}

}  // namespace

QString chooseAppDir(const QString& zarnHome, const QString& dataHome) {
    if (!zarnHome.isEmpty()) return QDir::cleanPath(zarnHome);
    return QDir::cleanPath(dataHome + QStringLiteral("/zarn"));
}

QString resolveAppDir() {
    QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (dataHome.isEmpty()) dataHome = QDir::homePath() + QStringLiteral("/.local/share");
    return chooseAppDir(qEnvironmentVariable("ZARN_HOME"), dataHome);
}

QString chooseInstalledDataDir(const QString& zarnData, const QString& executableDir,
                               const QString& compiledDefault) {
    if (!zarnData.isEmpty()) return QDir::cleanPath(zarnData);
    if (!executableDir.isEmpty()) {
        const QString beside = QDir::cleanPath(executableDir + QStringLiteral("/../share/zarn/data"));
        if (QFileInfo(beside).isDir()) return beside;
    }
    return compiledDefault;
}

QString installedDataDir(const QString& compiledDefault) {
    return chooseInstalledDataDir(qEnvironmentVariable("ZARN_DATA"), executableDir(), compiledDefault);
}

QStringList seedAppDir(const QString& dataDir, const QString& appDir) {
    QStringList problems;
    if (!QFileInfo(dataDir).isDir()) return {QStringLiteral("找不到程序数据文件夹 %1").arg(dataDir)};
    if (!QDir().mkpath(appDir)) return {QStringLiteral("无法创建文件夹 %1").arg(appDir)};

    // List the whole tree before copying, so that an AppDir inside the data tree is not
    // walked while it grows.
    const QDir source(dataDir);
    std::vector<std::string> folders, files;
    const auto list = [&](std::string_view relative, bool folder, bool file) {
        if (folder) folders.emplace_back(relative);
        else if (file) files.emplace_back(relative);
    };
    if (!walkTree(dataDir, list)) {
        // Qt's walk goes on past a folder it cannot read.
        folders.clear();
        files.clear();
        for (QDirIterator it(dataDir, kAnyEntry, QDirIterator::Subdirectories); it.hasNext();) {
            const QFileInfo info(it.next());
            list(QFile::encodeName(source.relativeFilePath(info.filePath())).toStdString(), info.isDir(), info.isFile());
        }
    }

    // An entry there under its exact name needs nothing; any other goes the whole way, which
    // also finds a name that differs in letter case.
    const PresentEntries present = presentEntries(appDir);
    const auto missing = [](const std::vector<std::string>& shipped, const std::vector<std::string>& there) {
        QStringList names;
        for (const std::string& name : shipped)
            if (!PresentEntries::holds(there, name))
                names << QFile::decodeName(QByteArray::fromRawData(name.data(), qsizetype(name.size())));
        names.sort();
        return names;
    };
    for (const QString& folder : missing(folders, present.folders)) {
        const QString target = resolveShippedPath(appDir, folder);
        if (QFileInfo(target).isDir()) continue;
        // mkpath succeeds when another copy made the folder a moment ago.
        if (!QDir().mkpath(target) || !QFileInfo(target).isDir()) problems << QStringLiteral("无法创建文件夹 %1").arg(target);
    }
    for (const QString& file : missing(files, present.entries)) {
        const QString target = resolveShippedPath(appDir, file);
        if (entryExists(target)) continue;
        if (QString problem = copyShippedFile(source.filePath(file), target); !problem.isEmpty()) problems << problem;
    }
    return problems;
}

QString StartupProblemsText(const QStringList& problems, int shown) {
    QString text = problems.mid(0, shown).join(u'\n');
    if (problems.size() > shown) text += QStringLiteral("\n……另有%1个问题").arg(problems.size() - shown);
    return text;
}

QString resolveShippedPath(const QString& baseDir, const QString& relativePath) {
    QString normalised = relativePath;
    normalised.replace(u'\\', u'/');
    const QStringList components = normalised.split(u'/', Qt::SkipEmptyParts);
    QString path = baseDir.isEmpty() ? QStringLiteral(".") : baseDir;
    bool matching = true;
    for (const QString& component : components) {
        QString name = component;
        if (matching && component != u"." && component != u"..") {
            name = matchNameInFolder(path, component, kAnyEntry);
            if (name.isEmpty()) {
                matching = false;
                name = component;
            }
        }
        path += u'/' + name;
    }
    return QDir::cleanPath(path);
}

QString matchNameInFolder(const QString& folder, const QString& name, QDir::Filters filters) {
    if (name.isEmpty() || name.contains(u'/')) return {};
    const QString at = folder.isEmpty() ? QStringLiteral(".") : folder;
    if (passesFilters(at + u'/' + name, name, filters)) return name;  // the usual case, without listing
    // The names alone tell the few entries worth asking the file system about; a sorted
    // listing would ask it about every entry of the folder, and a start misses several names.
    DIR* dir = ::opendir(QFile::encodeName(at).constData());
    if (!dir) return {};
    QString found;
    while (const dirent* e = ::readdir(dir)) {
        const std::string_view raw(e->d_name);
        if (raw == "." || raw == "..") continue;
        const QString entry = QFile::decodeName(e->d_name);
        if (entry.compare(name, Qt::CaseInsensitive) != 0) continue;
        if (!found.isEmpty() && entry.compare(found) > 0) continue;   // the first in name order
        if (passesFilters(at + u'/' + entry, entry, filters)) found = entry;
    }
    ::closedir(dir);
    return found;
}
