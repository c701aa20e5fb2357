// The mask mix (what is below AND the colour) on an image. Qt's raster operations hand a
// run of more than 95 spans to its thread pool, and its 1-pixel outlines make a span of
// every pixel, so nearly every record would wake the pool and wait for it. A record is
// drawn instead as a plain copy straight onto the image, once per colour (fill first, then
// outline, as the system paints them), clipped to its area; a copy of that area taken
// before puts it right: a pixel the drawing changed becomes what was there AND the colour,
// and one it left alone was either not drawn or already of that colour. Black ANDed over
// anything is black and white leaves everything as it was, so those need no copy at all.
#pragma once

#include "paint/painter.h"

#include <QImage>
#include <QPainter>
#include <QRect>

#include <cstddef>
#include <vector>

class MaskMixer {
public:
    MaskMixer(PaintContext& cx, QPainter& p, QImage& target) : cx_(cx), p_(p), target_(target) {}
    // Paints cx.state.PaintElement with the painter's pen and brush, mixed.
    void draw();

private:
    void pass(const QPen& pen, const QBrush& brush, std::uint32_t color);
    void edgeAreas(const ElementRecord& e, int margin, const QRect& area);
    std::size_t copyArea(const QRect& r, std::size_t at);
    std::size_t mixArea(const QRect& r, std::size_t at, QRgb mask);
    QRgb* row(int y) const { return reinterpret_cast<QRgb*>(pixels_ + y * stride_); }

    PaintContext& cx_;
    QPainter& p_;
    QImage& target_;
    std::vector<QRgb> kept_;
    std::vector<QRect> areas_;
    uchar* pixels_ = nullptr;   // the target's pixels while a pass mixes
    qsizetype stride_ = 0;
};
