#include "paint/surface.h"

#include "common/colorref.h"
#include "common/page_memory.h"

#include <QPen>

#include <algorithm>
#include <cstdint>

#include <sys/mman.h>

Surface::~Surface() = default;

void applyDrawMode(QPainter& painter, int drawMode) {
    switch (drawMode) {
    case DrawModeCode::Invert: painter.setCompositionMode(QPainter::RasterOp_NotDestination); break;
    case DrawModeCode::Xor: painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination); break;
    case DrawModeCode::Mask: painter.setCompositionMode(QPainter::RasterOp_SourceAndDestination); break;
    case DrawModeCode::MergeNotPen:
        painter.setCompositionMode(QPainter::RasterOp_NotSourceOrDestination);
        break;
    default: painter.setCompositionMode(QPainter::CompositionMode_SourceOver); break;
    }
}

QPainter& Surface::painter() {
    if (!painter_) {
        painter_ = std::make_unique<QPainter>(&device());
        painter_->setRenderHint(QPainter::Antialiasing, false);
        painter_->setRenderHint(QPainter::TextAntialiasing, false);
        painter_->setBackgroundMode(Qt::TransparentMode);
    }
    return *painter_;
}

void Surface::beginSession() { ++sessionDepth_; }

void Surface::endSession() {
    if (sessionDepth_ > 0) --sessionDepth_;
    if (sessionDepth_ == 0 && painter_) {
        painter_->end();
        painter_.reset();
    }
}

void Surface::clear(bool withBackground) {
    // A plain fill of the buffer is far cheaper than a painted one, which may hand the work
    // to a thread pool.
    if (QImage* img = image(); img && !painter_ && (!withBackground || background.isNull())) {
        img->fill(colorFromRef(BackColor));
        return;
    }
    PaintSession s(*this);
    QPainter& p = s.painter();
    p.save();
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.setClipping(false);
    const QRect all(0, 0, device().width(), device().height());
    p.fillRect(all, colorFromRef(BackColor));
    if (withBackground && !background.isNull()) {
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        p.drawImage(QPoint(0, 0), background);
    }
    p.restore();
}

namespace {

QPen surfacePen(std::uint32_t color, int width) {
    QPen pen(colorFromRef(color));
    pen.setWidth(std::max(width, 1));
    pen.setCapStyle(width > 1 ? Qt::RoundCap : Qt::SquareCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

// One stroke of the tools' drawing calls: in its own paint session, in the mix mode given and
// with the pen given, the painter left as it was found for the next call.
template <class Draw>
void strokeOn(Surface& surface, int drawMode, const QPen& pen, Draw draw) {
    PaintSession s(surface);
    QPainter& p = s.painter();
    p.save();
    applyDrawMode(p, drawMode);
    p.setPen(pen);
    draw(p);
    p.restore();
}

}  // namespace

void Surface::line(WorldPoint a, WorldPoint b, std::uint32_t color) {
    const QPoint pa = transform.toPixel(a), pb = transform.toPixel(b);
    strokeOn(*this, DrawMode, surfacePen(color, DrawWidth), [&](QPainter& p) {
        if (pa == pb) p.drawPoint(pa);
        else p.drawLine(pa, pb);
    });
}

void Surface::boxOutline(WorldPoint a, WorldPoint b, std::uint32_t color) {
    const QRect box = QRect(transform.toPixel(a), transform.toPixel(b)).normalized();
    strokeOn(*this, DrawMode, surfacePen(color, DrawWidth), [&box](QPainter& p) {
        p.setBrush(Qt::NoBrush);
        p.drawRect(box);
    });
}

void Surface::pset(WorldPoint pt, std::uint32_t color) {
    PaintSession s(*this);
    QPainter& p = s.painter();
    p.save();
    applyDrawMode(p, DrawMode);
    const QPoint c = transform.toPixel(pt);
    if (DrawWidth <= 1) {
        p.setPen(surfacePen(color, 1));
        p.drawPoint(c);
    } else {
        // A wide point is a filled disc of DrawWidth pixels, drawn in one pass so that an
        // invert-mode dot vanishes when drawn twice.
        p.setPen(Qt::NoPen);
        p.setBrush(colorFromRef(color));
        const double r = DrawWidth / 2.0;
        p.drawEllipse(QRectF(c.x() - r + 0.5, c.y() - r + 0.5, DrawWidth, DrawWidth));
    }
    p.restore();
}

namespace {

// A picture's memory of its own, outside the heap, so that it can lie on 2 MB pages.
struct PictureMemory {
    void* mapping;
    std::size_t length;
};

void releasePictureMemory(void* info) {
    const auto* memory = static_cast<PictureMemory*>(info);
    ::munmap(memory->mapping, memory->length);
    delete memory;
}

// A new picture's memory is mapped page by page as the white fill first touches it: a canvas
// took milliseconds to turn white. A picture as large as those the heap gives mappings of
// their own gets memory of its own laid on 2 MB pages, one fault each. A smaller one comes
// from the heap, whose start Zarn has mapped ahead; the rest of its pages, and any picture
// where the kernel gives no 2 MB pages, are mapped in one call instead of one by one.
QImage whitePicture(QSize size) {
    size = size.expandedTo({1, 1});
    const std::size_t bytesPerLine = std::size_t(size.width()) * 4, bytes = bytesPerLine * std::size_t(size.height());
    QImage image;
    if (bytes >= kOwnMappingBytes) {
        const std::size_t length = bytes + kLargePageBytes;
        void* mapping = ::mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mapping != MAP_FAILED) {
            auto* start = reinterpret_cast<uchar*>((std::uintptr_t(mapping) + kLargePageBytes - 1) & ~std::uintptr_t(kLargePageBytes - 1));
            UseLargePages(start, bytes);
            MapPagesNow(start, bytes);
            image = QImage(start, size.width(), size.height(), qsizetype(bytesPerLine), QImage::Format_RGB32,
                           releasePictureMemory, new PictureMemory{mapping, length});
        }
    }
    if (image.isNull()) {
        image = QImage(size, QImage::Format_RGB32);
        MapPagesNow(image.bits(), std::size_t(image.sizeInBytes()));
    }
    image.setDevicePixelRatio(1.0);
    image.fill(Qt::white);
    return image;
}

}  // namespace

ImageSurface::ImageSurface(QSize size) : image_(whitePicture(size)) {}

void ImageSurface::resize(QSize size) {
    size = size.expandedTo({1, 1});
    if (size == image_.size()) return;
    image_ = whitePicture(size);
}

void ImageSurface::xorLine(WorldPoint a, WorldPoint b, std::uint32_t color) {
    const QPoint pa = transform.toPixel(a), pb = transform.toPixel(b);
    strokeOn(*this, DrawModeCode::Xor, surfacePen(color, 1), [&](QPainter& p) { p.drawLine(pa, pb); });
}

std::int64_t pixelRef(const QImage& image, int x, int y) {
    if (x < 0 || y < 0 || x >= image.width() || y >= image.height()) return -1;
    const QRgb rgb = image.pixel(x, y);
    return std::int64_t(qRed(rgb)) | (std::int64_t(qGreen(rgb)) << 8) | (std::int64_t(qBlue(rgb)) << 16);
}
