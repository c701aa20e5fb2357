#pragma once

#include <QByteArray>
#include <QString>

// Writes the bytes to a temporary file beside `path` and renames it over the old file only once
// it is complete: a failed or interrupted write leaves the old file as it was. On failure
// `error`, when given, receives the reason.
bool ReplaceFileWhole(const QString& path, const QByteArray& bytes, QString* error = nullptr);
