// The install root that the Windows programs kept in the registry value
// HKLM "Software\Zarn2008\QLB20" "path". Here it lives in "registry.ini" in the user's
// configuration folder, as key "path" of the section named after the registry key:
//
//     [Software\Zarn2008\QLB20]
//     path=/home/user/.local/share/zarn
//
// All three programs read the same file. An empty or missing value means the install
// root is AppDir; callers make that choice, these functions only report what is stored.
#pragma once

#include <QString>

// $ZARN_CONFIG_DIR when set and not empty (tests use it), else the user's configuration
// folder ($XDG_CONFIG_HOME or ~/.config) + "/zarn".
QString userConfigDir();

QString registryFilePath(const QString& configDir);

// The stored install root, or empty.
QString readInstallRoot();
QString readInstallRoot(const QString& configDir);

// Stores the install root, creating the folder and file when needed; false on failure.
bool writeInstallRoot(const QString& path);
bool writeInstallRoot(const QString& path, const QString& configDir);
