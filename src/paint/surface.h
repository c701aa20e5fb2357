// What the painter paints on: the canvas back buffer, a preview or export image, or a
// printer page. A Surface carries the picture-box state of the old program (draw mode,
// draw width, fore and back colour) and its own world transform, so the same painter code
// serves every target. All painting is aliased: picking and region fill read exact colours.
#pragma once

#include "common/element_record.h"
#include "paint/view.h"

#include <QImage>
#include <QPaintDevice>
#include <QPainter>

#include <cstdint>
#include <memory>

// GDI mix modes the program uses, by their picture-box DrawMode numbers.
namespace DrawModeCode {
enum : int { Invert = 6, Xor = 7, Mask = 9, MergeNotPen = 12, CopyPen = 13 };
}

// Maps a DrawMode number to the painter's composition; unknown modes paint as copy pen.
void applyDrawMode(QPainter& painter, int drawMode);

class Surface {
public:
    virtual ~Surface();
    virtual QPaintDevice& device() = 0;
    // Makes what was painted so far visible (between paint batches of a large page).
    virtual void refresh() {}
    // Pixel access for targets backed by an image; nullptr for printers.
    virtual QImage* image() { return nullptr; }

    ViewTransform transform;
    int DrawMode = DrawModeCode::CopyPen;
    int DrawWidth = 1;
    std::uint32_t ForeColor = 0;
    std::uint32_t BackColor = 0xFFFFFF;
    QImage background;   // optional picture under the drawing (the canvas' "GIS.jpg")
    // The pixels this surface's painters may change when it is one band of a picture
    // painted on several threads (its painter is clipped to them); null for the whole device.
    QRect band;

    // The painter of the current paint session, opened on first use. Sessions nest: the
    // device stays open until the outermost PaintSession ends.
    QPainter& painter();
    void beginSession();
    void endSession();

    // Clears to BackColor and lays the background picture, if any, at pixel (0, 0).
    void clear(bool withBackground = true);

    // The surface's own drawing methods, in world coordinates, with DrawWidth and DrawMode.
    void line(WorldPoint a, WorldPoint b, std::uint32_t color);
    void line(WorldPoint a, WorldPoint b) { line(a, b, ForeColor); }
    void boxOutline(WorldPoint a, WorldPoint b, std::uint32_t color);
    void pset(WorldPoint p, std::uint32_t color);

private:
    std::unique_ptr<QPainter> painter_;
    int sessionDepth_ = 0;
};

class PaintSession {
public:
    explicit PaintSession(Surface& s) : s_(s) { s_.beginSession(); }
    ~PaintSession() { s_.endSession(); }
    PaintSession(const PaintSession&) = delete;
    PaintSession& operator=(const PaintSession&) = delete;
    QPainter& painter() { return s_.painter(); }

private:
    Surface& s_;
};

// The back buffer of the canvas and of preview and export pictures. The painter writes some
// pixels directly while a session is open, so take deep copies (copy()) of image(), never
// shallow ones, while painting may still happen.
class ImageSurface : public Surface {
public:
    explicit ImageSurface(QSize size = {1, 1});
    QPaintDevice& device() override { return image_; }
    QImage* image() override { return &image_; }
    const QImage& constImage() const { return image_; }
    // Reallocates the buffer (white) when the size changes; a session must not be open.
    void resize(QSize size);
    // The one place that XORs pixels: a 1-pixel line in world coordinates, drawn twice it vanishes.
    void xorLine(WorldPoint a, WorldPoint b, std::uint32_t color);

private:
    QImage image_;
};

// Any other paint device: a printer page, an SVG or PDF generator.
class DeviceSurface : public Surface {
public:
    explicit DeviceSurface(QPaintDevice& device) : device_(device) {}
    QPaintDevice& device() override { return device_; }

private:
    QPaintDevice& device_;
};

// The colour of a pixel as a stored colour value, or -1 outside the image.
std::int64_t pixelRef(const QImage& image, int x, int y);
