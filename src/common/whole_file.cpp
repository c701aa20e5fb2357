#include "common/whole_file.h"

#include <QSaveFile>

bool ReplaceFileWhole(const QString& path, const QByteArray& bytes, QString* error) {
    QSaveFile f(path);
    // Some folders refuse the temporary file; writing straight into the old one there would
    // lose it on a failed write, so that is refused too.
    f.setDirectWriteFallback(false);
    if (f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.commit()) return true;
    if (error) *error = f.errorString();
    f.cancelWriting();
    return false;
}
