// One-page drawing files for tests that open a drawing through the window, written as the
// program itself writes them, so what the window reads is what a saved drawing holds.
#pragma once

#include "model/document.h"
#include "model/drawing_file.h"
#include "model/page_store.h"
#include "support/page_door.h"

#include <QFile>
#include <QString>

#include <vector>

inline QByteArray OnePageDrawingBytes(const std::vector<ElementRecord>& records,
                                      const DrawingSettings& settings = DrawingSettings{},
                                      const QString& captionPrefix = QStringLiteral("Zarn")) {
    DocumentState d;
    for (const ElementRecord& r : records) TestPageRecords(d).append(r);
    d.PageCounts[0] = d.PageElements.Count;
    return EncodeDrawingHead(settings, d, captionPrefix) + EncodePage(0, TestPageRecords(d), TestPageRecords(d).Count, d.RecordIo);
}

// False when the file cannot be written; the folder must exist.
inline bool WriteOnePageDrawing(const QString& path, const std::vector<ElementRecord>& records,
                                const DrawingSettings& settings = DrawingSettings{},
                                const QString& captionPrefix = QStringLiteral("Zarn")) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(OnePageDrawingBytes(records, settings, captionPrefix)) >= 0;
}

// The bytes of a file, empty when it cannot be read.
inline QByteArray FileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
