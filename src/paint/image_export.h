// Image export: a picture written as a JPEG file at a chosen quality (the quantities tool's
// image export uses 80).
#pragma once

#include <QImage>
#include <QString>

// Writes picture to fileName as a JPEG of quality 0..100 (clamped). True only when the
// picture is not empty and the file was written; an unwritable path gives false.
bool SavePictureJpeg(const QImage& picture, const QString& fileName, int quality);
