/*
 * Stores and reads back one value, the install root, in an ini file in the user's configuration
 * folder. The overloads without a folder pass userConfigDir() on to those that take one, so both
 * forms use the same section and key. The folder is worked out on every call, so a changed
 * environment variable takes effect at the next one.
 */
#include "common/registry.h"

#include "common/ini_file.h"

#include <QDir>
#include <QStandardPaths>

namespace {

const QString kSection = QStringLiteral("Software\\Zarn2008\\QLB20");
const QString kKey = QStringLiteral("path");

}  // namespace

QString userConfigDir() {
    const QString overridden = qEnvironmentVariable("ZARN_CONFIG_DIR");
    if (!overridden.isEmpty()) return QDir::cleanPath(overridden);
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (base.isEmpty()) base = QDir::homePath() + QStringLiteral("/.config");
    return QDir::cleanPath(base + QStringLiteral("/zarn"));
}

QString registryFilePath(const QString& configDir) { return QDir(configDir).filePath(QStringLiteral("registry.ini")); }

QString readInstallRoot() { return readInstallRoot(userConfigDir()); }

QString readInstallRoot(const QString& configDir) { return readIniValue(registryFilePath(configDir), kSection, kKey); }

bool writeInstallRoot(const QString& path) { return writeInstallRoot(path, userConfigDir()); }

bool writeInstallRoot(const QString& path, const QString& configDir) {
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(configDir)) return false;
    return WriteIniValue(kSection, kKey, path, registryFilePath(configDir));
}
