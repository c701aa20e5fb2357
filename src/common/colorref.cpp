/*
 * Packs and unpacks colours by masks and shifts, dropping alpha: 0xFF8000 gives red 0, green 128,
 * blue 255.
 */
#include "common/colorref.h"

QColor colorFromRef(std::uint32_t ref) {
    return QColor(int(ref & 0xFFu), int((ref >> 8) & 0xFFu), int((ref >> 16) & 0xFFu));
}

std::uint32_t colorToRef(const QColor& color) {
    const QRgb rgb = color.rgb();
    return std::uint32_t(qRed(rgb)) | (std::uint32_t(qGreen(rgb)) << 8) | (std::uint32_t(qBlue(rgb)) << 16);
}
