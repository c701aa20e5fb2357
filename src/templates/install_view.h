// The installation-drawing viewer's logic: where a template's installation drawing, part
// drawings and photos lie, reading a drawing, fitting it into the drawing box with a tenth
// of margin, the zoom list, scrolling, panning, the related part drawings named in its
// drawing-number table, and painting it.
//
// The viewer keeps a view of its own (window, units per pixel, scroll steps, centre point,
// the drawing's extent) and paints through a page and painter state of its own, so that
// opening, zooming and panning it can never move the main canvas's view, selection frame,
// culling or picking.
#pragma once

#include "common/element_record.h"
#include "model/document.h"
#include "paint/painter.h"
#include "paint/surface.h"
#include "paint/view.h"

#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>

// The sheet the zoom list measures against: the main view's sheet side and aspect, as they
// were when the viewer opened (read, never written back).
struct SheetMeasure {
    int SheetExtent = kSheetSide;
    double SheetAspect = 1.5;
};

// "<appDir>/元素/Z.安装图/<name>.mx", or the same name among the part drawings when the
// installation drawings lack it; nullopt when neither exists or the name could lead outside
// those folders. partDrawing tells which folder it came from.
std::optional<QString> InstallDrawingFile(const QString& appDir, const QString& name, bool* partDrawing = nullptr);
// The names of every drawing of "Z.安装图" (parts false) or "Z.部件图" (parts true), "/" shown.
QStringList InstallDrawingNames(const QString& appDir, bool parts);
// The photo folder of a template name, "<appDir>/元素/T.照片/<name>" ("／" kept); nullopt
// for a name that could lead outside it.
std::optional<QString> PhotoFolder(const QString& appDir, const QString& name);
QStringList PhotoFiles(const QString& folder);

// The drawing numbers in the drawing-number table of a drawing (the first record of kind
// 50): each line's part after its last double blank, the caption "图号" passed over, each
// trimmed and shown with "/".
QStringList RelatedDrawingNumbers(const ElementList& records);
// Combo1(0)'s list after "+": for an installation drawing it starts again from the drawing
// shown; every number not yet listed is added.
QStringList WithRelatedDrawings(const QStringList& list, const QString& current, bool installationDrawing,
                                const QStringList& numbers);

// The zoom list Combo1(1): "100", "80", "60", "40", "39" down to "1".
QStringList InstallZoomTexts();
constexpr int kInstallZoomStartIndex = 39;   // "4", chosen when the form loads
constexpr int kInstallZoomOneIndex = 42;     // "1", chosen when a photo is shown

class InstallView {
public:
    explicit InstallView(SheetMeasure sheet = {});

    // ReadFile: the drawing at path; false ("窗体比例失调") when it cannot be read whole.
    bool read(const QString& path);
    bool hasDrawing() const { return loaded_; }
    const QString& path() const { return path_; }
    const ElementList& records() const { return raw_; }
    BoxRect extent() const { return extent_; }

    // The drawing area Pic0 in pixels; the drawing box is the square of its height at its
    // top left corner while fitted, the whole area while zoomed.
    void setAreaPixels(QSize area);
    QSize boxPixels() const { return box_; }

    // The fitted drawing: its extent (with 10 % margin on the longer axis) fills the box.
    void fit();
    // A zoom from the list (0 does nothing). The box covers the sheet's top left 1/z.
    bool zoom(int z);
    int zoomValue() const { return zoom_; }
    bool zoomed() const { return zoom_ >= 2; }

    // The scroll bars (0..300): nothing below zoom 2; otherwise the window moves and the
    // drawing is drawn fitted again.
    void scrollTo(int h, int v);
    int hScroll() const { return hScroll_; }
    int vScroll() const { return vScroll_; }
    bool scrollBarsEnabled() const { return scrollBars_; }

    // Panning: press and release of the left button in box pixels; the extent shifts by
    // the drag and the drawing is drawn fitted again.
    void press(QPoint pixel);
    void release(QPoint pixel);
    // A mouse move over the box: the point the zoom centres on.
    void move(QPoint pixel);
    WorldPoint centrePoint() const { return centre_; }
    // The pixel the centre point lies at after a zoom (where the pointer is put).
    QPoint centrePixel() const;

    // The box as the viewer shows it (what the widget blits).
    const ImageSurface& surface() const { return surface_; }
    void paint();

    // What the current mapping is, for tests and the widget: world point of box pixel (0, 0)
    // and the units per pixel.
    ViewTransform mapping() const { return view_.transform(); }
    double margin() const { return margin_; }

private:
    void paintWith(double left, double top, double upx, double upy);
    void centre();
    // The box's own scale: the user point of a box pixel.
    QPointF userPoint(QPoint pixel) const;

    SheetMeasure sheet_;
    ElementList raw_;        // the file's records as read (header first)
    DocumentState doc_;      // what is painted of them, page 0
    ViewState view_;         // the viewer's own window and units per pixel
    PainterState painter_;
    ImageSurface surface_{QSize(1, 1)};
    QString path_;
    bool loaded_ = false;
    BoxRect extent_;         // the drawing's extent as panned (Boxes 1 of the viewer)
    QSize area_{1, 1}, box_{1, 1};
    double margin_ = 0;
    int zoom_ = 0;
    double stepX_ = 0, stepY_ = 0;
    int hScroll_ = 0, vScroll_ = 0;
    bool scrollBars_ = false;
    BoxRect window_;         // Boxes 0 of the viewer: the part of the sheet the zoom shows
    WorldPoint centre_;
    QPointF pressed_;
    double userLeft_ = 0, userTop_ = 0, userPerPixelX_ = 1, userPerPixelY_ = 1;
};
