#include "common/app_paths.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStandardPaths>

#include <filesystem>
#include <string>
#include <system_error>

#include "common/whole_file.h"

namespace {

constexpr QDir::Filters kAnyEntry = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;

QString executableDir() {
    if (QCoreApplication::instance()) return QCoreApplication::applicationDirPath();
    const QString exe = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    return exe.isEmpty() ? QString() : QFileInfo(exe).absolutePath();
}

// What QDir's listing would decide for this entry under filters.
bool passesFilters(const QFileInfo& info, QDir::Filters filters) {
    if (!info.exists() && !info.isSymLink()) return false;
    if (info.fileName().startsWith(u'.') && !(filters & QDir::Hidden)) return false;
    if (!info.exists()) return bool(filters & QDir::System);  // dangling link
    if (info.isDir()) return bool(filters & (QDir::Dirs | QDir::AllDirs));
    if (info.isFile()) return bool(filters & QDir::Files);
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

// Every entry under root, links to folders not entered, by its path relative to root, with
// whether it is a folder and whether a file (links followed, as QFileInfo tells). The standard
// library's walk types most entries from the listing itself, where a QDirIterator with these
// filters asks for each entry's status. False when an error cut the walk short.
template <class Visit>
bool walkTree(const QString& rootDir, Visit visit) {
    namespace fs = std::filesystem;
    const std::string root = QFile::encodeName(QDir::cleanPath(rootDir)).toStdString();
    const std::size_t skip = root.size() + (root.ends_with('/') ? 0 : 1);
    std::error_code error;
    auto it = fs::recursive_directory_iterator(root, fs::directory_options::skip_permission_denied, error);
    for (; !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        const std::string& path = it->path().native();
        if (path.size() <= skip) continue;
        // Asked of the entry, not of the path, so that only a link costs a status.
        std::error_code typeError;
        const bool folder = it->is_directory(typeError), file = !folder && it->is_regular_file(typeError);
        visit(QFile::decodeName(QByteArray::fromRawData(path.data() + skip, qsizetype(path.size() - skip))), folder, file);
    }
    return !error;
}

// Every entry under appDir by its exact relative path, and which of them are folders. Nearly
// every start finds all shipped files in place; one walk over the folder tells that for all
// of them, where resolving each name part by part asks the file system several times a file.
// A walk cut short only leaves more files to the full look-up.
struct PresentEntries {
    QSet<QString> entries, folders;
};

PresentEntries presentEntries(const QString& appDir) {
    PresentEntries present;
    walkTree(appDir, [&](const QString& relative, bool folder, bool) {
        present.entries.insert(relative);
        if (folder) present.folders.insert(relative);
    });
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
    QStringList folders, files;
    const auto list = [&](const QString& relative, bool folder, bool file) {
        if (folder) folders << relative;
        else if (file) files << relative;
    };
    if (!walkTree(dataDir, list)) {
        // Qt's walk goes on past a folder it cannot read.
        folders.clear();
        files.clear();
        for (QDirIterator it(dataDir, kAnyEntry, QDirIterator::Subdirectories); it.hasNext();) {
            const QFileInfo info(it.next());
            list(source.relativeFilePath(info.filePath()), info.isDir(), info.isFile());
        }
    }
    folders.sort();
    files.sort();

    // An entry there under its exact name needs nothing; any other goes the whole way, which
    // also finds a name that differs in letter case.
    const PresentEntries present = presentEntries(appDir);
    for (const QString& folder : folders) {
        if (present.folders.contains(folder)) continue;
        const QString target = resolveShippedPath(appDir, folder);
        if (QFileInfo(target).isDir()) continue;
        // mkpath succeeds when another copy made the folder a moment ago.
        if (!QDir().mkpath(target) || !QFileInfo(target).isDir()) problems << QStringLiteral("无法创建文件夹 %1").arg(target);
    }
    for (const QString& file : files) {
        if (present.entries.contains(file)) continue;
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
    const QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
    if (passesFilters(QFileInfo(dir.filePath(name)), filters)) return name;  // the usual case, without listing
    const QStringList entries = dir.entryList(filters, QDir::Name);
    for (const QString& entry : entries)
        if (entry.compare(name, Qt::CaseInsensitive) == 0) return entry;
    return {};
}
