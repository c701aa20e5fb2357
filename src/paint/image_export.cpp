#include "paint/image_export.h"

#include "common/whole_file.h"

#include <QBuffer>

#include <algorithm>

bool SavePictureJpeg(const QImage& picture, const QString& fileName, int quality) {
    if (picture.isNull() || fileName.isEmpty()) return false;
    // JPEG has no alpha: flatten onto white so transparent parts do not turn black.
    QImage rgb = picture.hasAlphaChannel() ? QImage(picture.size(), QImage::Format_RGB32) : picture;
    if (picture.hasAlphaChannel()) {
        rgb.fill(Qt::white);
        QImage src = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < src.height(); ++y) {
            const auto* s = reinterpret_cast<const QRgb*>(src.constScanLine(y));
            auto* d = reinterpret_cast<QRgb*>(rgb.scanLine(y));
            for (int x = 0; x < src.width(); ++x) {
                const int a = qAlpha(s[x]);
                d[x] = qRgb(qRed(s[x]) + 255 - a, qGreen(s[x]) + 255 - a, qBlue(s[x]) + 255 - a);
            }
        }
    }
    // Encoded in memory and saved whole, as every file is.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!rgb.save(&buffer, "JPG", std::clamp(quality, 0, 100))) return false;
    return ReplaceFileWhole(fileName, bytes);
}
