#include "common/png_image.h"

#include <QFile>
#include <QImageReader>

QImage ReadPngImage(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QImageReader reader(&file, "png");
    reader.setAutoDetectImageFormat(false);
    const QImage image = reader.read();
    if (!image.isNull()) return image;
    // A picture the user replaced with one in another format is still shown.
    file.close();
    return QImage(path);
}
