// Where the programs find their folders at run time, and how shipped files are found.
//
// AppDir is a per-user writable folder that stands in for the program folder: every
// file the programs read "from the program folder" or "from the current folder" lives
// there. It is filled from the installed data tree on start (seedAppDir) and never by
// changing the process's working directory. Shipped names keep their Windows spelling,
// with "\" separators and any case, so look-ups go through resolveShippedPath.
#pragma once

#include <QDir>
#include <QString>
#include <QStringList>

// AppDir from its inputs: zarnHome when not empty, else dataHome + "/zarn".
QString chooseAppDir(const QString& zarnHome, const QString& dataHome);
// AppDir of this process: $ZARN_HOME, else the user's data folder (~/.local/share) + "/zarn".
QString resolveAppDir();

// The data folder that ships with the programs, from its inputs: zarnData when not empty,
// else executableDir/../share/zarn/data when that folder exists, else compiledDefault.
QString chooseInstalledDataDir(const QString& zarnData, const QString& executableDir,
                               const QString& compiledDefault);
// The same for this process, from $ZARN_DATA and the folder of the running executable.
QString installedDataDir(const QString& compiledDefault);

// Copies into appDir every file of dataDir (recursively) that appDir lacks, creating
// folders as needed. A file the user has, in any letter case, is never overwritten.
// Returns one message per problem; an empty list means everything is in place.
QStringList seedAppDir(const QString& dataDir, const QString& appDir);

// The problems of the start-up as the text of one message box: the first `shown` lines, then
// how many more there are.
QString StartupProblemsText(const QStringList& problems, int shown = 20);

// baseDir joined with relativePath, whose separators may be "\" or "/" (leading ones are
// ignored: "\图标\YT.BMP" is inside baseDir). Each component takes the exact name when it
// exists, else a name that differs only in letter case; from the first component that
// matches nothing on, the rest is appended as written. So "图标\SR30.TXT" finds
// "图标/sr30.txt", and a new file lands in the folder that already exists.
QString resolveShippedPath(const QString& baseDir, const QString& relativePath);

// The entry of folder named name, exactly or else ignoring letter case (the first in name
// order when several differ only in case); empty when there is none among filters.
QString matchNameInFolder(const QString& folder, const QString& name, QDir::Filters filters);
