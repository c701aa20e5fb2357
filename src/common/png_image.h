// The program's own pictures (button icons, sub-tool strips) are PNG files.
#pragma once

#include <QImage>
#include <QString>

// The picture at path, or a null image when it is missing or unreadable. It is read as a PNG
// first: naming the format spares the reader from asking every image-format plugin whether it
// knows the file, which loads them and their libraries at start-up. A file in another format
// is then read as any picture is.
QImage ReadPngImage(const QString& path);
