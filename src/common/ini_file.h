// Profile (INI) files of the suite, read and written as GBK bytes with the rules of the
// Windows profile functions the files were made for: "[section]" lines, "key=value" lines,
// section and key names compared case-insensitively, blanks trimmed around names and values,
// a value wrapped in a pair of quotes loses them, the first matching section and key win,
// values may hold "=", lines starting with ";" are comments, lines end in CR LF or LF.
// QSettings is not used: it escapes and re-encodes values, which these files never expect.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// Value of key in section of a file's bytes; nullopt when the section or key is missing.
std::optional<QString> findIniValue(const QByteArray& gbkBytes, const QString& section, const QString& key);

// Value of key in section of the file at path; defaultValue when the file, section or key
// is missing or the file cannot be read.
QString readIniValue(const QString& path, const QString& section, const QString& key,
                     const QString& defaultValue = {});

// The file's bytes with key in section set to value; every other line is kept byte for byte.
// A missing key is added at the end of its section, a missing section at the end of the file.
// nullopt when the section or key name is empty or anything holds a line break.
std::optional<QByteArray> withIniValue(const QByteArray& gbkBytes, const QString& section, const QString& key,
                                       const QString& value);

// Sets key in section of the file at path (created when missing, its folder must exist).
// The new text goes to a temporary file that replaces the old one only when complete.
// Returns false when nothing was written.
bool WriteIniValue(const QString& section, const QString& key, const QString& value, const QString& path);
